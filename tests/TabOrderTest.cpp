/*
 * Checks tab navigation on a small form: TabForm builds the controls, TabOrderList gives their
 * full sequence and NextTabControl picks where Tab or Shift+Tab lands from a given control. Each
 * navigation case builds a fresh TabForm, may change one control's state, then asks for the next
 * control from a starting point and compares its name, with "none" standing for no result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "Fixtures.h"
#include "StdCtrls.h"
#include "TabOrder.h"

// Tab and Shift+Tab follow TabOrder, not creation order; a container's controls come right
// after it; what cannot take the focus, or is no tab stop, is passed over.

namespace {

// Created in this order: A B C, a panel holding P1 and P2, D without a TabOrder, then three
// that Tab never stops at. By TabOrder: B C A Panel(P2 P1) NoStop Disabled Hidden, then D.
struct TabForm {
    // Declared first because members are initialized in declaration order and every Add below uses
    // this form.
    OwnedForm<> form;
    TCheckBox* a = Add<TCheckBox>("A", form.form.get(), 2);
    TCheckBox* b = Add<TCheckBox>("B", form.form.get(), 0);
    TCheckBox* c = Add<TCheckBox>("C", form.form.get(), 1);
    TCustomPanel* panel = Add<TCustomPanel>("Panel", form.form.get(), 3);
    // P1 and P2 number their TabOrder within the panel, so P2 (0) comes before P1 (1) although
    // created after it.
    TCheckBox* p1 = Add<TCheckBox>("P1", panel, 1);
    TCheckBox* p2 = Add<TCheckBox>("P2", panel, 0);
    // A TabOrder of -1 puts D after every numbered control, so the list ends with D.
    TCheckBox* d = Add<TCheckBox>("D", form.form.get(), -1);
    TCheckBox* noStop = Add<TCheckBox>("NoStop", form.form.get(), 4);
    TCheckBox* disabled = Add<TCheckBox>("Disabled", form.form.get(), 5);
    TCheckBox* hidden = Add<TCheckBox>("Hidden", form.form.get(), 6);

    // NoStop, Disabled and Hidden stay in TabOrderList, but Tab passes over each for its own
    // reason: no tab stop, disabled, hidden.
    TabForm()
    {
        noStop->SetTabStop(false);
        disabled->SetEnabled(false);
        hidden->SetVisible(false);
        form->Show();
    }
    template <class C>
    C* Add(const char* name, TWinControl* parent, int tabOrder)
    {
        auto* control = new C(form.form.get());
        control->SetName(name);
        control->SetParent(parent);
        control->SetTabOrder(tabOrder);
        return control;
    }
};

// Maps a null result to "none", which is how the last case states that Tab finds nothing.
std::string NameOf(const TWinControl* control) { return control ? control->Name() : "none"; }

}  // namespace

TEST(TabOrder, ListsControlsByTabOrderEachContainerFollowedByItsOwn)
{
    TabForm f;
    std::vector<std::string> names;
    // The list holds every control, tab stop or not, each container directly followed by its own
    // controls.
    for (const TWinControl* control : TabOrderList(f.form.form.get())) names.push_back(NameOf(control));
    EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "A", "Panel", "P2", "P1", "NoStop", "Disabled", "Hidden", "D"}));
}

TEST(TabOrder, TabAndShiftTabMoveToTheNextControlThatTakesTheFocus)
{
    struct Case {
        const char* what;
        std::function<void(TabForm&)> change;
        std::function<TWinControl*(TabForm&)> from;
        bool forward;
        const char* to;
    };
    const auto none = [](TabForm&) {};
    // Example: from A forward the list gives Panel next, but the expected answer is P2, so Tab
    // lands on the panel's first control and not on the panel; from P1 forward NoStop, Disabled
    // and Hidden are passed over to reach D.
    const Case cases[] = {
        {"from the form, Tab goes to the first", none, [](TabForm& f) { return f.form.form.get(); }, true, "B"},
        {"from the form, Shift+Tab goes to the last", none, [](TabForm& f) { return f.form.form.get(); }, false, "D"},
        {"TabOrder, not creation order", none, [](TabForm& f) { return f.b; }, true, "C"},
        {"TabOrder, not creation order, backwards", none, [](TabForm& f) { return f.a; }, false, "C"},
        {"into a container: its controls follow it", none, [](TabForm& f) { return f.a; }, true, "P2"},
        {"inside a container by its own TabOrder", none, [](TabForm& f) { return f.p2; }, true, "P1"},
        {"out of a container backwards", none, [](TabForm& f) { return f.p2; }, false, "A"},
        {"no tab stop, disabled and invisible are passed over", none, [](TabForm& f) { return f.p1; }, true, "D"},
        {"and backwards", none, [](TabForm& f) { return f.d; }, false, "P1"},
        {"round the end", none, [](TabForm& f) { return f.d; }, true, "B"},
        {"round the start", none, [](TabForm& f) { return f.b; }, false, "D"},
        {"a disabled container's controls are passed over", [](TabForm& f) { f.panel->SetEnabled(false); },
         [](TabForm& f) { return f.a; }, true, "D"},
        {"a hidden container's controls are passed over", [](TabForm& f) { f.panel->SetVisible(false); },
         [](TabForm& f) { return f.d; }, false, "A"},
        {"a control made a tab stop is one", [](TabForm& f) { f.noStop->SetTabStop(true); },
         [](TabForm& f) { return f.p1; }, true, "NoStop"},
        {"with no tab stop left there is none",
         [](TabForm& f) {
             // Clears the tab stop on every listed control, the panel included, so NextTabControl
             // returns null.
             for (TWinControl* control : TabOrderList(f.form.form.get())) control->SetTabStop(false);
         },
         [](TabForm& f) { return f.form.form.get(); }, true, "none"},
    };
    for (const Case& c : cases) {
        // A fresh form for each case keeps one case's change from reaching the next.
        TabForm f;
        c.change(f);
        EXPECT_EQ(NameOf(NextTabControl(f.form.form.get(), c.from(f), c.forward)), c.to) << c.what;
    }
}
