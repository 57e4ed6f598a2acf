#include "Surface.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include "../Application.h"
#include "QtGraphics.h"
#include "QtHandle.h"
#include "QtInput.h"

namespace {

// The window's own pixels under the widget while it paints, when the window system keeps them
// in memory as 32-bit pixels, one to a device pixel; otherwise an empty bitmap. Painting
// there directly spares a second buffer of the whole client area and a copy of it each time.
TBitmap WindowPixels(QPainter& painter, QSize size)
{
    QPaintEngine* engine = painter.isActive() ? painter.paintEngine() : nullptr;
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return {};
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    // Our pixels are opaque, so they are valid premultiplied ones too.
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return {};
    if (image->devicePixelRatio() != 1.0 || !image->isDetached()) return {};
    const QTransform& toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxTranslate) return {};
    const QRect part(QPoint(qRound(toDevice.dx()), qRound(toDevice.dy())), size);
    if (part.isEmpty() || !image->rect().contains(part)) return {};
    auto* first = reinterpret_cast<std::uint32_t*>(image->scanLine(part.y())) + part.x();
    return TBitmap::Over(first, part.width(), part.height(), static_cast<int>(image->bytesPerLine() / 4));
}

}  // namespace

Surface::Surface(TWinControl* control, QWidget* parent) : QWidget(parent), control_(control)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

bool Surface::event(QEvent* event)
{
    // Activation changes none of our pixels, yet QWidget would repaint the whole surface for it
    // whenever the style's active and inactive colours differ. The native children still hear.
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::WindowDeactivate) return QWidget::event(event);
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isVisible() && !widget->isWindow()) QCoreApplication::sendEvent(widget, event);
    }
    return true;
}

void Surface::paintEvent(QPaintEvent* event)
{
    // Only the region asked for: the window's other widgets share its pixels.
    QPainter painter(this);
    TBitmap window = WindowPixels(painter, size());
    const bool direct = !window.Empty();
    if (!direct && (buffer_.Width() != width() || buffer_.Height() != height()))
        Guarded([&] { buffer_.SetSize(width(), height()); });
    TBitmap& surface = direct ? window : buffer_;
    for (const QRect& r : event->region()) {
        Guarded([&] { control_->PaintWindow(surface, {0, 0}, Bounds(r.x(), r.y(), r.width(), r.height())); });
        if (!direct) painter.drawImage(r, ImageView(buffer_), r);
    }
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
