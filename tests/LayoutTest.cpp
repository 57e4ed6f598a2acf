#include <gtest/gtest.h>

#include <random>

#include "ClassRegistry.h"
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
        static bool registered = false;
        if (!registered) {
            TPublished<TTestForm>("TTestForm", "TForm");
            registered = true;
        }
        PublishField("Image", Image);
        PublishField("Menu1", Menu1);
        RegisterHandler("Clicked", TNotifyEvent(this, &TTestForm::Clicked));
        RegisterHandler("Created", TNotifyEvent(this, &TTestForm::Created));
        RegisterHandler("KeyPressed", TKeyPressEvent(this, &TTestForm::KeyPressed));
    }
    void Clicked(TObject* sender) { clickedBy = sender; }
    void Created(TObject*) { ++created; }
    void KeyPressed(TObject*, char&) {}

    TBoardImage* Image = nullptr;
    TMainMenu* Menu1 = nullptr;
    TObject* clickedBy = nullptr;
    int created = 0;
};

struct ErrorCase {
    std::string text;
    const char* message;
};

// Every case must raise EReadError with its message in the text.
template <class Read>
void ExpectErrors(const std::vector<ErrorCase>& cases, Read read)
{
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
    EXPECT_EQ(form.Image->BoundsRect(), Bounds(5, 6, 60, 80)) << "a maximum read later still holds the width";
    EXPECT_EQ(form.Image->Constraints().MaxWidth, 60);
    EXPECT_EQ(form.Image->Anchors(), (TAnchors{akLeft, akBottom}));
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
    EXPECT_EQ(form.created, 0) << "OnCreate is the form's to run once loading is done";
    for (TComponent* c : form.Components()) EXPECT_FALSE(c->InState(csLoading)) << c->Name();
    EXPECT_FALSE(form.InState(csLoading));
    EXPECT_EQ(form.FindComponent("quit1"), file->Items(0));
}

TEST(LayoutReader, ErrorsNameTheFormComponentAndProperty)
{
    const std::vector<ErrorCase> bodies = {
        {"  object Image: TBoardImage\n    Left = 'x'\n  end\n", "T.Image.Left: Integer expected, found 'x' (line 3)"},
        {"  object Image: TBoardImage\n    Stretch = 3\n  end\n", "T.Image.Stretch: True or False expected"},
        {"  object Image: TBoardImage\n    Colour = clRed\n  end\n", "T.Image.Colour: unknown property"},
        {"  object Image: TBoardImage\n    Anchors = [akUp]\n  end\n", "T.Image.Anchors: Unknown value \"akUp\""},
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
    std::mt19937 random(4408);
    const std::string alphabet = "'#$[](){}<>=:.,+-0123456789abcdefxyzTendobject \n";
    for (int round = 0; round < 3000; ++round) {
        std::string text = layout;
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
        EXPECT_EQ(outcomes, 1) << text;
    }
}
