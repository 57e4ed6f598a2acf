// The IRQ and filter panels: the combo box and the check boxes agree with their jumpers.
#include "template.h"

#include <algorithm>

namespace {

// The Tag of a sender that is a component, or -1.
int SenderTag(TObject* sender)
{
    const auto* component = dynamic_cast<const TComponent*>(sender);
    return component ? component->Tag() : -1;
}

// A panel's table stays empty until the panel is first entered.
template <class Table>
bool Empty(const Table& table)
{
    return std::ranges::all_of(table, [](const auto* entry) { return entry == nullptr; });
}

}  // namespace

void TMainForm::IRQPanelEnter(TObject*)
{
    IRQJumpers = {IRQ0, IRQ1, IRQ2, IRQ3, IRQ4, IRQ5, IRQ6, IRQ7, IRQ8, IRQ9, IRQ10};
    for (size_t k = 0; k < IRQJumpers.size(); ++k)
        if (IRQJumpers[k]) IRQJumpers[k]->SetTag(static_cast<int>(k) + 1);
    if (irqPanelEntered_) return;
    irqPanelEntered_ = true;
    IRQBox->SetItemIndex(0);
}

void TMainForm::IRQBoxChange(TObject*)
{
    // "None", or a typed text that names no item, opens them all.
    const int index = IRQBox->ItemIndex();
    for (size_t k = 0; k < IRQJumpers.size(); ++k)
        if (IRQJumpers[k]) IRQJumpers[k]->SetClosed(index == static_cast<int>(k) + 1);
}

void TMainForm::IRQJumperClick(TObject* sender)
{
    const auto* jumper = dynamic_cast<const TTwoJumper*>(sender);
    if (!jumper || Empty(IRQJumpers)) return;
    const int item = jumper->Closed() ? jumper->Tag() : 0;
    IRQBox->SetItemIndex(item >= 0 && item < IRQBox->Items().Count() ? item : 0);
    IRQBoxChange(sender);
}

void TMainForm::FilterPanelEnter(TObject*)
{
    FilterJumpers = {FJ0, FJ1, FJ2, FJ3, FJ4, FJ5, FJ6, FJ7};
    FilterChecks = {FilterCheck0, FilterCheck1, FilterCheck2, FilterCheck3,
                    FilterCheck4, FilterCheck5, FilterCheck6, FilterCheck7};
    for (size_t k = 0; k < FilterJumpers.size(); ++k) {
        if (FilterJumpers[k]) FilterJumpers[k]->SetTag(static_cast<int>(k));
        if (FilterChecks[k]) FilterChecks[k]->SetTag(static_cast<int>(k));
    }
}

void TMainForm::FilterCheckClick(TObject* sender)
{
    const int k = SenderTag(sender);
    if (k < 0 || k >= static_cast<int>(FilterJumpers.size())) return;
    TTwoJumper* jumper = FilterJumpers[static_cast<size_t>(k)];
    const TCheckBox* check = FilterChecks[static_cast<size_t>(k)];
    if (jumper && check) jumper->SetClosed(check->Checked());
}

void TMainForm::TwoJumperClick(TObject* sender)
{
    const int k = SenderTag(sender);
    if (k < 0 || k >= static_cast<int>(FilterChecks.size())) return;
    TCheckBox* check = FilterChecks[static_cast<size_t>(k)];
    const TTwoJumper* jumper = FilterJumpers[static_cast<size_t>(k)];
    // A change runs the box's OnClick, which finds the jumper already in that state.
    if (jumper && check) check->SetChecked(jumper->Closed());
}
