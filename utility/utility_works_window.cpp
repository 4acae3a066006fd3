#include "utility/utility_works_window.h"

#include "data/closed_months.h"
#include "data/data_module.h"
#include "data/sql_text.h"
#include "timesheet/records_behind_window.h"
#include "ui/closed_month_line.h"
#include "ui/data_grid.h"
#include "ui/date_picker.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/modal.h"
#include "ui/roster.h"
#include "utility/average_piece_rate.h"
#include "utility/utility_entry_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString worksSql() {
    return QStringLiteral(
        "select distinct vo.vid, p.fio, i.s_caption, (f.cnt*f.price) as summ,  f.* \n"
        "from accounts_dep.fatigue f, cmn_classifier.item i, accounts_dep.person p,accounts_dep.vid_oper vo, "
        "accounts_dep.oper o \n"
        "where f.id_nom =i.id and p.id=f.id_p and vo.id = f.id_o and o.i_id >=7777 and o.vid >=7777 and "
        "f.d_date = :d_date\n"
        "order by p.fio");
}

QList<ui::GridColumn> worksColumns() {
    return {
        {QStringLiteral("ФИО"), QStringLiteral("fio"), 300},
        {QStringLiteral("Номенклатура"), QStringLiteral("s_caption"), 267},
        {QStringLiteral("Работа"), QStringLiteral("vid"), 156},
        {QStringLiteral("Цена"), QStringLiteral("price"), 80},
        {QStringLiteral("Кол-во"), QStringLiteral("cnt"), 0},
        {QStringLiteral("Итого"), QStringLiteral("summ"), 80},
    };
}

}  // namespace

UtilityWorksWindow::UtilityWorksWindow(Roster& roster)
    : ui::Form(QStringLiteral("utilityWorks"), QStringLiteral("Хоз. работы (25)")),
      works(roster.dataModule->connection, worksSql()),
      roster_(roster),
      dm_(*roster.dataModule) {
    works.setFieldSize(QStringLiteral("fio"), 254);
    works.setFieldSize(QStringLiteral("s_caption"), 254);
    works.setFieldSize(QStringLiteral("vid"), 128);
    buildControls();
}

void UtilityWorksWindow::buildControls() {
    workGrid = new ui::DataGrid(QStringLiteral("workGrid"), this);
    workGrid->setColumns(worksColumns());
    workGrid->setDataset(&works);
    workGrid->setMinimumHeight(360);
    workGrid->setWidensToColumns(true);

    addButton = ui::makeButton(this, QStringLiteral("addButton"), QStringLiteral("Добавить"));
    changeButton = ui::makeButton(this, QStringLiteral("changeButton"), QStringLiteral("Изменить"));
    deleteButton = ui::makeButton(this, QStringLiteral("deleteButton"), QStringLiteral("Удалить"));
    averageRateButton = ui::makeButton(this, QStringLiteral("averageRateButton"), QStringLiteral("Расчитать ср.сд."));
    datePicker = new ui::DatePicker(QStringLiteral("datePicker"), this);
    datePicker->setAccessibleName(QStringLiteral("Дата"));   // it stands without a label
    exitButton = ui::makeButton(this, QStringLiteral("exitButton"), QStringLiteral("Выход"));

    auto* bottom = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{addButton, changeButton, deleteButton, averageRateButton, datePicker})
        bottom->addWidget(control);
    bottom->addStretch();
    bottom->addWidget(exitButton);
    rateRecordsButton = ui::makeButton(this, QStringLiteral("rateRecordsButton"), QStringLiteral("Откуда ставка"));
    rateRecordsButton->setEnabled(false);
    bottom->insertWidget(bottom->indexOf(datePicker), rateRecordsButton);
    closedMonthLine = new ui::ClosedMonthLine(QStringLiteral("closedMonthLine"), this);
    recordsBehindWindow = new RecordsBehindWindow(dm_.connection, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(workGrid, 1);
    layout->addWidget(closedMonthLine);
    layout->addLayout(bottom);
    connect(rateRecordsButton, &QPushButton::clicked, this, ui::guarded([this] { showRateRecords(); }));
    // Only a work paid at the average piece rate has records behind its price.
    connect(&works, &data::Dataset::currentChanged, this, [this] {
        rateRecordsButton->setEnabled(works.isOpen() && !works.isEmpty() &&
                                      works.field(QStringLiteral("id_o")).asInteger() == 7778);
    });

    // Every change of the date, typed, stepped by the arrow keys or the wheel, or picked in the
    // calendar, brings the list along once the date has settled; a chosen date at once.
    dateSettle_ = new QTimer(this);
    dateSettle_->setSingleShot(true);
    dateSettle_->setInterval(dateSettleMs);
    connect(datePicker, &QDateEdit::dateChanged, dateSettle_, qOverload<>(&QTimer::start));
    connect(dateSettle_, &QTimer::timeout, this, ui::guarded([this] { followSettledDate(); }));
    connect(datePicker, &ui::DatePicker::dateChosen, this, ui::guarded([this] { chooseDate(); }));
    connect(addButton, &QPushButton::clicked, this, ui::guarded([this] { addWork(); }));
    connect(changeButton, &QPushButton::clicked, this, ui::guarded([this] { changeWork(); }));
    connect(workGrid, &ui::DataGrid::dblClick, this, ui::guarded([this] { changeWork(); }));
    connect(deleteButton, &QPushButton::clicked, this, ui::guarded([this] { deleteWork(); }));
    connect(averageRateButton, &QPushButton::clicked, this, ui::guarded([this] { computeAverageRate(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The list is read before the window shows: a list that cannot be read does not open, and the
// user is not left in an empty window whose closing would bring a second message.
void UtilityWorksWindow::showForDate(const QDate& day) {
    datePicker->setDate(day);
    openForPickerDate();
    readForShowing_ = true;
    const auto forget = qScopeGuard([this] { readForShowing_ = false; });
    ui::showModal(*this);
}

QDate UtilityWorksWindow::workDate() const { return datePicker->date(); }

qint64 UtilityWorksWindow::currentWorkId() const { return works.field(QStringLiteral("id")).asInteger(); }

void UtilityWorksWindow::openForPickerDate() {
    dateSettle_->stop();
    works.close();
    works.setParam(QStringLiteral("d_date"), workDate());
    works.open();
    showMonthState();
    listedDate_ = workDate();
}

// A hidden window reads its list when it is shown again.
void UtilityWorksWindow::followSettledDate() {
    if (isVisible() && workDate() != listedDate_) openForPickerDate();
}

// An action on the list right after a change of the date acts on the works of the date in the
// picker. Were the reading left pending, it would come while the action's question is up, and
// the answer would apply to the row of another list than the one asked about.
void UtilityWorksWindow::catchUpWithDate() {
    if (dateSettle_->isActive()) followSettledDate();
}

void UtilityWorksWindow::showMonthState() {
    const std::optional<data::ClosedMonth> closed = data::closedMonth(dm_.connection, workDate());
    closedMonthLine->showMonth(workDate(), closed);
    ui::holdWhileMonthClosed({addButton, changeButton, deleteButton, averageRateButton}, bool(closed));
}

void UtilityWorksWindow::showRateRecords() {
    catchUpWithDate();
    if (works.isEmpty() || works.field(QStringLiteral("id_o")).asInteger() != 7778) return;
    recordsBehindWindow->showAverageRate({works.field(QStringLiteral("id_p")).asInteger(),
                                          works.field(QStringLiteral("fio")).asString().trimmed()},
                                         works.field(QStringLiteral("id_nom")).asInteger(),
                                         works.field(QStringLiteral("s_caption")).asString(), workDate(),
                                         works.field(QStringLiteral("price")).asString());
}

// Every activation re-reads the list (the entry window has just closed, say), except the first
// one of a showing, which finds it read.
void UtilityWorksWindow::formActivate() {
    if (readForShowing_) readForShowing_ = false;
    else openForPickerDate();
    newWorkShift = 1;
}

void UtilityWorksWindow::chooseDate() { openForPickerDate(); }

void UtilityWorksWindow::reopenAtSameRow() {
    const int row = works.recNo();
    works.reopen();
    if (row > 0) works.setRecNo(row);
}

void UtilityWorksWindow::addWork() {
    UtilityEntryWindow& entry = *roster_.utilityEntry;
    entry.workKinds.open();
    entry.prepareForNew();
    ui::showModal(entry);
    entry.workKinds.close();
}

// On an empty list the entry opens with empty fields and ids 0, and refuses to save.
void UtilityWorksWindow::changeWork() {
    catchUpWithDate();
    UtilityEntryWindow& entry = *roster_.utilityEntry;
    entry.workKinds.open();
    entry.prepareForChange({works.field(QStringLiteral("fio")).asString(),
                            works.field(QStringLiteral("s_caption")).asString(),
                            works.field(QStringLiteral("cnt")).asString(),
                            works.field(QStringLiteral("id_nom")).asInteger(),
                            works.field(QStringLiteral("id_p")).asInteger(),
                            works.field(QStringLiteral("id_o")).asInteger(),
                            currentWorkId()});
    ui::showModal(entry);
    entry.workKinds.close();
}

void UtilityWorksWindow::deleteWork() {
    catchUpWithDate();
    if (works.isEmpty()) return;
    if (!ui::confirmDelete(QStringLiteral("Удалить позицию из списка?"))) return;
    data::Command(dm_.connection).execute(QStringLiteral("delete from accounts_dep.fatigue where id=") +
                         sql::integer(currentWorkId()));
    reopenAtSameRow();
}

void UtilityWorksWindow::computeAverageRate() {
    catchUpWithDate();
    data::Command(dm_.connection).execute(utility::averagePieceRateSql(workDate()));
    reopenAtSameRow();
}
