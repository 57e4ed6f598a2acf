#include "InputBridge.h"

#include <QApplication>
#include <QEnterEvent>

#include "../Application.h"
#include "FormWindow.h"

namespace {

const char* const ControlProperty = "settingsControl";

// Where the mouse came in, on a bound widget: an own-painted control passes it on to
// the graphic child under it.
void MouseEntered(QWidget* widget, const QEnterEvent& event)
{
    TWinControl* control = ControlOfWidget(widget);
    if (!control) return;
    const auto* client = static_cast<QWidget*>(control->Handle()->ClientWidget());
    const QPoint p = client->mapFromGlobal(event.globalPosition().toPoint());
    TControl* hit = control->ControlAtPos({p.x(), p.y()});
    SetMouseControl(hit ? hit : control);
}

// The mouse left a widget: whatever it held goes; the widget it went to says so next.
void MouseLeft(QWidget* widget)
{
    TWinControl* control = ControlOfWidget(widget);
    TControl* current = MouseControl();
    if (!control || !current) return;
    if (current == control || current->Parent() == control) SetMouseControl(nullptr);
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
