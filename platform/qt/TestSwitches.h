#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "../Types.h"

// Where the testing library makes the machine stand in for a test. The program never sets
// them: it does not link that library.
struct TTestSwitches {
    std::function<TPoint()> cursorPos;
    std::optional<std::pair<TRect, TRect>> screen;  // the screen and its work area
    // Answers every message box.
    std::function<int(const std::string& text, const std::string& caption, unsigned flags)> messageBox;
    // Told of a box that no one answers instead of showing it; the box then answers IDCANCEL.
    std::function<void(const std::string& box)> unansweredBox;
    bool refuseTimers = false;
};

TTestSwitches& TestSwitches();
