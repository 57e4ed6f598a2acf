#pragma once

#include <string>
#include <vector>

#include "StdCtrls.h"

class TForm;
class TWinControl;

// A person's input given to a control's native widget the way the toolkit delivers it, and
// what the widget then shows: for tests and tools that must go through the real widget.
// Each makes the control's handle when it has none.

// Presses and releases a key; the event carries the text the keyboard would type with it.
void NativeKey(TWinControl* control, unsigned short key, TShiftState shift = {});
// Types each character of the text as a key press of its own.
void NativeType(TWinControl* control, const std::string& text);
// A click at a point of the control's client area.
void NativeClick(TWinControl* control, int x, int y, TMouseButton button = mbLeft);
// The mouse moving to a point of the control's client area with no button down.
void NativeMouseMove(TWinControl* control, int x, int y);
// A left double click there: press, release, the second press as a double click, release.
void NativeDoubleClick(TWinControl* control, int x, int y);
// The Paste command of the text editor's own context menu.
void NativePaste(TWinControl* control);
std::string NativeText(TWinControl* control);
TCheckBoxState NativeCheckState(TWinControl* control);

// The form's menu bar as it shows, pending changes applied: each entry's caption, then its
// submenu's entries, each nested one a space further in.
std::vector<std::string> NativeMenuBar(TForm* form);
// Chooses the entry the captions lead to from the menu bar, as a click on it would.
void NativeMenuChoose(TForm* form, const std::vector<std::string>& path);

// The maximise button of the form's title bar, and whether its window shows maximised.
void NativeMaximize(TForm* form);
bool NativeMaximized(TForm* form);
// The tool tip that shows once the mouse rests at a point of the control's client area; empty
// for none.
std::string NativeToolTip(TWinControl* control, int x, int y);
// Whether the pointer over the control's client area has the shape of that cursor number.
bool NativeCursorShows(TWinControl* control, int cursor);

// The system clipboard's text.
std::string ClipboardText();
void SetClipboardText(const std::string& text);
