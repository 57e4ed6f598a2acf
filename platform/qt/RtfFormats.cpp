/*
 * Collects an RTF document's font and colour tables and turns a character state into a
 * QTextCharFormat for RtfTextWriter. The writer gathers consecutive units of one state into a
 * pending run. It inserts that run when the state changes, when a paragraph ends or when Flush is
 * called, so the last run needs a final Flush.
 */
#include "RtfFormats.h"

#include <QFont>

#include <algorithm>

void RtfFormats::BeginFont(int number)
{
    fontNumber_ = number;
    fontName_.clear();
}

void RtfFormats::EndFont()
{
    const QString name = fontName_.trimmed();
    // A blank name leaves the number out of the table; a repeated number takes the later name.
    if (!name.isEmpty()) fonts_[fontNumber_] = name;
    fontName_.clear();
}

void RtfFormats::SetComponent(int& component, int value)
{
    // Components are clamped, so 300 gives 255 and -5 gives 0. Setting any component makes the
    // entry a real colour.
    component = std::clamp(value, 0, 255);
    colorSet_ = true;
}

void RtfFormats::EndColor()
{
    // Entries are indexed by their order, and the components are reset for the next entry.
    colors_.push_back(colorSet_ ? std::optional<QColor>(QColor(red_, green_, blue_)) : std::nullopt);
    red_ = green_ = blue_ = 0;
    colorSet_ = false;
}

QTextCharFormat RtfFormats::Format(const RtfCharState& state) const
{
    QTextCharFormat format;
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setFontUnderline(state.underline);
    // Half points are halved, e.g. 21 gives 10.5 points.
    format.setFontPointSize(state.halfPoints / 2.0);
    // An index outside the table is the automatic colour, as is an empty entry.
    if (state.color >= 0 && static_cast<size_t>(state.color) < colors_.size() && colors_[state.color])
        format.setForeground(*colors_[state.color]);
    // A font of -1 uses the default font number; a number missing from the table sets no family.
    const auto font = fonts_.find(state.font < 0 ? defaultFont_ : state.font);
    if (font != fonts_.end()) format.setFontFamilies({font->second});
    return format;
}

namespace {

constexpr char16_t ReplacementCharacter = 0xFFFD;

bool Writable(char16_t c)
{
    // Control characters other than tab are dropped.
    if (c < 0x20) return c == u'\t';
    switch (c) {
    case 0x7F:    // delete
    case 0x2029:  // Qt's paragraph separator
    case 0xFDD0:  // Qt's frame markers
    case 0xFDD1:
    case 0xFFFC:  // Qt's object placeholder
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
    Append(unit);
}

void RtfTextWriter::Append(char16_t unit)
{
    // A high surrogate waits for the next unit. If a low one follows, the pair is written;
    // otherwise the high one becomes U+FFFD. A lone low surrogate also becomes U+FFFD, so D83D
    // followed by 'A' writes U+FFFD and then 'A'.
    if (IsLowSurrogate(unit) && highSurrogate_ != 0) {
        pending_ += QChar(highSurrogate_);
        pending_ += QChar(unit);
        highSurrogate_ = 0;
        return;
    }
    if (highSurrogate_ != 0) pending_ += QChar(ReplacementCharacter);
    highSurrogate_ = 0;
    if (IsHighSurrogate(unit))
        highSurrogate_ = unit;
    else
        pending_ += QChar(IsLowSurrogate(unit) ? ReplacementCharacter : unit);
}

void RtfTextWriter::Paragraph(const RtfCharState& state)
{
    Flush();
    const QTextCharFormat mark = formats_.Format(state);
    // The mark format is put on the ending block and carried into the new one.
    cursor_.setBlockCharFormat(mark);
    cursor_.insertBlock(QTextBlockFormat(), mark);
}

void RtfTextWriter::Flush()
{
    if (highSurrogate_ != 0) pending_ += QChar(ReplacementCharacter);
    highSurrogate_ = 0;
    if (pending_.isEmpty()) return;
    cursor_.insertText(pending_, formats_.Format(pendingState_));
    pending_.clear();
}
