#pragma once

#include <memory>
#include <string>

#include "Types.h"

class TBitmap;

// The native side of a windowed control. The model owns the truth; a handle mirrors it and
// reports user input back. Made by the Qt bridge on demand.
class TWinHandle {
public:
    virtual ~TWinHandle() = default;
    // Client-area bounds in the parent's client coordinates (a window's: on the screen).
    virtual void SetBounds(const TRect& bounds) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetParentHandle(TWinHandle* parent) = 0;
    virtual void Raise() = 0;
    virtual void Invalidate(const TRect& area) = 0;
    virtual void Update() = 0;
    virtual void SetFocus() = 0;
    virtual void SetRightToLeft(bool rightToLeft) = 0;
    // The pointer's shape over the window, by the classic cursor numbers; 0 (crDefault) gives
    // the native window's own, else its parent's.
    virtual void SetCursor(int cursor) = 0;
    // Draws area (client coordinates) of the native window's current look into surface, where
    // its client origin lies at origin.
    virtual void Render(TBitmap& surface, TPoint origin, const TRect& area) = 0;
    // Where the native windows of child controls go.
    virtual void* ClientWidget() = 0;
};

class TMenu;

// The native side of a form: a top-level window with a menu bar above its client area.
class TFormHandle : public TWinHandle {
public:
    virtual void ShowWindow(int windowState) = 0;
    virtual void SetMenu(TMenu* menu) = 0;
    // The smallest client area (menu bar included) the user may size the window to.
    virtual void SetMinimumSize(int width, int height) = 0;
    virtual void SetFrame(int borderStyle, bool stayOnTop) = 0;
    virtual void Activate() = 0;
    // The whole window as it is on the screen, menu bar included.
    virtual TBitmap Grab() = 0;
};
