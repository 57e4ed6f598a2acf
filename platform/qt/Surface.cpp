#include "Surface.h"

#include <QMouseEvent>
#include <QPainter>

#include "../Application.h"
#include "QtGraphics.h"
#include "QtHandle.h"
#include "QtInput.h"

Surface::Surface(TWinControl* control, QWidget* parent) : QWidget(parent), control_(control)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void Surface::paintEvent(QPaintEvent*)
{
    // The whole buffer: a graphic child may capture what lies under it.
    Guarded([&] { control_->PaintWindow(buffer_, control_->ClientRect()); });
    QPainter painter(this);
    painter.drawImage(0, 0, ImageView(buffer_));
}

void Surface::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Guarded([&] { control_->NativeMouseDown(ToMouseButton(event->button()), ToShiftState(event), p.x(), p.y()); });
}

void Surface::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Guarded([&] { control_->NativeMouseUp(ToMouseButton(event->button()), ToShiftState(event), p.x(), p.y()); });
}

void Surface::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Guarded([&] { control_->NativeMouseMove(ToShiftState(event), p.x(), p.y()); });
}

std::unique_ptr<TWinHandle> NewSurfaceHandle(TWinControl* control)
{
    return std::make_unique<QtHandle>(new Surface(control, nullptr), control);
}
