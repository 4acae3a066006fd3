/*
 * Shows, read-only, the shift records behind a timesheet figure and whether they still add up to
 * it. Each show method fills the two datasets through read, with one of the two WHERE clauses and
 * its parameters. It then sets the labels from the sums row, through showHours or its own
 * comparison, and runs the window modally through showList, which closes both datasets when the
 * dialog returns. showRecordsBehindCell decides which show method a grid cell calls, and the two
 * functions at the end expose the shift statements built from the same pieces.
 */
#include "timesheet/records_behind_window.h"

#include "data/closed_months.h"
#include "data/decimal.h"
#include "timesheet/timesheet_columns.h"
#include "ui/data_grid.h"
#include "ui/modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Left joins keep a record whose product, operation or kind row is missing; its mark or operation
// then comes out NULL.
const QString recordsFrom = QStringLiteral(
    " from accounts_dep.smena s "
    "left join accounts_dep.izdel i on i.id = s.i_id "
    "left join accounts_dep.oper o on o.id = s.o_id "
    "left join accounts_dep.vid_oper v on v.id = o.vid ");

// A cell and a total count every record of the worker's shift in its days, as the rebuild does.
const QString shiftWhere = QStringLiteral("where s.w_id = :worker and s.smena = :shift and s.data >= :first and s.data < :after");

// The rate counts the worker's records of the month on products of the work's group, a
// nomenclature group (classifier level 2), as the average piece rate's statement does.
const QString groupWhere = QStringLiteral(
    "where s.w_id = :worker and s.data >= :first and s.data < :after and i.id_class_item = :grp "
    "and exists (select 1 from cmn_classifier.item c where c.id = i.id_class_item and c.id_level = 2)");

// good is pieces less defects, and summa is good times price rounded to kopecks. For example, 10
// pieces with 2 defects at 1.255 give good 8 and summa 10.04.
QString recordsSql(const QString& where) {
    return QStringLiteral(
               "select s.id, s.data, s.smena, trim(i.marka) as marka, trim(v.vid) as vid, s.kol_vo, s.brak, "
               "(s.kol_vo - s.brak) as good, s.time, s.cena::numeric as cena, "
               "round((s.kol_vo - s.brak) * s.cena::numeric, 2) as summa, s.ok") +
           recordsFrom + where + QStringLiteral(" order by s.data, s.id");
}

// Hours and earnings of the records, and the rate as the average piece rate's statement computes it.
QString sumsSql(const QString& where) {
    // When there are no records, coalesce makes hours and earnings 0. The rate is 0 whenever the
    // hours sum to zero, so the division never runs on zero hours. Otherwise 60 in earnings over 8
    // hours gives 7.50.
    return QStringLiteral(
               "select coalesce(sum(s.time), 0) as hours, "
               "round(coalesce(sum((s.kol_vo - s.brak) * s.cena::numeric), 0), 2) as earnings, "
               "case when coalesce(sum(s.time),0)::numeric(10,2)=0 then 0 else "
               "coalesce(sum((s.kol_vo-s.brak)*s.cena)/sum(time),0)::numeric(10,2) end as rate") +
           recordsFrom + where;
}

QList<ui::GridColumn> recordColumns() {
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // Each column's field is one of the aliases that recordsSql selects.
    return {
        {QStringLiteral("Дата"), QStringLiteral("data"), 75, centred},
        {QStringLiteral("Смена"), QStringLiteral("smena"), 45, centred},
        {QStringLiteral("Марка изделия"), QStringLiteral("marka"), 200},
        {QStringLiteral("Операция"), QStringLiteral("vid"), 150},
        {QStringLiteral("Кол-во"), QStringLiteral("kol_vo"), 55, right},
        {QStringLiteral("Брак"), QStringLiteral("brak"), 45, right},
        {QStringLiteral("Годных"), QStringLiteral("good"), 55, right},
        {QStringLiteral("Часы"), QStringLiteral("time"), 45, right},
        {QStringLiteral("Цена"), QStringLiteral("cena"), 70, right},
        {QStringLiteral("Сумма"), QStringLiteral("summa"), 80, right},
        {QStringLiteral("OK"), QStringLiteral("ok"), 35, centred},
    };
}

// Money in roubles and kopecks, exact.
QString money(const data::Field& amount) { return amount.asDecimal().toFixed(2); }

QString shiftName(int shift) {
    // Shift 4 has a name of its own; any other number is shown as "смена" followed by the number.
    return shift == 4 ? QStringLiteral("переработка") : QStringLiteral("смена ") + QString::number(shift);
}

}  // namespace

// Both datasets share the one connection and stay closed until read opens them.
RecordsBehindWindow::RecordsBehindWindow(data::Connection& connection, QWidget* parent)
    : ui::Form(QStringLiteral("recordsBehindWindow"), QStringLiteral("Записи смен"), parent),
      records(connection),
      sums(connection) {
    figureLabel = new QLabel(this);
    figureLabel->setObjectName(QStringLiteral("figureLabel"));
    recordsGrid = new ui::DataGrid(QStringLiteral("recordsGrid"), this);
    recordsGrid->setColumns(recordColumns());
    sumLabel = new QLabel(this);
    sumLabel->setObjectName(QStringLiteral("sumLabel"));
    disagreementLabel = new QLabel(this);
    disagreementLabel->setObjectName(QStringLiteral("disagreementLabel"));
    disagreementLabel->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    disagreementLabel->setWordWrap(true);
    closeButton = ui::makeButton(this, QStringLiteral("closeButton"), QStringLiteral("Закрыть"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(sumLabel, 1);
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(figureLabel);
    layout->addWidget(recordsGrid, 1);
    layout->addWidget(disagreementLabel);
    layout->addLayout(bottom);
    resize(900, 420);

    // Closing rejects the dialog, which ends the showModal call in showList.
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void RecordsBehindWindow::read(const QString& where, const QVariantList& values) {
    // Values bind by position to worker, first, after, shift and grp. A caller with no shift
    // passes an empty QVariant in that slot, as showAverageRate does.
    const QStringList names{QStringLiteral("worker"), QStringLiteral("first"), QStringLiteral("after"),
                            QStringLiteral("shift"), QStringLiteral("grp")};
    for (data::Dataset* dataset : {&records, &sums}) {
        // Each dataset is closed before its statement is replaced and its parameters are set.
        dataset->close();
        dataset->setSql(dataset == &records ? recordsSql(where) : sumsSql(where));
        for (int k = 0; k < values.size(); ++k) dataset->setParam(names[k], values[k]);
        dataset->open();
    }
}

void RecordsBehindWindow::showHours(const QString& figure, std::optional<qint64> shown) {
    const qint64 hours = sums.field(QStringLiteral("hours")).asInteger();
    figureLabel->setText(figure);
    sumLabel->setText(QStringLiteral("По записям: ") + QString::number(hours) + QStringLiteral(" ч, сумма ") +
                      money(sums.field(QStringLiteral("earnings"))) + QStringLiteral(" р."));
    // An empty cell counts as 0. For example, a cell of 4 over records of 4 and 2 hours disagrees,
    // and the warning names 4 and 6.
    const bool disagree = shown.value_or(0) != hours;
    disagreementLabel->setText(disagree ? QStringLiteral("В табеле ") + QString::number(shown.value_or(0)) +
                                              QStringLiteral(" ч, по записям ") + QString::number(hours) +
                                              QStringLiteral(" ч: табель месяца не перестроен после изменения записей.")
                                        : QString());
    disagreementLabel->setVisible(disagree);
}

void RecordsBehindWindow::showList() {
    recordsGrid->setDataset(&records);
    // The guard detaches the grid and closes both datasets however showModal returns, so no open
    // dataset outlives the dialog.
    const auto closeAll = qScopeGuard([this] {
        recordsGrid->setDataset(nullptr);
        records.close();
        sums.close();
    });
    recordsGrid->setFocus();
    ui::showModal(*this);
}

void RecordsBehindWindow::showDayCell(const Worker& worker, int shift, const QDate& day, std::optional<qint64> cellHours) {
    // after is the next day, so the half-open range takes only that date: the 8th gives data >=
    // the 8th and < the 9th.
    read(shiftWhere, {worker.id, day, day.addDays(1), shift});
    showHours(worker.name + QStringLiteral(", ") + shiftName(shift) + QStringLiteral(", ") +
                  day.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(": в табеле ") +
                  (cellHours ? QString::number(*cellHours) + QStringLiteral(" ч") : QStringLiteral("пусто")),
              cellHours);
    showList();
}

void RecordsBehindWindow::showMonthTotal(const Worker& worker, int shift, const QDate& month, qint64 total) {
    // Any day of the month is moved back to the 1st, so the range runs from the 1st up to, but not
    // including, the 1st of the next month.
    const QDate first(month.year(), month.month(), 1);
    read(shiftWhere, {worker.id, first, first.addMonths(1), shift});
    showHours(worker.name + QStringLiteral(", ") + shiftName(shift) + QStringLiteral(", итого за ") +
                  data::monthInWords(first) + QStringLiteral(": в табеле ") + QString::number(total) + QStringLiteral(" ч"),
              total);
    showList();
}

void RecordsBehindWindow::showAverageRate(const Worker& worker, qint64 groupId, const QString& groupName,
                                          const QDate& month, const QString& storedRate) {
    const QDate first(month.year(), month.month(), 1);
    // groupWhere has no shift, so that slot gets an empty value and grp gets the group id.
    read(groupWhere, {worker.id, first, first.addMonths(1), QVariant(), groupId});
    const QString rate = money(sums.field(QStringLiteral("rate")));
    figureLabel->setText(worker.name + QStringLiteral(", ") + groupName.trimmed() + QStringLiteral(", ") +
                         data::monthInWords(first) + QStringLiteral(": среднесдельная ставка ") + storedRate);
    sumLabel->setText(QStringLiteral("Заработок ") + money(sums.field(QStringLiteral("earnings"))) +
                      QStringLiteral(" р. / ") + sums.field(QStringLiteral("hours")).asString() +
                      QStringLiteral(" ч = ") + rate + QStringLiteral(" р./ч"));
    // Both rates are compared as parsed decimals, the computed one having first been fixed to two
    // places by money.
    const bool disagree = data::Decimal::parse(rate) != data::Decimal::parse(storedRate);
    disagreementLabel->setText(disagree ? QStringLiteral("В хоз. работе ставка ") + storedRate +
                                              QStringLiteral(", по записям ") + rate +
                                              QStringLiteral(": ставка не пересчитана после изменения записей.")
                                        : QString());
    disagreementLabel->setVisible(disagree);
    showList();
}

void showRecordsBehindCell(RecordsBehindWindow& window, const ui::DataGrid& grid, int shift, const QModelIndex& cell,
                           const QDate& month) {
    const data::Dataset* rows = grid.dataset();
    // Nothing is shown when the grid has no open dataset, when the index is invalid, or when its
    // row lies past the last record.
    if (!rows || !rows->isOpen() || !cell.isValid() || cell.row() >= rows->recordCount()) return;
    const ui::GridColumn& column = grid.datasetModel()->columns().at(cell.column());
    const auto value = [&](const QString& field) { return rows->value(cell.row(), rows->columnIndex(field)); };
    // The worker id and name come from the clicked row, read through the dataset's own columns,
    // whichever grid column was clicked.
    const RecordsBehindWindow::Worker worker{value(QStringLiteral("w_id")).toLongLong(),
                                             value(QStringLiteral("fio")).toString().trimmed()};
    const QDate first(month.year(), month.month(), 1);
    const int day = timesheet::dayOf(column);
    // A day outside 1 to the month's length, such as the 31st in November, fails this check and
    // reaches the total branch instead.
    if (day >= 1 && day <= first.daysInMonth()) {
        const QVariant hours = value(column.field);
        // A NULL cell becomes an empty optional, so the window shows "пусто" and compares it as 0.
        window.showDayCell(worker, shift, first.addDays(day - 1),
                           hours.isNull() ? std::nullopt : std::optional<qint64>(hours.toLongLong()));
    } else if (column.field == QLatin1String("summ")) {
        // Any column other than a day of the month or "summ" opens nothing.
        window.showMonthTotal(worker, shift, first, value(column.field).toLongLong());
    }
}

// These are the same statements the window reads, bound to the shift WHERE clause.
QString shiftRecordsBehindSql() { return recordsSql(shiftWhere); }

QString shiftSumsBehindSql() { return sumsSql(shiftWhere); }
