// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The Add Country dialog on real widgets, opened from the main window's Add button and driven while
// it is up: its window, the catalogue, Select, Cancel and the close box, what it keeps between
// openings, and its keys.
//
// The forms live for the whole run, so the dialog's selection, scroll position and place carry over
// from one test to the next, as they do for the user. The first test sees the first opening.

#include "expected_text.h"
#include "gui_test_support.h"
#include "row_paint.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>

#include <vector>

namespace {

// The poller's own grace close is not wanted: the dialog is reused, and a late grace close would
// end a later opening. A session ends its dialog itself.
constexpr int kNoGraceClose = 60 * 60 * 1000;
// An access key holds its button down at once and clicks it about 100 ms later, when the button
// comes up: a key the button did not take leaves it up, and is known as lost at once.
void expectAccessKeyClick(QAbstractButton* button, const QSignalSpy& clicked)
{
    QVERIFY2(button->isDown(), qPrintable(button->text() + QStringLiteral(" did not take its access key")));
    QTRY_VERIFY(!button->isDown());
    QCOMPARE(clicked.count(), 1);
}

TListBox* catalogue() { return Form2->ListBox1; }

int catalogueRow(const QString& name)
{
    const QList<QListWidgetItem*> found = catalogue()->findItems(name, Qt::MatchExactly);
    return found.size() == 1 ? catalogue()->row(found.first()) : -1;
}

// Clicks as the user does: through the window, so a window blocked by a modal one gets nothing.
void click(QWidget* widget, QPoint pos = {}, Qt::KeyboardModifiers modifiers = {})
{
    if (pos.isNull())
        pos = widget->rect().center();
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, modifiers, widget->mapTo(top, pos));
}

void doubleClick(QWidget* widget, QPoint pos = {})
{
    if (pos.isNull())
        pos = widget->rect().center();
    QWidget* top = widget->window();
    QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, pos));
}

QPoint rowCentre(int row)
{
    catalogue()->scrollToItem(catalogue()->item(row));
    return catalogue()->visualItemRect(catalogue()->item(row)).center();
}

void clickRow(int row, Qt::KeyboardModifiers modifiers = {})
{
    click(catalogue()->viewport(), rowCentre(row), modifiers);
}

bool rowOnView(int row)
{
    return catalogue()->viewport()->rect().contains(catalogue()->visualItemRect(catalogue()->item(row)));
}

QString record(const QString& name, int level, int transfer, int tax, int requests, int citizens, int amount)
{
    return QStringLiteral("%1 level=%2 transfer=%3 amounts=%4,%5,%6,%7")
        .arg(name).arg(level).arg(transfer).arg(tax).arg(requests).arg(citizens).arg(amount);
}

QString newClient(const QString& name) { return record(name, 1, 1000, 0, 0, 0, 0); }

QStringList registerRecords()
{
    QStringList records;
    for (std::int32_t i = 0; i < Clients.Length(); ++i) {
        const Kelvaro_Client_Structure_FrameWork& c = Clients[i];
        records << record(QString::fromLatin1(c.Name.c_str()), c.Level, c.DefaultTransferAmount,
                          c.TaxCollectionAmount, c.AdditionalRequests, c.TotalCitizensAmount, c.AdditionalAmount);
    }
    return records;
}

// What the user could lose or see change outside the dialog: the register and the main list.
QString mainState()
{
    return QStringLiteral("register: %1\nlist: %2\nselected row: %3")
        .arg(registerRecords().join(u'|'), GuiTest::ListRows(Form1->ListBox1).join(u'|'))
        .arg(Form1->ListBox1->ItemIndex());
}

// How one display of the dialog went.
struct Session {
    bool mainReady = false;      // the main window was active before Add
    bool ready = false;          // the dialog was exposed and active at the first step
    bool ended = false;          // the display ended and Add's click returned
    int steps = 0;               // steps given
    int stepsRun = 0;            // steps that found the dialog still up
    int firstFailedStep = 0;     // the first step during which a check failed (counted from 1), or 0
    bool openAfterLast = false;  // still up after the last step (then cancelled by the driver)
    int otherWindows = 0;        // other modal windows that came up (rejected by the driver)

    // Ended by step `step` (counted from 1), with nothing else coming up.
    bool EndedAfter(int step) const
    {
        return mainReady && ready && ended && stepsRun == step && !openAfterLast && otherWindows == 0;
    }

    // What went wrong, in words, for the failure message: which step's checks never ran.
    QByteArray Describe() const
    {
        QStringList problems;
        if (!mainReady)
            problems << QStringLiteral("the main window was not active before Add was clicked");
        if (stepsRun == 0)
            problems << QStringLiteral("the dialog never came up (or closed before step 1): no step ran");
        else if (!ready)
            problems << QStringLiteral("the dialog was not active at step 1");
        if (firstFailedStep > 0)
            problems << QStringLiteral("a check in step %1 failed (see above)").arg(firstFailedStep);
        if (stepsRun > 0 && stepsRun < steps)
            problems << QStringLiteral("the dialog closed during step %1 of %2: the checks of step %3 on never ran")
                            .arg(stepsRun).arg(steps).arg(stepsRun + 1);
        if (openAfterLast)
            problems << QStringLiteral("the dialog was still up after the last step (%1) and was closed by the driver")
                            .arg(steps);
        if (otherWindows > 0)
            problems << QStringLiteral("%1 other modal window(s) came up and were rejected").arg(otherWindows);
        if (!ended)
            problems << QStringLiteral("the display did not end");
        if (problems.isEmpty())
            problems << QStringLiteral("ended after step %1 of %2").arg(stepsRun).arg(steps);
        return problems.join(QStringLiteral("; ")).toUtf8();
    }
};

using Step = std::function<void()>;

// Opens the Add Country dialog with a click on the main window's Add button and runs `steps` on it.
// Each step runs in a turn of the dialog's own modal loop, so an end of the display asked for by one
// step has taken effect before the next: a step runs only while the dialog is still up. A dialog
// still up after the last step is cancelled, and any other modal window (a message box) rejected.
class DialogDriver : public QObject {
public:
    Session Open(std::vector<Step> steps)
    {
        steps_ = std::move(steps);
        session_.steps = static_cast<int>(steps_.size());
        QTimer watcher;
        watcher.setInterval(20);
        QObject::connect(&watcher, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == Form2 || !modal->isVisible())
                return;
            ++session_.otherWindows;
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->reject();
            else
                modal->close();
        });
        watcher.start();
        // Keys need an active window. Right after a dialog goes, an X server without a window manager
        // can still name it the focused window, and qWaitForWindowActive then answers at once (for
        // the dialog, and for the main window as its transient parent): wait for the real activations.
        Form1->activateWindow();
        session_.mainReady = QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; });
        const GuiTest::ModalDriver driver([this](QWidget* modal) {
            if (modal != Form2)
                return;
            bool ready = QTest::qWaitForWindowExposed(Form2);
            Form2->activateWindow();
            ready = QTest::qWaitForWindowActive(Form2) && ready;
            ready = QTest::qWaitFor([] { return QApplication::activeWindow() == Form2; }) && ready;
            session_.ready = ready;
            runFrom(0);
        }, kNoGraceClose);
        click(Form1->BitBtn1);
        session_.ended = QTest::qWaitFor([this] { return done_ && !Form2->isVisible(); }, 30000);
        return session_;
    }

private:
    void runFrom(std::size_t i)
    {
        if (!Form2->InModalDisplay()) {
            done_ = true;  // the previous step ended the display
            return;
        }
        if (i == steps_.size()) {
            session_.openAfterLast = true;
            done_ = true;
            Form2->Close();
            return;
        }
        ++session_.stepsRun;
        const bool failedBefore = QTest::currentTestFailed();
        steps_[i]();
        if (!failedBefore && QTest::currentTestFailed() && session_.firstFailedStep == 0)
            session_.firstFailedStep = session_.stepsRun;
        QTimer::singleShot(0, this, [this, i] { runFrom(i + 1); });
    }

    std::vector<Step> steps_;
    Session session_;
    bool done_ = false;
};

Session openAddDialog(std::vector<Step> steps)
{
    DialogDriver driver;
    return driver.Open(std::move(steps));
}

enum class Press { Click, AltS, DoubleClick };
enum class Dismiss { CancelButton, AltC, CloseBox };

// Presses Select as asked; for the access key, waits until the delayed click has come.
void pressSelect(Press press)
{
    QSignalSpy clicked(Form2->BitBtn1, &QAbstractButton::clicked);
    switch (press) {
    case Press::Click: click(Form2->BitBtn1); break;
    case Press::DoubleClick: doubleClick(Form2->BitBtn1); break;
    case Press::AltS:
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        break;
    }
    if (press == Press::AltS)
        expectAccessKeyClick(Form2->BitBtn1, clicked);
    else
        QVERIFY(clicked.count() >= 1);
}

}  // namespace

Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(Dismiss)

class TestUnit2 : public QObject {
    Q_OBJECT

    QPointer<TForm2> dialog_;

private slots:
    void initTestCase()
    {
        QVERIFY(Form2);
        dialog_ = Form2;
        QVERIFY(!Form2->isVisible());
    }

    void init()
    {
        GuiTest::ResetToStart();
        QVERIFY(GuiTest::ShowMainWindow());
    }

    void firstOpeningIsModalCentredWithNothingSelected()
    {
        Form1->ListBox1->SetItemIndex(1);
        const QString before = mainState();
        const Session session = openAddDialog({
            [&] {
                QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(Form2));
                QCOMPARE(Form2->windowModality(), Qt::ApplicationModal);
                QCOMPARE(catalogue()->ItemIndex(), -1);
                QVERIFY(catalogue()->selectedItems().isEmpty());
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(catalogue()));

                // Centred on the desktop, give or take the frame a window manager adds.
                const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
                const QRect frame = Form2->frameGeometry();
                const QRect client = Form2->geometry();
                const int slack = 3 + qMax(frame.width() - client.width(), frame.height() - client.height());
                const QPoint off = client.center() - area.center();
                QVERIFY2(qAbs(off.x()) <= slack && qAbs(off.y()) <= slack,
                         qPrintable(QStringLiteral("client %1,%2 %3x%4 on %5,%6 %7x%8")
                                        .arg(client.x()).arg(client.y()).arg(client.width()).arg(client.height())
                                        .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())));

                // The main window takes no clicks meanwhile: not Process, not Add again.
                click(Form1->BitBtn4);
                click(Form1->BitBtn1);
                click(Form1->ListBox1->viewport(), Form1->ListBox1->visualItemRect(Form1->ListBox1->item(2)).center());
                QVERIFY(Form1->RichEdit1->toPlainText().isEmpty());
                QCOMPARE(mainState(), before);

                // Nothing selected: Select does nothing.
                click(Form2->BitBtn1);
            },
            [&] {
                QCOMPARE(catalogue()->ItemIndex(), -1);
                QCOMPARE(mainState(), before);
                click(Form2->BitBtn2);
            },
        });
        QVERIFY2(session.EndedAfter(2), session.Describe());
        QCOMPARE(mainState(), before);
        // Once the dialog is gone the same click reaches Process.
        click(Form1->BitBtn4);
        QVERIFY(!Form1->RichEdit1->toPlainText().isEmpty());
    }

    void windowLayoutAndTabOrder()
    {
        QCOMPARE(Form2->objectName(), QStringLiteral("Form2"));
        QCOMPARE(Form2->windowTitle(), QStringLiteral("Add Country"));
        QCOMPARE(Form2->windowType(), Qt::Tool);
        const Qt::WindowFlags flags = Form2->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
        // Fixed at the form's size; once shown under Qt's own Wayland title bar, as wide as the
        // title needs (the controls keep their places).
        QCOMPARE(Form2->minimumSize(), Form2->maximumSize());
        QCOMPARE(Form2->minimumHeight(), 209);
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QVERIFY(Form2->minimumWidth() >= 171);  // widened once shown there, if at all
        else
            QCOMPARE(Form2->minimumWidth(), 171);
        QCOMPARE(Form2->BitBtn1->text(), QStringLiteral("&Select"));
        QCOMPARE(Form2->BitBtn2->text(), QStringLiteral("&Cancel"));

        const Session session = openAddDialog({[&] {
            if (GuiTest::UnderQtTitleBar(Form2)) {
                QCOMPARE(Form2->height(), 209);
                QVERIFY(Form2->width() >= 171);  // its drawn title is checked by the look's tests
            } else {
                QCOMPARE(Form2->size(), QSize(171, 209));
            }
            QCOMPARE(catalogue()->geometry(), QRect(8, 8, 153, 161));
            QCOMPARE(Form2->BitBtn1->geometry(), QRect(8, 176, 75, 25));
            QCOMPARE(Form2->BitBtn2->geometry(), QRect(88, 176, 75, 25));
            catalogue()->setFocus(Qt::TabFocusReason);
            const QList<QWidget*> forward{Form2->BitBtn1, Form2->BitBtn2, catalogue()};
            for (QWidget* next : forward) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), next);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Form2->BitBtn2));
            click(Form2->BitBtn2);
        }});
        QVERIFY2(session.EndedAfter(1), session.Describe());
    }

    void catalogueRowsInStoredOrder()
    {
        const QStringList expected = ExpectedLines(QStringLiteral("catalogue.txt"));
        QVERIFY2(!expected.isEmpty(), "catalogue.txt not read");
        const QStringList rows = GuiTest::ListRows(catalogue());
        QCOMPARE(rows, expected);
        QCOMPARE(QSet<QString>(rows.begin(), rows.end()).size(), rows.size());
        QVERIFY(!catalogue()->isSortingEnabled());
        QCOMPARE(catalogue()->selectionMode(), QAbstractItemView::SingleSelection);
        for (const QString& row : rows) {
            QVERIFY2(!row.isEmpty() && row.trimmed() == row, qPrintable(row));
            for (QChar c : row)
                QVERIFY2(c.unicode() >= 0x20 && c.unicode() < 0x7f, qPrintable(row));
        }
    }

    void catalogueIsAlphabeticalButForThreeAbbreviations()
    {
        const QStringList rows = GuiTest::ListRows(catalogue());
        const auto precedes = [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        };
        const QStringList misplaced{"C. African Republic", "N. Mariana Islands", "St. Vincent, Grenadines"};
        // Each of the three breaks the order where it stands...
        for (const QString& name : misplaced) {
            const int row = rows.indexOf(name);
            QVERIFY2(row > 0 && row + 1 < rows.size(), qPrintable(name));
            QVERIFY2(!(precedes(rows.at(row - 1), name) && precedes(name, rows.at(row + 1))), qPrintable(name));
        }
        // ...and without them every row comes after the one before.
        QStringList rest = rows;
        for (const QString& name : misplaced)
            rest.removeAll(name);
        QCOMPARE(rest.size(), rows.size() - 3);
        for (int i = 1; i < rest.size(); ++i)
            QVERIFY2(precedes(rest.at(i - 1), rest.at(i)), qPrintable(rest.at(i - 1) + " / " + rest.at(i)));
    }

    void selectWithoutSelectedRowDoesNothing_data()
    {
        QTest::addColumn<bool>("ctrlSpace");
        QTest::addColumn<Press>("press");
        QTest::newRow("deselected by ctrl+click, Select clicked") << false << Press::Click;
        QTest::newRow("deselected by ctrl+space, alt+S") << true << Press::AltS;
    }

    void selectWithoutSelectedRowDoesNothing()
    {
        QFETCH(bool, ctrlSpace);
        QFETCH(Press, press);
        const int row = catalogueRow("Zambia");
        Form1->ListBox1->SetItemIndex(0);
        const QString before = mainState();
        const Session session = openAddDialog({
            [&] {
                clickRow(row);
                QCOMPARE(catalogue()->ItemIndex(), row);
                if (ctrlSpace)
                    QTest::keyClick(catalogue(), Qt::Key_Space, Qt::ControlModifier);
                else
                    clickRow(row, Qt::ControlModifier);
                // The row stays current (it has the focus frame) but is not selected.
                QCOMPARE(catalogue()->currentRow(), row);
                QCOMPARE(catalogue()->ItemIndex(), -1);
                pressSelect(press);
            },
            [&] {
                QCOMPARE(mainState(), before);
                QCOMPARE(catalogue()->ItemIndex(), -1);
                click(Form2->BitBtn2);
            },
        });
        QVERIFY2(session.EndedAfter(2), session.Describe());
        QCOMPARE(mainState(), before);
    }

    void selectExistingNameDoesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("addFirst");
        QTest::addColumn<Press>("press");
        QTest::newRow("seeded Australia, Select clicked") << "Australia" << false << Press::Click;
        QTest::newRow("seeded Australia, alt+S") << "Australia" << false << Press::AltS;
        QTest::newRow("Japan, already added") << "Japan" << true << Press::Click;
    }

    void selectExistingNameDoesNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, addFirst);
        QFETCH(Press, press);
        if (addFirst) {
            AddClient(name.toStdString());
            Form1->RefreshClientList();
        }
        const int row = catalogueRow(name);
        Form1->ListBox1->SetItemIndex(1);
        const QString before = mainState();
        const Session session = openAddDialog({
            [&] {
                clickRow(row);
                QCOMPARE(catalogue()->ItemIndex(), row);
                pressSelect(press);
            },
            [&] {
                // Still up, no message, the same row selected, nothing changed.
                QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(Form2));
                QCOMPARE(catalogue()->ItemIndex(), row);
                QCOMPARE(mainState(), before);
                click(Form2->BitBtn2);
            },
        });
        QVERIFY2(session.EndedAfter(2), session.Describe());
        QCOMPARE(mainState(), before);
    }

    void selectAddsNewClient_data()
    {
        QTest::addColumn<bool>("emptyRegister");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<Press>("press");
        QTest::newRow("South Africa beside South-Africa") << false << QStringList{"South Africa"} << Press::Click;
        QTest::newRow("United States beside U.S.A, alt+S") << false << QStringList{"United States"} << Press::AltS;
        QTest::newRow("Burma and Myanmar both") << false << QStringList{"Burma", "Myanmar"} << Press::Click;
        QTest::newRow("first and last rows, alt+S") << false << QStringList{"Albania", "Zimbabwe"} << Press::AltS;
        QTest::newRow("into an empty register") << true << QStringList{"St. Vincent, Grenadines"} << Press::Click;
        QTest::newRow("double click on Select adds once") << false << QStringList{"Chad"} << Press::DoubleClick;
    }

    void selectAddsNewClient()
    {
        QFETCH(bool, emptyRegister);
        QFETCH(QStringList, names);
        QFETCH(Press, press);
        if (emptyRegister) {
            Clients.Clear();
            Form1->RefreshClientList();
        }
        for (const QString& name : names) {
            const int row = catalogueRow(name);
            QVERIFY2(row >= 0, qPrintable(name));
            if (Form1->ListBox1->count() > 0)
                Form1->ListBox1->SetItemIndex(0);
            const QStringList before = registerRecords();
            const Session session = openAddDialog({[&] {
                clickRow(row);
                QCOMPARE(catalogue()->ItemIndex(), row);
                pressSelect(press);
            }});
            QVERIFY2(session.EndedAfter(1), session.Describe());
            QCOMPARE(registerRecords(), before + QStringList{newClient(name)});
            QCOMPARE(GuiTest::ListRows(Form1->ListBox1), GuiTest::RegisterNames());
            QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
            // The catalogue keeps every row.
            QCOMPARE(GuiTest::ListRows(catalogue()), ExpectedLines(QStringLiteral("catalogue.txt")));
        }
    }

    void cancelAndCloseBoxChangeNothing_data()
    {
        QTest::addColumn<Dismiss>("dismiss");
        QTest::addColumn<bool>("rowSelected");
        QTest::newRow("Cancel, row selected") << Dismiss::CancelButton << true;
        QTest::newRow("Cancel, none selected") << Dismiss::CancelButton << false;
        QTest::newRow("alt+C, row selected") << Dismiss::AltC << true;
        QTest::newRow("alt+C, none selected") << Dismiss::AltC << false;
        QTest::newRow("close box, row selected") << Dismiss::CloseBox << true;
        QTest::newRow("close box, none selected") << Dismiss::CloseBox << false;
    }

    void cancelAndCloseBoxChangeNothing()
    {
        QFETCH(Dismiss, dismiss);
        QFETCH(bool, rowSelected);
        const int row = catalogueRow("Tonga");
        Form1->ListBox1->SetItemIndex(2);
        const QString before = mainState();
        const Session session = openAddDialog({[&] {
            clickRow(row);
            if (!rowSelected)
                clickRow(row, Qt::ControlModifier);
            QCOMPARE(catalogue()->ItemIndex(), rowSelected ? row : -1);
            switch (dismiss) {
            case Dismiss::CancelButton: click(Form2->BitBtn2); break;
            case Dismiss::CloseBox: Form2->close(); break;
            case Dismiss::AltC: {
                QSignalSpy clicked(Form2->BitBtn2, &QAbstractButton::clicked);
                QVERIFY(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
                expectAccessKeyClick(Form2->BitBtn2, clicked);
                break;
            }
            }
        }});
        QVERIFY2(session.EndedAfter(1), session.Describe());
        QCOMPARE(mainState(), before);
    }

    // A key the compositor sends to the dialog right after it opened is the dialog's, also while Qt
    // has not yet applied the configure that marks the dialog active (Qt 6.4 takes activation from
    // that alone): Alt+C cancels. The key goes in through the window, as the platform's keys do,
    // the moment the dialog is on screen.
    void accessKeyRightAfterOpeningIsNotLost()
    {
        if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            QSKIP("on X the focus change comes before the keys in the same event stream, and offscreen "
                  "activates on show: only Wayland hands a window keys ahead of its activation");
        const QString before = mainState();
        bool sent = false;
        bool closedByGuard = false;
        QSignalSpy cancelled(Form2->BitBtn2, &QAbstractButton::clicked);
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, this, [&] {
            QWindow* dialog = Form2->windowHandle();
            if (QApplication::activeModalWidget() != Form2 || !dialog || !dialog->isExposed())
                return;
            poll.stop();
            sent = true;
            QTest::keyClick(dialog, Qt::Key_C, Qt::AltModifier);
            // The key is handled by now: taken, it holds Cancel down until the click. Lost, the
            // dialog is closed at once, so the test fails without waiting or hanging.
            if (Form2->isVisible() && !Form2->BitBtn2->isDown()) {
                closedByGuard = true;
                Form2->Close();
            }
        });
        poll.start();
        click(Form1->BitBtn1);
        QVERIFY(sent);
        QVERIFY(!closedByGuard);
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(!Form2->isVisible());
        QCOMPARE(mainState(), before);
    }

    void reopeningKeepsRowScrollAndPlace_data()
    {
        QTest::addColumn<Dismiss>("dismiss");
        QTest::newRow("after Cancel") << Dismiss::CancelButton;
        QTest::newRow("after the close box") << Dismiss::CloseBox;
    }

    void reopeningKeepsRowScrollAndPlace()
    {
        QFETCH(Dismiss, dismiss);
        const int row = catalogueRow(dismiss == Dismiss::CloseBox ? "Switzerland" : "Mexico");
        int scroll = -1;
        QPoint place;
        const Session first = openAddDialog({[&] {
            clickRow(row);
            QCOMPARE(catalogue()->ItemIndex(), row);
            scroll = catalogue()->verticalScrollBar()->value();
            QVERIFY(scroll > 0);
            // The user moves the dialog somewhere else.
            const QPoint target = Form2->pos() + QPoint(dismiss == Dismiss::CloseBox ? -41 : 37, 23);
            Form2->move(target);
            // Nothing but the program places its windows in these runs (offscreen, a bare X server,
            // weston): once the move is through, the dialog stays there.
            QTRY_COMPARE(Form2->pos(), target);
            place = Form2->pos();
            if (dismiss == Dismiss::CloseBox)
                Form2->close();
            else
                click(Form2->BitBtn2);
        }});
        QVERIFY2(first.EndedAfter(1), first.Describe());
        QVERIFY(!Form2->isVisible());
        QCOMPARE(Form2, dialog_.data());

        const Session second = openAddDialog({[&] {
            QCOMPARE(catalogue()->ItemIndex(), row);
            QCOMPARE(catalogue()->currentRow(), row);
            QCOMPARE(catalogue()->verticalScrollBar()->value(), scroll);
            QVERIFY(rowOnView(row));
            QCOMPARE(Form2->pos(), place);
            click(Form2->BitBtn2);
        }});
        QVERIFY2(second.EndedAfter(1), second.Describe());
    }

    void justAddedNameIsRefusedUntilDeleted_data()
    {
        QTest::addColumn<bool>("throughConfirmation");
        QTest::newRow("deleted with Delete and Yes") << true;
        QTest::newRow("deleted in the register directly") << false;
    }

    void justAddedNameIsRefusedUntilDeleted()
    {
        QFETCH(bool, throughConfirmation);
        const QStringList start = registerRecords();
        const int row = catalogueRow("Kenya");
        const Session add = openAddDialog({[&] {
            clickRow(row);
            click(Form2->BitBtn1);
        }});
        QVERIFY2(add.EndedAfter(1), add.Describe());
        QCOMPARE(registerRecords(), start + QStringList{newClient("Kenya")});

        // Edited meanwhile, as the Edit dialog would.
        const std::int32_t kenya = Clients.Length() - 1;
        Clients[kenya].Level = 3;
        Clients[kenya].TotalCitizensAmount = 700;
        const QString edited = mainState();
        const Session again = openAddDialog({
            [&] {
                QCOMPARE(catalogue()->ItemIndex(), row);
                click(Form2->BitBtn1);
            },
            [&] {
                QCOMPARE(mainState(), edited);
                QCOMPARE(catalogue()->ItemIndex(), row);
                click(Form2->BitBtn2);
            },
        });
        QVERIFY2(again.EndedAfter(2), again.Describe());
        QCOMPARE(mainState(), edited);

        if (throughConfirmation) {
            Form1->ListBox1->SetItemIndex(kenya);
            const GuiTest::NextConfirmAnswer answer(mrYes);
            click(Form1->BitBtn3);
            QCOMPARE(answer.Question(), QStringLiteral("Are you sure you want to delete: Kenya"));
        } else {
            DeleteClient(kenya);
            Form1->RefreshClientList();
        }
        QCOMPARE(registerRecords(), start);

        const Session readd = openAddDialog({[&] {
            QCOMPARE(catalogue()->ItemIndex(), row);
            click(Form2->BitBtn1);
        }});
        QVERIFY2(readd.EndedAfter(1), readd.Describe());
        QCOMPARE(registerRecords(), start + QStringList{newClient("Kenya")});
        QCOMPARE(GuiTest::ListRows(Form1->ListBox1).last(), QStringLiteral("Kenya"));
        QCOMPARE(Form1->ListBox1->ItemIndex(), -1);
    }

    void escapeClosesNothing_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::newRow("list focused") << "ListBox1";
        QTest::newRow("Select focused") << "BitBtn1";
        QTest::newRow("Cancel focused") << "BitBtn2";
    }

    void escapeClosesNothing()
    {
        QFETCH(QString, focused);
        const int row = catalogueRow("Vanuatu");
        const QString before = mainState();
        const Session session = openAddDialog({
            [&] {
                clickRow(row);
                auto* const target = Form2->findChild<QWidget*>(focused);
                QVERIFY(target);
                target->setFocus(Qt::TabFocusReason);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(target));
                QTest::keyClick(target, Qt::Key_Escape);
                QVERIFY(!GuiTest::ClickPending(Form2));  // no button pressed, not even for later
            },
            [&] {
                QCOMPARE(mainState(), before);
                QCOMPARE(catalogue()->ItemIndex(), row);
                click(Form2->BitBtn2);
            },
        });
        QVERIFY2(session.EndedAfter(2), session.Describe());
    }

    void enterInTheListDoesNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    }

    void enterInTheListDoesNothing()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        const int row = catalogueRow("Yemen");
        const QString before = mainState();
        const Session session = openAddDialog({
            [&] {
                clickRow(row);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(catalogue()));
                QTest::keyClick(catalogue(), Qt::Key(key), modifiers);
                QVERIFY(!GuiTest::ClickPending(Form2));
            },
            [&] {
                QCOMPARE(mainState(), before);
                QCOMPARE(catalogue()->ItemIndex(), row);
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(catalogue()));
                click(Form2->BitBtn2);
            },
        });
        QVERIFY2(session.EndedAfter(2), session.Describe());
    }

    void doubleClickOnRowOnlySelects()
    {
        const int row = catalogueRow("Uganda");
        const QString before = mainState();
        const Session session = openAddDialog({
            [&] {
                doubleClick(catalogue()->viewport(), rowCentre(row));
                QCOMPARE(catalogue()->ItemIndex(), row);
                // No editor opened on the row.
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(catalogue()));
                for (QLineEdit* editor : catalogue()->findChildren<QLineEdit*>())
                    QVERIFY(!editor->isVisible());
                QVERIFY(!GuiTest::ClickPending(Form2));
            },
            [&] {
                QCOMPARE(mainState(), before);
                QCOMPARE(catalogue()->item(row)->text(), QStringLiteral("Uganda"));
                click(Form2->BitBtn2);
            },
        });
        QVERIFY2(session.EndedAfter(2), session.Describe());
    }

    void typingJumpsToTheName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("Zim") << "Zim" << "Zimbabwe";
        QTest::newRow("myan") << "myan" << "Myanmar";
        QTest::newRow("Sou") << "Sou" << "South Africa";
        QTest::newRow("c.") << "c." << "C. African Republic";
    }

    void typingJumpsToTheName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        const int row = catalogueRow(name);
        const QStringList before = registerRecords();
        const Session session = openAddDialog({[&] {
            catalogue()->setFocus(Qt::TabFocusReason);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(catalogue()));
            GuiTest::StartFreshSearch(catalogue());
            QTest::keyClicks(catalogue(), typed);
            QCOMPARE(catalogue()->currentRow(), row);
            QCOMPARE(catalogue()->ItemIndex(), row);
            QVERIFY(rowOnView(row));
            // The found row is what Select takes.
            pressSelect(Press::AltS);
        }});
        QVERIFY2(session.EndedAfter(1), session.Describe());
        QCOMPARE(registerRecords(), before + QStringList{newClient(name)});
    }

    void navigationKeySelectsWhereNothingIsSelected_data()
    {
        QTest::addColumn<QString>("from");  // the current row, deselected
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("first row, Home") << "Albania" << int(Qt::Key_Home) << QString() << "Albania";
        QTest::newRow("first row, Up") << "Albania" << int(Qt::Key_Up) << QString() << "Albania";
        QTest::newRow("first row, PageUp") << "Albania" << int(Qt::Key_PageUp) << QString() << "Albania";
        QTest::newRow("last row, End") << "Zimbabwe" << int(Qt::Key_End) << QString() << "Zimbabwe";
        QTest::newRow("last row, Down") << "Zimbabwe" << int(Qt::Key_Down) << QString() << "Zimbabwe";
        QTest::newRow("last row, PageDown") << "Zimbabwe" << int(Qt::Key_PageDown) << QString() << "Zimbabwe";
        QTest::newRow("Anguilla, Down") << "Anguilla" << int(Qt::Key_Down) << QString() << "Antarctica";
        QTest::newRow("Yemen, typed y: the current row") << "Yemen" << 0 << "y" << "Yemen";
    }

    void navigationKeySelectsWhereNothingIsSelected()
    {
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        const int start = catalogueRow(from);
        const int row = catalogueRow(name);
        const QStringList before = registerRecords();
        GuiTest::RowPaint unselected, selected;
        const Session session = openAddDialog({[&] {
            const QColor base = catalogue()->palette().color(QPalette::Active, QPalette::Base);
            const QColor highlight = SelectedRowColoursOf(catalogue()->palette()).fill;  // as a selected row is drawn
            clickRow(start);
            // Ctrl+click, not Ctrl+Space: a Space would go on the search a previous test typed.
            clickRow(start, Qt::ControlModifier);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(catalogue()));
            QCOMPARE(catalogue()->currentRow(), start);
            QCOMPARE(catalogue()->ItemIndex(), -1);
            // The current row is outlined, not filled: nothing looks selected.
            unselected = GuiTest::PaintedRow(catalogue(), start);
            QVERIFY2(unselected.blank == base && unselected.outlinePixels > 0, qPrintable(unselected.Describe()));

            if (typed.isEmpty()) {
                QTest::keyClick(catalogue(), Qt::Key(key));
            } else {
                GuiTest::StartFreshSearch(catalogue());
                QTest::keyClicks(catalogue(), typed);
            }
            QCOMPARE(catalogue()->ItemIndex(), row);
            QVERIFY(rowOnView(row));
            selected = GuiTest::PaintedRow(catalogue(), row);
            QVERIFY2(selected.blank == highlight, qPrintable(selected.Describe()));
            pressSelect(Press::AltS);
        }});
        QVERIFY2(session.EndedAfter(1), session.Describe());
        QCOMPARE(registerRecords(), before + QStringList{newClient(name)});
    }

    void cleanupTestCase()
    {
        // One dialog for the whole run, only ever hidden.
        QVERIFY(dialog_);
        QCOMPARE(Form2, dialog_.data());
        int dialogs = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            dialogs += qobject_cast<TForm2*>(top) ? 1 : 0;
        QCOMPARE(dialogs, 1);
        QVERIFY(!Form2->isVisible());
    }
};

QUORLANE_GUI_TEST_MAIN(TestUnit2)
#include "test_unit2.moc"
