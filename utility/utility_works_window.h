#pragma once

#include "data/dataset.h"
#include "ui/form.h"

#include <QDate>

class QPushButton;
class QTimer;
class RecordsBehindWindow;
struct Roster;
class TDataModule6;
namespace ui { class ClosedMonthLine; class DataGrid; class DatePicker; }

// The utility works of one date: the journal opens it on its own date; the user adds, changes
// and deletes works, and prices the month's works of kind 7778 at the average piece rate.
class TForm25 : public ui::Form {
    Q_OBJECT

public:
    explicit TForm25(Roster& roster);

    ui::DataGrid* DBGrid1;
    QPushButton* Button1;   // "Добавить"
    QPushButton* Button2;   // "Изменить"
    QPushButton* Button3;   // "Удалить"
    QPushButton* Button4;   // "Расчитать ср.сд."
    ui::DatePicker* DTPcker1;
    QPushButton* Button5;   // "Выход"
    QPushButton* rateRecordsButton;             // the records behind a kind-7778 work's rate
    ui::ClosedMonthLine* closedMonthLine;       // shown while the date's month is closed
    RecordsBehindWindow* recordsBehindWindow;

    data::Dataset fatigue;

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

    void DTPcker1Change();   // a date chosen: Enter in the box, or the calendar closed
    void Button1Click();   // add
    void Button2Click();   // change, also a double-click on the grid
    void Button3Click();   // delete
    void Button4Click();   // the average piece rate of the month
    void showRateRecords();   // the records behind the current work's average piece rate

private:
    void buildControls();
    void openForPickerDate();
    void followSettledDate();
    void catchUpWithDate();
    void showMonthState();

    Roster& roster_;
    TDataModule6& dm_;
    bool readForShowing_ = false;   // read by showForDate, not yet activated
    QDate listedDate_;              // the date whose works the list holds
    QTimer* dateSettle_;
};
