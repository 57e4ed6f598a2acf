#pragma once

#include <array>

#include "Forms.h"
#include "SetupCtrls.h"
#include "StdCtrls.h"

// The card form: the photograph of the card with its circles, the option panels and the menu,
// all loaded from the stored layout, and the handlers that turn the options into jumpers.
class TMainForm : public TForm {
public:
    SETTINGS_CLASS(TMainForm)
    explicit TMainForm(TComponent* owner);

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem *File1 = nullptr, *Help1 = nullptr, *Howtousethisprogram1 = nullptr, *Exit2 = nullptr,
              *TechnicalSupport1 = nullptr;
    TBoardImage* BoardImage1 = nullptr;
    TRadioPanel* FilterPanel = nullptr;
    TBoardHighlight* FilterHighlight = nullptr;
    TRadioPanel* BasePanel = nullptr;
    TEdit* BaseEdit = nullptr;
    TRadioPanel* IRQPanel = nullptr;
    TLabel *Label32 = nullptr, *Label33 = nullptr, *Label34 = nullptr, *Label35 = nullptr, *Label36 = nullptr,
           *Label37 = nullptr, *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr,
           *Label5 = nullptr;
    TComboBox* IRQBox = nullptr;
    TBoardHighlight *BaseHighlight = nullptr, *IRQHighlight = nullptr;
    TCheckBox *FilterCheck0 = nullptr, *FilterCheck1 = nullptr, *FilterCheck3 = nullptr, *FilterCheck2 = nullptr,
              *FilterCheck4 = nullptr, *FilterCheck5 = nullptr, *FilterCheck7 = nullptr, *FilterCheck6 = nullptr;
    TLabel *Label6 = nullptr, *Label13 = nullptr;
    TTwoJumper *FJ7 = nullptr, *FJ6 = nullptr, *FJ4 = nullptr, *FJ5 = nullptr, *FJ0 = nullptr, *FJ1 = nullptr,
               *FJ2 = nullptr, *FJ3 = nullptr;
    TTwoJumper *IRQ0 = nullptr, *IRQ1 = nullptr, *IRQ2 = nullptr, *IRQ5 = nullptr, *IRQ4 = nullptr, *IRQ3 = nullptr,
               *IRQ10 = nullptr, *IRQ9 = nullptr, *IRQ8 = nullptr, *IRQ7 = nullptr, *IRQ6 = nullptr;
    TRadioPanel* UpgradePanel = nullptr;
    TLabel* Label7 = nullptr;
    TSetupSupporter* SetSup = nullptr;
    TBoardHighlight *WarningHighlight = nullptr, *BoardHighlight1 = nullptr, *BoardHighlight2 = nullptr,
                    *BoardHighlight3 = nullptr;

    void Howtousethisprogram1Click(TObject* sender);
    void DisplayClick(TObject* sender);
    void Exit2Click(TObject* sender);
    void TechnicalSupport1Click(TObject* sender);
    void FormCreate(TObject* sender);
    void FilterPanelEnter(TObject* sender);
    void BaseEditKeyPress(TObject* sender, char& key);
    void IRQPanelEnter(TObject* sender);
    void IRQJumperClick(TObject* sender);
    void IRQBoxChange(TObject* sender);
    void FilterCheckClick(TObject* sender);
    void TwoJumperClick(TObject* sender);
    void BasePanelEnter(TObject* sender);
    void BaseEditChange(TObject* sender);
    void AddressJumperClick(TObject* sender);

    // The panels' controls as their enter handlers find them; empty until then. There is one
    // card form, so these belong to it rather than to the unit, and go with it.
    std::array<TTwoJumper*, 8> AddressJumpers{};
    std::array<TLabel*, 8> AddressLabels{};
    std::array<TTwoJumper*, 11> IRQJumpers{};
    std::array<TTwoJumper*, 8> FilterJumpers{};
    std::array<TCheckBox*, 8> FilterChecks{};

private:
    void PublishFields();
    void RegisterHandlers();
    // What assistive tools call the board and the jumpers the layout holds.
    void NameForAccessibility();

    bool irqPanelEntered_ = false;
};
