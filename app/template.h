#pragma once

#include "Forms.h"
#include "SetupCtrls.h"

// The card form: the photograph of the card with its circles, the option panels and the menu,
// all loaded from the stored layout.
class TMainForm : public TForm {
public:
    SETTINGS_CLASS(TMainForm)
    explicit TMainForm(TComponent* owner);

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Howtousethisprogram1 = nullptr;
    TMenuItem* Exit2 = nullptr;
    TMenuItem* TechnicalSupport1 = nullptr;
    TBoardImage* BoardImage1 = nullptr;
    TRadioPanel* FilterPanel = nullptr;
    TBoardHighlight* FilterHighlight = nullptr;
    TRadioPanel* BasePanel = nullptr;
    TRadioPanel* IRQPanel = nullptr;
    TBoardHighlight* BaseHighlight = nullptr;
    TBoardHighlight* IRQHighlight = nullptr;
    TTwoJumper *FJ7 = nullptr, *FJ6 = nullptr, *FJ4 = nullptr, *FJ5 = nullptr, *FJ0 = nullptr, *FJ1 = nullptr,
               *FJ2 = nullptr, *FJ3 = nullptr;
    TTwoJumper *IRQ0 = nullptr, *IRQ1 = nullptr, *IRQ2 = nullptr, *IRQ5 = nullptr, *IRQ4 = nullptr, *IRQ3 = nullptr,
               *IRQ10 = nullptr, *IRQ9 = nullptr, *IRQ8 = nullptr, *IRQ7 = nullptr, *IRQ6 = nullptr;
    TRadioPanel* UpgradePanel = nullptr;
    TBoardHighlight *WarningHighlight = nullptr, *BoardHighlight1 = nullptr, *BoardHighlight2 = nullptr,
                    *BoardHighlight3 = nullptr;

    void Exit2Click(TObject* sender);
};
