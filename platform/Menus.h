#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes.h"
#include "Events.h"

class TMainMenu;

class TMenuItem : public TComponent {
public:
    SETTINGS_CLASS(TMenuItem)
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    TNotifyEvent OnClick;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& value);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    int IndexOf(const TMenuItem* item) const;
    void Insert(int index, TMenuItem* item);
    void Add(TMenuItem* item) { Insert(Count(), item); }
    void Remove(TMenuItem* item);
    TMenuItem* Parent() const { return parent_; }

    virtual void Click();
    void SetParentComponent(TComponent* parent) override;

private:
    friend class TMainMenu;
    void Changed();

    TMenuItem* parent_ = nullptr;
    TMainMenu* menu_ = nullptr;  // set on the root item only
    std::vector<TMenuItem*> items_;
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
};

class TMainMenu : public TComponent {
public:
    SETTINGS_CLASS(TMainMenu)
    explicit TMainMenu(TComponent* owner);
    ~TMainMenu() override;

    // The menu bar: its sub-items are the top-level entries.
    TMenuItem* Items() const { return items_; }
    // Told of every change of an item, so the window showing the menu can follow.
    std::function<void()> OnChanged;

private:
    friend class TMenuItem;
    TMenuItem* items_;
};
