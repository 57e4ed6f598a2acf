#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "Controls.h"
#include "Menus.h"

class TPopupForm;
class TRadioPanel;

enum THighlightType : std::uint8_t { htOptions, htSettings, htCalibration };

// The identifier a text gives: leading characters dropped until a letter or "_", then every
// character that is no letter, digit or "_" dropped. "&Base Address" gives BaseAddress.
std::string MakeIdentifier(const std::string& text);

// A coloured ring over a jumper block of the board image. It lights up with the circles of
// its group when the mouse comes over it, shows the group's popup with its option panel,
// keeps the popup when clicked, and puts an entry for the group into the board's menu.
class TBoardHighlight : public TGraphicControl {
public:
    SETTINGS_CLASS(TBoardHighlight)
    explicit TBoardHighlight(TComponent* owner);
    ~TBoardHighlight() override;

    bool CreatePopup() const { return createPopup_; }
    void SetCreatePopup(bool value) { createPopup_ = value; }
    THighlightType HighlightType() const { return highlightType_; }
    void SetHighlightType(THighlightType value);
    TRadioPanel* RadioPanel() const { return radioPanel_; }
    // Refused (silently at run time, with an error box in design mode) when a circle of
    // another group already holds the panel.
    void SetRadioPanel(TRadioPanel* value);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& value);

    const std::string& PopupCaption() const { return popupCaption_; }
    const std::string& MenuName() const { return menuName_; }
    TColor RingColor() const { return ringColor_; }
    float DimIntensity() const { return dimIntensity_; }
    float BrightIntensity() const { return brightIntensity_; }
    float MediumIntensity() const { return mediumIntensity_; }
    const TBitmap& DimImage() const { return *dimImage_; }
    const TBitmap& BrightImage() const { return *brightImage_; }
    const TBitmap& MediumImage() const { return *mediumImage_; }
    bool Lit() const { return lit_; }
    bool Pinned() const { return pinned_; }
    bool PopupActive() const { return popupActive_; }
    bool Prepared() const { return prepared_; }
    TPopupForm* Popup() const { return popup_; }
    TMainMenu* BoardMenu() const { return boardMenu_; }

    // The mouse-enter and mouse-leave handling, also run directly by the board's start message.
    void MouseEnter(TMessage& message);
    void MouseLeave(TMessage& message);
    void WndProc(TMessage& message) override;
    void Click() override;

    // Called by the popup on every change of its activation.
    void SetPopupActive(bool value, bool propagate);
    void Unlight();
    void PinGroup();
    void PinPopup();

    void ShowPopup();
    void PopupClose(TObject* sender, TCloseAction& action);
    void PreviousClick(TObject* sender);
    void NextClick(TObject* sender);
    void DoneClick(TObject* sender);

    void AddMenuEntry();
    void CheckMenuEntry(bool value);
    void MenuEntryClick(TObject* sender);
    // The entry of this circle's group under its kind's top-level item, or none.
    TMenuItem* FindMenuEntry() const;

    // A button named by its title, checked while its group's popup is pinned on screen.
    TAccessibleRole AccessibleRole() const override { return arButton; }
    std::string AccessibleName() const override { return StripMnemonic(title_); }
    // Its kind: setup, information or calibration.
    std::string AccessibleDescription() const override;
    TAccessibleState AccessibleState() const override;
    std::string AccessibleAction() const override { return "Press"; }
    // What a person does with the mouse: onto the circle, a click, away.
    void DoAccessibleAction() override;

protected:
    void Paint() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    void BuildImages();
    void Prepare();
    bool OnBoardImage() const;
    bool IsGroupMember(const TControl* control) const;
    // The members of the group in the parent's control order, this circle included.
    std::vector<TBoardHighlight*> GroupMembers() const;
    void BuildPopup();
    void StepToNeighbour(int step);
    // Whether the group's popup is pinned on screen; tools hear when that changes.
    bool GroupPinned() const;
    void AnnouncePinning();

    std::unique_ptr<TBitmap> dimImage_;
    std::unique_ptr<TBitmap> brightImage_;
    std::unique_ptr<TBitmap> mediumImage_;
    float dimIntensity_ = 0;
    float brightIntensity_ = 0;
    float mediumIntensity_ = 0;
    TColor ringColor_ = 0;
    THighlightType highlightType_ = htOptions;
    bool lit_ = false;
    TPopupForm* popup_ = nullptr;
    std::string title_;
    std::string popupCaption_;
    std::string menuName_;
    TMainMenu* boardMenu_ = nullptr;
    bool prepared_ = false;
    bool createPopup_ = true;
    bool pinned_ = false;
    TRadioPanel* radioPanel_ = nullptr;
    bool popupActive_ = false;
    // Entries this circle made: when it goes, their clicks must not reach it.
    std::vector<TMenuItem*> entries_;
};

// The top-level menu caption of a circle kind: "&Options", "&Settings", "&Calibration".
const char* HighlightMenuCaption(THighlightType type);
