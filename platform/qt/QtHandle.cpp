#include "QtHandle.h"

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

void QtHandle::Render(TBitmap& into)
{
    into.SetSize(widget_->width(), widget_->height());
    QImage view = ImageView(into);
    if (!view.isNull()) widget_->render(&view);
}
