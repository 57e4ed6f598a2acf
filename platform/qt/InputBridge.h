#pragma once

#include <QWidget>

class TWinControl;

// Ties a native widget to the control it shows, so that user input found on the widget
// (the mouse coming and going, the keyboard focus) reaches the model.
void BindWidget(QWidget* widget, TWinControl* control);
// The control of the widget, or of its nearest bound parent; none for unbound widgets.
TWinControl* ControlOfWidget(const QWidget* widget);
// Watches the whole application: enter and leave of every bound widget, focus changes and
// window activation.
void InstallInputBridge();
