/*
 * Backs the rich edit control with a QTextEdit. The control's rich text is laid into the editor's
 * document by ShowRichText, and read-only, scroll bar and word-wrap settings go straight to the
 * editor. Font and colour pass through NativeHandle to the Base and Text palette roles.
 */
#include <QTextEdit>

#include "../RichEdit.h"
#include "NativeControls.h"
#include "RichTextDocument.h"

namespace {

class RichEditHandle : public NativeHandle<TRichEditHandle> {
public:
    explicit RichEditHandle(TRichEdit* edit) : NativeHandle(new QTextEdit, edit, QPalette::Base, QPalette::Text)
    {
        // The document keeps no undo history, so neither loading rich text nor editing builds one.
        Editor()->document()->setUndoRedoEnabled(false);
    }

    void SetRichText(const TRichText& text) override { ShowRichText(text, *Editor()->document()); }
    void SetReadOnly(bool readOnly) override { Editor()->setReadOnly(readOnly); }
    void SetScrollBars(TScrollStyle scrollBars) override { ApplyScrollBars(Editor(), scrollBars); }
    // With wrapping on, lines break at the widget's width; with it off, lines run on and scroll
    // sideways.
    void SetWordWrap(bool wrap) override { Editor()->setLineWrapMode(wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap); }

private:
    QTextEdit* Editor() const { return static_cast<QTextEdit*>(Widget()); }
};

}  // namespace

std::unique_ptr<TWinHandle> NewRichEditHandle(TRichEdit* edit) { return std::make_unique<RichEditHandle>(edit); }
