#pragma once

#include <string>

#include "Accessibility.h"
#include "Classes.h"
#include "Events.h"
#include "Graphics.h"
#include "Messages.h"

class TWinControl;
class TPopupMenu;

enum TBiDiMode : std::uint8_t { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

enum TControlStyleKind : std::uint8_t {
    csAcceptsControls,
    csCaptureMouse,
    csClickEvents,
    csSetCaption,
    csOpaque,
    csDoubleClicks,
    csReplicatable
};
using TControlStyle = TSet<TControlStyleKind>;

// The pointer's shape over a control, by the classic numbers; crDefault takes the parent's.
using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4, crSizeNESW = -6,
                  crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10, crHourGlass = -11, crDrag = -12,
                  crNoDrop = -13, crHSplit = -14, crVSplit = -15, crMultiDrag = -16, crSQLWait = -17, crNo = -18,
                  crAppStart = -19, crHelpPoint = -20, crHandPoint = -21, crSizeAll = -22;

struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;  // 0: no limit
    int MaxHeight = 0;
    friend bool operator==(const TSizeConstraints&, const TSizeConstraints&) = default;
};

class TControl : public TComponent {
public:
    SETTINGS_CLASS(TControl)
    explicit TControl(TComponent* owner);
    ~TControl() override;

    // Asked before every change of size: may alter the size or refuse it.
    TCanResizeEvent OnCanResize;
    // Asked before the constraints limit a new size: may loosen or tighten them.
    TConstrainedResizeEvent OnConstrainedResize;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    void SetParentComponent(TComponent* parent) override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    TRect ClientRect() const { return {0, 0, ClientWidth(), ClientHeight()}; }
    // The client origin in screen coordinates.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool value);
    // Visible here and in every parent up to a window that is on screen.
    bool Showing() const;

    TAlign Align() const { return align_; }
    void SetAlign(TAlign value);
    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors value);
    const TSizeConstraints& Constraints() const { return constraints_; }
    virtual void SetConstraints(const TSizeConstraints& value);
    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle value) { controlStyle_ = value; }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool value);
    // The size the content asks for; false when the control has no content size.
    virtual bool CanAutoSize(int& newWidth, int& newHeight);

    TColor Color() const;
    virtual void SetColor(TColor value);
    const TFont& Font() const;
    void SetFont(const TFont& font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool value);
    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& value);
    void SetName(const std::string& name) override;
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { hint_ = value; }
    // While ParentShowHint holds, the parent's; setting ShowHint ends that.
    bool ShowHint() const;
    void SetShowHint(bool value);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool value);
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor value);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool value);
    // The palette the control draws with; 0 for none.
    virtual std::uintptr_t GetPalette() const { return 0; }

    TBiDiMode BiDiMode() const;
    void SetBiDiMode(TBiDiMode value);
    bool ParentBiDiMode() const { return parentBiDiMode_; }
    void SetParentBiDiMode(bool value);
    // Right-to-left text that also mirrors alignment, and right-to-left reading order.
    bool UseRightToLeftAlignment() const { return BiDiMode() == bdRightToLeft; }
    bool UseRightToLeftReading() const { return BiDiMode() != bdLeftToRight; }

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    virtual void Click();
    virtual void DblClick();

    // What the desktop's assistive tools read of the control.
    virtual TAccessibleRole AccessibleRole() const { return arPane; }
    // The name given to it, else its caption without the mnemonic.
    virtual std::string AccessibleName() const;
    void SetAccessibleName(const std::string& value);
    virtual std::string AccessibleDescription() const { return hint_; }
    virtual TAccessibleState AccessibleState() const;
    // The one action the tools may run ("Press", "Toggle"), empty for none; it does what a
    // click of the user does.
    virtual std::string AccessibleAction() const { return {}; }
    virtual void DoAccessibleAction() {}

    std::intptr_t Perform(unsigned msg, std::intptr_t wParam, std::intptr_t lParam);
    virtual void WndProc(TMessage& message);
    virtual void DefaultHandler(TMessage& message);

    virtual void Invalidate();
    virtual void Update();
    void Repaint();
    void BringToFront();
    void SendToBack();

    // What the default handlers of the mouse messages call, in this control's client coordinates.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);

    void Loaded() override;

protected:
    virtual void AdjustSize();
    virtual void Resize();
    virtual void FontChanged();
    virtual void BiDiModeChanged();
    // The control's form is about to come on screen; its first paint follows.
    virtual void ShowingChanged() {}
    void Notification(TComponent* component, TOperation operation) override;
    void RequestAlign();
    // The classic handling of a mouse message: the default handler first, then capture, Click,
    // DblClick and the mouse events by the control style.
    void MouseMessage(TMessage& message);
    // The handlers of OnCanResize and OnConstrainedResize; false refuses the new size.
    virtual bool CanResize(int& newWidth, int& newHeight);
    void ConstrainedResize(int& minWidth, int& minHeight, int& maxWidth, int& maxHeight);

private:
    friend class TWinControl;
    // Where the control stood when it was last placed by hand, and its parent's client size
    // then: anchors are applied from this origin, so small steps never drift.
    void UpdateAnchorRules();
    bool CheckNewSize(int& width, int& height);
    // The context menu of the control or of its nearest parent that has one.
    void ContextPopup(TPoint p);

    TWinControl* parent_ = nullptr;
    TRect anchorOrigin_;
    TPoint anchorParentSize_;
    TPopupMenu* popupMenu_ = nullptr;
    TBiDiMode biDiMode_ = bdLeftToRight;
    bool parentBiDiMode_ = true;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool autoSize_ = false;
    bool parentFont_ = true;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TCursor cursor_ = crDefault;
    bool parentColor_ = false;
    // Pressed with csClickEvents: the release over the control clicks it.
    bool clicked_ = false;
    TAlign align_ = alNone;
    TAnchors anchors_{akLeft, akTop};
    TSizeConstraints constraints_;
    TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    TColor color_ = clWindow;
    TFont font_;
    std::string caption_;
    std::string hint_;
    std::string accessibleName_;
};

// Message handling under way for a control: a handler may free the control it runs for, and
// the handling then stops where it stands, touching nothing of it.
class TAliveCheck {
public:
    explicit TAliveCheck(const TControl* control);
    ~TAliveCheck();
    TAliveCheck(const TAliveCheck&) = delete;
    TAliveCheck& operator=(const TAliveCheck&) = delete;
    bool Gone() const { return gone_; }

private:
    friend class TControl;
    const TControl* control_;
    TAliveCheck* outer_;
    bool gone_ = false;
};

// The one control under the mouse, for the whole application. Setting another sends
// CM_MOUSELEAVE to the old one and CM_MOUSEENTER to the new one.
TControl* MouseControl();
void SetMouseControl(TControl* control);
// The window that shows a control's cursor takes it up anew: a windowed control's own, or
// its parent's for a graphic one.
void ShowCursorOf(TControl* control);
// The tool tip over a control: the hint of the nearest control, itself first, whose ShowHint
// holds, or where it has none its nearest parent's; up to its "|" (what follows is the long
// hint, for a status line). Empty for none.
std::string HintOf(const TControl* control);
// The control that gets the mouse messages of its window while a button it was pressed on is
// down (csCaptureMouse), or none.
TControl* CaptureControl();
void SetCaptureControl(TControl* control);
// Whether control is inner or lies inside it.
bool ContainsControl(const TControl* outer, const TControl* inner);

// A control without a window: its parent paints it, and its canvas is the parent's surface.
class TGraphicControl : public TControl {
public:
    SETTINGS_CLASS(TGraphicControl)
    using TControl::TControl;
    TCanvas& Canvas() { return canvas_; }
    void Invalidate() override;
    void Update() override;
    // Called by the parent with the canvas on the parent's back buffer.
    // Paints the part of itself inside clip (parent client coordinates); the parent's client
    // origin lies at origin in surface.
    void PaintOn(TBitmap& surface, TPoint origin, const TRect& clip);

protected:
    virtual void Paint() {}

private:
    TCanvas canvas_;
};
