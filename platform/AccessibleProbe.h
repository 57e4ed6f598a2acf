#pragma once

#include <string>
#include <vector>

#include "Accessibility.h"

class TControl;
class TEdit;
class TForm;

// What the desktop's assistive tools read of a control through the toolkit's accessibility
// interface, as a screen reader finds it: for tests, tools and benchmarks.
struct TAccessibleNode {
    bool exists = false;
    std::string role;  // the toolkit's name of the role: "CheckBox", "Button", "StaticText", ...
    std::string name;
    std::string description;
    TAccessibleState state;
    std::vector<std::string> actions;
    TRect screen;  // device-independent pixels
    int childCount = 0;
};

TAccessibleNode AccessibleNodeOf(TControl* control);
// Runs a named action the way a screen reader does, through the toolkit's interface.
void RunAccessibleAction(TControl* control, const std::string& action);
// Reads every node of the form's window (menu bar included) as a tool walking the whole tree
// does; returns how many there are.
int WalkAccessibleTree(TForm* form);
// How many interfaces have been made for controls without a window of their own.
int GraphicAccessibleCount();

// Text an input method commits into an edit, as the toolkit delivers it.
void NativeInputMethodCommit(TEdit* edit, const std::string& utf8);
// Text dragged from elsewhere and dropped onto an edit at its end.
void NativeDropText(TEdit* edit, const std::string& utf8);
