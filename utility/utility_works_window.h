#pragma once

#include "data/dataset.h"
#include "ui/form.h"

#include <QDate>

class QPushButton;
class QTimer;
class RecordsBehindWindow;
struct Roster;
class DataModule;
namespace ui { class ClosedMonthLine; class DataGrid; class DatePicker; }

// The utility works of one date: the journal opens it on its own date; the user adds, changes
// and deletes works, and prices the month's works of kind 7778 at the average piece rate.
class UtilityWorksWindow : public ui::Form {
    Q_OBJECT

public:
    explicit UtilityWorksWindow(Roster& roster);

    ui::DataGrid* workGrid;
    QPushButton* addButton;   // "Добавить"
    QPushButton* changeButton;   // "Изменить"
    QPushButton* deleteButton;   // "Удалить"
    QPushButton* averageRateButton;   // "Расчитать ср.сд."
    ui::DatePicker* datePicker;
    QPushButton* exitButton;   // "Выход"
    QPushButton* rateRecordsButton;             // the records behind a kind-7778 work's rate
    ui::ClosedMonthLine* closedMonthLine;       // shown while the date's month is closed
    RecordsBehindWindow* recordsBehindWindow;

    data::Dataset works;

    // The shift a new work is written with; set to 1 each time the window becomes active.
    int newWorkShift = 1;

    // Shows the works of `day`, as the journal does with its date.
    void showForDate(const QDate& day);

    // The date whose works are listed, and the key of the current work (0 when there is none).
    QDate workDate() const;
    qint64 currentWorkId() const;

    // Reads the list again and goes back to the same row number (the last one of a shorter list).
    void reopenAtSameRow();

    void formActivate() override;

    // How long the picker's date must stay unchanged before the list follows it: the keys of a
    // typed date, a held arrow key or a turned wheel make one reading, of the date they end on.
    static constexpr int dateSettleMs = 300;

    void chooseDate();   // a date chosen: Enter in the box, or the calendar closed
    void addWork();   // add
    void changeWork();   // change, also a double-click on the grid
    void deleteWork();   // delete
    void computeAverageRate();   // the average piece rate of the month
    void showRateRecords();   // the records behind the current work's average piece rate

private:
    void buildControls();
    void openForPickerDate();
    void followSettledDate();
    void catchUpWithDate();
    void showMonthState();

    Roster& roster_;
    DataModule& dm_;
    bool readForShowing_ = false;   // read by showForDate, not yet activated
    QDate listedDate_;              // the date whose works the list holds
    QTimer* dateSettle_;
};
