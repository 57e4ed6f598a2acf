#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes.h"
#include "Events.h"

class TMenu;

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
    friend class TMenu;
    void Changed();

    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;  // set on the root item only
    std::vector<TMenuItem*> items_;
    std::string caption_;
    bool checked_ = false;
    bool enabled_ = true;
    bool visible_ = true;
};

// What main menus and popup menus share: a root item whose sub-items are the entries.
class TMenu : public TComponent {
public:
    SETTINGS_CLASS(TMenu)
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    TMenuItem* Items() const { return items_; }
    // Told of every change of an item, so the window showing the menu can follow.
    std::function<void()> OnChanged;

private:
    TMenuItem* items_;
};

class TMainMenu : public TMenu {
public:
    SETTINGS_CLASS(TMainMenu)
    using TMenu::TMenu;
};

// A menu shown at the mouse when a control that names it is right-clicked.
class TPopupMenu : public TMenu {
public:
    SETTINGS_CLASS(TPopupMenu)
    using TMenu::TMenu;
    TNotifyEvent OnPopup;
    // Shows the menu with its top-left corner at this screen point, until the user chooses.
    void Popup(int x, int y);
};

// The native menu for a popup: shown at a screen point, modal until an entry is chosen or it is dismissed.
void ShowPopupMenu(TMenuItem* items, TPoint screen);
