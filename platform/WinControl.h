#pragma once

#include <memory>
#include <vector>

#include "Bitmap.h"
#include "Controls.h"
#include "Handle.h"

class TWinControl : public TControl {
public:
    SETTINGS_CLASS(TWinControl)
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

    // Graphic and windowed children together, in paint order.
    const std::vector<TControl*>& Controls() const { return controls_; }
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    int IndexOfControl(const TControl* control) const;
    void MoveControl(TControl* control, int index);

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool value) override;
    void SetEnabled(bool value) override;
    void SetCaption(const std::string& value) override;
    void SetParent(TWinControl* parent) override;

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int value) { tabOrder_ = value; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool value) { tabStop_ = value; }

    // Focus: the form records this control as its active one, runs CM_EXIT up from the old
    // control and CM_ENTER down to this one, makes the window active and moves the keyboard
    // here. Raises EInvalidOperation when the control cannot take the focus.
    virtual void SetFocus();
    bool CanFocus() const;
    bool Focused() const;

    bool Ctl3D() const;
    void SetCtl3D(bool value);
    bool ParentCtl3D() const { return parentCtl3D_; }
    void SetParentCtl3D(bool value);

    // True while the control places its children by alignment or anchors.
    bool Arranging() const { return aligning_; }

    bool HandleAllocated() const { return handle_ != nullptr; }
    TWinHandle* Handle();
    void HandleNeeded() { Handle(); }

    void Invalidate() override;
    void Update() override;
    // Repaints a part of the client area, as a graphic child asks when it changes.
    void InvalidateRect(const TRect& area);

    // The synchronous paint path, without the event loop: the control as it looks, its
    // windowed children included, into a bitmap of its client size.
    void PaintTo(TBitmap& bitmap);
    // An own-painted window paints area (client coordinates) of itself into surface, where its
    // client origin lies at origin: background, own Paint, graphic children; nothing else changes.
    virtual void PaintWindow(TBitmap& surface, TPoint origin, const TRect& area);
    virtual bool OwnPainted() const { return false; }

    // The graphic child at a point of the client area, the last in Controls first.
    TControl* ControlAtPos(TPoint p) const;
    // The window's pointer: that of the graphic child under the mouse where it sets one, else
    // its own (crDefault: its parent window's).
    void UpdateCursor();

    // What the default handlers of the key messages call. KeyDown and KeyPress may change the
    // key, or take it by setting it to 0.
    virtual void KeyDown(unsigned short& key, TShiftState shift);
    virtual void KeyUp(unsigned short& key, TShiftState shift);
    virtual void KeyPress(char& key);

    // Sends a message made of an event of the control's native widget. True when it reached the
    // default handler: the widget's own handling of the event goes on then, as the classic
    // default window procedure's would. A WndProc that swallows the message keeps it from the
    // widget.
    bool PerformNative(TMessage& message);

    void Loaded() override;
    // Mouse messages go to the graphic child under the mouse, or to the one that captured it.
    void WndProc(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    void ShowingChanged() override;

protected:
    virtual void DoEnter();
    virtual void DoExit();
    void BiDiModeChanged() override;
    virtual void Ctl3DChanged();
    virtual void PaintContent(TBitmap&, TPoint, const TRect&) {}
    virtual std::unique_ptr<TWinHandle> CreateHandle();
    virtual void InitializeHandle();
    void DestroyHandle();
    virtual TRect HandleBounds() const { return BoundsRect(); }
    void PushBounds();
    virtual void AlignControls(int oldClientWidth, int oldClientHeight);
    bool paintPending_ = false;

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void ApplyAnchors(TControl* control);
    // Sends a mouse message on to the graphic child it is meant for; false when it is this
    // window's own.
    bool ChildMouseMessage(TMessage& message);
    void KeyMessage(TMessage& message);
    // True when some paint asked for another.
    bool PaintTree(TBitmap& surface, TPoint origin, const TRect& area);

    std::vector<TControl*> controls_;
    std::unique_ptr<TWinHandle> handle_;
    // The native message under way, and whether it reached the default handler.
    TMessage* nativeMessage_ = nullptr;
    bool nativeDefault_ = false;
    bool aligning_ = false;
    int tabOrder_ = -1;
    bool tabStop_ = false;
    bool ctl3D_ = true;
    bool parentCtl3D_ = true;
};

// A windowed control that paints itself on a canvas.
class TCustomControl : public TWinControl {
public:
    SETTINGS_CLASS(TCustomControl)
    using TWinControl::TWinControl;
    TCanvas& Canvas() { return canvas_; }
    bool OwnPainted() const override { return true; }

protected:
    void PaintContent(TBitmap& surface, TPoint origin, const TRect& area) override;
    virtual void Paint() {}

private:
    TCanvas canvas_;
};

// The own-painted surface that the Qt bridge makes for a windowed control.
std::unique_ptr<TWinHandle> NewSurfaceHandle(TWinControl* control);
