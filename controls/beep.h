#pragma once
// The system beep for refused input. Offscreen the real beep does nothing that a test
// could observe, so tests put their own handler in its place.

#include <functional>

void Beep();

// Routes Beep() to the handler; nullptr goes back to QApplication::beep().
void SetBeepHandlerForTesting(std::function<void()> handler);
