#pragma once

#include <QPointer>
#include <QWidget>

#include "../Handle.h"
#include "InputBridge.h"

// Draws area (widget coordinates) of widget into surface, the widget's origin at origin.
void RenderWidget(QWidget* widget, TBitmap& surface, TPoint origin, const TRect& area);

// Paints now what is waiting to be painted in widget's window, and nothing else, as the
// classic update of a window does: QWidget::repaint would paint the whole widget.
void PaintPendingNow(QWidget* widget);

// The pointer over widget, by the classic cursor numbers (see TWinHandle::SetCursor).
void ShowCursor(QWidget* widget, int cursor);
// The shape of a classic cursor number; the arrow for crDefault.
Qt::CursorShape CursorShape(int cursor);

// A handle over one QWidget; the native controls and surfaces build on it. The widget is
// bound to its control, so the mouse and the keyboard found on it reach the model.
class QtHandle : public TWinHandle {
public:
    QtHandle(QWidget* widget, TWinControl* control) : widget_(widget) { BindWidget(widget, control); }
    ~QtHandle() override { delete widget_.data(); }

    void SetBounds(const TRect& r) override;
    void SetVisible(bool visible) override { widget_->setVisible(visible); }
    void SetEnabled(bool enabled) override { widget_->setEnabled(enabled); }
    void SetText(const std::string&) override {}
    void SetParentHandle(TWinHandle* parent) override;
    void Raise() override { widget_->raise(); }
    void Invalidate(const TRect& area) override { widget_->update(area.Left, area.Top, area.Width(), area.Height()); }
    void Update() override { PaintPendingNow(widget_); }
    void SetFocus() override { widget_->setFocus(Qt::OtherFocusReason); }
    void SetRightToLeft(bool rightToLeft) override
    {
        widget_->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    void SetCursor(int cursor) override { ShowCursor(widget_, cursor); }
    void Render(TBitmap& surface, TPoint origin, const TRect& area) override { RenderWidget(widget_, surface, origin, area); }
    void* ClientWidget() override { return widget_.data(); }

protected:
    QWidget* Widget() const { return widget_.data(); }

private:
    QPointer<QWidget> widget_;
};
