#pragma once

// The keyboard as the user has it: keys go to the focused control of the active window, and the
// focus moves between controls, telling each field it leaves.

#include <Qt>
#include <QString>

class QWidget;

namespace testing_support {

// Brings `window` to the front and waits until it is the active window, as it is on the desktop
// when the user types. Only in the active window does the focus move and tell the fields it left.
void activate(QWidget& window);

// Gives `control` the focus in its window, brought to the front first.
void focusOn(QWidget* control);

// The control that has the focus now.
QWidget* focused();

// A key pressed, or text typed key by key, where the user's keys go: the focused control.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void typeText(const QString& text);

// The user moves on from `field` with Tab.
void tabOutOf(QWidget* field);

}  // namespace testing_support
