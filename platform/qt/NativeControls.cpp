#include "NativeControls.h"

#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <limits>
#include <optional>
#include <utility>

#include "../Application.h"
#include "QtInput.h"
#include "Surface.h"

namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The key event that types this classic character.
QKeyEvent KeyEventFor(char key)
{
    const auto c = static_cast<unsigned char>(key);
    switch (c) {
    case 8: return {QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(char16_t(c)))};
    case 13: return {QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(QChar(char16_t(c)))};
    case 27: return {QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(char16_t(c)))};
    default: break;
    }
    // The other control characters are Ctrl+letter: copy, cut, paste and the rest.
    if (c < 32) return {QEvent::KeyPress, Qt::Key_A + c - 1, Qt::ControlModifier, QString(QChar(char16_t(c)))};
    return {QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QLatin1Char(key))};
}

class ButtonHandle : public NativeHandle<TButtonHandle> {
public:
    explicit ButtonHandle(TButton* button)
        : NativeHandle(new QPushButton, button, QPalette::Button, QPalette::ButtonText)
    {
        QObject::connect(Button(), &QPushButton::clicked, Button(), [button] { Guarded([&] { button->Click(); }); });
    }

    void SetText(const std::string& text) override { Button()->setText(ToQString(text)); }
    void SetDefault(bool isDefault) override
    {
        Button()->setDefault(isDefault);
        Button()->setAutoDefault(isDefault);
    }

private:
    QPushButton* Button() const { return static_cast<QPushButton*>(Widget()); }
};

class EditHandle : public NativeHandle<TEditHandle> {
public:
    explicit EditHandle(TEdit* edit) : NativeHandle(new EditWidget(edit), edit, QPalette::Base, QPalette::Text)
    {
        // The classic edit takes text of any length.
        Edit()->setMaxLength(std::numeric_limits<int>::max());
        // Text set by code changes silently, so whatever arrives here the user did: typing,
        // pasting, undoing, or an assistive tool.
        QObject::connect(Edit(), &QLineEdit::textChanged, Edit(), [edit](const QString& text) {
            Guarded([&] { edit->NativeTextChanged(text.toStdString()); });
        });
    }

    void SetText(const std::string& text) override
    {
        const QString value = ToQString(text);
        if (Edit()->text() == value) return;
        const QSignalBlocker silent(Edit());
        Edit()->setText(value);
        Edit()->setCursorPosition(0);
    }
    int SelStart() const override
    {
        return Edit()->hasSelectedText() ? Edit()->selectionStart() : Edit()->cursorPosition();
    }
    int SelLength() const override { return static_cast<int>(Edit()->selectedText().size()); }
    void SetSelection(int start, int length) override
    {
        if (length > 0)
            Edit()->setSelection(start, length);
        else
            Edit()->setCursorPosition(start);
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(Widget()); }
};

class MemoHandle : public NativeHandle<TMemoHandle> {
public:
    explicit MemoHandle(TMemo* memo) : NativeHandle(new QPlainTextEdit, memo, QPalette::Base, QPalette::Text)
    {
        QPlainTextEdit* editor = Editor();
        QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [editor, memo] {
            Guarded([&] { memo->NativeTextChanged(editor->toPlainText().replace('\n', "\r\n").toStdString()); });
        });
    }

    void SetText(const std::string& text) override
    {
        const QString value = ToQString(text).replace("\r\n", "\n");
        if (Editor()->toPlainText() == value) return;
        const QSignalBlocker silent(Editor());
        Editor()->setPlainText(value);
    }
    void SetReadOnly(bool readOnly) override { Editor()->setReadOnly(readOnly); }
    void SetScrollBars(TScrollStyle scrollBars) override { ApplyScrollBars(Editor(), scrollBars); }
    void SetWordWrap(bool wrap) override
    {
        Editor()->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }

private:
    QPlainTextEdit* Editor() const { return static_cast<QPlainTextEdit*>(Widget()); }
};

class ComboBoxHandle : public NativeHandle<TComboBoxHandle> {
public:
    explicit ComboBoxHandle(TComboBox* combo) : NativeHandle(new QComboBox, combo, QPalette::Base, QPalette::Text)
    {
        Combo()->setEditable(true);
        // Typing completes nothing and adds no item; the control decides what the text selects.
        Combo()->setCompleter(nullptr);
        Combo()->setInsertPolicy(QComboBox::NoInsert);
        Combo()->setMaxVisibleItems(8);
        // A pick also moves the current item first; the model hears it once. A current item
        // moved any other way (an assistive tool's selection) is a pick too.
        QObject::connect(Combo(), &QComboBox::currentIndexChanged, Combo(), [this, combo](int index) {
            if (index < 0 || index == combo->ItemIndex()) return;
            pickedByMove_ = index;
            QTimer::singleShot(0, Combo(), [this] { pickedByMove_ = -1; });
            Guarded([&] { combo->NativeItemPicked(index); });
        });
        QObject::connect(Combo(), &QComboBox::activated, Combo(), [this, combo](int index) {
            if (std::exchange(pickedByMove_, -1) == index) return;
            Guarded([&] { combo->NativeItemPicked(index); });
        });
        QObject::connect(Combo()->lineEdit(), &QLineEdit::textEdited, Combo(), [combo](const QString& text) {
            Guarded([&] { combo->NativeTextEdited(text.toStdString()); });
        });
    }

    void SetText(const std::string& text) override
    {
        const QString value = ToQString(text);
        if (Combo()->lineEdit()->text() == value) return;
        const QSignalBlocker silent(Combo());
        Combo()->lineEdit()->setText(value);
    }
    void SetItems(const std::vector<std::string>& items) override
    {
        KeepingText([&] {
            Combo()->clear();
            for (const std::string& item : items) Combo()->addItem(ToQString(item));
        });
    }
    void SetItemIndex(int index) override
    {
        KeepingText([&] { Combo()->setCurrentIndex(index); });
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(Widget()); }

    int pickedByMove_ = -1;

    // The widget puts an item's text into its edit part when its current item changes; the
    // control's text and the caret stay where they are.
    template <class Change>
    void KeepingText(Change change)
    {
        const QSignalBlocker silent(Combo());
        QLineEdit* line = Combo()->lineEdit();
        const QString text = line->text();
        const int caret = line->cursorPosition();
        change();
        if (line->text() == text) return;
        line->setText(text);
        line->setCursorPosition(caret);
    }
};

class CheckBoxHandle : public NativeHandle<TCheckBoxHandle> {
public:
    explicit CheckBoxHandle(TCheckBox* check)
        : NativeHandle(new CheckBoxWidget(check), check, QPalette::Button, QPalette::WindowText)
    {
        // The box fills its background in the control's colour.
        Widget()->setAutoFillBackground(true);
        // A change the control did not make (an assistive tool's toggle) is the user's too:
        // it reaches the model, which runs what a click runs. The control's own are silent.
        QObject::connect(Box(), &QCheckBox::toggled, Box(), [check](bool checked) {
            if (checked != check->Checked()) Guarded([&] { check->SetChecked(checked); });
        });
    }

    void SetText(const std::string& text) override { Box()->setText(ToQString(text)); }
    void SetState(TCheckBoxState state) override
    {
        const QSignalBlocker silent(Box());
        Box()->setCheckState(state == cbChecked  ? Qt::Checked
                             : state == cbGrayed ? Qt::PartiallyChecked
                                                 : Qt::Unchecked);
    }

private:
    QCheckBox* Box() const { return static_cast<QCheckBox*>(Widget()); }
};

class StatusBarHandle : public QtHandle, public TStatusBarHandle {
public:
    explicit StatusBarHandle(TStatusBar* bar)
        : QtHandle(new Surface(bar, nullptr), bar), grip_(new HiddenSizeGrip(Widget()))
    {
    }

    void SetSizeGrip(const TRect& area) override
    {
        grip_->setGeometry(area.Left, area.Top, area.Width(), area.Height());
        grip_->setVisible(!area.IsEmpty());
    }

private:
    HiddenSizeGrip* grip_;  // a child of the surface, which owns it
};

}  // namespace

void ApplyScrollBars(QAbstractScrollArea* editor, TScrollStyle scrollBars)
{
    const bool vertical = scrollBars == ssVertical || scrollBars == ssBoth;
    const bool horizontal = scrollBars == ssHorizontal || scrollBars == ssBoth;
    editor->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

char ClassicChar(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Alt combinations choose menus; they type nothing.
    if (modifiers & Qt::AltModifier) return 0;
    const int key = event.key();
    if (modifiers & Qt::ControlModifier)
        return key >= Qt::Key_A && key <= Qt::Key_Z ? static_cast<char>(key - Qt::Key_A + 1) : 0;
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty()) return 0;
    const char16_t c = text.at(0).unicode();
    if (c < 32 || c == 127) return 0;
    return c <= 0xFF ? static_cast<char>(c) : '?';
}

void EditWidget::inputMethodEvent(QInputMethodEvent* event)
{
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The composition ends first; what the input method replaces goes with it.
    QInputMethodEvent end;
    end.setCommitString({}, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&end);
    const QPointer<EditWidget> alive(this);
    for (const char32_t c : commit.toUcs4()) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1));
        QCoreApplication::sendEvent(this, &typed);
        if (!alive) return;
    }
    // A composition that goes on shows again.
    if (!event->preeditString().isEmpty()) {
        QInputMethodEvent preedit(event->preeditString(), event->attributes());
        QLineEdit::inputMethodEvent(&preedit);
    }
    event->accept();
}

void EditWidget::dropEvent(QDropEvent* event)
{
    constexpr unsigned char Paste = 22;  // Ctrl+V
    TMessage paste{WM_CHAR, Paste, KeyData({ssCtrl})};
    bool goesOn = false;
    Guarded([&] { goesOn = edit_->PerformNative(paste); });
    if (!goesOn || paste.WParam != Paste) {
        event->ignore();
        return;
    }
    QLineEdit::dropEvent(event);
}

void CheckBoxWidget::nextCheckState()
{
    Guarded([&] { check_->Toggle(); });
}

namespace {

// The mouse on the standard widgets reaches their controls as messages before the widget
// handles it; a control that swallows one keeps it from the widget. Own-painted surfaces send
// their own.
class NativeMouse : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        unsigned msg = 0;
        const auto button = [event] { return ToMouseButton(static_cast<QMouseEvent*>(event)->button()); };
        switch (event->type()) {
        case QEvent::MouseMove: msg = WM_MOUSEMOVE; break;
        case QEvent::MouseButtonPress: msg = ButtonDownMessage(button()); break;
        case QEvent::MouseButtonRelease: msg = ButtonUpMessage(button()); break;
        case QEvent::MouseButtonDblClick: msg = ButtonDblClkMessage(button()); break;
        default: return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        TWinControl* control = widget ? ControlOfWidget(widget) : nullptr;
        if (!control || control->OwnPainted()) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // An event a child widget left goes on to its parent: the control has seen it.
        const Seen seen{control, event->type(), mouse->timestamp(), mouse->globalPosition().toPoint()};
        if (seen == lastSeen_) return false;
        lastSeen_ = seen;
        const auto* client = static_cast<const QWidget*>(control->Handle()->ClientWidget());
        const QPoint p = client->mapFromGlobal(mouse->globalPosition().toPoint());
        TMessage message{msg, MouseKeys(ToShiftState(mouse)), PointToLParam({p.x(), p.y()})};
        bool goesOn = false;
        Guarded([&] { goesOn = control->PerformNative(message); });
        return !goesOn;
    }

private:
    struct Seen {
        const TWinControl* control;
        QEvent::Type type;
        quint64 timestamp;
        QPoint where;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    Seen lastSeen_{nullptr, QEvent::None, 0, {}};
};

// Alt with a key chooses from a menu: no control hears it, no widget types it.
bool ChoosesMenu(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier) && !event.text().isEmpty();
}

// Tab and Shift+Tab walk the tab order; the widget passes them to its window unseen.
bool WalksTabOrder(const QKeyEvent& event)
{
    const int key = event.key();
    return (key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The keys of every bound widget, standard or own-painted, reach its control first: a press as
// WM_KEYDOWN and the WM_CHAR of what it types, a release as WM_KEYUP. A key the control takes
// does nothing in the widget; a character its handler replaced is typed in its place.
class NativeKeys : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || replacing_) return false;
        auto& key = static_cast<QKeyEvent&>(*event);
        // A key the widget left goes on to its parents as the same event: the control has heard
        // it. The next key may come in the same memory, so the time tells them apart.
        if (event == delivery_.event && key.timestamp() == delivery_.timestamp && delivery_.receiver &&
            widget != delivery_.receiver && widget->isAncestorOf(delivery_.receiver)) {
            delivery_.receiver = widget;
            return false;
        }
        delivery_ = {event, key.timestamp(), widget};
        TWinControl* control = ControlOfWidget(widget);
        if (!control || WalksTabOrder(key)) return false;
        if (ChoosesMenu(key)) {
            key.ignore();
            return true;
        }
        if (type == QEvent::KeyRelease) return Taken(key, PerformKeyRelease(control, key));
        const std::optional<char> typed = PerformKeyPress(control, key);
        if (!typed || *typed == ClassicChar(key)) return Taken(key, typed.has_value());
        // The replacement goes its own way, up to the window if the widget leaves it.
        key.accept();
        if (!delivery_.receiver) return true;
        QKeyEvent replacement = KeyEventFor(*typed);
        replacing_ = true;
        QCoreApplication::sendEvent(widget, &replacement);
        replacing_ = false;
        return true;
    }

private:
    // A handler may have freed the widget: the key ends there too.
    bool Taken(QKeyEvent& event, bool goesOn) const
    {
        if (goesOn && delivery_.receiver) return false;
        event.accept();
        return true;
    }

    static std::optional<char> PerformKeyPress(TWinControl* control, const QKeyEvent& event)
    {
        const std::intptr_t keyData = KeyData(ToShiftState(&event));
        const char typed = ClassicChar(event);
        TMessage down{WM_KEYDOWN, ToVirtualKey(event.key()), keyData};
        TMessage character{WM_CHAR, static_cast<unsigned char>(typed), keyData};
        bool goesOn = false;
        Guarded([&] { goesOn = control->PerformNative(down) && (typed == 0 || control->PerformNative(character)); });
        if (!goesOn) return std::nullopt;
        return static_cast<char>(character.WParam);
    }

    static bool PerformKeyRelease(TWinControl* control, const QKeyEvent& event)
    {
        TMessage up{WM_KEYUP, ToVirtualKey(event.key()), KeyData(ToShiftState(&event))};
        bool goesOn = false;
        Guarded([&] { goesOn = control->PerformNative(up); });
        return goesOn;
    }

    struct Delivery {
        const QEvent* event;
        quint64 timestamp;
        QPointer<QWidget> receiver;
    };
    Delivery delivery_{nullptr, 0, nullptr};
    bool replacing_ = false;
};

}  // namespace

void InstallNativeInput()
{
    auto* mouse = new NativeMouse;
    mouse->setParent(qApp);
    qApp->installEventFilter(mouse);
    auto* keys = new NativeKeys;
    keys->setParent(qApp);
    qApp->installEventFilter(keys);
}

namespace {

// The classic window hears the mouse move over it with no button down, so its widget and the
// widgets it is made of (an edit part, a viewport) report such moves too.
template <class H>
std::unique_ptr<TWinHandle> Tracked(std::unique_ptr<H> handle)
{
    auto* widget = static_cast<QWidget*>(handle->ClientWidget());
    widget->setMouseTracking(true);
    for (QWidget* part : widget->findChildren<QWidget*>()) part->setMouseTracking(true);
    return handle;
}

}  // namespace

std::unique_ptr<TWinHandle> NewButtonHandle(TButton* button) { return Tracked(std::make_unique<ButtonHandle>(button)); }
std::unique_ptr<TWinHandle> NewEditHandle(TEdit* edit) { return Tracked(std::make_unique<EditHandle>(edit)); }
std::unique_ptr<TWinHandle> NewMemoHandle(TMemo* memo) { return Tracked(std::make_unique<MemoHandle>(memo)); }
std::unique_ptr<TWinHandle> NewComboBoxHandle(TComboBox* combo)
{
    return Tracked(std::make_unique<ComboBoxHandle>(combo));
}
std::unique_ptr<TWinHandle> NewCheckBoxHandle(TCheckBox* check)
{
    return Tracked(std::make_unique<CheckBoxHandle>(check));
}
std::unique_ptr<TWinHandle> NewStatusBarHandle(TStatusBar* bar) { return std::make_unique<StatusBarHandle>(bar); }
