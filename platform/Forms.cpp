/*
 * TForm is a top-level window control. Its bounds are outer bounds that include a frame and
 * caption, sized from TFrameMetrics according to the border style. It converts between those
 * bounds and the native handle, which holds only the menu bar and the client area. Focus is
 * tracked in two fields: activeControl_ is the control to focus whenever the form becomes active,
 * and focusedControl_ is where focus currently sits. SetFocusedControl moves focusedControl_ one
 * CM_EXIT or CM_ENTER step at a time. The form registers itself with Screen when constructed and
 * removes itself when destroyed.
 */
#include "Forms.h"

#include <algorithm>

#include "Application.h"
#include "LayoutReader.h"
#include "Services.h"
#include "SysUtils.h"

TForm::TForm(TComponent* owner) : TCustomControl(owner)
{
    SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TForm::~TForm()
{
    // The menu told us if it went first.
    if (menu_) menu_->OnChanged = nullptr;
    Screen->RemoveForm(this);
}

void TForm::LoadLayout()
{
    ReadFormLayout(*this);
    if (OnCreate) OnCreate(this);
}

void TForm::RegisterHandler(const std::string& name, THandler handler)
{
    // Registering under a name that is already used replaces the earlier handler.
    handlers_.insert_or_assign(name, std::move(handler));
}

const THandler* TForm::FindHandler(std::string_view name) const
{
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

bool TForm::SetPublishedField(const std::string& name, TComponent* component)
{
    auto it = fields_.find(name);
    // A name with no registered field counts as success; otherwise the field setter's result is
    // returned.
    return it == fields_.end() || it->second(component);
}

void TForm::SetBorderStyle(TFormBorderStyle value)
{
    if (value == borderStyle_) return;
    // The outer size stays; the client area takes what the new frame leaves.
    borderStyle_ = value;
    if (auto* h = FormHandle()) h->SetFrame(borderStyle_, formStyle_ == fsStayOnTop);
    PushBounds();
}

void TForm::SetFormStyle(TFormStyle value)
{
    if (value == formStyle_) return;
    formStyle_ = value;
    if (auto* h = FormHandle()) h->SetFrame(borderStyle_, formStyle_ == fsStayOnTop);
}

void TForm::SetWindowState(TWindowState value)
{
    if (value == windowState_) return;
    windowState_ = value;
    if (onScreen_) ShowInWindowState();
}

void TForm::SetMenu(TMainMenu* menu)
{
    if (menu == menu_) return;
    // Detaches from the old menu, so it no longer calls back into this form or notifies it when
    // freed.
    if (menu_) {
        menu_->OnChanged = nullptr;
        RemoveFreeNotification(menu_);
    }
    menu_ = menu;
    if (menu_) {
        // The lambda captures this; the destructor and the next SetMenu clear it before the form
        // goes.
        menu_->OnChanged = [this] { MenuChanged(); };
        FreeNotification(menu_);
    }
    // A menu adds the menu bar to FrameTop, so the bounds and the minimum size are pushed again.
    MenuChanged();
    PushBounds();
    PushMinimumSize();
}

void TForm::MenuChanged()
{
    if (auto* h = FormHandle()) h->SetMenu(menu_);
}

void TForm::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    // When the menu is freed, SetMenu(nullptr) drops the pointer and refits the frame without a
    // menu bar.
    if (operation == opRemove && component == menu_) SetMenu(nullptr);
}

int TForm::FrameWidth() const
{
    switch (borderStyle_) {
    case bsNone: return 0;
    case bsSizeable:
    // Resizable styles get the sizing border; every other framed style gets the fixed border.
    case bsSizeToolWin: return TFrameMetrics::SizingBorder;
    default: return TFrameMetrics::FixedBorder;
    }
}

int TForm::FrameTop() const
{
    if (borderStyle_ == bsNone) return 0;
    const bool tool = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
    // The top of the frame is the border, the full or small caption, and the menu bar when there
    // is a menu.
    return FrameWidth() + (tool ? TFrameMetrics::SmallCaption : TFrameMetrics::Caption) +
           (menu_ ? TFrameMetrics::MenuBar : 0);
}

// Clamps at 0 when the outer size is smaller than the frame.
int TForm::ClientWidth() const { return std::max(0, Width() - 2 * FrameWidth()); }

int TForm::ClientHeight() const { return std::max(0, Height() - FrameTop() - FrameWidth()); }

// The inverse of ClientWidth, as long as no clamping happened.
void TForm::SetClientWidth(int value) { SetWidth(value + 2 * FrameWidth()); }

void TForm::SetClientHeight(int value) { SetHeight(value + FrameTop() + FrameWidth()); }

TPoint TForm::ClientOrigin() const { return {Left() + FrameWidth(), Top() + FrameTop()}; }

TRect TForm::HandleBounds() const
{
    // The native window holds the menu bar and the client area; the window manager draws
    // the frame and caption around it.
    const int menu = menu_ ? TFrameMetrics::MenuBar : 0;
    const TPoint o = ClientOrigin();
    // The menu bar sits just above the client origin, so the native window starts that many pixels
    // higher and is that much taller.
    return Bounds(o.X, o.Y - menu, ClientWidth(), ClientHeight() + menu);
}

std::unique_ptr<TWinHandle> TForm::CreateHandle() { return NewFormHandle(this); }

TFormHandle* TForm::FormHandle() { return HandleAllocated() ? static_cast<TFormHandle*>(Handle()) : nullptr; }

void TForm::InitializeHandle()
{
    auto* h = static_cast<TFormHandle*>(Handle());
    h->SetFrame(borderStyle_, formStyle_ == fsStayOnTop);
    h->SetMenu(menu_);
    TCustomControl::InitializeHandle();
    PushMinimumSize();
}

void TForm::SetConstraints(const TSizeConstraints& value)
{
    TCustomControl::SetConstraints(value);
    PushMinimumSize();
}

void TForm::PushMinimumSize()
{
    // The native window holds the menu bar and the client area; the frame is the window manager's.
    TFormHandle* h = FormHandle();
    if (!h) return;
    const int menu = menu_ ? TFrameMetrics::MenuBar : 0;
    const TSizeConstraints& c = Constraints();
    // Constraints hold outer sizes, while the native window is only client plus menu bar, so the
    // frame is subtracted and the menu bar added back.
    h->SetMinimumSize(std::max(0, c.MinWidth - 2 * FrameWidth()), std::max(0, c.MinHeight - FrameTop() - FrameWidth()) + menu);
}

void TForm::PlaceForFirstShow()
{
    const TRect area = Screen->WorkAreaRect();
    const TForm* main = Application->MainForm();
    switch (position_) {
    case poMainFormCenter:
        // Centring on the main form needs a main form other than this one; otherwise the form
        // falls through to centring in the work area.
        if (main && main != this) {
            SetBounds(main->Left() + (main->Width() - Width()) / 2, main->Top() + (main->Height() - Height()) / 2, Width(),
                      Height());
            break;
        }
        [[fallthrough]];
    case poScreenCenter:
    case poDesktopCenter:
        SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2, Width(), Height());
        break;
    case poDefault:
    case poDefaultPosOnly: {
        // The system's choice, as the classic desktop makes it: cascading from the work area's corner.
        static int cascade = 0;
        const int step = TFrameMetrics::Caption + TFrameMetrics::SizingBorder;
        // Offsets cycle through 1 to 8 steps: cascade 0 places at one step, 7 at eight steps, and
        // 8 back at one step.
        const int offset = step * (1 + cascade++ % 8);
        SetBounds(area.Left + offset, area.Top + offset, Width(), Height());
        break;
    }
    default: break;
    }
}

void TForm::AdjustSize()
{
    if (!AutoSize()) return;
    TRect box;
    bool any = false;
    for (const TControl* c : Controls()) {
        if (!c->Visible()) continue;
        const TRect r = c->BoundsRect();
        // Builds the union of the visible children's bounds, starting from the first visible
        // child.
        box = any ? TRect{std::min(box.Left, r.Left), std::min(box.Top, r.Top), std::max(box.Right, r.Right),
                          std::max(box.Bottom, r.Bottom)}
                  : r;
        any = true;
    }
    if (!any) return;
    // Moves every visible child so the union's corner lands at the client origin, then sizes the
    // client area to the union.
    for (TControl* c : std::vector<TControl*>(Controls()))
        if (c->Visible()) c->SetBounds(c->Left() - box.Left, c->Top() - box.Top, c->Width(), c->Height());
    SetClientWidth(box.Width());
    SetClientHeight(box.Height());
}

void TForm::SetActiveControl(TWinControl* control)
{
    if (control == activeControl_) return;
    // Throws for a control on another form or one that cannot take focus; nullptr simply clears
    // the choice.
    if (control && (GetParentForm(control) != this || !control->CanFocus()))
        throw EInvalidOperation("Cannot focus a disabled or invisible window");
    activeControl_ = control;
    // An inactive form only records the choice; WM_ACTIVATE focuses it once the form becomes
    // active.
    if (active_ && control) FocusControl(control);
}

void TForm::SetFocus()
{
    if (!Visible() || !Enabled()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // Falls back to the form itself when no recorded control can take focus.
    FocusControl(activeControl_ && activeControl_->CanFocus() ? activeControl_ : this);
}

void TForm::FocusControl(TWinControl* control)
{
    // The form itself is never stored as activeControl_.
    if (control != this) activeControl_ = control;
    // False when the form is being destroyed, when Screen does not make this the focused form, or
    // when an exit or enter handler moved focus elsewhere; native focus is then left alone.
    if (!SetFocusedControl(control)) return;
    // The window is made active every time: a form that keeps WM_ACTIVATE to itself never
    // records itself as active.
    BringWindowToFront();
    if (control->HandleAllocated() || Visible()) control->Handle()->SetFocus();
}

bool TForm::SetFocusedControl(TWinControl* control)
{
    if (InState(csDestroying)) return false;
    if (!control) control = this;
    Screen->SetFocusedForm(this);
    if (Screen->FocusedForm() != this) return false;
    if (control != this) activeControl_ = control;
    TWinControl* old = focusedControl_;
    if (control == old) return true;
    // The nearest window holding both; exit runs below it from the old control up, enter
    // from below it down to the new one. The focus moves a step at a time, so a handler that
    // moves it elsewhere is noticed and ends this path.
    TWinControl* common = old ? control : nullptr;
    while (common && !ContainsControl(common, old)) common = common->Parent();
    for (TWinControl* c = old; c && c != common; c = focusedControl_) {
        TWinControl* up = c->Parent();
        c->Perform(CM_EXIT, 0, 0);
        // A handler changed focusedControl_, so its choice stands and this path ends.
        if (focusedControl_ != c) return false;
        focusedControl_ = up;
    }
    std::vector<TWinControl*> path;
    // Collected from the new control upward, then walked in reverse so the outermost window is
    // entered first.
    for (TWinControl* c = control; c && c != common; c = c->Parent()) path.push_back(c);
    focusedControl_ = common;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        focusedControl_ = *it;
        (*it)->Perform(CM_ENTER, 0, 0);
        if (focusedControl_ != *it) return false;
    }
    return true;
}

void TForm::ControlGone(TWinControl* control)
{
    // When the departing control is, or holds, the active or the focused control, that reference
    // is cleared.
    if (ContainsControl(control, activeControl_)) activeControl_ = nullptr;
    if (ContainsControl(control, focusedControl_)) focusedControl_ = nullptr;
}

void TForm::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ACTIVATE:
        // The activation state is in the low word of WParam.
        active_ = (message.WParam & 0xFFFF) != WA_INACTIVE;
        if (active_) {
            TWinControl* target = activeControl_ && activeControl_->CanFocus() ? activeControl_ : this;
            // Makes the same choice as SetFocus, but never throws, and sets native focus only on a
            // control whose handle exists.
            if (SetFocusedControl(target) && target->HandleAllocated()) target->Handle()->SetFocus();
        }
        message.Result = 0;
        return;
    case WM_CLOSE: Close(); return;
    case CM_ACTIVATE: Activate(); return;
    case CM_DEACTIVATE: Deactivate(); return;
    default: TCustomControl::WndProc(message);
    }
}

void TForm::Activate()
{
    if (OnActivate) OnActivate(this);
}

void TForm::Deactivate()
{
    if (OnDeactivate) OnDeactivate(this);
}

void TForm::SetVisible(bool value)
{
    if (!value) {
        // Hiding clears onScreen_, so the next show passes the checks below again.
        onScreen_ = false;
        TCustomControl::SetVisible(false);
        return;
    }
    // A window on the screen keeps the size and place the user gave it.
    if (onScreen_) return;
    // A maximised form is refitted on every show; first-show placement happens once and never
    // during loading.
    if (windowState_ == wsMaximized)
        FitMaximized();
    else if (!shownOnce_ && !InState(csLoading))
        PlaceForFirstShow();
    // A show during loading does not count as the first show.
    shownOnce_ = shownOnce_ || !InState(csLoading);
    TControl::SetVisible(true);
    // While loading, only the visible flag is set; the native window is shown on a later show.
    if (InState(csLoading)) return;
    ShowingChanged();
    onScreen_ = true;
    static_cast<TFormHandle*>(Handle())->ShowWindow(windowState_);
}

void TForm::FitMaximized()
{
    // Maximised the classic way: the borders lie just beyond the work area, so the client
    // area spans its whole width, as the window manager will make it: laid out for that,
    // the first frame is the final one.
    const int border = FrameWidth(), caption = std::max(0, FrameTop() - border - (menu_ ? TFrameMetrics::MenuBar : 0));
    const TRect window = MaximizedWindowRect(caption);
    // Puts the border beyond each side of the work area and the caption plus border above it.
    SetBounds(window.Left - border, window.Top - caption - border, window.Width() + 2 * border,
              window.Height() + caption + 2 * border);
}

void TForm::ShowInWindowState()
{
    if (windowState_ == wsMaximized) FitMaximized();
    static_cast<TFormHandle*>(Handle())->ShowWindow(windowState_);
}

void TForm::Snapshot(TBitmap& bitmap) { bitmap = static_cast<TFormHandle*>(Handle())->Grab(); }

void TForm::Show()
{
    SetVisible(true);
    if (auto* h = FormHandle(); h && Visible()) h->Raise();
}

TForm* GetParentForm(TControl* control)
{
    while (control && control->Parent()) control = control->Parent();
    return dynamic_cast<TForm*>(control);
}

void TForm::BringWindowToFront()
{
    if (auto* h = FormHandle(); h && Visible()) h->Activate();
}

void TForm::Close()
{
    const bool main = this == Application->MainForm();
    // The main form defaults to freeing and other forms to hiding; OnClose may change the action,
    // and caNone cancels the close.
    TCloseAction action = main ? caFree : caHide;
    if (OnClose) OnClose(this, action);
    if (action == caNone) return;
    Hide();
    // Closing the main form ends the program.
    if (main)
        Application->Terminate();
    else if (action == caFree)
        Application->Release(this);
}

void TForm::NativeGeometryChanged(const TRect& clientArea)
{
    // Ignores any geometry report that arrives while this SetBounds is running.
    if (syncingGeometry_) return;
    syncingGeometry_ = true;
    const int menu = menu_ ? TFrameMetrics::MenuBar : 0;
    // The inverse of HandleBounds: it adds the frame back around the native client area, which
    // includes the menu bar.
    SetBounds(clientArea.Left - FrameWidth(), clientArea.Top + menu - FrameTop(), clientArea.Width() + 2 * FrameWidth(),
              clientArea.Height() - menu + FrameTop() + FrameWidth());
    syncingGeometry_ = false;
}
