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

    void Exit2Click(TObject* sender);
};
