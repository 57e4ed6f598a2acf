/*
 * Holds the program's single application and screen objects. The application keeps the main form,
 * a list of forms to free at the next idle turn, and the idle work. The screen tracks the open
 * forms, which of them is focused and which is active.
 */
#include "Application.h"

#include <algorithm>

#include "Services.h"

TApplication* Application = new TApplication();
TScreen* Screen = new TScreen();

TApplication::TApplication() : TComponent(nullptr) {}

void TApplication::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    // Clears the main form when it is removed, so MainForm() stops naming a form being freed.
    if (operation == opRemove && component == mainForm_) mainForm_ = nullptr;
}

void TApplication::Release(TForm* form)
{
    if (std::find(released_.begin(), released_.end(), form) == released_.end()) released_.push_back(form);
}

void TApplication::FreeReleased()
{
    std::vector<TForm*> forms;
    // The list is swapped out before freeing, so a form released while another is freed lands in
    // the new list for the next turn instead of in the one being walked.
    forms.swap(released_);
    for (TForm* form : forms) TComponent::Free(form);
}

bool TApplication::Idle()
{
    FreeReleased();
    Guarded([this] { MouseIdle(); });
    bool done = true;
    if (OnIdle) Guarded([&] { OnIdle(this, done); });
    return done;
}

void TApplication::MouseIdle()
{
    TControl* control = nullptr;
    if (FindControlAtCursor(control)) SetMouseControl(control);
}

bool TApplication::MouseOnSecondWindow() const
{
    TForm* form = GetParentForm(MouseControl());
    return form && form != mainForm_;
}

void TApplication::HandleException(const std::exception& error)
{
    MessageBox(error.what(), title_, MB_OK | MB_ICONERROR);
}

int TScreen::Width() const { return ScreenRect().Width(); }

int TScreen::Height() const { return ScreenRect().Height(); }

TRect TScreen::WorkAreaRect() const { return ::WorkAreaRect(); }

void TScreen::RemoveForm(TForm* form)
{
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    if (focusedForm_ == form) focusedForm_ = nullptr;
    if (activeWindow_ == form) activeWindow_ = nullptr;
}

void TScreen::SetFocusedForm(TForm* form)
{
    if (form == focusedForm_) return;
    TForm* old = focusedForm_;
    focusedForm_ = form;
    if (old) old->Perform(CM_DEACTIVATE, 0, 0);
    // The old form's CM_DEACTIVATE handler may move the focus again; the new form is then not
    // activated.
    if (form && focusedForm_ == form) form->Perform(CM_ACTIVATE, 0, 0);
}

void TScreen::WindowActivated(TForm* form, int how)
{
    if (form == activeWindow_) return;
    TForm* old = activeWindow_;
    activeWindow_ = form;
    if (old) old->Perform(WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<std::intptr_t>(form));
    if (form && activeWindow_ == form) form->Perform(WM_ACTIVATE, how, reinterpret_cast<std::intptr_t>(old));
}
