#pragma once

#include <string_view>

class QTextDocument;

// Appends what the RTF shows to the document: paragraphs, text and its character formats.
// Damaged RTF gives what could be read; RTF that cannot be read at all raises ERichTextError
// (RichText.h), and the document may then hold part of it.
void ReadRtf(std::string_view rtf, QTextDocument& document);
