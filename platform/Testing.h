#pragma once

#include <functional>
#include <string>

#include "Types.h"

// How tests stand in for the machine and for the person at it. In the testing library: the
// program does not link it. See also NativeInput.h and AccessibleProbe.h.

// The mouse is where the hook says; none: where it is.
void SetCursorPosHook(std::function<TPoint()> hook);
// A screen and work area of these sizes instead of the real ones.
void OverrideScreen(const TRect& screen, const TRect& workArea);
void RestoreScreen();
// Answers every message box; none: the box shows, or fails the run after FailOnMessageBox.
void SetMessageBoxHook(std::function<int(const std::string& text, const std::string& caption, unsigned flags)> hook);
// From now on, a message box that no hook answers is not shown, where no one could answer
// it: fail hears its caption and text, then the box answers IDCANCEL. A harness fails its
// run there, naming the case it ran.
void FailOnMessageBox(std::function<void(const std::string& box)> fail);
// Refuses every timer from now on, as a system out of timers would.
void SetTimersRefused(bool refused);
