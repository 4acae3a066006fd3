/*
 * Keeps a worker's day cell of the monthly timesheet (accounts_dep.h_tabel) equal to the hours of
 * his accounts_dep.smena records for that shift and date. Each public write first takes the lock
 * of the affected month or months. It then calls writeSavedCell, which updates the row or creates
 * it, or writeLeftCell, which only updates. Both re-sum the day's hours with hoursOfDay.
 * lockedRecordCell reads and row-locks a record's cell, so a caller can later pass it as the
 * `before` cell of a change. Everything runs on the caller's connection inside the caller's
 * transaction.
 */
#include "journal/timesheet_day_cell.h"

#include "data/data_module.h"
#include "data/sql_text.h"
#include "data/timesheet_month_lock.h"

namespace journal {
namespace {

// The timesheet row of the worker's shift, month and year, after its "w_id=" + worker id.
QString restOfRow(int shift, const QDate& day) {
    // For example, shift 2 on a day in month 3 gives " and smena=2 and month=3 and year=" followed
    // by that year.
    return QStringLiteral(" and smena=") + sql::integer(shift) + QStringLiteral(" and month=") +
           sql::integer(day.month()) + QStringLiteral(" and year=") + sql::integer(day.year());
}

// Reads one integer column of a one-row query; 0 without a row.
qint64 readScalar(DataModule& dm, const QString& sql, const QString& column) {
    data::Dataset query(dm.connection, sql);
    query.open();
    return query.field(column).asInteger();
}

// Sums all of the worker's records for that shift and date. When none exist, the group by yields
// no row, so readScalar gives 0.
qint64 hoursOfDay(DataModule& dm, qint64 workerId, int shift, const QDate& day) {
    return readScalar(dm,
        QStringLiteral("select sum(time) as tim from accounts_dep.smena where w_id=") + sql::integer(workerId) +
            QStringLiteral(" and smena=") + sql::integer(shift) + QStringLiteral(" and data=to_date('") +
            sql::date(day) + QStringLiteral("', 'DD.MM.YYYY') group by w_id, smena, data"),
        QStringLiteral("tim"));
}

void updateDayCell(DataModule& dm, qint64 workerId, int shift, const QDate& day, const QString& value) {
    // The column is named after the day of the month, so day 7 writes d7. `value` is already SQL
    // text: a number or NULL. If no row matches, nothing changes.
    data::Command(dm.connection).execute(QStringLiteral("update accounts_dep.h_tabel set d") + sql::integer(day.day()) +
                           u'=' + value + QStringLiteral(" where w_id=") + sql::integer(workerId) +
                           restOfRow(shift, day));
}

// The cell of a record saved there: its row is created when missing.
void writeSavedCell(DataModule& dm, const DayCell& cell) {
    // This count decides between update and insert. The month lock, taken by every caller, keeps
    // another workstation from inserting the same row between the count and the insert.
    const qint64 rows = readScalar(dm,
        QStringLiteral("select count(w_id) as cnt from accounts_dep.h_tabel where w_id=") + sql::integer(cell.workerId) +
            restOfRow(cell.shift, cell.day),
        QStringLiteral("cnt"));
    // The record's own write happened earlier in the transaction, so this sum already includes it.
    const qint64 hours = hoursOfDay(dm, cell.workerId, cell.shift, cell.day);
    if (rows != 0) {
        updateDayCell(dm, cell.workerId, cell.shift, cell.day, sql::integer(hours));
        return;
    }
    // A new row fills only this day's column; the other days keep the table's defaults.
    data::Command(dm.connection).execute(QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d") +
                           sql::integer(cell.day.day()) + QStringLiteral(") values(") + sql::integer(cell.shift) +
                           QStringLiteral(", ") + sql::integer(cell.workerId) + QStringLiteral(", ") +
                           sql::integer(cell.day.month()) + QStringLiteral(", ") + sql::integer(cell.day.year()) +
                           QStringLiteral(", ") + sql::integer(hours) + u')');
}

// The cell a record left: what remains there, or nothing; no row is created for it.
void writeLeftCell(DataModule& dm, const DayCell& cell) {
    const qint64 hours = hoursOfDay(dm, cell.workerId, cell.shift, cell.day);
    // A day with no hours left becomes NULL rather than 0.
    updateDayCell(dm, cell.workerId, cell.shift, cell.day, hours == 0 ? QStringLiteral("NULL") : sql::integer(hours));
}

}  // namespace

std::optional<DayCell> lockedRecordCell(DataModule& dm, qint64 recordId) {
    // "for update" keeps the record locked until the caller's transaction ends.
    data::Dataset record(dm.connection, QStringLiteral("select w_id, smena, data from accounts_dep.smena where id=") +
                                            sql::integer(recordId) + QStringLiteral(" for update"));
    record.open();
    std::optional<DayCell> cell;
    if (!record.isEmpty())
        cell = DayCell{record.field(QStringLiteral("w_id")).asInteger(),
                       int(record.field(QStringLiteral("smena")).asInteger()),
                       record.field(QStringLiteral("data")).asDate()};
    return cell;
}

void writeDayCellAfterSave(DataModule& dm, qint64 workerId, int shift, const QDate& day) {
    data::lockTimesheetMonth(dm.connection, day.month(), day.year());
    writeSavedCell(dm, {workerId, shift, day});
}

void writeDayCellsAfterChange(DataModule& dm, const DayCell& before, const DayCell& after) {
    data::lockTimesheetMonths(dm.connection, before.day, after.day);
    // When a record moves from day 5 to day 6, d5 gets what remains there and d6 the new total.
    // When the cell is unchanged, a single re-sum covers it.
    if (before != after) writeLeftCell(dm, before);
    writeSavedCell(dm, after);
}

void writeDayCellAfterDelete(DataModule& dm, qint64 workerId, int shift, const QDate& day) {
    data::lockTimesheetMonth(dm.connection, day.month(), day.year());
    writeLeftCell(dm, {workerId, shift, day});
}

}  // namespace journal
