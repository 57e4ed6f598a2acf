#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "Fixtures.h"
#include "NativeInput.h"
#include "Services.h"
#include "StdCtrls.h"
#include "SysUtils.h"

namespace {

// A form with its native window, so the controls placed on it get theirs.
struct NativeFormTest : testing::Test {
    OwnedForm<> form;

    NativeFormTest()
    {
        form->SetBounds(0, 0, 400, 300);
        form->HandleNeeded();
    }

    template <class C>
    C* Add(const std::string& name = {})
    {
        auto* control = new C(form.form.get());
        if (!name.empty()) control->SetName(name);
        control->SetParent(form.form.get());
        control->SetLeft(8);
        control->SetTop(8);
        return control;
    }
};

// Whether the colour at a bitmap point is near another, as anti-aliased text and styles allow.
bool Near(TColor a, TColor b, int tolerance = 40)
{
    for (int shift : {0, 8, 16})
        if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// The box around the pixels of a bitmap region that differ from the background.
TRect InkBox(const TBitmap& bitmap, const TRect& area, TColor background)
{
    TRect box{area.Right, area.Bottom, area.Left, area.Top};
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x)
            if (!Near(bitmap.Pixel(x, y), background, 60)) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    return box;
}

}  // namespace

// ---- Button

TEST_F(NativeFormTest, ButtonClickedInItsWidgetRunsOnClickWhenEnabled)
{
    auto* button = Add<TButton>("GoButton");
    button->SetCaption("&Next");
    EXPECT_EQ(NativeText(button), "&Next") << "the mnemonic stays for the widget to underline";
    EXPECT_TRUE(button->TabStop());
    std::vector<TObject*> clicks;
    button->OnClick = [&](TObject* sender) { clicks.push_back(sender); };

    NativeClick(button, 30, 12);
    EXPECT_EQ(clicks, std::vector<TObject*>{button});
    button->SetEnabled(false);
    NativeClick(button, 30, 12);
    EXPECT_EQ(clicks.size(), 1u) << "a disabled button ignores the mouse";
}

// ---- Memo

TEST(Memo, TextAndLinesShowTheSameText)
{
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"one\r\n", {"one"}},
        {"one\r\n\r\n", {"one", ""}},
        {"\r\n", {""}},
    };
    TMemo memo(nullptr);
    for (const Case& c : cases) {
        memo.SetText(c.text);
        EXPECT_EQ(memo.Lines().Items(), c.lines) << c.text;
        EXPECT_EQ(memo.Text(), c.text) << "the text stays as given";
    }
    memo.Lines().Assign(std::vector<std::string>{"a", "b"});
    memo.Lines().Add("c");
    EXPECT_EQ(memo.Text(), "a\r\nb\r\nc");
}

TEST_F(NativeFormTest, MemoLinesReachTheWidgetAndTypingReachesTheLines)
{
    auto* memo = Add<TMemo>("StatusMemo");
    EXPECT_EQ(NativeText(memo), "StatusMemo") << "a new control's text follows its name";
    memo->Lines().Clear();
    EXPECT_EQ(NativeText(memo), "");
    memo->Lines().Add("one");
    memo->Lines().Add("two");
    EXPECT_EQ(NativeText(memo), "one\ntwo");

    memo->Lines().Clear();
    NativeType(memo, "ab");
    NativeKey(memo, VK_RETURN);
    EXPECT_EQ(memo->Text(), "ab\r\n") << "a line break typed at the end stays";
    EXPECT_EQ(NativeText(memo), "ab\n");
    NativeType(memo, "c");
    EXPECT_EQ(memo->Lines().Items(), (std::vector<std::string>{"ab", "c"}));
}

TEST_F(NativeFormTest, ReadOnlyMemoRefusesTyping)
{
    auto* memo = Add<TMemo>();
    EXPECT_TRUE(memo->WordWrap());
    EXPECT_EQ(memo->ScrollBars(), ssNone);
    memo->SetText("fixed");
    memo->SetReadOnly(true);
    memo->SetScrollBars(ssVertical);
    NativeType(memo, "xy");
    NativeKey(memo, VK_BACK);
    EXPECT_EQ(memo->Text(), "fixed");
    EXPECT_EQ(NativeText(memo), "fixed");
}

// ---- Status bar

TEST_F(NativeFormTest, StatusBarPartsAndGrip)
{
    auto* bar = Add<TStatusBar>();
    EXPECT_EQ(bar->BoundsRect(), Bounds(0, form->ClientHeight() - 19, form->ClientWidth(), 19))
        << "aligned to the bottom by default";
    bar->SetAlign(alNone);
    bar->SetBounds(0, 100, 300, 19);
    EXPECT_EQ(bar->BoundsRect(), Bounds(0, 100, 300, 19)) << "alNone from code keeps the bar where it is put";

    bar->Panels().Add()->SetWidth(50);
    bar->Panels().Add()->SetWidth(80);
    bar->Panels().Add()->SetWidth(10);
    EXPECT_EQ(bar->SizeGripRect(), Rect(284, 3, 300, 19)) << "the form is sizeable";
    EXPECT_EQ(bar->PanelRect(0), Rect(0, 2, 50, 19));
    EXPECT_EQ(bar->PanelRect(1), Rect(52, 2, 132, 19));
    EXPECT_EQ(bar->PanelRect(2), Rect(134, 2, 284, 19)) << "the last part reaches the grip";

    form->SetBorderStyle(bsSingle);
    EXPECT_TRUE(bar->SizeGripRect().IsEmpty());
    EXPECT_EQ(bar->PanelRect(2).Right, 300);
    form->SetBorderStyle(bsSizeable);
    bar->SetSizeGrip(false);
    EXPECT_TRUE(bar->SizeGripRect().IsEmpty());
    bar->SetSimplePanel(true);
    EXPECT_EQ(bar->PanelRect(0), Rect(0, 2, 300, 19));
}

TEST_F(NativeFormTest, StatusBarPaintsBevelsTextAndGrip)
{
    auto* bar = Add<TStatusBar>();
    bar->SetAlign(alNone);
    bar->SetBounds(0, 0, 200, 19);
    bar->Panels().Add()->SetWidth(60);
    TStatusPanel* plain = bar->Panels().Add();
    plain->SetBevel(pbNone);
    plain->SetText("Ready");
    bar->Panels()[0].SetBevel(pbRaised);

    TBitmap bitmap;
    bar->PaintTo(bitmap);
    const TColor face = ColorToRGB(clBtnFace), light = ColorToRGB(clBtnHighlight), dark = ColorToRGB(clBtnShadow);
    EXPECT_EQ(bitmap.Pixel(0, 2), light) << "raised: light top-left";
    EXPECT_EQ(bitmap.Pixel(59, 18), dark) << "raised: dark bottom-right";
    EXPECT_EQ(bitmap.Pixel(0, 0), face) << "two pixels of face above the parts";
    EXPECT_EQ(bitmap.Pixel(62, 2), face) << "a part without bevel has no frame";
    const TRect text = InkBox(bitmap, Rect(62, 2, 184, 19), face);
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_GE(text.Left, 65) << "text keeps its margin";
    EXPECT_EQ(bitmap.Pixel(199 - 3, 18), light) << "grip: light line of the first ridge";
    EXPECT_EQ(bitmap.Pixel(199 - 1, 18), dark);
    EXPECT_EQ(bitmap.Pixel(199, 18), face) << "the very corner stays empty";
}

TEST(StatusBar, BadPanelsAreRefused)
{
    TStatusBar bar(nullptr);
    EXPECT_THROW(bar.Panels()[0], EInvalidOperation);
    TStatusPanel* panel = bar.Panels().Add();
    EXPECT_EQ(panel->Width(), 50);
    EXPECT_EQ(panel->Bevel(), pbLowered);
    EXPECT_THROW(panel->SetWidth(-1), EInvalidOperation);
    EXPECT_EQ(panel->Width(), 50);
    EXPECT_THROW(bar.Panels()[1], EInvalidOperation);
    bar.Panels().Clear();
    EXPECT_EQ(bar.Panels().Count(), 0);
}
