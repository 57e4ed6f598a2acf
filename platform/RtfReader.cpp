#include <algorithm>
#include <array>
#include <vector>

#include "RichText.h"
#include "RtfFormats.h"
#include "RtfLexer.h"

namespace {

// Where a group's content goes. Nested groups inherit it, so everything inside a Skipped group is
// skipped too.
enum class Destination : std::uint8_t { Text, FontTable, ColorTable, Skipped };

struct GroupState {
    RtfCharState chars;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;  // characters that stand in for each \u character
};

constexpr char16_t ReplacementCharacter = 0xFFFD;

char16_t FromCp1252(unsigned char byte)
{
    static constexpr std::array<char16_t, 32> from80{
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    // Only bytes 0x80 to 0x9F go through the table. Every other byte keeps its value as the UTF-16
    // unit, so 0xE9 stays 0xE9.
    return byte >= 0x80 && byte < 0xA0 ? from80[byte - 0x80] : byte;
}

struct SpecialCharacter {
    std::string_view word;
    char16_t character;
};

// TextWord searches this table before it tries any formatting word.
constexpr std::array<SpecialCharacter, 11> SpecialCharacters{{{"emdash", 0x2014},
                                                             {"endash", 0x2013},
                                                             {"lquote", 0x2018},
                                                             {"rquote", 0x2019},
                                                             {"ldblquote", 0x201C},
                                                             {"rdblquote", 0x201D},
                                                             {"bullet", 0x2022},
                                                             {"emspace", 0x2003},
                                                             {"enspace", 0x2002},
                                                             {"tab", u'\t'},
                                                             // A line break that keeps the paragraph.
                                                             {"line", 0x2028}}};

// Destinations whose content is never shown, even when not marked with \*.
constexpr std::array<std::string_view, 21> SkippedDestinations{
    "info",      "stylesheet", "pict",    "object",   "header",     "headerl",           "headerr",
    "headerf",   "footer",     "footerl", "footerr",  "footerf",    "footnote",          "annotation",
    "fldinst",   "listtable",  "revtbl",  "rsidtbl",  "themedata",  "listoverridetable", "latentstyles"};

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : rtf_(rtf) {}

    TRichText Read();

private:
    void OpenGroup();
    void CloseGroup();
    void Token(const RtfToken& token);
    void Word(std::string_view word, bool hasParameter, int parameter);
    void TextWord(std::string_view word, bool hasParameter, int parameter);
    void Symbol(char symbol);
    void Text(std::string_view bytes);
    void Character(char16_t c);
    // Needs at least one open group. Read ensures this: the input must begin with a brace, and
    // Read stops as soon as the outer group closes.
    GroupState& State() { return groups_.back(); }

    std::string_view rtf_;
    std::vector<GroupState> groups_;
    TRichText text_;
    RtfFormats formats_;
    // Declared after text_ and formats_ so that both are constructed before the writer that refers
    // to them.
    RtfTextWriter writer_{text_, formats_};
    // Fallback characters after \u still to be dropped; a group's brace ends them.
    int fallbackLeft_ = 0;
};

TRichText RtfReader::Read()
{
    // Whitespace is allowed before {\rtf.
    const size_t start = rtf_.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos || rtf_.substr(start, 5) != "{\\rtf")
        throw ERichTextError("The text is not RTF: it does not start with {\\rtf");
    RtfLexer lexer(rtf_.substr(start));
    for (RtfToken token = lexer.Next(); token.kind != RtfToken::End; token = lexer.Next()) {
        Token(token);
        // What follows the document's closing brace is not part of it.
        if (groups_.empty()) break;
    }
    // Runs even when the input ends before the outer group is closed.
    writer_.Finish();
    return std::move(text_);
}

void RtfReader::Token(const RtfToken& token)
{
    switch (token.kind) {
    case RtfToken::GroupOpen: OpenGroup(); return;
    case RtfToken::GroupClose: CloseGroup(); return;
    // Text runs do their own fallback counting byte by byte, in Text.
    case RtfToken::Text: Text(token.word); return;
    default: break;
    }
    if (State().destination == Destination::Skipped) return;
    if (fallbackLeft_ > 0) {
        --fallbackLeft_;
        return;
    }
    switch (token.kind) {
    case RtfToken::Word: Word(token.word, token.hasParameter, token.parameter); return;
    case RtfToken::Symbol: Symbol(token.symbol); return;
    case RtfToken::HexByte: Character(FromCp1252(token.byte)); return;
    default: return;
    }
}

void RtfReader::OpenGroup()
{
    // A brace ends any fallback still pending, in the group being left and in the one being
    // opened.
    fallbackLeft_ = 0;
    if (groups_.size() >= static_cast<size_t>(MaxRichTextDepth))
        throw ERichTextError("The RTF nests groups more than " + std::to_string(MaxRichTextDepth) + " deep");
    // The first group starts from defaults; each later group starts from a copy of its parent.
    groups_.push_back(groups_.empty() ? GroupState{} : groups_.back());
}

void RtfReader::CloseGroup()
{
    fallbackLeft_ = 0;
    // A font entry may end with its group instead of a semicolon.
    if (State().destination == Destination::FontTable) formats_.EndFont();
    groups_.pop_back();
}

void RtfReader::Word(std::string_view word, bool hasParameter, int parameter)
{
    // These words skip their group in any destination, even inside the font table.
    if (std::find(SkippedDestinations.begin(), SkippedDestinations.end(), word) != SkippedDestinations.end()) {
        State().destination = Destination::Skipped;
        return;
    }
    if (word == "u") {
        // Negative values stand for the upper half of the 16-bit range.
        const int unit = parameter < 0 ? parameter + 0x10000 : parameter;
        Character(unit >= 0 && unit <= 0xFFFF ? static_cast<char16_t>(unit) : ReplacementCharacter);
        fallbackLeft_ = State().unicodeSkip;
    } else if (word == "uc") {
        State().unicodeSkip = std::max(parameter, 0);
    } else if (State().destination == Destination::FontTable) {
        // In the font table, every word except f is ignored, formatting words included.
        if (word == "f") formats_.BeginFont(parameter);
    } else if (State().destination == Destination::ColorTable) {
        if (word == "red") formats_.SetRed(parameter);
        if (word == "green") formats_.SetGreen(parameter);
        if (word == "blue") formats_.SetBlue(parameter);
    } else {
        TextWord(word, hasParameter, parameter);
    }
}

void RtfReader::TextWord(std::string_view word, bool hasParameter, int parameter)
{
    for (const SpecialCharacter& special : SpecialCharacters) {
        if (word == special.word) {
            Character(special.character);
            return;
        }
    }
    RtfCharState& chars = State().chars;
    // A toggle without a parameter, or with one other than 0, switches on.
    const bool on = !hasParameter || parameter != 0;
    // par passes the current formatting to the writer. fonttbl and colortbl change only this
    // group's destination, and the closing brace undoes that.
    if (word == "par")
        writer_.Paragraph(chars);
    else if (word == "plain")
        chars = RtfCharState{};
    else if (word == "b")
        chars.bold = on;
    else if (word == "i")
        chars.italic = on;
    else if (word == "ul")
        chars.underline = on;
    else if (word == "ulnone")
        chars.underline = false;
    else if (word == "fs")
        chars.halfPoints = hasParameter ? RtfCharState::ClampedSize(parameter) : RtfCharState::DefaultHalfPoints;
    else if (word == "cf")
        chars.color = parameter;
    else if (word == "f")
        chars.font = parameter;
    else if (word == "deff")
        formats_.SetDefaultFont(parameter);
    else if (word == "fonttbl")
        State().destination = Destination::FontTable;
    else if (word == "colortbl")
        State().destination = Destination::ColorTable;
    // The rest, \pard among them, sets nothing this reader keeps.
}

void RtfReader::Symbol(char symbol)
{
    switch (symbol) {
    case '\\':
    case '{':
    // An escaped brace or backslash is a literal character.
    case '}': Character(static_cast<char16_t>(symbol)); return;
    case '~': Character(0x00A0); return;  // non-breaking space
    case '-': Character(0x00AD); return;  // optional hyphen
    case '_': Character(0x2011); return;  // non-breaking hyphen
    // A destination this reader does not know; its group is skipped.
    case '*': State().destination = Destination::Skipped; return;
    // Any other symbol is ignored.
    default: return;
    }
}

void RtfReader::Text(std::string_view bytes)
{
    if (State().destination == Destination::Skipped) return;
    // Pending fallback characters are taken from the start of the run: with one pending, "?abc"
    // yields only abc.
    const size_t dropped = std::min(bytes.size(), static_cast<size_t>(fallbackLeft_));
    fallbackLeft_ -= static_cast<int>(dropped);
    for (const char byte : bytes.substr(dropped)) {
        const Destination destination = State().destination;
        // A semicolon ends a font or colour entry. In the body it is an ordinary character.
        if (byte == ';' && destination == Destination::FontTable)
            formats_.EndFont();
        else if (byte == ';' && destination == Destination::ColorTable)
            formats_.EndColor();
        else
            Character(FromCp1252(static_cast<unsigned char>(byte)));
    }
}

void RtfReader::Character(char16_t c)
{
    switch (State().destination) {
    // The colour table and skipped groups keep no characters. The colour table's content is
    // handled as semicolons in Text.
    case Destination::Text: writer_.Add(c, State().chars); return;
    case Destination::FontTable: formats_.AddToFontName(c); return;
    default: return;
    }
}

}  // namespace

// Throws ERichTextError when the text does not begin with {\rtf or nests groups too deeply.
TRichText ParseRichText(const std::string& rtf) { return RtfReader(rtf).Read(); }
