/*
 * Reads controls as a screen reader would, through Qt's accessibility layer, and gives input that
 * only native paths deliver. AccessibleInterfaceOf supplies each control's interface;
 * AccessibleNodeOf copies one node into a TAccessibleNode, with FromQtState mapping its flags, and
 * RunAccessibleAction fires an action by name. WalkAccessibleTree counts every node reachable from
 * a form's window. The last two functions send an input-method commit or a text drop straight to
 * an edit's widget.
 */
#include "../AccessibleProbe.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMetaEnum>
#include <QMimeData>
#include <QWidget>

#include "../Forms.h"
#include "../StdCtrls.h"
#include "../SysUtils.h"
#include "AccessibleControls.h"

namespace {

// Only these six of Qt's flags are carried over; any other flag in s leaves no trace in the
// result.
TAccessibleState FromQtState(const QAccessible::State& s)
{
    TAccessibleState state;
    if (s.invisible) state.Include(asInvisible);
    if (s.disabled) state.Include(asUnavailable);
    if (s.focusable) state.Include(asFocusable);
    if (s.focused) state.Include(asFocused);
    if (s.checkable) state.Include(asCheckable);
    if (s.checked) state.Include(asChecked);
    return state;
}

// The handle's client widget; for a form it lies inside the top-level window, which window()
// reaches.
QWidget* WidgetOf(TWinControl* control) { return static_cast<QWidget*>(control->Handle()->ClientWidget()); }

// Everything a tool reads of a node, and of the nodes below it.
int Walk(QAccessibleInterface* iface)
{
    // A null or invalid child counts zero, so the walk goes on past it.
    if (!iface || !iface->isValid()) return 0;
    int count = 1;
    // Calls into the toolkit: none of them can be left out.
    iface->text(QAccessible::Name);
    iface->text(QAccessible::Description);
    iface->role();
    iface->rect();
    iface->state();
    if (QAccessibleActionInterface* actions = iface->actionInterface()) actions->actionNames();
    const int children = iface->childCount();
    // A root with two childless children returns 1 + 1 + 1 = 3.
    for (int i = 0; i < children; ++i) count += Walk(iface->child(i));
    return count;
}

}  // namespace

TAccessibleNode AccessibleNodeOf(TControl* control)
{
    TAccessibleNode node;
    QAccessibleInterface* iface = AccessibleInterfaceOf(control);
    // No interface gives a node with exists left false.
    if (!iface || !iface->isValid()) return node;
    node.exists = true;
    // The role's enumerator name from Qt's meta-object, such as "PushButton".
    node.role = QMetaEnum::fromType<QAccessible::Role>().valueToKey(iface->role());
    node.name = iface->text(QAccessible::Name).toStdString();
    node.description = iface->text(QAccessible::Description).toStdString();
    node.state = FromQtState(iface->state());
    if (QAccessibleActionInterface* actions = iface->actionInterface())
        for (const QString& action : actions->actionNames()) node.actions.push_back(action.toStdString());
    const QRect r = iface->rect();
    node.screen = Bounds(r.x(), r.y(), r.width(), r.height());
    node.childCount = iface->childCount();
    return node;
}

void RunAccessibleAction(TControl* control, const std::string& action)
{
    QAccessibleInterface* iface = AccessibleInterfaceOf(control);
    QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
    // Naming an action the interface does not list throws rather than calling doAction.
    if (!actions || !actions->actionNames().contains(QString::fromStdString(action)))
        throw EInvalidOperation(control->Name() + " offers no accessible action " + action);
    actions->doAction(QString::fromStdString(action));
}

// Starting at the top-level window takes in what surrounds the client surface as well.
int WalkAccessibleTree(TForm* form) { return Walk(QAccessible::queryAccessibleInterface(WidgetOf(form)->window())); }

int GraphicAccessibleCount() { return GraphicInterfaceCount(); }

void NativeInputMethodCommit(TEdit* edit, const std::string& utf8)
{
    // A commit with no preedit text, sent synchronously; EditWidget turns each committed character
    // into a key press.
    QInputMethodEvent event;
    event.setCommitString(QString::fromStdString(utf8));
    QCoreApplication::sendEvent(WidgetOf(edit), &event);
}

void NativeDropText(TEdit* edit, const std::string& utf8)
{
    QWidget* widget = WidgetOf(edit);
    QMimeData data;
    data.setText(QString::fromStdString(utf8));
    // The toolkit delivers a drop to the widget that took the drag when it came in.
    const QPoint end(widget->width() - 2, widget->height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
}
