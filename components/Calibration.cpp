// Calibration runs of the setup supporter: one reading of every channel per tick.
#include "SetupSupporter.h"

#include <algorithm>

#include "Services.h"
#include "StdCtrls.h"

void TSetupSupporter::SetCalibrating(bool value)
{
    if (value == calibrating_) return;
    calibrating_ = value;
    UpdateTimer();
}

void TSetupSupporter::StopCalibration()
{
    if (ChangeButtons)
        for (const auto& [id, entry] : calibEntries_)
            if (TButton* button = entry.CalibButton ? entry.CalibButton() : nullptr) {
                button->OnClick = OnStartButtonClick;
                button->SetCaption("Start");
            }
    SetCalibrating(false);
}

void TSetupSupporter::ShowChannelText(std::uint8_t channel, const std::string& text)
{
    const std::string line = "Channel " + std::to_string(channel) + "\t" + text;
    for (const auto& [id, entry] : calibEntries_)
        if (TStrings* list = entry.ChannelList ? entry.ChannelList() : nullptr) list->Put(channel, line);
}

int TSetupSupporter::AddCalibEntry(TCalibEntry entry)
{
    calibEntries_.emplace_back(nextEntryId_, std::move(entry));
    return nextEntryId_++;
}

void TSetupSupporter::RemoveCalibEntry(int id)
{
    std::erase_if(calibEntries_, [id](const auto& e) { return e.first == id; });
}

void TSetupSupporter::Reading()
{
    if (onBeginCalib_) onBeginCalib_(this);
    if (!OnGetCalibString) {
        SetCalibrating(false);
        MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.", "OnGetCalibString Not Assigned",
                   MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND | MB_TOPMOST);
        StopCalibration();
        return;
    }
    for (const auto& [id, entry] : calibEntries_)
        if (TControl* notice = entry.CalibNotice ? entry.CalibNotice() : nullptr) notice->Hide();
    bool itsAllBad = true;
    for (unsigned channel = 0; channel < Channels; ++channel) {
        const std::string text = OnGetCalibString(this, static_cast<std::uint8_t>(channel), itsAllBad);
        ShowChannelText(static_cast<std::uint8_t>(channel), text);
    }
    if (!itsAllBad) return;
    SetCalibrating(false);
    const int answer = MessageBox(
        "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
        "Total A/D failure", MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        StopCalibration();
}
