#pragma once

#include "data/command.h"
#include "data/dataset.h"
#include "ui/form.h"

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
struct Roster;
class DataModule;
namespace ui { class DataGrid; class DatePicker; }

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

    QMenu* referenceMenu;
    QAction* workersAction;
    QAction* productsAction;
    QAction* pricesAction;
    QAction* operationsAction;
    QAction* overtimeAction;
    QAction* timesheetAction;
    QMenu* reportsMenu;
    QAction* summaryReportsAction;
    QAction* exitAction;

    QTimer* versionCheckTimer;   // the version check, every 30 seconds for the whole run

    data::Dataset versionRow;      // accounts_dep.ver, read and written by the version check
    data::Command setAcceptance;   // sets the acceptance mark of one record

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
    void toggleAcceptance();
    void openTimesheet();           // the timesheet of the journal's month
    void openSummaryReports();           // the summary reports over the previous calendar month

private:
    void buildMenu();
    void buildControls();
    void openShiftDatasets(const QDate& day);
    QRadioButton* shiftButton(int shift) const;

    Roster& roster_;
    DataModule& dm_;
};
