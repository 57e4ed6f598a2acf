/*
 * Implements the base control: geometry with size checks and anchoring, properties that can follow
 * the parent (color, font, hint display, bidi mode), and mouse message handling. Three globals are
 * shared by all controls: the control under the mouse, the capture control and a stack of
 * TAliveCheck records for handling still under way. The destructor clears the first two when they
 * are the dying control or lie inside it, and marks its own alive checks gone, so handling stops
 * once Gone holds. WndProc hands mouse messages to MouseMessage, which runs the default handler
 * first, then capture, Click, DblClick and the mouse events.
 */
#include "Controls.h"

#include <algorithm>
#include <utility>

#include "Menus.h"
#include "WinControl.h"

namespace {

TControl* mouseControl = nullptr;
TControl* captureControl = nullptr;

// The checks of the controls whose message handling is under way, innermost first.
TAliveCheck* dispatching = nullptr;

bool IsDoubleClick(unsigned msg)
{
    return msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
}

// Whether a control moved from code, not by its parent's anchors or alignment.
bool PlacedByHand(const TWinControl* parent);

}  // namespace

TControl* MouseControl() { return mouseControl; }

void SetMouseControl(TControl* control)
{
    // Setting the same control again sends nothing.
    if (control == mouseControl) return;
    TControl* old = mouseControl;
    mouseControl = control;
    // Both windows take up their cursor before any enter or leave message goes out.
    ShowCursorOf(old);
    ShowCursorOf(control);
    if (old) old->Perform(CM_MOUSELEAVE, 0, 0);
    // A leave handler may have moved the mouse control on, or freed the new one.
    if (control && mouseControl == control) control->Perform(CM_MOUSEENTER, 0, 0);
}

void ShowCursorOf(TControl* control)
{
    // A graphic control without a parent has no window to show its cursor, so nothing happens.
    if (auto* window = dynamic_cast<TWinControl*>(control))
        window->UpdateCursor();
    else if (control && control->Parent())
        control->Parent()->UpdateCursor();
}

TControl* CaptureControl() { return captureControl; }

void SetCaptureControl(TControl* control) { captureControl = control; }

bool ContainsControl(const TControl* outer, const TControl* inner)
{
    // Walks up from inner, so a control contains itself; a null inner gives false.
    for (const TControl* c = inner; c; c = c->Parent())
        if (c == outer) return true;
    return false;
}

// Each check pushes itself on the dispatching stack and its destructor pops it, so checks must end
// in the reverse order of their creation, as stack objects do.
TAliveCheck::TAliveCheck(const TControl* control) : control_(control), outer_(dispatching) { dispatching = this; }

TAliveCheck::~TAliveCheck() { dispatching = outer_; }

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl()
{
    // A control that goes says nothing more; the next move finds what lies under the mouse.
    if (mouseControl && ContainsControl(this, mouseControl)) mouseControl = nullptr;
    if (captureControl && ContainsControl(this, captureControl)) captureControl = nullptr;
    // Every check still on the stack for this control is marked, so the handling below it sees
    // Gone and touches nothing more.
    for (TAliveCheck* d = dispatching; d; d = d->outer_)
        if (d->control_ == this) d->gone_ = true;
    AccessibleChanged(this, acGone);
    if (parent_) parent_->RemoveControl(this);
}

void TControl::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // A freed popup menu is forgotten, so ContextPopup never reaches it.
    if (operation == opRemove && component == popupMenu_) popupMenu_ = nullptr;
}

void TControl::SetPopupMenu(TPopupMenu* menu)
{
    if (menu == popupMenu_) return;
    // The old menu is released before the new one is registered, so only the menu in use can
    // notify.
    if (popupMenu_) RemoveFreeNotification(popupMenu_);
    popupMenu_ = menu;
    if (menu) FreeNotification(menu);
}

TBiDiMode TControl::BiDiMode() const
{
    // Follows the parent only while ParentBiDiMode holds and there is a parent; a control without
    // a parent uses its own value.
    return parentBiDiMode_ && parent_ ? parent_->BiDiMode() : biDiMode_;
}

void TControl::SetBiDiMode(TBiDiMode value)
{
    // The same value still counts while following the parent: setting it ends the following and
    // fires BiDiModeChanged.
    if (value == biDiMode_ && !parentBiDiMode_) return;
    biDiMode_ = value;
    parentBiDiMode_ = false;
    BiDiModeChanged();
}

void TControl::SetParentBiDiMode(bool value)
{
    if (value == parentBiDiMode_) return;
    // On ending the following, the parent's current mode is copied so the effective mode does not
    // jump.
    if (!value && parent_) biDiMode_ = parent_->BiDiMode();
    parentBiDiMode_ = value;
    BiDiModeChanged();
}

void TControl::BiDiModeChanged() { Invalidate(); }

bool TControl::ShowHint() const { return parentShowHint_ && parent_ ? parent_->ShowHint() : showHint_; }

void TControl::SetShowHint(bool value)
{
    // No equality check here: any call ends following the parent.
    showHint_ = value;
    parentShowHint_ = false;
}

void TControl::SetParentShowHint(bool value)
{
    if (value == parentShowHint_) return;
    if (!value && parent_) showHint_ = parent_->ShowHint();
    parentShowHint_ = value;
}

std::string HintOf(const TControl* control)
{
    while (control && !control->ShowHint()) control = control->Parent();
    // A control without a hint of its own shows its parent's.
    while (control && control->Hint().empty()) control = control->Parent();
    // The second loop starts from the first control whose ShowHint holds and does not check
    // ShowHint again. Example: a button whose ShowHint holds but whose Hint is empty, on a panel
    // hinted "Save|Writes the file", yields "Save".
    if (!control) return {};
    const std::string& hint = control->Hint();
    // Everything before the first "|"; a hint without one is returned whole.
    return hint.substr(0, hint.find('|'));
}

void TControl::SetCursor(TCursor value)
{
    if (value == cursor_) return;
    cursor_ = value;
    ShowCursorOf(this);
}

void TControl::SetParent(TWinControl* parent)
{
    if (parent == parent_) return;
    // Only a control named as its own parent is refused here.
    if (parent == this) return;
    if (parent_) {
        // The old spot is invalidated while the control still belongs to the old parent, so that
        // area repaints.
        Invalidate();
        parent_->RemoveControl(this);
    }
    if (parent) {
        parent->InsertControl(this);
        // The anchor origin is taken against the new parent's client size.
        UpdateAnchorRules();
        Invalidate();
        RequestAlign();
    }
}

void TControl::SetParentComponent(TComponent* parent)
{
    if (auto* window = dynamic_cast<TWinControl*>(parent)) SetParent(window);
}

bool TControl::CanResize(int& newWidth, int& newHeight)
{
    bool resize = true;
    // resize starts true; the handler may change the size or set it false to refuse.
    if (OnCanResize) OnCanResize(this, newWidth, newHeight, resize);
    return resize;
}

void TControl::ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight)
{
    if (OnConstrainedResize) OnConstrainedResize(this, minWidth, minHeight, maxWidth, maxHeight);
}

bool TControl::CheckNewSize(int& width, int& height)
{
    // The handler is asked only when the size changes; a pure move skips it.
    if ((width != width_ || height != height_) && !CanResize(width, height)) return false;
    // The handler works on a copy, so the stored constraints never change. A maximum of 0 means no
    // limit, and the minimum is applied last, so it wins over a smaller maximum. Example: Min
    // 20x0, Max 100x0: a request of 150x10 gives 100x10, one of -5x10 gives 20x10.
    TSizeConstraints c = constraints_;
    ConstrainedResize(c.MinWidth, c.MinHeight, c.MaxWidth, c.MaxHeight);
    if (c.MaxWidth > 0) width = std::min(width, c.MaxWidth);
    if (c.MaxHeight > 0) height = std::min(height, c.MaxHeight);
    width = std::max({width, c.MinWidth, 0});
    height = std::max({height, c.MinHeight, 0});
    return true;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    if (!CheckNewSize(width, height)) return;
    // Nothing happens when the checked bounds equal the current ones.
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    const bool resized = width != width_ || height != height_;
    // The old area is invalidated, then the new one once the bounds are stored.
    Invalidate();
    if (parent_) parent_->paintPending_ = true;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Invalidate();
    // Moves made by the parent's own alignment or anchors leave the anchor origin alone, so
    // anchors keep measuring from the last placement by hand.
    if (PlacedByHand(parent_)) {
        UpdateAnchorRules();
        // An aligned control that changes its own size moves its aligned siblings.
        if (align_ != alNone) RequestAlign();
    }
    // Resize runs only on a change of size, after the new bounds are stored.
    if (resized) Resize();
}

void TControl::UpdateAnchorRules()
{
    anchorOrigin_ = BoundsRect();
    // Without a parent the recorded size is (0,0).
    anchorParentSize_ = parent_ ? TPoint{parent_->ClientWidth(), parent_->ClientHeight()} : TPoint{};
}

void TControl::SetAnchors(TAnchors value)
{
    anchors_ = value;
    UpdateAnchorRules();
}

void TControl::Resize()
{
    if (OnResize) OnResize(this);
}

TPoint TControl::ClientOrigin() const
{
    // A control without a parent takes its own left and top as its origin; each child adds its
    // offset to its parent's client origin. Example: parent client origin (110,70) and a control
    // at (5,5) give (115,75).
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
    // Invalidate runs while the control is visible in both directions, so its area is marked
    // whichever way it goes.
    if (!value) Invalidate();
    visible_ = value;
    if (value) Invalidate();
    if (parent_) parent_->paintPending_ = true;
    RequestAlign();
    // Hiding the control under the mouse, or one holding it, sends CM_MOUSELEAVE at once; a null
    // mouse control is never contained.
    if (!value && ContainsControl(this, mouseControl)) SetMouseControl(nullptr);
    AccessibleChanged(this, value ? acShown : acHidden);
}

void TControl::SetEnabled(bool value)
{
    if (!ChangeValue(enabled_, value)) return;
    Invalidate();
    if (!value && ContainsControl(this, mouseControl)) SetMouseControl(nullptr);
    AccessibleChanged(this, acEnabled);
}

bool TControl::Showing() const
{
    // A window without a parent is a form: on screen when visible.
    if (!parent_) return visible_ && dynamic_cast<const TWinControl*>(this);
    return visible_ && parent_->Showing();
}

void TControl::SetAlign(TAlign value)
{
    if (ChangeValue(align_, value)) RequestAlign();
}

void TControl::RequestAlign()
{
    // Nothing aligns during loading: Loaded asks again once the layout exists. The whole parent
    // realigns, not just this control.
    if (parent_ && align_ != alNone && !InState(csLoading))
        parent_->AlignControls(parent_->ClientWidth(), parent_->ClientHeight());
}

void TControl::SetConstraints(const TSizeConstraints& value)
{
    constraints_ = value;
    // Calling SetBounds with the current bounds applies the new limits through CheckNewSize.
    SetBounds(left_, top_, width_, height_);
}

void TControl::SetAutoSize(bool value)
{
    if (value == autoSize_) return;
    autoSize_ = value;
    // During loading the sizing waits for Loaded.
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
    // Unlike font and bidi mode, turning this off keeps the control's earlier color_ and does not
    // copy the parent's.
    if (ChangeValue(parentColor_, value)) Invalidate();
}

const TFont& TControl::Font() const
{
    // The reference is to the parent's font, so it changes with the parent's.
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
    AccessibleChanged(this, acName);
}

void TControl::SetName(const std::string& name)
{
    // The caption follows the name until someone sets it, as at design time.
    const bool follow = controlStyle_.Contains(csSetCaption) && caption_ == Name() && !InState(csLoading);
    // follow is decided before the name changes, since it compares the caption with the old name.
    TComponent::SetName(name);
    if (follow) SetCaption(name);
}

void TControl::Click()
{
    if (OnClick) OnClick(this);
}

void TControl::DblClick()
{
    if (OnDblClick) OnDblClick(this);
}

std::intptr_t TControl::Perform(unsigned msg, std::intptr_t wParam, std::intptr_t lParam)
{
    // Result starts at 0 and is whatever the handlers leave in it.
    TMessage message{msg, wParam, lParam, 0};
    WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_PARENTBIDIMODECHANGED:
        if (parentBiDiMode_) BiDiModeChanged();
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // A window learns that the mouse came to or left it or any control inside it.
        if (parent_)
            parent_->Perform(message.Msg, 0, message.LParam ? message.LParam : reinterpret_cast<std::intptr_t>(this));
        return;
    default:
        if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST)
            MouseMessage(message);
        else
            DefaultHandler(message);
    }
}

void TControl::MouseMessage(TMessage& message)
{
    // A control that takes no double clicks takes the second press of one as a press.
    if (IsDoubleClick(message.Msg) && !controlStyle_.Contains(csDoubleClicks))
        message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    // Registered before any handler runs; after each call that could free this control, Gone is
    // checked before members are touched.
    const TAliveCheck alive(this);
    DefaultHandler(message);
    if (alive.Gone()) return;
    const TPoint p = LParamToPoint(message.LParam);
    TShiftState shift = MouseKeysToShiftState(message.WParam);
    const bool capture = controlStyle_.Contains(csCaptureMouse);
    switch (message.Msg) {
    case WM_MOUSEMOVE: MouseMove(shift, p.X, p.Y); return;
    case WM_LBUTTONDOWN:
        if (capture) SetCaptureControl(this);
        // The press arms the click; a press without csClickEvents disarms any earlier one.
        clicked_ = controlStyle_.Contains(csClickEvents);
        MouseDown(mbLeft, shift, p.X, p.Y);
        return;
    case WM_LBUTTONDBLCLK:
        if (capture) SetCaptureControl(this);
        if (controlStyle_.Contains(csClickEvents)) DblClick();
        // DblClick runs before MouseDown, which gets ssDouble to mark the second press.
        if (!alive.Gone()) MouseDown(mbLeft, shift.Include(ssDouble), p.X, p.Y);
        return;
    case WM_LBUTTONUP:
        // The capture ends only on the left button's release.
        if (captureControl == this) SetCaptureControl(nullptr);
        // A click is a press and a release on the same control.
        if (std::exchange(clicked_, false) && ClientRect().Contains(p)) Click();
        if (!alive.Gone()) MouseUp(mbLeft, shift, p.X, p.Y);
        return;
    case WM_RBUTTONDOWN: MouseDown(mbRight, shift, p.X, p.Y); return;
    case WM_RBUTTONDBLCLK: MouseDown(mbRight, shift.Include(ssDouble), p.X, p.Y); return;
    case WM_RBUTTONUP:
        MouseUp(mbRight, shift, p.X, p.Y);
        // The context menu opens after OnMouseUp, unless that handler freed the control.
        if (!alive.Gone()) ContextPopup(p);
        return;
    case WM_MBUTTONDOWN: MouseDown(mbMiddle, shift, p.X, p.Y); return;
    case WM_MBUTTONDBLCLK: MouseDown(mbMiddle, shift.Include(ssDouble), p.X, p.Y); return;
    case WM_MBUTTONUP: MouseUp(mbMiddle, shift, p.X, p.Y); return;
    // Other mouse messages, the wheel among them, stop after the default handler.
    default: return;
    }
}

void TControl::ContextPopup(TPoint p)
{
    // The control's own menu, else the nearest parent's, as the classic context menu goes up.
    for (TControl* c = this; c; c = c->Parent())
        if (TPopupMenu* menu = c->PopupMenu()) {
            // The point is converted from this control even when the menu belongs to a parent, so
            // the menu opens where the click was.
            const TPoint screen = ClientToScreen(p);
            menu->Popup(screen.X, screen.Y);
            return;
        }
}

void TControl::DefaultHandler(TMessage&) {}

// The base control marks nothing; TGraphicControl passes its area to the parent.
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
    // The last place in the parent's list is the front and place 0 the back.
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
    // The loading state is cleared first, so the sizing and RequestAlign that loading held back
    // now run.
    TComponent::Loaded();
    if (autoSize_) AdjustSize();
    RequestAlign();
}

namespace {

// True with no parent; false while the parent is arranging its children.
bool PlacedByHand(const TWinControl* parent) { return !parent || !parent->Arranging(); }

}  // namespace

void TGraphicControl::Invalidate()
{
    // A graphic control's area is its bounds in the parent's client; the parent repaints it.
    if (Parent()) Parent()->InvalidateRect(BoundsRect());
}

void TGraphicControl::Update()
{
    if (Parent()) Parent()->Update();
}

void TGraphicControl::PaintOn(TBitmap& surface, TPoint origin, const TRect& clip)
{
    // The canvas is detached when PaintOn returns or Paint throws, so it never stays on the
    // surface afterwards.
    struct Detach {
        TCanvas& canvas;
        ~Detach() { canvas.Detach(); }
    } detach{canvas_};
    // Both the canvas origin and the clip are shifted by origin. Example: origin (4,4), a control
    // at (10,10) sized 20x20, clip (0,0,15,100): canvas origin (14,14), clip (14,14,19,34).
    canvas_.Attach(&surface, {origin.X + Left(), origin.Y + Top()}, BoundsRect().Intersect(clip).Offset(origin.X, origin.Y));
    Paint();
}
