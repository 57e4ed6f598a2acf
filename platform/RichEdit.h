#pragma once

#include <memory>
#include <string>

#include "RichText.h"
#include "StdCtrls.h"

class TRichEditHandle : public TMemoHandle {
public:
    // Replaces the widget's content with the text as read.
    virtual void SetRichText(const TRichText& text) = 0;
};

// A text control that shows formatted text loaded from RTF. The control keeps the RTF, so a
// widget made later shows it too, and what it holds can be read without a widget.
class TRichEdit : public TCustomMemo {
public:
    SETTINGS_CLASS(TRichEdit)
    using TCustomMemo::TCustomMemo;

    // Replaces the content. RTF that cannot be read raises ERichTextError and the control
    // keeps what it showed.
    void LoadFromRtf(const std::string& rtf);
    const std::string& Rtf() const { return rtf_; }
    const TRichText& Content() const { return content_; }

protected:
    std::unique_ptr<TWinHandle> CreateHandle() override;
    void InitializeHandle() override;

private:
    std::string rtf_;
    TRichText content_;
};

std::unique_ptr<TWinHandle> NewRichEditHandle(TRichEdit* edit);

// Registers TRichEdit for the layout reader.
void RegisterRichEdit();
