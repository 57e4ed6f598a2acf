/*
 * Tests the card-settings side of TMainForm: the hex address parser and formatter, the stored
 * panel layout and its event bindings, the base-address key filter, and how the address edit, the
 * IRQ box and the filter check boxes stay in step with their jumpers. The jumper tables are filled
 * only when a panel is first entered, so each sync test first opens its circle's popup through
 * Open. The last test checks that, before this happens, the handlers change nothing.
 */
#include <gtest/gtest.h>

#include "AddressText.h"
#include "Fixtures.h"
#include "NativeInput.h"
#include "template.h"

namespace {

struct CardOptionsTest : testing::Test {
    OwnedForm<TMainForm> form;

    // Opens a circle's popup the way its menu entry does: built, shown, the panel focused.
    void Open(TBoardHighlight* circle) { circle->MenuEntryClick(circle); }
    // The address the address jumpers show: every open jumper adds its bit.
    int JumperAddress() const
    {
        int sum = 0;
        // A jumper that is not closed sets bit Tag. With the jumpers for bits 8 and 9 open and all
        // others closed, the sum is 0x100 + 0x200 = 0x300.
        for (const TTwoJumper* j : form->AddressJumpers) sum += j->Closed() ? 0 : 1 << j->Tag();
        return sum;
    }
    // The IRQ jumpers that are closed, by name.
    std::vector<std::string> ClosedIrqJumpers() const
    {
        // Names come back in table order, so the expected lists in the IRQ test must follow that
        // order.
        std::vector<std::string> names;
        for (const TTwoJumper* j : form->IRQJumpers)
            if (j->Closed()) names.push_back(j->Name());
        return names;
    }
    int JumperChildren(const TWinControl* panel) const
    {
        int n = 0;
        // ClassNameIs yields a bool that is added as 0 or 1, and only direct children are counted.
        // A second build of the jumpers would therefore show up as 16.
        for (const TControl* c : panel->Controls()) n += c->ClassNameIs("TTwoJumper");
        return n;
    }
};

}  // namespace

TEST(AddressText, ParsesHexAsThirtyTwoBits)
{
    // Up to eight significant hex digits are accepted, with leading zeros not counted and letters
    // in either case. Values wrap into 32 bits, so FFFFFFFF gives −1. Empty text, 0x or $
    // prefixes, spaces, a sign, or nine significant digits give no value.
    const std::pair<const char*, std::optional<std::int32_t>> cases[] = {
        {"300", 0x300}, {"0300", 0x300}, {"3fc", 0x3FC}, {"FFFFFFFF", -1}, {"80000000", INT32_MIN},
        {"00000000FFFFFFFF", -1}, {"123456789", std::nullopt}, {"", std::nullopt}, {"0x300", std::nullopt},
        {"$300", std::nullopt}, {" 300", std::nullopt}, {"-1", std::nullopt}};
    for (auto [text, value] : cases) EXPECT_EQ(ParseAddressText(text), value) << text;
    // Formatting gives uppercase digits with no leading zeros, and zero gives a single 0.
    EXPECT_EQ(AddressText(0x3FC), "3FC");
    EXPECT_EQ(AddressText(0), "0");
}

TEST_F(CardOptionsTest, TheLayoutAsStored)
{
    // All four panels start hidden, sit directly on the form and have no outer bevel; the popups
    // later take them over.
    for (TRadioPanel* panel : {form->FilterPanel, form->BasePanel, form->IRQPanel, form->UpgradePanel}) {
        EXPECT_FALSE(panel->Visible()) << panel->Name();
        EXPECT_EQ(panel->Parent(), form.form.get());
        EXPECT_EQ(panel->BevelOuter(), bvNone);
    }
    struct Entry {
        TControl* control;
        const char* className;
        TWinControl* parent;
        TRect bounds;
    };
    // The warning circle's parent is BoardImage1, not a panel: circles sit on the board picture.
    const Entry entries[] = {
        {form->BaseEdit, "TEdit", form->BasePanel, Bounds(56, 12, 41, 21)},
        {form->IRQBox, "TComboBox", form->IRQPanel, Bounds(64, 13, 105, 21)},
        {form->FilterCheck3, "TCheckBox", form->FilterPanel, Bounds(16, 64, 73, 17)},
        {form->FJ7, "TTwoJumper", form->FilterPanel, Bounds(234, 64, 18, 34)},
        {form->IRQ10, "TTwoJumper", form->IRQPanel, Bounds(32, 56, 34, 18)},
        {form->IRQ5, "TTwoJumper", form->IRQPanel, Bounds(211, 79, 18, 34)},
        {form->WarningHighlight, "TBoardHighlight", form->BoardImage1, Bounds(161, 91, 96, 21)},
    };
    for (const Entry& e : entries) {
        ASSERT_NE(e.control, nullptr);
        EXPECT_TRUE(e.control->ClassNameIs(e.className)) << e.control->Name();
        EXPECT_EQ(e.control->Parent(), e.parent) << e.control->Name();
        EXPECT_EQ(e.control->BoundsRect(), e.bounds) << e.control->Name();
    }
    EXPECT_EQ(form->BaseEdit->Text(), "300");
    // The box holds its 12 items but starts with no selection; opening the IRQ circle later
    // selects item 0.
    EXPECT_EQ(form->IRQBox->Text(), "");
    EXPECT_EQ(form->IRQBox->ItemIndex(), -1);
    EXPECT_EQ(form->IRQBox->Items().Count(), 12);
    EXPECT_EQ(form->Label7->Caption(), "Warning!");
    EXPECT_EQ(form->Label7->Font().Color, clRed);
    EXPECT_TRUE(form->Label7->Font().Style.Contains(fsBold));
    EXPECT_EQ(form->IRQPanel->Lines()[0],
              "Set these jumpers to specify what IRQ the card generates interrupts on, An interrupt is asserted by the "
              "RX-4408 card when an isolated input changes state.  If set to \"None\", no interrupts will be generated.");
    EXPECT_EQ(form->BasePanel->Lines()[0].substr(0, 30), "Enter the base address(in hex,");
    // "F 0" and "F 7" break into two lines: as high as two lines, as wide as one word.
    for (TLabel* label : {form->Label6, form->Label13}) EXPECT_GT(label->Height(), 2 * label->Width()) << label->Caption();
    // Every binding of the stored layout is made.
    for (TWinControl* panel : {form->FilterPanel, form->BasePanel, form->IRQPanel})
        EXPECT_TRUE(panel->OnEnter.Assigned()) << panel->Name();
    // UpgradePanel is the one panel without an OnEnter binding, so entering it builds no jumpers.
    EXPECT_FALSE(form->UpgradePanel->OnEnter.Assigned());
    // Inside FilterPanel, every non-label control has a click handler and every label has none.
    for (TControl* c : form->FilterPanel->Controls()) EXPECT_EQ(c->ClassNameIs("TLabel"), !c->OnClick.Assigned()) << c->Name();
    // Only the IRQ jumpers are checked here; the IRQ box is bound through OnChange, which is
    // checked below.
    for (TControl* c : form->IRQPanel->Controls()) {
        if (c->ClassNameIs("TTwoJumper")) {
            EXPECT_TRUE(c->OnClick.Assigned()) << c->Name();
        }
    }
    EXPECT_TRUE(form->IRQBox->OnChange.Assigned());
    EXPECT_TRUE(form->BaseEdit->OnChange.Assigned());
    EXPECT_TRUE(form->BaseEdit->OnKeyPress.Assigned());
}

TEST_F(CardOptionsTest, KeyFilter)
{
    // Hex digits and backspace (8) pass, and a to f are raised to uppercase. Everything else
    // becomes 0, which drops the key: Enter (13) and the control codes 3, 22 and 24 that Ctrl+C,
    // Ctrl+V and Ctrl+X send.
    const std::pair<char, char> cases[] = {{'a', 'A'}, {'f', 'F'}, {'F', 'F'}, {'0', '0'}, {'9', '9'}, {8, 8},
                                           {'g', 0},   {' ', 0},   {'$', 0},   {'x', 0},   {13, 0},   {3, 0},
                                           {22, 0},    {24, 0}};
    for (auto [in, out] : cases) {
        char key = in;
        // The handler takes the key by reference and writes its verdict back into it.
        form->BaseEditKeyPress(form->BaseEdit, key);
        EXPECT_EQ(key, out) << int(in);
    }
}

TEST_F(CardOptionsTest, TextToJumpers)
{
    // Opening the base circle builds the jumpers from the stored text 300, which gives 0x300.
    Open(form->BaseHighlight);
    ASSERT_NE(form->AddressJumpers[0], nullptr) << "entering the panel builds the jumpers";
    EXPECT_EQ(JumperAddress(), 0x300);
    struct Case {
        const char* text;
        const char* shown;
        int jumpers;
    };
    // A parsed value is held between 0 and 0x3FC (bits 2 to 9), and the edit is rewritten in its
    // formatted form. For example, 3FF and 1234 become 3FC, and both negative values become 0.
    // Bits 0 and 1 have no jumper, so 301 stays 301 but shows as 0x300. Text that does not parse
    // is left alone, and the jumpers keep their previous 0xFC.
    const Case cases[] = {
        {"0300", "300", 0x300}, {"3FF", "3FC", 0x3FC}, {"1234", "3FC", 0x3FC}, {"301", "301", 0x300},
        {"FC", "FC", 0xFC},     {"", "", 0xFC},         {"0x300", "0x300", 0xFC}, {"123456789", "123456789", 0xFC},
        {"0", "0", 0},          {"FFFFFFFF", "0", 0},   {"3fc", "3FC", 0x3FC},   {"80000000", "0", 0},
    };
    for (const Case& c : cases) {
        form->BaseEdit->SetText(c.text);
        EXPECT_EQ(form->BaseEdit->Text(), c.shown) << c.text;
        EXPECT_EQ(JumperAddress(), c.jumpers) << c.text;
    }
    // Typed: 0 then 3 into an empty edit gives 3 with the caret before it.
    form->BaseEdit->SetText("");
    NativeType(form->BaseEdit, "03");
    EXPECT_EQ(form->BaseEdit->Text(), "3");
    EXPECT_EQ(form->BaseEdit->SelStart(), 0);
    // g and the space are dropped, and a goes in at the caret before the 3. That gives A3 (0xA3),
    // which the jumpers show as 0xA0 because bits 0 and 1 have none.
    NativeType(form->BaseEdit, "g a");
    EXPECT_EQ(form->BaseEdit->Text(), "A3");
    EXPECT_EQ(JumperAddress(), 0xA0);
    // Each key after a replaced one still goes through the filter.
    form->BaseEdit->SetText("");
    // g is dropped and a is raised to A, so the text becomes 2A0, which fits the jumpers exactly.
    NativeType(form->BaseEdit, "2ag0");
    EXPECT_EQ(form->BaseEdit->Text(), "2A0");
    EXPECT_EQ(JumperAddress(), 0x2A0);
}

TEST_F(CardOptionsTest, JumperClicksRewriteTheText)
{
    Open(form->BaseHighlight);
    struct Case {
        const char* before;
        int jumper;  // address bit
        const char* after;
    };
    // A click toggles one bit of the jumper value and then rewrites the text from the jumpers.
    // From 301, whose jumpers hold 0x300, clicking bit 2 gives 0x304, so the stray bit 0 of the
    // text is lost.
    for (const Case& c : {Case{"300", 5, "320"}, Case{"300", 8, "200"}, Case{"301", 2, "304"}}) {
        form->BaseEdit->SetText(c.before);
        // The table starts at address bit 2, so bit b lives at index b − 2.
        form->AddressJumpers[static_cast<size_t>(c.jumper - 2)]->Click();
        EXPECT_EQ(form->BaseEdit->Text(), c.after);
        // After a jumper click the whole rewritten text is selected.
        EXPECT_EQ(form->BaseEdit->SelStart(), 0);
        EXPECT_EQ(form->BaseEdit->SelLength(), 3);
    }
    // Labels: eight, "A 2" to "A 9", each two lines over its jumper.
    for (int k = 0; k < 8; ++k) {
        const TLabel* label = form->AddressLabels[static_cast<size_t>(k)];
        EXPECT_EQ(label->Caption(), "A " + std::to_string(k + 2));
        // Labels step 17 pixels per bit: A 2 sits at 23, and A 9 at 17 × 9 − 11 = 142.
        EXPECT_EQ(label->Left(), 17 * (k + 2) - 11);
        EXPECT_GT(label->Height(), label->Width());
    }
    // Entering again builds nothing more and keeps the address.
    form->BaseEdit->SetText("2A0");
    // Focusing a popup button leaves the panel, and focusing the panel again fires its OnEnter a
    // second time.
    static_cast<TWinControl*>(form->BaseHighlight->Popup()->FindComponent("NextButton"))->SetFocus();
    form->BasePanel->SetFocus();
    EXPECT_EQ(JumperChildren(form->BasePanel), 8);
    EXPECT_EQ(form->BaseEdit->Text(), "2A0");
    EXPECT_EQ(JumperAddress(), 0x2A0);
}

TEST_F(CardOptionsTest, IrqBoxAndJumpersAgree)
{
    // Entering the IRQ panel selects None (item 0) and opens every IRQ jumper.
    Open(form->IRQHighlight);
    EXPECT_EQ(form->IRQBox->ItemIndex(), 0);
    EXPECT_EQ(form->IRQBox->Text(), "None");
    EXPECT_TRUE(ClosedIrqJumpers().empty());
    using Names = std::vector<std::string>;
    struct Pick {
        int item;
        Names closed;
    };
    // Item k closes only the jumper named IRQ(k − 1). Item 0, None, closes none.
    for (const Pick& p : {Pick{4, {"IRQ3"}}, Pick{7, {"IRQ6"}}, Pick{11, {"IRQ10"}}, Pick{1, {"IRQ0"}}, Pick{0, {}}}) {
        form->IRQBox->NativeItemPicked(p.item);
        EXPECT_EQ(ClosedIrqJumpers(), p.closed) << p.item;
    }
    form->IRQBox->NativeItemPicked(4);
    // Closing IRQ8 opens the IRQ3 that item 4 had closed, so at most one IRQ jumper is closed at a
    // time.
    form->IRQ8->Click();  // the jumper labelled 12
    EXPECT_EQ(form->IRQBox->Text(), "IRQ12");
    EXPECT_EQ(ClosedIrqJumpers(), Names{"IRQ8"});
    // Leaving and entering again keeps the choice.
    static_cast<TWinControl*>(form->IRQHighlight->Popup()->FindComponent("DoneButton"))->SetFocus();
    form->IRQPanel->SetFocus();
    EXPECT_EQ(form->IRQBox->Text(), "IRQ12");
    EXPECT_EQ(ClosedIrqJumpers(), Names{"IRQ8"});
    // Clicking the closed jumper again opens it, and the box returns to None.
    form->IRQ8->Click();
    EXPECT_EQ(form->IRQBox->Text(), "None");
    EXPECT_TRUE(ClosedIrqJumpers().empty());
    // Item 5 closes IRQ4 first, so the typed text below is seen to open it.
    form->IRQBox->NativeItemPicked(5);
    NativeType(form->IRQBox, "x");
    EXPECT_EQ(form->IRQBox->ItemIndex(), -1);
    EXPECT_TRUE(ClosedIrqJumpers().empty()) << "a typed text that names no item opens them all";
}

TEST_F(CardOptionsTest, FilterBoxesAndJumpersAgreeBothWays)
{
    // Check box k and jumper FJk mirror each other: checked means closed, whichever side changes.
    Open(form->FilterHighlight);
    form->FilterCheck3->SetChecked(true);
    EXPECT_TRUE(form->FJ3->Closed());
    form->FilterCheck3->SetChecked(false);
    EXPECT_FALSE(form->FJ3->Closed());
    form->FJ6->Click();
    EXPECT_TRUE(form->FilterCheck6->Checked());
    form->FJ6->Click();
    EXPECT_FALSE(form->FilterCheck6->Checked());
    for (TCheckBox* box : {form->FilterCheck0, form->FilterCheck5, form->FilterCheck7}) box->SetChecked(true);
    // After several boxes are changed, all eight index pairs of the two tables still agree.
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(form->FilterJumpers[static_cast<size_t>(k)]->Closed(), form->FilterChecks[static_cast<size_t>(k)]->Checked()) << k;
    EXPECT_TRUE(form->FJ0->Closed() && form->FJ5->Closed() && form->FJ7->Closed());
}

TEST_F(CardOptionsTest, HandlersWaitForTheirPanels)
{
    // Before a panel is entered its tables are empty and its handlers change nothing.
    form->BaseEdit->SetText("200");
    // Setting the text before the panel is entered builds no jumpers; the table slot stays null.
    EXPECT_EQ(form->AddressJumpers[0], nullptr);
    // Checking a box before its panel is entered leaves the matching jumper open.
    form->FilterCheck2->SetChecked(true);
    EXPECT_FALSE(form->FJ2->Closed());
    form->IRQ3->Click();
    EXPECT_EQ(form->IRQ3->Closed(), true) << "the jumper toggles itself; nothing else follows";
    EXPECT_EQ(form->IRQBox->ItemIndex(), -1);
    EXPECT_EQ(form->IRQBox->Text(), "");
}
