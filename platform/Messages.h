#pragma once

#include <cstdint>

#include "Types.h"

struct TMessage {
    unsigned Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

constexpr unsigned WM_ACTIVATE = 0x0006;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_TIMER = 0x0113;
constexpr unsigned WM_QUERYNEWPALETTE = 0x030F;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;
constexpr unsigned WM_MBUTTONDBLCLK = 0x0209;
constexpr unsigned WM_MOUSEFIRST = WM_MOUSEMOVE;
constexpr unsigned WM_MOUSELAST = WM_MBUTTONDBLCLK;
constexpr unsigned WM_USER = 0x0400;

constexpr unsigned CM_BASE = 0xB000;
constexpr unsigned CM_ACTIVATE = CM_BASE + 0;
constexpr unsigned CM_DEACTIVATE = CM_BASE + 1;
constexpr unsigned CM_DIALOGKEY = CM_BASE + 5;
constexpr unsigned CM_ENTER = CM_BASE + 10;
constexpr unsigned CM_EXIT = CM_BASE + 11;
constexpr unsigned CM_MOUSEENTER = CM_BASE + 19;
constexpr unsigned CM_MOUSELEAVE = CM_BASE + 20;
constexpr unsigned CM_PARENTBIDIMODECHANGED = CM_BASE + 61;

constexpr int WA_INACTIVE = 0;
constexpr int WA_ACTIVE = 1;
constexpr int WA_CLICKACTIVE = 2;

// Classic virtual-key codes; letters and digits are their upper-case characters ('A', '7').
constexpr unsigned short VK_BACK = 0x08;
constexpr unsigned short VK_RETURN = 0x0D;
constexpr unsigned short VK_ESCAPE = 0x1B;
constexpr unsigned short VK_SPACE = 0x20;
constexpr unsigned short VK_END = 0x23;
constexpr unsigned short VK_HOME = 0x24;
constexpr unsigned short VK_LEFT = 0x25;
constexpr unsigned short VK_UP = 0x26;
constexpr unsigned short VK_RIGHT = 0x27;
constexpr unsigned short VK_DOWN = 0x28;
constexpr unsigned short VK_DELETE = 0x2E;

// Mouse messages: WParam holds the buttons and keys held down, LParam the point in the
// receiver's client coordinates, x in the low and y in the high 16 bits, both signed.
constexpr std::intptr_t MK_LBUTTON = 0x0001;
constexpr std::intptr_t MK_RBUTTON = 0x0002;
constexpr std::intptr_t MK_SHIFT = 0x0004;
constexpr std::intptr_t MK_CONTROL = 0x0008;
constexpr std::intptr_t MK_MBUTTON = 0x0010;
// The classic flags name no Alt key; the layer carries it in a bit of its own.
constexpr std::intptr_t MK_ALT = 0x0100;

constexpr std::intptr_t PointToLParam(TPoint p)
{
    const std::uint32_t x = static_cast<std::uint16_t>(p.X), y = static_cast<std::uint16_t>(p.Y);
    return static_cast<std::intptr_t>(x | y << 16);
}

constexpr TPoint LParamToPoint(std::intptr_t lParam)
{
    return {static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)};
}

constexpr std::intptr_t MouseKeys(TShiftState shift)
{
    return (shift.Contains(ssLeft) ? MK_LBUTTON : 0) | (shift.Contains(ssRight) ? MK_RBUTTON : 0) |
           (shift.Contains(ssMiddle) ? MK_MBUTTON : 0) | (shift.Contains(ssShift) ? MK_SHIFT : 0) |
           (shift.Contains(ssCtrl) ? MK_CONTROL : 0) | (shift.Contains(ssAlt) ? MK_ALT : 0);
}

constexpr TShiftState MouseKeysToShiftState(std::intptr_t keys)
{
    TShiftState shift;
    if (keys & MK_LBUTTON) shift.Include(ssLeft);
    if (keys & MK_RBUTTON) shift.Include(ssRight);
    if (keys & MK_MBUTTON) shift.Include(ssMiddle);
    if (keys & MK_SHIFT) shift.Include(ssShift);
    if (keys & MK_CONTROL) shift.Include(ssCtrl);
    if (keys & MK_ALT) shift.Include(ssAlt);
    return shift;
}

// The message a press, release or double click of a button sends.
constexpr unsigned ButtonDownMessage(TMouseButton button)
{
    return button == mbRight ? WM_RBUTTONDOWN : button == mbMiddle ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
}
constexpr unsigned ButtonUpMessage(TMouseButton button) { return ButtonDownMessage(button) + 1; }
constexpr unsigned ButtonDblClkMessage(TMouseButton button) { return ButtonDownMessage(button) + 2; }

// Key messages: WParam holds the virtual key (WM_KEYDOWN, WM_KEYUP, CM_DIALOGKEY) or the typed
// character (WM_CHAR); LParam the key data. Of its flags the classic one for Alt is kept; Shift
// and Ctrl, which the classic library reads from the keyboard's state, ride in bits it reserves.
constexpr std::intptr_t KF_SHIFTDOWN = 0x02000000;
constexpr std::intptr_t KF_CTRLDOWN = 0x04000000;
constexpr std::intptr_t KF_ALTDOWN = 0x20000000;

constexpr std::intptr_t KeyData(TShiftState shift)
{
    return (shift.Contains(ssShift) ? KF_SHIFTDOWN : 0) | (shift.Contains(ssCtrl) ? KF_CTRLDOWN : 0) |
           (shift.Contains(ssAlt) ? KF_ALTDOWN : 0);
}

constexpr TShiftState KeyDataToShiftState(std::intptr_t keyData)
{
    TShiftState shift;
    if (keyData & KF_SHIFTDOWN) shift.Include(ssShift);
    if (keyData & KF_CTRLDOWN) shift.Include(ssCtrl);
    if (keyData & KF_ALTDOWN) shift.Include(ssAlt);
    return shift;
}

class TBitmap;

// What WM_PAINT paints on, passed by address in its WParam: area (client coordinates) of the
// receiver goes into surface, where its client origin lies at origin.
struct TPaintTarget {
    TBitmap& Surface;
    TPoint Origin;
    TRect Area;
};

inline std::intptr_t PaintTargetToWParam(const TPaintTarget& target) { return reinterpret_cast<std::intptr_t>(&target); }
inline const TPaintTarget& WParamToPaintTarget(std::intptr_t wParam)
{
    return *reinterpret_cast<const TPaintTarget*>(wParam);
}
