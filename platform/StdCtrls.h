#pragma once

#include <memory>
#include <string>
#include <vector>

#include "WinControl.h"

// What a standard control asks of its native widget beyond what every window does. The Qt
// handles implement these next to TWinHandle; the model finds them on its handle.
class TNativeLook {
public:
    virtual ~TNativeLook() = default;
    virtual void SetFont(const TFont& font) = 0;
    virtual void SetColor(TColor color) = 0;
};

class TButtonHandle : public TNativeLook {
public:
    virtual void SetDefault(bool isDefault) = 0;
};

class TEditHandle : public TNativeLook {
public:
    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    virtual void SetSelection(int start, int length) = 0;
};

enum TScrollStyle : std::uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemoHandle : public TNativeLook {
public:
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetScrollBars(TScrollStyle scrollBars) = 0;
    virtual void SetWordWrap(bool wrap) = 0;
};

class TComboBoxHandle : public TNativeLook {
public:
    // Both keep the text that the edit part shows, and where its caret stands.
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual void SetItemIndex(int index) = 0;
};

enum TCheckBoxState : std::uint8_t { cbUnchecked, cbChecked, cbGrayed };

class TCheckBoxHandle : public TNativeLook {
public:
    virtual void SetState(TCheckBoxState state) = 0;
};

// A windowed control shown by a native widget of the toolkit. The widget takes the control's
// font and colour; Enabled, Visible and the bounds reach it as for every window.
class TNativeControl : public TWinControl {
public:
    SETTINGS_CLASS(TNativeControl)
    explicit TNativeControl(TComponent* owner);

    void SetColor(TColor value) override;
    void SetParent(TWinControl* parent) override;

protected:
    void InitializeHandle() override;
    void FontChanged() override;
    // The handle's side for this class, when the handle exists; never makes one. Reading
    // through it leaves the control as it is, so const controls may ask too.
    template <class H>
    H* NativeHandle() const
    {
        return HandleAllocated() ? dynamic_cast<H*>(const_cast<TNativeControl*>(this)->Handle()) : nullptr;
    }

private:
    void PushLook();
};

class TButton : public TNativeControl {
public:
    SETTINGS_CLASS(TButton)
    explicit TButton(TComponent* owner);

    // Default: Enter presses the button; Cancel: Esc does.
    bool Default() const { return default_; }
    void SetDefault(bool value);
    bool Cancel() const { return cancel_; }
    void SetCancel(bool value) { cancel_ = value; }
    // Answers CM_DIALOGKEY: Enter when it is the focused button, or the Default one while no
    // button has the focus; Esc when it is a Cancel button.
    void WndProc(TMessage& message) override;

protected:
    std::unique_ptr<TWinHandle> CreateHandle() override;
    void InitializeHandle() override;

private:
    bool default_ = false;
    bool cancel_ = false;
};

// A single-line text editor. Its text is the control's caption, as in the classic library.
class TEdit : public TNativeControl {
public:
    SETTINGS_CLASS(TEdit)
    explicit TEdit(TComponent* owner);

    // After every change of the text: typed, pasted or set by code.
    TNotifyEvent OnChange;
    // Each typed character, control characters included, before the edit takes it; the
    // handler may replace it, or drop it by setting it to 0.
    TKeyPressEvent OnKeyPress;

    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& value) { SetCaption(value); }
    // Text set by code puts the caret at the start.
    void SetCaption(const std::string& value) override;

    int SelStart() const;
    void SetSelStart(int value);
    int SelLength() const;
    void SetSelLength(int value);

    void KeyPress(char& key) override;
    // The text as the user changed it in the native widget.
    void NativeTextChanged(const std::string& text);

protected:
    virtual void Change();
    std::unique_ptr<TWinHandle> CreateHandle() override;
    void InitializeHandle() override;

private:
    // The selection while there is no handle to keep it.
    int selStart_ = 0;
    int selLength_ = 0;
};

class TMemo;

// The memo's lines: every change reaches the memo's text and its widget.
class TMemoLines : public TStrings {
public:
    explicit TMemoLines(TMemo& memo) : memo_(memo) {}

protected:
    void Changed() override;

private:
    TMemo& memo_;
};

// A multi-line text editor. Its text (the caption) keeps the line breaks as CR LF; Lines
// shows the same text split into lines.
// What the multi-line editors share: read-only, scroll bars and wrapping, pushed to a widget
// that takes a TMemoHandle.
class TCustomMemo : public TNativeControl {
public:
    SETTINGS_CLASS(TCustomMemo)
    explicit TCustomMemo(TComponent* owner);

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

protected:
    void InitializeHandle() override;

private:
    // A horizontal scroll bar turns wrapping off, as in the classic editor.
    bool Wraps() const;

    bool readOnly_ = false;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
};

class TMemo : public TCustomMemo {
public:
    SETTINGS_CLASS(TMemo)
    using TCustomMemo::TCustomMemo;

    TStrings& Lines() { return lines_; }
    const TStrings& Lines() const { return lines_; }
    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& value) { SetCaption(value); }
    void SetCaption(const std::string& value) override;

    void NativeTextChanged(const std::string& text);

protected:
    std::unique_ptr<TWinHandle> CreateHandle() override;

private:
    friend class TMemoLines;
    void LinesChanged();
    void SetTextAndLines(const std::string& text);

    TMemoLines lines_{*this};
    bool syncingLines_ = false;
};

class TComboBox;

class TComboBoxItems : public TStrings {
public:
    explicit TComboBoxItems(TComboBox& combo) : combo_(combo) {}

protected:
    void Changed() override;

private:
    TComboBox& combo_;
};

// A drop-down list whose text can also be typed. ItemIndex is the selected item, -1 for none;
// the text is the caption.
class TComboBox : public TNativeControl {
public:
    SETTINGS_CLASS(TComboBox)
    explicit TComboBox(TComponent* owner);

    // When the user picks an item or types; never for changes made by code.
    TNotifyEvent OnChange;

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    // Shows the item's text, or an empty one for -1. Raises EInvalidOperation for an index
    // that names no item.
    void SetItemIndex(int value);
    const std::string& Text() const { return Caption(); }
    void SetText(const std::string& value) { SetCaption(value); }
    // Selects the item with exactly this text, or none.
    void SetCaption(const std::string& value) override;
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int value) { itemHeight_ = value; }

    void NativeTextEdited(const std::string& text);
    void NativeItemPicked(int index);

protected:
    virtual void Change();
    std::unique_ptr<TWinHandle> CreateHandle() override;
    void InitializeHandle() override;

private:
    friend class TComboBoxItems;
    void ItemsChanged();
    int IndexOfText(const std::string& text) const;
    void PushItemIndex();

    TComboBoxItems items_{*this};
    int itemIndex_ = -1;
    int itemHeight_ = 13;
};

class TCheckBox : public TNativeControl {
public:
    SETTINGS_CLASS(TCheckBox)
    explicit TCheckBox(TComponent* owner);

    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool value) { SetState(value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    // Every change of state runs OnClick, whoever makes it.
    void SetState(TCheckBoxState value);
    // What a click of the user does: checked becomes unchecked, anything else checked.
    void Toggle();

protected:
    std::unique_ptr<TWinHandle> CreateHandle() override;
    void InitializeHandle() override;

private:
    TCheckBoxState state_ = cbUnchecked;
};

// Text painted by its parent. With AutoSize the label takes the size of its caption: the
// whole caption on its lines, or with WordWrap the caption wrapped at the current width.
class TLabel : public TGraphicControl {
public:
    SETTINGS_CLASS(TLabel)
    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);
    void SetParent(TWinControl* parent) override;
    TAccessibleRole AccessibleRole() const override { return arLabel; }

protected:
    void AdjustSize() override;
    void Paint() override;

private:
    TAlignment alignment_ = taLeftJustify;
    bool wordWrap_ = false;
    bool transparent_ = false;
};

std::unique_ptr<TWinHandle> NewButtonHandle(TButton* button);
std::unique_ptr<TWinHandle> NewEditHandle(TEdit* edit);
std::unique_ptr<TWinHandle> NewMemoHandle(TMemo* memo);
std::unique_ptr<TWinHandle> NewComboBoxHandle(TComboBox* combo);
std::unique_ptr<TWinHandle> NewCheckBoxHandle(TCheckBox* check);

// Registers the standard and common controls for the layout reader.
void RegisterStdClasses();
