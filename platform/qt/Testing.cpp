#include "../Testing.h"

#include "TestSwitches.h"

// Each function sets one field of the shared TestSwitches() record and replaces any earlier value.
// RestoreScreen empties the screen override, and SetTimersRefused turns timer refusal on or off.
void SetCursorPosHook(std::function<TPoint()> hook) { TestSwitches().cursorPos = std::move(hook); }

void OverrideScreen(const TRect& screen, const TRect& workArea) { TestSwitches().screen = std::make_pair(screen, workArea); }

void RestoreScreen() { TestSwitches().screen.reset(); }

void SetMessageBoxHook(std::function<int(const std::string&, const std::string&, unsigned)> hook)
{
    TestSwitches().messageBox = std::move(hook);
}

void FailOnMessageBox(std::function<void(const std::string& box)> fail) { TestSwitches().unansweredBox = std::move(fail); }

void SetTimersRefused(bool refused) { TestSwitches().refuseTimers = refused; }
