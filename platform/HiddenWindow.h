#pragma once

#include <cstdint>
#include <functional>

#include "Messages.h"

// A window that is never shown: it receives messages through its window procedure, window
// timers among them, on the GUI thread through the event loop.
struct THiddenWindow;
using HWND = THiddenWindow*;
using TWndMethod = std::function<void(TMessage&)>;

HWND AllocateHWnd(TWndMethod method);
// Ends the window and every timer on it.
void DeallocateHWnd(HWND window);
// Starts (or restarts) timer id on the window: WM_TIMER with WParam id every interval.
// Returns 0 when the system refuses the timer.
unsigned SetTimer(HWND window, unsigned id, unsigned milliseconds);
bool KillTimer(HWND window, unsigned id);
// What a window does with a message it does not handle itself.
std::intptr_t DefWindowProc(HWND window, unsigned msg, std::intptr_t wParam, std::intptr_t lParam);
// The timers currently running on a window.
int TimerCount(HWND window);
