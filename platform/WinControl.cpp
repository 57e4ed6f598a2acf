#include "WinControl.h"

#include <algorithm>

TWinControl::TWinControl(TComponent* owner) : TControl(owner)
{
    SetControlStyle(ControlStyle().Include(csAcceptsControls));
}

TWinControl::~TWinControl()
{
    // Children go with their window, last first, before the window's own native side.
    while (!controls_.empty()) delete controls_.back();
    DestroyHandle();
}

int TWinControl::IndexOfControl(const TControl* control) const
{
    auto it = std::find(controls_.begin(), controls_.end(), control);
    return it == controls_.end() ? -1 : static_cast<int>(it - controls_.begin());
}

void TWinControl::MoveControl(TControl* control, int index)
{
    const int from = IndexOfControl(control);
    if (from < 0) return;
    index = std::clamp(index, 0, ControlCount() - 1);
    if (index == from) return;
    controls_.erase(controls_.begin() + from);
    controls_.insert(controls_.begin() + index, control);
    if (auto* window = dynamic_cast<TWinControl*>(control); window && window->handle_ && index == ControlCount() - 1)
        window->handle_->Raise();
    control->Invalidate();
}

void TWinControl::InsertControl(TControl* control)
{
    controls_.push_back(control);
    control->parent_ = this;
    paintPending_ = true;
}

void TWinControl::RemoveControl(TControl* control)
{
    auto it = std::find(controls_.begin(), controls_.end(), control);
    if (it == controls_.end()) return;
    controls_.erase(it);
    control->parent_ = nullptr;
    if (mouseCapture_ == control) mouseCapture_ = nullptr;
    paintPending_ = true;
}

void TWinControl::SetParent(TWinControl* parent)
{
    if (parent == Parent()) return;
    TControl::SetParent(parent);
    if (!handle_) {
        if (parent && parent->HandleAllocated()) HandleNeeded();
        return;
    }
    if (parent && parent->HandleAllocated()) {
        handle_->SetParentHandle(parent->Handle());
        PushBounds();
        handle_->SetVisible(Visible());
    } else {
        DestroyHandle();
    }
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    const int oldClientWidth = ClientWidth(), oldClientHeight = ClientHeight();
    TControl::SetBounds(left, top, width, height);
    PushBounds();
    if (ClientWidth() != oldClientWidth || ClientHeight() != oldClientHeight)
        AlignControls(oldClientWidth, oldClientHeight);
}

void TWinControl::PushBounds()
{
    if (handle_) handle_->SetBounds(HandleBounds());
}

void TWinControl::SetVisible(bool value)
{
    TControl::SetVisible(value);
    if (handle_) handle_->SetVisible(Visible());
}

void TWinControl::SetEnabled(bool value)
{
    TControl::SetEnabled(value);
    if (handle_) handle_->SetEnabled(Enabled());
}

void TWinControl::SetCaption(const std::string& value)
{
    TControl::SetCaption(value);
    if (handle_) handle_->SetText(Caption());
}

TWinHandle* TWinControl::Handle()
{
    if (!handle_) {
        // Making the parent's window makes its children's, this one's among them.
        if (Parent()) Parent()->HandleNeeded();
        if (!handle_) {
            handle_ = CreateHandle();
            InitializeHandle();
        }
    }
    return handle_.get();
}

std::unique_ptr<TWinHandle> TWinControl::CreateHandle() { return NewSurfaceHandle(this); }

void TWinControl::InitializeHandle()
{
    if (Parent()) handle_->SetParentHandle(Parent()->Handle());
    PushBounds();
    handle_->SetText(Caption());
    handle_->SetEnabled(Enabled());
    handle_->SetVisible(Visible());
    for (TControl* control : controls_)
        if (auto* window = dynamic_cast<TWinControl*>(control)) window->HandleNeeded();
}

void TWinControl::DestroyHandle()
{
    if (!handle_) return;
    for (TControl* control : controls_)
        if (auto* window = dynamic_cast<TWinControl*>(control)) window->DestroyHandle();
    handle_.reset();
}

void TWinControl::Invalidate()
{
    paintPending_ = true;
    if (handle_) handle_->Invalidate(ClientRect());
}

void TWinControl::InvalidateRect(const TRect& area)
{
    paintPending_ = true;
    if (handle_) handle_->Invalidate(area);
}

void TWinControl::Update()
{
    if (handle_) handle_->Update();
}

void TWinControl::PaintWindow(TBitmap& buffer, const TRect& area)
{
    if (buffer.Width() != ClientWidth() || buffer.Height() != ClientHeight()) buffer.SetSize(ClientWidth(), ClientHeight());
    TCanvas& canvas = buffer.Canvas();
    canvas.Brush = {Color(), bsSolid};
    canvas.FillRect(area);
    PaintContent(buffer);
    // By index: a child's paint may resize it, never add or remove controls.
    for (size_t i = 0; i < controls_.size(); ++i) {
        auto* graphic = dynamic_cast<TGraphicControl*>(controls_[i]);
        if (graphic && graphic->Visible() && !graphic->BoundsRect().Intersect(area).IsEmpty())
            graphic->PaintOn(buffer, area);
    }
}

void TCustomControl::PaintContent(TBitmap& buffer)
{
    struct Detach {
        TCanvas& canvas;
        ~Detach() { canvas.Detach(); }
    } detach{canvas_};
    canvas_.Attach(&buffer, {0, 0}, {0, 0, buffer.Width(), buffer.Height()});
    Paint();
}

void TWinControl::PaintTo(TBitmap& bitmap)
{
    // A paint that changes the layout (a control centring or turning itself) asks for
    // another; the native loop would run it next, so run it here too.
    for (int pass = 0; pass < 4; ++pass) {
        paintPending_ = false;
        bitmap.SetSize(ClientWidth(), ClientHeight());
        if (OwnPainted())
            PaintWindow(bitmap, ClientRect());
        else if (Handle())
            handle_->Render(bitmap);
        for (size_t i = 0; i < controls_.size(); ++i) {
            auto* window = dynamic_cast<TWinControl*>(controls_[i]);
            if (!window || !window->Visible()) continue;
            TBitmap child;
            window->PaintTo(child);
            const TRect r = window->BoundsRect();
            bitmap.Canvas().CopyRect({r.Left, r.Top, r.Left + child.Width(), r.Top + child.Height()}, child.Canvas(),
                                     {0, 0, child.Width(), child.Height()});
        }
        if (!paintPending_) break;
    }
}

TControl* TWinControl::ControlAtPos(TPoint p) const
{
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        auto* graphic = dynamic_cast<TGraphicControl*>(*it);
        if (graphic && graphic->Visible() && graphic->Enabled() && graphic->BoundsRect().Contains(p)) return graphic;
    }
    return nullptr;
}

void TWinControl::NativeMouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TControl* target = ControlAtPos({x, y});
    mouseCapture_ = target;
    if (target)
        target->MouseDown(button, shift, x - target->Left(), y - target->Top());
    else
        MouseDown(button, shift, x, y);
}

void TWinControl::NativeMouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    TControl* target = mouseCapture_;
    mouseCapture_ = nullptr;
    if (!target) target = this;
    const TPoint local = target == this ? TPoint{x, y} : TPoint{x - target->Left(), y - target->Top()};
    target->MouseUp(button, shift, local.X, local.Y);
    // The handler may have freed the control; a child that is gone has left the list.
    if (target != this && IndexOfControl(target) < 0) return;
    // A click is a press and a release on the same control.
    if (button == mbLeft && target->ControlStyle().Contains(csClickEvents) && target->ClientRect().Contains(local))
        target->Click();
}

void TWinControl::NativeMouseMove(TShiftState shift, int x, int y)
{
    TControl* target = mouseCapture_ ? mouseCapture_ : ControlAtPos({x, y});
    if (target)
        target->MouseMove(shift, x - target->Left(), y - target->Top());
    else
        MouseMove(shift, x, y);
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    AlignControls(ClientWidth(), ClientHeight());
}

void TWinControl::AlignControls(int oldClientWidth, int oldClientHeight)
{
    if (aligning_) return;
    aligning_ = true;
    const int dw = ClientWidth() - oldClientWidth, dh = ClientHeight() - oldClientHeight;
    TRect rest = ClientRect();
    for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient})
        for (TControl* c : std::vector<TControl*>(controls_)) {
            if (c->Align() != kind || !c->Visible()) continue;
            switch (kind) {
            case alTop:
                c->SetBounds(rest.Left, rest.Top, rest.Width(), c->Height());
                rest.Top += c->Height();
                break;
            case alBottom:
                c->SetBounds(rest.Left, rest.Bottom - c->Height(), rest.Width(), c->Height());
                rest.Bottom -= c->Height();
                break;
            case alLeft:
                c->SetBounds(rest.Left, rest.Top, c->Width(), rest.Height());
                rest.Left += c->Width();
                break;
            case alRight:
                c->SetBounds(rest.Right - c->Width(), rest.Top, c->Width(), rest.Height());
                rest.Right -= c->Width();
                break;
            default:
                c->SetBounds(rest.Left, rest.Top, rest.Width(), rest.Height());
            }
        }
    if ((dw != 0 || dh != 0) && oldClientWidth > 0 && oldClientHeight > 0)
        for (TControl* c : std::vector<TControl*>(controls_))
            if (c->Align() == alNone) ApplyAnchors(c, dw, dh, oldClientWidth, oldClientHeight);
    aligning_ = false;
}

void TWinControl::ApplyAnchors(TControl* c, int dw, int dh, int oldClientWidth, int oldClientHeight)
{
    const TAnchors a = c->Anchors();
    int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
    // Anchored to both sides: stretch; to the far side: follow it; to neither: keep the
    // proportional centre.
    if (a.Contains(akLeft) && a.Contains(akRight))
        width += dw;
    else if (a.Contains(akRight))
        left += dw;
    else if (!a.Contains(akLeft))
        left = (2 * left + width) * ClientWidth() / oldClientWidth / 2 - width / 2;
    if (a.Contains(akTop) && a.Contains(akBottom))
        height += dh;
    else if (a.Contains(akBottom))
        top += dh;
    else if (!a.Contains(akTop))
        top = (2 * top + height) * ClientHeight() / oldClientHeight / 2 - height / 2;
    c->SetBounds(left, top, width, height);
}
