#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Types.h"

// Platform services. Tests stand in for the machine through Testing.h.

TPoint GetCursorPos();

class TControl;
class TForm;

// The control under the cursor: a graphic or windowed control, or the form whose frame or menu
// bar the cursor is on; none over other programs. False while a mouse button is held: the
// window that took the press keeps the mouse until its release.
bool FindControlAtCursor(TControl*& control);

// Delivers a message to a form through its window procedure once the current handler is
// done; dropped when the form is gone by then.
void PostMessage(TForm* form, unsigned msg, std::intptr_t wParam, std::intptr_t lParam);

// Runs the program on Qt's offscreen display with screens of this logical size side by side,
// one for each device pixel ratio given; call before Application->Initialize. For tests,
// benchmarks and the snapshot tool.
void UseOffscreenDisplay(int width, int height, const std::vector<double>& scales = {1});

// The screen and its work area (the screen less panels and docks).
TRect ScreenRect();
TRect WorkAreaRect();
// The window a window manager makes of a maximised one: the work area less a caption of this
// many device pixels (managers draw frames in device pixels, whatever our ratio), in logical
// pixels as the window will report it.
TRect MaximizedWindowRect(int caption);

constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_RETRYCANCEL = 0x0005;
constexpr unsigned MB_ICONERROR = 0x0010;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONWARNING = 0x0030;
constexpr unsigned MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_DEFBUTTON2 = 0x0100;
constexpr unsigned MB_SETFOREGROUND = 0x10000;
constexpr unsigned MB_TOPMOST = 0x40000;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDRETRY = 4;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// A modal message box for people; tests answer it through Testing.h.
int MessageBox(const std::string& text, const std::string& caption, unsigned flags);
