/*
 * Fills a QTextDocument from a TRichText in one edit block. Each paragraph becomes a block whose
 * character format comes from its mark, and each run is inserted as text in its own format.
 */
#include "RichTextDocument.h"

#include <QFont>
#include <QTextCursor>
#include <QTextDocument>

#include "../RichText.h"

namespace {

QTextCharFormat CharFormat(const TRichTextFormat& format)
{
    QTextCharFormat chars;
    chars.setFontWeight(format.Bold ? QFont::Bold : QFont::Normal);
    chars.setFontItalic(format.Italic);
    chars.setFontUnderline(format.Underline);
    chars.setFontPointSize(format.Size);
    // The default text colour sets no foreground, which leaves the document's own. Other colours
    // are unpacked with red in the low byte.
    if (format.Color != clWindowText)
        chars.setForeground(QColor(format.Color & 0xFF, (format.Color >> 8) & 0xFF, (format.Color >> 16) & 0xFF));
    if (!format.FontName.empty()) chars.setFontFamilies({QString::fromStdString(format.FontName)});
    return chars;
}

QTextCharFormat MarkFormat(const std::optional<TRichTextFormat>& mark) { return mark ? CharFormat(*mark) : QTextCharFormat(); }

}  // namespace

void ShowRichText(const TRichText& text, QTextDocument& document)
{
    document.clear();
    QTextCursor cursor(&document);
    // One edit block: otherwise Qt lays out the paragraph after every insertion, and a long
    // paragraph of many runs takes quadratic time.
    cursor.beginEditBlock();
    for (size_t i = 0; i < text.Paragraphs.size(); ++i) {
        const TRichTextParagraph& paragraph = text.Paragraphs[i];
        // The cleared document already holds one empty block. The first paragraph reuses it, and
        // only later paragraphs insert a block.
        if (i > 0)
            cursor.insertBlock(QTextBlockFormat(), MarkFormat(paragraph.Mark));
        else if (paragraph.Mark)
            cursor.setBlockCharFormat(CharFormat(*paragraph.Mark));
        for (const TRichTextRun& run : paragraph.Runs)
            cursor.insertText(QString::fromStdString(run.Text).replace(u'\n', QChar::LineSeparator), CharFormat(run));
    }
    // A trailing mark adds an empty last block in the last paragraph's mark format.
    if (text.EndsWithMark) cursor.insertBlock(QTextBlockFormat(), MarkFormat(text.Paragraphs.back().Mark));
    cursor.endEditBlock();
}
