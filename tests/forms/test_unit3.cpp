// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The Edit Country dialog on real widgets, opened from the main window's Edit button: what it shows
// for each level, what Accept, Cancel and the close box write, and texts that do not read.

#include "gui_test_support.h"
#include "regional_settings.h"

#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>

#include <array>
#include <memory>

namespace {

QString entryText(const Kelvaro_Client_Structure_FrameWork& c)
{
    return QStringLiteral("%1 level=%2 default=%3 amounts=%4,%5,%6,%7")
        .arg(QString::fromLatin1(c.Name.c_str()))
        .arg(c.Level)
        .arg(c.DefaultTransferAmount)
        .arg(c.TaxCollectionAmount)
        .arg(c.AdditionalRequests)
        .arg(c.TotalCitizensAmount)
        .arg(c.AdditionalAmount);
}

std::array<TSpinEdit*, 4> spinEdits()
{
    return {Form3->SpinEdit1, Form3->SpinEdit2, Form3->SpinEdit3, Form3->SpinEdit4};
}

// The checked level, whether each data box and each spin edit is enabled, and the four texts.
QString dialogState()
{
    int level = 0;
    if (Form3->RadioButton1->Checked())
        level = 1;
    else if (Form3->RadioButton2->Checked())
        level = 2;
    else if (Form3->RadioButton3->Checked())
        level = 3;
    QString enabled;
    QStringList texts;
    for (TSpinEdit* edit : spinEdits()) {
        enabled += edit->isEnabled() ? u'1' : u'0';
        texts << edit->text();
    }
    return QStringLiteral("level=%1 boxes=%2%3 edits=%4 texts=%5")
        .arg(level)
        .arg(Form3->GroupBox2->BoxEnabled() ? 1 : 0)
        .arg(Form3->GroupBox3->BoxEnabled() ? 1 : 0)
        .arg(enabled, texts.join(u','));
}

bool allLabelsEnabled()
{
    for (TLabel* label : Form3->findChildren<TLabel*>())
        if (!label->isEnabled())
            return false;
    return true;
}

// Clicks into the edit, selects all and types `text` over it (an empty text deletes it all).
void typeInto(TSpinEdit* edit, const QString& text)
{
    QTest::mouseClick(edit->findChild<QLineEdit*>(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

void pasteInto(TSpinEdit* edit, const QString& text)
{
    GuiTest::SetClipboardText(text);
    QTest::mouseClick(edit->findChild<QLineEdit*>(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit));
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

TRadioButton* levelButton(int level)
{
    return std::array{Form3->RadioButton1, Form3->RadioButton2, Form3->RadioButton3}.at(level - 1);
}

// Presses a key on whatever has the focus, as the keyboard does.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused);
    QTest::keyClick(focused, key, modifiers);
}

// The focus widgets met by pressing Tab (or Shift+Tab) `count` times.
QList<QWidget*> tabWalk(bool forward, int count)
{
    QList<QWidget*> met;
    for (int i = 0; i < count; ++i) {
        if (!QApplication::focusWidget())
            break;
        QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        met << QApplication::focusWidget();
    }
    return met;
}

// Counts the times the dialog comes up, and closes it again at once so a wrong test cannot hang.
class ShowCounter : public QObject {
public:
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == Form3 && event->type() == QEvent::Show) {
            ++shows;
            QTimer::singleShot(0, Form3, [] { Form3->Close(); });
        }
        return false;
    }
};

}  // namespace

class TestUnit3 : public QObject {
    Q_OBJECT

private:
    // Selects `row`, clicks Edit and runs `action` on the dialog while it is open; the action ends
    // with Accept, Cancel or the close box. True when the dialog came up and is gone again.
    bool editRow(int row, const std::function<void()>& action)
    {
        // A hidden dialog can stay the focus window for a while, so the dialog shown again would
        // not become active; hand activation back to the main window first and wait until it has
        // really got it.
        if (!GuiTest::ActivateWindow(Form1))
            return false;
        Form1->ListBox1->SetItemIndex(row);
        bool shown = false;
        const GuiTest::ModalDriver driver([&](QWidget* modal) {
            if (modal != Form3)
                return;
            shown = true;
            [&] {
                QVERIFY(QTest::qWaitFor([] { return QApplication::activeWindow() == Form3; }));
                action();
            }();
            if (QTest::currentTestFailed())
                Form3->Close();
        });
        click(Form1->BitBtn2);
        return shown && !Form3->isVisible();
    }

    // Opens `row` and cancels at once; returns what the dialog showed.
    QString shownFor(int row)
    {
        QString state;
        if (!editRow(row, [&] {
                state = dialogState();
                QVERIFY(allLabelsEnabled());
                click(Form3->BitBtn2);
            }))
            return QStringLiteral("not shown");
        return state;
    }

private slots:
    void init()
    {
        GuiTest::ResetToStart();
        QVERIFY(GuiTest::ShowMainWindow());
    }

    void editWithoutSelectionOpensNothing()
    {
        ShowCounter counter;
        Form3->installEventFilter(&counter);
        SelectedClientIndex = 2;
        Form1->ListBox1->SetItemIndex(-1);
        click(Form1->BitBtn2);
        Form3->removeEventFilter(&counter);
        QCOMPARE(counter.shows, 0);
        QCOMPARE(SelectedClientIndex, 2);
        QCOMPARE(GuiTest::RegisterNames(), QStringList({"South-Africa", "U.S.A", "Australia"}));
    }

    void showsEachDefaultClient()
    {
        // In this order each opening changes the level the dialog was left at.
        const struct {
            int row;
            const char* state;
        } cases[] = {
            {0, "level=3 boxes=11 edits=1111 texts=45500,32922,95654,45000"},
            {1, "level=2 boxes=10 edits=1100 texts=1723000,450543,0,0"},
            {2, "level=1 boxes=00 edits=0000 texts=0,0,0,0"},
            {0, "level=3 boxes=11 edits=1111 texts=45500,32922,95654,45000"},
            {2, "level=1 boxes=00 edits=0000 texts=0,0,0,0"},
            {1, "level=2 boxes=10 edits=1100 texts=1723000,450543,0,0"},
        };
        for (const auto& c : cases) {
            QCOMPARE(shownFor(c.row), QString::fromLatin1(c.state));
            QCOMPARE(SelectedClientIndex, c.row);
        }
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Edit Country"));
        // Every spin edit is drawn in the button face, like the other data controls.
        for (TSpinEdit* edit : {Form3->SpinEdit1, Form3->SpinEdit2, Form3->SpinEdit3, Form3->SpinEdit4})
            QCOMPARE(edit->palette().color(QPalette::Base), edit->palette().color(QPalette::Button));
    }

    void unchangedLevelRunsNoHandler()
    {
        QCOMPARE(shownFor(2), QStringLiteral("level=1 boxes=00 edits=0000 texts=0,0,0,0"));
        QSignalSpy spy1(Form3->RadioButton1, &TRadioButton::Click);
        QSignalSpy spy2(Form3->RadioButton2, &TRadioButton::Click);
        QSignalSpy spy3(Form3->RadioButton3, &TRadioButton::Click);
        QString state;
        QVERIFY(editRow(2, [&] {
            click(Form3->RadioButton1);  // already checked
            state = dialogState();
            click(Form3->BitBtn2);
        }));
        QCOMPARE(state, QStringLiteral("level=1 boxes=00 edits=0000 texts=0,0,0,0"));
        QCOMPARE(spy1.count() + spy2.count() + spy3.count(), 0);

        // A user click on another level runs exactly that level's handler.
        QVERIFY(editRow(2, [&] {
            click(Form3->RadioButton2);
            state = dialogState();
            click(Form3->BitBtn2);
        }));
        QCOMPARE(state, QStringLiteral("level=2 boxes=10 edits=1100 texts=0,0,0,0"));
        QCOMPARE(spy2.count(), 1);
        QCOMPARE(spy1.count() + spy3.count(), 0);
    }

    void opensWithAVisibleFocusOnTheCheckedLevel()
    {
        // How each opening is left decides where the focus was when the window went.
        enum class Leave { CloseBoxFromLevel, CancelClicked, AcceptByEnter, CloseBoxFromSpinEdit };
        const struct {
            int row;
            int level;
            Leave leave;
        } openings[] = {
            {0, 3, Leave::CloseBoxFromLevel},  // leaves the focus on Level 3...
            {1, 2, Leave::CancelClicked},      // ...which U.S.A must not open on
            {2, 1, Leave::CloseBoxFromSpinEdit},
            {0, 3, Leave::AcceptByEnter},
            {2, 1, Leave::CancelClicked},
            {1, 2, Leave::CloseBoxFromLevel},
        };
        QSignalSpy spy1(Form3->RadioButton1, &TRadioButton::Click);
        QSignalSpy spy2(Form3->RadioButton2, &TRadioButton::Click);
        QSignalSpy spy3(Form3->RadioButton3, &TRadioButton::Click);
        for (const auto& o : openings) {
            const QByteArray where = QByteArray("opening row ") + QByteArray::number(o.row);
            const QString before = entryText(Clients[o.row]);
            QVERIFY2(editRow(o.row, [&] {
                TRadioButton* checked = levelButton(o.level);
                QVERIFY(checked->Checked());
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(checked));
                // The focus frame is drawn: the button differs from itself without the focus.
                QVERIFY(Form3->testAttribute(Qt::WA_KeyboardFocusChange));
                const QImage focused = checked->grab().toImage();
                Form3->BitBtn2->setFocus(Qt::OtherFocusReason);
                const QImage unfocused = checked->grab().toImage();
                QVERIFY2(focused != unfocused, "no focus cue drawn on the checked level button");
                checked->setFocus(Qt::OtherFocusReason);

                // Space on the checked button changes nothing.
                const QString state = dialogState();
                spy1.clear(), spy2.clear(), spy3.clear();
                pressKey(Qt::Key_Space);
                QCOMPARE(dialogState(), state);
                QCOMPARE(spy1.count() + spy2.count() + spy3.count(), 0);

                switch (o.leave) {
                case Leave::CloseBoxFromLevel:
                    Form3->close();
                    break;
                case Leave::CloseBoxFromSpinEdit:
                    Form3->SpinEdit4->setFocus(Qt::OtherFocusReason);
                    Form3->close();
                    break;
                case Leave::CancelClicked:
                    click(Form3->BitBtn2);
                    break;
                case Leave::AcceptByEnter:
                    Form3->BitBtn1->setFocus(Qt::TabFocusReason);
                    pressKey(Qt::Key_Return);
                    break;
                }
            }), where);
            QCOMPARE(entryText(Clients[o.row]), before);
        }
    }

    void tabStopsOnlyAtTheCheckedLevel_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("level");
        QTest::newRow("South-Africa, level 3") << 0 << 3;
        QTest::newRow("U.S.A, level 2") << 1 << 2;
        QTest::newRow("Australia, level 1") << 2 << 1;
    }

    void tabStopsOnlyAtTheCheckedLevel()
    {
        QFETCH(int, row);
        QFETCH(int, level);
        QList<QWidget*> ring{levelButton(level)};
        if (level >= 2)
            ring << Form3->SpinEdit1 << Form3->SpinEdit2;
        if (level == 3)
            ring << Form3->SpinEdit3 << Form3->SpinEdit4;
        ring << Form3->BitBtn1 << Form3->BitBtn2;
        QList<QWidget*> forward, backward;
        QVERIFY(editRow(row, [&] {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(levelButton(level)));
            forward = tabWalk(true, int(ring.size()));
            backward = tabWalk(false, int(ring.size()));
            click(Form3->BitBtn2);
        }));
        QCOMPARE(forward, ring.mid(1) + ring.mid(0, 1));
        QList<QWidget*> reversed(ring.rbegin(), ring.rend());
        QCOMPARE(backward, reversed);
    }

    void arrowKeysCheckTheNextLevel_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("level");
        const struct {
            int row;
            int from;
        } starts[] = {{2, 1}, {1, 2}, {0, 3}};
        for (const auto& s : starts) {
            const int next = s.from % 3 + 1;        // round to Level 1 after Level 3
            const int previous = (s.from + 1) % 3 + 1;  // round to Level 3 before Level 1
            const QList<QPair<const char*, QPair<int, int>>> keys{
                {"Right", {Qt::Key_Right, next}}, {"Down", {Qt::Key_Down, next}},
                {"Left", {Qt::Key_Left, previous}}, {"Up", {Qt::Key_Up, previous}}};
            for (const auto& [name, k] : keys)
                QTest::addRow("level %d, %s", s.from, name) << s.row << k.first << k.second;
        }
    }

    void arrowKeysCheckTheNextLevel()
    {
        QFETCH(int, row);
        QFETCH(int, key);
        QFETCH(int, level);
        const QString before = entryText(Clients[row]);
        const QString expected[] = {
            QString(), QStringLiteral("level=1 boxes=00 edits=0000"), QStringLiteral("level=2 boxes=10 edits=1100"),
            QStringLiteral("level=3 boxes=11 edits=1111")};
        QSignalSpy spy1(Form3->RadioButton1, &TRadioButton::Click);
        QSignalSpy spy2(Form3->RadioButton2, &TRadioButton::Click);
        QSignalSpy spy3(Form3->RadioButton3, &TRadioButton::Click);
        QList<int> clicks;
        QString state;
        QWidget* focused = nullptr;
        QList<QWidget*> afterTab;
        QVERIFY(editRow(row, [&] {
            spy1.clear(), spy2.clear(), spy3.clear();
            pressKey(Qt::Key(key));
            clicks = {int(spy1.count()), int(spy2.count()), int(spy3.count())};
            state = dialogState().section(QStringLiteral(" texts="), 0, 0);
            focused = QApplication::focusWidget();
            afterTab = tabWalk(true, 1);
            click(Form3->BitBtn2);
        }));
        QCOMPARE(focused, static_cast<QWidget*>(levelButton(level)));
        QCOMPARE(state, expected[level]);
        QList<int> once{0, 0, 0};
        once[level - 1] = 1;
        QCOMPARE(clicks, once);  // the handler of the button landed on, once
        // From the new level, Tab goes on to the controls that level enables.
        QCOMPARE(afterTab, QList<QWidget*>{level == 1 ? static_cast<QWidget*>(Form3->BitBtn1) : Form3->SpinEdit1});
        QCOMPARE(entryText(Clients[row]), before);
    }

    void cancelAndCloseBoxWriteNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }

    void cancelAndCloseBoxWriteNothing()
    {
        QFETCH(bool, closeBox);
        const QString before = entryText(Clients[0]);
        QVERIFY(editRow(0, [&] {
            typeInto(Form3->SpinEdit1, "1");
            typeInto(Form3->SpinEdit3, "-7");
            click(Form3->RadioButton2);
            typeInto(Form3->SpinEdit2, "99");
            if (closeBox)
                Form3->close();
            else
                click(Form3->BitBtn2);
        }));
        QCOMPARE(entryText(Clients[0]), before);
        // The controls keep what was left until the next opening replaces it.
        QCOMPARE(dialogState(), QStringLiteral("level=2 boxes=10 edits=1100 texts=1,99,-7,45000"));
        QCOMPARE(shownFor(0), QStringLiteral("level=3 boxes=11 edits=1111 texts=45500,32922,95654,45000"));
    }

    void acceptWithoutChangeKeepsEntry()
    {
        for (int row = 0; row < Clients.Length(); ++row) {
            const QString before = entryText(Clients[row]);
            QVERIFY(editRow(row, [] { click(Form3->BitBtn1); }));
            QCOMPARE(entryText(Clients[row]), before);
        }
    }

    void acceptStoresAllAmountsWhateverLevel()
    {
        QVERIFY(editRow(0, [] {
            typeInto(Form3->SpinEdit1, "12");
            typeInto(Form3->SpinEdit3, "777");
            click(Form3->RadioButton1);  // both boxes and all four spin edits go disabled
            QCOMPARE(dialogState(), QStringLiteral("level=1 boxes=00 edits=0000 texts=12,32922,777,45000"));
            QVERIFY(allLabelsEnabled());
            click(Form3->BitBtn1);
        }));
        QCOMPARE(entryText(Clients[0]), QStringLiteral("South-Africa level=1 default=1000 amounts=12,32922,777,45000"));

        QString shown, raised;
        QVERIFY(editRow(0, [&] {
            shown = dialogState();
            click(Form3->RadioButton3);
            raised = dialogState();
            click(Form3->BitBtn1);
        }));
        QCOMPARE(shown, QStringLiteral("level=1 boxes=00 edits=0000 texts=12,32922,777,45000"));
        QCOMPARE(raised, QStringLiteral("level=3 boxes=11 edits=1111 texts=12,32922,777,45000"));
        QCOMPARE(entryText(Clients[0]), QStringLiteral("South-Africa level=3 default=1000 amounts=12,32922,777,45000"));
    }

    void acceptLeavesMainWindowUntilProcess()
    {
        click(Form1->BitBtn4);
        const QString paneBefore = Form1->RichEdit1->toPlainText();
        QVERIFY(paneBefore.contains(QStringLiteral("U.S.A")));

        QVERIFY(editRow(1, [] {
            click(Form3->RadioButton3);
            typeInto(Form3->SpinEdit3, "777");
            typeInto(Form3->SpinEdit4, "-250");
            click(Form3->BitBtn1);
        }));
        QCOMPARE(GuiTest::ListRows(Form1->ListBox1), QStringList({"South-Africa", "U.S.A", "Australia"}));
        QCOMPARE(Form1->ListBox1->ItemIndex(), 1);
        QCOMPARE(Form1->RichEdit1->toPlainText(), paneBefore);

        click(Form1->BitBtn4);
        const QStringList lines = Form1->RichEdit1->toPlainText().split(u'\n');
        const qsizetype usa = lines.indexOf(QStringLiteral("U.S.A"));
        QVERIFY(usa > 0);
        const QStringList level3 = lines.mid(usa + 8, 4);
        QCOMPARE(level3, QStringList({"Processing: Level 3", "Total Citizens Amount: 777 Million",
                                      "Additional Amount Requested: -250 Million", ""}));
    }

    void typedTextsAsStored_data()
    {
        const QString decimal(QChar::fromLatin1(RegionalSettings::DecimalSeparator()));
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<int>("stored");
        QTest::newRow("negative") << QStringLiteral("-250") << false << -250;
        QTest::newRow("plus sign") << QStringLiteral("+42") << false << 42;
        QTest::newRow("empty") << QString() << false << 0;
        QTest::newRow("decimal") << QStringLiteral("1") + decimal + QStringLiteral("5") << false << 0;
        QTest::newRow("pasted letters") << QStringLiteral("abc") << true << 0;
        QTest::newRow("past 32 bits") << QStringLiteral("2147483648") << false << 0;
        QTest::newRow("minus alone") << QStringLiteral("-") << false << 0;
        QTest::newRow("plus alone") << QStringLiteral("+") << false << 0;
    }

    void typedTextsAsStored()
    {
        QFETCH(QString, text);
        QFETCH(bool, pasted);
        QFETCH(int, stored);
        QString texts;
        QVERIFY(editRow(0, [&] {
            for (TSpinEdit* edit : spinEdits()) {
                if (pasted)
                    pasteInto(edit, text);
                else
                    typeInto(edit, text);
            }
            click(Form3->BitBtn1);  // takes the focus from the last one
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form3->BitBtn1));
            for (TSpinEdit* edit : spinEdits())
                texts += edit->text() + u'|';
        }));
        QCOMPARE(texts, QString(text + u'|').repeated(4));
        const auto c = Clients[0];
        QCOMPARE(QList<int>({c.TaxCollectionAmount, c.AdditionalRequests, c.TotalCitizensAmount, c.AdditionalAmount}),
                 QList<int>(4, stored));
        QCOMPARE(c.Level, 3);
    }

    void badRegisterDataIsSurvived()
    {
        QCOMPARE(shownFor(0), QStringLiteral("level=3 boxes=11 edits=1111 texts=45500,32922,95654,45000"));

        // A level outside 1..3 leaves the buttons as they were; the amounts are still replaced.
        Clients[2].Level = 7;
        QVERIFY(editRow(2, [] {
            QCOMPARE(dialogState(), QStringLiteral("level=3 boxes=11 edits=1111 texts=0,0,0,0"));
            click(Form3->BitBtn2);
        }));

        // A stale index reads and writes nothing.
        const QString state = dialogState();
        for (std::int32_t stale : {-1, 3, 1000}) {
            SelectedClientIndex = stale;
            Form3->LoadSelectedClient();
            QCOMPARE(dialogState(), state);
            Form3->BitBtn1Click(Form3->BitBtn1);
            QCOMPARE(Clients.Length(), 3);
        }
    }
};

QUORLANE_GUI_TEST_MAIN(TestUnit3)

#include "test_unit3.moc"
