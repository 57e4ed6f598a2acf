#pragma once

#include <memory>
#include <string>

#include "RichText.h"
#include "StdCtrls.h"

class TRichEditHandle : public TMemoHandle {
public:
    // Replaces the widget's content with what the RTF shows.
    virtual void SetRichText(const std::string& rtf) = 0;
};

// A text control that shows formatted text loaded from RTF. The control keeps the RTF, so a
// widget made later shows it too, and what it holds can be read without a widget.
class TRichEdit : public TNativeControl {
public:
    SETTINGS_CLASS(TRichEdit)
    explicit TRichEdit(TComponent* owner);

    // Replaces the content. RTF that cannot be read raises ERichTextError and the control
    // keeps what it showed.
    void LoadFromRtf(const std::string& rtf);
    const std::string& Rtf() const { return rtf_; }
    const TRichText& Content() const { return content_; }

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);

protected:
    std::unique_ptr<TWinHandle> CreateHandle() override;
    void InitializeHandle() override;

private:
    // A horizontal scroll bar turns wrapping off, as in the classic editor.
    bool Wraps() const;

    std::string rtf_;
    TRichText content_;
    bool readOnly_ = false;
    TScrollStyle scrollBars_ = ssNone;
    bool wordWrap_ = true;
};

std::unique_ptr<TWinHandle> NewRichEditHandle(TRichEdit* edit);

// Registers TRichEdit for the layout reader.
void RegisterRichEdit();
