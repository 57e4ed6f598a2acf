#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>

#include "Menus.h"
#include "WinControl.h"

// Fixed frame metrics, so outer and client sizes relate the same way on every machine.
struct TFrameMetrics {
    static constexpr int SizingBorder = 4;
    static constexpr int FixedBorder = 3;
    static constexpr int Caption = 19;
    static constexpr int SmallCaption = 15;
    static constexpr int MenuBar = 19;
};

// A handler the layout may bind to an event by name: an event of any type, told apart by it.
class THandler {
public:
    template <class Ev, class = std::enable_if_t<!std::is_same_v<std::decay_t<Ev>, THandler>>>
    THandler(Ev&& event) : event_(std::forward<Ev>(event))
    {
    }
    // The handler as an event of that type; none when its signature is another.
    template <class Ev>
    const Ev* As() const
    {
        return std::any_cast<Ev>(&event_);
    }

private:
    std::any event_;
};

class TForm : public TCustomControl {
public:
    SETTINGS_CLASS(TForm)
    // A form built in code, without a stored layout.
    explicit TForm(TComponent* owner);
    ~TForm() override;

    TCloseEvent OnClose;
    TNotifyEvent OnCreate;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle value);
    TFormStyle FormStyle() const { return formStyle_; }
    void SetFormStyle(TFormStyle value);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition value) { position_ = value; }
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState value);
    TMainMenu* Menu() const { return menu_; }
    void SetMenu(TMainMenu* menu);
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value) { pixelsPerInch_ = value; }
    bool AutoScroll() const { return autoScroll_; }
    void SetAutoScroll(bool value) { autoScroll_ = value; }
    // The control that has, or gets back, the keyboard when the window is active.
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* control);
    // The control the model holds the focus on: the form itself when none inside has it.
    TWinControl* FocusedControl() const { return focusedControl_; }
    // Gives control the focus: the model's exit and enter path, then the window is made
    // active and the keyboard moves to the control.
    void FocusControl(TWinControl* control);
    // Makes the window active with the keyboard on its active control.
    void SetFocus() override;
    // The model's focus path alone, also for focus moves the user made: CM_EXIT up from the
    // old control to the common ancestor, CM_ENTER down to the new one. False when a handler
    // moved the focus elsewhere meanwhile.
    bool SetFocusedControl(TWinControl* control);
    // A control of this form goes or leaves it: the focus must not stay on it.
    void ControlGone(TWinControl* control);

    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientWidth(int value);
    void SetClientHeight(int value);
    TPoint ClientOrigin() const override;
    // Frame thicknesses of the current border style: sides, and caption plus menu bar.
    int FrameWidth() const;
    int FrameTop() const;

    void SetVisible(bool value) override;
    void SetConstraints(const TSizeConstraints& value) override;
    // Made visible and raised above the other windows.
    void Show();
    void Close();
    // The window is the active one, as its WM_ACTIVATE handling recorded.
    bool Active() const { return active_; }
    void WndProc(TMessage& message) override;
    // The window as a person sees it, menu bar included, drawn by the native toolkit.
    void Snapshot(TBitmap& bitmap);
    // Brings a shown window to the front and gives it the keyboard.
    void BringWindowToFront();

    // The native window was moved or resized by the user or the window manager.
    void NativeGeometryChanged(const TRect& clientArea);

    // The layout binds events to the form's handlers by name and sets its published
    // references to the components of the same name.
    const THandler* FindHandler(std::string_view name) const;
    // False when the form publishes a reference of that name of another class.
    bool SetPublishedField(const std::string& name, TComponent* component);

protected:
    virtual void Activate();
    virtual void Deactivate();
    // With AutoSize on, the visible controls move together to the client origin and the
    // client area takes the size of their bounding box.
    void AdjustSize() override;
    std::unique_ptr<TWinHandle> CreateHandle() override;
    void InitializeHandle() override;
    TRect HandleBounds() const override;
    void Notification(TComponent* component, TOperation operation) override;
    // Reads the stored layout named after the form's class, then runs OnCreate.
    void LoadLayout();
    void RegisterHandler(const std::string& name, THandler handler);
    template <class T>
    void PublishField(const std::string& name, T*& field)
    {
        fields_[name] = [&field](TComponent* c) {
            field = dynamic_cast<T*>(c);
            return field != nullptr;
        };
    }
    TFormHandle* FormHandle();

private:
    void MenuChanged();
    void PushMinimumSize();
    // Where Position puts the window the first time it is shown.
    void PlaceForFirstShow();
    void FitMaximized();
    // A window on the screen takes a new WindowState.
    void ShowInWindowState();

    TFormBorderStyle borderStyle_ = bsSizeable;
    TFormStyle formStyle_ = fsNormal;
    TPosition position_ = poDesigned;
    TWindowState windowState_ = wsNormal;
    TMainMenu* menu_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    TWinControl* focusedControl_ = nullptr;
    bool active_ = false;
    bool shownOnce_ = false;
    // Shown through the native window since it was last hidden.
    bool onScreen_ = false;
    int pixelsPerInch_ = 96;
    bool autoScroll_ = true;
    bool syncingGeometry_ = false;
    std::map<std::string, THandler, std::less<>> handlers_;
    std::map<std::string, std::function<bool(TComponent*)>, std::less<>> fields_;
};

std::unique_ptr<TFormHandle> NewFormHandle(TForm* form);

// The form a control stands on, or none.
TForm* GetParentForm(TControl* control);
