// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The accessible interfaces of our controls on the real windows, read through QAccessible as the
// platform bridge reads them: what the AT-SPI test cannot reach or time (the queued link action and
// its address checks, a ranged spin edit, edits refused on a disabled amount). The events they send
// need a live bridge, so the AT-SPI test listens for those.

#include "gui_test_support.h"
#include "spin_edit.h"
#include "url_recorder.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDesktopServices>
#include <QLineEdit>
#include <QUrl>

#include <limits>

namespace {

QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

void setText(TSpinEdit* spin, const QString& text)
{
    spin->findChild<QLineEdit*>()->setText(text);
}

}  // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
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
        const int openedAtOnce = recorder.opened.size();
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
