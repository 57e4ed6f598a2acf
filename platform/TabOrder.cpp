/*
 * Orders the windowed controls of a container for Tab moves and picks the next one to focus.
 * AddTabOrder sorts each container's windowed children by TabOrder and appends each child followed
 * by its own descendants, depth first. NextTabControl rebuilds that list on every call, reverses
 * it for Shift+Tab and walks on from the current control round the end.
 */
#include "TabOrder.h"

#include <algorithm>

#include "WinControl.h"

namespace {

void AddTabOrder(TWinControl* container, std::vector<TWinControl*>& list)
{
    std::vector<TWinControl*> children;
    for (TControl* c : container->Controls())
        if (auto* window = dynamic_cast<TWinControl*>(c)) children.push_back(window);
    // A control without a TabOrder comes after those with one.
    std::stable_sort(children.begin(), children.end(), [](const TWinControl* a, const TWinControl* b) {
        const bool aSet = a->TabOrder() >= 0, bSet = b->TabOrder() >= 0;
        if (aSet != bSet) return aSet;
        // A negative TabOrder counts as unset; stable_sort keeps unset and equal ones in Controls
        // order. Example: orders 2, -1, 0 sort to 0, 2, -1.
        return aSet && a->TabOrder() < b->TabOrder();
    });
    for (TWinControl* child : children) {
        list.push_back(child);
        AddTabOrder(child, list);
    }
}

}  // namespace

std::vector<TWinControl*> TabOrderList(TWinControl* container)
{
    std::vector<TWinControl*> list;
    AddTabOrder(container, list);
    return list;
}

TWinControl* NextTabControl(TWinControl* form, TWinControl* current, bool forward)
{
    std::vector<TWinControl*> list = TabOrderList(form);
    if (!forward) std::reverse(list.begin(), list.end());
    const size_t n = list.size();
    // From a control outside the list (the form itself), the walk starts at the beginning.
    const auto at = static_cast<size_t>(std::find(list.begin(), list.end(), current) - list.begin());
    const size_t start = at == n ? 0 : at + 1;
    for (size_t i = 0; i < n; ++i) {
        TWinControl* candidate = list[(start + i) % n];
        // Skipping current keeps a lone tab stop from choosing itself, so the result is null.
        if (candidate != current && candidate->TabStop() && candidate->CanFocus()) return candidate;
    }
    return nullptr;
}
