#include "Controls.h"

#include <algorithm>

#include "WinControl.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl()
{
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_) return;
    if (parent == this) return;
    if (parent_) {
        Invalidate();
        parent_->RemoveControl(this);
    }
    if (parent) {
        parent->InsertControl(this);
        Invalidate();
    }
}

void TControl::SetParentComponent(TComponent* parent)
{
    if (auto* window = dynamic_cast<TWinControl*>(parent)) SetParent(window);
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    const TSizeConstraints& c = constraints_;
    if (c.MaxWidth > 0) width = std::min(width, c.MaxWidth);
    if (c.MaxHeight > 0) height = std::min(height, c.MaxHeight);
    width = std::max({width, c.MinWidth, 0});
    height = std::max({height, c.MinHeight, 0});
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const bool resized = width != width_ || height != height_;
    Invalidate();
    if (parent_) parent_->paintPending_ = true;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    if (resized) Resize();
}

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

TPoint TControl::ClientOrigin() const
{
    if (!parent_) return {left_, top_};
    const TPoint p = parent_->ClientOrigin();
    return {p.X + left_, p.Y + top_};
}

TPoint TControl::ClientToScreen(TPoint p) const
{
    const TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const
{
    const TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

void TControl::SetVisible(bool value)
{
    if (value == visible_) return;
    if (!value) Invalidate();
    visible_ = value;
    if (value) Invalidate();
    if (parent_) parent_->paintPending_ = true;
}

void TControl::SetEnabled(bool value)
{
    if (ChangeValue(enabled_, value)) Invalidate();
}

bool TControl::Showing() const { return visible_ && parent_ && parent_->Showing(); }

void TControl::SetAlign(TAlign value)
{
    if (ChangeValue(align_, value)) RequestAlign();
}

void TControl::RequestAlign()
{
    if (parent_ && align_ != alNone) parent_->AlignControls(parent_->ClientWidth(), parent_->ClientHeight());
}

void TControl::SetConstraints(const TSizeConstraints& value)
{
    constraints_ = value;
    SetBounds(left_, top_, width_, height_);
}

void TControl::SetAutoSize(bool value)
{
    if (value == autoSize_) return;
    autoSize_ = value;
    if (value && !InState(csLoading)) AdjustSize();
}

bool TControl::CanAutoSize(int&, int&) { return false; }

void TControl::AdjustSize()
{
    // An empty content never collapses the control to nothing.
    int w = width_, h = height_;
    if (CanAutoSize(w, h) && w > 0 && h > 0) SetBounds(left_, top_, w, h);
}

TColor TControl::Color() const { return parentColor_ && parent_ ? parent_->Color() : color_; }

void TControl::SetColor(TColor value)
{
    if (value == color_ && !parentColor_) return;
    color_ = value;
    parentColor_ = false;
    Invalidate();
}

void TControl::SetParentColor(bool value)
{
    if (ChangeValue(parentColor_, value)) Invalidate();
}

const TFont& TControl::Font() const
{
    if (parentFont_ && parent_) return parent_->Font();
    return font_;
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    parentFont_ = false;
    FontChanged();
}

void TControl::SetParentFont(bool value)
{
    if (value == parentFont_) return;
    if (!value && parent_) font_ = parent_->Font();
    parentFont_ = value;
    FontChanged();
}

void TControl::FontChanged()
{
    AdjustSize();
    Invalidate();
}

void TControl::SetCaption(const std::string& value)
{
    if (value == caption_) return;
    caption_ = value;
    AdjustSize();
    Invalidate();
}

void TControl::SetName(const std::string& name)
{
    // The caption follows the name until someone sets it, as at design time.
    const bool follow = controlStyle_.Contains(csSetCaption) && caption_ == Name() && !InState(csLoading);
    TComponent::SetName(name);
    if (follow) SetCaption(name);
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

std::intptr_t TControl::Perform(unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
{
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // A window learns that the mouse came to or left it or any control inside it.
        if (parent_)
            parent_->Perform(message.Msg, 0, message.LParam ? message.LParam : reinterpret_cast<std::intptr_t>(this));
        return;
    default:
        DefaultHandler(message);
    }
}

void TControl::DefaultHandler(TMessage&) {}

void TControl::Invalidate() {}

void TControl::Update() {}

void TControl::Repaint()
{
    Invalidate();
    Update();
}

void TControl::BringToFront()
{
    if (!parent_) return;
    parent_->MoveControl(this, parent_->ControlCount() - 1);
}

void TControl::SendToBack()
{
    if (!parent_) return;
    parent_->MoveControl(this, 0);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::Loaded()
{
    TComponent::Loaded();
    if (autoSize_) AdjustSize();
    RequestAlign();
}

void TGraphicControl::Invalidate()
{
    if (Parent()) Parent()->InvalidateRect(BoundsRect());
}

void TGraphicControl::Update()
{
    if (Parent()) Parent()->Update();
}

void TGraphicControl::PaintOn(TBitmap& surface, const TRect& clip)
{
    struct Detach {
        TCanvas& canvas;
        ~Detach() { canvas.Detach(); }
    } detach{canvas_};
    canvas_.Attach(&surface, {Left(), Top()}, BoundsRect().Intersect(clip));
    Paint();
}
