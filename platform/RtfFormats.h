#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RichText.h"

// The character format that RTF control words set, scoped by groups.
struct RtfCharState {
    static constexpr int DefaultHalfPoints = 24;
    // From 1 to 1638 points, the sizes word processors offer.
    static int ClampedSize(int halfPoints) { return halfPoints < 2 ? 2 : halfPoints > 3276 ? 3276 : halfPoints; }

    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = DefaultHalfPoints;
    int color = -1;  // an index into the colour table; -1: automatic
    int font = -1;   // a number in the font table; -1: the document's default font
    friend bool operator==(const RtfCharState&, const RtfCharState&) = default;
};

// The document's font and colour tables, and the format they make of a character state.
class RtfFormats {
public:
    void SetDefaultFont(int number) { defaultFont_ = number; }
    void BeginFont(int number);
    void AddToFontName(char16_t c) { fontName_ += c; }
    void EndFont();

    void SetRed(int value) { SetComponent(red_, value); }
    void SetGreen(int value) { SetComponent(green_, value); }
    void SetBlue(int value) { SetComponent(blue_, value); }
    // An entry with no component set is the automatic colour.
    void EndColor();

    TRichTextFormat Format(const RtfCharState& state) const;

private:
    void SetComponent(int& component, int value);

    std::map<int, std::string> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = 0;
    std::u16string fontName_;
    std::vector<std::optional<TColor>> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorSet_ = false;
};

// Writes text into paragraphs of runs, one run for each stretch of one look. Characters the
// control would take for structure, control characters and broken surrogate pairs never
// reach the text.
class RtfTextWriter {
public:
    RtfTextWriter(TRichText& text, const RtfFormats& formats) : text_(text), formats_(formats) {}

    void Add(char16_t unit, const RtfCharState& state);
    // Ends the paragraph in the state's format, which its mark, and so an empty line, takes.
    void Paragraph(const RtfCharState& state);
    // Ends the text: what follows the last mark is a paragraph when it holds anything.
    void Finish();

private:
    void Append(char16_t unit);
    void Flush();

    TRichText& text_;
    const RtfFormats& formats_;
    TRichTextParagraph paragraph_;
    std::u16string pending_;
    RtfCharState pendingState_;
    char16_t highSurrogate_ = 0;
};
