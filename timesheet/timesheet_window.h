#pragma once

#include "data/dataset.h"
#include "ui/form.h"

#include <QDate>
#include <optional>

class QComboBox;
class QProgressBar;
class QPushButton;
class QTabWidget;
struct Roster;
class RecordsBehindWindow;
class DataModule;
namespace ui { class ClosedMonthLine; class DataGrid; }

// The monthly timesheet of hours per worker, one grid per shift 1 to 3. From here the month is
// rebuilt from the shift records, printed, and exported.
class TimesheetWindow : public ui::Form {
    Q_OBJECT

public:
    explicit TimesheetWindow(Roster& roster);

    QTabWidget* shiftTabs;
    ui::DataGrid* shift1Grid;
    ui::DataGrid* shift2Grid;
    ui::DataGrid* shift3Grid;
    QPushButton* rebuildButton;
    QProgressBar* rebuildProgress;
    QPushButton* exportButton;
    QComboBox* monthBox;
    QComboBox* yearBox;   // years from 2007 on
    QPushButton* refreshButton;
    QPushButton* printButton;
    QPushButton* exitButton;

    data::Dataset dayHours;   // the hours of one day, read by the rebuild

    ui::ClosedMonthLine* closedMonthLine;       // shown while the month is closed
    RecordsBehindWindow* recordsBehindWindow;   // the records behind a day cell or a total

    static constexpr int firstYear = 2007;

    // Chooses the month and year of `day` in the lists, the years brought up to today's first.
    // A year the list does not hold chooses the nearest year it does.
    void presetMonth(const QDate& day);
    void closeGrids();

    void formActivate() override;
    // "Выход", Escape and the close box during an export close the window once the last row is
    // written: the workbook comes out whole, and the window's modal run ends only once.
    void done(int result) override;
    void chooseMonth();   // a month or a year was chosen
    void rebuild();
    void refresh();
    void print();
    void exportMonth();      // "Excel": the month's hours to a workbook

private:
    void buildControls();
    void refreshYearList();
    int month() const;
    int year() const;
    void reopenGrids();
    void setExportRunning(bool running);

    Roster& roster_;
    DataModule& dm_;
    bool exportRunning_ = false;
    std::optional<int> closeAfterExport_;   // the result of a close asked for during the export
};
