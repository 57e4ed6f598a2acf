#pragma once

#include <QWidget>

class TControl;
class TWinControl;

// Ties a native widget to the control it shows, so that user input found on the widget
// (the mouse coming and going, the keyboard focus) reaches the model.
void BindWidget(QWidget* widget, TWinControl* control);
// The control of the widget, or of its nearest bound parent; none for unbound widgets.
TWinControl* ControlOfWidget(const QWidget* widget);
// The control at a point of the screen on a bound widget: an own-painted control passes it on
// to the graphic child there. None for unbound widgets.
TControl* ControlAt(QWidget* widget, QPoint global);
// Watches the whole application: enter and leave of every bound widget, focus changes and
// window activation.
void InstallInputBridge();
