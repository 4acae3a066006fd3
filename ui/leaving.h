#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs `rule` each time the user moves the focus from `field` to another control of its window
// (Tab, Shift+Tab, a click, a shortcut), whether or not the field was changed: a box left empty is
// filled in even when nothing was typed into it. Enter, which stays in the field, does not run it;
// nor does the window losing the focus as a whole (a message box, another window), a menu
// opening, or the program itself putting the focus elsewhere (on a field left empty, say, which
// the rule would fill in before the user could). An error the rule raises goes to the standard
// error box.
void whenLeft(QWidget* field, std::function<void()> rule);

}  // namespace ui
