/*
 * Checks TMainForm against its stored layout: the form's own properties, the File and Help menu
 * tree, and the board picture's size, scaling and placement. Each fixture test gets its own form
 * through OwnedForm, which is owned by Application and freed when the test ends. The loop test
 * instead makes the form through Application->CreateForm, so that Run shows it and Exit can end
 * the loop.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "Jpeg.h"
#include "Services.h"
#include "template.h"
#include "Testing.h"

namespace {

struct CardFormTest : testing::Test {
    OwnedForm<TMainForm> form;
};

// Collects only the item's direct children, in menu order; the entries of a nested submenu are not
// collected.
std::vector<std::string> Captions(const TMenuItem* item)
{
    std::vector<std::string> captions;
    for (int i = 0; i < item->Count(); ++i) captions.push_back(item->Items(i)->Caption());
    return captions;
}

}  // namespace

TEST_F(CardFormTest, TheStoredFormProperties)
{
    EXPECT_EQ(form->Name(), "MainForm");
    EXPECT_EQ(form->Caption(), "Setup");
    EXPECT_EQ(form->WindowState(), wsMaximized);
    EXPECT_EQ(form->Color(), clWhite);
    EXPECT_EQ(form->Font().Name, "MS Sans Serif");
    EXPECT_EQ(form->Font().Height, -11);
    // Bounds takes left, top, width and height, and gives the stored size, because the form has
    // not yet been shown maximised.
    EXPECT_EQ(form->BoundsRect(), Bounds(198, 78, 812, 612));
    EXPECT_EQ(form->Menu(), form->MainMenu1);
    EXPECT_FALSE(form->Visible()) << "the loop shows it";
}

TEST_F(CardFormTest, TheMenuHoldsFileWithOnlyExitAndHelp)
{
    ASSERT_NE(form->MainMenu1, nullptr);
    EXPECT_EQ(Captions(form->MainMenu1->Items()), (std::vector<std::string>{"&File", "&Help"}));
    EXPECT_EQ(Captions(form->File1), (std::vector<std::string>{"&Exit"}));
    EXPECT_EQ(Captions(form->Help1), (std::vector<std::string>{"H&ow to use this program", "&Technical Support"}));
    EXPECT_EQ(form->Exit2->Parent(), form->File1);
    EXPECT_EQ(form->Howtousethisprogram1->Parent(), form->Help1);
    EXPECT_EQ(form->TechnicalSupport1->Parent(), form->Help1);
}

TEST_F(CardFormTest, TheBoardPictureAsStored)
{
    TBoardImage* image = form->BoardImage1;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Parent(), form.form.get());
    EXPECT_EQ(image->BoundsRect(), Bounds(158, 18, 400, 400));
    EXPECT_TRUE(image->Stretch());
    EXPECT_FALSE(image->AutoSize());
    EXPECT_FALSE(image->Center());
    EXPECT_TRUE(image->CenterOnForm());
    EXPECT_TRUE(image->Scale());
    EXPECT_FALSE(image->Transparent());
    EXPECT_EQ(image->Constraints().MaxWidth, 400);
    EXPECT_EQ(image->Constraints().MaxHeight, 400);
    EXPECT_EQ(image->Menu(), form->MainMenu1);
    // The photograph is 600 by 607, yet DestRect fills the whole 400 by 400 control, so Stretch
    // squeezes it into the box without keeping its proportions.
    EXPECT_EQ(image->Picture().Width(), 600);
    EXPECT_EQ(image->Picture().Height(), 607);
    EXPECT_EQ(image->DestRect(), Rect(0, 0, 400, 400));
}

TEST_F(CardFormTest, ShownMaximisedOverTheWorkAreaWithThePhotographCentred)
{
    // A 1024 by 768 screen whose work area ends at 740, so the maximised height follows the work
    // area rather than the screen; it is restored right after Show.
    OverrideScreen({0, 0, 1024, 768}, {0, 0, 1024, 740});
    form->Show();
    RestoreScreen();
    // The borders just beyond the work area, as the window manager places a maximised window.
    EXPECT_EQ(form->BoundsRect(), Rect(-4, -4, 1028, 744));
    EXPECT_EQ(form->ClientWidth(), 1024);
    TBitmap surface;
    form->PaintTo(surface);
    TBoardImage* image = form->BoardImage1;
    EXPECT_EQ(image->HomeLeft(), 158);
    EXPECT_EQ(image->HomeTop(), 18);
    // Centring uses the form's outer size of 1032 by 748, not its client area: (1032 − 400) / 2 =
    // 316 and (748 − 400) / 2 = 174.
    EXPECT_EQ(image->Left(), (1032 - 400) / 2);
    EXPECT_EQ(image->Top(), (748 - 400) / 2);

    // The photograph squeezed into the box, the white form around it.
    const auto& jpeg = static_cast<const TJPEGImage&>(*image->Picture().Graphic());
    const TBitmap scaled = ScaleSmooth(jpeg.Bitmap(), 400, 400);
    for (TPoint p : {TPoint{10, 10}, TPoint{200, 200}, TPoint{390, 150}, TPoint{120, 390}})
        EXPECT_EQ(surface.Pixel(image->Left() + p.X, image->Top() + p.Y), scaled.Pixel(p.X, p.Y));
    // One pixel left of the picture, and at offset 400 just past its last column, the white form
    // shows through.
    EXPECT_EQ(surface.Pixel(image->Left() - 1, image->Top() + 200), clWhite);
    EXPECT_EQ(surface.Pixel(image->Left() + 400, image->Top() + 200), clWhite);
    EXPECT_EQ(surface.Pixel(5, 5), clWhite);
}

// The loop runs once per test binary: a terminated application stays terminated.
TEST(CardFormLoop, ExitEndsTheMessageLoopWithoutAQuestion)
{
    int questions = 0;
    SetMessageBoxHook([&](const std::string&, const std::string&, unsigned) { return ++questions, IDOK; });
    std::unique_ptr<TMainForm> form(Application->CreateForm<TMainForm>());
    ASSERT_EQ(Application->MainForm(), form.get());
    int idles = 0;
    // The handler clears itself first, so a later idle in the same loop cannot click Exit again,
    // and idles counts exactly one run.
    Application->OnIdle = [&](TObject*, bool&) {
        Application->OnIdle = nullptr;
        ++idles;
        EXPECT_TRUE(form->Visible()) << "the loop shows the main form";
        form->Exit2->Click();
    };
    Application->Run();
    EXPECT_EQ(idles, 1);
    EXPECT_TRUE(Application->Terminated());
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(questions, 0);
    // Freeing the main form clears Application->MainForm; removing the hook afterwards keeps later
    // tests from counting boxes here.
    form.reset();
    EXPECT_EQ(Application->MainForm(), nullptr);
    SetMessageBoxHook(nullptr);
}

// Unlike the loop test's form, this one is not the main form, so Close only hides it and it stays
// the last entry in Screen->Forms.
TEST_F(CardFormTest, ClosingAFormThatIsNotTheMainFormOnlyHidesIt)
{
    form->Show();
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(Screen->Forms().back(), form.form.get()) << "still there, hidden";
}
