/*
 * Draws a highlight circle over the board photograph from three prebuilt images, and ties circles
 * into groups: circles with the same parent, title and kind act together. Mouse enter and leave
 * messages are repeated to the other members with WParam 1, so the members light, pin and raise as
 * one without echoing back. The first run-time paint captures the background, builds the images
 * and adds the group's menu entry. Later paints copy the image chosen from the lit and
 * popup-active flags. References to the menu, popup, radio panel and menu entries are dropped
 * through Notification when those components go.
 */
#include "BoardHighlight.h"

#include <algorithm>
#include <cctype>

#include "BoardImage.h"
#include "Forms.h"
#include "PopupForm.h"
#include "RadioPanel.h"
#include "Services.h"
#include "ShadeRing.h"

namespace {

bool IdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsIdentifier(const std::string& text)
{
    if (text.empty() || !IdentStart(text[0])) return false;
    for (char c : text)
        if (!IdentChar(c)) return false;
    return true;
}

}  // namespace

// Empty text and text that is already an identifier are returned unchanged. Otherwise the first
// letter or "_" is found and the rest is filtered, so "2nd Jumper" gives "ndJumper". Text with no
// letter or "_" at all gives an empty string.
std::string MakeIdentifier(const std::string& text)
{
    if (text.empty() || IsIdentifier(text)) return text;
    size_t start = 0;
    while (start < text.size() && !IdentStart(text[start])) ++start;
    std::string identifier;
    for (size_t i = start; i < text.size(); ++i)
        if (i == start || IdentChar(text[i])) identifier += text[i];
    return identifier;
}

TBoardHighlight::TBoardHighlight(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle(ControlStyle().Include(csReplicatable));
    SetBounds(Left(), Top(), 65, 65);
    createPopup_ = true;
    dimImage_ = std::make_unique<TBitmap>();
    brightImage_ = std::make_unique<TBitmap>();
    mediumImage_ = std::make_unique<TBitmap>();
    // From a value that differs, so the setter fills in the colour and intensities.
    highlightType_ = htOptions;
    SetHighlightType(htSettings);
}

// Only handlers still bound to this object are cleared. entries_ holds no freed item, because
// Notification erases each removed entry.
TBoardHighlight::~TBoardHighlight()
{
    // The entries stay in the menu, but their clicks must not reach a circle that is gone.
    for (TMenuItem* entry : entries_)
        if (entry->OnClick.Data() == this) entry->OnClick = nullptr;
}

void TBoardHighlight::Notification(TComponent* component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation != opRemove) return;
    if (component == radioPanel_) radioPanel_ = nullptr;
    if (component == boardMenu_) boardMenu_ = nullptr;
    if (component == popup_) popup_ = nullptr;
    std::erase(entries_, component);
}

void TBoardHighlight::SetHighlightType(THighlightType value)
{
    if (value == highlightType_) return;
    highlightType_ = value;
    struct Look {
        TColor color;
        float dim, bright, medium;
    };
    // looks is indexed by the enum value, so its rows follow the order htOptions, htSettings,
    // htCalibration, and value must be one of those three.
    static constexpr Look looks[] = {{0xFF0000, 0.25f, 1.0f, 0.5f}, {0x00FFFF, 0.5f, 1.0f, 0.75f}, {0x0000FF, 0.5f, 1.0f, 0.75f}};
    const Look& look = looks[value];
    ringColor_ = look.color;
    dimIntensity_ = look.dim;
    brightIntensity_ = look.bright;
    mediumIntensity_ = look.medium;
    Invalidate();
}

void TBoardHighlight::SetTitle(const std::string& value)
{
    if (value == title_) return;
    title_ = value;
    // The popup caption is the title without any "&", so "&Base Address" shows as "Base Address".
    // menuName_ keeps only identifier characters.
    popupCaption_.clear();
    for (char c : value)
        if (c != '&') popupCaption_ += c;
    menuName_ = MakeIdentifier(value);
}

bool TBoardHighlight::OnBoardImage() const { return Parent() && Parent()->ClassNameIs("TBoardImage"); }

bool TBoardHighlight::IsGroupMember(const TControl* control) const
{
    if (!control->ClassNameIs("TBoardHighlight")) return false;
    const auto* other = static_cast<const TBoardHighlight*>(control);
    // A group is the same title and the same kind; the same parent comes from callers walking
    // Parent()->Controls().
    return other->title_ == title_ && other->highlightType_ == highlightType_;
}

std::vector<TBoardHighlight*> TBoardHighlight::GroupMembers() const
{
    std::vector<TBoardHighlight*> members;
    if (!Parent()) return members;
    for (TControl* c : Parent()->Controls())
        if (IsGroupMember(c)) members.push_back(static_cast<TBoardHighlight*>(c));
    return members;
}

void TBoardHighlight::BuildImages()
{
    const int w = Width(), h = Height();
    // On the device pixels of the circle's box, so the rings are drawn at the screen's
    // resolution and copy back pixel for pixel.
    const TPixelGrid grid = Canvas().Grid();
    const struct {
        TBitmap& image;
        float intensity;
        bool whiteCore;
    } images[] = {{*dimImage_, dimIntensity_, false}, {*brightImage_, brightIntensity_, true}, {*mediumImage_, mediumIntensity_, false}};
    for (const auto& i : images) {
        i.image.SetSize(w, h, grid);
        // What the parent painted under the circle so far: the photograph.
        BitBlt(i.image.Canvas(), 0, 0, w, h, Canvas(), 0, 0, SRCCOPY);
        // Each image is the captured background with a ring drawn at its own intensity; only the
        // bright image gets a white core. The extents are passed in device pixels, not in the
        // control's units.
        ShadeRing(i.image, i.image.PixelWidth() - 1, i.image.PixelHeight() - 1, i.intensity, ringColor_, i.whiteCore);
    }
}

void TBoardHighlight::Prepare()
{
    BuildImages();
    if (boardMenu_) RemoveFreeNotification(boardMenu_);
    // Only a circle whose parent is a board image gets a menu. For any other parent boardMenu_
    // ends null and no entry is added.
    boardMenu_ = OnBoardImage() ? static_cast<TBoardImage*>(Parent())->Menu() : nullptr;
    if (!boardMenu_) return;
    FreeNotification(boardMenu_);
    AddMenuEntry();
}

void TBoardHighlight::Paint()
{
    // In design mode the images are rebuilt on every paint and no menu entry is made. At run time
    // Prepare runs once, and after that only a change of the canvas's pixel grid rebuilds them.
    if (InState(csDesigning)) {
        BuildImages();
    } else if (!prepared_) {
        Prepare();
        prepared_ = true;
    } else if (!dimImage_->Grid().Aligned(Canvas().Grid())) {
        // Another screen's ratio: the whole window repaints, the photograph under us first.
        BuildImages();
    }
    // Lit and popup-active together give the bright image, exactly one of the two gives the medium
    // image, and neither gives the dim one.
    const TBitmap& image = popupActive_ && lit_ ? *brightImage_ : popupActive_ != lit_ ? *mediumImage_ : *dimImage_;
    BitBlt(Canvas(), 0, 0, Width(), Height(), const_cast<TBitmap&>(image).Canvas(), 0, 0, SRCCOPY);
}

void TBoardHighlight::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case CM_MOUSEENTER: MouseEnter(message); return;
    case CM_MOUSELEAVE: MouseLeave(message); return;
    default: TGraphicControl::WndProc(message);
    }
}

void TBoardHighlight::MouseEnter(TMessage& message)
{
    // The guard stops an already lit member from repainting or showing its popup a second time.
    if (lit_) return;
    lit_ = true;
    Repaint();
    if (createPopup_) ShowPopup();
    // A WParam of 1 marks a message repeated from another member, so it is not passed on again.
    // DoAccessibleAction and the menu send 0, so their enter reaches the whole group.
    if (message.WParam == 1 || !OnBoardImage()) return;
    for (TBoardHighlight* member : GroupMembers()) member->Perform(CM_MOUSEENTER, 1, 0);
}

void TBoardHighlight::MouseLeave(TMessage& message)
{
    // lit_ stays set here; only Unlight clears it.
    if (!lit_) return;
    if (popup_ && !pinned_) {
        const TPoint p = GetCursorPos();
        // With the cursor now on the popup, the popup is told to close when the mouse leaves it
        // and the group is pinned. With the cursor elsewhere, the popup closes at once.
        if (popup_->BoundsRect().Contains(p)) {
            popup_->SetCloseOnLeave(true);
            PinGroup();
        } else {
            popup_->Close();
        }
    }
    if (message.WParam == 1 || !OnBoardImage()) return;
    for (TBoardHighlight* member : GroupMembers()) member->Perform(CM_MOUSELEAVE, 1, 0);
}

void TBoardHighlight::Click()
{
    TGraphicControl::Click();
    PinGroup();
}

// A hidden popup is left as it is: it cannot take the keyboard, and a check mark in the
// menu for a popup that is not on screen would tell the user something false.
void TBoardHighlight::PinGroup()
{
    if (popup_ && popup_->Visible()) {
        pinned_ = true;
        CheckMenuEntry(true);
    }
    // Each member's PinPopup runs, this circle's included, so its popup also takes the focus.
    if (OnBoardImage())
        for (TBoardHighlight* member : GroupMembers()) member->PinPopup();
    AnnouncePinning();
}

void TBoardHighlight::PinPopup()
{
    if (!popup_ || !popup_->Visible()) return;
    pinned_ = true;
    CheckMenuEntry(true);
    popup_->SetFocus();
}

void TBoardHighlight::Unlight()
{
    lit_ = false;
    Repaint();
}

void TBoardHighlight::SetPopupActive(bool value, bool propagate)
{
    popupActive_ = value;
    // Raising moves this circle to the end of the parent's controls, drawn over its neighbours.
    BringToFront();
    Repaint();
    if (!propagate || !OnBoardImage()) return;
    // Each member moves to the end as it is raised, so the walk stays put and counts down.
    TWinControl* parent = Parent();
    // Example: after this circle is raised the controls are [A, M, B, this], with M a member. M is
    // raised to give [A, B, this, M] and count drops to 3. Index 1 then checks B, and M is not
    // visited again.
    int index = 0, count = parent->ControlCount();
    while (index < count) {
        TControl* control = parent->Controls()[static_cast<size_t>(index)];
        if (control != this && IsGroupMember(control)) {
            // propagate false keeps each member from starting a walk of its own.
            static_cast<TBoardHighlight*>(control)->SetPopupActive(value, false);
            --count;
        } else {
            ++index;
        }
    }
}

void TBoardHighlight::SetRadioPanel(TRadioPanel* value)
{
    if (value == radioPanel_) return;
    // Clearing drops only this circle's link and notification; no group member is changed.
    if (!value) {
        RemoveFreeNotification(radioPanel_);
        radioPanel_ = nullptr;
        return;
    }
    // Without a parent there is nothing to conflict with yet.
    const bool designing = Parent() && Parent()->InState(csDesigning);
    if (Parent()) {
        for (TControl* c : Parent()->Controls()) {
            if (c == this || !c->ClassNameIs("TBoardHighlight")) continue;
            const auto* other = static_cast<const TBoardHighlight*>(c);
            // Skipped: circles with another panel, and members of this circle's own group, which
            // may share the panel.
            if (other->radioPanel_ != value || (other->title_ == title_ && other->highlightType_ == highlightType_))
                continue;
            if (designing)
                MessageBox(value->Name() + " has already been assigned to " + other->Name() + ".", "Error", MB_OK | MB_ICONERROR);
            // The panel is refused for any parent; the error box appears only when the parent is
            // being designed.
            return;
        }
    }
    if (radioPanel_) RemoveFreeNotification(radioPanel_);
    radioPanel_ = value;
    FreeNotification(value);
    // The offer to pass the panel on runs only in the designer and outside loading, so stored
    // forms load each link without asking.
    if (!InState(csDesigning) || InState(csLoading) || !Parent()) return;
    for (TBoardHighlight* member : GroupMembers()) {
        if (member == this || member->radioPanel_ == value) continue;
        const int answer = MessageBox(Name() + "'s RadioPanel property changed. Synchronize linked component " +
                                          member->Name() + "?",
                                      "Confirm", MB_YESNO | MB_ICONQUESTION);
        if (answer != IDYES) continue;
        // A plain link, without these checks or questions.
        if (member->radioPanel_) member->RemoveFreeNotification(member->radioPanel_);
        member->radioPanel_ = value;
        member->FreeNotification(value);
    }
}

bool TBoardHighlight::GroupPinned() const
{
    // A circle counts as pinned when its popup exists, is visible and is pinned.
    const auto pinned = [](const TBoardHighlight* c) { return c->popup_ && c->popup_->Visible() && c->pinned_; };
    if (!OnBoardImage()) return pinned(this);
    const std::vector<TBoardHighlight*> members = GroupMembers();
    return std::any_of(members.begin(), members.end(), pinned);
}

void TBoardHighlight::AnnouncePinning()
{
    // Off a board image there is no group, so only this circle is announced.
    if (!OnBoardImage()) {
        AccessibleChanged(this, acState);
        return;
    }
    for (TBoardHighlight* member : GroupMembers()) AccessibleChanged(member, acState);
}

std::string TBoardHighlight::AccessibleDescription() const
{
    switch (highlightType_) {
    case htOptions: return "Information on features";
    case htCalibration: return "Calibration";
    case htSettings: break;
    }
    // Reached for htSettings and for any value the switch does not name.
    return "Setup of jumpers";
}

TAccessibleState TBoardHighlight::AccessibleState() const
{
    TAccessibleState state = TGraphicControl::AccessibleState();
    state.Include(asCheckable);
    if (GroupPinned()) state.Include(asChecked);
    return state;
}

void TBoardHighlight::DoAccessibleAction()
{
    // WParam 0 lets the enter and the leave spread to the group, as a real mouse pass does.
    Perform(CM_MOUSEENTER, 0, 0);
    Click();
    Perform(CM_MOUSELEAVE, 0, 0);
}
