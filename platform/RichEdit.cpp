/*
 * Keeps the RTF and its parsed content in the control, and hands the content to the widget
 * immediately if one exists, or later when one is made.
 */
#include "RichEdit.h"

void TRichEdit::LoadFromRtf(const std::string& rtf)
{
    // Parsing comes first, so a parse that throws leaves rtf_ and content_ unchanged.
    TRichText content = ParseRichText(rtf);
    rtf_ = rtf;
    content_ = std::move(content);
    if (auto* h = NativeHandle<TRichEditHandle>()) h->SetRichText(content_);
}

std::unique_ptr<TWinHandle> TRichEdit::CreateHandle() { return NewRichEditHandle(this); }

void TRichEdit::InitializeHandle()
{
    TCustomMemo::InitializeHandle();
    NativeHandle<TRichEditHandle>()->SetRichText(content_);
}
