#include "QtHandle.h"

#include <QCoreApplication>

#include "QtGraphics.h"

void QtHandle::SetBounds(const TRect& r)
{
    const QRect geometry(r.Left, r.Top, r.Width(), r.Height());
    if (widget_->geometry() != geometry) widget_->setGeometry(geometry);
}

// A widget given a new parent is hidden; the model pushes its visibility next.
void QtHandle::SetParentHandle(TWinHandle* parent)
{
    widget_->setParent(parent ? static_cast<QWidget*>(parent->ClientWidget()) : nullptr);
}

void PaintPendingNow(QWidget* widget)
{
    // The window's pending paints wait for one posted request; deliver it now.
    if (widget) QCoreApplication::sendPostedEvents(widget->window(), QEvent::UpdateRequest);
}

void RenderWidget(QWidget* widget, TBitmap& surface, TPoint origin, const TRect& area)
{
    QImage view = ImageView(surface);
    if (view.isNull() || area.IsEmpty()) return;
    // Qt puts the top-left corner of the region at the offset.
    widget->render(&view, QPoint(origin.X + area.Left, origin.Y + area.Top),
                   QRegion(area.Left, area.Top, area.Width(), area.Height()));
}
