#pragma once

#include <optional>
#include <string>
#include <vector>

#include "SysUtils.h"
#include "Types.h"

// Rich text that cannot be read at all: not rich text, or nested beyond the reader's limit.
class ERichTextError : public Exception {
    using Exception::Exception;
};

// How a stretch of rich text looks.
struct TRichTextFormat {
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    double Size = 12;  // points
    // Text without a colour of its own is shown in the window text colour.
    TColor Color = clWindowText;
    std::string FontName;  // empty: the control's font
    friend bool operator==(const TRichTextFormat&, const TRichTextFormat&) = default;
};

// A stretch of text in one character format, as the rich-text control holds it.
struct TRichTextRun : TRichTextFormat {
    std::string Text;  // UTF-8; a line break inside a paragraph is "\n"
    friend bool operator==(const TRichTextRun&, const TRichTextRun&) = default;
};

struct TRichTextParagraph {
    std::vector<TRichTextRun> Runs;
    // The format of the mark that ends the paragraph, which gives an empty paragraph its
    // height. A last paragraph without a mark of its own has the one before it; in text
    // without marks there is none, and the control's font applies.
    std::optional<TRichTextFormat> Mark;
    std::string Text() const;
};

struct TRichText {
    std::vector<TRichTextParagraph> Paragraphs;
    // A mark ends the last paragraph, so the control shows an empty line after it, in the
    // last paragraph's mark format.
    bool EndsWithMark = false;
    // Every paragraph's runs, in reading order.
    std::vector<TRichTextRun> Runs() const;
    std::vector<std::string> ParagraphTexts() const;
};

// Reads RTF as the rich-text control shows it. Damaged text gives what could be read; text
// that is not RTF, or nests groups deeper than MaxRichTextDepth, raises ERichTextError.
TRichText ParseRichText(const std::string& rtf);

constexpr int MaxRichTextDepth = 256;
