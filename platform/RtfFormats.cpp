#include "RtfFormats.h"

#include <algorithm>

#include "Utf8.h"

namespace {

// White space as the toolkit trims it from a font name: Unicode's space separators, line
// and paragraph separators, and the C0 spaces.
bool IsSpace(char16_t c)
{
    return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

void RtfFormats::BeginFont(int number)
{
    fontNumber_ = number;
    fontName_.clear();
}

void RtfFormats::EndFont()
{
    const std::u16string_view name = Trimmed(fontName_);
    if (!name.empty()) fonts_[fontNumber_] = Utf8Of(name);
    fontName_.clear();
}

void RtfFormats::SetComponent(int& component, int value)
{
    component = std::clamp(value, 0, 255);
    colorSet_ = true;
}

void RtfFormats::EndColor()
{
    colors_.push_back(colorSet_ ? std::optional<TColor>(red_ | green_ << 8 | blue_ << 16) : std::nullopt);
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
}

TRichTextFormat RtfFormats::Format(const RtfCharState& state) const
{
    TRichTextFormat format;
    format.Bold = state.bold;
    format.Italic = state.italic;
    format.Underline = state.underline;
    format.Size = state.halfPoints / 2.0;
    // An index outside the table is the automatic colour, as is an empty entry.
    if (state.color >= 0 && static_cast<size_t>(state.color) < colors_.size() && colors_[state.color])
        format.Color = *colors_[state.color];
    const auto font = fonts_.find(state.font < 0 ? defaultFont_ : state.font);
    if (font != fonts_.end()) format.FontName = font->second;
    return format;
}

namespace {

constexpr char16_t ReplacementCharacter = 0xFFFD;
constexpr char16_t LineSeparator = 0x2028;

bool Writable(char16_t c)
{
    if (c < 0x20) return c == u'\t';
    switch (c) {
    case 0x7F:    // delete
    case 0x2029:  // a paragraph separator: paragraphs come from marks only
    case 0xFDD0:  // the toolkit's frame markers
    case 0xFDD1:
    case 0xFFFC:  // the toolkit's object placeholder
        return false;
    default: return true;
    }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void RtfTextWriter::Add(char16_t unit, const RtfCharState& state)
{
    if (!Writable(unit)) return;
    if (state != pendingState_) {
        Flush();
        pendingState_ = state;
    }
    Append(unit == LineSeparator ? u'\n' : unit);
}

void RtfTextWriter::Append(char16_t unit)
{
    if (IsLowSurrogate(unit) && highSurrogate_ != 0) {
        pending_ += highSurrogate_;
        pending_ += unit;
        highSurrogate_ = 0;
        return;
    }
    if (highSurrogate_ != 0) pending_ += ReplacementCharacter;
    highSurrogate_ = 0;
    if (IsHighSurrogate(unit))
        highSurrogate_ = unit;
    else
        pending_ += IsLowSurrogate(unit) ? ReplacementCharacter : unit;
}

void RtfTextWriter::Paragraph(const RtfCharState& state)
{
    Flush();
    paragraph_.Mark = formats_.Format(state);
    text_.Paragraphs.push_back({std::move(paragraph_.Runs), paragraph_.Mark});
    // The next paragraph keeps this mark until a mark of its own ends it.
    paragraph_.Runs.clear();
}

void RtfTextWriter::Finish()
{
    Flush();
    text_.EndsWithMark = paragraph_.Runs.empty() && !text_.Paragraphs.empty();
    if (!paragraph_.Runs.empty()) text_.Paragraphs.push_back(std::move(paragraph_));
}

void RtfTextWriter::Flush()
{
    if (highSurrogate_ != 0) pending_ += ReplacementCharacter;
    highSurrogate_ = 0;
    if (pending_.empty()) return;
    TRichTextRun run{formats_.Format(pendingState_), Utf8Of(pending_)};
    pending_.clear();
    std::vector<TRichTextRun>& runs = paragraph_.Runs;
    // Neighbours of one look are one run, whatever states gave them.
    if (!runs.empty() && static_cast<const TRichTextFormat&>(runs.back()) == run)
        runs.back().Text += run.Text;
    else
        runs.push_back(std::move(run));
}
