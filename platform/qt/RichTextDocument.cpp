#include <QTextBlock>
#include <QTextDocument>

#include "../RichText.h"
#include "RtfReader.h"

namespace {

TRichTextRun RunOf(const QTextFragment& fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    TRichTextRun run;
    run.Text = fragment.text().replace(QChar::LineSeparator, u'\n').toStdString();
    run.Bold = format.fontWeight() >= QFont::Bold;
    run.Italic = format.fontItalic();
    run.Underline = format.fontUnderline();
    run.Size = format.fontPointSize();
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = format.foreground().color();
        run.Color = c.red() | (c.green() << 8) | (c.blue() << 16);
    }
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty()) run.FontName = families.first().toStdString();
    return run;
}

bool SameLook(const TRichTextRun& a, const TRichTextRun& b)
{
    return a.Bold == b.Bold && a.Italic == b.Italic && a.Underline == b.Underline && a.Size == b.Size &&
           a.Color == b.Color && a.FontName == b.FontName;
}

TRichTextParagraph ParagraphOf(const QTextBlock& block)
{
    TRichTextParagraph paragraph;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        TRichTextRun run = RunOf(it.fragment());
        // Qt may keep neighbours of one look apart; a reader sees one run.
        if (!paragraph.Runs.empty() && SameLook(paragraph.Runs.back(), run))
            paragraph.Runs.back().Text += run.Text;
        else
            paragraph.Runs.push_back(std::move(run));
    }
    return paragraph;
}

}  // namespace

TRichText ParseRichText(const std::string& rtf)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    ReadRtf(rtf, document);
    TRichText text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        text.Paragraphs.push_back(ParagraphOf(block));
    // The block after the last paragraph mark holds nothing of its own.
    if (!text.Paragraphs.empty() && text.Paragraphs.back().Runs.empty()) text.Paragraphs.pop_back();
    return text;
}
