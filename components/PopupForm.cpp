/*
 * Builds and runs the stay-on-top popup that a highlight circle shows. The popup's message handler
 * reports activation to its highlight, and it closes on a real mouse leave when that is enabled.
 * ShowPopup does one of three things: it reuses the circle's own popup, it leaves the work to a
 * matching form of the group, or it calls BuildPopup. BuildPopup moves the circle's radio panel
 * into a new form, adds a memo, three buttons and a status bar under it, then places the form and
 * keeps it on the screen. Closing runs PopupClose, which unlights the circle and, on a board
 * image, its whole group. Previous and Next close the popup and run the neighbouring menu item's
 * handler.
 */
#include "PopupForm.h"

#include <algorithm>

#include "Application.h"
#include "BoardHighlight.h"
#include "BoardImage.h"
#include "ComCtrls.h"
#include "RadioPanel.h"
#include "Services.h"
#include "StdCtrls.h"

void TPopupForm::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_ACTIVATE:
        // Kept from the standard handling: the popup never records itself as active, so
        // every focus request activates it again.
        Highlight->SetPopupActive((message.WParam & 0xFFFF) != WA_INACTIVE, true);
        message.Result = 0;
        return;
    case CM_MOUSELEAVE:
        // Also sent when the mouse only moves onto a control inside; the window's whole
        // rectangle, frame included, tells whether it really left.
        if (closeOnLeave_ && !BoundsRect().Contains(GetCursorPos())) {
            Close();
            return;
        }
        TForm::WndProc(message);
        return;
    default: TForm::WndProc(message);
    }
}

namespace {

constexpr int ButtonWidth = 58;
constexpr int ButtonHeight = 25;
constexpr int StatusHeight = 19;
constexpr int MinimumWidth = 194;
constexpr int MinimumHeight = 122;

TButton* AddButton(TPopupForm* popup, const char* name, const char* caption, int left, TAnchors anchors,
                   TNotifyEvent onClick)
{
    auto* button = new TButton(popup);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetParent(popup);
    // The top sits 44 pixels above the client bottom, so a 25-pixel button ends 19 pixels above
    // it, right on top of the status bar. The bottom anchor keeps it there when the form is
    // resized.
    button->SetBounds(left, popup->ClientHeight() - 44, ButtonWidth, ButtonHeight);
    button->SetAnchors(anchors);
    button->OnClick = std::move(onClick);
    return button;
}

}  // namespace

void TBoardHighlight::ShowPopup()
{
    if (popup_) {
        // A popup that was hidden and is shown again starts unpinned; a popup that is still
        // visible keeps its pin.
        if (!popup_->Visible()) pinned_ = false;
        popup_->Show();
        return;
    }
    // Another member of the group made the popup already; it shows it.
    for (const TForm* form : Screen->Forms())
        if (form->Caption() == popupCaption_ && form->Tag() == static_cast<int>(highlightType_)) return;
    // Reached only when no open form has this caption together with a Tag equal to this type.
    // BuildPopup sets exactly that pair, so the popup it makes is found by the same test.
    BuildPopup();
}

void TBoardHighlight::BuildPopup()
{
    auto* popup = new TPopupForm(this);
    // popup_ is set before anything else, so the handlers hooked up below already find it.
    popup_ = popup;
    popup->Highlight = this;
    popup->SetAutoScroll(false);
    popup->SetBorderStyle(bsSizeToolWin);
    popup->SetFormStyle(fsStayOnTop);
    pinned_ = false;

    TRadioPanel* panel = radioPanel_;
    // These defaults apply when there is no panel: a 58-pixel memo, and a home position of 0,0
    // that is never read.
    int memoHeight = 58, homeLeft = 0, homeTop = 0;
    if (panel) {
        memoHeight = panel->MemoHeight();
        popup->OnActivate = panel->OnActivate;
        popup->OnDeactivate = panel->OnDeactivate;
        homeLeft = panel->Left();
        homeTop = panel->Top();
        // The home position on the card form is saved first, because it is needed for placing the
        // popup below. Inside the popup the panel sits at the client origin.
        panel->SetBounds(0, 0, panel->Width(), panel->Height());
        panel->SetVisible(true);
        popup->SetClientWidth(panel->Width());
        // Worked example: a 100-pixel panel and a 58-pixel memo give a client height of 209. The
        // memo then spans 101 to 159, the buttons 165 to 190 and the status bar 190 to 209.
        popup->SetClientHeight(panel->Height() + memoHeight + 51);
        panel->SetParent(popup);
        // The final anchors are applied here, once the panel is inside. Only then is InPopup set,
        // so later SetFinalAnchors calls take effect at once.
        panel->SetAnchors(panel->FinalAnchors());
        panel->SetInPopup(true);
    } else {
        // Without a panel the form gets a fixed outer size of 194 by 141.
        popup->SetBounds(popup->Left(), popup->Top(), 194, 141);
    }

    popup->SetCaption(popupCaption_);
    // Enforces the 194 by 122 outer minimum. The next line records the resulting size in the
    // form's constraints.
    popup->SetBounds(popup->Left(), popup->Top(), std::max(MinimumWidth, popup->Width()),
                     std::max(MinimumHeight, popup->Height()));
    popup->SetConstraints({popup->Width(), popup->Height(), 0, 0});
    // The Tag carries the highlight type that ShowPopup's search compares against.
    popup->SetTag(highlightType_);
    popup->SetPosition(poDesigned);

    // Where the panel was laid out on the card form, moved as far as the board has moved
    // since its first paint; form coordinates serve as screen coordinates.
    const TControl* board = Parent();
    int left = 0, top = 0;
    if (board && panel && board->ClassNameIs("TBoardImage")) {
        const auto* image = static_cast<const TBoardImage*>(board);
        // Example: the board is now at left 300 and its home left is 250, and the panel's home
        // left is 40. The popup lands at 300 - (250 - 40) = 90, which keeps the panel's offset and
        // adds the board's 50-pixel move.
        left = image->Left() - (image->HomeLeft() - homeLeft);
        top = image->Top() - (image->HomeTop() - homeTop);
    } else if (board) {
        left = board->Left();
        // A form without a panel goes 38 pixels below the board's bottom edge.
        top = panel ? board->Top() : board->Top() + board->Height() + 38;
    }
    popup->SetBounds(left, top, popup->Width(), popup->Height());
    popup->OnClose = TCloseEvent(this, &TBoardHighlight::PopupClose);

    auto* status = new TStatusBar(popup);
    status->SetName("PopupStatus");
    status->SetParent(popup);
    status->SetAlign(alNone);
    status->SetBounds(0, popup->ClientHeight() - StatusHeight, popup->ClientWidth(), StatusHeight);
    status->SetAnchors({akLeft, akRight, akBottom});
    status->Panels().Add()->SetBevel(pbNone);
    popup->PopupStatus = status;

    AddButton(popup, "PreviousButton", "Previous", 6, {akLeft, akBottom}, TNotifyEvent(this, &TBoardHighlight::PreviousClick));
    AddButton(popup, "NextButton", "Next", (popup->ClientWidth() - ButtonWidth) / 2, {akBottom},
              TNotifyEvent(this, &TBoardHighlight::NextClick));
    TButton* done = AddButton(popup, "DoneButton", "Done", popup->ClientWidth() - 64, {akRight, akBottom},
                              TNotifyEvent(this, &TBoardHighlight::DoneClick));

    auto* memo = new TMemo(popup);
    memo->SetName("StatusMemo");
    memo->SetParent(popup);
    memo->SetBounds(6, popup->ClientHeight() - 50 - memoHeight, popup->ClientWidth() - 12, memoHeight);
    memo->SetAnchors({akLeft, akTop, akRight, akBottom});
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    memo->Lines().Clear();
    if (panel) {
        memo->Lines().Assign(panel->Lines());
        panel->SetStatusMemo(memo);
    }

    const TRect screen = ScreenRect();
    // Each axis is clamped on its own, first against the top-left edge of the screen and only
    // otherwise against the far edge.
    if (popup->Left() < 0)
        popup->SetLeft(0);
    else if (popup->Left() + popup->Width() > screen.Width())
        popup->SetLeft(screen.Width() - popup->Width());
    if (popup->Top() < 0)
        popup->SetTop(0);
    else if (popup->Top() + popup->Height() > screen.Height())
        popup->SetTop(screen.Height() - popup->Height());

    popup->Show();
    // Focus on the panel runs its OnEnter: the card form sets up its jumpers there.
    if (panel)
        panel->SetFocus();
    else
        done->SetFocus();
}

void TBoardHighlight::PopupClose(TObject*, TCloseAction&)
{
    CheckMenuEntry(false);
    // Clearing the flag means a reopened popup no longer closes on mouse leave until the flag is
    // set again.
    if (popup_) popup_->SetCloseOnLeave(false);
    Unlight();
    if (OnBoardImage())
        for (TBoardHighlight* member : GroupMembers()) member->Unlight();
    AnnouncePinning();
}

void TBoardHighlight::DoneClick(TObject*)
{
    if (popup_) popup_->Close();
}

void TBoardHighlight::PreviousClick(TObject*) { StepToNeighbour(-1); }

void TBoardHighlight::NextClick(TObject*) { StepToNeighbour(1); }

void TBoardHighlight::StepToNeighbour(int step)
{
    // Without a board menu there is no neighbour to find, so both buttons do nothing.
    if (!boardMenu_) return;
    const std::string caption = HighlightMenuCaption(highlightType_);
    const TMenuItem* bar = boardMenu_->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        const TMenuItem* top = bar->Items(i);
        if (top->Caption() != caption) continue;
        for (int j = 0; j < top->Count(); ++j) {
            if (top->Items(j)->Caption() != title_) continue;
            const int n = top->Count();
            // Read before closing: the close may change the menu.
            const TNotifyEvent neighbour = top->Items((j + step + n) % n)->OnClick;
            if (popup_) popup_->Close();
            // A neighbour without a handler (or whose circle is gone) is left alone.
            if (neighbour) neighbour(this);
            return;
        }
    }
}
