#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Types.h"

// Several rules compare exact class names, so every class reports its own.
class TObject {
public:
    virtual ~TObject() = default;
    virtual const char* ClassName() const { return "TObject"; }
    bool ClassNameIs(std::string_view name) const { return name == ClassName(); }
};

#define SETTINGS_CLASS(Name) \
    const char* ClassName() const override { return #Name; }

enum TComponentStateKind : std::uint8_t { csLoading, csReading, csDesigning, csDestroying };
using TComponentState = TSet<TComponentStateKind>;

enum TOperation : std::uint8_t { opInsert, opRemove };

class TComponent : public TObject {
public:
    SETTINGS_CLASS(TComponent)
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* FindComponent(std::string_view name) const;  // case-insensitive

    const std::string& Name() const { return name_; }
    virtual void SetName(const std::string& name);
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    TComponentState ComponentState() const { return state_; }
    bool InState(TComponentStateKind kind) const { return state_.Contains(kind); }
    void SetDesigning(bool designing);
    void BeginLoading() { state_.Include(csLoading); }
    // Marks this component and all it owns as going, before any destructor runs; whoever
    // deletes a component calls it first (owners and Free do).
    void Destroying();
    // Destroying, then delete.
    static void Free(TComponent* component);

    // Called by the layout reader on every component once the whole layout exists.
    virtual void Loaded() { state_.Exclude(csLoading); }
    // Where the layout reader hangs a nested component (a control's parent, a menu item's parent item).
    virtual void SetParentComponent(TComponent* parent);

    void InsertComponent(TComponent* component);
    void RemoveComponent(TComponent* component);

    // Asks other to tell this component (Notification, opRemove) when it goes, so that a
    // reference to it never outlives it. Either side may go first.
    void FreeNotification(TComponent* other);
    void RemoveFreeNotification(TComponent* other);

protected:
    virtual void Notification(TComponent* component, TOperation operation);
    void DestroyComponents();

private:
    // Tells everyone who asked that this component goes; runs once.
    void NotifyFree();

    TComponent* owner_ = nullptr;
    std::vector<TComponent*> components_;
    std::vector<TComponent*> freeNotifies_;
    std::string name_;
    int tag_ = 0;
    TComponentState state_;
};

bool SameText(std::string_view a, std::string_view b);

// Setters act only on a change: stores the value and says whether it differed.
template <class T>
bool ChangeValue(T& field, const T& value)
{
    if (field == value) return false;
    field = value;
    return true;
}

std::vector<std::string> SplitLines(std::string_view text);

class TStrings {
public:
    virtual ~TStrings() = default;
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
    const std::vector<std::string>& Items() const { return items_; }
    void Add(const std::string& s) { items_.push_back(s); Changed(); }
    // Replaces a line; raises EInvalidOperation for an index that names no line.
    void Put(int index, const std::string& s);
    void Insert(int index, const std::string& s);
    void Delete(int index);
    void Clear() { items_.clear(); Changed(); }
    void Assign(const TStrings& other) { items_ = other.items_; Changed(); }
    void Assign(std::vector<std::string> items) { items_ = std::move(items); Changed(); }
    int IndexOf(std::string_view s) const;
    std::string Text() const;  // each line ends in CR LF
    // Split at CR LF, LF or CR; a break at the very end starts no further line.
    void SetText(std::string_view text) { Assign(SplitLines(text)); }
    friend bool operator==(const TStrings& a, const TStrings& b) { return a.items_ == b.items_; }

protected:
    virtual void Changed() {}

private:
    std::vector<std::string> items_;
};

class TStringList : public TStrings {};
