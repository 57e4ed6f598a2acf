/*
 * Gives components an ownership tree and two-sided free notifications, plus a string list and line
 * splitting. An owner keeps its components in a vector and frees them last first when it goes. A
 * free-notification link is stored on both sides, so whichever party goes first removes itself
 * from the other's list and tells it through Notification with opRemove. Free marks a whole
 * subtree csDestroying before anything is deleted, then notifies while the object is still whole.
 */
#include "Classes.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "SysUtils.h"

bool SameText(std::string_view a, std::string_view b)
{
    // The casts to unsigned char keep bytes above 127 from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

TComponent::TComponent(TComponent* owner)
{
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // After Free, Destroying and NotifyFree have already run, so here the flag is set again and
    // the notification list is empty.
    state_.Include(csDestroying);
    NotifyFree();
    DestroyComponents();
    // Only after its own components are gone does it leave its owner's list, which fires opRemove
    // in the owner.
    if (owner_) owner_->RemoveComponent(this);
}

void TComponent::Destroying()
{
    // Stops a second descent when an ancestor has already marked this subtree.
    if (state_.Contains(csDestroying)) return;
    state_.Include(csDestroying);
    for (TComponent* c : components_) c->Destroying();
}

void TComponent::Free(TComponent* component)
{
    if (!component) return;
    component->Destroying();
    // While the whole object still stands, so the others may still look at it.
    component->NotifyFree();
    delete component;
}

void TComponent::FreeNotification(TComponent* other)
{
    if (!other || other == this) return;
    auto add = [](std::vector<TComponent*>& list, TComponent* c) {
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    };
    // Both sides record the link so whichever is freed first can clear it from the other; the find
    // keeps each pair once however often this is called.
    add(other->freeNotifies_, this);
    add(freeNotifies_, other);
}

void TComponent::RemoveFreeNotification(TComponent* other)
{
    if (!other) return;
    auto drop = [](std::vector<TComponent*>& list, TComponent* c) { list.erase(std::remove(list.begin(), list.end(), c), list.end()); };
    drop(other->freeNotifies_, this);
    drop(freeNotifies_, other);
}

void TComponent::NotifyFree()
{
    while (!freeNotifies_.empty()) {
        // Each link is popped and dropped from the other's list before Notification runs, so every
        // pair is visited once.
        TComponent* other = freeNotifies_.back();
        freeNotifies_.pop_back();
        other->freeNotifies_.erase(std::remove(other->freeNotifies_.begin(), other->freeNotifies_.end(), this),
                                   other->freeNotifies_.end());
        other->Notification(this, opRemove);
    }
}

void TComponent::DestroyComponents()
{
    // Last first; a component may take others with it, so re-read the list each time.
    while (!components_.empty()) Free(components_.back());
}

void TComponent::SetName(const std::string& name) { name_ = name; }

void TComponent::SetDesigning(bool designing)
{
    if (designing)
        state_.Include(csDesigning);
    else
        state_.Exclude(csDesigning);
}

void TComponent::SetParentComponent(TComponent*) {}

TComponent* TComponent::FindComponent(std::string_view name) const
{
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->Name(), name)) return c;
    return nullptr;
}

void TComponent::InsertComponent(TComponent* component)
{
    // Adopting a component that already has an owner first removes it there, with that owner's
    // opRemove.
    if (component->owner_) component->owner_->RemoveComponent(component);
    components_.push_back(component);
    component->owner_ = this;
    Notification(component, opInsert);
}

void TComponent::RemoveComponent(TComponent* component)
{
    // From the back: owners free their components last first.
    auto it = std::find(components_.rbegin(), components_.rend(), component);
    if (it == components_.rend()) return;
    // std::next(it).base() turns the reverse iterator into the forward one naming the same
    // element.
    components_.erase(std::next(it).base());
    component->owner_ = nullptr;
    Notification(component, opRemove);
}

void TComponent::Notification(TComponent*, TOperation) {}

void TStrings::Insert(int index, const std::string& s)
{
    // Out-of-range indexes are clamped: -5 inserts at the front, and any index past Count appends.
    items_.insert(items_.begin() + std::clamp(index, 0, Count()), s);
    Changed();
}

void TStrings::Delete(int index)
{
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    Changed();
}

int TStrings::IndexOf(std::string_view s) const
{
    for (int i = 0; i < Count(); ++i)
        if (SameText(items_[static_cast<size_t>(i)], s)) return i;
    return -1;
}

std::string TStrings::Text() const
{
    std::string text;
    // Every line, the last included, ends in "\r\n"; an empty list gives an empty string.
    for (const auto& line : items_) text += line + "\r\n";
    return text;
}

void TStrings::Put(int index, const std::string& s)
{
    if (index < 0 || index >= Count()) throw EInvalidOperation("List index out of bounds (" + std::to_string(index) + ")");
    // An unchanged value fires no Changed.
    if (items_[static_cast<size_t>(index)] == s) return;
    items_[static_cast<size_t>(index)] = s;
    Changed();
}

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        // "\r\n" counts as one break and a lone "\r" or "\n" as one each: "a\r\n\nb" gives "a", ""
        // and "b", while a trailing break adds no empty last line.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}
