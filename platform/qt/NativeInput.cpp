/*
 * Drives the Qt widget behind a control the way the window system would. Keys, typed text and
 * mouse presses become Qt events sent straight to the control's client widget. Paste, menu choices
 * and tool tips go through the widget's own commands and events. Readers report what the widgets
 * show: text, check mark, menu bar entries, maximized state and cursor shape, plus the clipboard's
 * text. Each function looks the widget up anew, and those that meet a widget without the asked-for
 * feature throw EInvalidOperation.
 */
#include "../NativeInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QHelpEvent>
#include <QToolTip>

#include <algorithm>
#include <memory>
#include <optional>

#include "../Forms.h"
#include "../SysUtils.h"
#include "QtHandle.h"
#include "QtInput.h"

namespace {

// Every sender and reader works on the handle's client widget, cast from what ClientWidget
// returns.
QWidget* WidgetOf(TWinControl* control) { return static_cast<QWidget*>(control->Handle()->ClientWidget()); }

// Only Shift, Ctrl and Alt carry over; any other member of the shift state adds no modifier.
Qt::KeyboardModifiers ToModifiers(TShiftState shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift.Contains(ssShift)) modifiers |= Qt::ShiftModifier;
    if (shift.Contains(ssCtrl)) modifiers |= Qt::ControlModifier;
    if (shift.Contains(ssAlt)) modifiers |= Qt::AltModifier;
    return modifiers;
}

// Letter and digit keys share their codes with Qt's keys ('A' is both). Every other key is looked
// up in VirtualKeys, and a code found in neither throws rather than sending an unknown key.
int QtKey(unsigned short key)
{
    if (IsLetterOrDigitKey(key)) return key;
    for (auto [qtKey, virtualKey] : VirtualKeys)
        if (virtualKey == key) return qtKey;
    throw EInvalidOperation("No key has the code " + std::to_string(key));
}

// What an X11 keyboard types with the key: Ctrl+letter its control character.
QString KeyText(unsigned short key, TShiftState shift)
{
    // Ctrl with a letter types its control character: Ctrl+C gives 'C' - 'A' + 1 = 3. Ctrl with
    // any other key types nothing.
    if (shift.Contains(ssCtrl)) return key >= 'A' && key <= 'Z' ? QString(QChar(char16_t(key - 'A' + 1))) : QString();
    switch (key) {
    case VK_BACK: return "\b";
    case VK_RETURN: return "\r";
    case VK_ESCAPE: return "\x1b";
    case VK_SPACE: return " ";
    default: break;
    }
    // Letter keys arrive as capitals, so without Shift they type the lower-case letter: 'Q'
    // becomes 'q'. Keys such as arrows fall through to empty text.
    if (key >= 'A' && key <= 'Z') return QString(QChar(char16_t(shift.Contains(ssShift) ? key : key - 'A' + 'a')));
    if (key >= '0' && key <= '9') return QString(QChar(char16_t(key)));
    return {};
}

void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // A handler of the press may free the control, and its widget with it.
    const QPointer<QWidget> receiver(widget);
    // Press and release in one place of memory, key after key, as the toolkit delivers them
    // from the window system.
    static std::optional<QKeyEvent> event;
    // emplace destroys the previous event before building the next, so the static slot holds only
    // the latest event.
    event.emplace(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &*event);
    // If the press freed the widget, the QPointer has become null and no release is sent.
    if (!receiver) return;
    event.emplace(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &*event);
}

// A press, double click or release of one button; only that button is down meanwhile.
void SendMouse(QWidget* widget, QPoint at, QEvent::Type type, Qt::MouseButton button)
{
    const QPointF local(at);
    // A release reports no button down, and a press or double click reports only its own button. A
    // move passes NoButton and so reports none.
    const Qt::MouseButtons down = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, down, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The context menu of the text editor in the widget; none for widgets without one.
std::unique_ptr<QMenu> ContextMenu(QWidget* widget)
{
    // A combo box edits text in its line edit, so its menu comes from there. An uneditable combo
    // gives a null line edit, which the casts below turn into no menu.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) widget = combo->lineEdit();
    // The caller owns the created menu, and the unique_ptr frees it after use.
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return std::unique_ptr<QMenu>(line->createStandardContextMenu());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        return std::unique_ptr<QMenu>(plain->createStandardContextMenu());
    return nullptr;
}

QMenuBar* MenuBarOf(TForm* form)
{
    // Changes to the menu reach the bar after the current event.
    QApplication::processEvents();
    // Takes the first QMenuBar found anywhere under the form's top-level window.
    auto* bar = WidgetOf(form)->window()->findChild<QMenuBar*>();
    if (!bar) throw EInvalidOperation(form->Name() + " has no menu bar");
    return bar;
}

// Each submenu level adds one space of indent, so File > Open yields "File" then " Open". Captions
// are taken exactly as the actions hold them.
void ListEntries(const QList<QAction*>& actions, const std::string& indent, std::vector<std::string>& lines)
{
    for (QAction* action : actions) {
        lines.push_back(indent + action->text().toStdString());
        if (QMenu* submenu = action->menu()) ListEntries(submenu->actions(), indent + ' ', lines);
    }
}

}  // namespace

void NativeKey(TWinControl* control, unsigned short key, TShiftState shift)
{
    SendKey(WidgetOf(control), QtKey(key), ToModifiers(shift), KeyText(key, shift));
}

void NativeType(TWinControl* control, const std::string& text)
{
    QWidget* widget = WidgetOf(control);
    for (const QChar c : QString::fromStdString(text)) {
        // Only ASCII letters and digits press their own key, upper-cased so that 'a' sends Key_A.
        // Any other character, space included, is Key_unknown carrying the character as its text.
        // Shift goes only with capital letters.
        const int key = c.isLetterOrNumber() && c.unicode() < 128 ? int{c.toUpper().unicode()} : int{Qt::Key_unknown};
        SendKey(widget, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

void NativeClick(TWinControl* control, int x, int y, TMouseButton button)
{
    // Any button other than right or middle clicks the left one.
    const Qt::MouseButton qtButton = button == mbRight    ? Qt::RightButton
                                     : button == mbMiddle ? Qt::MiddleButton
                                                          : Qt::LeftButton;
    SendMouse(WidgetOf(control), {x, y}, QEvent::MouseButtonPress, qtButton);
    SendMouse(WidgetOf(control), {x, y}, QEvent::MouseButtonRelease, qtButton);
}

void NativeMouseMove(TWinControl* control, int x, int y)
{
    SendMouse(WidgetOf(control), {x, y}, QEvent::MouseMove, Qt::NoButton);
}

void NativeDoubleClick(TWinControl* control, int x, int y)
{
    QWidget* widget = WidgetOf(control);
    // Mirrors what Qt gets from a window system for a double click: a full click, then a
    // double-click event in place of the second press, then its release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease})
        SendMouse(widget, {x, y}, type, Qt::LeftButton);
}

void NativePaste(TWinControl* control)
{
    // Triggers the editor's own context-menu command rather than inserting the clipboard text
    // directly.
    const std::unique_ptr<QMenu> menu = ContextMenu(WidgetOf(control));
    if (menu)
        for (QAction* action : menu->actions())
            if (action->text().remove('&').section('\t', 0, 0) == "Paste") {
                action->trigger();
                return;
            }
    // Reached both when the widget has no editor menu and when its menu has no Paste entry.
    throw EInvalidOperation(control->Name() + " has no Paste command");
}

std::string NativeText(TWinControl* control)
{
    QWidget* widget = WidgetOf(control);
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->lineEdit()->text().toStdString();
    if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text().toStdString();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) return plain->toPlainText().toStdString();
    // Buttons and check boxes report their caption.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text().toStdString();
    throw EInvalidOperation(control->Name() + " shows no text of its own");
}

TCheckBoxState NativeCheckState(TWinControl* control)
{
    auto* box = qobject_cast<QCheckBox*>(WidgetOf(control));
    if (!box) throw EInvalidOperation(control->Name() + " has no check mark");
    switch (box->checkState()) {
    case Qt::Checked: return cbChecked;
    // Partially checked maps to the greyed state, and any other state reads as unchecked.
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

std::vector<std::string> NativeMenuBar(TForm* form)
{
    std::vector<std::string> lines;
    ListEntries(MenuBarOf(form)->actions(), "", lines);
    return lines;
}

// Each caption must equal a whole action text at its level, '&' included. Captions past an entry
// without a submenu meet an empty list and throw. Only the last entry is triggered, and an empty
// path triggers nothing.
void NativeMenuChoose(TForm* form, const std::vector<std::string>& path)
{
    QList<QAction*> actions = MenuBarOf(form)->actions();
    QAction* chosen = nullptr;
    for (const std::string& caption : path) {
        auto found = std::find_if(actions.begin(), actions.end(),
                                  [&](QAction* a) { return a->text().toStdString() == caption; });
        if (found == actions.end()) throw EInvalidOperation("The menu has no entry \"" + caption + "\"");
        chosen = *found;
        actions = chosen->menu() ? chosen->menu()->actions() : QList<QAction*>{};
    }
    if (chosen) chosen->trigger();
}

void NativeMaximize(TForm* form) { WidgetOf(form)->window()->showMaximized(); }

bool NativeMaximized(TForm* form) { return WidgetOf(form)->window()->isMaximized(); }

std::string NativeToolTip(TWinControl* control, int x, int y)
{
    QWidget* widget = WidgetOf(control);
    const QPoint local(x, y);
    QHelpEvent event(QEvent::ToolTip, local, widget->mapToGlobal(local));
    // Sent synchronously, so the widget's own tool-tip handling has run before the result is read.
    QApplication::sendEvent(widget, &event);
    // A tip that goes fades out for a while: an ignored request shows none.
    return event.isAccepted() && QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
}

// Compares the widget's current cursor shape with the shape CursorShape gives for the classic
// cursor number.
bool NativeCursorShows(TWinControl* control, int cursor) { return WidgetOf(control)->cursor().shape() == CursorShape(cursor); }

// Text crosses the clipboard as UTF-8 in both directions.
std::string ClipboardText() { return QApplication::clipboard()->text().toStdString(); }

void SetClipboardText(const std::string& text) { QApplication::clipboard()->setText(QString::fromStdString(text)); }
