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
// in memory as 32-bit pixels; otherwise an empty bitmap. Painting there directly, at the
// window's device pixel ratio, spares a second buffer of the whole client area and a copy.
TBitmap WindowPixels(QPainter& painter, QSize size)
{
    QPaintEngine* engine = painter.isActive() ? painter.paintEngine() : nullptr;
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) return {};
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    // Our pixels are opaque, so they are valid premultiplied ones too.
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return {};
    if (!image->isDetached()) return {};
    const QTransform& toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22()) return {};
    const TPixelGrid grid{ScreenScale(image->devicePixelRatio()), {}};
    if (qAbs(toDevice.m11() - grid.Scale) > 1e-9) return {};
    const QRect part(QPoint(qRound(toDevice.dx()), qRound(toDevice.dy())), QSize(grid.X(size.width()), grid.Y(size.height())));
    if (part.isEmpty() || !image->rect().contains(part)) return {};
    auto* first = reinterpret_cast<std::uint32_t*>(image->scanLine(part.y())) + part.x();
    return TBitmap::Over(first, size.width(), size.height(), static_cast<int>(image->bytesPerLine() / 4), grid);
}

// Where the window's pixels are out of reach (a grab into a pixmap): the asked part alone,
// painted on the device's grid and handed to Qt.
void PaintThroughImage(QPainter& painter, TWinControl* control, const QRect& r)
{
    const TPixelGrid grid{ScreenScale(painter.device()->devicePixelRatioF()), {r.x(), r.y()}};
    TBitmap part;
    part.SetSize(r.width(), r.height(), grid);
    const TPaintTarget target{part, {-r.x(), -r.y()}, Bounds(r.x(), r.y(), r.width(), r.height())};
    control->Perform(WM_PAINT, PaintTargetToWParam(target), 0);
    painter.drawImage(r.topLeft(), ImageView(part));
}

void SendMouse(TWinControl* control, unsigned msg, const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    Guarded([&] { control->Perform(msg, MouseKeys(ToShiftState(event)), PointToLParam({p.x(), p.y()})); });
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
    for (const QRect& r : event->region())
        Guarded([&] {
            if (window.Empty())
                PaintThroughImage(painter, control_, r);
            else {
                const TPaintTarget target{window, {0, 0}, Bounds(r.x(), r.y(), r.width(), r.height())};
                control_->Perform(WM_PAINT, PaintTargetToWParam(target), 0);
            }
        });
}

void Surface::mousePressEvent(QMouseEvent* event)
{
    SendMouse(control_, ButtonDownMessage(ToMouseButton(event->button())), event);
}

void Surface::mouseDoubleClickEvent(QMouseEvent* event)
{
    SendMouse(control_, ButtonDblClkMessage(ToMouseButton(event->button())), event);
}

void Surface::mouseReleaseEvent(QMouseEvent* event)
{
    SendMouse(control_, ButtonUpMessage(ToMouseButton(event->button())), event);
}

void Surface::mouseMoveEvent(QMouseEvent* event) { SendMouse(control_, WM_MOUSEMOVE, event); }

std::unique_ptr<TWinHandle> NewSurfaceHandle(TWinControl* control)
{
    return std::make_unique<QtHandle>(new Surface(control, nullptr), control);
}
