#include "ui/date_picker.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace ui {

DatePicker::DatePicker(const QString& name, QWidget* parent) : QDateEdit(parent) {
    setObjectName(name);
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The calendar signals a picked day, but not Escape or a click elsewhere; all three hide its
    // drop-down, so the hiding is what counts.
    calendarWindow()->installEventFilter(this);
    // A click in the text only places the cursor, and a digit typed there would be refused; the
    // click selects a part of the date instead.
    lineEdit()->installEventFilter(this);
}

QWidget* DatePicker::calendarWindow() const { return calendarWidget()->window(); }

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    // The closing calendar may still set the box's date while its drop-down hides, after this
    // filter has seen the hiding: report once it has.
    if (watched == calendarWindow() && event->type() == QEvent::Hide)
        QTimer::singleShot(0, this, [this] { emit dateChosen(); });
    if (watched == lineEdit()) {
        const bool leftButton = (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
                                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        if (leftButton && event->type() == QEvent::MouseButtonPress) focusedBeforeClick_ = hasFocus();
        if (leftButton && event->type() == QEvent::MouseButtonRelease) {
            const bool handled = QDateEdit::eventFilter(watched, event);
            selectClickedPart();
            return handled;
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

// The first click into the box starts the date from its day, as Tab does; a click in a box that
// has the focus already selects the part under the pointer.
void DatePicker::selectClickedPart() {
    if (!hasFocus()) return;
    setSelectedSection(focusedBeforeClick_ ? currentSection() : sectionAt(0));
    focusedBeforeClick_ = true;
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    QDateEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();   // on to the window, whose default button Enter presses
        emit dateChosen();
    }
}

// Leaves the box, where the date box itself would move to its next part.
bool DatePicker::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

}  // namespace ui
