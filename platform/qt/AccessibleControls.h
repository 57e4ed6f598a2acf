#pragma once

#include <QAccessibleInterface>

class TControl;

// Our controls in the desktop's accessibility tree. Native widgets are there through Qt
// already; own-painted windows list the model's children, and graphic controls get
// interfaces of their own, made when a tool first asks for them.
void InstallAccessibility();
// The interface of a control: its widget's, or one made for a graphic control; none for a
// window whose widget does not exist yet.
QAccessibleInterface* AccessibleInterfaceOf(TControl* control);
// How many interfaces have been made for graphic controls so far.
int GraphicInterfaceCount();
