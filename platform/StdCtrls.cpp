/*
 * Keeps the model of the standard controls and pushes its state to their native widgets. Each
 * setter stores its value on the control and, when a handle exists, passes it on at once.
 * InitializeHandle replays the stored state onto a new handle, so values set before the widget
 * exists still reach it. Changes the user makes come back through the Native methods, which call
 * the base SetCaption directly and then fire OnChange. The memo keeps its caption and its Lines in
 * step through a flag that stops the lines' change notice from rebuilding the caption while the
 * text is being split into them.
 */
#include "StdCtrls.h"

#include <algorithm>

#include "Forms.h"
#include "SysUtils.h"

namespace {

// Sets a flag for as long as it lives.
struct TFlagScope {
    bool& flag;
    explicit TFlagScope(bool& f) : flag(f) { flag = true; }
    // Clears on every exit from the scope, an exception included, so a throwing Assign cannot
    // leave the memo ignoring its lines from then on.
    ~TFlagScope() { flag = false; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;
};

// Lines end in CR LF or LF; a break at the very end starts no further line.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Example: "a\r\nb\n" gives "a" and "b" with no empty third line, since the loop stops at the
    // end; "a\n\nb" gives "a", "" and "b"; "" gives no lines at all.
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        // The lf > start test keeps an empty line, such as one at index 0, from looking before its
        // own first byte; a CR that is not right before an LF stays in the line.
        const size_t end = lf > start && text[lf - 1] == '\r' ? lf - 1 : lf;
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

// Breaks go only between lines, always as CR LF, so "a" and "b" give "a\r\nb" and a final break
// that SplitLines dropped does not come back.
std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += lines[i];
    }
    return text;
}

// Counts bytes, as an int for the selection arithmetic.
int TextLength(const std::string& text) { return static_cast<int>(text.size()); }

}  // namespace

// Native controls take part in Tab navigation from the start.
TNativeControl::TNativeControl(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TNativeControl::SetColor(TColor value)
{
    // Base first, so PushLook reads the new value through Color().
    TWinControl::SetColor(value);
    PushLook();
}

void TNativeControl::SetParent(TWinControl* parent)
{
    TWinControl::SetParent(parent);
    // A parent's font or colour may be the control's now.
    PushLook();
}

void TNativeControl::InitializeHandle()
{
    // The new widget takes the font and colour the control already has.
    TWinControl::InitializeHandle();
    PushLook();
}

void TNativeControl::FontChanged()
{
    TWinControl::FontChanged();
    PushLook();
}

void TNativeControl::PushLook()
{
    // Does nothing without a handle, or when the handle is not a TNativeLook; InitializeHandle
    // catches up once one is made.
    if (auto* h = NativeHandle<TNativeLook>()) {
        h->SetFont(Font());
        h->SetColor(Color());
    }
}

TButton::TButton(TComponent* owner) : TNativeControl(owner)
{
    // The widget says when it is clicked.
    SetControlStyle(ControlStyle().Exclude(csClickEvents));
    SetColor(clBtnFace);
    SetBounds(0, 0, 75, 25);
}

void TButton::WndProc(TMessage& message)
{
    if (message.Msg == CM_DIALOGKEY) {
        const TForm* form = GetParentForm(this);
        const TWinControl* focused = form ? form->FocusedControl() : nullptr;
        // With the focus in an edit, Enter reaches the Default button; with another button
        // focused, only that one answers. A null focus counts as no button, since dynamic_cast of
        // null gives null.
        const bool active = focused == this || (default_ && !dynamic_cast<const TButton*>(focused));
        const auto key = static_cast<unsigned short>(message.WParam);
        // CanFocus keeps a hidden or disabled button from answering; Result 1 marks the key as
        // handled and the base never sees it.
        if (((key == VK_RETURN && active) || (key == VK_ESCAPE && cancel_)) && CanFocus()) {
            Click();
            message.Result = 1;
            return;
        }
    }
    TNativeControl::WndProc(message);
}

void TButton::SetDefault(bool value)
{
    // Returns early when ChangeValue reports no change, so an unchanged value reaches no widget.
    if (!ChangeValue(default_, value)) return;
    if (auto* h = NativeHandle<TButtonHandle>()) h->SetDefault(value);
}

std::unique_ptr<TWinHandle> TButton::CreateHandle() { return NewButtonHandle(this); }

void TButton::InitializeHandle()
{
    TNativeControl::InitializeHandle();
    // Relies on the handle from CreateHandle being a TButtonHandle; NativeHandle gives null
    // otherwise.
    NativeHandle<TButtonHandle>()->SetDefault(default_);
}

TEdit::TEdit(TComponent* owner) : TNativeControl(owner) { SetBounds(0, 0, 121, 21); }

void TEdit::SetCaption(const std::string& value)
{
    // Equal text returns before anything happens: the selection stays and no OnChange fires.
    if (value == Caption()) return;
    TNativeControl::SetCaption(value);
    selStart_ = selLength_ = 0;
    Change();
}

void TEdit::NativeTextChanged(const std::string& text)
{
    // Text the model already holds fires no OnChange.
    if (text == Caption()) return;
    // The base SetCaption, not the override, so the user's selection is not reset to the start.
    TNativeControl::SetCaption(text);
    Change();
}

int TEdit::SelStart() const
{
    // A live widget owns the selection; the fields only hold it while there is no handle.
    if (auto* h = NativeHandle<TEditHandle>()) return h->SelStart();
    return selStart_;
}

int TEdit::SelLength() const
{
    if (auto* h = NativeHandle<TEditHandle>()) return h->SelLength();
    return selLength_;
}

void TEdit::SetSelStart(int value)
{
    // With text "abc", SetSelStart(7) gives 3 and SetSelStart(-2) gives 0; the length always drops
    // to 0.
    selStart_ = std::clamp(value, 0, TextLength(Text()));
    selLength_ = 0;
    if (auto* h = NativeHandle<TEditHandle>()) h->SetSelection(selStart_, 0);
}

void TEdit::SetSelLength(int value)
{
    selStart_ = SelStart();
    // The start is read first, so with a widget the length runs from the user's caret. Example:
    // text "hello", start 2, SetSelLength(10) keeps 3.
    selLength_ = std::clamp(value, 0, TextLength(Text()) - selStart_);
    if (auto* h = NativeHandle<TEditHandle>()) h->SetSelection(selStart_, selLength_);
}

void TEdit::KeyPress(char& key)
{
    if (OnKeyPress) OnKeyPress(this, key);
}

void TEdit::Change()
{
    if (OnChange) OnChange(this);
}

std::unique_ptr<TWinHandle> TEdit::CreateHandle() { return NewEditHandle(this); }

void TEdit::InitializeHandle()
{
    TNativeControl::InitializeHandle();
    // Replays a selection set before the handle existed.
    NativeHandle<TEditHandle>()->SetSelection(selStart_, selLength_);
}

void TMemoLines::Changed() { memo_.LinesChanged(); }

TCustomMemo::TCustomMemo(TComponent* owner) : TNativeControl(owner) { SetBounds(0, 0, 185, 89); }

void TMemo::SetCaption(const std::string& value)
{
    // Equal text does nothing, so the lines are not rebuilt.
    if (value != Caption()) SetTextAndLines(value);
}

void TMemo::NativeTextChanged(const std::string& text)
{
    if (text != Caption()) SetTextAndLines(text);
}

void TMemo::SetTextAndLines(const std::string& text)
{
    {
        // While the flag is up, LinesChanged ignores the notices Assign sends; otherwise the join
        // would replace the text, turning "a\n" into "a" and dropping the line the user just
        // started.
        const TFlagScope syncing(syncingLines_);
        lines_.Assign(SplitLines(text));
    }
    // The text stays as given, a final line break included: the user may just have typed it.
    TNativeControl::SetCaption(text);
}

void TMemo::LinesChanged()
{
    // Lines changed by code rebuild the caption, e.g. "a" and "b" give "a\r\nb".
    if (!syncingLines_) TNativeControl::SetCaption(JoinLines(lines_.Items()));
}

// ssNone and ssVertical keep WordWrap; ssHorizontal and ssBoth turn it off.
bool TCustomMemo::Wraps() const { return wordWrap_ && scrollBars_ != ssHorizontal && scrollBars_ != ssBoth; }

void TCustomMemo::SetReadOnly(bool value)
{
    if (!ChangeValue(readOnly_, value)) return;
    if (auto* h = NativeHandle<TMemoHandle>()) h->SetReadOnly(value);
}

void TCustomMemo::SetScrollBars(TScrollStyle value)
{
    if (!ChangeValue(scrollBars_, value)) return;
    if (auto* h = NativeHandle<TMemoHandle>()) {
        h->SetScrollBars(value);
        // A new scroll style can change whether wrapping applies, so wrapping is pushed again too.
        h->SetWordWrap(Wraps());
    }
}

void TCustomMemo::SetWordWrap(bool value)
{
    if (!ChangeValue(wordWrap_, value)) return;
    // Pushes Wraps() rather than the value, so WordWrap true with a horizontal bar still leaves
    // the widget unwrapped.
    if (auto* h = NativeHandle<TMemoHandle>()) h->SetWordWrap(Wraps());
}

std::unique_ptr<TWinHandle> TMemo::CreateHandle() { return NewMemoHandle(this); }

void TCustomMemo::InitializeHandle()
{
    TNativeControl::InitializeHandle();
    auto* h = NativeHandle<TMemoHandle>();
    h->SetReadOnly(readOnly_);
    h->SetScrollBars(scrollBars_);
    h->SetWordWrap(Wraps());
}

void TComboBoxItems::Changed() { combo_.ItemsChanged(); }

TComboBox::TComboBox(TComponent* owner) : TNativeControl(owner)
{
    SetControlStyle(ControlStyle().Exclude(csClickEvents));
    SetBounds(0, 0, 145, 21);
}

void TComboBox::ItemsChanged()
{
    // An index past the new end becomes -1, e.g. index 3 after the list is cut to 2 items; an
    // index still in range stays even if it now names another text. The caption is left as it was.
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    if (auto* h = NativeHandle<TComboBoxHandle>()) {
        h->SetItems(items_.Items());
        h->SetItemIndex(itemIndex_);
    }
}

int TComboBox::IndexOfText(const std::string& text) const
{
    const auto& items = items_.Items();
    const auto it = std::find(items.begin(), items.end(), text);
    // The first exact match wins, so duplicate texts select the lowest index; no match gives -1.
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void TComboBox::PushItemIndex()
{
    if (auto* h = NativeHandle<TComboBoxHandle>()) h->SetItemIndex(itemIndex_);
}

void TComboBox::SetItemIndex(int value)
{
    // With 2 items, -1, 0 and 1 pass and 2 throws.
    if (value < -1 || value >= items_.Count())
        throw EInvalidOperation("Item index " + std::to_string(value) + " is out of range: " + Name() + " has " +
                                std::to_string(items_.Count()) + " items");
    itemIndex_ = value;
    TNativeControl::SetCaption(value < 0 ? std::string() : items_[value]);
    PushItemIndex();
}

void TComboBox::SetCaption(const std::string& value)
{
    TNativeControl::SetCaption(value);
    // Text that names no item leaves the index at -1 and keeps the text.
    itemIndex_ = IndexOfText(value);
    PushItemIndex();
}

void TComboBox::NativeTextEdited(const std::string& text)
{
    // Typing goes through the same matching as SetCaption, then fires OnChange, which changes by
    // code never do.
    TNativeControl::SetCaption(text);
    itemIndex_ = IndexOfText(text);
    PushItemIndex();
    Change();
}

void TComboBox::NativeItemPicked(int index)
{
    // An index outside the items is ignored without OnChange; the index is not pushed back since
    // the pick came from the widget.
    if (index < 0 || index >= items_.Count()) return;
    itemIndex_ = index;
    TNativeControl::SetCaption(items_[index]);
    Change();
}

void TComboBox::Change()
{
    if (OnChange) OnChange(this);
}

std::unique_ptr<TWinHandle> TComboBox::CreateHandle() { return NewComboBoxHandle(this); }

void TComboBox::InitializeHandle()
{
    TNativeControl::InitializeHandle();
    auto* h = NativeHandle<TComboBoxHandle>();
    // Items before the index, so the widget already has the item the index names.
    h->SetItems(items_.Items());
    h->SetItemIndex(itemIndex_);
}

TCheckBox::TCheckBox(TComponent* owner) : TNativeControl(owner)
{
    // Its clicks are changes of state, which the widget reports.
    SetControlStyle(ControlStyle().Exclude(csClickEvents));
    SetColor(clBtnFace);
    SetBounds(0, 0, 97, 17);
}

void TCheckBox::SetState(TCheckBoxState value)
{
    if (!ChangeValue(state_, value)) return;
    if (auto* h = NativeHandle<TCheckBoxHandle>()) h->SetState(value);
    // Runs after the widget is updated and only on a real change: setting the same state twice
    // runs OnClick once.
    Click();
}

// cbGrayed becomes cbChecked, as cbUnchecked does.
void TCheckBox::Toggle() { SetState(state_ == cbChecked ? cbUnchecked : cbChecked); }

std::unique_ptr<TWinHandle> TCheckBox::CreateHandle() { return NewCheckBoxHandle(this); }

void TCheckBox::InitializeHandle()
{
    TNativeControl::InitializeHandle();
    NativeHandle<TCheckBoxHandle>()->SetState(state_);
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle(ControlStyle().Include(csOpaque).Include(csReplicatable));
    SetParentColor(true);
    // The classic label starts at this size and fits its caption from the first change on.
    SetAutoSize(true);
    SetBounds(0, 0, 65, 17);
}

void TLabel::SetAlignment(TAlignment value)
{
    // Alignment changes only the drawing, so the size is not fitted again.
    if (ChangeValue(alignment_, value)) Invalidate();
}

void TLabel::SetWordWrap(bool value)
{
    if (!ChangeValue(wordWrap_, value)) return;
    // Wrapping changes the measured height, so the size is fitted again before the repaint.
    AdjustSize();
    Invalidate();
}

void TLabel::SetTransparent(bool value)
{
    if (!ChangeValue(transparent_, value)) return;
    TControlStyle style = ControlStyle();
    // csOpaque is set exactly when Paint fills the label's own background.
    SetControlStyle(value ? style.Exclude(csOpaque) : style.Include(csOpaque));
    Invalidate();
}

void TLabel::SetParent(TWinControl* parent)
{
    TGraphicControl::SetParent(parent);
    // With ParentFont the new parent may bring another font, so the size is measured again.
    if (ParentFont()) AdjustSize();
}

void TLabel::AdjustSize()
{
    if (!AutoSize() || InState(csLoading)) return;
    // An empty caption measures as one blank, so the label keeps a line's height.
    std::string text = Caption();
    // A lone "&" is measured the same way as an empty caption.
    if (text.empty() || text == "&") text += ' ';
    TCanvas measure;
    measure.Font = Font();
    const TRect r = measure.CalcTextRect({0, 0, Width(), 0}, text, wordWrap_ ? DT_WORDBREAK : 0);
    // A right-aligned label keeps its right edge.
    const int left = alignment_ == taRightJustify ? Left() + Width() - r.Width() : Left();
    SetBounds(left, Top(), r.Width(), r.Height());
}

void TLabel::Paint()
{
    TCanvas& canvas = Canvas();
    const TRect r = ClientRect();
    // A transparent label leaves what is behind it.
    if (!transparent_) {
        canvas.Brush = {Color(), bsSolid};
        canvas.FillRect(r);
    }
    canvas.Font = Font();
    // taLeftJustify and any other value draw left.
    const unsigned align = alignment_ == taCenter ? DT_CENTER : alignment_ == taRightJustify ? DT_RIGHT : DT_LEFT;
    canvas.DrawText(r, Caption(), align | (wordWrap_ ? DT_WORDBREAK : 0));
}
