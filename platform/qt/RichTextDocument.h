#pragma once

class QTextDocument;
struct TRichText;

// Replaces the document's content with the rich text: its paragraphs with their marks, and
// each run in its format.
void ShowRichText(const TRichText& text, QTextDocument& document);
