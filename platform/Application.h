#pragma once

#include <exception>
#include <string>
#include <vector>

#include "Forms.h"

class TApplication : public TComponent {
public:
    SETTINGS_CLASS(TApplication)
    TApplication();

    // Called each time the event queue has just become empty; Done false asks for another call.
    TIdleEvent OnIdle;

    // Starts the native toolkit; the forms' windows need it.
    void Initialize();
    template <class T>
    T* CreateForm()
    {
        T* form = new T(this);
        if (!mainForm_) mainForm_ = form;
        return form;
    }
    // Shows the main form in its window state and runs the message loop until it closes.
    void Run();
    void ProcessMessages();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // Frees a form at the next turn of the loop, when none of its handlers runs any more.
    void Release(TForm* form);
    // Frees the forms and the native toolkit; the program's exit code.
    int Finalize();

    TForm* MainForm() const { return mainForm_; }
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value) { title_ = value; }

    // Shows an error that reached the message loop in an error box; the program goes on.
    void HandleException(const std::exception& error);

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    // One idle turn; false when OnIdle asks to be called again before the loop waits.
    bool Idle();
    // The control under the cursor is checked, as leaving a window through its frame sends the
    // window nothing.
    void MouseIdle();
    // Whether the mouse is on a window other than the main form: a popup, whose frame the mouse
    // may leave for no window of ours, which tells us nothing.
    bool MouseOnSecondWindow() const;
    void FreeReleased();

    TForm* mainForm_ = nullptr;
    std::vector<TForm*> released_;
    std::string title_ = "Settings";
    bool terminated_ = false;
};

class TScreen {
public:
    const std::vector<TForm*>& Forms() const { return forms_; }
    int FormCount() const { return static_cast<int>(forms_.size()); }
    int Width() const;
    int Height() const;
    TRect WorkAreaRect() const;

    void AddForm(TForm* form) { forms_.push_back(form); }
    void RemoveForm(TForm* form);

    // The form whose control holds the focus; a change sends CM_DEACTIVATE to the old form
    // and CM_ACTIVATE to the new one.
    TForm* FocusedForm() const { return focusedForm_; }
    void SetFocusedForm(TForm* form);
    // The window the system made active (none: another program's). A change delivers
    // WM_ACTIVATE in the classic order: the old window's WA_INACTIVE first.
    TForm* ActiveWindow() const { return activeWindow_; }
    void WindowActivated(TForm* form, int how = WA_ACTIVE);

private:
    std::vector<TForm*> forms_;
    TForm* focusedForm_ = nullptr;
    TForm* activeWindow_ = nullptr;
};

extern TApplication* Application;
extern TScreen* Screen;

// Runs a call and sends whatever it raises to the application's handler: the message loop
// must never see an exception.
template <class F>
void Guarded(F&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        Application->HandleException(error);
    }
}
