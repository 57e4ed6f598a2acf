#pragma once

#include <QColor>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <map>
#include <optional>
#include <vector>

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

// The document's font and colour tables, and the Qt format they make of a character state.
class RtfFormats {
public:
    void SetDefaultFont(int number) { defaultFont_ = number; }
    void BeginFont(int number);
    void AddToFontName(char16_t c) { fontName_ += QChar(c); }
    void EndFont();

    void SetRed(int value) { SetComponent(red_, value); }
    void SetGreen(int value) { SetComponent(green_, value); }
    void SetBlue(int value) { SetComponent(blue_, value); }
    // An entry with no component set is the automatic colour.
    void EndColor();

    QTextCharFormat Format(const RtfCharState& state) const;

private:
    void SetComponent(int& component, int value);

    std::map<int, QString> fonts_;
    int defaultFont_ = 0;
    int fontNumber_ = 0;
    QString fontName_;
    std::vector<std::optional<QColor>> colors_;
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colorSet_ = false;
};

// Writes text into a document one run at a time rather than one character at a time.
// Characters that Qt would take for document structure, control characters and broken
// surrogate pairs never reach the document.
class RtfTextWriter {
public:
    // The whole reading is one edit block: otherwise Qt lays out the paragraph after every
    // insertion, and a long paragraph of many runs takes quadratic time.
    RtfTextWriter(QTextDocument& document, const RtfFormats& formats) : cursor_(&document), formats_(formats)
    {
        cursor_.beginEditBlock();
    }
    ~RtfTextWriter() { cursor_.endEditBlock(); }
    RtfTextWriter(const RtfTextWriter&) = delete;
    RtfTextWriter& operator=(const RtfTextWriter&) = delete;

    void Add(char16_t unit, const RtfCharState& state);
    // Ends the paragraph; its mark, and so an empty line, takes the state's format.
    void Paragraph(const RtfCharState& state);
    void Flush();

private:
    void Append(char16_t unit);

    QTextCursor cursor_;
    const RtfFormats& formats_;
    QString pending_;
    RtfCharState pendingState_;
    char16_t highSurrogate_ = 0;
};
