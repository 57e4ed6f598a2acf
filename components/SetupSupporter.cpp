/*
 * Runs the setup supporter: a hidden window that takes its timer ticks, a one-time build of the
 * header label and the dialogs, and filling of the card list. The constructor allocates the
 * window. FirstIdle removes itself from the application's idle event and calls BuildDialogs, which
 * marks help as pending and starts the 100 ms timer. Each WM_TIMER runs Tick: the first tick shows
 * the help dialog, and later ticks call Reading while a calibration runs. Kept components are
 * tracked through free notification, so their pointers clear when they are destroyed.
 */
#include "SetupSupporter.h"

#include "Application.h"
#include "LLVXPDRV.h"
#include "Services.h"
#include "StdCtrls.h"
#include "SupportDialogs.h"
#include "SysUtils.h"

namespace {

constexpr unsigned TickTimer = 1;
constexpr unsigned TickInterval = 100;

}  // namespace

TSetupSupporter::TSetupSupporter(TComponent* owner) : TComponent(owner)
{
    window_ = AllocateHWnd([this](TMessage& message) { WndProc(message); });
}

TSetupSupporter::~TSetupSupporter()
{
    // Both flags are cleared before the timer is killed.
    calibrating_ = false;
    showHelpPending_ = false;
    KillTimer(window_, TickTimer);
    DeallocateHWnd(window_);
    // An idle hook that was never run must not reach a supporter that is gone.
    if (Application->OnIdle.Data() == this) Application->OnIdle = nullptr;
}

void TSetupSupporter::Notification(TComponent* component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove) return;
    // Each kept pointer is cleared when its component is removed, so later uses see null instead
    // of a freed object.
    if (component == headerLabel_) headerLabel_ = nullptr;
    if (component == helpForm_) helpForm_ = nullptr;
    if (component == techForm_) techForm_ = nullptr;
    if (component == pciForm_) pciForm_ = nullptr;
}

void TSetupSupporter::SetOnBeginCalib(TNotifyEvent handler)
{
    onBeginCalib_ = std::move(handler);
    UpdateTimer();
}

void TSetupSupporter::FirstIdle(TObject* sender, bool&)
{
    // Once only, even when the build fails: what was built stays.
    if (auto* application = dynamic_cast<TApplication*>(sender)) application->OnIdle = nullptr;
    BuildDialogs();
}

void TSetupSupporter::BuildDialogs()
{
    TForm* main = Application->MainForm();
    // Without a main form nothing is built. Help stays not pending and no timer starts.
    if (!main) return;
    auto* header = new TLabel(main);
    header->SetName("HeaderLabel");
    header->SetParent(main);
    header->SetAlign(alTop);
    header->SetAlignment(taCenter);
    TFont font;
    font.Name = "Tahoma";
    font.Height = FontHeightOfPoints(18);
    font.Style.Include(fsBold);
    font.Color = clBlack;
    header->SetFont(font);
    // Keep stores the pointer and asks for free notification, which lets Notification clear the
    // field.
    Keep(headerLabel_, header);

    Keep(helpForm_, BuildHelpForm(*this, main));
    Keep(techForm_, BuildTechForm(*this, main));
    bool cardsFound = true;
    // Only with a card-string handler do the menu entry, the card list form and the list itself
    // exist. Otherwise cardsFound stays true and the header reads as the settings program's title.
    if (OnGetCardString) {
        AddDisplayPCIEntry(main);
        Keep(pciForm_, BuildPCIForm(*this, main));
        cardsFound = FillCardList();
    }
    SetHeader(cardsFound);
    // The next tick, about 100 ms later, shows the help dialog.
    showHelpPending_ = true;
    UpdateTimer();
}

void TSetupSupporter::AddDisplayPCIEntry(TComponent* mainForm)
{
    auto* form = dynamic_cast<TForm*>(mainForm);
    TMainMenu* menu = form ? form->Menu() : nullptr;
    if (!menu) return;
    TMenuItem* bar = menu->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        TMenuItem* file = bar->Items(i);
        // Matches only a top-level item captioned exactly "&File". The entry goes first in that
        // menu, and only the first match gets one.
        if (file->Caption() != "&File") continue;
        auto* entry = new TMenuItem(file);
        entry->SetName("DisplayPCI");
        entry->SetCaption("Display " + CardName() + " Cards Installed");
        entry->OnClick = TNotifyEvent(this, &TSetupSupporter::DisplayPCIClick);
        file->Insert(0, entry);
        return;
    }
}

bool TSetupSupporter::FillCardList()
{
    LLVXPDRV::LoadDriverLibrary();
    // A driver without the count is a driver that reports no card.
    const std::int32_t cards = LLVXPDRV::DriverCardCount().value_or(0);
    TStrings& lines = pciForm_->PCIMemo->Lines();
    bool found = false;
    if (cards > 0) {
        lines.Clear();
        for (std::int32_t index = 0; index < cards; ++index) {
            const std::string line = OnGetCardString(this, index);
            if (line.empty()) continue;
            lines.Add(line);
            found = true;
        }
    }
    if (!found) pciForm_->PCIMemo->SetText("No Card Found");
    return found;
}

void TSetupSupporter::SetHeader(bool cardsFound)
{
    const std::string card = CardName();
    if (cardsFound)
        headerLabel_->SetCaption(card + SeriesSuffix() + " Settings Program");
    else
        headerLabel_->SetCaption("No " + card + (bSeries ? " Series Card" : "") + " Found");
}

void TSetupSupporter::DisplayPCIClick(TObject*)
{
    if (pciForm_) pciForm_->Show();
}

void TSetupSupporter::CloseButtonClick(TObject* sender)
{
    if (auto* control = dynamic_cast<TControl*>(sender); control && control->Parent()) control->Parent()->Hide();
}

void TSetupSupporter::UpdateTimer()
{
    KillTimer(window_, TickTimer);
    // The timer runs only while a calibration is on or help is pending. SetTimer returns 0 on
    // failure, and that case is raised as an exception.
    if (!calibrating_ && !showHelpPending_) return;
    if (SetTimer(window_, TickTimer, TickInterval) == 0) throw EOutOfResources("Not enough timers available");
}

void TSetupSupporter::WndProc(TMessage& message)
{
    if (message.Msg != WM_TIMER) {
        message.Result = DefWindowProc(window_, message.Msg, message.WParam, message.LParam);
        return;
    }
    try {
        Tick();
    } catch (const std::exception& error) {
        // The run ends before the error is shown, so no ticks pile up behind its box.
        if (calibrating_) {
            // If stopping the run throws in turn, the run is ended by hand instead. That second
            // error is dropped, and only the first one is reported.
            try {
                StopCalibration();
            } catch (const std::exception&) {
                calibrating_ = false;
                KillTimer(window_, TickTimer);
            }
        }
        Application->HandleException(error);
    }
}

void TSetupSupporter::Tick()
{
    if (showHelpPending_) {
        if (helpForm_) helpForm_->Show();
        // The flag clears before UpdateTimer, so the timer stops unless a calibration is running.
        showHelpPending_ = false;
        UpdateTimer();
        return;
    }
    Reading();
}
