/*
 * Converts Qt input to the classic model's terms: mouse buttons, shift states and virtual key
 * codes. For mouse events, the shift state also includes the held mouse buttons. Letters and
 * digits keep their own codes, a short table names the other keys, and any other key gives 0.
 */
#pragma once

#include <QInputEvent>
#include <QMouseEvent>

#include <utility>

#include "../Messages.h"

inline TMouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    // Every other button, no button included, counts as the left one.
    default: return mbLeft;
    }
}

inline TShiftState ToShiftState(const QInputEvent* event)
{
    TShiftState shift;
    const Qt::KeyboardModifiers m = event->modifiers();
    if (m & Qt::ShiftModifier) shift.Include(ssShift);
    if (m & Qt::AltModifier) shift.Include(ssAlt);
    if (m & Qt::ControlModifier) shift.Include(ssCtrl);
    // Only mouse events carry button state, and buttons() lists the buttons held during the event.
    if (auto* mouse = dynamic_cast<const QMouseEvent*>(event)) {
        if (mouse->buttons() & Qt::LeftButton) shift.Include(ssLeft);
        if (mouse->buttons() & Qt::RightButton) shift.Include(ssRight);
        if (mouse->buttons() & Qt::MiddleButton) shift.Include(ssMiddle);
    }
    return shift;
}

// The keys with a classic virtual key of their own; letters and digits are their own codes.
inline constexpr std::pair<int, unsigned short> VirtualKeys[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},    {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},          {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},    {Qt::Key_Delete, VK_DELETE}};

inline bool IsLetterOrDigitKey(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

// The classic virtual key of a key of the keyboard; 0 for keys it has none for.
inline unsigned short ToVirtualKey(int key)
{
    // Qt's codes for A to Z and 0 to 9 are their ASCII values, so they are returned unchanged.
    // Keypad Enter and Return both give VK_RETURN.
    if (IsLetterOrDigitKey(key)) return static_cast<unsigned short>(key);
    for (auto [qtKey, virtualKey] : VirtualKeys)
        if (qtKey == key) return virtualKey;
    return 0;
}
