#pragma once

#include <vector>

class TWinControl;

// The windowed controls that Tab walks through inside a container, in order: its children by
// TabOrder (those without one after them, in their order), each followed by its own.
std::vector<TWinControl*> TabOrderList(TWinControl* container);
// Where Tab (forward) or Shift+Tab moves the focus from current inside form: the next control
// in the list that is a tab stop and can take the focus, round the end; none when there is none.
TWinControl* NextTabControl(TWinControl* form, TWinControl* current, bool forward);
