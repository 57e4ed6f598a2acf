#include "RichEdit.h"

TRichEdit::TRichEdit(TComponent* owner) : TNativeControl(owner) { SetBounds(0, 0, 185, 89); }

void TRichEdit::LoadFromRtf(const std::string& rtf)
{
    TRichText content = ParseRichText(rtf);
    rtf_ = rtf;
    content_ = std::move(content);
    if (auto* h = NativeHandle<TRichEditHandle>()) h->SetRichText(rtf_);
}

bool TRichEdit::Wraps() const { return wordWrap_ && scrollBars_ != ssHorizontal && scrollBars_ != ssBoth; }

void TRichEdit::SetReadOnly(bool value)
{
    if (!ChangeValue(readOnly_, value)) return;
    if (auto* h = NativeHandle<TRichEditHandle>()) h->SetReadOnly(value);
}

void TRichEdit::SetScrollBars(TScrollStyle value)
{
    if (!ChangeValue(scrollBars_, value)) return;
    if (auto* h = NativeHandle<TRichEditHandle>()) {
        h->SetScrollBars(value);
        h->SetWordWrap(Wraps());
    }
}

void TRichEdit::SetWordWrap(bool value)
{
    if (!ChangeValue(wordWrap_, value)) return;
    if (auto* h = NativeHandle<TRichEditHandle>()) h->SetWordWrap(Wraps());
}

std::unique_ptr<TWinHandle> TRichEdit::CreateHandle() { return NewRichEditHandle(this); }

void TRichEdit::InitializeHandle()
{
    TNativeControl::InitializeHandle();
    auto* h = NativeHandle<TRichEditHandle>();
    h->SetReadOnly(readOnly_);
    h->SetScrollBars(scrollBars_);
    h->SetWordWrap(Wraps());
    h->SetRichText(rtf_);
}
