#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes.h"
#include "Events.h"
#include "HiddenWindow.h"

class TButton;
class TControl;
class TLabel;
class THelpForm;
class TPCIForm;
class TTechForm;

// The card description for an installed card, and one channel's calibration text (the
// handler clears the flag when the channel reads plausibly).
using TPCIEvent = TMethodPointer<std::string(TObject*, std::int32_t)>;
using TCalibEvent = TMethodPointer<std::string(TObject*, std::uint8_t, bool&)>;

// One place that shows calibration: its controls are looked up at every use, so a control
// made or replaced after the entry was registered is the one used.
struct TCalibEntry {
    std::function<TStrings*()> ChannelList;  // line n shows channel n
    std::function<TButton*()> CalibButton;   // back to "Start" when a run ends
    std::function<TControl*()> CalibNotice;  // hidden at every reading
};

// What makes a card form one product's: the maker's and the card's names and how to reach
// support. From them it builds, at the first idle moment, the header label and the help,
// support and card-list dialogs; its 100 ms tick shows the help dialog and drives
// calibration runs.
class TSetupSupporter : public TComponent {
public:
    SETTINGS_CLASS(TSetupSupporter)
    explicit TSetupSupporter(TComponent* owner);
    ~TSetupSupporter() override;

    std::string CompanyName, CardNameA, CardNameB, CallHow;
    bool UseCardNameB = false;
    bool MultiPort = false;
    std::uint8_t Channels = 8;
    bool ChangeButtons = true;
    bool bSeries = true;
    TPCIEvent OnGetCardString;
    TCalibEvent OnGetCalibString;
    TNotifyEvent OnStopButtonClick;
    TNotifyEvent OnStartButtonClick;

    const TNotifyEvent& OnBeginCalib() const { return onBeginCalib_; }
    // A running timer starts a fresh interval.
    void SetOnBeginCalib(TNotifyEvent handler);

    std::string CardName() const { return UseCardNameB ? CardNameB : CardNameA; }
    std::string SeriesSuffix() const { return bSeries ? " Series" : ""; }

    // The application's idle handler: runs once, then builds everything.
    void FirstIdle(TObject* sender, bool& done);
    void BuildDialogs();

    TLabel* HeaderLabel() const { return headerLabel_; }
    THelpForm* HelpForm() const { return helpForm_; }
    TTechForm* TechForm() const { return techForm_; }
    TPCIForm* PCIForm() const { return pciForm_; }
    bool ShowHelpPending() const { return showHelpPending_; }
    HWND WindowHandle() const { return window_; }

    void DisplayPCIClick(TObject* sender);
    // Hides the dialog that holds the button.
    void CloseButtonClick(TObject* sender);

    bool Calibrating() const { return calibrating_; }
    void SetCalibrating(bool value);
    void StopCalibration();
    void ShowChannelText(std::uint8_t channel, const std::string& text);
    // Registers a place that shows calibration; the number removes it again.
    int AddCalibEntry(TCalibEntry entry);
    void RemoveCalibEntry(int id);

    // The hidden window's procedure: a timer tick, everything else to the default.
    void WndProc(TMessage& message);
    void UpdateTimer();
    void Tick();

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    void Reading();
    // Visits the entries registered when the walk begins that are still registered at their
    // turn, each through a copy: a lookup may add or remove entries, its own among them.
    void ForEachCalibEntry(const std::function<void(const TCalibEntry&)>& visit);
    void AddDisplayPCIEntry(TComponent* mainForm);
    // Fills the card list; false when no card was found.
    bool FillCardList();
    void SetHeader(bool cardsFound);
    template <class T>
    void Keep(T*& field, T* component)
    {
        field = component;
        if (component) FreeNotification(component);
    }

    TNotifyEvent onBeginCalib_;
    bool showHelpPending_ = false;
    bool calibrating_ = false;
    HWND window_ = nullptr;
    TLabel* headerLabel_ = nullptr;
    TPCIForm* pciForm_ = nullptr;
    THelpForm* helpForm_ = nullptr;
    TTechForm* techForm_ = nullptr;
    std::vector<std::pair<int, TCalibEntry>> calibEntries_;
    int nextEntryId_ = 1;
};
