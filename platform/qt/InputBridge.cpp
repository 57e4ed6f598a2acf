#include "InputBridge.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QToolTip>

#include "../Application.h"
#include "FormWindow.h"

namespace {

const char* const ControlProperty = "settingsControl";

// Where the mouse came in, on a bound widget.
void MouseEntered(QWidget* widget, const QEnterEvent& event)
{
    if (TControl* control = ControlAt(widget, event.globalPosition().toPoint())) SetMouseControl(control);
}

// The mouse left a widget: whatever it held goes; the widget it went to says so next.
void MouseLeft(QWidget* widget)
{
    TWinControl* control = ControlOfWidget(widget);
    TControl* current = MouseControl();
    if (!control || !current) return;
    if (current == control || current->Parent() == control) SetMouseControl(nullptr);
}

// The hint of the control under the mouse, graphic children included; Qt asks after the
// desktop's delay. False for widgets of no control: they keep Qt's own tips.
bool ShowToolTip(QWidget* widget, QHelpEvent& event)
{
    TControl* control = ControlAt(widget, event.globalPos());
    if (!control) return false;
    const std::string hint = HintOf(control);
    if (hint.empty()) {
        QToolTip::hideText();
        event.ignore();
        return true;
    }
    // The tip goes when the mouse leaves the control.
    QRect area = widget->rect();
    if (auto* graphic = dynamic_cast<TGraphicControl*>(control)) {
        const TRect r = graphic->BoundsRect();
        area = QRect(r.Left, r.Top, r.Width(), r.Height());
    }
    QToolTip::showText(event.globalPos(), QString::fromStdString(hint), widget, area);
    return true;
}

// A click anywhere in a window but its menu bar ends the bar's keyboard mode.
void MousePressed(QWidget* widget)
{
    if (auto* window = dynamic_cast<FormWindow*>(widget->window())) window->EndMenuMode(widget);
}

TForm* FormOfWindow(QWidget* window)
{
    auto* formWindow = dynamic_cast<FormWindow*>(window);
    return formWindow ? formWindow->Form() : nullptr;
}

class Bridge : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget) return false;
        switch (event->type()) {
        case QEvent::Enter: Guarded([&] { MouseEntered(widget, static_cast<QEnterEvent&>(*event)); }); break;
        case QEvent::Leave: Guarded([&] { MouseLeft(widget); }); break;
        case QEvent::ToolTip: {
            bool handled = false;
            Guarded([&] { handled = ShowToolTip(widget, static_cast<QHelpEvent&>(*event)); });
            return handled;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: MousePressed(widget); break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            // Qt activates the new window before it deactivates the old; the model hears it
            // once, in the classic order.
            if (widget->isWindow()) Guarded([] { Screen->WindowActivated(FormOfWindow(QApplication::activeWindow())); });
            break;
        default: break;
        }
        return false;
    }
};

}  // namespace

TControl* ControlAt(QWidget* widget, QPoint global)
{
    TWinControl* control = ControlOfWidget(widget);
    if (!control) return nullptr;
    const auto* client = static_cast<QWidget*>(control->Handle()->ClientWidget());
    const QPoint p = client->mapFromGlobal(global);
    TControl* hit = control->ControlAtPos({p.x(), p.y()});
    return hit ? hit : control;
}

void BindWidget(QWidget* widget, TWinControl* control)
{
    widget->setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(control)));
}

TWinControl* ControlOfWidget(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property(ControlProperty);
        if (v.isValid()) return static_cast<TWinControl*>(v.value<void*>());
        if (w->isWindow()) break;
    }
    return nullptr;
}

void InstallInputBridge()
{
    auto* bridge = new Bridge;
    bridge->setParent(qApp);
    qApp->installEventFilter(bridge);
    QObject::connect(qApp, &QApplication::focusChanged, bridge, [](QWidget*, QWidget* now) {
        TWinControl* control = ControlOfWidget(now);
        TForm* form = control ? GetParentForm(control) : nullptr;
        if (form) Guarded([&] { form->SetFocusedControl(control); });
    });
}
