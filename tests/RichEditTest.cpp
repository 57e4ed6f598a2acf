/*
 * Tests ParseRichText, which turns RTF text into paragraphs of runs, and the TRichEdit control
 * that displays the result. Each run carries its text, bold, italic and underline flags, a point
 * size, a colour and a font name. Each paragraph may also carry a mark holding the format in force
 * at its \par. The reader throws ERichTextError for text it refuses. Tests build expected runs
 * with Styled and Verdana, feed damaged and oversized inputs, time a large document, and paint the
 * edit to a bitmap, counting pixels near given colours.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <random>

#include "Fixtures.h"
#include "LayoutReader.h"
#include "RichEdit.h"

// GoogleTest finds this overload when a run comparison fails, so failures show text and format
// readably. The colour prints in hex, and std::dec is restored afterwards so later numbers print
// in decimal.
void PrintTo(const TRichTextRun& run, std::ostream* os)
{
    *os << '"' << run.Text << '"' << (run.Bold ? " bold" : "") << (run.Italic ? " italic" : "")
        << (run.Underline ? " underline" : "") << ' ' << run.Size << "pt colour $" << std::hex << run.Color << std::dec
        << " font \"" << run.FontName << '"';
}

namespace {

// TColor keeps red in the low byte: the help text's \red64\green64\blue64 entry reads as 0x404040.
constexpr TColor DarkGrey = 0x404040;
// Matches the colour table's \red255\green255\blue64: blue 0x40 in the high byte, then green and
// red 0xFF.
constexpr TColor Yellow = 0x40FFFF;
constexpr TColor Blue = 0xFF4040;
// Matches \red255\green64\blue64: red 0xFF sits in the low byte.
constexpr TColor Red = 0x4040FF;
constexpr TColor LightGrey = 0xDDDDDD;

// The program's help text, piece by piece; the note appears for cards with several ports.
std::string HelpText(bool multiPort = false)
{
    // Colour entries 0 to 3 read as DarkGrey, Yellow, Blue and Red. \fs32 is 16 points and \fs24
    // is 12. Each of the six blocks ends in \par\par, which yields a text paragraph followed by an
    // empty one: 12 paragraphs in all. The \r\n sequences are not content.
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Verdana;}}"
        "{\\colortbl\\red64\\green64\\blue64;\\red255\\green255\\blue64;\\red64\\green64\\blue255;\\red255\\green64\\blue64;}"
        "\\viewkind4\\uc1\\pard\\f0\\fs32\\cf0\r\n{\\b VARNOX RX-4408 Series Settings Program}\\par\\par\\fs24\r\n"
        "This program will help you configure the option jumpers and settings associated with this product. You should "
        "have the product in-hand when first using this program.\\par\\par\r\n"
        "{\\cf1\\fs24\\b Yellow circles} provide information on configuring jumpers and switches.\\par\\par\r\n"
        "{\\cf2\\fs24\\b Blue circles} are informational only. They provide information on standard and optional "
        "features of the product family.\\par\\par\r\n"
        "{\\cf3\\fs24\\b Red circles} handle calibration and types of configuration that require actually controlling "
        "the hardware device. Run this settings program again once the card is installed. "
        "Repeat the {\\cf1 setup circles} (using the same settings) to configure this program, then perform the "
        "{\\cf3 calibration circles}.\\par\\par\r\n"
        "Mouse over the highlight circles to see configuration or information popups for {\\cf1 setup}, {\\cf2 features}, "
        "and {\\cf3 calibration}. Click a highlight circle to make its popup remain on-screen. "
        "You can have all or as many of these popups onscreen at the same time as you desire.\\par\\par\r\n";
    // Adds a seventh block, which gives 14 paragraphs; the note paragraph is index 12.
    if (multiPort)
        rtf += "{\\fs32\\b Note:} Make sure to set the jumpers for each option group \\emdash  the configuration options "
               "for each port are handled identically; this program only shows the setup once, but you need to perform "
               "this setup for each group of options on your device.\\par\\par\r\n";
    // The final brace closes the document group opened at the start.
    return rtf + "}";
}

// A run of the given text; style holds 'b', 'i' and 'u' for bold, italic and underlined.
TRichTextRun Styled(std::string text, std::string_view style = "", double size = 12, TColor color = clWindowText,
                 std::string font = "")
{
    // Defaults give what the reader produces for plain text: 12 points, clWindowText and an empty
    // font name. Style letters may come in any order.
    TRichTextRun run;
    run.Text = std::move(text);
    run.Bold = style.find('b') != std::string_view::npos;
    run.Italic = style.find('i') != std::string_view::npos;
    run.Underline = style.find('u') != std::string_view::npos;
    run.Size = size;
    run.Color = color;
    run.FontName = std::move(font);
    return run;
}

// Runs of the help text, which always use the Verdana font from its font table.
TRichTextRun Verdana(std::string text, TColor color, bool bold = false, double size = 12)
{
    return Styled(std::move(text), bold ? "b" : "", size, color, "Verdana");
}

TEST(RichText, HelpTextReadsAsTitleAndColouredParagraphs)
{
    const TRichText help = ParseRichText(HelpText());
    const std::vector<std::string> texts = help.ParagraphTexts();
    ASSERT_EQ(texts.size(), 12u);
    // Every odd paragraph is the empty one made by the second \par of a pair.
    for (size_t i = 1; i < texts.size(); i += 2) EXPECT_EQ(texts[i], "") << i;
    EXPECT_EQ(texts[2],
              "This program will help you configure the option jumpers and settings associated with this product. You "
              "should have the product in-hand when first using this program.");

    // \fs32 gives 16 points; \cf0 picks the first colour entry, DarkGrey.
    EXPECT_EQ(help.Paragraphs[0].Runs, (std::vector{Verdana("VARNOX RX-4408 Series Settings Program", DarkGrey, true, 16)}));
    EXPECT_EQ(help.Paragraphs[4].Runs,
              (std::vector{Verdana("Yellow circles", Yellow, true),
                           Verdana(" provide information on configuring jumpers and switches.", DarkGrey)}));
    EXPECT_EQ(help.Paragraphs[6].Runs[0], Verdana("Blue circles", Blue, true));
    // Two pieces of the text make one paragraph.
    EXPECT_EQ(help.Paragraphs[8].Runs,
              (std::vector{Verdana("Red circles", Red, true),
                           Verdana(" handle calibration and types of configuration that require actually controlling the "
                                   "hardware device. Run this settings program again once the card is installed. Repeat the ",
                                   DarkGrey),
                           Verdana("setup circles", Yellow),
                           Verdana(" (using the same settings) to configure this program, then perform the ", DarkGrey),
                           Verdana("calibration circles", Red), Verdana(".", DarkGrey)}));
    // Seven runs: plain text, then "setup", "features" and "calibration" at indices 1, 3 and 5,
    // with DarkGrey text between and after them.
    const std::vector<TRichTextRun>& popups = help.Paragraphs[10].Runs;
    ASSERT_EQ(popups.size(), 7u);
    EXPECT_EQ(popups[1], Verdana("setup", Yellow));
    EXPECT_EQ(popups[3], Verdana("features", Blue));
    EXPECT_EQ(popups[5], Verdana("calibration", Red));
    EXPECT_TRUE(popups[6].Text.ends_with("at the same time as you desire.")) << popups[6].Text;
}

TEST(RichText, NoteForSeveralPortsIsBoldAndLargeWithAnEmDash)
{
    const TRichText help = ParseRichText(HelpText(true));
    // The multi-port note adds paragraphs 12 and 13 to the usual 12.
    ASSERT_EQ(help.Paragraphs.size(), 14u);
    const std::vector<TRichTextRun>& note = help.Paragraphs[12].Runs;
    ASSERT_EQ(note.size(), 2u);
    // The group {\fs32\b Note:} gives 16-point bold; after the group closes, the text returns to
    // 12-point plain.
    EXPECT_EQ(note[0], Verdana("Note:", DarkGrey, true, 16));
    // The control word takes one space as its end; the second is text.
    EXPECT_TRUE(note[1].Text.starts_with(" Make sure to set the jumpers for each option group \u2014 the configuration"))
        << note[1].Text;
}

// One reader input with a name for failure messages and the runs expected from it.
struct RunsCase {
    const char* name;
    std::string rtf;
    std::vector<TRichTextRun> runs;
};

TEST(RichText, ReadsCharacterFormatsAndCharacters)
{
    const std::vector<RunsCase> cases = {
        {"plain text takes the control's font and colour at 12 points", "{\\rtf1 Hello}", {Styled("Hello")}},
        {"groups scope the format", "{\\rtf1 a{\\b b{\\i c}}d}", {Styled("a"), Styled("b", "b"), Styled("c", "bi"), Styled("d")}},
        {"a toggle with 0 switches off", "{\\rtf1\\b a\\b0 b\\ul c\\ulnone d\\ul1 e\\ul0 f}",
         {Styled("a", "b"), Styled("b"), Styled("c", "u"), Styled("d"), Styled("e", "u"), Styled("f")}},
        {"sizes are in half points", "{\\rtf1\\fs32 a\\fs25 b\\fs c}",
         {Styled("a", "", 16), Styled("b", "", 12.5), Styled("c")}},
        {"sizes beyond reason are held to 1 and 1638 points", "{\\rtf1\\fs99999999999 a\\fs-5 b\\fs0 c}",
         {Styled("a", "", 1638), Styled("bc", "", 1)}},
        {"an empty first colour entry is the automatic colour, as is an index outside the table",
         "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue999;}\\cf1 a\\cf2 b\\cf0 c\\cf9 d\\cf-1 e}",
         {Styled("a", "", 12, clRed), Styled("b", "", 12, clBlue), Styled("cde")}},
        {"\\plain returns to the defaults", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\b\\i\\fs40\\cf1 a\\plain b}",
         {Styled("a", "bi", 20, clRed), Styled("b")}},
        {"fonts by number, with entries in groups or not; no \\f is the default font",
         "{\\rtf1\\deff1{\\fonttbl{\\f0\\fnil Arial;}\\f1\\froman\\fcharset0 Times{\\*\\panose 0204} New Roman;}"
         "a\\f0 b\\f7 c}",
         {Styled("a", "", 12, clWindowText, "Times New Roman"), Styled("b", "", 12, clWindowText, "Arial"), Styled("c")}},
        {"hex escapes are Windows-1252", "{\\rtf1 caf\\'e9 \\'80\\'93x\\'94\\'ff}",
         {Styled("caf\u00e9 \u20ac\u201cx\u201d\u00ff")}},
        {"\\u drops as many fallback characters as \\uc says, an escape counting as one",
         "{\\rtf1 a\\u955?b\\uc2\\u8364\\'80\\'80c\\uc0\\u8212 d{\\uc3\\u9731 x}e}",
         {Styled("a\u03bbb\u20acc\u2014d\u2603e")}},
        {"negative \\u values and surrogate pairs", "{\\rtf1\\u-10179?\\u-8704?\\u-1793?}",
         {Styled("\U0001F600\uF8FF")}},
        {"control symbols", "{\\rtf1 a\\\\b\\{c\\}d\\~e\\-f\\_g}", {Styled("a\\b{c}d\u00a0e\u00adf\u2011g")}},
        {"character words", "{\\rtf1 a\\tab b\\emdash c\\endash d\\lquote e\\rquote\\ldblquote f\\rdblquote\\bullet}",
         {Styled("a\tb\u2014c\u2013d\u2018e\u2019\u201cf\u201d\u2022")}},
        {"destinations that show nothing are skipped",
         "{\\rtf1{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}{\\*\\generator G;}a{\\*\\unknown{b}\\c}"
         "{\\pict\\bin4 }}{}}c{\\header d}}",
         {Styled("ac")}},
        {"unknown words and their parameters are ignored", "{\\rtf1\\ansicpg1252\\viewkind4\\pard\\sa200\\zzz-12 a}",
         {Styled("a")}},
    };
    // Runs() is compared across the whole text, so these cases do not depend on paragraph
    // splitting.
    for (const RunsCase& c : cases) EXPECT_EQ(ParseRichText(c.rtf).Runs(), c.runs) << c.name;
}

// One input for paragraph splitting, with the paragraph texts expected or no value when the input
// must be refused.
struct ParagraphsCase {
    const char* name;
    std::string rtf;
    // None: the reader refuses the text.
    std::optional<std::vector<std::string>> paragraphs;
};

// Opens depth groups and closes none. Together with the "{\rtf1" in front, the total depth is
// depth + 1. So Nested(MaxRichTextDepth - 1, ...) reaches exactly MaxRichTextDepth and is read,
// while one more level is refused.
std::string Nested(int depth, const std::string& inner) { return std::string(depth, '{') + inner; }

TEST(RichText, SplitsParagraphsAndSurvivesDamage)
{
    // A control word of 100000 letters, used to check that long words are skipped without failing.
    const std::string hugeWord(100000, 'x');
    using P = std::vector<std::string>;
    const std::vector<ParagraphsCase> cases = {
        {"\\par ends a paragraph, and the last mark starts none", "{\\rtf1 a\\par b\\par\\par c\\par}", P{"a", "b", "", "c"}},
        {"\\line breaks within a paragraph", "{\\rtf1 a\\line b}", P{"a\nb"}},
        {"line breaks in the text are not content", "{\\rtf1 a\r\nb\nc\r}", P{"abc"}},
        {"a backslash before a line break ends a paragraph", "{\\rtf1 a\\\r\nb}", P{"a", "b"}},
        {"nothing", "{\\rtf1}", P{}},
        {"white space before the document", " \r\n\t{\\rtf1 a}", P{"a"}},
        {"text after the document's end", "{\\rtf1 a}b}}}{\\rtf1 c}", P{"a"}},
        {"unclosed groups", "{\\rtf1 a{\\b b", P{"ab"}},
        {"empty input", "", std::nullopt},
        {"text that is not RTF", "Hello {\\rtf1 a}", std::nullopt},
        {"a truncated hex escape", "{\\rtf1 a\\'4", P{"a"}},
        {"a hex escape without digits", "{\\rtf1 a\\'zz\\'4g}", P{"azzg"}},
        {"a lone backslash at the end", "{\\rtf1 a\\", P{"a"}},
        {"a \\u beyond 16 bits", "{\\rtf1 a\\u99999999999?b}", P{"a\ufffdb"}},
        {"lone surrogates", "{\\rtf1 a\\u-10179?b\\u-8704?c}", P{"a\ufffdb\ufffdc"}},
        {"a huge \\uc ends with its group", "{\\rtf1{\\uc99999999999\\u8212 abc}d}", P{"\u2014d"}},
        {"binary data longer than the text", "{\\rtf1 a\\bin99999999 b}", P{"a"}},
        {"control characters and Qt's structure characters are dropped",
         std::string("{\\rtf1 a") + '\0' + "b\x01\x7f" "c\\u0?d\\u8233?e\\u-560?f\\u-559?g\\u-4?h}", P{"abcdefgh"}},
        {"a huge control word", "{\\rtf1 a\\" + hugeWord + " b}", P{"ab"}},
        {"groups nested to the limit", "{\\rtf1" + Nested(MaxRichTextDepth - 1, "x"), P{"x"}},
        {"groups nested beyond the limit", "{\\rtf1" + Nested(MaxRichTextDepth, "x"), std::nullopt},
        {"groups nested a million deep", "{\\rtf1" + Nested(1000000, "x"), std::nullopt},
        {"groups nested deep in a skipped destination", "{\\rtf1{\\*\\x" + Nested(MaxRichTextDepth, "x"), std::nullopt},
    };
    // Each case either reads and must have expected paragraphs, or throws and must have been
    // marked as refused.
    for (const ParagraphsCase& c : cases) {
        try {
            const std::vector<std::string> texts = ParseRichText(c.rtf).ParagraphTexts();
            // Tests whether the optional holds a value; a read that should have been refused
            // prints the texts it produced.
            EXPECT_TRUE(c.paragraphs) << c.name << ": read as " << testing::PrintToString(texts);
            if (c.paragraphs) {
                EXPECT_EQ(texts, *c.paragraphs) << c.name;
            }
        } catch (const ERichTextError& e) {
            EXPECT_FALSE(c.paragraphs) << c.name << ": " << e.what();
            // A refusal must carry a message.
            EXPECT_NE(std::string(e.what()), "") << c.name;
        }
    }
}

// A paragraph's mark keeps the format in force at its \par, which gives an empty line its height.
TEST(RichText, ParagraphMarksKeepTheFormatOfTheirPar)
{
    // markSizes holds one entry per paragraph: the mark's point size, or no value when the
    // paragraph has no mark.
    struct MarksCase {
        const char* name;
        std::string rtf;
        std::vector<std::optional<double>> markSizes;
        bool endsWithMark;
    };
    // In the second case \fs60 and \fs20 give marks of 30 and 10 points, and the final "b"
    // paragraph, which has no \par, also reports 10. In the group case the mark falls back to 12
    // because {\fs40 a} closes before \par.
    const MarksCase cases[] = {
        {"text without marks: the control's font", "{\\rtf1 a}", {std::nullopt}, false},
        {"the text after the last mark keeps it", "{\\rtf1\\fs60 a\\par\\fs20\\par b}", {30, 10, 10}, false},
        {"a mark at the end leaves an empty line", "{\\rtf1 a\\fs40\\par}", {20}, true},
        {"a group's format ends before the mark after it", "{\\rtf1{\\fs40 a}\\par}", {12}, true},
        {"nothing", "{\\rtf1}", {}, false},
    };
    for (const MarksCase& c : cases) {
        const TRichText text = ParseRichText(c.rtf);
        std::vector<std::optional<double>> sizes;
        for (const TRichTextParagraph& paragraph : text.Paragraphs)
            sizes.push_back(paragraph.Mark ? std::optional(paragraph.Mark->Size) : std::nullopt);
        EXPECT_EQ(sizes, c.markSizes) << c.name;
        EXPECT_EQ(text.EndsWithMark, c.endsWithMark) << c.name;
    }
}

// Quadratic reading of 20000 runs takes minutes; linear reading a fraction of a second.
TEST(RichText, ManyShortRunsReadInLinearTime)
{
    std::string paragraphs = "{\\rtf1";
    std::string runs = "{\\rtf1";
    // Bold and plain runs alternate, so adjacent runs never merge. The result is 20000 paragraphs
    // of two runs, or one paragraph of 40000 runs.
    for (int i = 0; i < 20000; ++i) {
        paragraphs += "{\\b a}b\\par ";
        runs += "{\\b a}b";
    }
    const auto start = std::chrono::steady_clock::now();
    const TRichText manyParagraphs = ParseRichText(paragraphs + "}");
    const TRichText oneParagraph = ParseRichText(runs + "}");
    // The generous 10-second bound catches quadratic reading without depending on the machine's
    // speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ASSERT_EQ(manyParagraphs.Paragraphs.size(), 20000u);
    EXPECT_EQ(manyParagraphs.Paragraphs.back().Runs, (std::vector{Styled("a", "b"), Styled("b")}));
    ASSERT_EQ(oneParagraph.Paragraphs.size(), 1u);
    EXPECT_EQ(oneParagraph.Paragraphs[0].Runs.size(), 40000u);
}

// A form holding a rich edit with the help dialog's look, large enough to show the whole text.
struct RichEditForm {
    OwnedForm<> form;
    // Created with the form as its owner and never deleted by the test.
    TRichEdit* edit = new TRichEdit(form.form.get());

    RichEditForm()
    {
        form->SetBounds(0, 0, 480, 460);
        edit->SetParent(form.form.get());
        edit->SetBounds(0, 0, 440, 420);
        edit->SetReadOnly(true);
        edit->SetScrollBars(ssVertical);
        edit->SetColor(LightGrey);
    }

    TBitmap Paint()
    {
        TBitmap bitmap;
        // Paints only the edit, not the form around it.
        edit->PaintTo(bitmap);
        return bitmap;
    }
};

// Compares the three colour bytes one by one; e.g. 0x404040 and 0x505050 differ by 16 in each
// byte, so they are near at a tolerance of 24.
bool Near(TColor a, TColor b, int tolerance)
{
    for (int shift : {0, 8, 16})
        if (std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Counts pixels within 24 per byte of the colour inside the half-open rectangle from Left to Right
// and from Top to Bottom.
int CountNear(const TBitmap& bitmap, TColor color, const TRect& area)
{
    int count = 0;
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) count += Near(bitmap.Pixel(x, y), color, 24);
    return count;
}

int CountNear(const TBitmap& bitmap, TColor color) { return CountNear(bitmap, color, {0, 0, bitmap.Width(), bitmap.Height()}); }

TEST(RichEdit, WidgetMadeAfterLoadingShowsTheColouredText)
{
    RichEditForm f;
    f.edit->LoadFromRtf(HelpText());
    // Loading alone creates no window handle, yet the later paint must still show the loaded text.
    EXPECT_FALSE(f.edit->HandleAllocated());
    const TBitmap shown = f.Paint();
    // Over half the pixels show the LightGrey background, and each of the four ink colours covers
    // more than 20 pixels.
    EXPECT_GT(CountNear(shown, LightGrey), shown.Width() * shown.Height() / 2);
    for (TColor ink : {DarkGrey, Yellow, Blue, Red}) EXPECT_GT(CountNear(shown, ink), 20) << std::hex << ink;
}

TEST(RichEdit, LoadingReplacesWhatTheWidgetShows)
{
    RichEditForm f;
    // The handle exists before loading, so both loads update a live widget.
    f.edit->HandleNeeded();
    f.edit->LoadFromRtf(HelpText());
    // The only colour entry is \red255\green64\blue64, so \cf0 is Red here.
    f.edit->LoadFromRtf("{\\rtf1{\\colortbl\\red255\\green64\\blue64;}\\cf0\\b Only red}");
    EXPECT_EQ(f.edit->Content().ParagraphTexts(), std::vector<std::string>{"Only red"});
    const TBitmap shown = f.Paint();
    EXPECT_GT(CountNear(shown, Red), 20);
    // No Yellow pixels remain, so the second load replaced the help text instead of appending to
    // it.
    EXPECT_EQ(CountNear(shown, Yellow), 0);
}

TEST(RichEdit, RefusedTextRaisesAndKeepsTheContent)
{
    RichEditForm f;
    f.edit->LoadFromRtf(HelpText());
    f.edit->HandleNeeded();
    // Both refused loads throw. The edit keeps the earlier RTF text, its 12 parsed paragraphs and
    // its painted colours.
    EXPECT_THROW(f.edit->LoadFromRtf("{\\rtf1" + Nested(5000, "")), ERichTextError);
    EXPECT_THROW(f.edit->LoadFromRtf("plain words"), ERichTextError);
    EXPECT_EQ(f.edit->Rtf(), HelpText());
    EXPECT_EQ(f.edit->Content().Paragraphs.size(), 12u);
    EXPECT_GT(CountNear(f.Paint(), Yellow), 20);
}

// Scans rows from the bottom up and skips the rightmost 30 columns where the scroll bar paints.
// Returns the first row with a pixel within 60 of black, or -1 if there is none.
int LowestInkRow(const TBitmap& bitmap)
{
    for (int y = bitmap.Height() - 1; y >= 0; --y)
        for (int x = 0; x < bitmap.Width() - 30; ++x)
            if (Near(bitmap.Pixel(x, y), clBlack, 60)) return y;
    return -1;
}

TEST(RichEdit, AnEmptyLineIsAsHighAsItsMark)
{
    int lowest[2];
    for (int large : {0, 1}) {
        RichEditForm f;
        // \fs96 sets the empty middle paragraph's mark to 48 points, and \fs24 returns b to 12.
        f.edit->LoadFromRtf(std::string("{\\rtf1 a\\par") + (large ? "\\fs96" : "") + "\\par\\fs24 b}");
        lowest[large] = LowestInkRow(f.Paint());
    }
    // A 48-point empty line must push b more than 20 pixels lower than a 12-point empty line does.
    EXPECT_GT(lowest[1], lowest[0] + 20) << "a 48-point empty line pushes the next one down";
}

TEST(RichEdit, VerticalScrollBarShowsEvenForShortText)
{
    // The same short text with and without a vertical scroll bar.
    for (TScrollStyle bars : {ssNone, ssVertical}) {
        RichEditForm f;
        f.edit->SetScrollBars(bars);
        f.edit->LoadFromRtf("{\\rtf1 Short}");
        const TBitmap shown = f.Paint();
        // Right of the text and inside the frame, only a scroll bar paints.
        const TRect strip{shown.Width() - 12, 20, shown.Width() - 4, shown.Height() - 20};
        const int background = CountNear(shown, LightGrey, strip);
        if (bars == ssNone)
            EXPECT_EQ(background, strip.Width() * strip.Height());
        else
            EXPECT_LT(background, strip.Width() * strip.Height() / 2);
    }
}

TEST(RichEdit, LayoutSetsItsProperties)
{
    // Needed so the layout reader can create a TRichEdit from its class name.
    RegisterRichEdit();
    OwnedForm<> form;
    ReadLayoutText(*form, R"(object F: TForm
  object Help: TRichEdit
    Left = 0
    Top = 24
    Width = 305
    Height = 73
    Color = $00DDDDDD
    ReadOnly = True
    ScrollBars = ssVertical
    WordWrap = False
  end
end)");
    auto* help = dynamic_cast<TRichEdit*>(form->FindComponent("Help"));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->BoundsRect(), Bounds(0, 24, 305, 73));
    // The layout's $00DDDDDD reads as the same TColor value as LightGrey.
    EXPECT_EQ(help->Color(), LightGrey);
    EXPECT_TRUE(help->ReadOnly());
    EXPECT_EQ(help->ScrollBars(), ssVertical);
    EXPECT_FALSE(help->WordWrap());
}

// Damaged help texts are read or refused, never crash, and put no control character into the
// text; now and then one goes through the widget too.
TEST(RichText, DamagedHelpTextsAreReadOrRefused)
{
    const std::string help = HelpText(true);
    // A fixed seed makes every run apply the same edits, so a failure can be reproduced.
    std::mt19937 random(4408);
    // Mostly characters with meaning in RTF, plus two bytes above 0x7F.
    const std::string alphabet = "{}\\';-0123456789abcdfilprsu* ~\r\n\x80\xff";
    for (int round = 0; round < 3000; ++round) {
        std::string rtf = help;
        // Between 1 and 6 edits per round. Each erase removes at most 12 characters, so the help
        // text never comes near empty and the modulo by its size stays valid.
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            const size_t at = random() % rtf.size();
            switch (random() % 3) {
            case 0: rtf[at] = alphabet[random() % alphabet.size()]; break;
            // std::string::erase stops at the end of the string when the count runs past it.
            case 1: rtf.erase(at, 1 + random() % 12); break;
            default: rtf.insert(at, 1, alphabet[random() % alphabet.size()]);
            }
        }
        try {
            for (const std::string& text : ParseRichText(rtf).ParagraphTexts())
                for (const char c : text) ASSERT_TRUE(c == '\t' || c == '\n' || static_cast<unsigned char>(c) >= 0x20) << rtf;
        } catch (const ERichTextError&) {
            // Refused texts are not loaded into the widget.
            continue;
        }
        // Every 300th round, if the text was read, it also goes through LoadFromRtf and a paint.
        if (round % 300 == 0) {
            RichEditForm f;
            f.edit->LoadFromRtf(rtf);
            f.Paint();
        }
    }
}

}  // namespace
