#pragma once

#include <memory>

#include "ExtCtrls.h"

class TMemo;
class TTwoJumper;

// Same shape as TNotifyEvent; the sender is the jumper that was selected.
using TRadioPanelChangeEvent = TNotifyEvent;

// The container of one option's controls. It waits hidden on the card form until a circle's
// popup takes it in; it can make its jumpers act as radio buttons.
class TRadioPanel : public TCustomPanel {
public:
    SETTINGS_CLASS(TRadioPanel)
    explicit TRadioPanel(TComponent* owner);

    TRadioPanelChangeEvent OnRadioChange;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;

    bool RadioEnabled() const { return radioEnabled_; }
    void SetRadioEnabled(bool value) { radioEnabled_ = value; }
    TStrings& Lines() { return *lines_; }
    void SetLines(const TStrings& lines) { lines_->Assign(lines); }
    int MemoHeight() const { return memoHeight_; }
    void SetMemoHeight(int value) { memoHeight_ = value; }
    TMemo* StatusMemo() const { return statusMemo_; }
    void SetStatusMemo(TMemo* memo) { statusMemo_ = memo; }
    TAnchors FinalAnchors() const { return finalAnchors_; }
    // Takes effect at once only inside the popup; before, it waits for the move.
    void SetFinalAnchors(TAnchors value);
    bool InPopup() const { return inPopup_; }
    void SetInPopup(bool value) { inPopup_ = value; }
    bool DesignHidden() const { return designHidden_; }

    // Closes the given jumper and opens every other jumper child.
    void SelectJumper(TTwoJumper* jumper);

protected:
    void Paint() override;

private:
    bool radioEnabled_ = false;
    std::unique_ptr<TStringList> lines_;
    TMemo* statusMemo_ = nullptr;
    int memoHeight_ = 0;
    bool designHidden_ = false;
    TAnchors finalAnchors_;
    bool inPopup_ = false;
};
