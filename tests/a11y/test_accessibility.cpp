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
#include <QSignalSpy>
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
        told().clear();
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

    // What was told to assistive technology alone: each notification shown, by its text, and how
    // many focus events had been sent by then.
    struct Told {
        QString text;
        qsizetype afterFocusEvents;
    };
    static QList<Told>& told()
    {
        static QList<Told> notes;
        return notes;
    }
    static QStringList toldTexts()
    {
        QStringList texts;
        for (const Told& note : told())
            texts << note.text;
        return texts;
    }

private:
    static void record(QAccessibleEvent* event)
    {
        if (event->type() == QAccessible::ObjectShow) {
            QAccessibleInterface* shown = event->accessibleInterface();
            if (shown && shown->role() == QAccessible::Notification)
                told() << Told{shown->text(QAccessible::Name), seen().size()};
            return;
        }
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

// What the user does in the main window, by keys, with the rows selected beforehand.
enum class MainAction { Edit, Delete, Process, SelectInAddCountry, CancelAddCountry };

// Typed into an amount, as the keys reach it: each character a key, '\b' Backspace.
void typeInto(QWidget* amount, const QString& keys)
{
    for (const QChar key : keys) {
        if (key == u'\b')
            QTest::keyClick(amount, Qt::Key_Backspace);
        else
            QTest::keyClick(amount, key.toLatin1());
    }
}

}  // namespace

Q_DECLARE_METATYPE(ListFocus)
Q_DECLARE_METATYPE(MainAction)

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

    void actionsTellWhatTheyDid_data()
    {
        QTest::addColumn<MainAction>("action");
        QTest::addColumn<int>("selected");  // in the main list
        QTest::addColumn<QString>("country");  // chosen in Add Country
        QTest::addColumn<QStringList>("told");
        const QStringList nothing;
        QTest::newRow("Edit, no row selected") << MainAction::Edit << -1 << "" << QStringList{"No client selected"};
        QTest::newRow("Delete, no row selected") << MainAction::Delete << -1 << "" << QStringList{"No client selected"};
        QTest::newRow("Edit, a row selected") << MainAction::Edit << 1 << "" << nothing;
        QTest::newRow("Delete, a row selected, answered No") << MainAction::Delete << 1 << "" << nothing;
        QTest::newRow("Process") << MainAction::Process << -1 << "" << QStringList{"Report written to the report pane"};
        QTest::newRow("Process, a row selected") << MainAction::Process << 2 << "" << QStringList{"Report written to the report pane"};
        QTest::newRow("Select, a new country") << MainAction::SelectInAddCountry << -1 << "Albania" << QStringList{"Added Albania"};
        QTest::newRow("Select, a client already") << MainAction::SelectInAddCountry << -1 << "Australia"
                                                  << QStringList{"Australia is already a client"};
        QTest::newRow("Cancel in Add Country") << MainAction::CancelAddCountry << 0 << "Albania" << nothing;
    }

    // Each action's result reaches assistive technology alone, once; one that changes nothing for
    // a reason says why. What is told after a dialog follows the focus back in the main window.
    void actionsTellWhatTheyDid()
    {
        QFETCH(MainAction, action);
        QFETCH(int, selected);
        QFETCH(QString, country);
        QFETCH(QStringList, told);
        QVERIFY(GuiTest::ShowMainWindow());
        Form1->ListBox1->setFocus(Qt::TabFocusReason);
        Form1->ListBox1->SetItemIndex(selected);
        QCoreApplication::processEvents();
        FocusEvents::seen().clear();
        FocusEvents::told().clear();

        const bool alreadyAClient = ClientExists(country.toStdString());
        const GuiTest::NextConfirmAnswer answer(mrNo);
        const auto choose = [&country](QWidget*) {
            const QList<QListWidgetItem*> rows = Form2->ListBox1->findItems(country, Qt::MatchExactly);
            if (!rows.isEmpty())
                Form2->ListBox1->SetItemIndex(Form2->ListBox1->row(rows.first()));
        };
        const GuiTest::ModalDriver driver([&](QWidget* modal) {
            if (modal == Form3) {
                Form3->Close();
                return;
            }
            choose(modal);
            if (action == MainAction::CancelAddCountry) {
                QTest::keyClick(Form2, Qt::Key_C, Qt::AltModifier);
                return;
            }
            QSignalSpy selectClicked(Form2->BitBtn1, &QAbstractButton::clicked);
            QTest::keyClick(Form2, Qt::Key_S, Qt::AltModifier);
            QTRY_COMPARE(selectClicked.count(), 1);
            if (alreadyAClient) {  // the dialog stays, and says why
                QTRY_COMPARE(FocusEvents::toldTexts(), told);
                QVERIFY(Form2->isVisible());
                Form2->Close();
            }
        });
        const QMap<MainAction, QPair<TBitBtn*, Qt::Key>> keys{
            {MainAction::Edit, {Form1->BitBtn2, Qt::Key_E}},
            {MainAction::Delete, {Form1->BitBtn3, Qt::Key_D}},
            {MainAction::Process, {Form1->BitBtn4, Qt::Key_P}},
            {MainAction::SelectInAddCountry, {Form1->BitBtn1, Qt::Key_A}},
            {MainAction::CancelAddCountry, {Form1->BitBtn1, Qt::Key_A}},
        };
        const auto [button, key] = keys.value(action);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(Form1, key, Qt::AltModifier);  // its click comes from the event loop
        QTRY_COMPARE(clicked.count(), 1);
        if (button == Form1->BitBtn1 || (button == Form1->BitBtn2 && selected >= 0)) {
            QVERIFY(driver.Ran());
            QVERIFY(GuiTest::ActivateWindow(Form1));
        }
        if (told.isEmpty()) {
            QCoreApplication::processEvents();  // anything told goes out one turn later
        } else {
            QTRY_COMPARE(FocusEvents::toldTexts(), told);
        }
        QCoreApplication::processEvents();  // nothing more may follow
        QCOMPARE(FocusEvents::toldTexts(), told);
        const bool closedTheDialog = !told.isEmpty() && told.last().startsWith(QStringLiteral("Added "));
        if (closedTheDialog) {  // told after every focus event, which would talk over it
            QVERIFY2(!FocusEvents::seen().isEmpty() && FocusEvents::seen().last().first == Form1->ListBox1, qPrintable(describe()));
            QCOMPARE(FocusEvents::told().last().afterFocusEvents, FocusEvents::seen().size());
        }
    }

    void amountToldOnceWhenItStopsReading_data()
    {
        QTest::addColumn<QString>("keys");  // typed over the whole text
        QTest::addColumn<QString>("pasted");  // then pasted at the end
        QTest::addColumn<QStringList>("told");
        const QStringList nothing;
        QTest::newRow("1.5: told at the point") << "1.5" << "" << QStringList{"1. is not a number"};
        QTest::newRow("beyond the 32-bit range") << "3000000000" << "" << QStringList{"3000000000 is not a number"};
        QTest::newRow("the largest number") << "2147483647" << "" << nothing;
        // A sign, "$" or blanks are a number on its way, not yet one that does not read.
        QTest::newRow("negative") << "-12" << "" << nothing;
        QTest::newRow("a sign, then a number") << "+5" << "" << nothing;
        QTest::newRow("blanks before a number") << "" << "  " << nothing;
        QTest::newRow("hexadecimal") << "" << "$FF" << nothing;
        QTest::newRow("a sign, then a point") << "-." << "" << QStringList{"-. is not a number"};
        QTest::newRow("emptied, then a point") << "\b." << "" << QStringList{". is not a number"};
        QTest::newRow("emptied and typed again") << "\b7\b\b8" << "" << nothing;
        QTest::newRow("read again, then not") << "1.\b\b1-" << "" << QStringList{"1. is not a number", "1- is not a number"};
        QTest::newRow("a word pasted") << "12" << "abc" << QStringList{"12abc is not a number"};
        QTest::newRow("too long to say") << "" << QString(30, u'9') << QStringList{"Not a number"};
    }

    // A screen reader reads the amount as it is typed: the moment it stops reading as a number is
    // told once, after the value, and never while it reads.
    void amountToldOnceWhenItStopsReading()
    {
        QFETCH(QString, keys);
        QFETCH(QString, pasted);
        QFETCH(QStringList, told);
        Form3->LoadSelectedClient();  // South-Africa, level 3: every amount can be typed into
        Form3->Show();
        QVERIFY(GuiTest::ActivateWindow(Form3));
        TSpinEdit* spin = Form3->SpinEdit1;
        accessible(spin);  // as a screen reader asks about the control it comes to
        spin->setFocus(Qt::TabFocusReason);
        spin->selectAll();  // as Tab into it does
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(spin));
        FocusEvents::told().clear();
        typeInto(spin, keys);
        if (!pasted.isEmpty())
            spin->insertPastedText(pasted);
        QCoreApplication::processEvents();  // anything told goes out one turn later
        QCOMPARE(FocusEvents::toldTexts(), told);
        Form3->Close();
    }

    void rowsSayWhenTheyAreNotSelected()
    {
        QVERIFY(GuiTest::ShowMainWindow());
        TListBox* list = Form1->ListBox1;
        QAccessibleInterface* iface = accessible(list);
        const auto descriptions = [iface] {
            QStringList texts;
            for (int row = 0; row < iface->childCount(); ++row)
                texts << iface->child(row)->text(QAccessible::Description);
            return texts;
        };
        const QString no = QStringLiteral("not selected");
        // Focus alone makes the first row current, and selects nothing.
        list->setFocus(Qt::TabFocusReason);
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(descriptions(), QStringList({no, no, no}));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(descriptions(), QStringList({no, "", no}));
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(list->ItemIndex(), -1);
        QCOMPARE(descriptions(), QStringList({no, no, no}));
        // Rows added by a refresh say so as well; a selected one does not.
        AddClient("Albania");
        Form1->RefreshClientList();
        list->SetItemIndex(3);
        QCOMPARE(descriptions(), QStringList({no, no, no, ""}));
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
