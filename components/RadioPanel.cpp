#include "RadioPanel.h"

#include "TwoJumper.h"

TRadioPanel::TRadioPanel(TComponent* owner) : TCustomPanel(owner)
{
    SetAnchors({akLeft, akTop});
    finalAnchors_ = {akLeft, akTop};
    inPopup_ = false;
    // The caption stays empty instead of following the name.
    SetControlStyle(ControlStyle().Exclude(csSetCaption));
    radioEnabled_ = false;
    SetBevelOuter(bvNone);
    SetHeight(100);
    SetWidth(194);
    lines_ = std::make_unique<TStringList>();
    memoHeight_ = 58;
    SetVisible(false);
    designHidden_ = false;
}

void TRadioPanel::SetFinalAnchors(TAnchors value)
{
    if (inPopup_) SetAnchors(value);
    finalAnchors_ = value;
}

void TRadioPanel::SelectJumper(TTwoJumper* jumper)
{
    bool changed = false;
    // By index: a jumper's setter repaints, it never adds or removes controls.
    for (size_t i = 0; i < Controls().size(); ++i) {
        TControl* child = Controls()[i];
        if (!child->ClassNameIs("TTwoJumper")) continue;  // derived jumpers do not take part
        auto* candidate = static_cast<TTwoJumper*>(child);
        const bool target = candidate == jumper;
        if (candidate->Closed() != target) changed = true;
        candidate->SetClosed(target);
    }
    if (changed && OnRadioChange) OnRadioChange(jumper);
}

void TRadioPanel::Paint()
{
    if (InState(csDesigning) && !designHidden_) {
        SetVisible(false);
        designHidden_ = true;
    }
    TCustomPanel::Paint();
}
