// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The accessible interfaces of our controls on the real windows, read through QAccessible as the
// platform bridge reads them: what the AT-SPI test cannot reach or time (the queued link action and
// its address checks, a ranged spin edit, edits refused on a disabled amount). Most events they send
// need a live bridge, so the AT-SPI test listens for those; the order of the focus events, which
// decides what a screen reader reads out, is checked here.

#include "gui_test_support.h"
#include "spin_edit.h"
#include "url_recorder.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDesktopServices>
#include <QLineEdit>
#include <QUrl>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <limits>
#include <memory>

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

void setText(TSpinEdit* spin, const QString& text)
{
    spin->findChild<QLineEdit*>()->setText(text);
}

// The focus events sent while it lives, each as the control and, for one of its rows, the row's
// name (empty for the control itself), in the order sent. Qt hands events on only while
// accessibility is active, as a screen reader makes it; the events stop here, short of the bridge.
// Active for the whole run, as under a screen reader: the interfaces follow the lists' changes
// only while it is.
class FocusEvents {
public:
    FocusEvents()
        : platform_(QGuiApplicationPrivate::platformIntegration()->accessibility()),
          wasActive_(platform_ && platform_->isActive()),
          previous_(QAccessible::installUpdateHandler(&FocusEvents::record))
    {
        seen().clear();
        if (platform_)
            platform_->setActive(true);
    }
    ~FocusEvents()
    {
        if (platform_)
            platform_->setActive(wasActive_);
        QAccessible::installUpdateHandler(previous_);
    }
    FocusEvents(const FocusEvents&) = delete;
    FocusEvents& operator=(const FocusEvents&) = delete;

    static QList<QPair<QObject*, QString>>& seen()
    {
        static QList<QPair<QObject*, QString>> events;
        return events;
    }

private:
    static void record(QAccessibleEvent* event)
    {
        if (event->type() != QAccessible::Focus)
            return;
        QString row;
        if (event->child() >= 0) {
            QAccessibleInterface* child = event->accessibleInterface();
            row = child ? child->text(QAccessible::Name) : QStringLiteral("(no interface for child %1)").arg(event->child());
        }
        seen() << qMakePair(event->object(), row);
    }

    QPlatformAccessibility* platform_;
    bool wasActive_;
    QAccessible::UpdateHandler previous_;
};

enum class ListFocus { TabbedIn, ShiftTabbedIn, BackFromDialog, EmptyList };

}  // namespace

Q_DECLARE_METATYPE(ListFocus)

namespace {

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    static QString describe()
    {
        QStringList events;
        for (const auto& [object, row] : FocusEvents::seen())
            events << qobject_cast<QWidget*>(object)->window()->objectName() + QLatin1Char('.') + object->objectName() + (row.isEmpty() ? QString() : QStringLiteral(" row ") + row);
        return QStringLiteral("focus events: ") + events.join(QStringLiteral(", "));
    }

    std::unique_ptr<FocusEvents> focusEvents_;

private slots:
    void initTestCase() { focusEvents_ = std::make_unique<FocusEvents>(); }
    void cleanupTestCase() { focusEvents_.reset(); }
    void init() { GuiTest::ResetToStart(); }

    void dialogsAreModalOnlyWhileShownModally()
    {
        QAccessibleInterface* dialog = accessible(Form2);
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QCOMPARE(accessible(Form1)->role(), QAccessible::Window);
        QVERIFY(!dialog->state().modal);

        bool modalWhileOpen = false;
        const GuiTest::ModalDriver driver([&](QWidget* modal) {
            modalWhileOpen = accessible(modal)->state().modal && !accessible(Form1)->state().modal;
            Form2->Close();
        });
        QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
        QVERIFY(driver.Ran());
        QVERIFY(modalWhileOpen);
        QVERIFY(!dialog->state().modal);
    }

    void linkActionRunsTheClickHandlerFromTheEventLoop_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("opened");
        QTest::newRow("the form's link") << QString() << 1;
        // The same checks on the address as a click: only http and https with a host go out.
        QTest::newRow("mail address") << "mailto:someone@example.org" << 0;
        QTest::newRow("no host") << "https://" << 0;
        QTest::newRow("file") << "file:///etc/passwd" << 0;
    }

    void linkActionRunsTheClickHandlerFromTheEventLoop()
    {
        QFETCH(QString, caption);
        QFETCH(int, opened);
        const QString formCaption = Form1->Label1->text();
        if (!caption.isEmpty())
            Form1->Label1->setText(caption);

        const UrlRecorder recorder({"http", "https", "mailto", "file"});
        QAccessibleInterface* link = accessible(Form1->Label1);
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), Form1->Label1->text());
        QCOMPARE(link->text(QAccessible::Description), Form1->Label1->toolTip());
        QVERIFY(link->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        const qsizetype openedAtOnce = recorder.opened.size();
        QCoreApplication::processEvents();
        Form1->Label1->setText(formCaption);

        QCOMPARE(openedAtOnce, 0);  // not from inside the caller: the handler lets messages through
        QCOMPARE(recorder.opened.size(), opened);
        if (opened)
            QCOMPARE(recorder.opened.first().toString(), formCaption);
    }

    void plainLabelsStayStaticText()
    {
        QCOMPARE(accessible(Form1->Label2)->role(), QAccessible::StaticText);
        QCOMPARE(accessible(Form3->Label1)->role(), QAccessible::StaticText);
        QCOMPARE(accessible(Form1->Panel1)->role(), QAccessible::Client);
    }

    void spinEditValueIsTheNumberItsTextReads_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "45500" << 45500;
        QTest::newRow("negative") << "-12" << -12;
        QTest::newRow("blanks first") << "  7" << 7;
        QTest::newRow("hexadecimal") << "$FF" << 255;
        QTest::newRow("hexadecimal, all 32 bits") << "0xFFFFFFFF" << -1;
        QTest::newRow("largest") << "2147483647" << std::numeric_limits<int>::max();
        QTest::newRow("beyond the range") << "2147483648" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("fraction") << "1.5" << 0;
    }

    void spinEditValueIsTheNumberItsTextReads()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        TSpinEdit* spin = Form3->SpinEdit3;
        setText(spin, text);
        QAccessibleInterface* iface = accessible(spin);
        QCOMPARE(iface->role(), QAccessible::SpinBox);
        QCOMPARE(iface->valueInterface()->currentValue().toInt(), value);
        QCOMPARE(iface->valueInterface()->minimumValue().toInt(), std::numeric_limits<int>::min());
        QCOMPARE(iface->valueInterface()->maximumValue().toInt(), std::numeric_limits<int>::max());
        QCOMPARE(iface->text(QAccessible::Value), text);
        QCOMPARE(iface->textInterface()->text(0, -1), text);
        QCOMPARE(iface->textInterface()->characterCount(), text.size());
        QCOMPARE(iface->childCount(), 0);
    }

    void spinEditNamedByItsLabel()
    {
        const QList<QPair<TSpinEdit*, QString>> cases{{Form3->SpinEdit1, "Tax Collection Amount"},
                                                     {Form3->SpinEdit2, "Additional Requests"},
                                                     {Form3->SpinEdit3, "Total Citizens Amount"},
                                                     {Form3->SpinEdit4, "Additional Amount"}};
        for (const auto& [spin, label] : cases) {
            QCOMPARE(accessible(spin)->text(QAccessible::Name), label);
            const auto labels = accessible(spin)->relations(QAccessible::Label);
            QVERIFY(!labels.isEmpty());
            QCOMPARE(labels.first().first->text(QAccessible::Name), label);
        }
    }

    void rangedSpinEditReportsItsRange()
    {
        TSpinEdit spin;
        spin.setMinValue(-5);
        spin.setMaxValue(10);
        QAccessibleValueInterface* value = accessible(&spin)->valueInterface();
        QCOMPARE(value->minimumValue().toInt(), -5);
        QCOMPARE(value->maximumValue().toInt(), 10);
        value->setCurrentValue(99);
        QCOMPARE(spin.Value(), 10);
        QCOMPARE(value->currentValue().toInt(), 10);
    }

    void spinEditEditsThroughItsInterface()
    {
        TSpinEdit* spin = Form3->SpinEdit2;
        spin->setEnabled(true);
        setText(spin, "123");
        QAccessibleInterface* iface = accessible(spin);
        iface->editableTextInterface()->insertText(0, "-");
        QCOMPARE(spin->Value(), -123);
        iface->editableTextInterface()->replaceText(1, 3, "9");
        QCOMPARE(spin->Value(), -93);
        iface->editableTextInterface()->deleteText(0, 1);
        QCOMPARE(spin->Value(), 93);
        // What a tool puts in is text from outside, as a paste is: only as text, within the limit.
        iface->editableTextInterface()->insertText(2, QStringLiteral("1\n") + QChar(0));
        QCOMPARE(spin->Value(), 931);
        iface->editableTextInterface()->replaceText(0, 1, QString(TSpinEdit::MaxLength, u'1'));
        QCOMPARE(spin->Value(), 931);
        iface->valueInterface()->setCurrentValue(-4);
        QCOMPARE(spin->findChild<QLineEdit*>()->text(), QStringLiteral("-4"));
        iface->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(spin->Value(), -3);
        iface->textInterface()->setSelection(0, 0, 1);
        int start = -1, end = -1;
        iface->textInterface()->selection(0, &start, &end);
        QCOMPARE(QPair(start, end), QPair(0, 1));

        // A disabled amount takes nothing, by no road.
        spin->setEnabled(false);
        iface->editableTextInterface()->insertText(0, "5");
        iface->valueInterface()->setCurrentValue(7);
        iface->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        spin->setEnabled(true);
        QCOMPARE(spin->findChild<QLineEdit*>()->text(), QStringLiteral("-3"));
    }

    void listFocusEndsOnItsRow_data()
    {
        QTest::addColumn<ListFocus>("how");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("row");
        QTest::newRow("tabbed in, nothing selected: the current row") << ListFocus::TabbedIn << -1 << "South-Africa";
        QTest::newRow("tabbed in, a row selected") << ListFocus::TabbedIn << 1 << "U.S.A";
        QTest::newRow("shift-tabbed in, a row selected") << ListFocus::ShiftTabbedIn << 2 << "Australia";
        QTest::newRow("back from Add Country") << ListFocus::BackFromDialog << 2 << "Australia";
        QTest::newRow("back from Add Country, nothing selected") << ListFocus::BackFromDialog << -1 << "South-Africa";
        QTest::newRow("no rows: the list alone") << ListFocus::EmptyList << -1 << "";
    }

    // A screen reader reads what the last focus event names: the list's own event must be followed
    // by its row's, or the user hears "Clients, list" and never where in it they are.
    void listFocusEndsOnItsRow()
    {
        QFETCH(ListFocus, how);
        QFETCH(int, selected);
        QFETCH(QString, row);
        QVERIFY(GuiTest::ShowMainWindow());
        TListBox* list = Form1->ListBox1;
        if (how == ListFocus::EmptyList) {
            Clients.Clear();
            Form1->RefreshClientList();
        }
        list->SetItemIndex(selected);
        FocusEvents::seen().clear();
        switch (how) {
        case ListFocus::TabbedIn:
        case ListFocus::EmptyList:
            Form1->Label1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(Form1->Label1, Qt::Key_Tab);
            break;
        case ListFocus::ShiftTabbedIn:
            Form1->BitBtn1->setFocus(Qt::TabFocusReason);
            QTest::keyClick(Form1->BitBtn1, Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case ListFocus::BackFromDialog: {
            list->setFocus(Qt::TabFocusReason);
            const GuiTest::ModalDriver driver([](QWidget*) { Form2->Close(); });
            QTest::keyClick(Form1, Qt::Key_A, Qt::AltModifier);  // the focus stays in the list
            QTRY_VERIFY(driver.Ran());
            QVERIFY(GuiTest::ActivateWindow(Form1));
            break;
        }
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));
        const QPair<QObject*, QString> listItself(list, QString());
        const QPair<QObject*, QString> itsRow(list, row);
        QTRY_VERIFY2(!FocusEvents::seen().isEmpty() && FocusEvents::seen().last() == itsRow, qPrintable(describe()));
        QCoreApplication::processEvents();  // nothing more may follow
        QVERIFY2(FocusEvents::seen().last() == itsRow, qPrintable(describe()));
        const qsizetype own = FocusEvents::seen().lastIndexOf(listItself);
        QVERIFY2(own >= 0, qPrintable(describe()));
        if (!row.isEmpty())
            QVERIFY2(own < FocusEvents::seen().size() - 1, qPrintable(describe()));
        QCOMPARE(list->ItemIndex(), selected);  // announcing the row selects nothing
    }

    void levelButtonsAreNamedByTheirCaptionAlone()
    {
        for (TRadioButton* button : {Form3->RadioButton1, Form3->RadioButton2, Form3->RadioButton3}) {
            QAccessibleInterface* iface = accessible(button);
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->text(QAccessible::Name), button->text());
            // The group box around them is their parent; as a label too it would be read twice.
            QVERIFY(iface->relations(QAccessible::Label).isEmpty());
            QCOMPARE(iface->parent()->object(), static_cast<QObject*>(Form3->GroupBox1));
            QCOMPARE(iface->parent()->text(QAccessible::Name), QStringLiteral("Level Status"));
            QVERIFY(iface->state().checkable);
            QCOMPARE(bool(iface->state().checked), button->isChecked());
        }
        // Toggle checks an unchecked button, as a click does, and the window follows (Level 3
        // enables both data boxes); on the checked one it changes nothing.
        Form3->RadioButton1->SetChecked(true);
        QAccessibleInterface* level3 = accessible(Form3->RadioButton3);
        QVERIFY(level3->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        level3->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(Form3->RadioButton3->isChecked());
        QVERIFY(level3->state().checked);
        QVERIFY(Form3->GroupBox3->BoxEnabled());
        level3->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(Form3->RadioButton3->isChecked());
    }

    void groupBoxReportsItsOwnEnabledState()
    {
        TGroupBox* box = Form3->GroupBox3;
        box->setBoxEnabled(false);
        QAccessibleInterface* iface = accessible(box);
        QCOMPARE(iface->role(), QAccessible::Grouping);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Level 3 Data"));
        QVERIFY(iface->state().disabled);
        QVERIFY(box->isEnabled());  // Qt's own state is untouched, so the children keep theirs
        QVERIFY(!accessible(Form3->Label4)->state().disabled);
        box->setBoxEnabled(true);
        QVERIFY(!iface->state().disabled);
    }
};

QUORLANE_GUI_TEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
