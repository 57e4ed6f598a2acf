#pragma once

#include "Forms.h"

class TBoardHighlight;
class TStatusBar;

// The small stay-on-top tool window of a circle group: the option panel, its text, the
// Previous / Next / Done buttons and a status bar. Built in code, hidden when closed.
class TPopupForm : public TForm {
public:
    SETTINGS_CLASS(TPopupForm)
    explicit TPopupForm(TComponent* owner) : TForm(owner) {}

    TStatusBar* PopupStatus = nullptr;
    TBoardHighlight* Highlight = nullptr;

    bool CloseOnLeave() const { return closeOnLeave_; }
    void SetCloseOnLeave(bool value) { closeOnLeave_ = value; }

    void WndProc(TMessage& message) override;

private:
    bool closeOnLeave_ = false;
};
