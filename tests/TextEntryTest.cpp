/*
 * Drives edits and combo boxes through simulated native key presses, pastes and code calls, and
 * checks which OnChange and OnKeyPress calls result and what text, selection and clipboard follow.
 * LoggedEdit and IrqBox hook a control's events to logs so a test can compare the whole sequence
 * afterwards. Controls come from the NativeFormTest fixture's Add, and some tests also use an edit
 * constructed with nullptr.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "NativeFixtures.h"
#include "NativeInput.h"
#include "Services.h"
#include "SysUtils.h"
#include "Testing.h"

namespace {

using EditTest = NativeFormTest;
using ComboBoxTest = NativeFormTest;

}  // namespace

namespace {

// An edit that logs its text at each OnChange and each key its OnKeyPress sees.
struct LoggedEdit {
    TEdit* edit;
    std::vector<std::string> changes;
    std::vector<int> keys;

    // The handlers capture this, so a LoggedEdit must stay where it was built; a copy would still
    // log into the original.
    explicit LoggedEdit(TEdit* e) : edit(e)
    {
        edit->OnChange = [this](TObject*) { changes.push_back(edit->Text()); };
        edit->OnKeyPress = [this](TObject*, char& key) { keys.push_back(static_cast<unsigned char>(key)); };
    }
};

std::string Upper(std::string text)
{
    // std::toupper needs a value representable as unsigned char, hence the cast before it.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

TEST_F(EditTest, OnChangeFollowsEveryChangeHoweverMade)
{
    LoggedEdit log(Add<TEdit>());
    TEdit* edit = log.edit;
    // The second identical SetText logs nothing, and code leaves the caret at the start, so typed
    // "1" and "2" land before "300": "1300", then "12300".
    edit->SetText("300");
    edit->SetText("300");
    NativeType(edit, "12");
    SetClipboardText("ab");
    // Ctrl+V inserts the clipboard "ab" at the caret, Backspace removes the "b" before it, and
    // NativePaste inserts "ab" again, giving "12aab300".
    NativeKey(edit, 'V', {ssCtrl});
    NativeKey(edit, VK_BACK);
    NativePaste(edit);
    EXPECT_EQ(log.changes, (std::vector<std::string>{"300", "1300", "12300", "12ab300", "12a300", "12aab300"}))
        << "code puts the caret at the start; typing, pasting and deleting each change once";
    EXPECT_EQ(edit->Text(), NativeText(edit));

    // Constructed with nullptr, this edit has no native window, yet SetText still fires OnChange.
    TEdit unplaced(nullptr);
    int changes = 0;
    unplaced.OnChange = [&](TObject*) { ++changes; };
    unplaced.SetText("1");
    EXPECT_EQ(changes, 1) << "also without a native window";
}

TEST_F(EditTest, ChangeHandlerMayRewriteTheText)
{
    LoggedEdit log(Add<TEdit>());
    TEdit* edit = log.edit;
    edit->OnChange = [&](TObject*) {
        log.changes.push_back(edit->Text());
        // The check ends the recursion: the rewritten text is already upper case, so the second
        // run sets nothing. Typing "a" logs "a" then "A"; the caret stays in front after SetText,
        // so "b" gives "bA" then "BA".
        if (edit->Text() != Upper(edit->Text())) edit->SetText(Upper(edit->Text()));
    };
    NativeType(edit, "ab");
    EXPECT_EQ(log.changes, (std::vector<std::string>{"a", "A", "bA", "BA"}))
        << "the rewrite runs the handler again, and the next key goes in front";
    EXPECT_EQ(NativeText(edit), "BA");
}

TEST_F(EditTest, KeysReachOnKeyPressAsClassicCharacters)
{
    struct Case {
        unsigned short key;
        TShiftState shift;
        int delivered;  // -1: the key types no character
        // The text and the clipboard after it when the handler lets it through.
        std::string passed;
        std::string clipboard = "99";
    };
    // Ctrl with a letter delivers that letter's control code, e.g. Ctrl+C gives 3; with all of
    // "300" selected, Ctrl+C copies it, Ctrl+X moves it to the clipboard and Ctrl+V replaces it
    // with "99".
    const Case cases[] = {
        {'A', {}, 'a', "a"},
        {'A', {ssShift}, 'A', "A"},
        {'7', {}, '7', "7"},
        {'C', {ssCtrl}, 3, "300", "300"},
        {'X', {ssCtrl}, 24, "", "300"},
        {'V', {ssCtrl}, 22, "99"},
        {VK_BACK, {}, 8, ""},
        {VK_RETURN, {}, 13, "300"},
        {VK_ESCAPE, {}, 27, "300"},
        {VK_DELETE, {}, -1, ""},
        {'S', {ssAlt}, -1, "300"},  // a menu's mnemonic types nothing
    };
    LoggedEdit log(Add<TEdit>());
    TEdit* edit = log.edit;
    // The first pass lets every key through; the second sets each delivered key to 0.
    for (bool drop : {false, true}) {
        edit->OnKeyPress = [&](TObject*, char& key) {
            log.keys.push_back(static_cast<unsigned char>(key));
            if (drop) key = 0;
        };
        for (const Case& c : cases) {
            edit->SetText("300");
            // SetText leaves the caret at 0, so this selects all three characters and a typed key
            // replaces them.
            edit->SetSelLength(3);
            SetClipboardText("99");
            log.keys.clear();
            NativeKey(edit, c.key, c.shift);
            const std::vector<int> delivered = c.delivered < 0 ? std::vector<int>{} : std::vector<int>{c.delivered};
            EXPECT_EQ(log.keys, delivered) << c.key;
            // Only a delivered character can be dropped; Delete and Alt+S deliver none, so they
            // act as in the first pass, Delete clearing the text both times.
            const bool dropped = drop && c.delivered >= 0;
            EXPECT_EQ(edit->Text(), dropped ? "300" : c.passed) << c.key << (drop ? " dropped" : " passed");
            // A dropped Ctrl+C or Ctrl+X leaves the clipboard at "99", so dropping the key stops
            // the clipboard action too.
            EXPECT_EQ(ClipboardText(), dropped ? "99" : c.clipboard) << c.key;
        }
    }
}

TEST_F(EditTest, KeyPressMayReplaceTheKey)
{
    LoggedEdit log(Add<TEdit>());
    TEdit* edit = log.edit;
    // Hexadecimal digits in upper case, and a 'q' that erases.
    edit->OnKeyPress = [](TObject*, char& key) {
        // Trace of "1a$ f-x2": 1 and 2 stay, a and f become A and F, and $, space, - and x are set
        // to 0 and typed nowhere, leaving "1AF2"; q becomes 8, which passes the last test and
        // erases the 2 before the caret.
        if (key >= 'a' && key <= 'f')
            key = static_cast<char>(key - 'a' + 'A');
        else if (key == 'q')
            key = 8;
        else if (!std::isxdigit(static_cast<unsigned char>(key)) && key != 8)
            key = 0;
    };
    NativeType(edit, "1a$ f-x2");
    EXPECT_EQ(edit->Text(), "1AF2");
    NativeType(edit, "q");
    EXPECT_EQ(edit->Text(), "1AF");
}

TEST_F(EditTest, AFailingKeyHandlerDropsTheKeyAndReportsTheError)
{
    auto* edit = Add<TEdit>();
    edit->OnKeyPress = [](TObject*, char&) { throw EInvalidOperation("no keys today"); };
    std::vector<std::string> errors;
    // The hook records each message text and answers IDOK in place of a box.
    SetMessageBoxHook([&](const std::string& text, const std::string&, unsigned) {
        errors.push_back(text);
        return IDOK;
    });
    NativeType(edit, "1");
    // Removing the hook matters: it captures the local errors by reference, and that vector ends
    // with this test.
    SetMessageBoxHook(nullptr);
    EXPECT_EQ(edit->Text(), "");
    EXPECT_EQ(errors, std::vector<std::string>{"no keys today"});
}

TEST_F(EditTest, SelectionWithAndWithoutAWindow)
{
    TEdit unplaced(nullptr);
    for (TEdit* edit : {Add<TEdit>(), &unplaced}) {
        const bool native = edit->HandleAllocated();
        edit->SetText("300");
        EXPECT_EQ(edit->SelStart(), 0) << native;
        edit->SetSelStart(1);
        // From SelStart 1 in "300" only two characters remain, so the length is clamped to 2; a
        // negative start is clamped to 0 in the same way.
        edit->SetSelLength(5);
        EXPECT_EQ(edit->SelStart(), 1) << native;
        EXPECT_EQ(edit->SelLength(), 2) << "limited to the text";
        edit->SetSelStart(-4);
        EXPECT_EQ(edit->SelStart(), 0) << native;
        edit->SetSelLength(3);
        if (native) {
            NativeType(edit, "7");
            EXPECT_EQ(edit->Text(), "7") << "typing replaces the selection";
        }
    }
}

TEST_F(EditTest, TakesTextOfAnyLength)
{
    auto* edit = Add<TEdit>();
    edit->SetText(std::string(40000, '7'));
    // VK_END moves the caret past the 40000 characters, so "8" is appended and both the control
    // and the widget hold 40001.
    NativeKey(edit, VK_END);
    NativeType(edit, "8");
    EXPECT_EQ(edit->Text().size(), 40001u);
    EXPECT_EQ(NativeText(edit).size(), 40001u);
}

namespace {

// The IRQ choices of the card form, with a log of OnChange.
struct IrqBox {
    TComboBox* combo;
    std::vector<int> changes;  // ItemIndex at each OnChange

    explicit IrqBox(TComboBox* c) : combo(c)
    {
        // Twelve items, indices 0 to 11: None is 0, IRQ5 is 4, IRQ12 is 9 and IRQ15 is 11.
        combo->Items().Assign(std::vector<std::string>{"None", "IRQ2", "IRQ3", "IRQ4", "IRQ5", "IRQ6", "IRQ7", "IRQ10",
                                                       "IRQ11", "IRQ12", "IRQ14", "IRQ15"});
        combo->OnChange = [this](TObject*) { changes.push_back(combo->ItemIndex()); };
    }
};

}  // namespace

TEST_F(ComboBoxTest, TypingSelectsTheItemOfExactlyThatText)
{
    IrqBox box(Add<TComboBox>());
    EXPECT_EQ(box.combo->ItemIndex(), -1);
    EXPECT_EQ(NativeText(box.combo), "") << "no item selected and an empty text to start with";
    struct Case {
        std::string typed;
        int index;
    };
    // Matching is exact and case-sensitive: "irq5" and the prefixes "IRQ" and "IRQ1" select
    // nothing, while "IRQ15" selects 11.
    for (const Case& c : {Case{"IRQ5", 4}, Case{"irq5", -1}, Case{"IRQ", -1}, Case{"IRQ1", -1}, Case{"IRQ15", 11},
                          Case{"None", 0}}) {
        box.combo->SetText("");
        box.changes.clear();
        NativeType(box.combo, c.typed);
        EXPECT_EQ(box.combo->ItemIndex(), c.index) << c.typed;
        EXPECT_EQ(box.changes.size(), c.typed.size()) << "one OnChange a key: " << c.typed;
        EXPECT_EQ(box.combo->Text(), c.typed);
        EXPECT_EQ(NativeText(box.combo), c.typed) << "selecting keeps the typed text";
    }
    // Backspace turns "None" into "Non", which matches no item, so OnChange reports -1.
    NativeKey(box.combo, VK_BACK);
    EXPECT_EQ(box.combo->ItemIndex(), -1);
    EXPECT_EQ(box.changes.back(), -1);

    box.combo->SetText("");
    NativeType(box.combo, "irq5");
    box.changes.clear();
    NativeKey(box.combo, VK_RETURN);
    EXPECT_EQ(NativeText(box.combo), "irq5") << "finishing the edit picks no item of another case";
    EXPECT_EQ(box.combo->ItemIndex(), -1);
    EXPECT_TRUE(box.changes.empty());
}

TEST_F(ComboBoxTest, PicksRunOnChangeAndCodeDoesNot)
{
    IrqBox box(Add<TComboBox>());
    NativeKey(box.combo, VK_DOWN);
    NativeKey(box.combo, VK_DOWN);
    EXPECT_EQ(box.changes, (std::vector<int>{0, 1})) << "a pick from the list";
    EXPECT_EQ(box.combo->Text(), "IRQ2");

    box.changes.clear();
    // SetItemIndex and SetText both update the selection and the widget text without firing
    // OnChange.
    box.combo->SetItemIndex(4);
    EXPECT_EQ(box.combo->Text(), "IRQ5");
    EXPECT_EQ(NativeText(box.combo), "IRQ5");
    box.combo->SetText("IRQ12");
    EXPECT_EQ(box.combo->ItemIndex(), 9);
    box.combo->SetItemIndex(-1);
    EXPECT_EQ(NativeText(box.combo), "");
    EXPECT_TRUE(box.changes.empty());

    box.combo->SetItemIndex(11);
    // With twelve items only -1 to 11 are accepted; 12 and -2 throw.
    EXPECT_THROW(box.combo->SetItemIndex(12), EInvalidOperation);
    EXPECT_THROW(box.combo->SetItemIndex(-2), EInvalidOperation);
    EXPECT_EQ(box.combo->ItemIndex(), 11) << "a bad index changes nothing";
    box.combo->Items().Delete(11);
    EXPECT_EQ(box.combo->ItemIndex(), -1) << "the selected item went";
    // After deleting IRQ15 the list has eleven items, so 10 is the last and Down stays on IRQ14
    // without firing OnChange.
    box.combo->SetItemIndex(10);
    NativeKey(box.combo, VK_DOWN);
    EXPECT_EQ(box.combo->Text(), "IRQ14") << "the widget holds the new items: nothing after the last";
    EXPECT_TRUE(box.changes.empty());
}
