/*
 * Lists the shift records deleted in one month, read from the record history, and puts a chosen
 * one back. showForMonth fixes the month and shows the window modally. readMonth reopens the list
 * with the month's bounds and checks whether the month is closed, which holds the restore button.
 * restoreChosen asks a question, hands the history row to journal::restoreDeletedRecord and reads
 * the month again. The list is open only while the window is shown.
 */
#include "journal/deleted_records_window.h"

#include "data/closed_months.h"
#include "data/data_module.h"
#include "data/session_name.h"
#include "journal/record_restore.h"
#include "ui/closed_month_line.h"
#include "ui/data_grid.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Each delete's saved old row is turned back into a smena row by jsonb_populate_record, so its
// columns can be joined to names. Left joins keep the row when no worker, product or operation
// matches its id. The max(l.id) condition keeps a delete only when it is the record's latest
// history entry, so a record with any later entry drops out. The month is the half-open range
// first <= day < after.
QString deletedRecordsSql() {
    return QStringLiteral(
               "select h.id as history_id, h.record_id, to_char(h.changed_at, 'DD.MM.YYYY HH24:MI') as deleted_at, "
               "h.db_user, %1 as workstation, %2 as role, r.data, r.smena, trim(p.fio) as fio, "
               "trim(i.marka) as marka, trim(v.vid) as vid, r.kol_vo, r.brak, r.time, r.cena::numeric as cena, r.ok "
               "from accounts_dep.record_history h "
               "cross join lateral jsonb_populate_record(null::accounts_dep.smena, h.old_row) r "
               "left join accounts_dep.person p on p.id = r.w_id "
               "left join accounts_dep.izdel i on i.id = r.i_id "
               "left join accounts_dep.oper o on o.id = r.o_id "
               "left join accounts_dep.vid_oper v on v.id = o.vid "
               "where h.table_name = 'smena' and h.action = 'delete' and h.day >= :first and h.day < :after "
               "and h.id = (select max(l.id) from accounts_dep.record_history l "
               "where l.table_name = 'smena' and l.record_id = h.record_id) "
               "order by h.id desc")
        .arg(data::sessionWorkstationSql(QStringLiteral("h.application")),
             data::sessionRoleSql(QStringLiteral("h.application")));
}

// The second text of each column is the alias it shows from deletedRecordsSql, so renaming an
// alias there means renaming it here too.
QList<ui::GridColumn> deletedColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    return {
        {QStringLiteral("Удалена"), QStringLiteral("deleted_at"), 110},
        {QStringLiteral("Кем"), QStringLiteral("db_user"), 60},
        {QStringLiteral("Рабочее место"), QStringLiteral("workstation"), 100},
        {QStringLiteral("Роль"), QStringLiteral("role"), 90},
        {QStringLiteral("Дата"), QStringLiteral("data"), 75, centred},
        {QStringLiteral("Смена"), QStringLiteral("smena"), 45, centred},
        {QStringLiteral("Фамилия И.О."), QStringLiteral("fio"), 160},
        {QStringLiteral("Марка изделия"), QStringLiteral("marka"), 150},
        {QStringLiteral("Операция"), QStringLiteral("vid"), 120},
        {QStringLiteral("Кол-во"), QStringLiteral("kol_vo"), 50},
        {QStringLiteral("Брак"), QStringLiteral("brak"), 40},
        {QStringLiteral("Часы"), QStringLiteral("time"), 40},
        {QStringLiteral("Цена"), QStringLiteral("cena"), 60},
        {QStringLiteral("OK"), QStringLiteral("ok"), 30, centred},
    };
}

}  // namespace

// deletedRecords is only tied to its query here; readMonth opens it.
DeletedRecordsWindow::DeletedRecordsWindow(DataModule& dm, QWidget* parent)
    : ui::Form(QStringLiteral("deletedRecordsWindow"), QStringLiteral("Удалённые записи"), parent),
      deletedRecords(dm.connection, deletedRecordsSql()),
      dm_(dm) {
    monthLabel = new QLabel(this);
    monthLabel->setObjectName(QStringLiteral("monthLabel"));
    closedMonthLine = new ui::ClosedMonthLine(QStringLiteral("closedMonthLine"), this);
    deletedGrid = new ui::DataGrid(QStringLiteral("deletedGrid"), this);
    deletedGrid->setColumns(deletedColumns());
    deletedGrid->setDataset(&deletedRecords);
    restoreButton = ui::makeButton(this, QStringLiteral("restoreButton"), QStringLiteral("Восстановить"));
    closeButton = ui::makeButton(this, QStringLiteral("closeButton"), QStringLiteral("Закрыть"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(restoreButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(monthLabel);
    layout->addWidget(closedMonthLine);
    layout->addWidget(deletedGrid, 1);
    layout->addLayout(buttons);
    resize(1280, 420);

    connect(restoreButton, &QPushButton::clicked, this, ui::guarded([this] { restoreChosen(); }));
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void DeletedRecordsWindow::showForMonth(const QDate& day) {
    // Any day of the month stands for it: the day is cut to the 1st, which readMonth uses as the
    // lower bound and, plus one month, as the upper one.
    month_ = QDate(day.year(), day.month(), 1);
    monthLabel->setText(QStringLiteral("Удалённые записи за ") + data::monthInWords(month_));
    readMonth();
    // The guard closes the list when the modal call returns, also when it leaves by an exception,
    // so a month's list is not kept open between showings.
    const auto closeList = qScopeGuard([this] { deletedRecords.close(); });
    deletedGrid->setFocus();
    ui::showModal(*this);
}

void DeletedRecordsWindow::readMonth() {
    // The cursor row is remembered across the reopen, so a refresh after a restore stays near the
    // same place; on the first opening the list starts at row 1.
    const int row = deletedRecords.isOpen() ? deletedRecords.recNo() : 1;
    deletedRecords.close();
    deletedRecords.setParam(QStringLiteral("first"), month_);
    deletedRecords.setParam(QStringLiteral("after"), month_.addMonths(1));
    deletedRecords.open();
    if (row > 1) deletedRecords.setRecNo(row);
    // The closed state is read again on every read, so a month closed from another workstation
    // since the last read also holds the button.
    const std::optional<data::ClosedMonth> closed = data::closedMonth(dm_.connection, month_);
    closedMonthLine->showMonth(month_, closed);
    ui::holdWhileMonthClosed({restoreButton}, bool(closed));
}

void DeletedRecordsWindow::restoreChosen() {
    // With an empty list there is no chosen record, and nothing is asked.
    if (deletedRecords.isEmpty()) return;
    const auto field = [this](const char* name) { return deletedRecords.field(QString::fromLatin1(name)).asString(); };
    const QString question = QStringLiteral("Восстановить удалённую запись: ") + field("fio") + QStringLiteral(", ") +
                             field("data") + QStringLiteral(", смена ") + field("smena") + QStringLiteral(", ") +
                             field("marka") + QStringLiteral(", ") + field("vid") + QStringLiteral("?");
    if (!ui::dialogs().question(question, QStringLiteral("Восстановление"))) return;
    journal::restoreDeletedRecord(dm_, deletedRecords.field(QStringLiteral("history_id")).asInteger());
    // Reading the month again refreshes both the list and the closed state after the restore.
    readMonth();
}
