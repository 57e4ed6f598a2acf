/*
 * Tests ParseLayout, which turns layout text into a node of typed values and reports errors by
 * line. Tests ReadLayoutText, which builds components into a form and fills in fields, references,
 * handlers and nested objects, checking each value's class and range. Tests Excerpt, which
 * shortens text shown in messages. TTestForm publishes the fields and handlers the layouts name.
 * ExpectErrors requires each text to raise EReadError with the given part in its message. A
 * random-edit round, a 20,000-component read and a teardown check show the reader stays sound on
 * damaged, large and tangled input.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>

#include "ClassRegistry.h"
#include "Excerpt.h"
#include "Fixtures.h"
#include "LayoutReader.h"
#include "PlatformClasses.h"
#include "SetupCtrls.h"

namespace {

// A small form with handlers and published references, as a card form has.
class TTestForm : public TForm {
public:
    SETTINGS_CLASS(TTestForm)
    explicit TTestForm(TComponent* owner) : TForm(owner)
    {
        RegisterSetupCtrls();
        // Registers the class only on the first construction in the process; later forms reuse
        // that registration.
        static bool registered = false;
        if (!registered) {
            TPublished<TTestForm>("TTestForm", "TForm");
            registered = true;
        }
        // Objects named Image and Menu1 in a layout are stored in these fields, so their declared
        // classes decide what a layout may put there.
        PublishField("Image", Image);
        PublishField("Menu1", Menu1);
        RegisterHandler("Clicked", TNotifyEvent(this, &TTestForm::Clicked));
        RegisterHandler("Created", TNotifyEvent(this, &TTestForm::Created));
        // KeyPressed has a different signature from TNotifyEvent, which lets a test wire it to
        // OnClick and get a mismatch error.
        RegisterHandler("KeyPressed", TKeyPressEvent(this, &TTestForm::KeyPressed));
    }
    void Clicked(TObject* sender) { clickedBy = sender; }
    void Created(TObject*) { ++created; }
    void KeyPressed(TObject*, char&) {}

    TBoardImage* Image = nullptr;
    TMainMenu* Menu1 = nullptr;
    // clickedBy records the sender of the last Clicked call, and created counts calls to Created.
    TObject* clickedBy = nullptr;
    int created = 0;
};

struct ErrorCase {
    std::string text;
    std::string message;
};

// Every case must raise EReadError with its message in the text.
template <class Read>
void ExpectErrors(const std::vector<ErrorCase>& cases, Read read)
{
    // A read that returns normally is a failure. Any other exception type leaves the loop
    // uncaught, and gtest fails the test for it.
    for (const ErrorCase& c : cases) {
        try {
            read(c.text);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const EReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

void ReadIntoTestForm(const std::string& text)
{
    // A fresh form per text, so one case's partly read components never affect the next.
    TTestForm form(nullptr);
    ReadLayoutText(form, text);
}

}  // namespace

TEST(LayoutParser, Values)
{
    const TLayoutNode node = ParseLayout(R"(object F: TTestForm
  A = -12
  B = $7F
  C = 1.5
  D = 'it''s'#13#10'two' +
    ' lines'
  E = [akLeft, akTop]
  F = []
  G = (
    'one'
    'two'#33
    '')
  H = {
    0aFf
    10}
  I = clWhite
end)");
    // The layout covers every kind of value: a negative integer, $ hexadecimal ($7F is 127), a
    // float, and strings joined by +, with '' as a quote and # codes. It also covers a set, an
    // empty set, a string list in parentheses, binary hex pairs in braces across lines, and an
    // identifier.
    ASSERT_EQ(node.properties.size(), 9u);
    EXPECT_EQ(node.properties[0].value.AsInt(), -12);
    EXPECT_EQ(node.properties[1].value.AsInt(), 127);
    EXPECT_DOUBLE_EQ(node.properties[2].value.AsFloat(), 1.5);
    EXPECT_EQ(node.properties[3].value.AsString(), "it's\r\ntwo lines");
    EXPECT_EQ(node.properties[4].value.AsSet(), (std::vector<std::string>{"akLeft", "akTop"}));
    EXPECT_TRUE(node.properties[5].value.AsSet().empty());
    EXPECT_EQ(node.properties[6].value.AsStrings(), (std::vector<std::string>{"one", "two!", ""}));
    EXPECT_EQ(node.properties[7].value.AsBytes(), (std::vector<std::uint8_t>{0x0A, 0xFF, 0x10}));
    EXPECT_EQ(node.properties[8].value.AsIdent(), "clWhite");
    EXPECT_EQ(node.properties[3].line, 5);
}

TEST(LayoutParser, MalformedTextNamesTheLine)
{
    ExpectErrors({
        {"object F: TTestForm\n  A = \nend", "line 3: \"end\" expected for F"},
        {"object F: TTestForm\n  A = ]\nend", "line 2: value expected, found \"]\""},
        {"object F: TTestForm\n  A = 'open\nend", "line 2: unterminated string"},
        {"object F: TTestForm\n  A = {0A1}\nend", "line 2: odd number"},
        {"object F: TTestForm\n  A = 1\n", "\"end\" expected"},
        {"object F TTestForm\nend", "\":\" expected"},
        {"thing F: TTestForm\nend", "\"object\" expected"},
        {"object F: TTestForm\nend\nextra", "text after"},
        {"object F: TTestForm\n  A = #\nend", "character code expected"},
        {"object F: TTestForm\n  A = 99999999999999999999\nend", "bad number"},
                 },
                 [](const std::string& text) { ParseLayout(text); });
}

TEST(LayoutParser, BinaryValuesReadAsWrittenAndKeepTheLineCount)
{
    // Spaces, tabs and line breaks between nibbles are skipped: "0 A" gives 0x0A and "b\r\nC"
    // gives 0xBC. Empty braces give no bytes.
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"{}", {}}, {"{\n  0aFf\n  10}", {0x0A, 0xFF, 0x10}}, {"{0 A\tb\r\nC}", {0x0A, 0xBC}}, {"{ 7F }", {0x7F}}};
    for (const auto& [text, bytes] : cases)
        EXPECT_EQ(ParseLayout(std::string("object F: TTestForm\n  A = ") + text + "\nend").properties[0].value.AsBytes(), bytes)
            << text;
    ExpectErrors({{"object F: TTestForm\n  A = {\n    0A0B\n    0C}\n  B = ]\nend", "line 5: value expected"},
                  {"object F: TTestForm\n  A = {\n    0A0B\n    0G}\nend", "line 4: hexadecimal digit expected, found \"G\""},
                  {"object F: TTestForm\n  A = {0A0B", "\"}\" expected"}},
                 [](const std::string& text) { ParseLayout(text); });
}

TEST(LayoutReader, BuildsTheTreeWithReferencesEventsAndLoadedState)
{
    TTestForm form(nullptr);
    ReadLayoutText(form, R"(object Tester: TTestForm
  Caption = 'Hello'
  Menu = Menu1
  OnCreate = Created
  object Image: TBoardImage
    Left = 5
    Top = 6
    Width = 70
    Height = 80
    AutoSize = False
    Menu = Menu1
    Anchors = [akLeft, akBottom]
    Constraints.MaxWidth = 60
    OnClick = Clicked
  end
  object Menu1: TMainMenu
    Left = 16
    Top = 8
    object File1: TMenuItem
      Caption = '&File'
      object Quit1: TMenuItem
        Caption = '&Quit'
        OnClick = Clicked
      end
    end
  end
end)");
    EXPECT_EQ(form.Name(), "Tester");
    EXPECT_EQ(form.Caption(), "Hello");
    ASSERT_NE(form.Image, nullptr);
    EXPECT_EQ(form.Image->Parent(), &form);
    EXPECT_EQ(form.Image->Owner(), &form);
    // Width 70 is read before Constraints.MaxWidth 60, and the maximum still clips the width to
    // 60.
    EXPECT_EQ(form.Image->BoundsRect(), Bounds(5, 6, 60, 80)) << "a maximum read later still holds the width";
    EXPECT_EQ(form.Image->Constraints().MaxWidth, 60);
    EXPECT_EQ(form.Image->Anchors(), (TAnchors{akLeft, akBottom}));
    // Both Menu references name Menu1, which is read after them, so references are resolved once
    // the whole tree is built.
    EXPECT_EQ(form.Image->Menu(), form.Menu1) << "a reference to a component read later";
    EXPECT_EQ(form.Menu(), form.Menu1);
    ASSERT_EQ(form.Menu1->Items()->Count(), 1);
    TMenuItem* file = form.Menu1->Items()->Items(0);
    ASSERT_EQ(file->Count(), 1);
    EXPECT_EQ(file->Items(0)->Caption(), "&Quit");
    file->Items(0)->Click();
    EXPECT_EQ(form.clickedBy, file->Items(0));
    form.Image->Click();
    EXPECT_EQ(form.clickedBy, form.Image);
    // OnCreate is stored but not run by the reader, and no component is left in csLoading.
    EXPECT_EQ(form.created, 0) << "OnCreate is the form's to run once loading is done";
    for (TComponent* c : form.Components()) EXPECT_FALSE(c->InState(csLoading)) << c->Name();
    EXPECT_FALSE(form.InState(csLoading));
    // The lower-case "quit1" still finds Quit1, so FindComponent ignores case.
    EXPECT_EQ(form.FindComponent("quit1"), file->Items(0));
}

TEST(LayoutReader, EveryControlTakesACursor)
{
    TTestForm form(nullptr);
    ReadLayoutText(form, R"(object Tester: TTestForm
  Cursor = crArrow
  object Image: TBoardImage
    Cursor = crCross
    object Circle: TBoardHighlight
      Cursor = crHandPoint
    end
  end
end)");
    EXPECT_EQ(form.Cursor(), crArrow);
    EXPECT_EQ(form.Image->Cursor(), crCross);
    // The highlight is nested inside the image, so a cursor is read at every level of nesting.
    EXPECT_EQ(dynamic_cast<TControl*>(form.FindComponent("Circle"))->Cursor(), crHandPoint);
}

TEST(LayoutReader, ErrorsNameTheFormComponentAndProperty)
{
    const std::vector<ErrorCase> bodies = {
        {"  object Image: TBoardImage\n    Left = 'x'\n  end\n", "T.Image.Left: Integer expected, found 'x' (line 3)"},
        {"  object Image: TBoardImage\n    Stretch = 3\n  end\n", "T.Image.Stretch: True or False expected"},
        {"  object Image: TBoardImage\n    Colour = clRed\n  end\n", "T.Image.Colour: unknown property"},
        {"  object Image: TBoardImage\n    Anchors = [akUp]\n  end\n", "T.Image.Anchors: Unknown value \"akUp\""},
        {"  object Image: TBoardImage\n    Cursor = crPointer\n  end\n", "T.Image.Cursor: Unknown value \"crPointer\""},
        {"  object Image: TBoardImage\n    Menu = Nowhere\n  end\n", "T.Image.Menu: no component named Nowhere"},
        {"  object Image: TBoardImage\n    Menu = Image\n  end\n", "T.Image.Menu: Image is of the wrong class"},
        {"  object Image: TBoardImage\n    OnClick = Missing\n  end\n", "T.Image.OnClick: T has no handler \"Missing\""},
        {"  object Image: TBoardImage\n    OnClick = KeyPressed\n  end\n", "T.Image.OnClick: Handler \"KeyPressed\" does not fit"},
        {"  object Image: TBoardImage\n    Picture.Data = {0A544A5045470000}\n  end\n", "T.Image.Picture.Data:"},
        {"  object Image: TWidget\n  end\n", "T.Image: unknown class TWidget"},
        {"  object Image: TMainMenu\n  end\n", "T.Image: the form's Image is not a TMainMenu"},
        {"  object Menu1: TMainMenu\n  end\n  object Menu1: TMainMenu\n  end\n", "T.Menu1: a component of that name exists"},
        {"  Caption = 12\n", "T.Caption: String expected"},
    };
    std::vector<ErrorCase> cases;
    for (const ErrorCase& c : bodies) cases.push_back({"object T: TTestForm\n" + c.text + "end", c.message});
    ExpectErrors(cases, ReadIntoTestForm);
}

TEST(LayoutReader, RefusesALayoutOfAnotherForm)
{
    // The class on the object line must match the form being read into.
    ExpectErrors({{"object T: TMainForm\nend", "cannot be read into a TTestForm"}}, ReadIntoTestForm);
}

TEST(LayoutReader, DamagedLayoutsRaiseReadErrorsAndNeverCrash)
{
    const std::string layout = R"(object T: TTestForm
  Caption = 'Hello'#13'there'
  Menu = Menu1
  object Image: TBoardImage
    Left = 5
    Anchors = [akLeft, akBottom]
    Picture.Data = {0A544A504547496D616765}
    OnClick = Clicked
  end
  object Menu1: TMainMenu
    object File1: TMenuItem
      Caption = '&File'
    end
  end
end)";
    // The fixed seed makes every run apply the same edits.
    std::mt19937 random(4408);
    const std::string alphabet = "'#$[](){}<>=:.,+-0123456789abcdefxyzTendobject \n";
    for (int round = 0; round < 3000; ++round) {
        std::string text = layout;
        // One to four edits per round: replace a character, erase 1 to 8, or insert one from an
        // alphabet of the layout's syntax characters and keyword letters. At most 32 characters
        // go, so the roughly 300-character text never empties before random() % text.size().
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
            case 0: text[at] = alphabet[random() % alphabet.size()]; break;
            case 1: text.erase(at, 1 + random() % 8); break;
            default: text.insert(at, 1, alphabet[random() % alphabet.size()]);
            }
        }
        TTestForm form(nullptr);
        int outcomes = 0;
        try {
            ReadLayoutText(form, text);
            ++outcomes;
            // What was read is a form that paints.
            TBitmap bitmap;
            form.PaintTo(bitmap);
        } catch (const EReadError&) {
            ++outcomes;
        }
        // Exactly one outcome: the read either succeeded and the form painted, or it raised
        // EReadError. A crash or any other exception fails the round.
        EXPECT_EQ(outcomes, 1) << text;
    }
}

TEST(LayoutParser, IntegersKeepToSixtyFourBitsWithoutWrapping)
{
    // Hex literals are read as a magnitude and then signed, so -$8000000000000000 is INT64_MIN.
    // Leading zeros do not count against the width: 20 digits still give 255.
    const std::pair<const char*, std::int64_t> edges[] = {{"-$8000000000000000", INT64_MIN},
                                                          {"$7FFFFFFFFFFFFFFF", INT64_MAX},
                                                          {"-9223372036854775808", INT64_MIN},
                                                          {"$000000000000000000FF", 255}};
    for (const auto& [text, value] : edges) {
        const TLayoutNode node = ParseLayout(std::string("object F: TTestForm\n  A = ") + text + "\nend");
        EXPECT_EQ(node.properties[0].value.integer, value) << text;
    }
    std::vector<ErrorCase> cases;
    // Without a minus, $8000000000000000 is one past INT64_MAX and out of range, and 1e999
    // overflows as a float with the same message.
    for (const char* text : {"$FFFFFFFFFFFFFFFF", "$8000000000000000", "-$8000000000000001", "-$FFFFFFFFFFFFFFFF",
                             "$10000000000000000", "9223372036854775808", "-9223372036854775809", "1e999"})
        cases.push_back({std::string("object F: TTestForm\n  A = ") + text + "\nend",
                         "line 2: bad number \"" + std::string(text) + "\": out of range"});
    ExpectErrors(cases, [](const std::string& text) { ParseLayout(text); });
}

TEST(LayoutReader, ValuesBeyondWhatThePropertyHoldsAreErrors)
{
    const std::vector<ErrorCase> bodies = {
        {"  Font.Size = 2000000000\n", "T.Font.Size: 2000000000 is outside the range -3072 to 3072 (line 2)"},
        {"  Font.Height = -5000\n", "T.Font.Height: -5000 is outside the range -4096 to 4096"},
        {"  Font.Charset = 256\n", "T.Font.Charset: 256 is outside the range 0 to 255"},
        {"  ClientWidth = 2147483647\n", "T.ClientWidth: 2147483647 is outside the range 0 to 8192"},
        {"  ClientHeight = 8193\n", "T.ClientHeight: 8193 is outside the range 0 to 8192"},
        {"  Width = 100000\n", "T.Width: 100000 is outside the range 0 to 8192"},
        {"  Height = -1\n", "T.Height: -1 is outside the range 0 to 8192"},
        {"  Left = 2147483647\n", "T.Left: 2147483647 is outside the range -32767 to 32767"},
        {"  Top = -32768\n", "T.Top: -32768 is outside the range -32767 to 32767"},
        {"  TabOrder = 40000\n", "T.TabOrder: 40000 is outside the range -1 to 32767"},
        {"  Tag = $FFFFFFFF\n", "T.Tag: 4294967295 is outside the range -2147483648 to 2147483647"},
        {"  object Image: TBoardImage\n    Width = 2147483647\n  end\n", "T.Image.Width: 2147483647 is outside"},
        {"  object Image: TBoardImage\n    Constraints.MaxHeight = 100000\n  end\n",
         "T.Image.Constraints.MaxHeight: 100000 is outside the range 0 to 8192"},
        {"  object Menu1: TMainMenu\n    Left = 40000\n  end\n", "T.Menu1.Left: 40000 is outside"},
        {"  object Panel: TRadioPanel\n    MemoHeight = 2147483647\n  end\n",
         "T.Panel.MemoHeight: 2147483647 is outside the range 0 to 8192"},
        {"  object Box: TComboBox\n    ItemHeight = -1\n  end\n", "T.Box.ItemHeight: -1 is outside the range 0 to 8192"},
    };
    std::vector<ErrorCase> cases;
    for (const ErrorCase& c : bodies) cases.push_back({"object T: TTestForm\n" + c.text + "end", c.message});
    ExpectErrors(cases, ReadIntoTestForm);
}

// A class takes only what it publishes: the four framed styles are a window's, not a control's,
// and the option panel's font is always its parent's.
TEST(LayoutReader, ControlsTakeOnlyTheirOwnPropertiesAndValues)
{
    // The form's own BorderStyle takes bsDialog (read below), while the radio panel and the jumper
    // refuse the framed styles. The radio panel also refuses Font.Name and Font.Style.
    const std::vector<ErrorCase> bodies = {
        {"  object P: TRadioPanel\n    Font.Name = 'Arial'\n  end\n", "T.P.Font.Name: unknown property"},
        {"  object P: TRadioPanel\n    Font.Style = [fsBold]\n  end\n", "T.P.Font.Style: unknown property"},
        {"  object P: TRadioPanel\n    BorderStyle = bsDialog\n  end\n", "T.P.BorderStyle: Unknown value \"bsDialog\""},
        {"  object J: TTwoJumper\n    BorderStyle = bsSizeable\n  end\n", "T.J.BorderStyle: Unknown value \"bsSizeable\""},
        {"  object J: TTwoJumper\n    BorderStyle = bsSizeToolWin\n  end\n", "T.J.BorderStyle: Unknown value"},
    };
    std::vector<ErrorCase> cases;
    for (const ErrorCase& c : bodies) cases.push_back({"object T: TTestForm\n" + c.text + "end", c.message});
    ExpectErrors(cases, ReadIntoTestForm);

    TTestForm form(nullptr);
    // The same property names with values these classes accept read without error, ParentFont
    // included.
    ReadLayoutText(form, R"(object T: TTestForm
  BorderStyle = bsDialog
  object P: TRadioPanel
    BorderStyle = bsSingle
    ParentFont = False
    object J: TTwoJumper
      BorderStyle = bsNone
    end
  end
end)");
    EXPECT_EQ(form.BorderStyle(), bsDialog);
    EXPECT_EQ(static_cast<TRadioPanel*>(form.FindComponent("P"))->BorderStyle(), bsSingle);
    EXPECT_EQ(static_cast<TTwoJumper*>(form.FindComponent("J"))->BorderStyle(), bsNone);
}

TEST(LayoutReader, ValuesAtTheEdgesOfTheirRangesAreRead)
{
    TTestForm form(nullptr);
    // Every value sits exactly at an end of its range: -32767, 32767, 8192, 0 and INT_MIN.
    // Font.Size 3072 comes back as Font.Height -4096.
    ReadLayoutText(form, R"(object T: TTestForm
  Left = -32767
  Top = 32767
  Width = 8192
  Height = 8192
  Font.Size = 3072
  Tag = -2147483648
  object Image: TBoardImage
    AutoSize = False
    Width = 0
    Height = 8192
  end
end)");
    EXPECT_EQ(form.BoundsRect(), Bounds(-32767, 32767, 8192, 8192));
    EXPECT_EQ(form.Font().Height, -4096);
    EXPECT_EQ(form.Tag(), INT_MIN);
    EXPECT_EQ(form.Image->BoundsRect(), Bounds(0, 0, 0, 8192));
}

TEST(LayoutParser, AByteOrderMarkAtTheStartIsSkipped)
{
    EXPECT_EQ(ParseLayout("\xEF\xBB\xBFobject F: TTestForm\n  A = 1\nend").name, "F");
    ExpectErrors({{"object F: TTestForm\n\xEF\xBB\xBF  A = 1\nend", "line 2: name expected, found \"?\""}},
                 [](const std::string& text) { ParseLayout(text); });
}

TEST(Excerpt, KeepsWholeCharactersAndCutsLongTextShort)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Größe", "Größe"},
        {std::string("a\x01\x7F\tb"), "a???b"},
        {"\xC2\x85x", "??x"},  // a control character of the upper half
        {"\xC3", "?"},          // a character cut off
        {"\xE2\x82", "??"},
        {std::string(40, 'x'), std::string(40, 'x')},
        {std::string(41, 'x'), std::string(40, 'x') + "..."},
        {std::string(39, 'x') + "ää", std::string(39, 'x') + "ä..."},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(Excerpt(text), shown) << text;
}

// What a damaged layout holds where a name or a number belongs is shown cut short and printable.
TEST(LayoutReader, MessagesSayWhatIsWrongInShort)
{
    std::string nested;
    // 65 components each nested in the one before go past the nesting limit of 64.
    for (int i = 0; i < 65; ++i) nested += "object C" + std::to_string(i) + ": TComponent\n";
    for (int i = 0; i < 65; ++i) nested += "end\n";
    const std::string many(3000, 'x');
    // Each long name's message is cut to 40 characters: the two-letter prefix plus 38 x, then
    // "...".
    const std::string cut(40 - 2, 'x');
    std::string binaryName(1, static_cast<char>(255));
    // Every byte value goes into the picture data as hex, so its message shows as "?" whatever the
    // reader quotes from it.
    for (int c = 1; c < 256; ++c) binaryName += static_cast<char>(c);
    std::string picture = "{";
    for (char c : binaryName) {
        picture += "0123456789ABCDEF"[static_cast<unsigned char>(c) >> 4];
        picture += "0123456789ABCDEF"[c & 15];
    }
    const std::vector<ErrorCase> bodies = {
        {nested, "components nested more than 64 deep"},
        {"  A = 1.2.3" + std::string(3000, '4') + "\n", "bad number \"1.2.3" + std::string(35, '4') + "...\""},
        {"  A = \x01\n", "value expected, found \"?\""},
        {"  Caption = 1e300\n", "T.Caption: String expected, found 1e+300"},
        {"  Left = '" + many + "'\n", "T.Left: Integer expected, found 'xxxx"},
        {"  Px" + many + " = 1\n", "T.Px" + cut + "...: unknown property"},
        {"  object Image: Tx" + many + "\n  end\n", "T.Image: unknown class Tx" + cut + "..."},
        {"  Anchors = [ak" + many + "]\n", "T.Anchors: Unknown value \"ak" + cut + "...\""},
        {"  OnCreate = On" + many + "\n", "T.OnCreate: T has no handler \"On" + cut + "...\""},
        {"  Menu = Mx" + many + "\n", "T.Menu: no component named Mx" + cut + "..."},
        {"  object Image: TBoardImage\n    Picture.Data = " + picture + "}\n  end\n",
         "T.Image.Picture.Data: The picture is of a kind (\"???????"},
    };
    std::vector<ErrorCase> cases;
    for (const ErrorCase& c : bodies) cases.push_back({"object T: TTestForm\n" + c.text + "end", c.message});
    ExpectErrors(cases, ReadIntoTestForm);
    // Every message is read again to check it stays under 200 characters and holds only printable
    // ASCII.
    for (const ErrorCase& c : cases) {
        try {
            ReadIntoTestForm(c.text);
        } catch (const EReadError& e) {
            const std::string message = e.what();
            EXPECT_LT(message.size(), 200u) << message;
            for (char ch : message) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << message;
        }
    }
}

// Kept fast by a name look-up of the reader's own; bench/LayoutBench.cpp measures it.
TEST(LayoutReader, ReadsTwentyThousandComponentsAndStillRefusesADuplicateName)
{
    std::string text = "object T: TTestForm\n";
    // Each component gets a unique name C0 to C19999, so ComponentCount must grow by exactly
    // 20,000.
    for (int i = 0; i < 20000; ++i) text += "  object C" + std::to_string(i) + ": TComponent\n    Left = 1\n  end\n";
    TTestForm form(nullptr);
    const int before = form.ComponentCount();
    ReadLayoutText(form, text + "end");
    EXPECT_EQ(form.ComponentCount(), before + 20000);
    EXPECT_EQ(form.FindComponent("c19999"), form.Components().back());
    // "c0" differs from "C0" only in case and is still refused as a duplicate.
    ExpectErrors({{text + "  object c0: TComponent\n  end\nend", "T.c0: a component of that name exists already"}},
                 ReadIntoTestForm);
}

// Freed last first, the menu goes before the nested form that shows it; under the sanitizers a
// form that still wrote into its menu would be a finding here.
TEST(LayoutReader, ANestedFormLetsGoOfAMenuMadeAfterIt)
{
    auto form = std::make_unique<TTestForm>(nullptr);
    // Nested sits inside a plain TComponent holder and names Late, a menu read after it.
    ReadLayoutText(*form, R"(object T: TTestForm
  object Holder: TComponent
    object Nested: TForm
      Menu = Late
    end
  end
  object Late: TMainMenu
  end
end)");
    auto* nested = static_cast<TForm*>(form->FindComponent("Nested"));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Menu(), form->FindComponent("Late"));
    // Resetting the pointer frees the whole tree; this must not throw.
    EXPECT_NO_THROW(form.reset());
}
