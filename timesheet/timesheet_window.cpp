/*
 * Runs the monthly timesheet window: three grids show the data module's shift datasets, and the
 * month and year lists choose what they read. chooseMonth reopens each dataset with the month's
 * parameters, marks the day columns for that month and holds the rebuild button while the month is
 * closed. rebuild closes the grids around rebuildMonth and shows each finished day on a progress
 * bar; print and export both go through the roster's print layout form. During an export,
 * exportRunning_ and closeAfterExport_ keep the controls disabled and defer any close until the
 * last row.
 */
#include "timesheet/timesheet_window.h"

#include "data/closed_months.h"
#include "data/data_module.h"
#include "data/sql_text.h"
#include "data/timesheet_queries.h"
#include "spreadsheet/program.h"
#include "timesheet/timesheet_columns.h"
#include "timesheet/timesheet_export.h"
#include "timesheet/timesheet_print_layout.h"
#include "timesheet/records_behind_window.h"
#include "timesheet/timesheet_rebuild.h"
#include "ui/clock.h"
#include "ui/closed_month_line.h"
#include "ui/data_grid.h"
#include "ui/guard.h"
#include "ui/hourglass.h"
#include "ui/roster.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

namespace {

const QStringList monthNames{
    QStringLiteral("Январь"), QStringLiteral("Февраль"), QStringLiteral("Март"), QStringLiteral("Апрель"),
    QStringLiteral("Май"), QStringLiteral("Июнь"), QStringLiteral("Июль"), QStringLiteral("Август"),
    QStringLiteral("Сентябрь"), QStringLiteral("Октябрь"), QStringLiteral("Ноябрь"), QStringLiteral("Декабрь")};

// The list reaches at least the current year, so this month's timesheet can always be shown.
int lastListedYear() { return std::max(2025, ui::today().year()); }

}  // namespace

TimesheetWindow::TimesheetWindow(Roster& roster)
    : ui::Form(QStringLiteral("timesheet"), QStringLiteral("Табель по времени")),
      dayHours(roster.dataModule->connection, data::timesheetDayQuery()),
      roster_(roster),
      dm_(*roster.dataModule) {
    buildControls();
    setFixedSize(1094, 577);
}

void TimesheetWindow::buildControls() {
    shiftTabs = new QTabWidget(this);
    shiftTabs->setObjectName(QStringLiteral("shiftTabs"));
    shift1Grid = new ui::DataGrid(QStringLiteral("shift1Grid"));
    shift2Grid = new ui::DataGrid(QStringLiteral("shift2Grid"));
    shift3Grid = new ui::DataGrid(QStringLiteral("shift3Grid"));
    data::Dataset* datasets[] = {&dm_.timesheetShift1, &dm_.timesheetShift2, &dm_.timesheetShift3};
    ui::DataGrid* grids[] = {shift1Grid, shift2Grid, shift3Grid};
    for (int k = 0; k < 3; ++k) {
        // Only the first shift's grid (k == 0) carries the earnings columns; all three share one
        // cell styler that reads the marks chooseMonth sets.
        grids[k]->setColumns(timesheet::gridColumns(k == 0));
        grids[k]->setCellStyler(timesheet::styleCell);
        grids[k]->setDataset(datasets[k]);
    }

    rebuildButton = ui::makeButton(this, QStringLiteral("rebuildButton"), QStringLiteral("Перестроить"));
    rebuildProgress = new QProgressBar(this);
    rebuildProgress->setObjectName(QStringLiteral("rebuildProgress"));
    // The bar counts days from 1, the value rebuild sets before the first day is done.
    rebuildProgress->setMinimum(1);
    rebuildProgress->hide();
    exportButton = ui::makeButton(this, QStringLiteral("exportButton"), QStringLiteral("Excel"));

    auto* first = new QWidget;
    auto* firstButtons = new QHBoxLayout;
    firstButtons->addWidget(rebuildButton);
    firstButtons->addWidget(rebuildProgress, 1);
    firstButtons->addStretch();
    firstButtons->addWidget(exportButton);
    // The grids fill their tabs from edge to edge: at the window's size the month and the two
    // earnings columns only just fit side by side.
    const auto edgeToEdge = [](QVBoxLayout* layout) {
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(2, margins.top(), 2, margins.bottom());
        return layout;
    };
    auto* firstLayout = edgeToEdge(new QVBoxLayout(first));
    firstLayout->addWidget(shift1Grid, 1);
    firstLayout->addLayout(firstButtons);
    shiftTabs->addTab(first, QStringLiteral("Смена №1"));
    for (int k = 1; k < 3; ++k) {
        auto* page = new QWidget;
        edgeToEdge(new QVBoxLayout(page))->addWidget(grids[k]);
        shiftTabs->addTab(page, QStringLiteral("Смена №%1").arg(k + 1));
    }

    monthBox = new QComboBox(this);
    monthBox->setObjectName(QStringLiteral("monthBox"));
    monthBox->addItems(monthNames);
    yearBox = new QComboBox(this);
    yearBox->setObjectName(QStringLiteral("yearBox"));
    refreshYearList();
    // The two lists stand without labels; their items say what they are.
    monthBox->setAccessibleName(QStringLiteral("Месяц"));
    yearBox->setAccessibleName(QStringLiteral("Год"));
    refreshButton = ui::makeButton(this, QStringLiteral("refreshButton"), QStringLiteral("Обновить"));
    printButton = ui::makeButton(this, QStringLiteral("printButton"), QStringLiteral("Печать"));
    exitButton = ui::makeButton(this, QStringLiteral("exitButton"), QStringLiteral("Выход"));

    auto* bottom = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{monthBox, yearBox, refreshButton, printButton}) bottom->addWidget(w);
    bottom->addStretch();
    bottom->addWidget(exitButton);
    closedMonthLine = new ui::ClosedMonthLine(QStringLiteral("closedMonthLine"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(closedMonthLine);
    layout->addWidget(shiftTabs, 1);
    layout->addLayout(bottom);

    recordsBehindWindow = new RecordsBehindWindow(dm_.connection, this);
    for (int k = 0; k < 3; ++k)
        connect(grids[k], &QAbstractItemView::activated, this, [this, grid = grids[k], shift = k + 1](const QModelIndex& cell) {
            ui::runGuarded([&] { showRecordsBehindCell(*recordsBehindWindow, *grid, shift, cell, QDate(year(), month(), 1)); });
        });

    connect(monthBox, &QComboBox::activated, this, ui::guarded([this] { chooseMonth(); }));
    connect(yearBox, &QComboBox::activated, this, ui::guarded([this] { chooseMonth(); }));
    connect(rebuildButton, &QPushButton::clicked, this, ui::guarded([this] { rebuild(); }));
    connect(refreshButton, &QPushButton::clicked, this, ui::guarded([this] { refresh(); }));
    connect(printButton, &QPushButton::clicked, this, ui::guarded([this] { print(); }));
    connect(exportButton, &QPushButton::clicked, this, ui::guarded([this] { exportMonth(); }));
    // QDialog::reject calls done, so an exit during an export goes through the override below and
    // is deferred.
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

int TimesheetWindow::month() const { return monthBox->currentIndex() + 1; }

// The list is filled only with numbers, so this reads the chosen year as shown.
int TimesheetWindow::year() const { return yearBox->currentText().toInt(); }

// The window lives as long as the program, which may run across a new year: the list is brought
// up to the current year each time the window is opened.
void TimesheetWindow::refreshYearList() {
    const int last = lastListedYear();
    // When the last item already is the last listed year, the list and its choice are kept;
    // otherwise it is refilled from firstYear, which leaves the first year chosen, so a caller
    // that needs another year must choose it afterwards.
    if (yearBox->count() > 0 && yearBox->itemText(yearBox->count() - 1).toInt() == last) return;
    yearBox->clear();
    for (int year = firstYear; year <= last; ++year) yearBox->addItem(QString::number(year));
}

void TimesheetWindow::presetMonth(const QDate& day) {
    refreshYearList();
    monthBox->setCurrentIndex(day.month() - 1);
    const int found = yearBox->findText(QString::number(day.year()));
    if (found >= 0) yearBox->setCurrentIndex(found);
    else yearBox->setCurrentIndex(day.year() < firstYear ? 0 : yearBox->count() - 1);
}

void TimesheetWindow::closeGrids() {
    for (data::Dataset* dataset : {&dm_.timesheetShift1, &dm_.timesheetShift2, &dm_.timesheetShift3}) dataset->close();
}

// Reopening reads again with the parameters chooseMonth last set.
void TimesheetWindow::reopenGrids() {
    for (data::Dataset* dataset : {&dm_.timesheetShift1, &dm_.timesheetShift2, &dm_.timesheetShift3}) dataset->reopen();
}

// Puts back the plain title that an export replaced with its row counts.
void TimesheetWindow::formActivate() { exportButton->setText(QStringLiteral("Excel")); }

void TimesheetWindow::chooseMonth() {
    const QDate first(year(), month(), 1);
    data::Dataset* datasets[] = {&dm_.timesheetShift1, &dm_.timesheetShift2, &dm_.timesheetShift3};
    ui::DataGrid* grids[] = {shift1Grid, shift2Grid, shift3Grid};
    for (int k = 0; k < 3; ++k) {
        data::Dataset& dataset = *datasets[k];
        dataset.close();
        dataset.setParam(QStringLiteral("mnth"), month());
        dataset.setParam(QStringLiteral("yea"), year());
        dataset.setParam(QStringLiteral("date1"), first);
        // For month 12, addMonths carries date2 into January of the next year.
        dataset.setParam(QStringLiteral("date2"), first.addMonths(1));
        dataset.open();
        // The marks are computed on a copy and written back column by column rather than through
        // DataGrid::setColumns, which would forget the widths the user has dragged.
        QList<ui::GridColumn> columns = grids[k]->datasetModel()->columns();
        timesheet::markMonth(columns, month(), year());
        for (int c = 0; c < columns.size(); ++c) grids[k]->datasetModel()->setColumn(c, columns[c]);
    }
    const std::optional<data::ClosedMonth> closed = data::closedMonth(dm_.connection, first);
    closedMonthLine->showMonth(first, closed);
    ui::holdWhileMonthClosed({rebuildButton}, bool(closed));
}

// A failed rebuild has changed nothing; the grids stay closed and the bar shows how far it got
// until the user refreshes or picks another month.
void TimesheetWindow::rebuild() {
    // The year goes to the rebuild as the list's text, the form its statements take.
    const QString y = yearBox->currentText();
    ui::HourglassCursor hourglass;
    // The shift datasets stay closed while the month's rows are deleted and written again, and are
    // read afresh afterwards.
    closeGrids();
    rebuildProgress->show();
    // For a year that is no number daysInMonth gives 0; the maximum then stays at 1, so it never
    // falls below the minimum.
    rebuildProgress->setMaximum(std::max(1, timesheet::daysInMonth(month(), y)));
    rebuildProgress->setValue(1);
    timesheet::rebuildMonth(dm_, dayHours, month(), y, [this](int day) { rebuildProgress->setValue(day); });
    reopenGrids();
    rebuildProgress->hide();
}

void TimesheetWindow::refresh() {
    closeGrids();
    reopenGrids();
}

void TimesheetWindow::print() {
    // The caption is the month name, a space, the year and " г.", placed in the printed header's
    // caption label.
    roster_.timesheetPrint->previewMonth(month(), year(),
                                 monthBox->currentText() + u' ' + yearBox->currentText() + QStringLiteral(" г."));
}

// The export lets the window process its events after each row. Meanwhile the controls that
// would close or rewrite the month being written are disabled, and a close waits for the end.
void TimesheetWindow::setExportRunning(bool running) {
    exportRunning_ = running;
    for (QWidget* control : std::initializer_list<QWidget*>{rebuildButton, exportButton, refreshButton, printButton, monthBox, yearBox})
        control->setEnabled(!running);
    // Enabling every control would also free the rebuild button of a closed month, so the hold is
    // applied again; the line's text is empty exactly while the month is open.
    if (!running) ui::holdWhileMonthClosed({rebuildButton}, !closedMonthLine->text().isEmpty());
    // std::exchange empties the stored result before the close runs, so a deferred close happens
    // once.
    if (!running && closeAfterExport_) ui::Form::done(*std::exchange(closeAfterExport_, std::nullopt));
}

// Closing in the middle would hide the window while its export goes on inside its modal run:
// the journal would come back to the front, and could open this window a second time.
void TimesheetWindow::done(int result) {
    // A further close during the same export replaces the stored result; the last one asked for
    // wins.
    if (exportRunning_) closeAfterExport_ = result;
    else ui::Form::done(result);
}

void TimesheetWindow::exportMonth() {
    // The export reads the print layout's monthHours dataset, reopened here with the chosen month
    // and year.
    data::Dataset& hours = roster_.timesheetPrint->monthHours;
    hours.close();
    hours.setParam(QStringLiteral("mnth"), month());
    hours.setParam(QStringLiteral("yea"), year());
    hours.open();
    // Guards run in reverse order of declaration: the controls come back and any deferred close
    // runs first, then the dataset closes.
    const auto closeHours = qScopeGuard([&hours] { hours.close(); });
    setExportRunning(true);
    const auto done = qScopeGuard([this] { setExportRunning(false); });
    timesheet::exportMonth(hours, spreadsheet::formattingWriter(), monthBox->currentText() + u' ' + sql::integer(year()),
                           [this](int written, int total) {
                               // The button shows the rows written out of the total; processEvents
                               // lets the window repaint and take a close request between rows.
                               exportButton->setText(QStringLiteral("Excel (") + sql::integer(written) +
                                                QStringLiteral(" из ") + sql::integer(total) + u')');
                               QCoreApplication::processEvents();
                           });
}
