#pragma once

#include "data/command.h"
#include "data/dataset.h"
#include "journal/plausibility.h"
#include "ui/form.h"

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
struct Roster;
class DataModule;
namespace journal { class HistoryAndMonthMenus; }
namespace ui { class DataGrid; class DatePicker; }
class MonthCheckWindow;

// The journal: the shift records of one date and one shift. From here the user picks the date
// and the shift, marks a day off, accepts records and opens every other window. It is shown by
// the login window; closing it ends the run.
class JournalWindow : public ui::Form {
    Q_OBJECT

public:
    explicit JournalWindow(Roster& roster);

    QRadioButton* shift1Button;
    QRadioButton* shift2Button;
    QRadioButton* shift3Button;
    QRadioButton* shift4Button;
    ui::DatePicker* datePicker;
    QCheckBox* dayOffBox;
    ui::DataGrid* recordGrid;
    QPushButton* addButton;
    QPushButton* changeButton;
    QPushButton* deleteButton;
    QPushButton* refreshButton;
    QPushButton* utilityWorksButton;
    QPushButton* exitButton;

    QMenu* referenceMenu;      // "Справочники"
    QAction* workersAction;    // "Рабочие"
    QAction* productsAction;    // "Изделия"
    QAction* pricesAction;    // "Цены"
    QAction* operationsAction;    // "Операции"
    QAction* overtimeAction;    // "Внеурочное"
    QAction* timesheetAction;   // "Табель по времени"
    QMenu* reportsMenu;      // "Отчеты"
    QAction* summaryReportsAction;   // "Сводные отчеты"
    QAction* exitAction;    // "Выход"
    QAction* monthCheckAction;   // "Проверка месяца"

    QTimer* versionCheckTimer;   // the version check, every 30 seconds for the whole run

    // "Записи" and "Месяц": the history of records, deleted records, closed months.
    journal::HistoryAndMonthMenus* historyAndMonthMenus = nullptr;

    data::Dataset versionRow;      // accounts_dep.ver, read and written by the version check
    data::Command setAcceptance;   // sets the acceptance mark of one record
    // The plausibility marks of the records of the date shown, read with the shift lists.
    journal::plausibility::DayChecks recordChecks;
    MonthCheckWindow* monthCheck;

    // Kept for the run.
    int selectedShift = 1;             // 1..4; any other value reads as 1
    QString roleWord;                  // the login word, blanks trimmed
    int buildDate = 0;                 // YYYYMMDD
    int buildTime = 0;                 // seconds since midnight
    data::Dataset* currentShiftDataset = nullptr;

    data::Dataset& selectedShiftDataset();

    // Resets the date to today and re-reads the four shift lists.
    void formActivate() override;

    void chooseDate();        // a date was chosen in the picker
    void refresh();
    void chooseShift(int shift);
    void paintDayOffBox();        // paints the day-off box after any change
    void toggleAcceptance();    // the acceptance toggle, by a double-click or Space
    void openTimesheet();           // the timesheet of the journal's month
    void openSummaryReports();           // the summary reports over the previous calendar month
    void openMonthCheck();     // the marked records of the journal's month

    // Shows the date and shift of a record and makes it the current row; false when the journal
    // does not list it (any more).
    bool showRecord(const QDate& day, int shift, qint64 id);

private:
    void buildMenu();
    void buildControls();
    void openShiftDatasets(const QDate& day);
    void readRecordChecks();
    QVariant plausibilityCell(int row, int role) const;
    QRadioButton* shiftButton(int shift) const;

    Roster& roster_;
    DataModule& dm_;
};
