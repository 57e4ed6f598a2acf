#pragma once

#include <QInputEvent>
#include <QMouseEvent>

#include "../Types.h"

inline TMouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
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
    if (auto* mouse = dynamic_cast<const QMouseEvent*>(event)) {
        if (mouse->buttons() & Qt::LeftButton) shift.Include(ssLeft);
        if (mouse->buttons() & Qt::RightButton) shift.Include(ssRight);
        if (mouse->buttons() & Qt::MiddleButton) shift.Include(ssMiddle);
    }
    return shift;
}
