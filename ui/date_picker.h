#pragma once

#include <QDateEdit>

namespace ui {

// A date box with a drop-down calendar. A date counts as chosen when the calendar closes, however
// it closes (a day picked, Escape, a click elsewhere), or when Enter is pressed in the box;
// typing alone chooses nothing. Enter then goes on to the window as from any other field, and
// presses its default button if it has one.
//
// The box is one field of its window: Tab and Shift+Tab leave it for the next or previous field
// rather than walk its day, month and year. The date is typed from its start: entered by Tab or
// by a click, the box has its day selected, so "15.03.2026" or "15032026" typed replaces the whole
// date; a further click in the box selects the part clicked, to retype only that part.
class DatePicker : public QDateEdit {
    Q_OBJECT

public:
    DatePicker(const QString& name, QWidget* parent = nullptr);

    // The drop-down window that holds the calendar.
    QWidget* calendarWindow() const;

signals:
    void dateChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void selectClickedPart();

    bool focusedBeforeClick_ = false;
};

}  // namespace ui
