#include <QTextEdit>

#include "../RichEdit.h"
#include "NativeControls.h"
#include "RtfReader.h"

namespace {

class RichEditHandle : public NativeHandle<TRichEditHandle> {
public:
    explicit RichEditHandle(TRichEdit* edit) : NativeHandle(new QTextEdit, edit, QPalette::Base, QPalette::Text)
    {
        Editor()->document()->setUndoRedoEnabled(false);
    }

    void SetRichText(const std::string& rtf) override
    {
        QTextDocument* document = Editor()->document();
        document->clear();
        // The control read this RTF before it came here, so it reads again.
        if (!rtf.empty()) ReadRtf(rtf, *document);
    }
    void SetReadOnly(bool readOnly) override { Editor()->setReadOnly(readOnly); }
    void SetScrollBars(TScrollStyle scrollBars) override { ApplyScrollBars(Editor(), scrollBars); }
    void SetWordWrap(bool wrap) override { Editor()->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }

private:
    QTextEdit* Editor() const { return static_cast<QTextEdit*>(Widget()); }
};

}  // namespace

std::unique_ptr<TWinHandle> NewRichEditHandle(TRichEdit* edit) { return std::make_unique<RichEditHandle>(edit); }
