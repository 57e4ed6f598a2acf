/*
 * Keeps menu items as a tree: each item holds its sub-items in order and a pointer to its parent.
 * A TMenu owns one root item that points back to it. Every change to a caption, a state or a list
 * of sub-items climbs to that root and calls the menu's OnChanged. A popup runs OnPopup, then
 * shows its root item at a screen point.
 */
#include "Menus.h"

#include <algorithm>

#include "SysUtils.h"

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

TMenuItem::~TMenuItem()
{
    // Sub-items go with their item.
    while (!items_.empty()) TComponent::Free(items_.back());
    // Each sub-item freed by the loop above removes itself from items_ here in its own destructor,
    // which is why that loop ends.
    if (parent_) parent_->Remove(this);
}

void TMenuItem::SetCaption(const std::string& value)
{
    if (ChangeValue(caption_, value)) Changed();
}

void TMenuItem::SetChecked(bool value)
{
    if (ChangeValue(checked_, value)) Changed();
}

void TMenuItem::SetEnabled(bool value)
{
    if (ChangeValue(enabled_, value)) Changed();
}

void TMenuItem::SetVisible(bool value)
{
    if (ChangeValue(visible_, value)) Changed();
}

int TMenuItem::IndexOf(const TMenuItem* item) const
{
    auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TMenuItem::Insert(int index, TMenuItem* item)
{
    // A null item or the item itself is ignored. An index equal to Count appends, as Add does.
    if (!item || item == this) return;
    if (item->parent_) throw EInvalidOperation("Menu item \"" + item->Name() + "\" is already in a menu");
    if (index < 0 || index > Count()) throw EInvalidOperation("Menu index out of range");
    items_.insert(items_.begin() + index, item);
    item->parent_ = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem* item)
{
    const int index = IndexOf(item);
    if (index < 0) return;
    items_.erase(items_.begin() + index);
    item->parent_ = nullptr;
    Changed();
}

void TMenuItem::Click()
{
    if (OnClick) OnClick(this);
}

// Under a menu the item joins the root item's entries, and under an item its sub-items. Any other
// parent leaves it unattached.
void TMenuItem::SetParentComponent(TComponent* parent)
{
    if (auto* menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(this);
    else if (auto* item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
}

void TMenuItem::Changed()
{
    // Only a root with menu_ set reports, so changes inside a detached subtree stay silent.
    const TMenuItem* root = this;
    while (root->parent_) root = root->parent_;
    if (root->menu_ && root->menu_->OnChanged) root->menu_->OnChanged();
}

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(new TMenuItem(this))
{
    // The back pointer lets Changed reach OnChanged from any item.
    items_->menu_ = this;
}

TMenu::~TMenu()
{
    // The items leave before the menu that hears of their changes is gone.
    OnChanged = nullptr;
    // With menu_ cleared, the Remove calls made while freeing the items find no menu in Changed.
    items_->menu_ = nullptr;
    TComponent::Free(items_);
}

void TPopupMenu::Popup(int x, int y)
{
    // OnPopup runs first, so its handler can adjust the items before they are shown.
    if (OnPopup) OnPopup(this);
    ShowPopupMenu(Items(), {x, y});
}
