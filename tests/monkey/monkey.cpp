// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "monkey.h"

#include "client_register.h"
#include "describe.h"
#include "form.h"
#include "window_controls.h"

#if __has_include("beep.h")
#include "beep.h"
#define QUORLANE_MONKEY_HAS_BEEP 1
#endif

#include <QApplication>
#include <QTimer>

#include <cinttypes>
#include <cstdio>
#include <string>

void Monkey::Start()
{
#ifdef QUORLANE_MONKEY_HAS_BEEP
    connect(&Beeps(), &BeepNotifier::beeped, this, [this] { journal_.Count("beeps"); });
#endif
    selections_.Start();
    checks_.Start();

    std::printf("monkey: seed %" PRIu64 ", %ld events (replay: QUORLANE_MONKEY_SEED=%" PRIu64
                " QUORLANE_MONKEY_EVENTS=%ld)\n",
                journal_.Seed(), journal_.EventsWanted(), journal_.Seed(), journal_.EventsWanted());
    std::fflush(stdout);
    Next();
}

int Monkey::Finish()
{
    checks_.Finish();
    selections_.Finish();
    std::printf("monkey: %ld events, %ld input events, %ld invariant checks, seed %" PRIu64 "\n",
                journal_.EventsDone(), input_.Events(), journal_.Checks(), journal_.Seed());
    std::printf("monkey: largest register %d of %d clients; ", model_.LargestRegister(), model_.MaxClients());
    for (const auto& [what, count] : journal_.Counts())
        std::printf("%s %ld; ", what.c_str(), count);
    std::printf("\n");
    std::fflush(stdout);
    return 0;
}

void Monkey::Step()
{
    if (closing_) {
        CloseOneWindow();
        return;
    }
    // An access key's click comes 100 ms later; the next event waits for it.
    if (AnyButtonDown()) {
        journal_.Count("waits for a late click");
        NextAfterWait();
        return;
    }
    QWidget* top = TopWindow();
    // Without a window manager nothing else activates the window on top; a user would click it.
    if (!QApplication::activePopupWidget() && QApplication::activeWindow() != top && activationWaits_ < 200) {
        ++activationWaits_;
        journal_.Count("waits for activation");
        top->activateWindow();
        NextAfterWait();
        return;
    }
    activationWaits_ = 0;
    if (journal_.EventsDone() >= journal_.EventsWanted()) {
        closing_ = true;
        Next();
        return;
    }
    journal_.EventBegins();
    const long thisEvent = journal_.EventsDone();
    if (thisEvent % 5000 == 0) {
        std::printf("monkey: %ld events, %d clients\n", thisEvent, static_cast<int>(Clients.Length()));
        std::fflush(stdout);
    }
    Next();  // runs in whatever loop is running by then
    journal_.Enter();
    actions_.Act(top);
    journal_.Leave();
    checks_.CheckInvariants("after event " + std::to_string(thisEvent));
}

// Ends the session: closes the window on top, one per turn, until only the main window is left.
void Monkey::CloseOneWindow()
{
    if (AnyButtonDown()) {
        NextAfterWait();
        return;
    }
    if (QWidget* popup = QApplication::activePopupWidget()) {
        journal_.Trail("end: close popup");
        popup->close();
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
        journal_.Trail("end: close " + Describe(modal).toStdString());
        if (auto* form = qobject_cast<TForm*>(modal))
            form->Close();
        else
            modal->close();
    } else {
        checks_.CheckAtEnd();
        QCoreApplication::exit(0);
        return;
    }
    Next();
}

// The next event is a posted call that posts the call that acts. A posted call runs at the
// earliest in the event loop's next pass, and a loop ends between passes: so when the event
// acts, a window that a handler (or an access key's late click) closed before has really
// gone, whichever came first within a pass.
void Monkey::Next()
{
    QMetaObject::invokeMethod(
        this, [this] { QMetaObject::invokeMethod(this, &Monkey::Step, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

void Monkey::NextAfterWait()
{
    QTimer::singleShot(2, this, &Monkey::Next);
}
