// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The monkey: a long seeded random session on the real windows, started as the program starts.
//
// Every event is one user action on the window on top (a modal window when one is up, else the main
// window): a click on one of its controls (buttons, list rows, radio buttons, spin edit arrows, the
// report pane), an access key, Esc/Enter/Tab and other keys, typed or pasted garbage, the wheel,
// a right click, closing the window through its title bar, or input to a window that a modal one
// blocks. Input goes through the window system's entry points, as a real platform plugin's would,
// so modal blocking, shortcuts and click focus work as they do for a user.
//
// Modal windows run nested event loops. Each event is a posted call that first posts the next one,
// so the next event runs in whatever loop is running by then. An access key clicks its button
// 100 ms later (animateClick); the monkey waits for that click before the next event, so the
// sequence depends only on the seed and a failing seed replays.
//
// After every event the register, the main list and the windows are checked; the register may
// change only as the user asked (an Add of a row the register did not hold, a Delete confirmed
// with Yes, an Edit accepted); each Process report is compared with the register and with what
// the pane shows. At the end every modal window is closed and the program ends as it would.
//
//   quorlane_monkey [--seed N] [--events N]      (or QUORLANE_MONKEY_SEED, QUORLANE_MONKEY_EVENTS)

#include "start_up.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "application.h"
#include "client_register.h"
#include "process_report.h"
#include "regional_settings.h"
#include "report_sinks.h"
#include "other_client.h"
#include "text.h"
#include "url_recorder.h"

#if __has_include("beep.h")
#include "beep.h"
#define QUORLANE_MONKEY_HAS_BEEP 1
#endif

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>  // qt_handleMouseEvent, qt_handleKeyEvent: the window system's entry points
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------------------------
// Random numbers: the engine is fixed by the standard; the reductions are our own, so a seed
// gives the same session with every standard library.

class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    std::uint64_t Below(std::uint64_t n) { return n == 0 ? 0 : engine_() % n; }
    int Int(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo + 1))); }
    bool Chance(int percent) { return Below(100) < static_cast<std::uint64_t>(percent); }
    template <class T>
    const T& Pick(const std::vector<T>& v) { return v[Below(v.size())]; }

private:
    std::mt19937_64 engine_;
};

// ---------------------------------------------------------------------------------------------

// The catalogue's 236 countries and the two start-up clients that are not among them.
constexpr int kMostClients = 238;

struct ClientSnapshot {
    std::string name;
    std::int32_t level, transfer, tax, requests, citizens, additional;
    bool SameValues(const ClientSnapshot& o) const
    {
        return level == o.level && transfer == o.transfer && tax == o.tax && requests == o.requests
               && citizens == o.citizens && additional == o.additional;
    }
};

std::vector<ClientSnapshot> SnapshotRegister()
{
    std::vector<ClientSnapshot> s;
    s.reserve(static_cast<std::size_t>(Clients.Length()));
    for (std::int32_t i = 0; i < Clients.Length(); ++i) {
        const auto& c = Clients[i];
        s.push_back({c.Name, c.Level, c.DefaultTransferAmount, c.TaxCollectionAmount, c.AdditionalRequests,
                     c.TotalCitizensAmount, c.AdditionalAmount});
    }
    return s;
}

QString Describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    const QWidget* win = w->window();
    if (win && win != w) {
        QString wn = win->objectName().isEmpty() ? QString::fromLatin1(win->metaObject()->className())
                                                 : win->objectName();
        return wn + QLatin1Char('.') + name;
    }
    return name;
}

std::string Printable(const QString& s, int max = 40)
{
    std::string out;
    int n = 0;
    for (QChar c : s) {
        if (++n > max) {
            out += "...";
            break;
        }
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f && u != '\\' && u != '"') {
            out += static_cast<char>(u);
        } else {
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u));
            out += buf;
        }
    }
    return out;
}

// The number in a report line, separators taken out; false when it does not read.
bool ReadReportNumber(const std::string& text, char sep, std::int64_t& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    std::int64_t v = 0;
    int digits = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == sep && digits > 0)
            continue;
        if (c < '0' || c > '9')
            return false;
        if (v > (INT64_MAX - 9) / 10)
            return false;
        v = v * 10 + (c - '0');
        ++digits;
    }
    if (digits == 0)
        return false;
    value = negative ? -v : v;
    return true;
}

// The selected row as the list's selection model holds it, or -1. The monkey reads the selection
// there, never through the control's own ItemIndex: a fault in that must not hide from the checks
// that rely on it.
int SelectedRow(const QListWidget* list)
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// "label" + number + "suffix": the number, or false.
bool ReportAmount(const std::string& line, const std::string& label, const std::string& suffix, char sep,
                  std::int64_t& value)
{
    if (line.size() < label.size() + suffix.size() || line.compare(0, label.size(), label) != 0
        || line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    return ReadReportNumber(line.substr(label.size(), line.size() - label.size() - suffix.size()), sep, value);
}

// ---------------------------------------------------------------------------------------------
// A crash ends the program with the session: what the monkey did last is kept ready in a plain
// buffer, which a fatal signal's handler can write out safely, before the signal goes on to the
// handler that was there before (the default one, or a sanitizer's) and ends the process.

char crashNote[1024] = "monkey: crashed before the first event\n";
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction previousActions[std::size(kFatalSignals)];

void OnFatalSignal(int signal)
{
    static const char header[] = "\nmonkey CRASHED: the program died (fatal signal) at\n";
    [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, header, sizeof header - 1);
    written = ::write(STDERR_FILENO, crashNote, std::strlen(crashNote));
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i)
        if (kFatalSignals[i] == signal)
            sigaction(signal, &previousActions[i], nullptr);
    std::raise(signal);
}

void ReportCrashes()
{
    for (std::size_t i = 0; i < std::size(kFatalSignals); ++i) {
        struct sigaction action = {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_NODEFER | SA_RESETHAND;
        sigaction(kFatalSignals[i], &action, &previousActions[i]);
    }
}

// ---------------------------------------------------------------------------------------------

class Monkey : public QObject {
    Q_OBJECT
public:
    Monkey(std::uint64_t seed, long events) : random_(seed), seed_(seed), eventsWanted_(events) {}

    void Start()
    {
        // The link: recorded instead of opened, until Finish.
        urls_.emplace();
#ifdef QUORLANE_MONKEY_HAS_BEEP
        connect(&Beeps(), &BeepNotifier::beeped, this, [this] { ++stats_["beeps"]; });
#endif
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
        {
            other_ = std::make_unique<OtherClient>(QCoreApplication::applicationDirPath()
                                                   + QStringLiteral("/quorlane_selection_owner"));
            badOwner_ = std::make_unique<OtherClient>(QStringLiteral(QUORLANE_X_SELECTION_OWNER));
        }
        catalogue_ = ListRows(Form2->ListBox1);
        for (const QString& name : catalogue_)
            knownNames_.insert(ToBytes(name));
        for (std::int32_t i = 0; i < Clients.Length(); ++i)
            knownNames_.insert(Clients[i].Name);
        maxClients_ = static_cast<int>(knownNames_.size());
        snapshot_ = SnapshotRegister();

        qApp->installEventFilter(this);
        // Connected after the windows' own handlers, so these run once each handler has returned.
        connect(Form1->BitBtn4, &QAbstractButton::clicked, this, [this] { AfterProcess(); });
        connect(Form1->Label1, &TLabel::clicked, this, [this] { AfterLinkClick(); });
        connect(Form2->BitBtn1, &QAbstractButton::clicked, this, [this] { AfterSelect(); });
        if (auto* accept = Form3->findChild<QAbstractButton*>(QStringLiteral("BitBtn1")))
            connect(accept, &QAbstractButton::clicked, this, [this] { AfterAccept(); });

        std::printf("monkey: seed %" PRIu64 ", %ld events (replay: QUORLANE_MONKEY_SEED=%" PRIu64
                    " QUORLANE_MONKEY_EVENTS=%ld)\n",
                    seed_, eventsWanted_, seed_, eventsWanted_);
        std::fflush(stdout);
        Next();
    }

    int Finish()
    {
        urls_.reset();
        ReleaseBadOwner();
        other_.reset();
        badOwner_.reset();
        std::printf("monkey: %ld events, %ld input events, %ld invariant checks, seed %" PRIu64 "\n", eventsDone_,
                    inputEvents_, checks_, seed_);
        std::printf("monkey: largest register %d of %d clients; ", largestRegister_, maxClients_);
        for (const auto& [what, count] : stats_)
            std::printf("%s %ld; ", what.c_str(), count);
        std::printf("\n");
        std::fflush(stdout);
        return 0;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isWindow())
            return false;
        if (auto* box = qobject_cast<QMessageBox*>(widget)) {
            // An error box means an error escaped a handler: no input of the user's may cause one.
            if (box->objectName() == QLatin1String("ErrorBox"))
                Fail("an error box came up: " + Printable(box->text(), 200));
            if (box->objectName() == QLatin1String("ConfirmBox"))
                ConfirmShown(box);
        } else if (widget == Form3) {
            EditShown();
        }
        return false;
    }

private:
    // ------------------------------------------------------------------ the event chain

    void Step()
    {
        if (closing_) {
            CloseOneWindow();
            return;
        }
        // An access key's click comes 100 ms later; the next event waits for it.
        if (AnyButtonDown()) {
            ++stats_["waits for a late click"];
            NextAfterWait();
            return;
        }
        QWidget* top = TopWindow();
        // Without a window manager nothing else activates the window on top; a user would click it.
        if (!QApplication::activePopupWidget() && QApplication::activeWindow() != top && activationWaits_ < 200) {
            ++activationWaits_;
            ++stats_["waits for activation"];
            top->activateWindow();
            NextAfterWait();
            return;
        }
        activationWaits_ = 0;
        if (eventsDone_ >= eventsWanted_) {
            closing_ = true;
            Next();
            return;
        }
        ++eventsDone_;
        if (eventsDone_ % 5000 == 0) {
            std::printf("monkey: %ld events, %d clients\n", eventsDone_, static_cast<int>(Clients.Length()));
            std::fflush(stdout);
        }
        const long thisEvent = eventsDone_;
        Next();  // runs in whatever loop is running by then
        ++depth_;
        Act(top);
        --depth_;
        CheckInvariants("after event " + std::to_string(thisEvent));
    }

    // Ends the session: closes the window on top, one per turn, until only the main window is left.
    void CloseOneWindow()
    {
        if (AnyButtonDown()) {
            NextAfterWait();
            return;
        }
        if (QWidget* popup = QApplication::activePopupWidget()) {
            Trail("end: close popup");
            popup->close();
        } else if (QWidget* modal = QApplication::activeModalWidget()) {
            Trail("end: close " + Describe(modal).toStdString());
            if (auto* form = qobject_cast<TForm*>(modal))
                form->Close();
            else
                modal->close();
        } else {
            CheckInvariants("at the end");
            if (!pendingYes_.empty())
                Fail("a deletion answered Yes never happened");
            if (urls_->opened.size() != linkClicks_)
                Fail("link clicks and opened addresses differ");
            if (eventsWanted_ >= 2000) {
                // A long session that never reached these paths tested less than it claims.
                for (const char* what : {"adds", "deletes", "edits accepted", "processes", "edit dialogs shown"})
                    if (stats_[what] == 0)
                        Fail(std::string("the session never got to ") + what);
            }
            QCoreApplication::exit(0);
            return;
        }
        Next();
    }

    // The next event is a posted call that posts the call that acts. A posted call runs at the
    // earliest in the event loop's next pass, and a loop ends between passes: so when the event
    // acts, a window that a handler (or an access key's late click) closed before has really
    // gone, whichever came first within a pass.
    void Next()
    {
        QMetaObject::invokeMethod(
            this, [this] { QMetaObject::invokeMethod(this, &Monkey::Step, Qt::QueuedConnection); },
            Qt::QueuedConnection);
    }

    void NextAfterWait()
    {
        QTimer::singleShot(2, this, &Monkey::Next);
    }

    QWidget* TopWindow() const
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        return Form1;
    }

    static bool AnyButtonDown()
    {
        // Hidden windows too: a box that has just been answered may still have a click coming.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
                if (b->isDown())
                    return true;
        }
        return false;
    }

    // ------------------------------------------------------------------ input, as the window system gives it

    void MouseAt(QWidget* widget, QPoint pos, Qt::MouseButton button, Qt::KeyboardModifiers mods, bool doubleClick)
    {
        QWidget* window = widget->window();
        QWindow* handle = window->windowHandle();
        if (!handle)
            return;
        const QPoint local = widget->mapTo(window, pos);
        const QPointF global = window->mapToGlobal(QPointF(local));
        timestamp_ += 1;
        qt_handleMouseEvent(handle, local, global, Qt::NoButton, Qt::NoButton, QEvent::MouseMove, mods, timestamp_);
        const int clicks = doubleClick ? 2 : 1;
        for (int i = 0; i < clicks; ++i) {
            QPointer<QWindow> guard(handle);
            timestamp_ += 1;
            qt_handleMouseEvent(handle, local, global, button, button, QEvent::MouseButtonPress, mods, timestamp_);
            if (!guard)
                return;
            timestamp_ += 1;
            qt_handleMouseEvent(handle, local, global, Qt::NoButton, button, QEvent::MouseButtonRelease, mods,
                                timestamp_);
            inputEvents_ += 2;
            if (!guard)
                return;
        }
        timestamp_ += 1000;  // the next click is not a double click
    }

    void Click(QWidget* widget, QPoint pos, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        MouseAt(widget, pos, Qt::LeftButton, mods, false);
    }

    void Key(QWidget* window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = QString())
    {
        QPointer<QWindow> handle = window->window()->windowHandle();
        if (!handle)
            return;
        // A list searches its rows for what is typed within the keyboard input interval, by the
        // clock. main() sets that interval to 0; keys to a list are kept 2 ms apart, so each one
        // starts a search of its own whatever the machine's speed.
        if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == window->window()
                                                           && qobject_cast<QAbstractItemView*>(focus) && !text.isEmpty()) {
            while (listKeyClock_.isValid() && listKeyClock_.elapsed() < 2) {
            }
            listKeyClock_.start();
        }
        qt_handleKeyEvent(handle, QEvent::KeyPress, key, mods, text);
        if (handle)
            qt_handleKeyEvent(handle, QEvent::KeyRelease, key, mods, text);
        inputEvents_ += 2;
    }

    void Wheel(QWidget* target, QPoint pos, int delta, Qt::KeyboardModifiers mods)
    {
        QWidget* window = target->window();
        QWidget* receiver = target->childAt(pos);
        if (!receiver)
            receiver = target;
        const QPoint local = receiver->mapFrom(target, pos);
        QWheelEvent event(QPointF(local), window->mapToGlobal(QPointF(target->mapTo(window, pos))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(receiver, &event);
        ++inputEvents_;
    }

    // ------------------------------------------------------------------ what a user might type or paste

    QString Garbage(bool forPaste)
    {
        static const std::vector<QString> pieces = {
            QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("42"), QStringLiteral("-"), QStringLiteral("+"),
            QStringLiteral("$"), QStringLiteral("0x"), QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("FF"),
            QStringLiteral("dead"), QStringLiteral(" "), QStringLiteral("."), QStringLiteral(","),
            QStringLiteral("2147483647"), QStringLiteral("-2147483648"), QStringLiteral("2147483648"),
            QStringLiteral("4294967295"), QStringLiteral("99999999999999999999"), QStringLiteral("$FFFFFFFF"),
            QStringLiteral("0x80000000"), QStringLiteral("1e9"), QStringLiteral("abc"), QStringLiteral("%s%n"),
            QStringLiteral("\u00e9\u00ff\u00a0"), QStringLiteral("\u20ac"), QStringLiteral("\u65e5\u672c"),
            QStringLiteral("\u202f"), QStringLiteral("\u200f"), QStringLiteral("e\u0301"), QStringLiteral("\ufffd"),
            QString::fromUtf8("\xf0\x9f\x98\x80"),  // outside the BMP: a surrogate pair
            QStringLiteral("South-Africa"), QStringLiteral("U.S.A"),
        };
        static const std::vector<QString> pasteOnly = {
            QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\t"), QString(QChar(0)),
            QStringLiteral("\u2028"), QString(QChar(0x7f)),
        };
        QString text;
        const int count = random_.Chance(85) ? random_.Int(0, 6) : random_.Int(7, 60);
        for (int i = 0; i < count; ++i) {
            if (forPaste && random_.Chance(15))
                text += random_.Pick(pasteOnly);
            else if (random_.Chance(25))
                text += QChar(static_cast<char16_t>(random_.Int(0x20, 0xff)));
            else
                text += random_.Pick(pieces);
        }
        if (forPaste && random_.Chance(3))
            text = text.repeated(random_.Int(2, 40));
        return text;
    }

    void TypeText(QWidget* window, const QString& typed)
    {
        // A list takes each typed key as a search of its own (see Key), 2 ms apart: a few are
        // as good as many there.
        QString text = typed;
        if (qobject_cast<QAbstractItemView*>(QApplication::focusWidget()))
            text.truncate(3);
        for (qsizetype i = 0; i < text.size(); ++i) {
            QString ch(text[i]);
            if (text[i].isHighSurrogate() && i + 1 < text.size())
                ch += text[++i];
            const char16_t u = ch[0].unicode();
            int key = Qt::Key_unknown;
            if (u >= 'a' && u <= 'z')
                key = Qt::Key_A + (u - 'a');
            else if (u >= 'A' && u <= 'Z')
                key = Qt::Key_A + (u - 'A');
            else if (u >= 0x20 && u < 0x7f)
                key = u;  // Qt's key codes are the ASCII codes here
            else if (u >= 0xa0 && u <= 0xff)
                key = u;  // and the Latin-1 ones
            Key(window, key, Qt::NoModifier, ch);
            if (!window->isVisible())
                return;  // the typing ended the window (cannot for text, but stay safe)
        }
    }

    // ------------------------------------------------------------------ one event

    struct Controls {
        std::vector<QAbstractButton*> buttons;
        std::vector<QListWidget*> lists;
        std::vector<QAbstractSpinBox*> spins;
        std::vector<QPlainTextEdit*> panes;
        std::vector<QLabel*> labels;
        std::vector<QWidget*> others;
    };

    static Controls Find(QWidget* window)
    {
        Controls c;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisible())
                continue;
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                c.buttons.push_back(b);
            } else if (auto* l = qobject_cast<QListWidget*>(w)) {
                c.lists.push_back(l);
            } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
                c.spins.push_back(s);
            } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
                c.panes.push_back(p);
            } else if (auto* t = qobject_cast<QLabel*>(w)) {
                c.labels.push_back(t);
            } else if (!qobject_cast<QScrollBar*>(w) && !w->parentWidget()->inherits("QAbstractScrollArea")
                       && !w->parentWidget()->inherits("QAbstractSpinBox") && !w->inherits("QDialogButtonBox")) {
                c.others.push_back(w);  // group boxes, panels
            }
        }
        return c;
    }

    QPoint Inside(const QWidget* w)
    {
        const int width = std::max(1, w->width()), height = std::max(1, w->height());
        return QPoint(random_.Int(0, width - 1), random_.Int(0, height - 1));
    }

    void Act(QWidget* top)
    {
        if (qobject_cast<QMenu*>(top)) {
            ActOnMenu(static_cast<QMenu*>(top));
            return;
        }
        const Controls c = Find(top);
        // Every second stretch of 10,000 events the register grows: the confirmation is mostly
        // answered No, Add and Select come often and the Add dialog's row is mostly one not yet a
        // client (see ClickList), so a long session reaches the whole catalogue and then finds
        // every row taken.
        if (Growing()) {
            QAbstractButton* target = nullptr;
            if (qobject_cast<QMessageBox*>(top) && random_.Chance(95))
                target = top->findChild<QAbstractButton*>(QStringLiteral("NoButton"));
            else if ((top == Form1 || top == Form2) && random_.Chance(15))
                target = top == Form1 ? Form1->BitBtn1 : Form2->BitBtn1;
            if (target) {
                Trail("click " + Describe(target).toStdString());
                Click(target, QPoint(target->width() / 2, target->height() / 2));
                return;
            }
        }
        const int roll = static_cast<int>(random_.Below(1000));
        if (roll < 560)
            ClickControl(top, c);
        else if (roll < 753)
            PressKey(top);
        else if (roll < 783)
            ClipboardEvent(top, c);
        else if (roll < 786)
            AccessKey(top, c);
        else if (roll < 870)
            TypeGarbage(top, c);
        else if (roll < 920)
            PasteGarbage(top, c);
        else if (roll < 950)
            WheelSomewhere(top, c);
        else if (roll < 960)
            RightClick(top, c);
        else if (roll < 975)
            CloseThroughTitleBar(top);
        else
            InputToBlockedWindow(top);
    }

    void ClickControl(QWidget* top, const Controls& c)
    {
        // Weights per kind of control, among the kinds this window has.
        struct Kind {
            int weight;
            int which;
        };
        std::vector<Kind> kinds;
        if (!c.buttons.empty())
            kinds.push_back({36, 0});
        if (!c.lists.empty())
            kinds.push_back({30, 1});
        if (!c.spins.empty())
            kinds.push_back({26, 2});
        if (!c.panes.empty())
            kinds.push_back({6, 3});
        if (!c.labels.empty())
            kinds.push_back({3, 4});
        kinds.push_back({3, 5});
        int total = 0;
        for (const Kind& k : kinds)
            total += k.weight;
        int r = static_cast<int>(random_.Below(static_cast<std::uint64_t>(total)));
        int which = 5;
        for (const Kind& k : kinds) {
            if (r < k.weight) {
                which = k.which;
                break;
            }
            r -= k.weight;
        }
        switch (which) {
        case 0: {
            QAbstractButton* b = random_.Pick(c.buttons);
            // Process fills the pane with the whole register; keep it to a share that leaves time for the rest.
            if (b == Form1->BitBtn4 && !random_.Chance(25))
                b = random_.Pick(c.buttons);
            Trail("click " + Describe(b).toStdString());
            Click(b, QPoint(random_.Int(2, std::max(2, b->width() - 3)), random_.Int(2, std::max(2, b->height() - 3))));
            break;
        }
        case 1:
            ClickList(random_.Pick(c.lists));
            break;
        case 2: {
            QAbstractSpinBox* s = random_.Pick(c.spins);
            const int part = static_cast<int>(random_.Below(10));
            // The arrows sit at the right end, up above down; the rest is the text.
            const int x = part < 8 ? s->width() - 1 - random_.Int(1, 10) : random_.Int(1, std::max(1, s->width() - 22));
            const int y = part < 4 ? random_.Int(1, s->height() / 2 - 2)
                          : part < 8 ? random_.Int(s->height() / 2 + 2, s->height() - 2)
                                     : random_.Int(1, s->height() - 2);
            Trail("click " + Describe(s).toStdString() + (part < 4 ? " up" : part < 8 ? " down" : " text"));
            Click(s, QPoint(x, y));
            break;
        }
        case 3: {
            QPlainTextEdit* p = random_.Pick(c.panes);
            Trail("click " + Describe(p).toStdString());
            Click(p->viewport(), Inside(p->viewport()));
            break;
        }
        case 4: {
            QLabel* l = random_.Pick(c.labels);
            Trail("click " + Describe(l).toStdString());
            Click(l, Inside(l));
            break;
        }
        default: {
            QWidget* w = c.others.empty() ? top : random_.Pick(c.others);
            Trail("click " + Describe(w).toStdString());
            Click(w, Inside(w));
            break;
        }
        }
    }

    bool Growing() const { return (eventsDone_ / 10000) % 2 == 1; }

    void ClickList(QListWidget* list)
    {
        if (list == Form2->ListBox1 && Growing() && random_.Chance(70)) {
            std::vector<int> fresh;
            std::set<std::string> clients;
            for (std::int32_t i = 0; i < Clients.Length(); ++i)
                clients.insert(Clients[i].Name);
            for (int row = 0; row < list->count(); ++row)
                if (!clients.count(ToBytes(list->item(row)->text())))
                    fresh.push_back(row);
            if (!fresh.empty()) {
                const int row = random_.Pick(fresh);
                list->scrollToItem(list->item(row));
                const QRect rect = list->visualItemRect(list->item(row));
                Trail("click " + Describe(list).toStdString() + " row " + std::to_string(row) + " (not a client)");
                Click(list->viewport(), QPoint(std::min(rect.left() + 8, rect.right()), rect.center().y()));
                return;
            }
        }
        const int roll = static_cast<int>(random_.Below(100));
        if (list->count() == 0 || roll < 10) {
            // Empty space, or anywhere in the view.
            QWidget* vp = list->viewport();
            QPoint p = Inside(vp);
            if (list->count() > 0) {
                const QRect last = list->visualItemRect(list->item(list->count() - 1));
                if (last.bottom() + 3 < vp->height())
                    p.setY(random_.Int(last.bottom() + 2, vp->height() - 1));
            }
            Trail("click " + Describe(list).toStdString() + " space");
            Click(vp, p);
            return;
        }
        const int row = static_cast<int>(random_.Below(static_cast<std::uint64_t>(list->count())));
        list->scrollToItem(list->item(row));  // the user scrolls it into view
        const QRect rect = list->visualItemRect(list->item(row));
        const QPoint p(random_.Int(rect.left() + 1, std::max(rect.left() + 1, std::min(rect.right(), list->viewport()->width() - 1) - 1)),
                       rect.center().y());
        if (roll < 20) {
            Trail("ctrl+click " + Describe(list).toStdString() + " row " + std::to_string(row));
            Click(list->viewport(), p, Qt::ControlModifier);
        } else if (roll < 26) {
            Trail("double-click " + Describe(list).toStdString() + " row " + std::to_string(row));
            MouseAt(list->viewport(), p, Qt::LeftButton, Qt::NoModifier, true);
        } else {
            Trail("click " + Describe(list).toStdString() + " row " + std::to_string(row));
            Click(list->viewport(), p);
        }
    }

    void PressKey(QWidget* top)
    {
        struct Chord {
            int key;
            Qt::KeyboardModifiers mods;
            const char* name;
        };
        static const std::vector<Chord> chords = {
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},          {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},          {Qt::Key_Escape, Qt::NoModifier, "Esc"},
            {Qt::Key_Return, Qt::NoModifier, "Enter"},     {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
            {Qt::Key_Space, Qt::NoModifier, "Space"},      {Qt::Key_Up, Qt::NoModifier, "Up"},
            {Qt::Key_Down, Qt::NoModifier, "Down"},        {Qt::Key_Up, Qt::ControlModifier, "Ctrl+Up"},
            {Qt::Key_Down, Qt::ControlModifier, "Ctrl+Down"}, {Qt::Key_Left, Qt::NoModifier, "Left"},
            {Qt::Key_Right, Qt::NoModifier, "Right"},      {Qt::Key_PageUp, Qt::NoModifier, "PageUp"},
            {Qt::Key_PageDown, Qt::NoModifier, "PageDown"}, {Qt::Key_Home, Qt::NoModifier, "Home"},
            {Qt::Key_End, Qt::NoModifier, "End"},          {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
            {Qt::Key_Delete, Qt::NoModifier, "Delete"},    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
            {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
            {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
            {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
            {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},    {Qt::Key_Space, Qt::ControlModifier, "Ctrl+Space"},
            {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"}, {Qt::Key_F4, Qt::AltModifier, "Alt+F4"},
            {Qt::Key_Menu, Qt::NoModifier, "Menu"},        {Qt::Key_F1, Qt::NoModifier, "F1"},
            {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
        };
        // Plain letters: list search in a list, y and n in the confirmation box, text elsewhere.
        if (random_.Chance(12)) {
            const char letters[] = "aAbcdeglnNpsuUyY";
            const char ch = letters[random_.Below(sizeof letters - 1)];
            Trail(std::string("key '") + ch + "' to " + Describe(top).toStdString());
            TypeText(top, QString(QLatin1Char(ch)));
            return;
        }
        const Chord& chord = random_.Pick(chords);
        Trail(std::string("key ") + chord.name + " to " + Describe(QApplication::focusWidget()).toStdString());
        QString text;
        if (chord.key == Qt::Key_Return || chord.key == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (chord.key == Qt::Key_Escape)
            text = QString(QChar(0x1b));
        else if (chord.key == Qt::Key_Tab)
            text = QStringLiteral("\t");
        else if (chord.key == Qt::Key_Space && chord.mods == Qt::NoModifier)
            text = QStringLiteral(" ");
        Key(top, chord.key, chord.mods, text);
        ++stats_["keys"];
    }

    void AccessKey(QWidget* top, const Controls& c)
    {
        // The letters after '&' in this window's captions, and now and then one that is nobody's.
        QString letters;
        for (QAbstractButton* b : c.buttons) {
            const QString t = b->text();
            const qsizetype amp = t.indexOf(QLatin1Char('&'));
            if (amp >= 0 && amp + 1 < t.size())
                letters += t[amp + 1].toLower();
        }
        if (letters.isEmpty() || random_.Chance(20))
            letters = QStringLiteral("abcdeknpqsxyz");
        const QChar ch = letters[static_cast<qsizetype>(random_.Below(static_cast<std::uint64_t>(letters.size())))];
        Trail(std::string("Alt+") + static_cast<char>(ch.unicode()) + " to " + Describe(top).toStdString());
        Key(top, Qt::Key_A + (ch.unicode() - 'a'), Qt::AltModifier, QString(ch));
        ++stats_["access keys"];
    }

    QWidget* FocusSomeTextField(const Controls& c)
    {
        std::vector<QWidget*> fields;
        for (QAbstractSpinBox* s : c.spins)
            if (s->isEnabled())
                fields.push_back(s);
        for (QPlainTextEdit* p : c.panes)
            fields.push_back(p);
        if (fields.empty())
            return nullptr;
        QWidget* field = random_.Pick(fields);
        if (auto* p = qobject_cast<QPlainTextEdit*>(field))
            Click(p->viewport(), Inside(p->viewport()));
        else
            Click(field, QPoint(random_.Int(2, std::max(2, field->width() - 24)), field->height() / 2));
        return field;
    }

    void TypeGarbage(QWidget* top, const Controls& c)
    {
        QWidget* field = random_.Chance(60) ? FocusSomeTextField(c) : nullptr;
        const QString text = Garbage(false);
        Trail("type \"" + Printable(text) + "\" into " + Describe(field ? field : QApplication::focusWidget()).toStdString());
        if (!top->isVisible() || TopWindow() != top)
            return;  // the click ended or covered the window
        TypeText(top, text);
        ++stats_["typed texts"];
    }

    void PasteGarbage(QWidget* top, const Controls& c)
    {
        QWidget* field = random_.Chance(70) ? FocusSomeTextField(c) : nullptr;
        const QString text = Garbage(true);
        QApplication::clipboard()->setText(text);
        Trail("paste \"" + Printable(text) + "\" into " + Describe(field ? field : QApplication::focusWidget()).toStdString());
        if (!top->isVisible() || TopWindow() != top)
            return;
        if (random_.Chance(30))
            Key(top, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));  // replace all of it
        Key(top, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        ++stats_["pastes"];
    }

    // The clipboard and the primary selection change hands, or a paste takes what they hold. On
    // xcb the owner is this program or the second X client, which also drops them or dies;
    // offscreen the clipboard lives in this process and there is no primary selection.
    void ClipboardEvent(QWidget* top, const Controls& c)
    {
        const bool selection = QGuiApplication::clipboard()->supportsSelection();
        const QClipboard::Mode mode = selection && random_.Chance(50) ? QClipboard::Selection : QClipboard::Clipboard;
        if (random_.Chance(45))
            ChangeSelection(mode);
        else
            PasteFromSelection(top, c, mode);
    }

    void ChangeSelection(QClipboard::Mode mode)
    {
        const char* const which = OtherClient::ModeWord(mode);
        QClipboard* clipboard = QGuiApplication::clipboard();
        const int roll = static_cast<int>(random_.Below(other_ ? 100 : 50));
        ++stats_["selection changes"];
        if (roll < 20) {
            const QString text = Garbage(true);
            Trail(std::string("own ") + which + ": text \"" + Printable(text) + "\"");
            clipboard->setText(text, mode);
        } else if (roll < 35) {
            Trail(std::string("own ") + which + ": " + NonTextType() + " only");
            auto data = std::make_unique<QMimeData>();
            data->setData(QString::fromLatin1(lastNonTextType_), RandomBytes());
            clipboard->setMimeData(data.release(), mode);
        } else if (roll < 50) {
            Trail(std::string("own ") + which + ": cleared");
            clipboard->clear(mode);
        } else if (roll < 70 && badOwner_ && roll >= 64) {
            // An owner that answers a paste badly or never: the window must not wait for it.
            static const char* const hows[] = {"silent", "hold 6c617465", "stall 1000 31", "stall 2000000000 31", "flood", "die 31"};
            const char* how = hows[random_.Below(std::size(hows))];
            Trail(std::string("a bad owner's ") + which + ": " + how);
            ++stats_["bad owners"];
            std::string error;
            if (!badOwner_->Send("take " + QByteArray(which) + ' ' + how, error))
                Fail(error);
        } else if (roll < 70) {
            const QString text = Garbage(true);
            Trail(std::string("other client's ") + which + ": text \"" + Printable(text) + "\"");
            SendToOther("text " + QByteArray(which) + ' ' + text.toUtf8().toHex());
        } else if (roll < 82) {
            const char* type = NonTextType();
            Trail(std::string("other client's ") + which + ": " + type + " only");
            SendToOther("data " + QByteArray(which) + ' ' + type + ' ' + RandomBytes().toHex());
        } else if (roll < 90) {
            Trail(std::string("other client drops ") + which);
            SendToOther("clear " + QByteArray(which));
        } else {
            Trail("other client gone: no owner");
            ReleaseBadOwner();
            if (!other_->Kill())
                Fail("the X server still names an owner after the second X client died");
        }
    }

    // Whatever the bad owner holds goes, so that no selection has an owner once the other client is gone.
    void ReleaseBadOwner()
    {
        std::string error;
        if (badOwner_ && !badOwner_->Send("release", error))
            Fail(error);
    }

    void PasteFromSelection(QWidget* top, const Controls& c, QClipboard::Mode mode)
    {
        QWidget* field = FocusSomeTextField(c);
        if (!field || !top->isVisible() || TopWindow() != top) {
            Trail("paste: no text field here");
            return;
        }
        ++stats_["pastes from the selections"];
        if (mode == QClipboard::Selection) {
            // The X way: a middle click pastes the primary selection where it lands.
            QWidget* target = field;
            if (auto* pane = qobject_cast<QPlainTextEdit*>(field))
                target = pane->viewport();
            Trail("middle-click paste into " + Describe(field).toStdString());
            MouseAt(target, QPoint(random_.Int(2, std::max(2, target->width() - 24)), target->height() / 2),
                    Qt::MiddleButton, Qt::NoModifier, false);
        } else if (random_.Chance(50)) {
            Trail("Ctrl+V into " + Describe(field).toStdString());
            Key(top, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
        } else {
            Trail("Shift+Insert into " + Describe(field).toStdString());
            Key(top, Qt::Key_Insert, Qt::ShiftModifier);
        }
    }

    const char* NonTextType()
    {
        static const char* const types[] = {"image/png", "text/uri-list", "application/octet-stream",
                                            "application/x-qt-image", "x-special/gnome-copied-files"};
        lastNonTextType_ = types[random_.Below(std::size(types))];
        return lastNonTextType_;
    }

    QByteArray RandomBytes()
    {
        QByteArray bytes(random_.Int(0, 64), Qt::Uninitialized);
        for (char& b : bytes)
            b = static_cast<char>(random_.Below(256));
        return bytes;
    }

    void SendToOther(const QByteArray& command)
    {
        std::string error;
        if (!other_->Send(command, error))
            Fail(error);
    }

    void WheelSomewhere(QWidget* top, const Controls& c)
    {
        std::vector<QWidget*> targets;
        for (auto* w : c.lists)
            targets.push_back(w);
        for (auto* w : c.spins)
            targets.push_back(w);
        for (auto* w : c.panes)
            targets.push_back(w);
        QWidget* target = targets.empty() ? top : random_.Pick(targets);
        static const int deltas[] = {120, -120, 240, -240, 30, -30, 360, -360};
        const int delta = deltas[random_.Below(8)];
        const Qt::KeyboardModifiers mods = random_.Chance(20) ? Qt::ControlModifier : Qt::NoModifier;
        Trail("wheel " + std::to_string(delta) + " on " + Describe(target).toStdString());
        Wheel(target, Inside(target), delta, mods);
    }

    void RightClick(QWidget* top, const Controls& c)
    {
        std::vector<QWidget*> targets;
        for (auto* w : c.spins)
            targets.push_back(w);
        for (auto* w : c.panes)
            targets.push_back(w->viewport());
        for (auto* w : c.lists)
            targets.push_back(w->viewport());
        QWidget* target = targets.empty() ? top : random_.Pick(targets);
        Trail("right-click " + Describe(target).toStdString());
        MouseAt(target, Inside(target), Qt::RightButton, Qt::NoModifier, false);
        ++stats_["right clicks"];
    }

    void ActOnMenu(QMenu* menu)
    {
        const int roll = static_cast<int>(random_.Below(100));
        std::vector<QAction*> actions;
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                actions.push_back(a);
        if (roll < 55 && !actions.empty()) {
            QAction* a = random_.Pick(actions);
            Trail("menu: " + Printable(a->text()));
            Click(menu, menu->actionGeometry(a).center());
            ++stats_["menu commands"];
        } else if (roll < 80) {
            Trail("menu: Esc");
            Key(menu, Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1b)));
        } else {
            static const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_P, Qt::Key_T};
            const int key = keys[random_.Below(5)];
            Trail("menu: key " + std::to_string(key));
            Key(menu, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        }
    }

    void CloseThroughTitleBar(QWidget* top)
    {
        if (top == Form1) {
            // Closing the main window ends the program; it is the session's end, not an event.
            PressKey(top);
            return;
        }
        Trail("close " + Describe(top).toStdString() + " by its title bar");
        if (QWindow* handle = top->windowHandle())
            handle->close();
        ++stats_["title bar closes"];
    }

    void InputToBlockedWindow(QWidget* top)
    {
        if (top == Form1 || qobject_cast<QMenu*>(top)) {
            PressKey(top);
            return;
        }
        // Any window below the top one is blocked: input to it must change nothing.
        const std::vector<ClientSnapshot> before = SnapshotRegister();
        const QString paneBefore = Form1->RichEdit1->toPlainText();
        QWidget* below = Form1;
        const Controls c = Find(below);
        std::vector<QWidget*> targets(c.buttons.begin(), c.buttons.end());
        for (auto* l : c.lists)
            targets.push_back(l->viewport());
        for (auto* p : c.panes)
            targets.push_back(p->viewport());
        QWidget* target = targets.empty() ? below : random_.Pick(targets);
        const bool useKey = random_.Chance(30);
        Trail(std::string(useKey ? "Alt+P" : "click") + " on blocked " + Describe(target).toStdString());
        if (useKey) {
            // Straight to the blocked window, as a window system would deliver it if asked.
            QPointer<QWindow> handle = below->windowHandle();
            if (handle) {
                qt_handleKeyEvent(handle, QEvent::KeyPress, Qt::Key_P, Qt::AltModifier, QStringLiteral("p"));
                if (handle)
                    qt_handleKeyEvent(handle, QEvent::KeyRelease, Qt::Key_P, Qt::AltModifier, QStringLiteral("p"));
            }
            inputEvents_ += 2;
        } else {
            Click(target, Inside(target));
        }
        ++stats_["blocked inputs"];
        Check(TopWindow() == top, "input to a blocked window changed the window on top");
        Check(!AnyButtonDown(), "input to a blocked window pressed a button");
        const std::vector<ClientSnapshot> after = SnapshotRegister();
        bool same = after.size() == before.size();
        for (std::size_t i = 0; same && i < after.size(); ++i)
            same = after[i].name == before[i].name && after[i].SameValues(before[i]);
        Check(same, "input to a blocked window changed the register");
        Check(Form1->RichEdit1->toPlainText() == paneBefore, "input to a blocked window changed the pane");
    }

    // ------------------------------------------------------------------ what the windows report

    void ConfirmShown(QMessageBox* box)
    {
        const QString prefix = QStringLiteral("Are you sure you want to delete: ");
        const QString text = box->text();
        Check(text.startsWith(prefix), "the confirmation asks something else: " + Printable(text, 80));
        const std::string name = ToBytes(text.mid(prefix.size()));
        const int row = SelectedRow(Form1->ListBox1);
        Check(row >= 0 && row < Clients.Length() && Clients[row].Name == name,
              "the confirmation names another client than the selected row: " + name);
        ++stats_["confirmations"];
        Trail("  (confirmation for " + name + " shown)");
        // The answer is the last button clicked before the box goes: a key's click comes 100 ms
        // late and may land after another answer (n, then Space on Yes, answers No).
        if (watchedBoxes_.count(box))
            return;
        watchedBoxes_.insert(box);
        auto answeredYes = std::make_shared<bool>(false);
        connect(box, &QMessageBox::buttonClicked, this, [answeredYes, box](QAbstractButton* button) {
            *answeredYes = button == box->findChild<QAbstractButton*>(QStringLiteral("YesButton"));
        });
        connect(box, &QObject::destroyed, this, [this, answeredYes, name, box] {
            watchedBoxes_.erase(box);
            Trail(std::string("  (confirmation gone, answer ") + (*answeredYes ? "Yes" : "not Yes") + ")");
            if (*answeredYes) {
                pendingYes_.push_back({name, rounds_});
                ++stats_["deletes answered yes"];
            }
        });
    }

    void EditShown()
    {
        ++stats_["edit dialogs shown"];
        const int row = SelectedRow(Form1->ListBox1);
        Check(row >= 0 && SelectedClientIndex == row, "the Edit dialog came up for another client than the selected row");
        if (SelectedClientIndex < 0 || SelectedClientIndex >= Clients.Length()) {
            Fail("the Edit dialog came up with no client to show");
            return;
        }
        const auto& client = Clients[SelectedClientIndex];
        if (int level = DialogLevel(); level != 0)
            Check(level == client.Level, "the Edit dialog shows another level than the client's");
        const std::int32_t amounts[] = {client.TaxCollectionAmount, client.AdditionalRequests, client.TotalCitizensAmount,
                                        client.AdditionalAmount};
        for (int i = 0; i < 4; ++i) {
            auto* spin = Form3->findChild<QAbstractSpinBox*>(QStringLiteral("SpinEdit%1").arg(i + 1));
            if (spin)
                Check(spin->text() == QString::number(amounts[i]),
                      "the Edit dialog shows " + Printable(spin->text()) + " instead of " + std::to_string(amounts[i]));
        }
    }

    // The level the Edit dialog's radio buttons say, or 0 when they are not there or say none.
    static int DialogLevel()
    {
        int level = 0, checked = 0;
        for (int n = 1; n <= 3; ++n)
            if (auto* r = Form3->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(n)); r && r->isChecked())
                level = n, ++checked;
        return checked == 1 ? level : 0;
    }

    void AfterAccept()
    {
        if (SelectedClientIndex < 0 || SelectedClientIndex >= Clients.Length())
            return;
        const auto& client = Clients[SelectedClientIndex];
        const int level = DialogLevel();
        Check(level == 0 || client.Level == level, "Accept stored another level than the dialog shows");
        const std::int32_t* stored[] = {&client.TaxCollectionAmount, &client.AdditionalRequests, &client.TotalCitizensAmount,
                                        &client.AdditionalAmount};
        for (int i = 0; i < 4; ++i) {
            // The amounts of the levels in use must be what the dialog shows.
            if ((i < 2 && level < 2) || (i >= 2 && level < 3))
                continue;
            auto* spin = qobject_cast<TSpinEdit*>(Form3->findChild<QAbstractSpinBox*>(QStringLiteral("SpinEdit%1").arg(i + 1)));
            if (spin)
                Check(*stored[i] == spin->Value(), "Accept stored " + std::to_string(*stored[i]) + " for SpinEdit"
                                                       + std::to_string(i + 1) + ", which shows "
                                                       + Printable(spin->text()));
        }
        pendingEdits_.insert(client.Name);
        ++stats_["edits accepted"];
    }

    void AfterSelect()
    {
        const int row = SelectedRow(Form2->ListBox1);
        if (row < 0)
            return;
        const std::string name = ToBytes(Form2->ListBox1->item(row)->text());
        bool was = false;
        for (const auto& s : snapshot_)
            was = was || s.name == name;
        if (!was) {
            pendingAdds_.insert(name);
            Check(Clients.Length() > 0 && Clients[Clients.Length() - 1].Name == name,
                  "Select did not append " + name);
        }
    }

    void AfterLinkClick()
    {
        // The handler lets events through, so a click inside it may finish first: an outer click
        // may have handed its address on already. Every finished click has; at the end, exactly.
        ++linkClicks_;
        Check(urls_->opened.size() >= linkClicks_, "a link click handed no address to the desktop");
        const QUrl link(Form1->Label1->text(), QUrl::StrictMode);
        for (const QUrl& url : urls_->opened)
            Check(url == link, "the desktop was handed another address than the link's: " + Printable(url.toString()));
        ++stats_["link clicks"];
    }

    void AfterProcess()
    {
        ++stats_["processes"];
        Check(Form1->BitBtn4->isEnabled(), "Process stayed disabled after its handler");
        CollectingSink sink;
        BuildProcessReport(Clients, sink);
        CheckReport(sink.lines);
        Check(Form1->RichEdit1->toPlainText() == ToQString(sink.Joined()), "the pane does not show the Process report");
    }

    void CheckReport(const std::vector<std::string>& lines)
    {
        const char sep = RegionalSettings::ThousandsSeparator();
        const std::string rule(29, '-');
        std::size_t at = 0;
        for (std::int32_t i = 0; i < Clients.Length(); ++i) {
            const auto& c = Clients[i];
            const std::size_t size = c.Level == 3 ? 17 : c.Level == 2 ? 13 : 9;
            if (at + size > lines.size()) {
                Fail("the report ends inside client " + std::to_string(i) + " (" + c.Name + ")");
                return;
            }
            const std::string* b = &lines[at];
            Check(b[0] == rule && b[1] == c.Name && b[size - 2] == rule && b[size - 1].empty(),
                  "report block " + std::to_string(i) + " is not framed as the client " + c.Name);
            std::int64_t v = 0, total = c.DefaultTransferAmount;
            Check(ReportAmount(b[3], "Default Transfer Amount: ", " Million", sep, v) && v == c.DefaultTransferAmount,
                  "report: wrong default transfer for " + c.Name);
            std::size_t k = 4;
            auto amount = [&](const char* label, std::int32_t want) {
                Check(ReportAmount(b[k], label, " Million", sep, v) && v == want,
                      std::string("report: wrong ") + label + " for " + c.Name);
                total += want;
                ++k;
            };
            if (c.Level >= 2) {
                Check(b[k].empty() && b[k + 1] == "Processing: Level 2", "report: no level 2 part for " + c.Name);
                k += 2;
                amount("Tax Collection Amount: ", c.TaxCollectionAmount);
                amount("Additional Amount Requested: ", c.AdditionalRequests);
            }
            if (c.Level == 3) {
                Check(b[k].empty() && b[k + 1] == "Processing: Level 3", "report: no level 3 part for " + c.Name);
                k += 2;
                amount("Total Citizens Amount: ", c.TotalCitizensAmount);
                amount("Additional Amount Requested: ", c.AdditionalAmount);
            }
            Check(b[k].empty(), "report: no blank line before the totals of " + c.Name);
            Check(ReportAmount(b[k + 1], "Kelvaro :: Account Balance Reset to Value/Amount: ", " Million.....Done", sep, v)
                      && v == total,
                  "report: wrong balance total for " + c.Name);
            Check(ReportAmount(b[k + 2], "Kelvaro :: Amount Ready for International Wire Transfer: ", " Million.", sep, v)
                      && v == total,
                  "report: wrong wire total for " + c.Name);
            at += size;
        }
        Check(at == lines.size(), "the report has lines after the last client");
    }

    // ------------------------------------------------------------------ invariants

    void CheckInvariants(const std::string& when)
    {
        where_ = when;
        ++rounds_;
        // The register.
        const std::int32_t n = Clients.Length();
        Check(n >= 0 && n <= kMostClients && n <= maxClients_, "the register holds " + std::to_string(n) + " clients");
        std::set<std::string> names;
        for (std::int32_t i = 0; i < n; ++i) {
            const auto& c = Clients[i];
            names.insert(c.Name);
            if (c.Level < 1 || c.Level > 3)
                Fail("client " + c.Name + " has level " + std::to_string(c.Level));
            if (c.DefaultTransferAmount != 1000)
                Fail("client " + c.Name + " has default transfer " + std::to_string(c.DefaultTransferAmount));
            if (!knownNames_.count(c.Name))
                Fail("client name " + c.Name + " is not in the catalogue");
        }
        checks_ += 3;
        Check(names.size() == static_cast<std::size_t>(n), "two clients share a name");
        largestRegister_ = std::max(largestRegister_, static_cast<int>(n));

        // The main list mirrors it row for row.
        TListBox* list = Form1->ListBox1;
        bool mirrors = list->count() == n;
        for (int i = 0; mirrors && i < n; ++i)
            mirrors = list->item(i)->text() == ToQString(Clients[i].Name);
        Check(mirrors, "the main list does not mirror the register");

        // What the windows act on is the row the user selected, not the current one.
        for (TListBox* box : {Form1->ListBox1, Form2->ListBox1})
            Check(box->ItemIndex() == SelectedRow(box),
                  Describe(box).toStdString() + " says row " + std::to_string(box->ItemIndex()) + " is selected, its selection is row "
                      + std::to_string(SelectedRow(box)) + " (current row " + std::to_string(box->currentRow()) + ")");

        // The catalogue is never touched.
        bool catalogue = Form2->ListBox1->count() == catalogue_.size();
        for (int i = 0; catalogue && i < catalogue_.size(); ++i)
            catalogue = Form2->ListBox1->item(i)->text() == catalogue_[i];
        Check(catalogue, "the Add dialog's catalogue changed");

        // No handler runs while the monkey acts: Process must be there to press.
        Check(Form1->BitBtn4->isEnabled(), "Process is disabled");
        Check(Form1->isVisible(), "the main window is gone");

        // The dialogs are up only as modal windows; the Edit dialog only for a client that exists.
        Check(!Form2->isVisible() || Form2->isModal(), "the Add dialog is up but not modal");
        Check(!Form3->isVisible() || Form3->isModal(), "the Edit dialog is up but not modal");
        if (Form3->isVisible()) {
            Check(SelectedClientIndex >= 0 && SelectedClientIndex < n, "the Edit dialog is up for no client");
            // Each spin edit follows the level its Tag names.
            if (const int level = DialogLevel(); level != 0)
                for (QAbstractSpinBox* spin : Form3->findChildren<QAbstractSpinBox*>()) {
                    const int tag = spin->property("Tag").toInt();
                    if (tag == 2 || tag == 3)
                        Check(spin->isEnabled() == (level >= tag), "a Tag " + std::to_string(tag)
                                                                      + " spin edit is in the wrong state for level "
                                                                      + std::to_string(level));
                }
        }

        CheckChanges();
    }

    // The register changes only as the user asked since the last check.
    void CheckChanges()
    {
        std::vector<ClientSnapshot> now = SnapshotRegister();
        const bool unchanged = now.size() == snapshot_.size()
                               && std::equal(now.begin(), now.end(), snapshot_.begin(), [](const auto& a, const auto& b) {
                                      return a.name == b.name && a.SameValues(b);
                                  });
        if (unchanged && pendingYes_.empty() && pendingAdds_.empty()) {
            pendingEdits_.clear();  // an accepted edit may store what was there
            return;
        }
        std::set<std::string> before, after;
        for (const auto& s : snapshot_)
            before.insert(s.name);
        for (const auto& s : now)
            after.insert(s.name);
        for (const auto& s : snapshot_) {
            if (after.count(s.name))
                continue;
            // Gone: only after a Yes for that very name.
            auto it = std::find_if(pendingYes_.begin(), pendingYes_.end(), [&](const auto& p) { return p.first == s.name; });
            if (it == pendingYes_.end())
                Fail("client " + s.name + " went without a Yes");
            else
                pendingYes_.erase(it);
            ++stats_["deletes"];
        }
        for (const auto& p : pendingYes_)
            if (rounds_ > p.second + 2)
                Fail("the deletion of " + p.first + " was answered Yes and did not happen");
        // Those that stay keep their order; new ones come at the end.
        std::vector<std::string> keptBefore, keptNow;
        for (const auto& s : snapshot_)
            if (after.count(s.name))
                keptBefore.push_back(s.name);
        std::size_t i = 0;
        for (; i < now.size() && before.count(now[i].name); ++i)
            keptNow.push_back(now[i].name);
        Check(keptNow == keptBefore, "the clients that stayed changed their order");
        for (; i < now.size(); ++i) {
            const ClientSnapshot& added = now[i];
            if (before.count(added.name)) {
                Fail("client " + added.name + " moved behind a new one");
                continue;
            }
            if (!pendingAdds_.erase(added.name))
                Fail("client " + added.name + " came without a Select");
            const ClientSnapshot fresh{added.name, 1, 1000, 0, 0, 0, 0};
            if (!added.SameValues(fresh) && !pendingEdits_.count(added.name))
                Fail("new client " + added.name + " does not start at level 1 with the default amounts");
            ++stats_["adds"];
        }
        Check(pendingAdds_.empty(), "a Select added nothing");
        pendingAdds_.clear();
        // Values change only through an accepted edit.
        for (const auto& s : snapshot_) {
            for (const auto& c : now) {
                if (c.name != s.name)
                    continue;
                if (!c.SameValues(s) && !pendingEdits_.count(c.name))
                    Fail("client " + c.name + " changed without an accepted edit");
                break;
            }
        }
        pendingEdits_.clear();
        snapshot_ = std::move(now);
    }

    void Check(bool ok, const std::string& what)
    {
        ++checks_;
        if (!ok)
            Fail(what);
    }

    void Trail(std::string what)
    {
        trail_.push_back("#" + std::to_string(eventsDone_) + (depth_ > 1 ? " (nested " + std::to_string(depth_) + ")" : "")
                         + " " + std::move(what));
        if (trail_.size() > 40)
            trail_.pop_front();
        std::snprintf(crashNote, sizeof crashNote,
                      "  %s\n  (platform %s)\nreplay: QUORLANE_MONKEY_SEED=%" PRIu64 " QUORLANE_MONKEY_EVENTS=%ld\n",
                      trail_.back().c_str(), qPrintable(QGuiApplication::platformName()), seed_, eventsWanted_);
        if (trace_)
            std::fprintf(stderr, "%s [focus %s]\n", trail_.back().c_str(),
                         Describe(QApplication::focusWidget()).toLocal8Bit().constData());
    }

    [[noreturn]] void Fail(const std::string& what)
    {
        std::fflush(stdout);
        std::fprintf(stderr, "\nmonkey FAILED at event %ld of %ld (%s): %s\n", eventsDone_, eventsWanted_, where_.c_str(),
                     what.c_str());
        std::fprintf(stderr, "last events:\n");
        for (const std::string& t : trail_)
            std::fprintf(stderr, "  %s\n", t.c_str());
        std::fprintf(stderr, "register (%d):", static_cast<int>(Clients.Length()));
        for (std::int32_t i = 0; i < Clients.Length(); ++i)
            std::fprintf(stderr, " [%s L%d]", Clients[i].Name.c_str(), Clients[i].Level);
        std::fprintf(stderr, "\nreplay: QUORLANE_MONKEY_SEED=%" PRIu64 " QUORLANE_MONKEY_EVENTS=%ld %s\n", seed_,
                     eventsWanted_, QCoreApplication::applicationFilePath().toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }

    static QStringList ListRows(const QListWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->count(); ++i)
            rows << list->item(i)->text();
        return rows;
    }

    Random random_;
    const std::uint64_t seed_;
    const long eventsWanted_;
    long eventsDone_ = 0;
    long inputEvents_ = 0;
    long checks_ = 0;
    long rounds_ = 0;  // CheckInvariants calls
    int activationWaits_ = 0;
    int depth_ = 0;
    const bool trace_ = qEnvironmentVariableIsSet("QUORLANE_MONKEY_TRACE");  // every event as it goes  // events in progress: an event may run inside another's handler
    bool closing_ = false;
    ulong timestamp_ = 1000;
    QElapsedTimer listKeyClock_;
    std::string where_ = "start";
    std::deque<std::string> trail_;
    std::map<std::string, long> stats_;
    std::optional<UrlRecorder> urls_;  // from Start to Finish
    std::unique_ptr<OtherClient> other_;  // the second X client, on xcb only
    std::unique_ptr<OtherClient> badOwner_;  // a third, answering pastes badly
    const char* lastNonTextType_ = "";
    qsizetype linkClicks_ = 0;

    QStringList catalogue_;
    std::set<std::string> knownNames_;
    int maxClients_ = 0;
    int largestRegister_ = 0;
    std::vector<ClientSnapshot> snapshot_;
    std::set<QObject*> watchedBoxes_;
    std::vector<std::pair<std::string, long>> pendingYes_;  // name, rounds_ when answered
    std::set<std::string> pendingAdds_;
    std::set<std::string> pendingEdits_;
};

bool ReadNumber(const char* text, std::uint64_t& out)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text, &end, 10);
    if (*end != '\0')
        return false;
    out = v;
    return true;
}

// The offscreen platform says, for every window shown, what it cannot do; that is no news here.
// Everything else Qt says is passed on.
QtMessageHandler previousHandler = nullptr;

void FilterPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv)
{
    previousHandler = qInstallMessageHandler(FilterPlatformNoise);
    TApplication application(argc, argv);
    StartUp();

    std::uint64_t seed = std::random_device{}();
    std::uint64_t events = 20000;
    ReadNumber(std::getenv("QUORLANE_MONKEY_SEED"), seed);
    ReadNumber(std::getenv("QUORLANE_MONKEY_EVENTS"), events);
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        std::uint64_t* into = args[i] == QLatin1String("--seed") ? &seed : args[i] == QLatin1String("--events") ? &events : nullptr;
        if (!into)
            continue;
        if (!ReadNumber(args[i + 1].toLatin1().constData(), *into)) {
            std::fprintf(stderr, "usage: %s [--seed N] [--events N]\n", argv[0]);
            return 2;
        }
        ++i;
    }

    ReportCrashes();
    // See Monkey::Key: typed keys reach a list's search one by one.
    QApplication::setKeyboardInputInterval(0);
    Monkey monkey(seed, static_cast<long>(events));
    monkey.Start();
    const int status = Application->Run();
    const int result = status == 0 ? monkey.Finish() : status;
    Clients.Clear();
    return result;
}

#include "monkey.moc"
