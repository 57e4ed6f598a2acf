/*
 * Drives the setup supporter against a card form built in code, with message boxes answered by a
 * hook and the screen fixed at 1024 by 768. The supporter builds its dialogs, header label and
 * File menu entry on the main form, either at the first idle call or through BuildDialogs. It then
 * uses one window timer both to show help and to run calibration readings, and the tests fire that
 * timer by sending WM_TIMER straight to WndProc. Readings go to registered entries whose lookups
 * return a line list, a button and a notice.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Fixtures.h"
#include "HiddenWindow.h"
#include "NativeInput.h"
#include "RichEdit.h"
#include "Services.h"
#include "SetupCtrls.h"
#include "StdCtrls.h"
#include "Testing.h"

namespace {

// A card form made in code: a menu with the given top-level captions, a board image with one
// circle that is its First, and a supporter with this program's names.
class TCardForm : public TForm {
public:
    SETTINGS_CLASS(TCardForm)
    explicit TCardForm(TComponent* owner) : TForm(owner)
    {
        // The child parts are created by member initialisers before this body runs, so here they
        // can be parented and tied together. The board shares the form's menu.
        SetBounds(0, 0, 800, 600);
        SetMenu(menu);
        board->SetParent(this);
        board->SetAutoSize(false);
        board->SetBounds(100, 50, 300, 200);
        board->SetMenu(menu);
        circle->SetParent(board);
        circle->SetTitle("&First");
        // The board's First is the circle that Start opens pinned.
        board->SetFirst(circle);
        // These names feed the header, the captions and the help text that the tests compare.
        sup->CompanyName = "VARNOX";
        sup->CardNameA = "RX-4408";
        sup->CardNameB = "RX-4418";
        sup->CallHow = "between 8 am and 5 pm Pacific Time at 1-800-555-0199";
    }
    // Appends one top-level item; the supporter looks among these for the place of its File entry.
    void AddTop(const std::string& caption)
    {
        auto* item = new TMenuItem(this);
        item->SetCaption(caption);
        menu->Items()->Add(item);
    }
    TMainMenu* menu = new TMainMenu(this);
    TBoardImage* board = new TBoardImage(this);
    TBoardHighlight* circle = new TBoardHighlight(this);
    TSetupSupporter* sup = new TSetupSupporter(this);
};

using CardFormPtr = std::unique_ptr<TCardForm, FreeComponent>;

// The application's main form, which the supporter builds on.
CardFormPtr MainCardForm(std::vector<std::string> menu = {"&File", "&Help"})
{
    // The supporter builds on the application's main form, so this form is expected to become it.
    // The form is returned even if that check fails.
    CardFormPtr form{Application->CreateForm<TCardForm>()};
    EXPECT_EQ(Application->MainForm(), form.get());
    for (const std::string& caption : menu) form->AddTop(caption);
    return form;
}

struct SupporterTest : testing::Test {
    // Each box shown is recorded as caption|text|flags.
    std::vector<std::string> boxes;
    // The hook's answer: IDCANCEL unless a test changes it.
    int answer = IDCANCEL;

    SupporterTest()
    {
        // A fixed screen size makes the help dialog scale to the same size, 390 by 177, on every
        // machine.
        OverrideScreen({0, 0, 1024, 768}, {0, 0, 1024, 768});
        SetMessageBoxHook([this](const std::string& text, const std::string& caption, unsigned flags) {
            boxes.push_back(caption + "|" + text + "|" + std::to_string(flags));
            return answer;
        });
    }
    ~SupporterTest() override
    {
        // The hook captures this fixture, so it is removed before the fixture goes away; the
        // screen override is undone likewise.
        SetMessageBoxHook(nullptr);
        RestoreScreen();
    }
    static void TickOf(TSetupSupporter& sup)
    {
        // Timer id 1, delivered directly to WndProc, so a tick happens exactly when a test asks
        // for one.
        TMessage tick{WM_TIMER, 1, 0, 0};
        sup.WndProc(tick);
    }
    // static_cast: the caller must name a control that exists on the form.
    static TControl* Named(TForm* form, const char* name) { return static_cast<TControl*>(form->FindComponent(name)); }
};

}  // namespace

TEST_F(SupporterTest, BuildsOnceAtTheFirstIdleMomentAndShowsHelpAtTheFirstTick)
{
    CardFormPtr form = MainCardForm();
    TSetupSupporter& sup = *form->sup;
    // FirstIdle clears the idle handler, so the loop's later passes call nothing.
    Application->OnIdle = TIdleEvent(&sup, &TSetupSupporter::FirstIdle);
    for (int i = 0; i < 3; ++i) {
        bool done = true;
        if (Application->OnIdle) Application->OnIdle(Application, done);
        // FirstIdle leaves done true, so the application does not keep calling it.
        EXPECT_TRUE(done);
    }
    EXPECT_FALSE(Application->OnIdle.Assigned());
    ASSERT_NE(sup.HeaderLabel(), nullptr);
    // With no OnGetCardString there is no card search, so the header shows the settings title
    // instead of a not-found notice.
    EXPECT_EQ(sup.HeaderLabel()->Caption(), "RX-4408 Series Settings Program");
    EXPECT_EQ(sup.HeaderLabel()->BoundsRect().Left, 0);
    EXPECT_EQ(sup.HeaderLabel()->Width(), form->ClientWidth());
    // Without a card callback, neither the card list dialog nor its menu entry is made.
    EXPECT_EQ(sup.PCIForm(), nullptr);
    EXPECT_EQ(form->menu->Items()->Items(0)->Count(), 0) << "no DisplayPCI entry";
    EXPECT_TRUE(sup.ShowHelpPending());
    // One timer runs for the pending help, though no calibration has begun.
    EXPECT_EQ(TimerCount(sup.WindowHandle()), 1);
    EXPECT_FALSE(sup.HelpForm()->Visible());
    TickOf(sup);
    EXPECT_TRUE(sup.HelpForm()->Visible());
    EXPECT_FALSE(sup.ShowHelpPending());
    EXPECT_EQ(TimerCount(sup.WindowHandle()), 0) << "the timer stops with no run on";
}

TEST_F(SupporterTest, NamesSeriesAndTheFileMenu)
{
    struct Case {
        bool useB, series;
        std::vector<std::string> menu;
        const char* header;      // no driver library here: no card is found
        int fileIndexWithEntry;  // -1: no entry anywhere
    };
    // useB picks the second card name, and without series the header loses "Series Card". The
    // entry goes under the first top-level item captioned exactly "&File", so "File" gets none and
    // the second "&File" stays empty.
    const Case cases[] = {
        {true, true, {"&File", "&Help"}, "No RX-4418 Series Card Found", 0},
        {false, false, {"&File", "&Help"}, "No RX-4408 Found", 0},
        {false, true, {"File", "&Help"}, "No RX-4408 Series Card Found", -1},
        {false, true, {"&Help", "&File", "&File"}, "No RX-4408 Series Card Found", 1},
    };
    for (const Case& c : cases) {
        CardFormPtr form = MainCardForm(c.menu);
        TSetupSupporter& sup = *form->sup;
        sup.UseCardNameB = c.useB;
        sup.bSeries = c.series;
        // Assigning a card callback makes BuildDialogs create and show the card list; with no
        // driver library, the search finds nothing.
        sup.OnGetCardString = [&](TObject*, std::int32_t index) { return "card " + std::to_string(index); };
        sup.BuildDialogs();
        ASSERT_NE(sup.PCIForm(), nullptr);
        EXPECT_TRUE(sup.PCIForm()->Visible());
        EXPECT_EQ(sup.PCIForm()->Caption(), sup.CardName() + " Cards installed");
        for (int i = 0; i < form->menu->Items()->Count(); ++i) {
            const TMenuItem* top = form->menu->Items()->Items(i);
            const bool expected = i == c.fileIndexWithEntry;
            ASSERT_EQ(top->Count() == 1, expected) << top->Caption();
            if (expected) {
                EXPECT_EQ(top->Items(0)->Name(), "DisplayPCI");
                EXPECT_EQ(top->Items(0)->Caption(), "Display " + sup.CardName() + " Cards Installed");
            }
        }
        EXPECT_EQ(sup.HeaderLabel()->Caption(), c.header);
        EXPECT_EQ(sup.PCIForm()->PCIMemo->Text(), "No Card Found");
        // The help text points to the File menu entry whether or not one was placed.
        EXPECT_NE(HelpText(sup).find("click \"Display " + sup.CardName() + " Cards Installed\" under the File menu."),
                  std::string::npos);
    }
}

TEST_F(SupporterTest, TheHelpTextExactly)
{
    CardFormPtr form = MainCardForm();
    TSetupSupporter& sup = *form->sup;
    // The document around its title, and the two paragraphs that only some cards get.
    const auto document = [](const std::string& title, const std::string& more) {
        return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
               "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;"
               "\\red255\\green64\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n"
               "{\\b " + title + " Settings Program}\\par\\par\\fs24\r\n"
               "This program will help you configure the option jumpers and settings associated with this product. "
               "You should have the product in-hand when first using this program.\\par\\par\r\n"
               "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
               "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and "
               "optional features of the product family.\\par\\par\r\n"
               "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually "
               "controlling the hardware device. Run this settings program again once the card is installed. "
               "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform "
               "the {\\cf3 calibration circles}.\\par\\par\r\n"
               "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, "
               "{\\cf2 features}, and {\\cf3 calibration}. Click a highlight circle to make its popup remain "
               "on-screen. You can have all or as many of these popups onscreen at the same time as you "
               "desire.\\par\\par\r\n" +
               more + "}";
    };
    const std::string note =
        "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options "
        "for each port are handled identically; this program only shows the setup once, but you need to perform "
        "this setup for each group of options on your device.\\par\\par\r\n";
    const std::string cardList = "To see a list of RX-4408 cards installed, click \"Display RX-4408 Cards Installed\" "
                                 "under the File menu.\\par\\par\r\n";

    // The defaults give the company and series title and no optional paragraphs.
    EXPECT_EQ(HelpText(sup), document("VARNOX RX-4408 Series", ""));
    sup.MultiPort = true;
    sup.OnGetCardString = [](TObject*, std::int32_t) { return std::string(); };
    // MultiPort adds the note. Any assigned card callback, even one returning empty strings, adds
    // the card list paragraph after it.
    EXPECT_EQ(HelpText(sup), document("VARNOX RX-4408 Series", note + cardList));
    sup.CompanyName = "";
    sup.MultiPort = false;
    sup.OnGetCardString = nullptr;
    // An empty company name keeps the separating space, so the title starts with a blank.
    EXPECT_EQ(HelpText(sup), document(" RX-4408 Series", ""));
    // The support text shows the same double blank where the company name would stand.
    EXPECT_NE(SupportText(sup).find("assistance, and  stands ready"), std::string::npos);
    EXPECT_NE(SupportText(sup).find("have the  product manual"), std::string::npos);
}

TEST_F(SupporterTest, TheHelpDialogShowsTheTextInItsColoursAndSizes)
{
    CardFormPtr form = MainCardForm();
    form->sup->BuildDialogs();
    const TRichText& text = form->sup->HelpForm()->HelpRich->Content();
    struct Expect {
        const char* text;
        bool bold;
        double size;
        TColor color;
    };
    // Sizes follow RTF half-points, so \fs32 is 16 and \fs24 is 12. Colours come from the colour
    // table, with red, green and blue in TColor's low, middle and high bytes, so
    // \red64\green64\blue255 becomes 0xFF4040.
    const Expect expects[] = {
        {"VARNOX RX-4408 Series Settings Program", true, 16, 0x404040},
        {"This program will help you configure", false, 12, 0x404040},
        {"Yellow circles", true, 12, 0x40FFFF},
        {"Blue circles", true, 12, 0xFF4040},
        {"Red circles", true, 12, 0x4040FF},
        {"setup circles", false, 12, 0x40FFFF},
        {"calibration circles", false, 12, 0x4040FF},
        {"features", false, 12, 0xFF4040},
    };
    const std::vector<TRichTextRun> runs = text.Runs();
    for (const Expect& e : expects) {
        auto run = std::find_if(runs.begin(), runs.end(), [&](const TRichTextRun& r) { return r.Text.starts_with(e.text); });
        ASSERT_NE(run, runs.end()) << e.text;
        EXPECT_EQ(run->Bold, e.bold) << e.text;
        EXPECT_EQ(run->Size, e.size) << e.text;
        EXPECT_EQ(run->Color, e.color) << e.text;
    }
    // Pieces 10 and 11 make one paragraph, 12 and 13 another.
    const auto paragraphs = text.ParagraphTexts();
    // The calibration and setup-circles runs of that text sit in one paragraph, since only \par
    // splits paragraphs.
    EXPECT_TRUE(std::any_of(paragraphs.begin(), paragraphs.end(), [](const std::string& p) {
        return p.find("once the card is installed. Repeat the setup circles") != std::string::npos;
    }));
}

TEST_F(SupporterTest, HelpDialogGeometryAndScaling)
{
    struct Case {
        int width, height;
        TPoint client;
    };
    // The base of 305 by 138 at 800 wide is scaled on both sides by screen width over 800, then
    // rounded. For 1024: 390.4 and 176.6, so 390 by 177. For 1280: 488 and 220.8, so 221. A 640
    // screen keeps the base size.
    for (const Case& c : {Case{800, 600, {305, 138}}, Case{1024, 768, {390, 177}}, Case{1280, 1024, {488, 221}},
                          Case{1920, 1080, {732, 331}}, Case{640, 480, {305, 138}}})
        EXPECT_EQ(ScaledHelpClient({305, 138}, c.width, c.height), c.client) << c.width << "x" << c.height;

    CardFormPtr form = MainCardForm();
    form->sup->BuildDialogs();
    THelpForm* help = form->sup->HelpForm();
    EXPECT_EQ(help->Caption(), "Instructions for Settings utility");
    EXPECT_EQ(help->FormStyle(), fsStayOnTop);
    EXPECT_EQ(help->Position(), poMainFormCenter);
    // The fixture's 1024 by 768 screen gives the scaled 390 by 177.
    EXPECT_EQ(help->ClientWidth(), 390);
    EXPECT_EQ(help->ClientHeight(), 177);
    // The rich edit grows with the dialog; the button keeps to the bottom, centred.
    EXPECT_EQ(help->HelpRich->BoundsRect(), Bounds(0, 24, 305 + 85, 73 + 39));
    EXPECT_EQ(help->StartButton->Top(), 105 + 39);
    EXPECT_EQ(help->StartButton->Left(), 108) << "66 at 305 wide, keeping its centre";
    EXPECT_TRUE(help->StartButton->Default());
    EXPECT_TRUE(help->StartButton->Cancel());
    EXPECT_EQ(help->HelpRich->Color(), 0xDDDDDD);
    // Centred over the main form the first time it shows.
    help->Show();
    // poMainFormCenter: left and top split the size difference with the main form equally.
    EXPECT_EQ(help->Left(), form->Left() + (form->Width() - help->Width()) / 2);
    EXPECT_EQ(help->Top(), form->Top() + (form->Height() - help->Height()) / 2);
}

// The Help menu shows the dialog while it is up: a window the user maximised stays so, and the
// window state set by code still takes effect.
TEST_F(SupporterTest, ShowingTheHelpDialogAgainKeepsWhatTheUserMadeOfIt)
{
    CardFormPtr form = MainCardForm();
    form->sup->BuildDialogs();
    THelpForm* help = form->sup->HelpForm();
    help->Show();
    // The maximise is made through the widget, as a user would make it, not through WindowState.
    NativeMaximize(help);
    help->SetVisible(true);
    EXPECT_TRUE(NativeMaximized(help));
    help->Show();
    // Show on a dialog that is already visible must not restore it.
    EXPECT_TRUE(NativeMaximized(help));
    help->SetWindowState(wsMaximized);
    EXPECT_TRUE(NativeMaximized(help));
    help->SetWindowState(wsNormal);
    EXPECT_FALSE(NativeMaximized(help));
}

TEST_F(SupporterTest, StartAndEscOpenTheFirstCirclePinned)
{
    // Start is both Default and Cancel, so Return and Escape each press it.
    for (unsigned short key : {VK_RETURN, VK_ESCAPE}) {
        CardFormPtr form = MainCardForm();
        form->sup->BuildDialogs();
        THelpForm* help = form->sup->HelpForm();
        help->Show();
        NativeKey(help, key);
        EXPECT_FALSE(help->Visible());
        ASSERT_NE(form->circle->Popup(), nullptr);
        EXPECT_TRUE(form->circle->Popup()->Visible());
        // Start hides the dialog and opens the popup of the board's First circle, pinned.
        EXPECT_TRUE(form->circle->Pinned());
    }
    // A main form without a board image: Start only hides the dialog.
    CardFormPtr form = MainCardForm();
    form->sup->BuildDialogs();
    // The board is freed after the dialogs exist, so Start must cope with a form that has no
    // board.
    TComponent::Free(form->board);
    form->sup->HelpForm()->Show();
    form->sup->HelpForm()->StartButton->Click();
    EXPECT_FALSE(form->sup->HelpForm()->Visible());
}

TEST_F(SupporterTest, SupportAndCardListDialogs)
{
    CardFormPtr form = MainCardForm();
    TSetupSupporter& sup = *form->sup;
    sup.OnGetCardString = [](TObject*, std::int32_t) { return std::string("a card"); };
    sup.BuildDialogs();
    TTechForm* tech = sup.TechForm();
    EXPECT_EQ(tech->Caption(), "Technical Support");
    EXPECT_EQ(tech->ClientWidth(), 305);
    EXPECT_EQ(tech->ClientHeight(), 122);
    // Unlike the help dialog, this dialog and the card list keep the base 305 by 122 on this
    // screen.
    EXPECT_EQ(tech->TechMemo->BoundsRect(), Bounds(0, 0, 305, 89));
    EXPECT_EQ(tech->CloseButton->BoundsRect(), Bounds(116, 97, 73, 25));
    EXPECT_TRUE(tech->TechMemo->ReadOnly());
    EXPECT_EQ(tech->TechMemo->Lines().Count(), 3);
    // The first of three memo lines ends with the support-hours sentence built from CallHow.
    EXPECT_TRUE(tech->TechMemo->Lines()[0].ends_with(
        "You can call us between 8 am and 5 pm Pacific Time at 1-800-555-0199 for any of your product questions."));
    EXPECT_FALSE(tech->Visible());
    TPCIForm* list = sup.PCIForm();
    EXPECT_EQ(list->ClientWidth(), 305);
    EXPECT_EQ(list->ClientHeight(), 122);
    EXPECT_EQ(list->CloseButton->BoundsRect(), Bounds(115, 97, 73, 25));
    EXPECT_EQ(list->PCIMemo->Font().Height, -13);
    EXPECT_TRUE(list->PCIMemo->Font().Style.Contains(fsBold));
    // Close hides the dialog that holds the button; it keeps its content.
    for (TForm* dialog : {static_cast<TForm*>(tech), static_cast<TForm*>(list)}) {
        dialog->Show();
        // The button is found by name, so one step serves both dialog classes.
        static_cast<TButton*>(Named(dialog, "CloseButton"))->Click();
        EXPECT_FALSE(dialog->Visible());
    }
    // The menu entry's handler shows the list again after Close hid it.
    sup.DisplayPCIClick(nullptr);
    EXPECT_TRUE(list->Visible());
}

TEST_F(SupporterTest, ARefusedTimerIsAnError)
{
    CardFormPtr form = MainCardForm();
    // With timers refused, starting calibration must throw. The refusal is switched back off
    // afterwards so later tests get timers.
    SetTimersRefused(true);
    try {
        form->sup->SetCalibrating(true);
        ADD_FAILURE() << "a refused timer went unnoticed";
    } catch (const EOutOfResources& e) {
        EXPECT_STREQ(e.what(), "Not enough timers available");
    }
    SetTimersRefused(false);
}

// A card form that calibrates: one channel list, a button and a notice, found at every use.
struct CalibrationTest : SupporterTest {
    // Member order matters: the form is created first, sup refers into it, and then the button and
    // notice are created on it.
    CardFormPtr form = MainCardForm();
    TSetupSupporter& sup = *form->sup;
    TMemo* list = nullptr;
    TButton* button = new TButton(form.get());
    TLabel* notice = new TLabel(form.get());
    std::vector<std::uint8_t> asked;

    CalibrationTest()
    {
        // Eight placeholder lines give every channel a line to replace.
        list = new TMemo(form.get());
        list->Lines().Assign(std::vector<std::string>(8, "-"));
        button->SetCaption("Stop");
        // The lookups capture this rather than the pointers, so they read the members as they
        // stand at each use.
        sup.AddCalibEntry({[this] { return &list->Lines(); }, [this] { return button; }, [this] { return notice; }});
    }
    void Plausible(int channel)
    {
        // Records each channel asked and clears bad only for the given channel. A uint8_t never
        // equals -1, so Plausible(-1) lets no channel pass.
        sup.OnGetCalibString = [this, channel](TObject*, std::uint8_t ch, bool& bad) {
            asked.push_back(ch);
            if (ch == channel) bad = false;
            return "v" + std::to_string(ch);
        };
    }
};

TEST_F(CalibrationTest, AReadingWithOnePlausibleChannel)
{
    Plausible(5);
    sup.SetCalibrating(true);
    EXPECT_EQ(TimerCount(sup.WindowHandle()), 1);
    TickOf(sup);
    EXPECT_EQ(asked, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    // Line n becomes "Channel n", a tab, then the reading.
    EXPECT_EQ(list->Lines()[3], "Channel 3\tv3");
    EXPECT_EQ(list->Lines().Count(), 8) << "lines are replaced, not added";
    // One plausible channel is enough: no box appears, the notice stays hidden and the run goes
    // on.
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(notice->Visible());
    EXPECT_TRUE(sup.Calibrating());
    EXPECT_EQ(TimerCount(sup.WindowHandle()), 1) << "the next reading follows";
}

TEST_F(CalibrationTest, AReadingKeepsTheChannelCountItBeganWith)
{
    for (const int changedTo : {2, 12}) {
        asked.clear();
        sup.Channels = 8;
        // The callback changes Channels in the middle of a reading. The reading still asks exactly
        // the 8 it started with, whether the count drops to 2 or rises to 12.
        sup.OnGetCalibString = [&](TObject*, std::uint8_t ch, bool& bad) {
            asked.push_back(ch);
            sup.Channels = static_cast<std::uint8_t>(changedTo);
            bad = false;
            return std::string("v");
        };
        sup.SetCalibrating(true);
        TickOf(sup);
        EXPECT_EQ(asked, (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5, 6, 7})) << changedTo;
        EXPECT_TRUE(boxes.empty());
        // Stops between rounds, so the next SetCalibrating(true) begins a fresh run.
        sup.SetCalibrating(false);
    }
}

// A walk over the entries goes on with those registered when it began and still registered at
// their turn; those registered meanwhile take part from the next walk.
TEST_F(CalibrationTest, LookupsMayAddAndRemoveEntriesMeanwhile)
{
    auto* skipped = new TMemo(form.get());
    auto* added = new TMemo(form.get());
    for (TMemo* memo : {skipped, added}) memo->Lines().Assign(std::vector<std::string>(8, "-"));
    auto* skippedButton = new TButton(form.get());
    skippedButton->SetCaption("Stop");
    // An entry whose first lookup takes it and the entry after it off, and registers enough
    // entries for the list to move.
    int restless = 0, victim = 0;
    // Removes both armed entries and registers 16 more that write into added, so the entry list
    // must grow while it is being walked.
    const auto upset = [&] {
        sup.RemoveCalibEntry(restless);
        sup.RemoveCalibEntry(victim);
        for (int i = 0; i < 16; ++i) sup.AddCalibEntry({[added] { return &added->Lines(); }, nullptr, nullptr});
    };
    const auto arm = [&] {
        // Every lookup of this entry upsets the list and returns null, so the entry has nothing to
        // show.
        restless = sup.AddCalibEntry({[&]() -> TStrings* { upset(); return nullptr; },
                                      [&]() -> TButton* { upset(); return nullptr; },
                                      [&]() -> TControl* { upset(); return nullptr; }});
        // Registered right after restless, so by its turn restless has already removed it.
        victim = sup.AddCalibEntry({[skipped] { return &skipped->Lines(); }, [skippedButton] { return skippedButton; }, nullptr});
    };

    arm();
    Plausible(5);
    sup.SetCalibrating(true);
    TickOf(sup);
    // The fixture's own entry is read normally, and victim's lines stay untouched. added's lines
    // are filled in the same tick, with no error box.
    EXPECT_EQ(list->Lines()[7], "Channel 7\tv7");
    EXPECT_EQ(skipped->Lines()[0], "-");
    EXPECT_EQ(added->Lines()[0], "Channel 0\tv0");
    EXPECT_EQ(added->Lines()[7], "Channel 7\tv7");
    EXPECT_TRUE(boxes.empty());

    // Armed again for the stop: victim is removed before its button is reached, so only the
    // fixture's button goes back to Start.
    arm();
    sup.StopCalibration();
    EXPECT_EQ(button->Caption(), "Start");
    EXPECT_EQ(skippedButton->Caption(), "Stop");
    EXPECT_FALSE(sup.Calibrating());
}

TEST_F(CalibrationTest, FailuresAskAndStop)
{
    struct Case {
        int channels;
        bool assigned;
        int answer;
        bool changeButtons;
        bool calibratingAfter;
        const char* caption;
    };
    // No channels at all counts as a total failure. Retry keeps the run going and Cancel ends it.
    // With ChangeButtons off, the button is left alone. An unassigned callback gets a box of its
    // own.
    const Case cases[] = {
        {0, true, IDCANCEL, true, false, "Total A/D failure"},
        {8, true, IDRETRY, true, true, "Total A/D failure"},
        {8, true, IDCANCEL, false, false, "Total A/D failure"},
        {8, false, IDOK, true, false, "OnGetCalibString Not Assigned"},
    };
    for (const Case& c : cases) {
        boxes.clear();
        button->SetCaption("Stop");
        // A handler is put in place so that its removal by a reset can be seen.
        button->OnClick = [](TObject*) {};
        sup.Channels = static_cast<std::uint8_t>(c.channels);
        sup.ChangeButtons = c.changeButtons;
        Plausible(-1);
        if (!c.assigned) sup.OnGetCalibString = nullptr;
        int begun = 0;
        // The begin handler must run once per tick, even when the reading fails.
        sup.SetOnBeginCalib([&](TObject*) { ++begun; });
        // With no start handler, a reset button ends up with no OnClick.
        sup.OnStartButtonClick = nullptr;
        answer = c.answer;
        sup.SetCalibrating(true);
        TickOf(sup);
        EXPECT_EQ(begun, 1);
        ASSERT_EQ(boxes.size(), 1u) << c.caption;
        EXPECT_TRUE(boxes[0].starts_with(c.caption)) << boxes[0];
        // The two kinds of box use different flags, which are compared exactly as the hook
        // recorded them.
        const unsigned flags = c.assigned ? 0x50135 : 0x50030;
        EXPECT_TRUE(boxes[0].ends_with("|" + std::to_string(flags))) << boxes[0];
        EXPECT_EQ(sup.Calibrating(), c.calibratingAfter);
        // Buttons are reset only when the run has ended and ChangeButtons is on.
        const bool reset = !c.calibratingAfter && c.changeButtons;
        EXPECT_EQ(button->Caption(), reset ? "Start" : "Stop");
        EXPECT_EQ(button->OnClick.Assigned(), !reset) << "an unassigned start handler leaves the button without one";
        sup.SetCalibrating(false);
    }
}

TEST_F(CalibrationTest, AnErrorInATickIsReportedOnceAndEndsTheRun)
{
    list->Lines().Clear();  // no line to replace: the reading fails
    Plausible(0);
    sup.SetCalibrating(true);
    TickOf(sup);
    ASSERT_EQ(boxes.size(), 1u);
    // The index error is shown once in a box, the run stops, and its timer is gone.
    EXPECT_NE(boxes[0].find("List index out of bounds"), std::string::npos);
    EXPECT_FALSE(sup.Calibrating());
    EXPECT_EQ(TimerCount(sup.WindowHandle()), 0);
}

TEST_F(CalibrationTest, ATickWhileHelpIsPendingOnlyShowsHelp)
{
    sup.BuildDialogs();
    Plausible(1);
    sup.SetCalibrating(true);
    TickOf(sup);
    // The first tick only shows the pending help. Readings wait for the next tick, which asks all
    // eight channels.
    EXPECT_TRUE(sup.HelpForm()->Visible());
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(TimerCount(sup.WindowHandle()), 1) << "the run goes on";
    TickOf(sup);
    EXPECT_EQ(asked.size(), 8u);
}

// Run with a stand-in driver library on the loader's path (see tests/CMakeLists.txt).
TEST(CardList, FilledThroughTheDriver)
{
    // FAKE_DRIVER_CASE selects how the library behaves. Only with "complete" does a count of 3
    // produce card lines.
    const char* driverCase = std::getenv("FAKE_DRIVER_CASE");
    if (!driverCase) GTEST_SKIP() << "needs a stand-in driver library";
    struct Case {
        const char* cards;
        std::vector<std::string> lines;  // by index; empty ones are skipped
        std::vector<std::string> shown;
    };
    const bool counts = std::string(driverCase) == "complete";
    // Zero and negative counts, and lists whose strings are all empty, show "No Card Found".
    // Otherwise empty strings are left out.
    const Case cases[] = {
        {"0", {"x"}, {"No Card Found"}},
        {"-2", {"x"}, {"No Card Found"}},
        {"3", {"first", "", "third"}, counts ? std::vector<std::string>{"first", "third"} : std::vector<std::string>{"No Card Found"}},
        {"1", {""}, {"No Card Found"}},
    };
    for (const Case& c : cases) {
        // Set before the form is built, so the count is in place when BuildDialogs searches.
        setenv("FAKE_DRIVER_CARDS", c.cards, 1);
        CardFormPtr form = MainCardForm();
        TSetupSupporter& sup = *form->sup;
        sup.OnGetCardString = [&](TObject*, std::int32_t index) {
            return index < static_cast<int>(c.lines.size()) ? c.lines[static_cast<size_t>(index)] : "";
        };
        sup.BuildDialogs();
        EXPECT_EQ(sup.PCIForm()->PCIMemo->Lines().Items(), c.shown) << c.cards;
        // The header follows whether any card line was shown.
        const bool found = c.shown[0] != "No Card Found";
        EXPECT_EQ(sup.HeaderLabel()->Caption(), found ? "RX-4408 Series Settings Program" : "No RX-4408 Series Card Found");
    }
}
