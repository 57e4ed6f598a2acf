#include <QApplication>
#include <QWidget>

#include "../Controls.h"
#include "../Services.h"
#include "FormWindow.h"
#include "InputBridge.h"

namespace {

// The form whose frame holds p, where no window of ours holds it in its client area: the
// stay-on-top ones lie above the others. The model's bounds are the outer frame, known at
// once, where the window manager tells Qt the frame's size only some time after mapping.
TForm* FrameAt(TPoint p)
{
    TForm* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* form = dynamic_cast<FormWindow*>(window);
        if (!form || !form->isVisible() || form->isMinimized() || !form->Form()->BoundsRect().Contains(p)) continue;
        if (!found || form->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) found = form->Form();
    }
    return found;
}

}  // namespace

bool FindControlAtCursor(TControl*& control)
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return false;
    const TPoint cursor = GetCursorPos();
    const QPoint p(cursor.X, cursor.Y);
    QWidget* widget = QApplication::widgetAt(p);
    // A tool tip stands beside the pointer, never in its way.
    if (widget && widget->window()->windowType() == Qt::ToolTip) widget = nullptr;
    if (!widget) {
        control = FrameAt(cursor);
        return true;
    }
    control = ControlAt(widget, p);
    // A disabled window lets the mouse through to its parent, as it takes no input.
    while (control && !control->Enabled()) control = control->Parent();
    // The menu bar is part of the window's frame.
    if (auto* form = dynamic_cast<FormWindow*>(widget->window()); !control && form) control = form->Form();
    return true;
}
