#include "timesheet/timesheet_rebuild.h"

#include "data/data_module.h"
#include "data/sql_text.h"
#include "data/timesheet_month_lock.h"
#include "data/transaction.h"

#include <QDate>
#include <vector>

namespace timesheet {

namespace {

// One row of the day query: the hours of a worker in a shift on that day.
struct DayHours {
    qint64 shift;
    qint64 worker;
    qint64 hours;
};

std::vector<DayHours> readDay(data::Dataset& dayHours, const QDate& day) {
    dayHours.close();
    dayHours.setParam(QStringLiteral("data"), day);
    dayHours.open();
    std::vector<DayHours> rows;
    for (int row = 1; row <= dayHours.recordCount(); ++row) {
        dayHours.setRecNo(row);
        rows.push_back({dayHours.field(QStringLiteral("smena")).asInteger(), dayHours.field(QStringLiteral("w_id")).asInteger(),
                        dayHours.field(QStringLiteral("tim")).asInteger()});
    }
    dayHours.close();
    return rows;
}

// The month of the rebuild as the statements take it: the year is the year list's text.
struct TimesheetMonth {
    int month;
    QString year;
};

// The worker's row of the month after its "w_id=".
const QString rowOfTheMonth = QStringLiteral(":w_id and smena=:smena and month=:month and year=:year");

data::Statement countStatement(const DayHours& row, const TimesheetMonth& m) {
    return {QStringLiteral("select count(w_id) as cnt from accounts_dep.h_tabel h_tabel where w_id=") + rowOfTheMonth,
            {QStringLiteral("w_id"), QStringLiteral("smena"), QStringLiteral("month"), QStringLiteral("year")},
            {row.worker, row.shift, m.month, m.year}};
}

// The write of one day: a text per day column and kind, the values apart from it.
data::Statement writeStatement(bool exists, int day, const DayHours& row, const TimesheetMonth& m) {
    const QString d = QString::number(day);
    if (exists)
        return {QStringLiteral("update accounts_dep.h_tabel set d") + d + QStringLiteral("=:hours") +
                    QStringLiteral(" where w_id=") + rowOfTheMonth,
                {QStringLiteral("hours"), QStringLiteral("w_id"), QStringLiteral("smena"), QStringLiteral("month"),
                 QStringLiteral("year")},
                {row.hours, row.worker, row.shift, m.month, m.year}};
    return {QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d") + d +
                QStringLiteral(") values(:smena, :w_id, :month, :year, :hours)"),
            {QStringLiteral("smena"), QStringLiteral("w_id"), QStringLiteral("month"), QStringLiteral("year"),
             QStringLiteral("hours")},
            {row.shift, row.worker, m.month, m.year, row.hours}};
}

// A rebuild sends the same few shapes thousands of times: each is prepared once per session.
void rebuildDay(data::Connection& connection, int day, const std::vector<DayHours>& rows, const TimesheetMonth& m) {
    std::vector<data::Statement> counts;
    counts.reserve(rows.size());
    for (const DayHours& row : rows) counts.push_back(countStatement(row, m));
    const std::vector<data::Result> found = connection.execPipeline(counts, data::Planning::PreparedOnce);

    std::vector<data::Statement> writes;
    writes.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool exists = data::integerAt(found[i], 0, 0) != 0;
        writes.push_back(writeStatement(exists, day, rows[i], m));
    }
    connection.execPipeline(writes, data::Planning::PreparedOnce);
}

}  // namespace

int daysInMonth(int month, const QString& year) {
    bool number = false;
    const int y = year.toInt(&number);
    return number ? QDate(y, month, 1).daysInMonth() : 0;
}

void rebuildMonth(DataModule& dm, data::Dataset& dayHours, int month, const QString& year,
                  const std::function<void(int day)>& dayDone) {
    const QString m = sql::integer(month);   // the delete's text holds its values, as it runs once
    data::Transaction transaction(dm.connection);
    // A year that is no number locks the month of year 0, and the delete then fails.
    data::lockTimesheetMonth(dm.connection, month, year.toInt());
    data::Command(dm.connection).execute(QStringLiteral("delete from accounts_dep.h_tabel where month=") + m +
                        QStringLiteral(" and year=") + year);
    const int days = daysInMonth(month, year);
    for (int day = 1; day <= days; ++day) {
        rebuildDay(dm.connection, day, readDay(dayHours, QDate(year.toInt(), month, day)), {month, year});
        if (dayDone) dayDone(day);
    }
    transaction.commit();
}

}  // namespace timesheet
