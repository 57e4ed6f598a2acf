#include "Forms.h"

#include <algorithm>

#include "Application.h"
#include "LayoutReader.h"

TForm::TForm(TComponent* owner) : TCustomControl(owner)
{
    SetVisible(false);
    SetColor(clBtnFace);
    SetBounds(0, 0, 320, 240);
    Screen->AddForm(this);
}

TForm::~TForm()
{
    if (menu_) menu_->OnChanged = nullptr;
    Screen->RemoveForm(this);
}

void TForm::LoadLayout()
{
    ReadFormLayout(*this);
    if (OnCreate) OnCreate(this);
}

void TForm::RegisterHandler(const std::string& name, THandler handler) { handlers_[name] = std::move(handler); }

const THandler* TForm::FindHandler(std::string_view name) const
{
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

bool TForm::SetPublishedField(const std::string& name, TComponent* component)
{
    auto it = fields_.find(name);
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
    if (Visible() && !InState(csLoading)) SetVisible(true);
}

void TForm::SetMenu(TMainMenu* menu)
{
    if (menu == menu_) return;
    if (menu_) menu_->OnChanged = nullptr;
    menu_ = menu;
    if (menu_) menu_->OnChanged = [this] { MenuChanged(); };
    MenuChanged();
    PushBounds();
}

void TForm::MenuChanged()
{
    if (auto* h = FormHandle()) h->SetMenu(menu_);
}

void TForm::Notification(TComponent* component, TOperation operation)
{
    TCustomControl::Notification(component, operation);
    if (operation == opRemove && component == menu_) SetMenu(nullptr);
}

int TForm::FrameWidth() const
{
    switch (borderStyle_) {
    case bsNone: return 0;
    case bsSizeable:
    case bsSizeToolWin: return TFrameMetrics::SizingBorder;
    default: return TFrameMetrics::FixedBorder;
    }
}

int TForm::FrameTop() const
{
    if (borderStyle_ == bsNone) return 0;
    const bool tool = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
    return FrameWidth() + (tool ? TFrameMetrics::SmallCaption : TFrameMetrics::Caption) +
           (menu_ ? TFrameMetrics::MenuBar : 0);
}

int TForm::ClientWidth() const { return std::max(0, Width() - 2 * FrameWidth()); }

int TForm::ClientHeight() const { return std::max(0, Height() - FrameTop() - FrameWidth()); }

void TForm::SetClientWidth(int value) { SetWidth(value + 2 * FrameWidth()); }

void TForm::SetClientHeight(int value) { SetHeight(value + FrameTop() + FrameWidth()); }

TPoint TForm::ClientOrigin() const { return {Left() + FrameWidth(), Top() + FrameTop()}; }

TRect TForm::HandleBounds() const
{
    // The native window holds the menu bar and the client area; the window manager draws
    // the frame and caption around it.
    const int menu = menu_ ? TFrameMetrics::MenuBar : 0;
    const TPoint o = ClientOrigin();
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
}

void TForm::SetVisible(bool value)
{
    if (!value) {
        TCustomControl::SetVisible(false);
        return;
    }
    if (windowState_ == wsMaximized) {
        const TRect area = Screen->WorkAreaRect();
        SetBounds(area.Left, area.Top, area.Width(), area.Height());
    }
    TControl::SetVisible(true);
    if (InState(csLoading)) return;
    static_cast<TFormHandle*>(Handle())->ShowWindow(windowState_);
}

void TForm::Snapshot(TBitmap& bitmap) { Handle()->Render(bitmap); }

bool TForm::Active()
{
    TFormHandle* h = FormHandle();
    return h && h->IsActive();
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
    if (syncingGeometry_) return;
    syncingGeometry_ = true;
    const int menu = menu_ ? TFrameMetrics::MenuBar : 0;
    SetBounds(clientArea.Left - FrameWidth(), clientArea.Top + menu - FrameTop(), clientArea.Width() + 2 * FrameWidth(),
              clientArea.Height() - menu + FrameTop() + FrameWidth());
    syncingGeometry_ = false;
}
