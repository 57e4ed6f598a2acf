#pragma once

#include <string>

#include "Forms.h"

class TButton;
class TLabel;
class TMemo;
class TRichEdit;
class TSetupSupporter;

// "How to use this program": the instructions in rich text and a Start button that opens the
// first circle's popup.
class THelpForm : public TForm {
public:
    SETTINGS_CLASS(THelpForm)
    using TForm::TForm;
    TRichEdit* HelpRich = nullptr;
    TLabel* HelpLabel = nullptr;
    TButton* StartButton = nullptr;
    void StartButtonClick(TObject* sender);
};

// The maker's support text.
class TTechForm : public TForm {
public:
    SETTINGS_CLASS(TTechForm)
    using TForm::TForm;
    TMemo* TechMemo = nullptr;
    TButton* CloseButton = nullptr;
};

// The installed cards, as the driver reports them.
class TPCIForm : public TForm {
public:
    SETTINGS_CLASS(TPCIForm)
    using TForm::TForm;
    TMemo* PCIMemo = nullptr;
    TButton* CloseButton = nullptr;
};

// The help text as one RTF document, from the supporter's names and switches.
std::string HelpText(const TSetupSupporter& supporter);
// The support text: two paragraphs.
std::string SupportText(const TSetupSupporter& supporter);
// The client size of the help dialog scaled for a screen: by the smaller of height / 450 and
// width / 800, never below 1; halves round to even.
TPoint ScaledHelpClient(TPoint client, int screenWidth, int screenHeight);

THelpForm* BuildHelpForm(TSetupSupporter& supporter, TForm* mainForm);
TTechForm* BuildTechForm(TSetupSupporter& supporter, TForm* mainForm);
// Visible at once; its list is filled by the supporter.
TPCIForm* BuildPCIForm(TSetupSupporter& supporter, TForm* mainForm);
