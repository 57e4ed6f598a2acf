// Random user events on the real card form, with the invariants that must hold after each.
// card_form_stress [EVENTS [SEED]]: reproducible from its seed; exit code 1 on the first broken
// invariant or message box, naming the event number and what broke.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sstream>
#include <string>

#include "AddressText.h"
#include "Application.h"
#include "NativeInput.h"
#include "Services.h"
#include "template.h"
#include "Testing.h"

namespace {

// Drives one TMainForm with events drawn from an mt19937 seeded by the caller, so the same seed
// and the same starting form replay the same run. Step performs one event and Check then tests the
// invariants; main calls them in that order. The constructor installs a cursor hook that reports
// cursor_, so each event that moves the mouse sets cursor_ before sending its message.
class Stress {
public:
    Stress(TMainForm& form, std::uint32_t seed) : form_(form), random_(seed)
    {
        // Every cursor-position query answers cursor_ from now on; the lambda captures this, which
        // is why the destructor removes the hook.
        SetCursorPosHook([this] { return cursor_; });
        form_.Show();
        TBitmap bitmap;
        form_.PaintTo(bitmap);  // the first paint prepares the circles and their menu entries
        // AnyCircle takes a random index modulo circles_.size(), so this scan must find at least
        // one TBoardHighlight.
        for (TControl* c : form_.BoardImage1->Controls())
            if (auto* circle = dynamic_cast<TBoardHighlight*>(c)) circles_.push_back(circle);
    }
    ~Stress() { SetCursorPosHook(nullptr); }

    // One event; the text says what it was, for the report.
    std::string Step()
    {
        std::ostringstream what;
        // Each value from 0 to 11 selects one event; 11 reaches the default case.
        switch (Pick(12)) {
        case 0: Hover(what); break;
        case 1: LeaveBoard(what); break;
        case 2: ClickCircle(what); break;
        case 3: ClickMenuEntry(what); break;
        case 4: PressPopupButton(what); break;
        case 5: LeavePopup(what); break;
        case 6: ClickJumper(what); break;
        case 7: TypeIntoEdit(what); break;
        case 8: PasteIntoEdit(what); break;
        case 9: UseCombo(what); break;
        case 10: ToggleFilter(what); break;
        default: ClosePopup(what); break;
        }
        // Events that find nothing to act on, such as popup events with no popup shown, write
        // nothing, so the text may be empty.
        return what.str();
    }

    // Empty when every invariant holds, else what broke.
    std::string Check() const
    {
        // A form counts as a circle's popup when its caption matches and its Tag equals the
        // circle's highlight type; two such forms mean a second popup was opened instead of the
        // first being reused.
        for (const TBoardHighlight* circle : circles_) {
            int popups = 0;
            for (const TForm* f : Screen->Forms())
                popups += f->Caption() == circle->PopupCaption() && f->Tag() == circle->HighlightType();
            if (popups > 1) return "two popups for " + circle->Title();
        }
        // An entry must be checked exactly when the popup of its group's owner is both visible and
        // pinned; a circle without a group owner must have an unchecked entry.
        for (const TBoardHighlight* circle : circles_) {
            const TMenuItem* entry = circle->FindMenuEntry();
            const TBoardHighlight* owner = GroupOwner(circle);
            const bool pinnedAndShown = owner && owner->Popup()->Visible() && owner->Pinned();
            if (entry && entry->Checked() != pinnedAndShown)
                return "the entry of " + circle->Title() + (entry->Checked() ? " is checked" : " is not checked");
        }
        // Item k+1 closes jumper k and item 0 closes none, so with item index 3 only IRQJumpers[2]
        // may be closed. A null first jumper means the jumpers are not built, and the check is
        // skipped.
        if (form_.IRQJumpers[0]) {
            const int index = form_.IRQBox->ItemIndex();
            for (size_t k = 0; k < form_.IRQJumpers.size(); ++k)
                if (form_.IRQJumpers[k]->Closed() != (index == static_cast<int>(k) + 1))
                    return "IRQ item " + std::to_string(index) + " and jumper " + std::to_string(k) + " disagree";
        }
        if (form_.FilterJumpers[0])
            for (size_t k = 0; k < 8; ++k)
                if (form_.FilterJumpers[k]->Closed() != form_.FilterChecks[k]->Checked())
                    return "filter " + std::to_string(k) + " and its jumper disagree";
        // Only text that parses is checked; otherwise the jumpers keep an earlier address that
        // Check does not track. The value is clamped, then masked with 0x3FC, dropping bits 0 and
        // 1: 0x301 gives 0x300, which the open jumpers with Tags 8 and 9 must add up to.
        if (form_.AddressJumpers[0]) {
            if (const auto value = ParseAddressText(form_.BaseEdit->Text())) {
                int shown = 0;
                for (const TTwoJumper* j : form_.AddressJumpers) shown += j->Closed() ? 0 : 1 << j->Tag();
                const int accepted = std::clamp<int>(*value, 0, HighestAddress) & 0x3FC;
                if (shown != accepted) return "the address text " + form_.BaseEdit->Text() + " and the jumpers disagree";
            }
        }
        return {};
    }

private:
    // Takes the raw 32-bit draw modulo n, so n must be positive.
    int Pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    TBoardHighlight* AnyCircle() { return circles_[static_cast<size_t>(Pick(static_cast<int>(circles_.size())))]; }
    // Returns the first sibling that has the circle's title and a popup, so circles sharing a
    // title share one popup and one checked state; nullptr when no sibling has a popup.
    static const TBoardHighlight* GroupOwner(const TBoardHighlight* circle)
    {
        for (const TControl* c : circle->Parent()->Controls()) {
            const auto* other = static_cast<const TBoardHighlight*>(c);
            if (other->Title() == circle->Title() && other->Popup()) return other;
        }
        return nullptr;
    }
    std::vector<TPopupForm*> ShownPopups() const
    {
        std::vector<TPopupForm*> popups;
        for (TForm* f : Screen->Forms())
            if (auto* p = dynamic_cast<TPopupForm*>(f); p && p->Visible()) popups.push_back(p);
        return popups;
    }
    // Draws from random_ only when a popup is shown; the run still stays determined by the seed
    // and the form's state. Returns nullptr otherwise.
    TPopupForm* AnyShownPopup()
    {
        const auto popups = ShownPopups();
        return popups.empty() ? nullptr : popups[static_cast<size_t>(Pick(static_cast<int>(popups.size())))];
    }
    // A control the user can reach: shown on screen.
    template <class T>
    static bool Reachable(const T* control)
    {
        return control && control->Showing();
    }

    void Hover(std::ostringstream& what)
    {
        TBoardHighlight* circle = AnyCircle();
        // cursor_ holds the centre in screen coordinates, while the message below carries the same
        // point in BoardImage1's coordinates, so code that reads the cursor and code that reads
        // the message agree.
        cursor_ = circle->ClientToScreen({circle->Width() / 2, circle->Height() / 2});
        what << "hover " << circle->Name();
        const TPoint centre{circle->Left() + circle->Width() / 2, circle->Top() + circle->Height() / 2};
        form_.BoardImage1->Perform(WM_MOUSEMOVE, 0, PointToLParam(centre));
    }
    void LeaveBoard(std::ostringstream& what)
    {
        // Straight into a popup, or anywhere else.
        TPopupForm* popup = Pick(2) ? AnyShownPopup() : nullptr;
        if (popup) {
            cursor_ = {popup->Left() + 10, popup->Top() + 10};
            what << "move into " << popup->Caption();
            SetMouseControl(popup);
        } else {
            // This point lies outside the 1024x768 offscreen display and so outside every form.
            cursor_ = {2000, 2000};
            what << "move off the board";
            SetMouseControl(nullptr);
        }
    }
    void ClickCircle(std::ostringstream& what)
    {
        TBoardHighlight* circle = AnyCircle();
        const int x = circle->Left() + circle->Width() / 2, y = circle->Top() + circle->Height() / 2;
        cursor_ = circle->ClientToScreen({circle->Width() / 2, circle->Height() / 2});
        what << "click " << circle->Name();
        // Down and up at the same point make a full click on the image.
        form_.BoardImage1->Perform(WM_LBUTTONDOWN, 0, PointToLParam({x, y}));
        form_.BoardImage1->Perform(WM_LBUTTONUP, 0, PointToLParam({x, y}));
    }
    void ClickMenuEntry(std::ostringstream& what)
    {
        const TBoardHighlight* circle = AnyCircle();
        if (TMenuItem* entry = circle->FindMenuEntry()) {
            what << "menu " << entry->Caption();
            entry->Click();
        }
    }
    void PressPopupButton(std::ostringstream& what)
    {
        if (TPopupForm* popup = AnyShownPopup()) {
            static const char* const names[] = {"PreviousButton", "NextButton", "DoneButton"};
            // The lookup by name relies on every popup having these three buttons.
            auto* button = static_cast<TButton*>(popup->FindComponent(names[Pick(3)]));
            what << popup->Caption() << " " << button->Caption();
            button->Click();
        }
    }
    void LeavePopup(std::ostringstream& what)
    {
        if (TPopupForm* popup = AnyShownPopup()) {
            // Both branches send the same CM_MOUSELEAVE; only cursor_ differs. A point just inside
            // the popup stands for a move onto one of its controls, and a point outside stands for
            // a real exit.
            const bool inside = Pick(2);
            cursor_ = inside ? TPoint{popup->Left() + 1, popup->Top() + 1} : TPoint{popup->Left() - 5, popup->Top() - 5};
            what << "mouse leaves " << popup->Caption() << (inside ? " onto a control" : "");
            popup->Perform(CM_MOUSELEAVE, 0, 0);
        }
    }
    void ClickJumper(std::ostringstream& what)
    {
        std::vector<TTwoJumper*> jumpers;
        for (TRadioPanel* panel : {form_.BasePanel, form_.IRQPanel, form_.FilterPanel})
            for (TControl* c : panel->Controls())
                if (auto* j = dynamic_cast<TTwoJumper*>(c); j && Reachable(j)) jumpers.push_back(j);
        if (jumpers.empty()) return;
        TTwoJumper* jumper = jumpers[static_cast<size_t>(Pick(static_cast<int>(jumpers.size())))];
        what << "click jumper " << jumper->Name() << "#" << jumper->Tag();
        jumper->Click();
    }
    void TypeIntoEdit(std::ostringstream& what)
    {
        if (!Reachable(form_.BaseEdit)) return;
        // Non-hexadecimal letters, 'x', '$', a space and backspace are mixed in with hexadecimal
        // digits. Backspace goes in as a VK_BACK key press instead of a typed character.
        static const std::string keys = "0123456789abcdefABCDEFgx$ \b";
        const std::string typed(1, keys[static_cast<size_t>(Pick(static_cast<int>(keys.size())))]);
        what << "type '" << typed << "'";
        if (typed == "\b")
            NativeKey(form_.BaseEdit, VK_BACK);
        else
            NativeType(form_.BaseEdit, typed);
    }
    void PasteIntoEdit(std::ostringstream& what)
    {
        if (!Reachable(form_.BaseEdit)) return;
        // Unlike typing, SetText replaces the whole text at once. The list holds an empty string,
        // non-hexadecimal text, long values and values that are not multiples of four.
        static const char* const texts[] = {"300", "3fc", "0x300", "", "123456789", "FFFFFFFF", "0", "1234", "301", "2A0", "zz"};
        const char* text = texts[Pick(11)];
        what << "paste \"" << text << "\"";
        form_.BaseEdit->SetText(text);
    }
    void UseCombo(std::ostringstream& what)
    {
        if (!Reachable(form_.IRQBox)) return;
        // Two draws in three pick an item number from 0 to 11; the rest type one key.
        if (Pick(3)) {
            const int item = Pick(12);
            what << "pick IRQ item " << item;
            form_.IRQBox->NativeItemPicked(item);
        } else {
            static const std::string keys = "IRQ0123456789Nonex\b";
            const char key = keys[static_cast<size_t>(Pick(static_cast<int>(keys.size())))];
            what << "type into the IRQ box";
            if (key == '\b')
                NativeKey(form_.IRQBox, VK_BACK);
            else
                NativeType(form_.IRQBox, std::string(1, key));
        }
    }
    void ToggleFilter(std::ostringstream& what)
    {
        // Pick(8) is drawn only when the checks exist; otherwise box stays null and Reachable
        // rejects it.
        TCheckBox* box = form_.FilterChecks[0] ? form_.FilterChecks[static_cast<size_t>(Pick(8))] : nullptr;
        if (!Reachable(box)) return;
        what << "toggle " << box->Caption();
        box->Toggle();
    }
    void ClosePopup(std::ostringstream& what)
    {
        if (TPopupForm* popup = AnyShownPopup()) {
            what << "close box of " << popup->Caption();
            popup->Close();
        }
    }

    TMainForm& form_;
    std::mt19937 random_;
    std::vector<TBoardHighlight*> circles_;
    // Starts off the display, where no form is under the cursor.
    TPoint cursor_{2000, 2000};
};

}  // namespace

int main(int argc, char** argv)
{
    // Text that is not a number gives 0 events, and the loop then does nothing.
    const long events = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 2000;
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 4408);
    UseOffscreenDisplay(1024, 768);
    Application->Initialize();
    // The message-box handler captures n by reference, so its report names the event that was
    // running.
    long n = 0;  // 0 while the form is made
    // An error box is a finding at once: no one is there to answer it.
    FailOnMessageBox([&](const std::string& box) {
        std::fprintf(stderr, "seed %u, event %ld: a message box: %s\n", seed, n, box.c_str());
        // _Exit ends at once, without running destructors or atexit handlers, so no further events
        // or checks run after the box.
        std::_Exit(1);
    });
    int result = 0;
    {
        // Stress lives inside this block, so its destructor removes the cursor hook before
        // Finalize.
        auto* form = Application->CreateForm<TMainForm>();
        Stress stress(*form, seed);
        for (n = 1; n <= events && result == 0; ++n) {
            std::string what;
            try {
                what = stress.Step();
                // Posted messages are handled only every 64 events; each event itself runs through
                // direct calls.
                if (n % 64 == 0) Application->ProcessMessages();
            } catch (const std::exception& error) {
                std::fprintf(stderr, "event %ld (%s) raised: %s\n", n, what.c_str(), error.what());
                result = 1;
                break;
            }
            if (const std::string broken = stress.Check(); !broken.empty()) {
                std::fprintf(stderr, "seed %u, event %ld (%s): %s\n", seed, n, what.c_str(), broken.c_str());
                result = 1;
            }
        }
        // The summary counts the events requested, which on success equals the events run.
        if (result == 0)
            std::printf("%ld events from seed %u: every invariant held; %d forms, address text \"%s\", IRQ item %d\n",
                        events, seed, Screen->FormCount(), form->BaseEdit->Text().c_str(), form->IRQBox->ItemIndex());
    }
    Application->Finalize();
    return result;
}
