/*
 * Drives a form's controls with simulated native input and checks, in one shared log, the order in
 * which each control's WndProc sees mouse and key messages and the events that follow them. Probe
 * wraps a control class to log named messages and can keep one message number from its base
 * handler. KeyProbe also logs KeyPress, and LogEvents adds event entries to the same log. Each
 * case builds a fresh Scene, so no log or state carries over, and appends the jumper's state after
 * its input.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "Fixtures.h"
#include "StdCtrls.h"
#include "NativeInput.h"
#include "TwoJumper.h"

// Input from the real widgets reaches the model as messages through each control's WndProc,
// and the default handlers turn them into the events, by the classic rules.

namespace {

using TLog = std::vector<std::string>;

// Names only the ten input messages the tests watch and returns an empty string for any other, so
// Probe logs none of the remaining traffic a widget gets.
std::string MessageName(unsigned msg)
{
    static const std::pair<unsigned, const char*> names[] = {
        {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"}, {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
        {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"}, {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
        {WM_MOUSEMOVE, "WM_MOUSEMOVE"},     {WM_KEYDOWN, "WM_KEYDOWN"},         {WM_KEYUP, "WM_KEYUP"},         {WM_CHAR, "WM_CHAR"}};
    for (auto [number, name] : names)
        if (number == msg) return name;
    return {};
}

// Logs the input messages its WndProc sees; swallows those it is told to.
template <class Base>
class Probe : public Base {
public:
    Probe(TComponent* owner, TLog& log) : Base(owner), log_(log) {}
    // The one message number kept from the base WndProc. The default 0 matches none of the logged
    // input messages.
    unsigned Swallow = 0;
    void WndProc(TMessage& m) override
    {
        // Logging comes before the hand-on, so a swallowed message still shows in the log with no
        // event after it, as in the Swallower case.
        if (const std::string name = MessageName(m.Msg); !name.empty()) {
            std::string entry = this->Name() + " " + name;
            // WM_CHAR carries the character, while key down and up carry the virtual key code as a
            // number. NativeKey 'A' gives WM_KEYDOWN 65, WM_CHAR 'a' and WM_KEYUP 65.
            if (m.Msg == WM_CHAR) entry += std::string(" '") + static_cast<char>(m.WParam) + "'";
            if (m.Msg == WM_KEYDOWN || m.Msg == WM_KEYUP) entry += " " + std::to_string(m.WParam);
            log_.push_back(entry);
        }
        // Every message except the one equal to Swallow goes on to the base, whether it was logged
        // or not.
        if (m.Msg != Swallow) Base::WndProc(m);
    }

protected:
    // Refers to the Scene's log, which is shared by all probes and event handlers.
    TLog& log_;
};

// A probe that also logs what its KeyPress is given.
template <class Base>
class KeyProbe : public Probe<Base> {
public:
    using Probe<Base>::Probe;
    // Logs the character before the base KeyPress runs, so the entry shows the key as it arrived.
    void KeyPress(char& key) override
    {
        this->log_.push_back(this->Name() + " KeyPress '" + key + "'");
        Base::KeyPress(key);
    }
};

const char* ButtonName(TMouseButton button)
{
    // Any button other than left or right is logged as middle.
    return button == mbLeft ? "left" : button == mbRight ? "right" : "middle";
}

// The events of a control, in the same log.
void LogEvents(TControl* c, TLog& log)
{
    // The name is copied into each handler, so entries keep it even if the control is renamed. The
    // log is captured by reference and must outlive the handlers.
    const std::string name = c->Name();
    c->OnClick = [&log, name](TObject*) { log.push_back(name + " OnClick"); };
    c->OnDblClick = [&log, name](TObject*) { log.push_back(name + " OnDblClick"); };
    // ssDouble marks the second press of a double click, logged as double.
    c->OnMouseDown = [&log, name](TObject*, TMouseButton b, TShiftState s, int x, int y) {
        log.push_back(name + " OnMouseDown " + ButtonName(b) + (s.Contains(ssDouble) ? " double" : "") + " at " +
                      std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseUp = [&log, name](TObject*, TMouseButton b, TShiftState, int, int) {
        log.push_back(name + " OnMouseUp " + ButtonName(b));
    };
    c->OnMouseMove = [&log, name](TObject*, TShiftState, int x, int y) {
        log.push_back(name + " OnMouseMove at " + std::to_string(x) + "," + std::to_string(y));
    };
}

// A panel with a jumper, a drawn control that takes no double clicks and one that swallows its
// presses; an edit, a combo box and a check box; a Default and a Cancel button.
struct Scene {
    // Declared first, so the form exists before the member initializers below create controls
    // owned by it.
    OwnedForm<> form;
    TLog log;
    TCustomPanel* panel = Add<TCustomPanel>("Panel");
    // Each child sits at top 10, is 34 by 18, and starts at left 10, 60 or 110 in the panel. A
    // panel point such as 15,15 therefore lands on the Jumper at 5,5, 65,15 on Single and 115,15
    // on the Swallower.
    Probe<TTwoJumper>* jumper = Child(new Probe<TTwoJumper>(form.form.get(), log), "Jumper", 10);
    Probe<TGraphicControl>* single = Child(new Probe<TGraphicControl>(form.form.get(), log), "Single", 60);
    Probe<TGraphicControl>* swallower = Child(new Probe<TGraphicControl>(form.form.get(), log), "Swallower", 110);
    // Created bare and named, parented and placed in the constructor.
    Probe<TEdit>* edit = new Probe<TEdit>(form.form.get(), log);
    // KeyProbe is used for the combo and the check box so that their KeyPress calls are logged.
    // The edit's key presses show through its OnKeyPress instead.
    KeyProbe<TComboBox>* combo = Add(new KeyProbe<TComboBox>(form.form.get(), log), "Combo");
    KeyProbe<TCheckBox>* check = Add(new KeyProbe<TCheckBox>(form.form.get(), log), "Check");
    TButton* ok = Add<TButton>("OK");
    TButton* cancel = Add<TButton>("Cancel");

    Scene()
    {
        form->SetBounds(0, 0, 400, 300);
        // The form gets its window first, so controls parented to it get native widgets for the
        // input to reach.
        form->HandleNeeded();
        panel->SetBounds(0, 0, 200, 60);
        // Without csDoubleClicks, the second press of a double click must reach Single as a plain
        // press with another OnClick.
        single->SetControlStyle(single->ControlStyle().Exclude(csDoubleClicks));
        // With the press kept from the base, the Swallower gets no OnMouseDown and no OnClick, but
        // its release still gives OnMouseUp.
        swallower->Swallow = WM_LBUTTONDOWN;
        edit->SetName("Edit");
        edit->SetParent(form.form.get());
        edit->SetBounds(0, 100, 100, 21);
        // Starts empty, so the edit's text is exactly what the tests type.
        edit->SetText("");
        edit->OnKeyPress = [this](TObject*, char& key) { log.push_back(std::string("Edit OnKeyPress '") + key + "'"); };
        ok->SetTop(150);
        // Default and Cancel let Enter and Escape on the form click these buttons.
        ok->SetDefault(true);
        cancel->SetTop(180);
        cancel->SetCancel(true);
        combo->SetBounds(0, 210, 100, 21);
        combo->SetText("");
        // Logs the text as it is after the change, so typing 'A' logs "a".
        combo->OnChange = [this](TObject*) { log.push_back("Combo OnChange " + combo->Text()); };
        check->SetBounds(0, 240, 100, 17);
        // The panel and the combo get no event logging, so a move over the panel logs only the
        // Jumper and the combo logs only messages, KeyPress and OnChange.
        for (TControl* c : std::initializer_list<TControl*>{jumper, single, swallower, edit, check, ok, cancel})
            LogEvents(c, log);
    }
    template <class C>
    C* Add(const char* name)
    {
        // The form both owns and parents the control.
        return Add(new C(form.form.get()), name);
    }
    template <class C>
    C* Add(C* control, const char* name)
    {
        control->SetName(name);
        control->SetParent(form.form.get());
        return control;
    }
    template <class C>
    C* Child(C* control, const char* name, int left)
    {
        control->SetName(name);
        control->SetParent(panel);
        control->SetBounds(left, 10, 34, 18);
        return control;
    }
};

// One input case: its description, the input it applies to a fresh Scene, and the full log it
// should leave, ending in the jumper's state.
struct MessageCase {
    const char* what;
    std::function<void(Scene&)> input;
    TLog log;
};

}  // namespace

TEST(MessageTest, InputReachesEachControlAsMessagesThenEvents)
{
    // Mouse points are given in the panel's or edit's coordinates. The panel point 20,12 becomes
    // 10,2 on the Jumper at 10,10.
    const MessageCase cases[] = {
        {"a click toggles the jumper",
         [](Scene& s) { NativeClick(s.panel, 15, 15); },
         {"Jumper WM_LBUTTONDOWN", "Jumper OnMouseDown left at 5,5", "Jumper WM_LBUTTONUP", "Jumper OnClick",
          "Jumper OnMouseUp left", "closed"}},
        {"a double click toggles the jumper once: the second press comes as a double click",
         [](Scene& s) { NativeDoubleClick(s.jumper->Parent(), 15, 15); },
         {"Jumper WM_LBUTTONDOWN", "Jumper OnMouseDown left at 5,5", "Jumper WM_LBUTTONUP", "Jumper OnClick",
          "Jumper OnMouseUp left", "Jumper WM_LBUTTONDBLCLK", "Jumper OnDblClick",
          "Jumper OnMouseDown left double at 5,5", "Jumper WM_LBUTTONUP", "Jumper OnMouseUp left", "closed"}},
        {"a control without csDoubleClicks takes the second press of a double click as a press",
         [](Scene& s) { NativeDoubleClick(s.panel, 65, 15); },
         {"Single WM_LBUTTONDOWN", "Single OnMouseDown left at 5,5", "Single WM_LBUTTONUP", "Single OnClick",
          "Single OnMouseUp left", "Single WM_LBUTTONDBLCLK", "Single OnMouseDown left at 5,5", "Single WM_LBUTTONUP",
          "Single OnClick", "Single OnMouseUp left", "open"}},
        {"a right click is no click",
         [](Scene& s) { NativeClick(s.panel, 15, 15, mbRight); },
         {"Jumper WM_RBUTTONDOWN", "Jumper OnMouseDown right at 5,5", "Jumper WM_RBUTTONUP", "Jumper OnMouseUp right",
          "open"}},
        {"a press swallowed in WndProc makes no click",
         [](Scene& s) { NativeClick(s.panel, 115, 15); },
         {"Swallower WM_LBUTTONDOWN", "Swallower WM_LBUTTONUP", "Swallower OnMouseUp left", "open"}},
        {"a click on an edit's widget",
         [](Scene& s) { NativeClick(s.edit, 5, 5); },
         {"Edit WM_LBUTTONDOWN", "Edit OnMouseDown left at 5,5", "Edit WM_LBUTTONUP", "Edit OnClick",
          "Edit OnMouseUp left", "open"}},
        {"a double click on an edit's widget",
         [](Scene& s) { NativeDoubleClick(s.edit, 5, 5); },
         {"Edit WM_LBUTTONDOWN", "Edit OnMouseDown left at 5,5", "Edit WM_LBUTTONUP", "Edit OnClick",
          "Edit OnMouseUp left", "Edit WM_LBUTTONDBLCLK", "Edit OnDblClick", "Edit OnMouseDown left double at 5,5",
          "Edit WM_LBUTTONUP", "Edit OnMouseUp left", "open"}},
        {"the mouse moving over an edit and over a jumper",
         [](Scene& s) {
             // Coordinates are relative to the edit, which the form places at 0,100.
             NativeMouseMove(s.edit, 7, 3);
             NativeMouseMove(s.panel, 20, 12);
         },
         {"Edit WM_MOUSEMOVE", "Edit OnMouseMove at 7,3", "Jumper WM_MOUSEMOVE", "Jumper OnMouseMove at 10,2", "open"}},
        {"a key in an edit goes down, types its character, comes up",
         [](Scene& s) { NativeKey(s.edit, 'A'); },
         {"Edit WM_KEYDOWN 65", "Edit WM_CHAR 'a'", "Edit OnKeyPress 'a'", "Edit WM_KEYUP 65", "open"}},
        {"a key in a combo box goes down, types its character, comes up; the text changes",
         [](Scene& s) { NativeKey(s.combo, 'A'); },
         {"Combo WM_KEYDOWN 65", "Combo WM_CHAR 'a'", "Combo KeyPress 'a'", "Combo OnChange a", "Combo WM_KEYUP 65",
          "open"}},
        {"Space on a check box toggles it once, as a click",
         [](Scene& s) {
             // The check box's OnClick comes after WM_KEYUP, and the box is checked once.
             NativeKey(s.check, VK_SPACE);
             s.log.push_back(s.check->Checked() ? "checked" : "unchecked");
         },
         {"Check WM_KEYDOWN 32", "Check WM_CHAR ' '", "Check KeyPress ' '", "Check WM_KEYUP 32", "Check OnClick",
          "checked", "open"}},
        {"Space swallowed in a check box's WndProc toggles nothing",
         [](Scene& s) {
             // With the key-down kept from the base, no WM_CHAR follows either, and the box stays
             // unchecked.
             s.check->Swallow = WM_KEYDOWN;
             NativeKey(s.check, VK_SPACE);
             s.log.push_back(s.check->Checked() ? "checked" : "unchecked");
         },
         {"Check WM_KEYDOWN 32", "Check WM_KEYUP 32", "unchecked", "open"}},
        {"Enter presses the Default button",
         [](Scene& s) {
             // The form is shown so that it takes the keys that reach its Default and Cancel
             // buttons.
             s.form->Show();
             NativeKey(s.form.form.get(), VK_RETURN);
         },
         {"OK OnClick", "open"}},
        {"Esc presses the Cancel button",
         [](Scene& s) {
             s.form->Show();
             NativeKey(s.form.form.get(), VK_ESCAPE);
         },
         {"Cancel OnClick", "open"}},
    };
    for (const MessageCase& c : cases) {
        // A fresh Scene for each case keeps logs, handlers and the jumper's state from leaking
        // between cases.
        Scene scene;
        c.input(scene);
        // The jumper starts open. One click closes it, and a double click also leaves it closed
        // because only the first press toggles.
        scene.log.push_back(scene.jumper->Closed() ? "closed" : "open");
        EXPECT_EQ(scene.log, c.log) << c.what;
    }
}

TEST(MessageTest, AKeyTakenByItsHandlerNeverReachesTheWidget)
{
    Scene scene;
    // Maps 'a' to 'B' and any other key to 0, so 0 drops the key: typing "ab" leaves only "B" in
    // the widget.
    scene.edit->OnKeyPress = [](TObject*, char& key) { key = key == 'a' ? 'B' : 0; };
    NativeType(scene.edit, "ab");
    EXPECT_EQ(NativeText(scene.edit), "B");
    // Keeping the key-down from the base stops the 'a' before any character is made, so the text
    // stays "B".
    scene.edit->Swallow = WM_KEYDOWN;
    NativeType(scene.edit, "a");
    EXPECT_EQ(NativeText(scene.edit), "B") << "a key swallowed in WndProc";
}

TEST(MessageTest, AKeyWhoseHandlerFreesItsEditEndsThere)
{
    Scene scene;
    // The handler frees the edit from inside its own key press. The test expects the call to
    // return and the form to keep working.
    scene.edit->OnKeyPress = [&scene](TObject*, char&) {
        TComponent::Free(scene.edit);
        scene.edit = nullptr;
    };
    NativeKey(scene.edit, 'A');
    EXPECT_EQ(scene.edit, nullptr);
    NativeKey(scene.combo, 'A');
    EXPECT_EQ(scene.combo->Text(), "a") << "the form goes on taking keys";
}

TEST(MessageTest, APressWhoseReleaseWentElsewhereHoldsTheMouseNoLonger)
{
    Scene scene;
    // The jumper captures the mouse; a modal window takes the release.
    scene.panel->Perform(WM_LBUTTONDOWN, MK_LBUTTON, PointToLParam({15, 15}));
    scene.log.clear();
    // The next click must go to Single at its own spot rather than to the Jumper that took the
    // earlier press.
    NativeClick(scene.panel, 65, 15);
    EXPECT_EQ(scene.log, (TLog{"Single WM_LBUTTONDOWN", "Single OnMouseDown left at 5,5", "Single WM_LBUTTONUP",
                               "Single OnClick", "Single OnMouseUp left"}));
}
