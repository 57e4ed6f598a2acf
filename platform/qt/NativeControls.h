#pragma once

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QSizeGrip>

#include "../ComCtrls.h"
#include "../StdCtrls.h"
#include "QtGraphics.h"
#include "QtHandle.h"

// The character a key press types in the classic library: the key's text, or the control
// character of Ctrl+letter, Backspace (8), Enter (13) and Esc (27); 0 when it types none.
// Latin-1 stands for itself; any other character comes as '?'.
char ClassicChar(const QKeyEvent& event);
// Sends the mouse input of every standard widget, and the keys of every bound widget, to its
// control as messages.
void InstallNativeInput();
// The classic scroll bars of a multi-line editor: those asked for always shown, the others never.
void ApplyScrollBars(QAbstractScrollArea* editor, TScrollStyle scrollBars);

// A line edit whose typing all passes the control's key handling.
class EditWidget : public QLineEdit {
public:
    explicit EditWidget(TEdit* edit) : edit_(edit) {}

protected:
    // Committed text is typed, a character at a time, through the key filter.
    void inputMethodEvent(QInputMethodEvent* event) override;
    // A drop is a paste: it goes on only if the control lets Ctrl+V through.
    void dropEvent(QDropEvent* event) override;

private:
    TEdit* edit_;
};

// A check box whose clicks the control decides, as the classic toggle does.
class CheckBoxWidget : public QCheckBox {
public:
    explicit CheckBoxWidget(TCheckBox* check) : check_(check) {}

protected:
    void nextCheckState() override;

private:
    TCheckBox* check_;
};

// A size grip that works but paints nothing: the status bar paints its own.
class HiddenSizeGrip : public QSizeGrip {
public:
    using QSizeGrip::QSizeGrip;

protected:
    void paintEvent(QPaintEvent*) override {}
};

// A handle over a standard widget: the control's font and colour go to the palette roles the
// widget paints its face and its text with.
template <class Interface>
class NativeHandle : public QtHandle, public Interface {
public:
    NativeHandle(QWidget* widget, TWinControl* control, QPalette::ColorRole face, QPalette::ColorRole text)
        : QtHandle(widget, control), face_(face), text_(text)
    {
    }

    void SetFont(const TFont& font) override
    {
        Widget()->setFont(ToQFont(font));
        SetRole(text_, font.Color);
    }
    void SetColor(TColor color) override { SetRole(face_, color); }

private:
    // Disabled widgets keep the style's greyed look.
    void SetRole(QPalette::ColorRole role, TColor color)
    {
        QPalette palette = Widget()->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, role, ToQColor(color));
        Widget()->setPalette(palette);
    }

    QPalette::ColorRole face_;
    QPalette::ColorRole text_;
};
