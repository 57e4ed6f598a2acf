// Calibration runs of the setup supporter: one reading of every channel per tick.
#include "SetupSupporter.h"

#include <algorithm>

#include "Services.h"
#include "StdCtrls.h"

void TSetupSupporter::SetCalibrating(bool value)
{
    // Repeated values are ignored, so UpdateTimer runs only on a real change.
    if (value == calibrating_) return;
    calibrating_ = value;
    UpdateTimer();
}

void TSetupSupporter::StopCalibration()
{
    // Only when ChangeButtons is set are the entries' calibration buttons turned back to "Start"
    // with the start handler.
    if (ChangeButtons)
        ForEachCalibEntry([this](const TCalibEntry& entry) {
            if (TButton* button = entry.CalibButton ? entry.CalibButton() : nullptr) {
                button->OnClick = OnStartButtonClick;
                button->SetCaption("Start");
            }
        });
    SetCalibrating(false);
}

void TSetupSupporter::ShowChannelText(std::uint8_t channel, const std::string& text)
{
    // Channel 3 with text "1.25 V" gives "Channel 3\t1.25 V", stored as item 3 of each entry's
    // list.
    const std::string line = "Channel " + std::to_string(channel) + "\t" + text;
    ForEachCalibEntry([&](const TCalibEntry& entry) {
        if (TStrings* list = entry.ChannelList ? entry.ChannelList() : nullptr) list->Put(channel, line);
    });
}

int TSetupSupporter::AddCalibEntry(TCalibEntry entry)
{
    calibEntries_.emplace_back(nextEntryId_, std::move(entry));
    // Ids count up from nextEntryId_ and are never reused, so removing one entry leaves the other
    // ids valid.
    return nextEntryId_++;
}

void TSetupSupporter::RemoveCalibEntry(int id)
{
    std::erase_if(calibEntries_, [id](const auto& e) { return e.first == id; });
}

void TSetupSupporter::ForEachCalibEntry(const std::function<void(const TCalibEntry&)>& visit)
{
    // The ids are taken first and each entry is copied before its call, so a visit may add or
    // remove entries. Removed entries are skipped, and added ones wait for the next pass.
    std::vector<int> ids;
    for (const auto& [id, entry] : calibEntries_) ids.push_back(id);
    for (const int id : ids) {
        const auto found = std::ranges::find(calibEntries_, id, &decltype(calibEntries_)::value_type::first);
        if (found == calibEntries_.end()) continue;
        const TCalibEntry entry = found->second;
        visit(entry);
    }
}

void TSetupSupporter::Reading()
{
    if (onBeginCalib_) onBeginCalib_(this);
    // Calibration is switched off before the message box is shown, and the buttons are restored
    // after it.
    if (!OnGetCalibString) {
        SetCalibrating(false);
        MessageBox("Error: calibration begun, but OnGetCalibString isn't assigned.", "OnGetCalibString Not Assigned",
                   MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND | MB_TOPMOST);
        StopCalibration();
        return;
    }
    ForEachCalibEntry([](const TCalibEntry& entry) {
        if (TControl* notice = entry.CalibNotice ? entry.CalibNotice() : nullptr) notice->Hide();
    });
    // itsAllBad starts true and is handed to every handler call. If it is still true after the
    // last channel the reading counts as a total failure, and that includes a run with no
    // channels.
    bool itsAllBad = true;
    // The count is taken once: a handler that changes Channels changes the next reading.
    const unsigned channels = Channels;
    for (unsigned channel = 0; channel < channels; ++channel) {
        const std::string text = OnGetCalibString(this, static_cast<std::uint8_t>(channel), itsAllBad);
        ShowChannelText(static_cast<std::uint8_t>(channel), text);
    }
    if (!itsAllBad) return;
    SetCalibrating(false);
    const int answer = MessageBox(
        "Total A/D failure. The card may not be installed, or it may be installed at a different base address.",
        "Total A/D failure", MB_RETRYCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2 | MB_SETFOREGROUND | MB_TOPMOST);
    // Retry switches calibration back on for the next reading; any other answer restores the
    // buttons and stops.
    if (answer == IDRETRY)
        SetCalibrating(true);
    else
        StopCalibration();
}
