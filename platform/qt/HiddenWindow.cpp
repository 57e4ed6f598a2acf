/*
 * Timers for windows that are never shown. AllocateHWnd makes a QObject that holds the window
 * method. SetTimer starts a Qt timer and records our id against Qt's, and timerEvent maps Qt's id
 * back to send WM_TIMER with our id in WParam.
 */
#include "../HiddenWindow.h"

#include <QObject>
#include <QTimerEvent>

#include <map>

#include "../Application.h"
#include "TestSwitches.h"

struct THiddenWindow : QObject {
    explicit THiddenWindow(TWndMethod m) : method(std::move(m)) {}

    void timerEvent(QTimerEvent* event) override
    {
        // A linear search by Qt's id, since the map is keyed by ours.
        for (const auto& [id, qtId] : timers)
            if (qtId == event->timerId()) {
                TMessage message{WM_TIMER, static_cast<std::intptr_t>(id), 0, 0};
                // The window procedure reports its own errors; nothing may reach the loop.
                Guarded([&] { method(message); });
                return;
            }
    }

    TWndMethod method;
    std::map<unsigned, int> timers;  // our id -> Qt's
};

HWND AllocateHWnd(TWndMethod method) { return new THiddenWindow(std::move(method)); }

void DeallocateHWnd(HWND window) { delete window; }

unsigned SetTimer(HWND window, unsigned id, unsigned milliseconds)
{
    if (!window || TestSwitches().refuseTimers) return 0;
    // Setting an id that is already running restarts it: the old Qt timer stops first.
    KillTimer(window, id);
    const int qtId = window->startTimer(static_cast<int>(milliseconds));
    // Qt returns 0 when it cannot start a timer; nothing is recorded then.
    if (qtId == 0) return 0;
    window->timers[id] = qtId;
    // An id of 0 still reports success as 1, since 0 means failure.
    return id == 0 ? 1 : id;
}

bool KillTimer(HWND window, unsigned id)
{
    if (!window) return false;
    auto it = window->timers.find(id);
    if (it == window->timers.end()) return false;
    window->killTimer(it->second);
    window->timers.erase(it);
    return true;
}

std::intptr_t DefWindowProc(HWND, unsigned, std::intptr_t, std::intptr_t) { return 0; }

int TimerCount(HWND window) { return window ? static_cast<int>(window->timers.size()) : 0; }
