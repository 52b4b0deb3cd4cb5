// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The main window on real widgets: start state, Delete and its confirmation, Process, the link,
// keys and focus.

#include "default_report.h"
#include "gui_test_support.h"
#include "row_paint.h"
#include "shell.h"
#include "url_recorder.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QKeyEvent>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QUrl>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>

// While armed, the next request for at least kLargeAllocation bytes fails as an exhausted heap
// would (once): a real out-of-memory in the middle of a handler.
namespace {

constexpr std::size_t kLargeAllocation = 64 * 1024;
std::atomic<bool> failNextLargeAllocation{false};

class LargeAllocationFails {
public:
    LargeAllocationFails() { failNextLargeAllocation = true; }
    ~LargeAllocationFails() { failNextLargeAllocation = false; }
    LargeAllocationFails(const LargeAllocationFails&) = delete;
    LargeAllocationFails& operator=(const LargeAllocationFails&) = delete;
};

}  // namespace

void* operator new(std::size_t size)
{
    if (size >= kLargeAllocation && failNextLargeAllocation.exchange(false))
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

enum class Answer { Yes, No, Escape, CloseBox, EnterKey };

}  // namespace

Q_DECLARE_METATYPE(Answer)

namespace {

// How the list came to have a current row and no selected row.
enum class NoSelection { TabbedIn, Refreshed, CtrlSpaceOnLast, CtrlClickOnLast, CtrlSpaceOnMiddle };

// Counts the paint events of every widget, or of one widget, while it lives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* watched = qApp) : watched_(watched) { watched->installEventFilter(this); }
    ~PaintCounter() override
    {
        if (watched_)
            watched_->removeEventFilter(this);
    }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    qint64 count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }

private:
    QPointer<QObject> watched_;
};

// Handles events until three passes of the loop in a row add nothing to `paints` (posted
// updates, delayed layouts).
void DrawnOut(const qint64& paints)
{
    for (int quiet = 0, pass = 0; quiet < 3 && pass < 10000; ++pass) {
        const qint64 before = paints;
        QCoreApplication::processEvents();
        quiet = paints == before ? quiet + 1 : 0;
    }
}

// What takes the keyboard from the main window for a moment and gives it back.
enum class KeyboardAway { EditAccepted, OtherProgramCopies, StaleDeactivation };

}  // namespace

Q_DECLARE_METATYPE(NoSelection)
Q_DECLARE_METATYPE(KeyboardAway)

class TestUnit1 : public QObject {
    Q_OBJECT

private:
    TListBox* list() { return Form1->ListBox1; }
    QString pane() { return Form1->RichEdit1->toPlainText(); }

    // Clicks Delete and answers the box; returns the box's text and caption ("" if none came up).
    QPair<QString, QString> deleteAnswering(Answer answer, QStringList* buttonOrder = nullptr)
    {
        QString text, caption;
        const GuiTest::ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            text = box->text();
            caption = box->windowTitle();
            if (buttonOrder) {
                QList<QAbstractButton*> buttons = box->buttons();
                std::sort(buttons.begin(), buttons.end(),
                          [](QAbstractButton* a, QAbstractButton* b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
                for (QAbstractButton* b : buttons)
                    *buttonOrder << b->text();
                QCOMPARE(box->icon(), QMessageBox::Question);
            }
            switch (answer) {
            case Answer::Yes: QTest::mouseClick(GuiTest::BoxButton(box, "YesButton"), Qt::LeftButton); break;
            case Answer::No: QTest::mouseClick(GuiTest::BoxButton(box, "NoButton"), Qt::LeftButton); break;
            case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
            case Answer::EnterKey: QTest::keyClick(box, Qt::Key_Return); break;
            case Answer::CloseBox: box->close(); break;
            }
        }, 2000);
        QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        return {text, caption};
    }

    // Clicks Delete with the confirmation answered in advance; returns the question ("" if none).
    static QString deleteAnsweredInAdvance(int result)
    {
        const GuiTest::NextConfirmAnswer answer(result);
        QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        return answer.Question();
    }

private slots:
    void init()
    {
        GuiTest::ResetToStart();
        QVERIFY(GuiTest::ShowMainWindow());
    }

    void startState()
    {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Quorlane (Kelvaro) (v1.0)"));
        QCOMPARE(Form1->size(), QSize(674, 346));
        QCOMPARE(Form1->minimumSize(), Form1->maximumSize());
        QVERIFY(!(Form1->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(Form1->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(GuiTest::ListRows(list()), (QStringList{"South-Africa", "U.S.A", "Australia"}));
        QCOMPARE(list()->ItemIndex(), -1);
        QVERIFY(pane().isEmpty());
        QVERIFY(Form1->BitBtn4->isEnabled());
        QCOMPARE(Application->MainForm(), static_cast<TForm*>(Form1));
        QCOMPARE(Application->Title(), QStringLiteral("Quorlane"));
        // The data controls use the button face, not the white base.
        QCOMPARE(list()->palette().color(QPalette::Base), list()->palette().color(QPalette::Button));
        QCOMPARE(Form1->RichEdit1->palette().color(QPalette::Base), Form1->RichEdit1->palette().color(QPalette::Button));
    }

    void deleteWithoutSelectionShowsNothing()
    {
        // Tabbing into the list makes row 0 current without selecting it.
        list()->setFocus(Qt::TabFocusReason);
        QCOMPARE(list()->ItemIndex(), -1);
        QVERIFY(deleteAnsweredInAdvance(mrYes).isEmpty());
        QCOMPARE(GuiTest::RegisterNames(), (QStringList{"South-Africa", "U.S.A", "Australia"}));
        // Ctrl+click on the selected row deselects it: again nothing to delete.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(1)).center());
        QCOMPARE(list()->ItemIndex(), 1);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier, list()->visualItemRect(list()->item(1)).center());
        QCOMPARE(list()->ItemIndex(), -1);
        QVERIFY(deleteAnsweredInAdvance(mrYes).isEmpty());
        QCOMPARE(Clients.Length(), 3);
    }

    void deleteConfirmation_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes") << Answer::Yes << true;
        QTest::newRow("enter is yes") << Answer::EnterKey << true;
        QTest::newRow("no") << Answer::No << false;
        QTest::newRow("escape") << Answer::Escape << false;
        QTest::newRow("close box") << Answer::CloseBox << false;
    }

    void deleteConfirmation()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, deleted);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(1)).center());
        QCOMPARE(list()->ItemIndex(), 1);
        QStringList order;
        const auto [text, caption] = deleteAnswering(answer, &order);
        QCOMPARE(text, QStringLiteral("Are you sure you want to delete: U.S.A"));
        QCOMPARE(caption, QStringLiteral("Confirm"));
        QCOMPARE(order, (QStringList{"&Yes", "&No"}));
        if (deleted) {
            QCOMPARE(GuiTest::RegisterNames(), (QStringList{"South-Africa", "Australia"}));
            QCOMPARE(GuiTest::ListRows(list()), (QStringList{"South-Africa", "Australia"}));
            QCOMPARE(list()->ItemIndex(), -1);
            QCOMPARE(Clients[0].TaxCollectionAmount, 45500);
        } else {
            QCOMPARE(GuiTest::RegisterNames(), (QStringList{"South-Africa", "U.S.A", "Australia"}));
            QCOMPARE(GuiTest::ListRows(list()), GuiTest::RegisterNames());
            QCOMPARE(list()->ItemIndex(), 1);
        }
    }

    void deleteRemovesTheRowsOwnEntryUntilEmpty()
    {
        AddClient("Chad");
        AddClient("Togo");
        Form1->RefreshClientList();
        // Always delete the second-to-last row, then the first, checking the mirror each time.
        while (Clients.Length() > 0) {
            const int row = Clients.Length() >= 2 ? Clients.Length() - 2 : 0;
            const QString expected = GuiTest::RegisterNames().at(row);
            list()->SetItemIndex(row);
            const QString text = deleteAnsweredInAdvance(mrYes);
            QCOMPARE(text, "Are you sure you want to delete: " + expected);
            QVERIFY(!GuiTest::RegisterNames().contains(expected));
            QCOMPARE(GuiTest::ListRows(list()), GuiTest::RegisterNames());
            QCOMPARE(list()->ItemIndex(), -1);
        }
        // Empty: Delete and Edit do nothing, Process leaves the pane empty.
        QVERIFY(deleteAnsweredInAdvance(mrYes).isEmpty());
        QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
        QVERIFY(!Form3->isVisible());
        Form1->RichEdit1->setPlainText("typed");
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
        QVERIFY(pane().isEmpty());
        QVERIFY(Form1->BitBtn4->isEnabled());
    }

    void processWritesOneReportReplacingThePane()
    {
        QTest::keyClicks(Form1->RichEdit1, "typed by the user");
        QVERIFY(!pane().isEmpty());
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
        QCOMPARE(pane(), QString::fromLatin1(kDefaultReport));
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
        QCOMPARE(pane(), QString::fromLatin1(kDefaultReport));
        QVERIFY(Form1->BitBtn4->isEnabled());
        QVERIFY(Form1->RichEdit1->updatesEnabled());
        // The update bracket is closed: a line added now goes straight in.
        Form1->RichEdit1->Lines().Add("after");
        QCOMPARE(pane(), QString::fromLatin1(kDefaultReport) + "after\n");
    }

    // Process disables its button while it works and enables it again before it returns, so
    // nothing of that can ever be seen: the button is not drawn again for it (pressed through
    // click(), as assistive technology and other code press it, with no look of its own to
    // undo). A state that stays is drawn.
    void processDrawsItsButtonOnlyWhenItLooksOtherwise()
    {
        QAbstractButton* const button = Form1->BitBtn4;
        // Not the focused button, which Qt takes the focus from while it is disabled.
        list()->setFocus(Qt::OtherFocusReason);
        PaintCounter paints(button);
        DrawnOut(paints.count);
        paints.count = 0;
        button->click();
        QCOMPARE(pane(), QString::fromLatin1(kDefaultReport));
        DrawnOut(paints.count);
        QCOMPARE(paints.count, 0);
        QVERIFY(button->isEnabled());

        button->setEnabled(false);
        QTRY_VERIFY(paints.count > 0);
        paints.count = 0;
        button->setEnabled(true);
        QTRY_VERIFY(paints.count > 0);
    }

    void processReportsEditsWithoutListRebuild()
    {
        Clients[2].Level = 2;
        Clients[2].TaxCollectionAmount = -5000;
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
        QVERIFY(pane().contains("Tax Collection Amount: -5,000 Million\n"));
        QVERIFY(pane().contains("Kelvaro :: Amount Ready for International Wire Transfer: -4,000 Million."));
    }

    void processRecoversFromAnErrorInside()
    {
        // A client whose name is the first thing too large for memory: the pane's report runs
        // out of memory on that line.
        AddClient(std::string(2 * kLargeAllocation, 'x'));
        QString shownText, shownCaption;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        const GuiTest::ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            shownText = box->text();
            shownCaption = box->windowTitle();
            shownIcon = box->icon();
            box->accept();
        });
        {
            const LargeAllocationFails outOfMemory;
            QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
        }

        QCOMPARE(shownText, QStringLiteral("Out of memory"));
        QCOMPARE(shownCaption, QStringLiteral("Quorlane"));
        QCOMPARE(shownIcon, QMessageBox::Critical);
        // The loop went on, the button is back, the bracket closed with what was added before
        // (a bracket left open would leave the next report out of the pane).
        QVERIFY(Form1->BitBtn4->isEnabled());
        QVERIFY(Form1->RichEdit1->updatesEnabled());
        QCOMPARE(pane(), QString::fromLatin1(kDefaultReport) + QString(29, u'-') + u'\n');
        QCOMPARE(Clients.Length(), 4);
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
        QVERIFY(pane().startsWith(QString::fromLatin1(kDefaultReport) + QString(29, u'-') + u'\n'
                                  + QString(2 * kLargeAllocation, u'x') + u'\n'));
    }

    void linkHandsItsCaptionToTheDesktop()
    {
        const UrlRecorder recorder;
        QTest::mouseClick(Form1->Label1, Qt::LeftButton);
        QCOMPARE(recorder.opened.size(), 1);
        QCOMPARE(recorder.opened.first().toString(), Form1->Label1->text());
        QVERIFY(Form1->Label1->text().startsWith("https://example.org/"));
        QVERIFY(Form1->Label1->toolTip().startsWith("https://example.org/"));
        QVERIFY(Form1->Label1->toolTip() != Form1->Label1->text());
        QCOMPARE(Form1->Label1->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(Form1->Label1->font().underline());
        QCOMPARE(Form1->Label1->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // The label fits its caption.
        QVERIFY(Form1->Label1->width() >= Form1->Label1->fontMetrics().horizontalAdvance(Form1->Label1->text()));
    }

    void onlyWebAddressesReachTheDesktop()
    {
        const UrlRecorder recorder({"https", "http", "file", "javascript", "mailto", "ftp"});
        const QStringList refused{"file:///etc/passwd", "javascript:alert(1)", "mailto:a@example.org",
                                  "ftp://example.org/x", "/usr/bin/xterm", "-e sh", "https://", ""};
        for (const QString& address : refused)
            ShellOpenWebAddress(address);
        ShellOpenWebAddress("http://example.org/page?x=1");
        QCOMPARE(recorder.opened.size(), 1);
        QCOMPARE(recorder.opened.first().host(), QStringLiteral("example.org"));
    }

    void accessKeys()
    {
        QTest::keyClick(Form1, Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(pane(), QString::fromLatin1(kDefaultReport));

        list()->SetItemIndex(2);
        QString text;
        const GuiTest::ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            text = box->text();
            QTest::keyClick(box, Qt::Key_N, Qt::AltModifier);
        });
        QTest::keyClick(Form1, Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(text, QStringLiteral("Are you sure you want to delete: Australia"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Clients.Length(), 3);

        const QList<QPair<TBitBtn*, QString>> captions{{Form1->BitBtn1, "&Add"}, {Form1->BitBtn2, "&Edit"},
                                                       {Form1->BitBtn3, "&Delete"}, {Form1->BitBtn4, "&Process"}};
        for (const auto& [button, caption] : captions)
            QCOMPARE(button->text(), caption);
    }

    void tabOrder()
    {
        // Round the ring and back: the link is the last stop, after the report pane.
        list()->setFocus(Qt::TabFocusReason);
        const QList<QWidget*> chain{Form1->BitBtn1, Form1->BitBtn2, Form1->BitBtn3, Form1->BitBtn4,
                                    Form1->RichEdit1, Form1->Label1, Form1->ListBox1};
        for (QWidget* next : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        for (qsizetype i = chain.size() - 2; i >= -1; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), i >= 0 ? chain[i] : Form1->ListBox1);
        }
        QCOMPARE(Form1->Panel1->focusPolicy(), Qt::NoFocus);
        QCOMPARE(Form1->Label2->focusPolicy(), Qt::NoFocus);  // the introduction is no stop
        // A click opens the link without taking the focus from where the keyboard was.
        const UrlRecorder recorder;
        QTest::mouseClick(Form1->Label1, Qt::LeftButton);
        QCOMPARE(recorder.opened.size(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list()));
    }

    // The window opens with the focus in the list, its first tab stop, not on the link that
    // stands above it.
    void focusStartsInTheList()
    {
        TForm1 window;
        window.Show();
        QVERIFY(GuiTest::ActivateWindow(&window));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(window.ListBox1));
    }

    void linkKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("opened");
        const int none = Qt::NoModifier;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << QString() << 1;
        QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QString() << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << none << QString() << 1;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << QString() << 0;
        QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << QString() << 0;
        QTest::newRow("a letter") << int(Qt::Key_O) << none << QString() << 0;
        // The same checks on the address as for a click.
        QTest::newRow("Return on a file address") << int(Qt::Key_Return) << none << "file:///etc/passwd" << 0;
        QTest::newRow("Space on an address without host") << int(Qt::Key_Space) << none << "https://" << 0;
        QTest::newRow("Return on a plain http address") << int(Qt::Key_Return) << none << "http://example.org/x" << 1;
    }

    void linkKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, caption);
        QFETCH(int, opened);
        const QString formCaption = Form1->Label1->text();
        if (!caption.isEmpty())
            Form1->Label1->setText(caption);
        const UrlRecorder recorder({"https", "http", "file"});
        // Reached as a user reaches it: Tab from the report pane.
        Form1->RichEdit1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form1->RichEdit1, Qt::Key_Tab);
        const bool onLink = QApplication::focusWidget() == Form1->Label1;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QList<QUrl> urls = recorder.opened;
        Form1->Label1->setText(formCaption);
        QVERIFY(onLink);
        QCOMPARE(urls.size(), opened);
        if (opened)
            QCOMPARE(urls.first().toString(), caption.isEmpty() ? formCaption : caption);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->Label1));
    }

    void heldKeyOpensTheLinkOnce()
    {
        const UrlRecorder recorder;
        Form1->Label1->setFocus(Qt::TabFocusReason);
        QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(Form1->Label1, &first);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
            QApplication::sendEvent(Form1->Label1, &repeat);
        }
        QCOMPARE(recorder.opened.size(), 1);
    }

    void linkOpensOnAWholeClickOnly_data()
    {
        QTest::addColumn<QPoint>("pressAt");
        QTest::addColumn<QPoint>("releaseAt");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("opened");
        const QPoint inside(5, 5);
        QTest::newRow("pressed and released on it") << inside << QPoint(10, 6) << int(Qt::LeftButton) << 1;
        QTest::newRow("released beyond its right end") << inside << QPoint(Form1->Label1->width() + 20, 5)
                                                       << int(Qt::LeftButton) << 0;
        QTest::newRow("released above it") << inside << QPoint(5, -10) << int(Qt::LeftButton) << 0;
        QTest::newRow("the right button") << inside << inside << int(Qt::RightButton) << 0;
    }

    void linkOpensOnAWholeClickOnly()
    {
        QFETCH(QPoint, pressAt);
        QFETCH(QPoint, releaseAt);
        QFETCH(int, button);
        QFETCH(int, opened);
        const UrlRecorder recorder;
        QTest::mousePress(Form1->Label1, Qt::MouseButton(button), {}, pressAt);
        QTest::mouseRelease(Form1->Label1, Qt::MouseButton(button), {}, releaseAt);
        QCOMPARE(recorder.opened.size(), opened);
    }

    void refreshMirrorsTheRegister_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("after");
        const QStringList abcde{"A", "B", "C", "D", "E"};
        QTest::newRow("first deleted") << abcde << 0 << QStringList{"B", "C", "D", "E"};
        QTest::newRow("middle deleted") << abcde << 2 << QStringList{"A", "B", "D", "E"};
        QTest::newRow("last deleted") << abcde << 4 << QStringList{"A", "B", "C", "D"};
        QTest::newRow("other row than the selected deleted") << abcde << 1 << QStringList{"A", "B", "C", "E"};
        QTest::newRow("only row deleted") << QStringList{"A"} << 0 << QStringList{};
        QTest::newRow("added at the end") << abcde << 3 << QStringList{"A", "B", "C", "D", "E", "F"};
        QTest::newRow("added to an empty list") << QStringList{} << -1 << QStringList{"A"};
        QTest::newRow("renamed in the middle") << abcde << 2 << QStringList{"A", "B", "X", "D", "E"};
        QTest::newRow("unchanged") << abcde << 2 << abcde;
        // Equal names on both sides of the change: only the second row may go.
        QTest::newRow("repeated names, one deleted") << QStringList{"A", "B", "A", "B"} << 1 << QStringList{"A", "A", "B"};
        QTest::newRow("repeated names, one added") << QStringList{"A", "A"} << 0 << QStringList{"A", "A", "A"};
        QTest::newRow("reversed") << abcde << 0 << QStringList{"E", "D", "C", "B", "A"};
        QTest::newRow("two gone, one new in their place") << abcde << 4 << QStringList{"A", "X", "E"};
        QTest::newRow("everything replaced") << abcde << 1 << QStringList{"V", "W"};
    }

    void refreshMirrorsTheRegister()
    {
        QFETCH(QStringList, before);
        QFETCH(int, selected);
        QFETCH(QStringList, after);
        const auto setRegister = [](const QStringList& names) {
            Clients.Clear();
            for (const QString& name : names)
                AddClient(name.toStdString());
        };
        setRegister(before);
        Form1->RefreshClientList();
        QCOMPARE(GuiTest::ListRows(list()), before);
        list()->SetItemIndex(selected);
        QCOMPARE(list()->ItemIndex(), selected);

        setRegister(after);
        Form1->RefreshClientList();
        QCOMPARE(GuiTest::ListRows(list()), after);
        QCOMPARE(list()->ItemIndex(), -1);
        QCOMPARE(list()->currentRow(), -1);
        // The list draws what it holds: each row's text where that row is shown.
        for (int row = 0; row < after.size(); ++row)
            QCOMPARE(list()->itemAt(list()->visualItemRect(list()->item(row)).center())->text(), after.at(row));
    }

    // What the window shows of the list (its backing store, as the screen has it) is what the list
    // holds once the updates a refresh asked for have been drawn: rows that moved up or were
    // rewritten are drawn again, whether or not the list has the focus to come back to.
    void refreshRedrawsWhatTheListHolds_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("listFocused");
        for (const bool focused : {true, false}) {
            const char* where = focused ? ", the list focused" : ", a button focused";
            QTest::newRow(qPrintable(QStringLiteral("a middle row deleted") + where)) << "delete" << focused;
            QTest::newRow(qPrintable(QStringLiteral("every row renamed") + where)) << "rename" << focused;
        }
    }

    void refreshRedrawsWhatTheListHolds()
    {
        QFETCH(QString, change);
        QFETCH(bool, listFocused);
        QScreen* screen = Form1->screen();
        if (screen->grabWindow(Form1->winId(), 0, 0, 1, 1).isNull())
            QSKIP("this platform gives no window's pixels back");
        Clients.Clear();
        for (int i = 0; i < 40; ++i)
            AddClient("Country " + std::to_string(i));
        Form1->RefreshClientList();
        const int middle = 20;
        list()->SetItemIndex(middle);  // scrolled to, as a user would have it before Delete
        (listFocused ? static_cast<QWidget*>(list()) : Form1->BitBtn4)->setFocus(Qt::OtherFocusReason);
        const PaintCounter paints;
        DrawnOut(paints.count);
        const QRect shown(list()->viewport()->mapTo(Form1, QPoint()), list()->viewport()->size());

        if (change == "delete") {
            DeleteClient(middle);
        } else {
            for (int i = 0; i < Clients.Length(); ++i)
                Clients[i].Name = "Renamed " + std::to_string(i);
        }
        Form1->RefreshClientList();
        DrawnOut(paints.count);
        const QImage onScreen = screen->grabWindow(Form1->winId(), shown.x(), shown.y(), shown.width(), shown.height())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
        const QImage drawnNow = list()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen.size(), drawnNow.size());
        QVERIFY2(onScreen == drawnNow, "the window still shows rows the list no longer holds");
    }

    // Yes in the box, then the main window given back: the rows are drawn once, by the delete.
    // Neither forgetting the selection nor the activation and focus coming back repaint them
    // again (Qt repaints every row of a list that takes the focus or whose window turns active).
    void deleteDrawsTheRowsOnce_data()
    {
        QTest::addColumn<bool>("fromTheList");  // Alt+D in the list, or a click on Delete
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Delete clicked, Yes clicked") << false << Answer::Yes;
        QTest::newRow("Alt+D in the list, Enter") << true << Answer::EnterKey;
    }

    void deleteDrawsTheRowsOnce()
    {
        QFETCH(bool, fromTheList);
        QFETCH(Answer, answer);
        Clients.Clear();
        for (int i = 0; i < 40; ++i)
            AddClient("Country " + std::to_string(i));
        Form1->RefreshClientList();
        const int middle = 20;
        list()->SetItemIndex(middle);
        list()->setFocus(Qt::OtherFocusReason);
        struct RowPaints : QObject {
            qint64 whileAsked = 0;        // painted while the box was up, before the answer
            std::optional<qint64> count;  // painted since the answer
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() != QEvent::Paint)
                    return false;
                if (count)
                    ++*count;
                else if (QApplication::activeModalWidget())
                    ++whileAsked;
                return false;
            }
        } paints;
        list()->viewport()->installEventFilter(&paints);
        PaintCounter frame(list());  // the frame round the rows, and the scroll bar in it
        const GuiTest::ModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box)
                return;
            // The window that lost the activation to the box has shown that first (its current
            // row without the focus outline; on Wayland, only at the window's next frame).
            QTRY_VERIFY(paints.whileAsked > 0);
            paints.count = 0;
            frame.count = 0;
            if (answer == Answer::Yes)
                QTest::mouseClick(GuiTest::BoxButton(box, "YesButton"), Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Return);
        }, 2000);
        if (fromTheList)
            QTest::keyClick(Form1, Qt::Key_D, Qt::AltModifier);
        else
            QTest::mouseClick(Form1->BitBtn3, Qt::LeftButton);
        QWidget* const focusBack = fromTheList ? static_cast<QWidget*>(list()) : Form1->BitBtn3;
        // The delete drawn, and the window back with its keyboard where it was.
        QTRY_VERIFY(driver.Ran() && paints.count.value_or(0) >= 1 && Form1->isActiveWindow()
                    && QApplication::focusWidget() == focusBack);
        DrawnOut(*paints.count);
        QCOMPARE(*paints.count, 1);
        // Fusion marks no focus on the frame: it is drawn with the rows, where the scroll bar
        // shrinks, and not again for the focus.
        if (list()->style()->name() == QLatin1String("fusion"))
            QVERIFY2(frame.count <= 1, qPrintable(QString::number(frame.count)));
        QCOMPARE(Clients.Length(), 39);
        QCOMPARE(GuiTest::ListRows(list()), GuiTest::RegisterNames());
    }

    // Rows changed on the list itself, not through the refresh: the next refresh still makes
    // the list what the register holds.
    void refreshRepairsRowsChangedOnTheList_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("a row's text") << 0;
        QTest::newRow("a row added") << 1;
        QTest::newRow("a row taken out") << 2;
        QTest::newRow("cleared") << 3;
    }

    void refreshRepairsRowsChangedOnTheList()
    {
        QFETCH(int, change);
        Form1->RefreshClientList();
        switch (change) {
        case 0: list()->item(1)->setText("Chad"); break;
        case 1: list()->insertItem(1, "Chad"); break;
        case 2: delete list()->takeItem(1); break;
        default: list()->clear(); break;
        }
        QVERIFY(GuiTest::ListRows(list()) != GuiTest::RegisterNames());
        Form1->RefreshClientList();
        QCOMPARE(GuiTest::ListRows(list()), GuiTest::RegisterNames());
    }

    void navigationKeySelectsWhereNothingIsSelected_data()
    {
        QTest::addColumn<NoSelection>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selected");
        using S = NoSelection;
        QTest::newRow("tabbed in, Home") << S::TabbedIn << int(Qt::Key_Home) << QString() << 0;
        QTest::newRow("tabbed in, Up") << S::TabbedIn << int(Qt::Key_Up) << QString() << 0;
        QTest::newRow("tabbed in, PageUp") << S::TabbedIn << int(Qt::Key_PageUp) << QString() << 0;
        QTest::newRow("tabbed in, Down") << S::TabbedIn << int(Qt::Key_Down) << QString() << 1;
        QTest::newRow("tabbed in, End") << S::TabbedIn << int(Qt::Key_End) << QString() << 2;
        QTest::newRow("tabbed in, PageDown") << S::TabbedIn << int(Qt::Key_PageDown) << QString() << 2;
        QTest::newRow("tabbed in, typed s: the current row") << S::TabbedIn << 0 << "s" << 0;
        QTest::newRow("tabbed in, typed au") << S::TabbedIn << 0 << "au" << 2;
        QTest::newRow("refreshed, Home") << S::Refreshed << int(Qt::Key_Home) << QString() << 0;
        QTest::newRow("refreshed, Down") << S::Refreshed << int(Qt::Key_Down) << QString() << 0;
        QTest::newRow("ctrl+space on the last, End") << S::CtrlSpaceOnLast << int(Qt::Key_End) << QString() << 2;
        QTest::newRow("ctrl+space on the last, PageDown") << S::CtrlSpaceOnLast << int(Qt::Key_PageDown) << QString() << 2;
        QTest::newRow("ctrl+click on the last, Down") << S::CtrlClickOnLast << int(Qt::Key_Down) << QString() << 2;
        QTest::newRow("ctrl+click on the last, Up") << S::CtrlClickOnLast << int(Qt::Key_Up) << QString() << 1;
        QTest::newRow("ctrl+space on the middle, Home") << S::CtrlSpaceOnMiddle << int(Qt::Key_Home) << QString() << 0;
        QTest::newRow("ctrl+space on the middle, typed U: the current row") << S::CtrlSpaceOnMiddle << 0 << "U" << 1;
    }

    void navigationKeySelectsWhereNothingIsSelected()
    {
        QFETCH(NoSelection, start);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(int, selected);
        const auto clickRow = [this](int row, Qt::KeyboardModifiers modifiers = {}) {
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, list()->visualItemRect(list()->item(row)).center());
        };
        int current = 0;
        switch (start) {
        case NoSelection::TabbedIn:
            Form1->Label1->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(Form1->Label1, Qt::Key_Tab);
            break;
        case NoSelection::Refreshed:
            clickRow(1);
            QCOMPARE(list()->ItemIndex(), 1);
            Form1->RefreshClientList();
            current = -1;
            break;
        case NoSelection::CtrlSpaceOnLast:
        case NoSelection::CtrlSpaceOnMiddle:
            current = start == NoSelection::CtrlSpaceOnLast ? 2 : 1;
            clickRow(current);
            QTest::keyClick(list(), Qt::Key_Space, Qt::ControlModifier);
            break;
        case NoSelection::CtrlClickOnLast:
            current = 2;
            clickRow(current);
            clickRow(current, Qt::ControlModifier);
            break;
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list()));
        QCOMPARE(list()->ItemIndex(), -1);
        QCOMPARE(list()->currentRow(), current);

        if (typed.isEmpty()) {
            QTest::keyClick(list(), Qt::Key(key));
        } else {
            GuiTest::StartFreshSearch(list());
            QTest::keyClicks(list(), typed);
        }
        QCOMPARE(list()->ItemIndex(), selected);
        QCOMPARE(list()->currentRow(), selected);
        // Delete takes that row.
        QCOMPARE(deleteAnsweredInAdvance(mrNo), "Are you sure you want to delete: " + GuiTest::RegisterNames().at(selected));
    }

    void onlyTheSelectedRowLooksSelected()
    {
        // Tab, the focus outline and another window taking the activation all need activation.
        QVERIFY2(list()->style()->name() == QStringLiteral("fusion"), qPrintable(list()->style()->name()));
        const QColor base = list()->palette().color(QPalette::Active, QPalette::Base);
        const QColor highlight = SelectedRowColoursOf(list()->palette()).fill;  // as a selected row is drawn
        const auto paint = [this](int row) { return GuiTest::PaintedRow(list(), row); };
        const auto plain = [&](const GuiTest::RowPaint& p) { return p.blank == base && p.outlinePixels == 0; };

        // Tabbed into: row 0 is current and unselected; an outline marks it, no fill.
        Form1->Label1->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(Form1->Label1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list()));
        QVERIFY(Form1->testAttribute(Qt::WA_KeyboardFocusChange));
        QCOMPARE(list()->ItemIndex(), -1);
        QVERIFY2(paint(0).blank == base, qPrintable(paint(0).Describe()));
        QVERIFY2(paint(0).outlinePixels > 0, qPrintable(paint(0).Describe()));
        QVERIFY2(plain(paint(1)) && plain(paint(2)), qPrintable(paint(1).Describe() + " / " + paint(2).Describe()));
        // Without the focus, not even the outline.
        QTest::keyClick(list(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->BitBtn1));
        QVERIFY2(plain(paint(0)), qPrintable(paint(0).Describe()));

        // A clicked row is filled with the highlight, with or without the focus.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->item(1)).center());
        QCOMPARE(list()->ItemIndex(), 1);
        QVERIFY2(paint(1).blank == highlight, qPrintable(paint(1).Describe()));
        QVERIFY2(plain(paint(0)) && plain(paint(2)), qPrintable(paint(0).Describe() + " / " + paint(2).Describe()));
        Form1->BitBtn1->setFocus(Qt::TabFocusReason);
        QVERIFY2(paint(1).blank == highlight, qPrintable(paint(1).Describe()));

        // Deselected with Ctrl+click: back to the outline alone.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier, list()->visualItemRect(list()->item(1)).center());
        QCOMPARE(list()->ItemIndex(), -1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list()));
        QVERIFY2(paint(1).blank == base && paint(1).outlinePixels > 0, qPrintable(paint(1).Describe()));

        // Still the same highlight while another window is active, also under a desktop palette
        // whose inactive selection colour is a grey like the unselected rows' neighbours.
        QTest::keyClick(list(), Qt::Key_End);
        QCOMPARE(list()->ItemIndex(), 2);
        struct PaletteBack {
            TListBox* list;
            QPalette saved = list->palette();
            ~PaletteBack() { list->setPalette(saved); }
        } paletteBack{list()};
        QPalette desktop = paletteBack.saved;
        desktop.setColor(QPalette::Inactive, QPalette::Highlight, QColor(145, 141, 126));
        desktop.setColor(QPalette::Inactive, QPalette::HighlightedText, QColor(Qt::black));
        list()->setPalette(desktop);
        QWidget other;
        other.setWindowTitle(QStringLiteral("another window"));
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!Form1->isActiveWindow());
        QVERIFY2(paint(2).blank == highlight, qPrintable(paint(2).Describe()));
        QVERIFY2(plain(paint(0)) && plain(paint(1)), qPrintable(paint(0).Describe() + " / " + paint(1).Describe()));
    }

    // A window that has the keyboard is drawn active: the palette's active colours and the focus
    // cue follow QApplication::activeWindow(), so that must be the main window again each time the
    // keyboard comes back to it. Several rounds: whether the loss shows depends on how the
    // compositor's events fall into Qt's reads (seen by hand on Wayland after about one Accept in
    // eight and after copies by another program); the stale deactivation plays the end state
    // those reach.
    void drawnActiveWhenTheKeyboardComesBack_data()
    {
        QTest::addColumn<KeyboardAway>("away");
        QTest::newRow("Edit Country accepted") << KeyboardAway::EditAccepted;
        QTest::newRow("another program copies") << KeyboardAway::OtherProgramCopies;
        // What Qt 6.4's Wayland plugin queues when its sync compares with a focus window that a
        // change still in the queue is about to replace: a deactivation arriving after the
        // compositor has activated the window again.
        QTest::newRow("a stale deactivation") << KeyboardAway::StaleDeactivation;
    }
    void drawnActiveWhenTheKeyboardComesBack()
    {
        QFETCH(KeyboardAway, away);
        const QString wlCopy = QStandardPaths::findExecutable(QStringLiteral("wl-copy"));
        if (away == KeyboardAway::OtherProgramCopies) {
            // On X a copy takes no window's focus; the Wayland clipboard can be set only by a client
            // that has the keyboard, so wl-copy (with no other protocol on weston) maps a surface.
            if (QGuiApplication::platformName() != QLatin1String("wayland"))
                QSKIP("only a Wayland client takes the keyboard to copy");
            if (wlCopy.isEmpty())
                QSKIP("wl-copy (wl-clipboard) is not installed");
        }
        if (away == KeyboardAway::StaleDeactivation && QGuiApplication::platformName() != QLatin1String("wayland"))
            QSKIP("the stale deactivation comes from Qt's Wayland plugin only");
        list()->setFocus(Qt::TabFocusReason);
        for (int round = 0; round < 8; ++round) {
            QProcess copier;
            const QString copied = QStringLiteral("copied %1").arg(round);
            if (away == KeyboardAway::EditAccepted) {
                Form1->ListBox1->SetItemIndex(0);
                const GuiTest::ModalDriver driver([](QWidget* modal) {
                    if (modal == Form3)
                        QTest::mouseClick(Form3->BitBtn1, Qt::LeftButton);
                });
                QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
                QVERIFY(driver.Ran());
            } else if (away == KeyboardAway::StaleDeactivation) {
                QVERIFY(Form1->windowHandle()->handle()->isActive());  // the compositor's word
                QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(nullptr);
                QCOMPARE(QGuiApplication::focusWindow(), nullptr);
            } else {
                // In the foreground, so the copy lives as long as this round and no longer.
                copier.start(wlCopy, {QStringLiteral("--foreground"), copied});
                QVERIFY(copier.waitForStarted());
                // The compositor offers the new selection to the window that gets the keyboard back.
                QTRY_COMPARE(QApplication::clipboard()->text(), copied);
            }
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(Form1));
            QVERIFY(Form1->isActiveWindow());
            // A click on Edit gave that button the focus; the copy moves no focus.
            QCOMPARE(QApplication::focusWidget(),
                     away == KeyboardAway::EditAccepted ? static_cast<QWidget*>(Form1->BitBtn2) : list());
            if (copier.state() != QProcess::NotRunning) {
                copier.kill();
                copier.waitForFinished();
            }
        }
    }

    void enterAndEscape()
    {
        // Esc closes nothing; Enter in the list does nothing.
        list()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list(), Qt::Key_Escape);
        QTest::keyClick(list(), Qt::Key_Return);
        QVERIFY(Form1->isVisible());
        QVERIFY(pane().isEmpty());
        QCOMPARE(Clients.Length(), 3);

        // Enter presses the focused button; the pane takes no line break from Enter.
        Form1->BitBtn4->setFocus(Qt::TabFocusReason);
        QTest::keyClick(Form1->BitBtn4, Qt::Key_Return);
        QCOMPARE(pane(), QString::fromLatin1(kDefaultReport));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form1->BitBtn4));

        Form1->RichEdit1->setPlainText("ab");
        Form1->RichEdit1->setFocus(Qt::TabFocusReason);
        QTextCursor cursor = Form1->RichEdit1->textCursor();
        cursor.setPosition(1);
        Form1->RichEdit1->setTextCursor(cursor);
        QTest::keyClick(Form1->RichEdit1, Qt::Key_Return);
        QTest::keyClick(Form1->RichEdit1, Qt::Key_Enter);
        QCOMPARE(pane(), QStringLiteral("ab"));
        QVERIFY(Form1->isVisible());
    }

    void paneIsPlainUnwrappedAndHoldsTheLargestReport()
    {
        QCOMPARE(Form1->RichEdit1->lineWrapMode(), QPlainTextEdit::NoWrap);
        QVERIFY(!Form1->RichEdit1->isReadOnly());
        QCOMPARE(Form1->RichEdit1->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
        QVERIFY(!Form1->RichEdit1->verticalScrollBar()->isVisible());
        Clients.Clear();
        for (int i = 0; i < 238; ++i) {
            AddClient("Country " + std::to_string(i));
            Clients[i].Level = 3;
            Clients[i].TaxCollectionAmount = 2147483647;
            Clients[i].AdditionalRequests = 2147483647;
            Clients[i].TotalCitizensAmount = 2147483647;
            Clients[i].AdditionalAmount = 2147483647;
        }
        Form1->RefreshClientList();
        QTest::mouseClick(Form1->BitBtn4, Qt::LeftButton);
        const QString text = pane();
        QCOMPARE(text.count('\n'), 238 * 17);
        // Nothing is cut off: the pane holds the whole report, line for line.
        struct Joined : ReportLineSink {
            std::string text;
            void Add(const std::string& line) override { text += line + '\n'; }
        } expected;
        BuildProcessReport(Clients, expected);
        QCOMPARE(text.size(), qsizetype(expected.text.size()));
        QCOMPARE(text, QString::fromLatin1(expected.text.c_str()));
        QVERIFY(text.endsWith("Country 237\nProcessing: Level 1\nDefault Transfer Amount: 1,000 Million\n\n"
                              "Processing: Level 2\nTax Collection Amount: 2,147,483,647 Million\n"
                              "Additional Amount Requested: 2,147,483,647 Million\n\nProcessing: Level 3\n"
                              "Total Citizens Amount: 2,147,483,647 Million\nAdditional Amount Requested: 2,147,483,647 Million\n\n"
                              "Kelvaro :: Account Balance Reset to Value/Amount: 8,589,935,588 Million.....Done\n"
                              "Kelvaro :: Amount Ready for International Wire Transfer: 8,589,935,588 Million.\n"
                              "-----------------------------\n\n"));
        QTRY_VERIFY(Form1->RichEdit1->verticalScrollBar()->isVisible());
    }

    // Process empties the pane inside the update bracket: the old text goes whichever way the
    // bracket closes, and only what came after the Clear is there.
    void linesClearedInsideTheBracket_data()
    {
        QTest::addColumn<bool>("added");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("filled, closed") << true << true << QStringLiteral("new\n");
        QTest::newRow("nothing added, closed") << false << true << QString();
        QTest::newRow("filled, abandoned") << true << false << QString();
    }

    void linesClearedInsideTheBracket()
    {
        QFETCH(bool, added);
        QFETCH(bool, closed);
        QFETCH(QString, expected);
        TRichEditLines& lines = Form1->RichEdit1->Lines();
        Form1->RichEdit1->setPlainText("old\nreport\n");
        {
            LinesUpdateScope update(lines);
            lines.Add("before the clear");
            lines.Clear();
            if (added)
                lines.Add("new");
            if (closed)
                update.Close();
        }
        QCOMPARE(pane(), expected);
        QVERIFY(Form1->RichEdit1->updatesEnabled());
        lines.Add("after");  // the bracket is closed: straight in, after what is there
        QCOMPARE(pane(), expected + QStringLiteral("after\n"));
    }

    void linesAppendAfterTypedText()
    {
        // Outside the update bracket a line starts on a line of its own after the user's text.
        Form1->RichEdit1->setPlainText("typed");
        Form1->RichEdit1->Lines().Add("first");
        Form1->RichEdit1->Lines().Add("");
        Form1->RichEdit1->Lines().BeginUpdate();
        Form1->RichEdit1->Lines().Add("second");
        QCOMPARE(pane(), QStringLiteral("typed\nfirst\n\n"));
        Form1->RichEdit1->Lines().EndUpdate();
        QCOMPARE(pane(), QStringLiteral("typed\nfirst\n\nsecond\n"));
    }
};

QUORLANE_GUI_TEST_MAIN(TestUnit1)
#include "test_unit1.moc"
