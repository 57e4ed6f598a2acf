/*
 * Flattens rich text for reading: a paragraph's text joins its runs, and the document lists either
 * all runs or each paragraph's text, in paragraph order.
 */
#include "RichText.h"

std::string TRichTextParagraph::Text() const
{
    std::string text;
    for (const TRichTextRun& run : Runs) text += run.Text;
    return text;
}

std::vector<TRichTextRun> TRichText::Runs() const
{
    std::vector<TRichTextRun> runs;
    // Runs are copied without merging, so same-looking neighbours in adjacent paragraphs stay
    // separate runs.
    for (const TRichTextParagraph& paragraph : Paragraphs) runs.insert(runs.end(), paragraph.Runs.begin(), paragraph.Runs.end());
    return runs;
}

std::vector<std::string> TRichText::ParagraphTexts() const
{
    std::vector<std::string> texts;
    for (const TRichTextParagraph& paragraph : Paragraphs) texts.push_back(paragraph.Text());
    return texts;
}
