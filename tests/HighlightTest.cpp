/*
 * Tests the board circles (TBoardHighlight) and the helpers they use: ShadeRing, which draws the
 * ring images, and MakeIdentifier, which turns a title into a component name. Most tests build a
 * small form by hand, with a 1024 by 768 fake screen and a cursor the test moves. A circle
 * prepares its images and makes its menu entries only at the first run-time paint, so tests call
 * Paint before entering or clicking. Entering and leaving are sent as CM_MOUSEENTER and
 * CM_MOUSELEAVE. Circles that share a title form one group, which lights together and shares one
 * popup.
 */
#include <gtest/gtest.h>

#include "ComCtrls.h"
#include "Fixtures.h"
#include "Services.h"
#include "SetupCtrls.h"
#include "ShadeRing.h"
#include "StdCtrls.h"
#include "Testing.h"

namespace {

// Packs red into the low byte, green into the next and blue into the third, so RGB(255, 0, 0)
// equals 0x0000FF.
TColor RGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

TEST(ShadeRing, WorkedPixels)
{
    // Each case draws into a fresh 65 by 65 image filled with the background, then reads one
    // pixel.
    struct Case {
        float intensity;
        bool whiteCore;
        int x, y;
        TColor expected;
        TColor ring = clYellow;
        TColor background = clBlack;
    };
    // The centre tint is 0.16 of the ring colour scaled by intensity and blended over the
    // background. At 0.5, 255 × 0.08 = 20.4 gives 20. Over grey 100, 100 × 0.92 + 20.4 = 112.4
    // gives 112 and blue 92. At intensity 1.0, 40.8 gives 41.
    const Case cases[] = {
        {0.5f, false, 32, 32, RGB(20, 20, 0)},     // inside 0.77: the even tint, 0.16 x 0.5
        {0.5f, false, 4, 32, RGB(128, 128, 0)},    // radius 0.875: 127.5 rounds to even
        {0.5f, false, 4, 32, RGB(126, 0, 2), RGB(253, 1, 3)},  // and so do 126.5, 0.5 and 1.5
        {0.5f, false, 32, 32, RGB(112, 112, 92), clYellow, RGB(100, 100, 100)},  // the tint over grey
        {1.0f, true, 4, 32, RGB(255, 255, 255)},   // the bright ring's middle turns white
        {1.0f, true, 32, 32, RGB(41, 41, 0)},      // the white core leaves the inner tint alone
        {0.5f, false, 0, 0, RGB(0, 0, 0)},         // corners keep the background
        {0.5f, false, 64, 64, RGB(0, 0, 0)},
        {0.5f, false, 0, 32, RGB(0, 0, 0)},        // on the ellipse itself: d = 1
    };
    for (const Case& c : cases) {
        TBitmap image(65, 65);
        image.Fill(c.background);
        // The size arguments are one less than the image, 64 here, so the centre is 32,32. Pixel
        // 4,32 then lies (32 − 4) / 32 = 0.875 of the way out.
        ShadeRing(image, 64, 64, c.intensity, c.ring, c.whiteCore);
        EXPECT_EQ(image.Pixel(c.x, c.y), c.expected) << c.x << "," << c.y << " intensity " << c.intensity;
    }
}

TEST(ShadeRing, TinyCirclesKeepTheirBackground)
{
    // The 0 by 0 case passes −1 for both sizes; every case must leave each pixel blue.
    for (auto [w, h] : {std::pair{1, 1}, {1, 30}, {30, 1}, {0, 0}}) {
        TBitmap image(w, h);
        image.Fill(clBlue);
        ShadeRing(image, w - 1, h - 1, 1.0f, clYellow, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) EXPECT_EQ(image.Pixel(x, y), clBlue);
    }
}

TEST(MakeIdentifier, Table)
{
    // Ampersands and spaces are dropped, and leading digits are removed until a letter starts the
    // name, so 2nd becomes nd and 123 becomes empty. Underscores and later digits stay.
    const std::pair<const char*, const char*> cases[] = {
        {"&Base Address", "BaseAddress"}, {"&IRQ Level", "IRQLevel"},
        {"Manual &Filter Selection", "ManualFilterSelection"}, {"&Upgrade Connector", "UpgradeConnector"},
        {"2nd &Port", "ndPort"}, {"", ""}, {"Plain_1", "Plain_1"}, {"&&", ""}, {"123", ""}};
    for (auto [in, out] : cases) EXPECT_EQ(MakeIdentifier(in), out) << in;
}

// A form with a board image, a menu and circles over a black board.
struct HighlightTest : testing::Test {
    // A 600 by 500 form with the board at 100,50, 300 by 200. The cursor starts at −1000, off
    // every popup, so a leave counts as leaving everything.
    OwnedForm<> form;
    TMainMenu* menu = new TMainMenu(form.form.get());
    TBoardImage* board = new TBoardImage(form.form.get());
    TPoint cursor{-1000, -1000};

    HighlightTest()
    {
        // Screen and work area are the same here, so the clamping test can use 1024 and 768
        // directly.
        OverrideScreen({0, 0, 1024, 768}, {0, 0, 1024, 768});
        // The hook reads the fixture's cursor field, so assigning cursor moves the mouse as the
        // circles see it.
        SetCursorPosHook([this] { return cursor; });
        form->SetBounds(0, 0, 600, 500);
        form->SetMenu(menu);
        board->SetParent(form.form.get());
        board->SetAutoSize(false);
        board->SetCenterOnForm(false);
        board->SetBounds(100, 50, 300, 200);
        board->SetMenu(menu);
        for (const char* caption : {"&File", "&Help"}) {
            auto* item = new TMenuItem(form.form.get());
            item->SetCaption(caption);
            menu->Items()->Add(item);
        }
    }
    // Both hooks are process-wide, so they are undone here before the next test starts.
    ~HighlightTest() override
    {
        SetCursorPosHook(nullptr);
        RestoreScreen();
    }

    // Circles default to 65 by 65 at 10,10 of the board and the settings type; a null panel leaves
    // the circle without one.
    TBoardHighlight* Circle(const std::string& title, TRadioPanel* panel = nullptr, THighlightType type = htSettings,
                            TRect bounds = Bounds(10, 10, 65, 65))
    {
        auto* circle = new TBoardHighlight(form.form.get());
        circle->SetParent(board);
        circle->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        circle->SetTitle(title);
        circle->SetHighlightType(type);
        if (panel) circle->SetRadioPanel(panel);
        return circle;
    }
    TRadioPanel* Panel(int left, int top, int width, int height)
    {
        auto* panel = new TRadioPanel(form.form.get());
        panel->SetParent(form.form.get());
        panel->SetBounds(left, top, width, height);
        return panel;
    }
    // The first run-time paint prepares the circles and makes their menu entries.
    void Paint()
    {
        TBitmap bitmap;
        form->PaintTo(bitmap);
    }
    // These send the messages straight to the control, with no real mouse movement.
    static void Enter(TControl* c) { c->Perform(CM_MOUSEENTER, 0, 0); }
    static void Leave(TControl* c) { c->Perform(CM_MOUSELEAVE, 0, 0); }
    std::vector<std::string> Captions(const TMenuItem* item) const
    {
        std::vector<std::string> captions;
        for (int i = 0; i < item->Count(); ++i) captions.push_back(item->Items(i)->Caption());
        return captions;
    }
    // Finds a top-level menu item by its caption, ampersands included, and returns null when none
    // matches.
    TMenuItem* Top(const char* caption) const
    {
        for (int i = 0; i < menu->Items()->Count(); ++i)
            if (menu->Items()->Items(i)->Caption() == caption) return menu->Items()->Items(i);
        return nullptr;
    }
};

}  // namespace

TEST_F(HighlightTest, CreationDefaultsAndTypeSetter)
{
    TBoardHighlight* c = Circle("");
    // A circle made without setters shows the defaults, without the title and bounds that Circle
    // sets.
    auto* fresh = new TBoardHighlight(form.form.get());
    EXPECT_EQ(fresh->Width(), 65);
    EXPECT_EQ(fresh->Height(), 65);
    EXPECT_EQ(fresh->HighlightType(), htSettings);
    EXPECT_EQ(fresh->RingColor(), 0x00FFFF);
    EXPECT_TRUE(fresh->CreatePopup());
    EXPECT_EQ(fresh->Title(), "");
    struct Case {
        THighlightType type;
        TColor color;
        float dim, bright, medium;
    };
    // Options rings are blue (0xFF0000) with lower intensities of 0.25 and 0.5; calibration rings
    // are red, settings rings are yellow, and both use 0.5 and 0.75.
    for (const Case& k : {Case{htOptions, 0xFF0000, 0.25f, 1.0f, 0.5f}, Case{htCalibration, 0x0000FF, 0.5f, 1.0f, 0.75f},
                          Case{htSettings, 0x00FFFF, 0.5f, 1.0f, 0.75f}}) {
        c->SetHighlightType(k.type);
        EXPECT_EQ(c->RingColor(), k.color);
        EXPECT_EQ(c->DimIntensity(), k.dim);
        EXPECT_EQ(c->BrightIntensity(), k.bright);
        EXPECT_EQ(c->MediumIntensity(), k.medium);
    }
    // The popup caption drops every ampersand, doubled ones included, and the menu name goes
    // through MakeIdentifier.
    c->SetTitle("A&&B &Port");
    EXPECT_EQ(c->PopupCaption(), "AB Port");
    EXPECT_EQ(c->MenuName(), "ABPort");
}

TEST_F(HighlightTest, PaintShowsTheImageForLitAndActive)
{
    board->Picture();  // no picture: the board paints its colour
    TBoardHighlight* c = Circle("&Base", nullptr, htSettings, Bounds(10, 10, 65, 65));
    // Without a popup, entering only lights the circle, so the state pairs below can be set
    // directly.
    c->SetCreatePopup(false);
    Paint();
    ASSERT_TRUE(c->Prepared());
    struct Case {
        bool lit, active;
        const TBitmap& image;
    };
    const TBitmap& dim = c->DimImage();
    const TBitmap& medium = c->MediumImage();
    const TBitmap& bright = c->BrightImage();
    // The three prepared images differ on the ring at 4,32, so each state shows a distinct pixel.
    EXPECT_NE(dim.Pixel(4, 32), medium.Pixel(4, 32));
    EXPECT_NE(medium.Pixel(4, 32), bright.Pixel(4, 32));
    // Either lit or popup-active alone shows the medium image; both together show bright, and
    // neither shows dim.
    for (const Case& k : {Case{false, false, dim}, Case{true, false, medium}, Case{false, true, medium}, Case{true, true, bright}}) {
        if (k.lit != c->Lit()) k.lit ? Enter(c) : c->Unlight();
        c->SetPopupActive(k.active, false);
        TBitmap shown;
        board->PaintTo(shown);
        // The circle sits at 10,10 on the board, so image pixel x,y appears at 10 + x, 10 + y.
        EXPECT_EQ(shown.Pixel(10 + 4, 10 + 32), k.image.Pixel(4, 32)) << k.lit << k.active;
        EXPECT_EQ(shown.Pixel(10 + 32, 10 + 32), k.image.Pixel(32, 32));
    }
}

TEST_F(HighlightTest, AGroupLightsAndClosesTogether)
{
    TRadioPanel* panel = Panel(20, 300, 203, 137);
    // All three share the title &IRQ and the one panel, which makes them one group.
    TBoardHighlight* a = Circle("&IRQ", panel);
    TBoardHighlight* b = Circle("&IRQ", panel, htSettings, Bounds(100, 10, 40, 40));
    TBoardHighlight* c = Circle("&IRQ", panel, htSettings, Bounds(150, 10, 40, 40));
    TBoardHighlight* other = Circle("&Other");
    other->SetCreatePopup(false);
    Paint();
    Enter(b);
    for (auto* m : {a, b, c}) EXPECT_TRUE(m->Lit());
    EXPECT_FALSE(other->Lit());
    ASSERT_NE(b->Popup(), nullptr) << "the member entered first builds the popup";
    EXPECT_EQ(a->Popup(), nullptr);
    EXPECT_EQ(c->Popup(), nullptr);
    EXPECT_TRUE(b->Popup()->Visible());
    // Building the popup moves the group's panel into it.
    EXPECT_EQ(panel->Parent(), b->Popup());
    // Leaving any member with the cursor outside the popup closes it and unlights all.
    Leave(c);
    EXPECT_FALSE(b->Popup()->Visible());
    for (auto* m : {a, b, c}) EXPECT_FALSE(m->Lit());
    // Entering again shows the same popup, not pinned.
    TPopupForm* popup = b->Popup();
    // Entering another member reuses b's popup rather than building a second one.
    Enter(a);
    EXPECT_EQ(b->Popup(), popup);
    EXPECT_TRUE(popup->Visible());
    EXPECT_FALSE(b->Pinned());
}

TEST_F(HighlightTest, LeavingIntoThePopupHoldsItUntilTheMouseLeavesThePopup)
{
    TRadioPanel* panel = Panel(20, 300, 203, 137);
    TBoardHighlight* circle = Circle("&Base", panel);
    Paint();
    Enter(circle);
    TPopupForm* popup = circle->Popup();
    ASSERT_NE(popup, nullptr);
    // With the cursor inside the popup, leaving the circle holds the popup open: it is pinned, its
    // entry is checked, and it takes focus.
    cursor = {popup->Left() + 5, popup->Top() + 5};
    Leave(circle);
    EXPECT_TRUE(popup->Visible());
    EXPECT_TRUE(popup->CloseOnLeave());
    EXPECT_TRUE(circle->Pinned());
    ASSERT_NE(circle->FindMenuEntry(), nullptr);
    EXPECT_TRUE(circle->FindMenuEntry()->Checked());
    EXPECT_EQ(Screen->FocusedForm(), popup);
    // Moving onto a control inside the popup is no leave.
    popup->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(popup->Visible());
    // Left + Width is one past the popup's right edge, so this point is outside and the leave now
    // closes it.
    cursor = {popup->Left() + popup->Width(), popup->Top()};
    popup->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(popup->Visible());
    EXPECT_FALSE(popup->CloseOnLeave());
    EXPECT_FALSE(circle->FindMenuEntry()->Checked());
    EXPECT_FALSE(circle->Lit());
}

TEST_F(HighlightTest, AClickedPopupStaysWhenTheMouseLeaves)
{
    TBoardHighlight* circle = Circle("&Base", Panel(20, 300, 203, 137));
    Paint();
    Enter(circle);
    // A click pins the popup with CloseOnLeave off, so neither a circle leave nor a popup leave
    // closes it.
    circle->Click();
    Leave(circle);
    EXPECT_TRUE(circle->Popup()->Visible());
    EXPECT_FALSE(circle->Popup()->CloseOnLeave());
    circle->Popup()->Perform(CM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(circle->Popup()->Visible());
    // Pinning a hidden popup is quiet: no focus on a hidden window, and no check mark for a
    // popup that is not on screen.
    circle->Popup()->Close();
    EXPECT_NO_THROW(circle->Click());
    EXPECT_FALSE(circle->Popup()->Visible());
    EXPECT_FALSE(circle->FindMenuEntry()->Checked());
}

TEST_F(HighlightTest, PopupActivationRaisesTheGroupInOrder)
{
    TBoardHighlight* a = Circle("&G");
    TBoardHighlight* x = Circle("&X");
    TBoardHighlight* b = Circle("&G");
    TBoardHighlight* y = Circle("&Y");
    TBoardHighlight* c = Circle("&G");
    // Activating one member raises the whole group: the list ends b, a, c, that is, the activated
    // circle first and then the others in creation order, with the unrelated circles left below.
    b->SetPopupActive(true, true);
    EXPECT_EQ(board->Controls(), (std::vector<TControl*>{x, y, b, a, c}));
    for (auto* m : {a, b, c}) EXPECT_TRUE(m->PopupActive());
    EXPECT_FALSE(x->PopupActive());
}

TEST_F(HighlightTest, PanelConflicts)
{
    TRadioPanel* shared = Panel(0, 0, 50, 50);
    TRadioPanel* other = Panel(0, 0, 50, 50);
    TBoardHighlight* a = Circle("&A", shared);
    TBoardHighlight* a2 = Circle("&A");
    TBoardHighlight* b = Circle("&B", other);
    std::vector<std::string> boxes;
    SetMessageBoxHook([&](const std::string& text, const std::string&, unsigned) {
        boxes.push_back(text);
        return IDYES;
    });
    // At run time: refused without a word, group members may share, none always succeeds.
    b->SetRadioPanel(shared);
    EXPECT_EQ(b->RadioPanel(), other);
    // a2 shares a's title, so it may share a's panel.
    a2->SetRadioPanel(shared);
    EXPECT_EQ(a2->RadioPanel(), shared);
    b->SetRadioPanel(nullptr);
    EXPECT_EQ(b->RadioPanel(), nullptr);
    EXPECT_TRUE(boxes.empty());
    // In design mode: an error box for a conflict, a question for each member to follow.
    board->SetDesigning(true);
    for (auto* c : {a, a2, b}) c->SetDesigning(true);
    a->SetName("IRQHighlight");
    a2->SetName("BoardHighlight1");
    b->SetName("BaseHighlight");
    shared->SetName("IRQPanel");
    b->SetRadioPanel(shared);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "IRQPanel has already been assigned to IRQHighlight.");
    // The question is answered IDYES by the hook, so a2 follows a to the new panel.
    a->SetRadioPanel(other);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "IRQHighlight's RadioPanel property changed. Synchronize linked component BoardHighlight1?");
    EXPECT_EQ(a2->RadioPanel(), other);
    SetMessageBoxHook(nullptr);
    // A circle without a parent takes any panel.
    auto* loose = new TBoardHighlight(form.form.get());
    loose->SetRadioPanel(other);
    EXPECT_EQ(loose->RadioPanel(), other);
}

TEST_F(HighlightTest, PopupGeometryWithAPanel)
{
    // The popup's client area takes the panel's 203 width. Its height is 246: panel 137, memo at
    // 138 for 58, buttons at 202 for 25, and the status bar at 227 for 19.
    TRadioPanel* panel = Panel(278, 280, 203, 137);
    panel->Lines().Assign(std::vector<std::string>{"one", "two"});
    TBoardHighlight* circle = Circle("&Base Address", panel);
    Paint();  // the board's home is recorded here: 100, 50
    // The board moves by +30 and −10 from its recorded home, and the popup follows that shift: 278
    // + 30 and 280 − 10.
    board->SetBounds(130, 40, 300, 200);
    Enter(circle);
    TPopupForm* popup = circle->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Caption(), "Base Address");
    // The popup's tag is 1 for this settings circle; the foreign-form test matches popups by
    // caption and tag.
    EXPECT_EQ(popup->Tag(), 1);
    EXPECT_EQ(popup->BorderStyle(), bsSizeToolWin);
    EXPECT_EQ(popup->FormStyle(), fsStayOnTop);
    EXPECT_EQ(popup->ClientWidth(), 203);
    EXPECT_EQ(popup->ClientHeight(), 246);
    EXPECT_EQ(popup->Left(), 278 + 30);
    EXPECT_EQ(popup->Top(), 280 - 10);
    EXPECT_EQ(popup->Constraints().MinWidth, popup->Width());
    EXPECT_EQ(popup->Constraints().MinHeight, popup->Height());
    auto bounds = [&](const char* name) { return static_cast<TControl*>(popup->FindComponent(name))->BoundsRect(); };
    EXPECT_EQ(bounds("StatusMemo"), Bounds(6, 138, 191, 58));
    EXPECT_EQ(bounds("PreviousButton"), Bounds(6, 202, 58, 25));
    EXPECT_EQ(bounds("NextButton"), Bounds(72, 202, 58, 25));
    EXPECT_EQ(bounds("DoneButton"), Bounds(139, 202, 58, 25));
    EXPECT_EQ(bounds("PopupStatus"), Bounds(0, 227, 203, 19));
    // Inside the popup the panel moves to 0,0.
    EXPECT_EQ(panel->BoundsRect(), Bounds(0, 0, 203, 137));
    EXPECT_TRUE(panel->InPopup());
    EXPECT_TRUE(panel->Visible());
    auto* memo = static_cast<TMemo*>(popup->FindComponent("StatusMemo"));
    EXPECT_EQ(panel->StatusMemo(), memo);
    EXPECT_EQ(memo->Lines(), panel->Lines());
    EXPECT_EQ(popup->FocusedControl(), panel);

    // Enlarged by the user: the memo grows, Done keeps right, Next stays centred, all keep the bottom.
    popup->SetBounds(popup->Left(), popup->Top(), popup->Width() + 100, popup->Height() + 40);
    EXPECT_EQ(bounds("StatusMemo"), Bounds(6, 138, 291, 98));
    EXPECT_EQ(bounds("PreviousButton"), Bounds(6, 242, 58, 25));
    EXPECT_EQ(bounds("NextButton"), Bounds(122, 242, 58, 25));
    EXPECT_EQ(bounds("DoneButton"), Bounds(239, 242, 58, 25));
    EXPECT_EQ(bounds("PopupStatus"), Bounds(0, 267, 303, 19));
    // And never smaller than its first size.
    popup->SetBounds(popup->Left(), popup->Top(), 50, 50);
    EXPECT_EQ(popup->Width(), popup->Constraints().MinWidth);
}

TEST_F(HighlightTest, PopupWithoutAPanelAndClamping)
{
    // Without a panel the popup is 194 by 141 and opens below the board: left 100, top 50 + 200 +
    // 38 = 288.
    TBoardHighlight* circle = Circle("&Info");
    Paint();
    Enter(circle);
    TPopupForm* popup = circle->Popup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->Height(), 141);
    EXPECT_EQ(popup->Left(), 100);
    EXPECT_EQ(popup->Top(), 50 + 200 + 38);
    EXPECT_EQ(static_cast<TControl*>(popup->FindComponent("StatusMemo"))->Height(), 58);
    // With no panel to focus, focus goes to the Done button.
    EXPECT_EQ(popup->FocusedControl(), popup->FindComponent("DoneButton"));

    struct Case {
        int panelLeft, panelTop, expectedLeft, expectedTop;
    };
    // Each popup is kept on screen. A panel at −110 gives left 0, one at 1000 gives 1024 − 211 =
    // 813 so the right edge stays on screen, and one at 2000 gives 768 minus the popup height.
    for (const Case& k : {Case{-110, 10, 0, 10}, Case{1000, 10, 1024 - 211, 10}, Case{10, 2000, 10, -1}}) {
        TRadioPanel* panel = Panel(k.panelLeft, k.panelTop, 203, 137);
        // A distinct title per case puts each circle in its own group, so each builds its own
        // popup.
        TBoardHighlight* c = Circle("&P" + std::to_string(k.panelLeft), panel);
        Paint();
        Enter(c);
        ASSERT_NE(c->Popup(), nullptr);
        EXPECT_EQ(c->Popup()->Left(), k.expectedLeft);
        EXPECT_EQ(c->Popup()->Top(), k.expectedTop < 0 ? 768 - c->Popup()->Height() : k.expectedTop);
    }
}

TEST_F(HighlightTest, AForeignFormWithTheSameCaptionAndTagStopsTheBuild)
{
    // A form with caption Info and tag htOptions already exists, as the popup would have them.
    OwnedForm<> foreign;
    foreign->SetCaption("Info");
    foreign->SetTag(htOptions);
    TBoardHighlight* circle = Circle("&Info", nullptr, htOptions);
    Paint();
    Enter(circle);
    // Building stops with no popup, but the circle still lights.
    EXPECT_EQ(circle->Popup(), nullptr);
    EXPECT_TRUE(circle->Lit());
}

TEST_F(HighlightTest, MenuEntriesByKindInOrder)
{
    new TComponent(form.form.get());  // an unnamed one does not count
    auto* taken = new TComponent(form.form.get());
    // The name settings1 is already taken, so the Settings menu gets Settings2.
    taken->SetName("settings1");
    Circle("&Base Address");
    Circle("&IRQ Level");
    // The repeated title joins the first circle's group and adds no second entry.
    Circle("&IRQ Level");
    Circle("", nullptr, htOptions);
    Circle("&Cal", nullptr, htCalibration);
    // A title of && gives the caption && but no identifier.
    Circle("&&");
    Paint();
    // The new menus go between File and Help in the fixed order Settings, Calibration, Options,
    // not in the order the circles were created. An empty title still creates its kind's menu.
    EXPECT_EQ(Captions(menu->Items()), (std::vector<std::string>{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
    EXPECT_EQ(Top("&Settings")->Name(), "Settings2");
    EXPECT_EQ(Top("&Calibration")->Name(), "Calibration1");
    EXPECT_EQ(Top("&Options")->Count(), 0) << "an empty title makes no entry";
    EXPECT_EQ(Captions(Top("&Settings")), (std::vector<std::string>{"&Base Address", "&IRQ Level", "&&"}));
    EXPECT_EQ(Top("&Settings")->Items(0)->Name(), "BaseAddress1");
    EXPECT_EQ(Top("&Settings")->Items(1)->Name(), "IRQLevel1");
    EXPECT_EQ(Top("&Settings")->Items(2)->Name(), "") << "a title without an identifier gives no name";
}

TEST_F(HighlightTest, EntriesToggleAndPreviousNextWalkARing)
{
    TBoardHighlight* a = Circle("&A");
    TBoardHighlight* b = Circle("&B");
    TBoardHighlight* c = Circle("&C");
    Paint();
    TMenuItem* entryA = a->FindMenuEntry();
    ASSERT_NE(entryA, nullptr);
    // The entry toggles: the first click opens and pins the popup, and the second closes it.
    entryA->Click();
    EXPECT_TRUE(a->Popup()->Visible());
    EXPECT_TRUE(a->Pinned());
    EXPECT_TRUE(entryA->Checked());
    entryA->Click();
    EXPECT_FALSE(a->Popup()->Visible());
    EXPECT_FALSE(entryA->Checked());

    struct Step {
        TBoardHighlight* from;
        bool next;
        TBoardHighlight* to;
    };
    // Previous and Next walk the circles in creation order and wrap around, so Previous from a
    // reaches c and Next from c reaches a.
    for (const Step& s : {Step{a, false, c}, Step{c, true, a}, Step{a, true, b}, Step{b, false, a}}) {
        s.from->MenuEntryClick(s.from);
        s.next ? s.from->NextClick(nullptr) : s.from->PreviousClick(nullptr);
        EXPECT_FALSE(s.from->Popup()->Visible());
        EXPECT_FALSE(s.from->FindMenuEntry()->Checked());
        ASSERT_NE(s.to->Popup(), nullptr);
        EXPECT_TRUE(s.to->Popup()->Visible());
        EXPECT_TRUE(s.to->FindMenuEntry()->Checked());
        // Done closes the neighbour, so each step starts with no popup open.
        s.to->DoneClick(nullptr);
    }
}

TEST_F(HighlightTest, EntriesOfAGoneCircleDoNothing)
{
    TBoardHighlight* a = Circle("&A");
    TBoardHighlight* b = Circle("&B");
    Paint();
    // The entry pointer is taken before b is freed, so it can be clicked after its circle is gone.
    TMenuItem* entryB = b->FindMenuEntry();
    TComponent::Free(b);
    EXPECT_NO_THROW(entryB->Click());
    a->MenuEntryClick(a);
    EXPECT_NO_THROW(a->NextClick(nullptr));
    EXPECT_FALSE(a->Popup()->Visible()) << "the popup closes; the neighbour has nothing to open";
}

TEST_F(HighlightTest, StartMessageOpensAndPinsTheFirstCircle)
{
    TBoardHighlight* first = Circle("&Base", Panel(20, 300, 203, 137));
    Paint();
    board->Perform(WM_BOARDSTART, 0, 0);  // no First: nothing
    EXPECT_FALSE(first->Lit());
    board->SetFirst(first);
    // WM_BOARDSTART returns 0 once a first circle is set, and it opens that circle pinned.
    EXPECT_EQ(board->Perform(WM_BOARDSTART, 0, 0), 0);
    ASSERT_NE(first->Popup(), nullptr);
    EXPECT_TRUE(first->Popup()->Visible());
    EXPECT_TRUE(first->Pinned());
    EXPECT_TRUE(first->FindMenuEntry()->Checked());
    // Freeing the first circle clears the board's First, so a later start message finds nothing.
    TComponent::Free(first);
    EXPECT_EQ(board->First(), nullptr);
}
