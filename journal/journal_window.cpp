/*
 * Runs the main journal form: a grid over one of four shift record lists of the data module,
 * picked by radio buttons, for the date in the picker. Choosing a date closes and reopens all four
 * lists with that date, then reads the day's plausibility checks. The grid shows those checks as a
 * computed "Пров." column, with the reasons in its tooltip. Acceptance is toggled by an update
 * command followed by a reopen of the shown list. The menu bar and buttons reach the reference
 * books, the timesheet, the reports, the month check and the record editor through the roster.
 */
#include "journal/journal_window.h"

#include "data/data_module.h"
#include "journal/history_and_month_menus.h"
#include "journal/month_check_window.h"
#include "journal/record_deletion.h"
#include "journal/record_editor.h"
#include "journal/role_words.h"
#include "refbooks/operation_kind_list.h"
#include "refbooks/price_list.h"
#include "refbooks/product_list.h"
#include "refbooks/worker_list.h"
#include "reports/summary_reports_window.h"
#include "timesheet/timesheet_window.h"
#include "ui/clock.h"
#include "ui/closed_month_line.h"
#include "ui/data_grid.h"
#include "ui/date_picker.h"
#include "ui/guard.h"
#include "ui/hourglass.h"
#include "ui/modal.h"
#include "ui/roster.h"
#include "ui/user_locale.h"
#include "utility/utility_works_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Green marks both an accepted record and the chosen shift button. The reds are for unaccepted
// marks, the plausibility column and a checked day-off box.
const QColor acceptedGreen(0, 128, 0);
const QColor notAcceptedRed(255, 0, 0);
const QColor dayOffRed(255, 0, 0);

// Gives a control a background of its own (or the colour of button faces) and a bold or
// regular font. A style sheet, because the desktop styles ignore a radio button's palette.
void paintControl(QWidget* control, const QColor& background, bool bold) {
    // The style sheet replaces any earlier one on the control, so each call sets the control's
    // whole look.
    control->setStyleSheet(QStringLiteral("background-color: %1").arg(background.name()));
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}

QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

// The column of the plausibility marks; the shift lists have no such field.
const QString plausibilityField = QStringLiteral("plausibility");
// Shown in the plausibility column for a record whose check is marked; any other record shows an
// empty cell.
const QString plausibilityMark = QStringLiteral("!");

bool isAccepted(const QString& mark) {
    // Both the Latin "ok" and the Russian "да" count as accepted; every other value counts as not
    // accepted.
    return mark == QLatin1String("ok") || mark == QStringLiteral("да");
}

// The "OK" column shows its mark in bold: green when accepted, red otherwise.
void styleAcceptanceCell(const QVariant& value, const ui::GridColumn& column, ui::CellStyle& style) {
    // The plausibility column is bold red whatever it holds, since it only ever holds the mark or
    // nothing.
    if (column.field == plausibilityField) {
        style.bold = true;
        style.text = notAcceptedRed;
        return;
    }
    if (column.field != QLatin1String("ok")) return;
    style.bold = true;
    // For example, "да" shows in green and "no" in red.
    style.text = isAccepted(value.toString()) ? acceptedGreen : notAcceptedRed;
}

// Each column names the dataset field it shows. The last column's field is not in the shift lists,
// so plausibilityCell fills it through the model's computed cells.
QList<ui::GridColumn> journalColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        {QStringLiteral("Фамилия И.О."), QStringLiteral("fio"), 250, left},
        {QStringLiteral("Марка изделия"), QStringLiteral("marka"), 260, left},
        {QStringLiteral("Операция"), QStringLiteral("vid"), 155, left},
        {QStringLiteral("Вид"), QStringLiteral("nmn"), 157, left},
        {QStringLiteral("Цвет"), QStringLiteral("color"), 0, centred},
        {QStringLiteral("Часы"), QStringLiteral("time"), 0, left},
        {QStringLiteral("Кол-во"), QStringLiteral("kol_vo"), 57, left},
        {QStringLiteral("Брак"), QStringLiteral("brak"), 49, left},
        {QStringLiteral("Итого (р.)"), QStringLiteral("summa"), 78, left},
        {QStringLiteral("Премия (%)"), QStringLiteral("prize"), 0, left, false},
        {QStringLiteral("OK"), QStringLiteral("ok"), 37, centred},
        {QStringLiteral("Заведен"), QStringLiteral("vvod"), 72, centred},
        {QStringLiteral("Пров."), plausibilityField, 0, centred},
    };
}

}  // namespace

JournalWindow::JournalWindow(Roster& roster)
    : ui::Form(QStringLiteral("journal"), QStringLiteral("Табель")),
      versionRow(roster.dataModule->connection, QStringLiteral("select * from accounts_dep.ver")),
      setAcceptance(roster.dataModule->connection,
             QStringLiteral("update accounts_dep.smena set ok=:ok where id=:id")),
      recordChecks(roster.dataModule->connection),
      roster_(roster),
      dm_(*roster.dataModule) {
    versionRow.setUpdateTable(QStringLiteral("accounts_dep.ver"), {QStringLiteral("d"), QStringLiteral("t")});
    versionRow.setFieldSize(QStringLiteral("delim"), 255);
    // buildControls must run first: it creates the window's vertical layout, which buildMenu
    // reaches through layout() to add the closed-month line and set the menu bar.
    buildControls();
    buildMenu();
    setFixedSize(1281, 585);
    monthCheck = new MonthCheckWindow(roster, this);

    versionCheckTimer = new QTimer(this);
    versionCheckTimer->setObjectName(QStringLiteral("versionCheckTimer"));
    versionCheckTimer->setInterval(30000);
    versionCheckTimer->start();
}

void JournalWindow::buildControls() {
    shift1Button = new QRadioButton(QStringLiteral("Смена №1"), this);
    shift2Button = new QRadioButton(QStringLiteral("Смена №2"), this);
    shift3Button = new QRadioButton(QStringLiteral("Смена №3"), this);
    shift4Button = new QRadioButton(QStringLiteral("Переработка"), this);
    datePicker = new ui::DatePicker(QStringLiteral("datePicker"), this);
    datePicker->setAccessibleName(QStringLiteral("Дата"));   // it stands without a label
    dayOffBox = new QCheckBox(QStringLiteral("Выходной"), this);
    dayOffBox->setObjectName(QStringLiteral("dayOffBox"));
    recordGrid = new ui::DataGrid(QStringLiteral("recordGrid"), this);
    recordGrid->setColumns(journalColumns());
    recordGrid->setCellStyler(styleAcceptanceCell);
    // Cells of columns the dataset does not supply are asked of plausibilityCell, which answers
    // from recordChecks by the row's id.
    recordGrid->datasetModel()->setComputedCells(
        [this](int row, const ui::GridColumn&, int role) { return plausibilityCell(row, role); });
    // Starts on the first shift, matching selectedShift's initial 1 and the shift1Button checked
    // below.
    recordGrid->setDataset(&dm_.shift1Records);
    addButton = ui::makeButton(this, QStringLiteral("addButton"), QStringLiteral("Добавить"));
    changeButton = ui::makeButton(this, QStringLiteral("changeButton"), QStringLiteral("Изменить"));
    deleteButton = ui::makeButton(this, QStringLiteral("deleteButton"), QStringLiteral("Удалить"));
    refreshButton = ui::makeButton(this, QStringLiteral("refreshButton"), QStringLiteral("Обновить"));
    utilityWorksButton = ui::makeButton(this, QStringLiteral("utilityWorksButton"), QStringLiteral("Хоз. работы"));
    exitButton = ui::makeButton(this, QStringLiteral("exitButton"), QStringLiteral("Выход"));

    auto* shifts = new QHBoxLayout;
    for (int shift = 1; shift <= 4; ++shift) {
        QRadioButton* button = shiftButton(shift);
        button->setObjectName(QStringLiteral("shift%1Button").arg(shift));
        paintControl(button, buttonFace(), false);
        shifts->addWidget(button);
        // Each button captures its own shift number. A click that leaves the button checked
        // selects that shift, and clicking the shift already chosen just repaints it and sets the
        // same dataset again.
        connect(button, &QRadioButton::clicked, this, ui::guarded([this, shift] {
                    if (shiftButton(shift)->isChecked()) chooseShift(shift);
                }));
    }
    shift1Button->setChecked(true);
    paintControl(shift1Button, acceptedGreen, true);
    shifts->addSpacing(24);
    shifts->addWidget(datePicker);
    shifts->addWidget(dayOffBox);
    shifts->addStretch();

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {addButton, changeButton, deleteButton, refreshButton, utilityWorksButton}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(exitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(shifts);
    layout->addWidget(recordGrid, 1);
    layout->addLayout(buttons);

    connect(datePicker, &ui::DatePicker::dateChosen, this, ui::guarded([this] { chooseDate(); }));
    connect(dayOffBox, &QCheckBox::toggled, this, ui::guarded([this] { paintDayOffBox(); }));
    connect(recordGrid, &ui::DataGrid::dblClick, this, ui::guarded([this] { toggleAcceptance(); }));
    // Space toggles the acceptance from the keyboard, with the same rules as the double-click.
    connect(recordGrid, &ui::DataGrid::spacePressed, this, ui::guarded([this] { toggleAcceptance(); }));
    connect(refreshButton, &QPushButton::clicked, this, ui::guarded([this] { refresh(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(addButton, &QPushButton::clicked, this, ui::guarded([this] { roster_.recordEditor->openForAdd(); }));
    connect(changeButton, &QPushButton::clicked, this, ui::guarded([this] { roster_.recordEditor->openForChange(); }));
    connect(deleteButton, &QPushButton::clicked, this,
            ui::guarded([this] {
                // Deleting a record changes its worker's hours for the day over all shifts, and
                // the day-hours check of the worker's other records depends on those hours. So the
                // marks are read again after the deletion.
                journal::deleteCurrentRecord(*this, dm_);
                readRecordChecks();
            }));
    connect(utilityWorksButton, &QPushButton::clicked, this,
            ui::guarded([this] { roster_.utilityWorks->showForDate(datePicker->date()); }));
}

void JournalWindow::openTimesheet() {
    TimesheetWindow& timesheet = *roster_.timesheet;
    // The timesheet gets the journal's month and chooses it before it is shown; its grids are
    // closed once the modal window returns.
    timesheet.presetMonth(datePicker->date());
    timesheet.chooseMonth();
    ui::showModal(timesheet);
    timesheet.closeGrids();
}

void JournalWindow::openSummaryReports() {
    SummaryReportsWindow& reports = *roster_.summaryReports;
    reports.presetPeriod(ui::today());
    ui::showModal(reports);
}

void JournalWindow::buildMenu() {
    auto* bar = new QMenuBar(this);
    referenceMenu = bar->addMenu(QStringLiteral("Справочники"));
    referenceMenu->setObjectName(QStringLiteral("referenceMenu"));
    workersAction = referenceMenu->addAction(QStringLiteral("Рабочие"));
    productsAction = referenceMenu->addAction(QStringLiteral("Изделия"));
    pricesAction = referenceMenu->addAction(QStringLiteral("Цены"));
    operationsAction = referenceMenu->addAction(QStringLiteral("Операции"));
    overtimeAction = referenceMenu->addAction(QStringLiteral("Внеурочное"));
    timesheetAction = bar->addAction(QStringLiteral("Табель по времени"));
    reportsMenu = bar->addMenu(QStringLiteral("Отчеты"));
    reportsMenu->setObjectName(QStringLiteral("reportsMenu"));
    summaryReportsAction = reportsMenu->addAction(QStringLiteral("Сводные отчеты"));
    // Adds its own menus to the bar and holds the closed-month line, which goes into the main
    // layout after the grid and the buttons.
    historyAndMonthMenus = new journal::HistoryAndMonthMenus(*this, dm_, bar);
    layout()->addWidget(historyAndMonthMenus->closedMonthLine);
    monthCheckAction = reportsMenu->addAction(QStringLiteral("Проверка месяца"));
    monthCheckAction->setObjectName(QStringLiteral("monthCheckAction"));
    // Menu-bar entries follow the order they are added in, so this exit action, added after the
    // history and month menus, comes last.
    exitAction = bar->addAction(QStringLiteral("Выход"));
    const QList<std::pair<QAction*, const char*>> names{
        {workersAction, "workersAction"}, {productsAction, "productsAction"}, {pricesAction, "pricesAction"}, {operationsAction, "operationsAction"}, {overtimeAction, "overtimeAction"}, {timesheetAction, "timesheetAction"}, {summaryReportsAction, "summaryReportsAction"}, {exitAction, "exitAction"}};
    for (const auto& [action, name] : names) action->setObjectName(QString::fromLatin1(name));

    connect(workersAction, &QAction::triggered, this, ui::guarded([this] { roster_.workerList->showAsList(); }));
    connect(productsAction, &QAction::triggered, this, ui::guarded([this] { roster_.productList->showAsList(); }));
    connect(pricesAction, &QAction::triggered, this, ui::guarded([this] { roster_.priceList->showAsList(); }));
    connect(operationsAction, &QAction::triggered, this, ui::guarded([this] { roster_.operationKindList->showAsList(); }));
    connect(timesheetAction, &QAction::triggered, this, ui::guarded([this] { openTimesheet(); }));
    connect(summaryReportsAction, &QAction::triggered, this, ui::guarded([this] { openSummaryReports(); }));
    connect(monthCheckAction, &QAction::triggered, this, ui::guarded([this] { openMonthCheck(); }));
    connect(exitAction, &QAction::triggered, this, &QDialog::reject);
    layout()->setMenuBar(bar);
}

// Any shift outside 2..4, such as 0 or 5, yields the first shift's button.
QRadioButton* JournalWindow::shiftButton(int shift) const {
    switch (shift) {
    case 2: return shift2Button;
    case 3: return shift3Button;
    case 4: return shift4Button;
    default: return shift1Button;
    }
}

data::Dataset& JournalWindow::selectedShiftDataset() { return dm_.shiftRecords(selectedShift); }

void JournalWindow::openShiftDatasets(const QDate& day) {
    // All four lists are closed in one pass and reopened in another, each with the new date as its
    // data parameter. The checks are read last, from that same parameter.
    for (int shift = 1; shift <= 4; ++shift) dm_.shiftRecords(shift).close();
    for (int shift = 1; shift <= 4; ++shift) {
        data::Dataset& dataset = dm_.shiftRecords(shift);
        dataset.setParam(QStringLiteral("data"), day);
        dataset.open();
    }
    readRecordChecks();
}

void JournalWindow::readRecordChecks() {
    // The date the lists were read for, which a date typed without Enter has not changed.
    const QDate day = dm_.shiftRecords(1).param(QStringLiteral("data")).toDate();
    // Cleared before the read, so a list with no valid date shows no marks rather than the
    // previous date's.
    recordChecks.clear();
    if (day.isValid()) recordChecks.read(day);
    // Tells the grid that the computed cells changed, so the marks and tooltips are asked for
    // again.
    recordGrid->datasetModel()->computedCellsChanged();
}

QVariant JournalWindow::plausibilityCell(int row, int role) const {
    const data::Dataset* records = recordGrid->dataset();
    if (!records) return {};
    // The row's id links the grid row to its check. A record added after the last read has no
    // check and gets an empty cell.
    const qint64 id = data::Field(records->value(row, records->columnIndex(QStringLiteral("id")))).asInteger();
    const journal::plausibility::RecordCheck* check = recordChecks.find(id);
    if (!check) return {};
    // The tooltip is built from all reasons, including the lines on what could not be checked.
    if (role == Qt::DisplayRole) return check->isMarked() ? plausibilityMark : QString();
    if (role == Qt::ToolTipRole)
        return journal::plausibility::reasons(*check, ui::userDecimalSeparator()).join(u'\n');
    return {};
}

void JournalWindow::openMonthCheck() { monthCheck->showMonth(datePicker->date()); }

// chooseDate reopens the lists first. The shift is then chosen explicitly, because setChecked does
// not emit clicked, the signal that calls chooseShift for a user. The result is whether locate
// found the id in that shift's list; it is false, for example, when the record was deleted.
bool JournalWindow::showRecord(const QDate& day, int shift, qint64 id) {
    datePicker->setDate(day);
    chooseDate();
    shiftButton(shift)->setChecked(true);
    chooseShift(shift);
    return selectedShiftDataset().locate(QStringLiteral("id"), id);
}

void JournalWindow::formActivate() {
    const QDate day = ui::today();
    datePicker->setDate(day);
    // A weekday leaves the box as it was: only picking a date clears it.
    if (ui::isWeekend(day)) dayOffBox->setChecked(true);
    // Opening the lists also reads the day's checks; the month state then follows for the same
    // date.
    openShiftDatasets(day);
    historyAndMonthMenus->showMonthState();
}

void JournalWindow::chooseDate() {
    // The hourglass cursor lasts for the method's scope, through the four reopens.
    ui::HourglassCursor hourglass;
    const QDate day = datePicker->date();
    openShiftDatasets(day);
    historyAndMonthMenus->showMonthState();
    // A change of the box emits toggled, which repaints it through paintDayOffBox. Setting the
    // value it already has emits nothing and needs no repaint.
    dayOffBox->setChecked(ui::isWeekend(day));
    recordGrid->setFocus();
}

void JournalWindow::refresh() {
    ui::HourglassCursor hourglass;
    // Reopens the lists with the parameters they already have, so the date stays the one last
    // chosen, even if the picker shows a date typed without Enter.
    for (int shift = 1; shift <= 4; ++shift) dm_.shiftRecords(shift).close();
    for (int shift = 1; shift <= 4; ++shift) dm_.shiftRecords(shift).open();
    readRecordChecks();
}

void JournalWindow::chooseShift(int shift) {
    recordGrid->setDataset(&dm_.shiftRecords(shift));
    // All four buttons are repainted, so exactly one shows as chosen.
    for (int other = 1; other <= 4; ++other) {
        if (other == shift) paintControl(shiftButton(other), acceptedGreen, true);
        else paintControl(shiftButton(other), buttonFace(), false);
    }
    selectedShift = shift;
}

void JournalWindow::paintDayOffBox() {
    if (dayOffBox->isChecked()) paintControl(dayOffBox, dayOffRed, true);
    else paintControl(dayOffBox, buttonFace(), false);
}

void JournalWindow::toggleAcceptance() {
    // For the foreman role a double-click or Space does nothing.
    if (roleWord == roles::foreman) return;
    currentShiftDataset = &selectedShiftDataset();
    data::Dataset& records = *currentShiftDataset;
    if (records.isEmpty()) return;

    // An accepted record becomes "no" and every other becomes "ok". For example, "да" turns into
    // "no", while "no" or an unknown mark turns into "ok".
    const QString newMark =
        isAccepted(records.field(QStringLiteral("ok")).asString()) ? QStringLiteral("no")
                                                                     : QStringLiteral("ok");
    setAcceptance.setParam(QStringLiteral("id"), records.field(QStringLiteral("id")).asInteger());
    setAcceptance.setParam(QStringLiteral("ok"), newMark);
    // The update goes straight to the table by id, so the list keeps the old mark until it is
    // reopened.
    setAcceptance.execute();

    // The row number is restored after the reopen. This keeps the toggled record current as long
    // as the reopened list has the same rows in the same order.
    const int row = records.recNo();
    records.reopen();
    records.setRecNo(row);
}
