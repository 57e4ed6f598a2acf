#include "BoardHighlight.h"

#include "BoardImage.h"
#include "PopupForm.h"

// The circles' entries in the board's main menu: one top-level item per kind of circle,
// one entry per circle group under it.

namespace {

const char* MenuStem(THighlightType type)
{
    static const char* const stems[] = {"Options", "Settings", "Calibration"};
    return stems[type];
}

// The stem with the smallest number that names no component of the owner yet.
std::string FreeName(const TComponent* owner, const std::string& stem)
{
    if (stem.empty()) return {};
    for (int n = 1;; ++n) {
        std::string name = stem + std::to_string(n);
        if (!owner->FindComponent(name)) return name;
    }
}

// Where a new top-level item goes: before the first item of a kind that follows it.
int InsertionIndex(const TMenuItem* bar, THighlightType type)
{
    std::vector<std::string> before;
    switch (type) {
    case htSettings: before = {"&Calibration", "&Options", "&Help"}; break;
    case htCalibration: before = {"&Options", "&Help"}; break;
    case htOptions: before = {"&Help"}; break;
    }
    for (int i = 0; i < bar->Count(); ++i)
        for (const std::string& caption : before)
            if (bar->Items(i)->Caption() == caption) return i;
    return bar->Count();
}

}  // namespace

const char* HighlightMenuCaption(THighlightType type)
{
    static const char* const captions[] = {"&Options", "&Settings", "&Calibration"};
    return captions[type];
}

TMenuItem* TBoardHighlight::FindMenuEntry() const
{
    if (!boardMenu_) return nullptr;
    const std::string caption = HighlightMenuCaption(highlightType_);
    const TMenuItem* bar = boardMenu_->Items();
    for (int i = 0; i < bar->Count(); ++i) {
        const TMenuItem* top = bar->Items(i);
        if (top->Caption() != caption) continue;
        for (int j = 0; j < top->Count(); ++j)
            if (top->Items(j)->Caption() == title_) return top->Items(j);
    }
    return nullptr;
}

void TBoardHighlight::AddMenuEntry()
{
    if (!boardMenu_) return;
    // The items belong to whoever owns the menu (the card form), as the stored items do.
    TComponent* owner = boardMenu_->Owner() ? boardMenu_->Owner() : boardMenu_;
    const std::string caption = HighlightMenuCaption(highlightType_);
    TMenuItem* bar = boardMenu_->Items();
    TMenuItem* top = nullptr;
    for (int i = 0; i < bar->Count() && !top; ++i)
        if (bar->Items(i)->Caption() == caption) top = bar->Items(i);
    if (top) {
        for (int j = 0; j < top->Count(); ++j)
            if (top->Items(j)->Caption() == title_) return;
    } else {
        top = new TMenuItem(owner);
        top->SetName(FreeName(owner, MenuStem(highlightType_)));
        top->SetCaption(caption);
        bar->Insert(InsertionIndex(bar, highlightType_), top);
    }
    if (title_.empty()) return;
    auto* entry = new TMenuItem(owner);
    // A title that leaves no identifier gives an entry without a name rather than a bad one.
    entry->SetName(FreeName(owner, menuName_));
    entry->SetCaption(title_);
    entry->OnClick = TNotifyEvent(this, &TBoardHighlight::MenuEntryClick);
    top->Add(entry);
    entries_.push_back(entry);
    FreeNotification(entry);
}

void TBoardHighlight::CheckMenuEntry(bool value)
{
    if (TMenuItem* entry = FindMenuEntry()) entry->SetChecked(value);
}

void TBoardHighlight::MenuEntryClick(TObject* sender)
{
    const auto* item = sender && sender->ClassNameIs("TMenuItem") ? static_cast<const TMenuItem*>(sender) : nullptr;
    if (item && item->Checked()) {
        if (popup_) {
            popup_->Close();
        } else if (OnBoardImage()) {
            for (TBoardHighlight* member : GroupMembers())
                if (member->popup_) member->MenuEntryClick(sender);
        }
        return;
    }
    Perform(CM_MOUSEENTER, 0, 0);
    PinGroup();
    Perform(CM_MOUSELEAVE, 0, 0);
}
