/*
 * Connects the control model to Qt accessibility. A windowed control is represented by Qt's
 * interface for its client widget, which SurfaceFactory builds as a SurfaceAccessible that lists
 * the model's children. Graphic controls, which have no widget, each get a GraphicAccessible that
 * is registered in Qt's cache and found by control through GraphicInterfaces. Model changes arrive
 * at ControlChanged through the listener that InstallAccessibility sets; they are merged per
 * control in pending and sent from a zero-delay timer, and acGone removes a control's queued
 * changes and its interface.
 */
#include "AccessibleControls.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "../Application.h"
#include "../WinControl.h"
#include "FormWindow.h"
#include "InputBridge.h"
#include "Surface.h"

namespace {

QString ToQString(const std::string& text) { return QString::fromStdString(text); }

QAccessible::Role ToQtRole(TAccessibleRole role)
{
    switch (role) {
    case arPane: return QAccessible::Pane;
    case arClient: return QAccessible::Client;
    case arLabel: return QAccessible::StaticText;
    case arImage: return QAccessible::Graphic;
    case arButton: return QAccessible::Button;
    case arCheckBox: return QAccessible::CheckBox;
    case arStatusBar: return QAccessible::StatusBar;
    }
    // A role outside the switch is reported as a pane.
    return QAccessible::Pane;
}

void AddStates(QAccessible::State& state, TAccessibleState model)
{
    // Only sets flags; it never clears one the caller already set.
    if (model.Contains(asInvisible)) state.invisible = true;
    if (model.Contains(asUnavailable)) state.disabled = true;
    if (model.Contains(asFocusable)) state.focusable = true;
    if (model.Contains(asFocused)) state.focused = true;
    if (model.Contains(asCheckable)) state.checkable = true;
    if (model.Contains(asChecked)) state.checked = true;
}

// The widget a windowed control's children lie on, when it exists.
QWidget* ClientWidgetOf(TWinControl* control)
{
    // Handle() is reached only after HandleAllocated, so no window is made here.
    return control && control->HandleAllocated() ? static_cast<QWidget*>(control->Handle()->ClientWidget()) : nullptr;
}

// The interfaces made for graphic controls, by control; Qt's cache owns them.
std::unordered_map<const TControl*, QAccessible::Id>& GraphicInterfaces()
{
    static std::unordered_map<const TControl*, QAccessible::Id> interfaces;
    return interfaces;
}

// A control without a window: the model says what it is, its parent's widget where it is.
class GraphicAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit GraphicAccessible(TControl* control) : control_(control) {}
    void Forget() { control_ = nullptr; }

    // Everything below answers empty once Forget has run or the parent has no client widget.
    bool isValid() const override { return control_ && ClientWidgetOf(control_->Parent()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QWidget* widget = isValid() ? ClientWidgetOf(control_->Parent()) : nullptr;
        return widget ? widget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return control_ ? AccessibleInterfaceOf(control_->Parent()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!control_) return {};
        switch (t) {
        case QAccessible::Name: return ToQString(control_->AccessibleName());
        case QAccessible::Description: return ToQString(control_->AccessibleDescription());
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        QWidget* widget = isValid() ? ClientWidgetOf(control_->Parent()) : nullptr;
        if (!widget) return {};
        // Left and Top are in the parent's client coordinates, mapped here to the screen.
        return {widget->mapToGlobal(QPoint(control_->Left(), control_->Top())), QSize(control_->Width(), control_->Height())};
    }
    QAccessible::Role role() const override { return control_ ? ToQtRole(control_->AccessibleRole()) : QAccessible::NoRole; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (control_) AddStates(state, control_->AccessibleState());
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The action interface is offered only while the control names an action.
        const bool acts = control_ && !control_->AccessibleAction().empty();
        return type == QAccessible::ActionInterface && acts ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!control_ || control_->AccessibleAction().empty()) return {};
        return {ToQString(control_->AccessibleAction())};
    }
    void doAction(const QString& action) override
    {
        // A disabled control, or a name other than its one action, does nothing.
        if (!control_ || !control_->Enabled() || action != ToQString(control_->AccessibleAction())) return;
        Guarded([this] { control_->DoAccessibleAction(); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    TControl* control_;
};

// An own-painted window: its children are the model's, graphic and windowed, in paint order.
class SurfaceAccessible : public QAccessibleWidget {
public:
    SurfaceAccessible(QWidget* widget, TWinControl* control)
        : QAccessibleWidget(widget, ToQtRole(control->AccessibleRole())), control_(control)
    {
    }

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // Rebuilt on each call, so indexes follow the current list.
        const std::vector<TControl*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? AccessibleInterfaceOf(children[static_cast<size_t>(index)])
                                                                        : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<TControl*> children = Children();
        for (size_t i = 0; i < children.size(); ++i)
            if (AccessibleInterfaceOf(children[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The last painted lies on top.
        const std::vector<TControl*> children = Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            QAccessibleInterface* child = AccessibleInterfaceOf(*it);
            // Qt passes screen coordinates, and rect() gives screen coordinates too.
            if (child && !child->state().invisible && child->rect().contains(x, y)) return child;
        }
        return nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        // A form's client area keeps Qt's own texts.
        if (IsFormClient()) return QAccessibleWidget::text(t);
        switch (t) {
        case QAccessible::Name: return ToQString(control_->AccessibleName());
        case QAccessible::Description: return ToQString(control_->AccessibleDescription());
        default: return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        const TAccessibleState model = control_->AccessibleState();
        // Only the checkable and checked flags come from the model; the rest are the widget's
        // state as Qt sees it.
        state.checkable = model.Contains(asCheckable);
        state.checked = model.Contains(asChecked);
        return state;
    }

private:
    // The client area of a form goes by the window's title, as Qt names it.
    bool IsFormClient() const { return dynamic_cast<FormWindow*>(widget()->parentWidget()) != nullptr; }

    std::vector<TControl*> Children() const
    {
        std::vector<TControl*> children;
        for (TControl* c : control_->Controls()) {
            auto* window = dynamic_cast<TWinControl*>(c);
            // A windowed child without a window is left out: it has no widget, so it has no
            // interface.
            if (!window || window->HandleAllocated()) children.push_back(c);
        }
        return children;
    }

    TWinControl* control_;
};

QAccessibleInterface* SurfaceFactory(const QString&, QObject* object)
{
    auto* surface = dynamic_cast<Surface*>(object);
    TWinControl* control = surface ? ControlOfWidget(surface) : nullptr;
    // Null for any other object, so Qt represents it by other means.
    return control ? new SurfaceAccessible(surface, control) : nullptr;
}

// Changes are told once the handler that made them is done: by then the model is whole
// again (a popup closing is hidden after its close handler), and many changes of one
// control become one notice.
struct PendingChange {
    TControl* control;
    unsigned changes;
};
// One entry per control; changes holds one bit per TAccessibleChange value.
std::vector<PendingChange> pending;

void TellChange(TControl* control, TAccessibleChange change)
{
    QAccessibleInterface* iface = AccessibleInterfaceOf(control);
    if (!iface) return;
    switch (change) {
    case acState:
    case acEnabled: {
        // The event's state marks which flag changed: checked for acState, disabled for acEnabled.
        QAccessible::State changed;
        if (change == acState)
            changed.checked = true;
        else
            changed.disabled = true;
        QAccessibleStateChangeEvent event(iface, changed);
        QAccessible::updateAccessibility(&event);
        return;
    }
    case acName:
    case acText: {
        QAccessibleEvent event(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        return;
    }
    case acShown:
    case acHidden: {
        QAccessibleEvent event(iface, change == acShown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
        return;
    }
    // acGone is never queued, and ControlChanged handles it at once.
    case acGone: return;
    }
}

void FlushChanges()
{
    // Taken out before anything is told, so a change made while telling starts a new batch and its
    // own timer.
    const std::vector<PendingChange> changes = std::exchange(pending, {});
    for (const PendingChange& p : changes)
        for (unsigned c = acState; c < acGone; ++c)
            if (p.changes & (1u << c)) TellChange(p.control, static_cast<TAccessibleChange>(c));
}

void ForgetControl(TControl* control)
{
    // Queued notices for the control are dropped too, so none is sent for a freed control.
    std::erase_if(pending, [control](const PendingChange& p) { return p.control == control; });
    auto& interfaces = GraphicInterfaces();
    const auto found = interfaces.find(control);
    if (found == interfaces.end()) return;
    if (auto* iface = static_cast<GraphicAccessible*>(QAccessible::accessibleInterface(found->second))) {
        // The interface is cut from the control before Qt deletes it; the map entry is removed
        // even when Qt no longer knows the id.
        iface->Forget();
        QAccessible::deleteAccessibleInterface(found->second);
    }
    interfaces.erase(found);
}

void ControlChanged(TControl* control, TAccessibleChange change)
{
    if (change == acGone) {
        ForgetControl(control);
        return;
    }
    // Nothing is made for tools that are not there.
    if (!QAccessible::isActive()) return;
    // Windows announce themselves through Qt, all but the texts that only the model paints.
    const bool windowed = dynamic_cast<TWinControl*>(control) != nullptr;
    // Windowed controls report only name and text changes here.
    if (windowed && change != acName && change != acText) return;
    // Only the first queued change starts the timer, and later ones join its batch: three changes
    // to one control become one entry with three bits.
    if (pending.empty()) QTimer::singleShot(0, qApp, [] { Guarded(FlushChanges); });
    const auto same = std::find_if(pending.begin(), pending.end(), [control](const PendingChange& p) { return p.control == control; });
    if (same == pending.end())
        pending.push_back({control, 1u << change});
    else
        same->changes |= 1u << change;
}

}  // namespace

QAccessibleInterface* AccessibleInterfaceOf(TControl* control)
{
    if (!control) return nullptr;
    if (auto* window = dynamic_cast<TWinControl*>(control)) {
        QWidget* widget = ClientWidgetOf(window);
        // A windowed control with no widget yet has no interface.
        return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    }
    auto& interfaces = GraphicInterfaces();
    const auto found = interfaces.find(control);
    if (found != interfaces.end()) return QAccessible::accessibleInterface(found->second);
    auto* iface = new GraphicAccessible(control);
    // Qt takes ownership; the id is kept so the same interface is returned next time.
    interfaces.emplace(control, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

int GraphicInterfaceCount() { return static_cast<int>(GraphicInterfaces().size()); }

void InstallAccessibility()
{
    QAccessible::installFactory(SurfaceFactory);
    SetAccessibleListener(ControlChanged);
}
