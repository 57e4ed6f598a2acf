/*
 * Keeps a window's child controls in paint order and, when needed, a native handle, and routes
 * messages between them. WndProc handles focus, paint and key messages itself and hands each mouse
 * message to the graphic child under the pointer or holding capture. PerformNative wraps WndProc
 * and reports whether the message reached DefaultHandler. Handle makes native windows lazily, the
 * parent's first, and DestroyHandle removes the children's before its own. PaintTo paints
 * synchronously through PaintTree, and a change of client size sets children by alignment, then by
 * anchors.
 */
#include "WinControl.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <limits>

#include "Application.h"
#include "SysUtils.h"

TWinControl::TWinControl(TComponent* owner) : TControl(owner)
{
    SetControlStyle(ControlStyle().Include(csAcceptsControls));
}

TWinControl::~TWinControl()
{
    // Children go with their window, last first, before the window's own native side.
    while (!controls_.empty()) TComponent::Free(controls_.back());
    // A form being freed has no outer form to tell; any other control makes its form forget it
    // before the native side goes.
    if (TForm* form = GetParentForm(this); form && form != this) form->ControlGone(this);
    // By now each child has been freed, and each child's window went with it, so only this
    // control's own window is left.
    DestroyHandle();
}

void TWinControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    // Focus messages return without reaching DefaultHandler, so PerformNative reports false for
    // them.
    case CM_ENTER: DoEnter(); return;
    case CM_EXIT: DoExit(); return;
    case WM_PAINT: {
        // The WParam carries the target that PaintTree packed with PaintTargetToWParam; the same
        // surface, origin and area go on to PaintWindow.
        const TPaintTarget& target = WParamToPaintTarget(message.WParam);
        PaintWindow(target.Surface, target.Origin, target.Area);
        return;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: KeyMessage(message); return;
    // Result must come in as 0, or no control is asked; the first child that sets it nonzero ends
    // the loop.
    case CM_DIALOGKEY:
        // Each control in turn, until one answers.
        for (size_t i = 0; i < controls_.size() && message.Result == 0; ++i) controls_[i]->WndProc(message);
        return;
    default:
        // Only a mouse message that a graphic child took stops here; every other message, mouse
        // messages for this window included, goes on to TControl::WndProc.
        if (message.Msg >= WM_MOUSEFIRST && message.Msg <= WM_MOUSELAST && ChildMouseMessage(message)) return;
        TControl::WndProc(message);
    }
}

void TWinControl::DefaultHandler(TMessage& message)
{
    // Only the exact message that PerformNative is running counts, so a message a handler sends
    // with Perform does not mark the outer one as reached.
    if (&message == nativeMessage_) nativeDefault_ = true;
}

bool TWinControl::PerformNative(TMessage& message)
{
    const TAliveCheck alive(this);
    // Saved so a PerformNative nested in a handler leaves the outer call's message and flag as
    // they were.
    TMessage* const outerMessage = std::exchange(nativeMessage_, &message);
    const bool outerDefault = std::exchange(nativeDefault_, false);
    // Put back for the native message around this one, also when a handler throws; a control
    // a handler freed keeps nothing, and its widget must not act.
    struct Restore {
        TWinControl& control;
        const TAliveCheck& alive;
        TMessage* message;
        bool reached;
        ~Restore()
        {
            if (alive.Gone()) return;
            control.nativeMessage_ = message;
            control.nativeDefault_ = reached;
        }
    } restore{*this, alive, outerMessage, outerDefault};
    WndProc(message);
    // The return value is read before Restore puts back the outer call's state.
    return !alive.Gone() && nativeDefault_;
}

void TWinControl::KeyMessage(TMessage& message)
{
    const TShiftState shift = KeyDataToShiftState(message.LParam);
    // The original key is kept so that a message sent with key 0 still reaches the default
    // handler; there, 0 means no key rather than a key the handler took.
    const std::intptr_t sent = message.WParam;
    const TAliveCheck alive(this);
    if (message.Msg == WM_CHAR) {
        char key = static_cast<char>(message.WParam);
        KeyPress(key);
        // Cast through unsigned char so a char above 127 goes back as a positive value: char -23
        // becomes 233, not a negative WParam.
        message.WParam = static_cast<unsigned char>(key);
    } else {
        auto key = static_cast<unsigned short>(message.WParam);
        if (message.Msg == WM_KEYDOWN)
            KeyDown(key, shift);
        else
            KeyUp(key, shift);
        message.WParam = key;
    }
    // A key taken by its handler goes no further, nor one whose handler freed the control.
    if (!alive.Gone() && (message.WParam != 0 || sent == 0)) DefaultHandler(message);
}

void TWinControl::KeyDown(unsigned short&, TShiftState) {}

void TWinControl::KeyUp(unsigned short&, TShiftState) {}

void TWinControl::KeyPress(char&) {}

void TWinControl::DoEnter()
{
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit()
{
    if (OnExit) OnExit(this);
}

bool TWinControl::CanFocus() const
{
    const TControl* c = this;
    // The loop checks this control and each ancestor except the topmost one; the check after the
    // loop covers the top. A control with no parent passes only when it is itself a visible,
    // enabled form.
    for (; c->Parent(); c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    // The top must be a form that is on screen.
    return dynamic_cast<const TForm*>(c) && c->Visible() && c->Enabled();
}

bool TWinControl::Focused() const
{
    const TForm* form = GetParentForm(const_cast<TWinControl*>(this));
    // Both must agree: a control that is active in a form which does not have the screen's focus
    // is not focused.
    return form && form->FocusedControl() == this && Screen->FocusedForm() == form;
}

void TWinControl::SetFocus()
{
    TForm* form = GetParentForm(this);
    if (!form || !CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    form->FocusControl(this);
}

// The parent's value is used while parentCtl3D_ is set and a parent exists; otherwise the
// control's own ctl3D_ is used.
bool TWinControl::Ctl3D() const { return parentCtl3D_ && Parent() ? Parent()->Ctl3D() : ctl3D_; }

void TWinControl::SetCtl3D(bool value)
{
    // Setting a value detaches the control from its parent, so the same value still counts as a
    // change while parentCtl3D_ was on.
    if (value == ctl3D_ && !parentCtl3D_) return;
    ctl3D_ = value;
    parentCtl3D_ = false;
    Ctl3DChanged();
}

void TWinControl::SetParentCtl3D(bool value)
{
    if (value == parentCtl3D_) return;
    // Switching to an own value starts from the parent's current one, so the look stays the same
    // until SetCtl3D is called.
    if (!value && Parent()) ctl3D_ = Parent()->Ctl3D();
    parentCtl3D_ = value;
    Ctl3DChanged();
}

void TWinControl::Ctl3DChanged()
{
    Invalidate();
    // Only windowed children that follow their parent are told; a child with its own value keeps
    // it, and its subtree is not visited.
    for (TControl* control : controls_)
        if (auto* window = dynamic_cast<TWinControl*>(control); window && window->ParentCtl3D()) window->Ctl3DChanged();
}

void TWinControl::BiDiModeChanged()
{
    TControl::BiDiModeChanged();
    if (handle_) handle_->SetRightToLeft(UseRightToLeftReading());
    for (TControl* control : controls_)
        if (control->ParentBiDiMode()) control->Perform(CM_PARENTBIDIMODECHANGED, 0, 0);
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
    // from >= 0 ensures at least one control, so the range is valid: with 3 controls, an index of
    // 9 becomes 2.
    index = std::clamp(index, 0, ControlCount() - 1);
    if (index == from) return;
    controls_.erase(controls_.begin() + from);
    controls_.insert(controls_.begin() + index, control);
    // Only a move to the end, the top of the paint order, raises the native window; other moves
    // leave the native stacking as it was.
    if (auto* window = dynamic_cast<TWinControl*>(control); window && window->handle_ && index == ControlCount() - 1)
        window->handle_->Raise();
    control->Invalidate();
}

void TWinControl::InsertControl(TControl* control)
{
    // Appended, so a new child paints on top; no check is made for duplicates, and parent_ is set
    // directly through the friend declaration.
    controls_.push_back(control);
    control->parent_ = this;
    paintPending_ = true;
}

void TWinControl::RemoveControl(TControl* control)
{
    // From the back: a window frees its children last first.
    auto it = std::find(controls_.rbegin(), controls_.rend(), control);
    if (it == controls_.rend()) return;
    // std::next(it).base() turns the reverse iterator into the forward iterator of the same
    // element.
    controls_.erase(std::next(it).base());
    control->parent_ = nullptr;
    // A capture held by the removed control, or by something inside it, is cleared.
    if (ContainsControl(control, CaptureControl())) SetCaptureControl(nullptr);
    paintPending_ = true;
}

void TWinControl::SetParent(TWinControl* parent)
{
    if (parent == Parent()) return;
    // The old form must not keep focus on a control that leaves it.
    if (TForm* form = GetParentForm(this); form && form != this && GetParentForm(parent) != form) form->ControlGone(this);
    TControl::SetParent(parent);
    if (!handle_) {
        // Without a native window, one is made only when the control is shown and its new parent
        // already has one; otherwise it waits until it is shown or asked for.
        if (Visible() && parent && parent->HandleAllocated()) HandleNeeded();
        return;
    }
    if (parent && parent->HandleAllocated()) {
        handle_->SetParentHandle(parent->Handle());
        PushBounds();
        handle_->SetVisible(Visible());
    } else {
        // Moving under a parent that has no window, or to no parent, removes this window and its
        // children's.
        DestroyHandle();
    }
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    // Taken before the change, so a move that keeps the client size skips realignment.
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
    if (handle_)
        handle_->SetVisible(Visible());
    else if (Visible() && Parent() && Parent()->HandleAllocated())
        HandleNeeded();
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
        // Making the parent's window makes its shown children's, this one's perhaps among them.
        if (Parent()) Parent()->HandleNeeded();
        // The parent's InitializeHandle may already have made this window, which is why the check
        // is repeated.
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
    handle_->SetRightToLeft(UseRightToLeftReading());
    handle_->SetEnabled(Enabled());
    handle_->SetVisible(Visible());
    UpdateCursor();
    // A hidden child gets its window when it is first shown, or asked for it.
    for (TControl* control : controls_)
        if (auto* window = dynamic_cast<TWinControl*>(control); window && window->Visible()) window->HandleNeeded();
}

void TWinControl::DestroyHandle()
{
    if (!handle_) return;
    // Children's windows go first, then this one.
    for (TControl* control : controls_)
        if (auto* window = dynamic_cast<TWinControl*>(control)) window->DestroyHandle();
    handle_.reset();
}

void TWinControl::Invalidate()
{
    // The flag is set even without a handle, so PaintTo's loop sees the request.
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

void TWinControl::PaintWindow(TBitmap& surface, TPoint origin, const TRect& area)
{
    TCanvas canvas;
    // The clip is area moved into surface coordinates; area itself is in client coordinates.
    canvas.Attach(&surface, origin, area.Offset(origin.X, origin.Y));
    canvas.Brush = {Color(), bsSolid};
    canvas.FillRect(area);
    PaintContent(surface, origin, area);
    // By index: a child's paint may resize it, never add or remove controls.
    for (size_t i = 0; i < controls_.size(); ++i) {
        auto* graphic = dynamic_cast<TGraphicControl*>(controls_[i]);
        // Only graphic children are drawn here; windowed children are painted by PaintTree over
        // the same surface.
        if (graphic && graphic->Visible() && !graphic->BoundsRect().Intersect(area).IsEmpty())
            graphic->PaintOn(surface, origin, area);
    }
}

void TCustomControl::PaintContent(TBitmap& surface, TPoint origin, const TRect& area)
{
    struct Detach {
        TCanvas& canvas;
        // Detaches on every exit, Paint throwing included, so canvas_ never keeps a surface after
        // the paint.
        ~Detach() { canvas.Detach(); }
    } detach{canvas_};
    canvas_.Attach(&surface, origin, area.Offset(origin.X, origin.Y));
    Paint();
}

void TWinControl::PaintTo(TBitmap& bitmap)
{
    // A paint that changes the layout (a control centring or turning itself) asks for
    // another; the native loop would run it next, so run it here too.
    for (int pass = 0; pass < 4; ++pass) {
        bitmap.SetSize(ClientWidth(), ClientHeight());
        if (!PaintTree(bitmap, {0, 0}, ClientRect())) break;
    }
}

// Windowed children paint straight into the same bitmap, each clipped to what its parents
// show of it: however deep or large the tree, painting needs no memory of its own.
bool TWinControl::PaintTree(TBitmap& surface, TPoint origin, const TRect& area)
{
    // Cleared before painting, so only a request made during this paint is reported.
    paintPending_ = false;
    if (OwnPainted()) {
        const TPaintTarget target{surface, origin, area};
        Perform(WM_PAINT, PaintTargetToWParam(target), 0);
    } else if (Handle())
        handle_->Render(surface, origin, area);
    bool again = false;
    for (size_t i = 0; i < controls_.size(); ++i) {
        auto* window = dynamic_cast<TWinControl*>(controls_[i]);
        if (!window || !window->Visible()) continue;
        const TRect r = window->BoundsRect();
        // The child's shown part in its own client coordinates: with area (0,0,100,100) and a
        // child at (80,10,120,40), this gives (0,0,20,30).
        const TRect shown = area.Intersect(r).Offset(-r.Left, -r.Top);
        // The call comes before || again, so each child paints even after one has asked for
        // another pass.
        if (!shown.IsEmpty()) again = window->PaintTree(surface, {origin.X + r.Left, origin.Y + r.Top}, shown) || again;
    }
    return again || paintPending_;
}

TControl* TWinControl::ControlAtPos(TPoint p) const
{
    // Searched from the end, so the child painted last, which is on top, wins.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        auto* graphic = dynamic_cast<TGraphicControl*>(*it);
        if (graphic && graphic->Visible() && graphic->Enabled() && graphic->BoundsRect().Contains(p)) return graphic;
    }
    return nullptr;
}

void TWinControl::UpdateCursor()
{
    if (!handle_) return;
    TControl* under = MouseControl();
    const bool child = under && under->Parent() == this && !dynamic_cast<TWinControl*>(under);
    // A windowed child sets its cursor on its own window, so only a graphic child of this window
    // can lend its cursor.
    handle_->SetCursor(child && under->Cursor() != crDefault ? under->Cursor() : Cursor());
}

bool TWinControl::ChildMouseMessage(TMessage& message)
{
    const TPoint p = LParamToPoint(message.LParam);
    TControl* hit = ControlAtPos(p);
    const bool release = message.Msg == WM_LBUTTONUP || message.Msg == WM_RBUTTONUP || message.Msg == WM_MBUTTONUP;
    // Any mouse message that is neither a move nor a button release counts as a press.
    const bool press = message.Msg != WM_MOUSEMOVE && !release;
    // The control under the mouse follows moves and presses.
    if (!release) SetMouseControl(hit ? hit : this);
    // A press ends what an earlier one captured: its release went elsewhere (a modal window
    // took it).
    if (press) SetCaptureControl(nullptr);
    // While this window holds the mouse its children get nothing; a graphic child that holds
    // it gets everything. A windowed control holds it through its own native window.
    TControl* capture = CaptureControl();
    if (capture == this) return false;
    const bool childCapture = capture && capture->Parent() == this && !dynamic_cast<TWinControl*>(capture);
    TControl* target = childCapture ? capture : hit;
    if (!target) return false;
    // Coordinates are made relative to the target, which lies in this window's client area.
    const TPoint local{p.X - target->Left(), p.Y - target->Top()};
    message.Result = target->Perform(message.Msg, message.WParam, PointToLParam(local));
    return true;
}

void TWinControl::Loaded()
{
    TControl::Loaded();
    AlignControls(ClientWidth(), ClientHeight());
}

void TWinControl::AlignControls(int oldClientWidth, int oldClientHeight)
{
    // Guards against re-entry while children are placed.
    if (aligning_) return;
    aligning_ = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{aligning_};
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
    // Anchors are applied only when the client size really changed, and only to children that are
    // not aligned.
    if (ClientWidth() != oldClientWidth || ClientHeight() != oldClientHeight)
        for (TControl* c : std::vector<TControl*>(controls_))
            if (c->Align() == alNone) ApplyAnchors(c);
}

void TWinControl::ShowingChanged()
{
    for (TControl* c : std::vector<TControl*>(controls_)) c->ShowingChanged();
}

namespace {

// a * b / c rounded to the nearest, halves away from zero.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c)
{
    const std::int64_t product = a * b;
    // Example: 7*3/2 is 21/2, which gives (21+1)/2 = 11; -21/2 gives (-21-1)/2 = -11.
    return (product < 0 ? product - c / 2 : product + c / 2) / c;
}

int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void TWinControl::ApplyAnchors(TControl* c)
{
    // From the origin the control was placed at, so growing by many small steps lands where
    // one big step does.
    const TAnchors a = c->Anchors();
    // Works from anchorOrigin_ and the parent client size in anchorParentSize_, never from the
    // current bounds. Anchored right, with origin left 100 and a client going from 300 to 400
    // wide, gives left 200.
    const TRect o = c->anchorOrigin_;
    const std::int64_t oldWidth = c->anchorParentSize_.X, oldHeight = c->anchorParentSize_.Y;
    std::int64_t left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
    const std::int64_t dw = ClientWidth() - oldWidth, dh = ClientHeight() - oldHeight;
    // Anchored to both sides: stretch; to the far side: follow it; to neither: keep the
    // proportional centre.
    if (a.Contains(akLeft) && a.Contains(akRight))
        width = o.Width() + dw;
    else if (a.Contains(akRight))
        left = o.Left + dw;
    else if (!a.Contains(akLeft) && oldWidth > 0)
        left = MulDiv(std::int64_t{o.Left} + o.Width() / 2, ClientWidth(), oldWidth) - width / 2;
    if (a.Contains(akTop) && a.Contains(akBottom))
        height = o.Height() + dh;
    else if (a.Contains(akBottom))
        top = o.Top + dh;
    else if (!a.Contains(akTop) && oldHeight > 0)
        top = MulDiv(std::int64_t{o.Top} + o.Height() / 2, ClientHeight(), oldHeight) - height / 2;
    // Values are worked out in 64 bits and clamped back to int.
    c->SetBounds(ClampToInt(left), ClampToInt(top), ClampToInt(width), ClampToInt(height));
}
