/*
 * Reads and changes the table of closed months, accounts_dep.closed_month. Both readers select the
 * four columns from closedBySql, and closedMonthAt picks them up starting at a given column. Both
 * writers go through changeMonth, which takes the month's timesheet lock inside a transaction
 * before running its statement.
 */
#include "data/closed_months.h"

#include "data/connection.h"
#include "data/session_name.h"
#include "data/timesheet_month_lock.h"
#include "data/transaction.h"

#include <QLocale>
#include <libpq-fe.h>

namespace data {
namespace {

// Only the year and month of `day` are bound, so any day of March 2024 names the same row.
Statement monthStatement(const QString& text, const QDate& day) {
    return Statement{text, {QStringLiteral("year"), QStringLiteral("month")}, {day.year(), day.month()}};
}

// A NULL cell reads as an empty QString, so a missing role or workstation shows as empty text.
QString textAt(const Result& result, int column, int row = 0) {
    return PQgetisnull(result.get(), row, column) ? QString() : QString::fromUtf8(PQgetvalue(result.get(), row, column));
}

// Who closed a month and when, as the columns after the month's own in both readings.
QString closedBySql() {
    return QStringLiteral("closed_by, %1, %2, to_char(closed_at, 'DD.MM.YYYY HH24:MI')")
        .arg(sessionWorkstationSql(QStringLiteral("application")), sessionRoleSql(QStringLiteral("application")));
}

// Takes four adjacent columns in the order closedBySql lists them; closedMonths passes 2 because
// year and month come first.
ClosedMonth closedMonthAt(const Result& result, int row, int firstColumn) {
    return ClosedMonth{textAt(result, firstColumn, row), textAt(result, firstColumn + 1, row),
                       textAt(result, firstColumn + 2, row), textAt(result, firstColumn + 3, row)};
}

// The month's row written or removed under the month's lock, in one transaction.
void changeMonth(Connection& connection, const QDate& day, const QString& text) {
    Transaction transaction(connection);
    // The lock is taken inside the transaction and before the write, so the write waits for
    // whoever is rebuilding the month.
    lockTimesheetMonth(connection, day.month(), day.year());
    connection.exec(monthStatement(text, day));
    transaction.commit();
}

}  // namespace

std::optional<ClosedMonth> closedMonth(Connection& connection, const QDate& day) {
    const Result found = connection.exec(monthStatement(
        QStringLiteral("select ") + closedBySql() +
            QStringLiteral(" from accounts_dep.closed_month where year = :year::integer and month = :month::integer"),
        day));
    // No row means the month is open.
    if (PQntuples(found.get()) == 0) return std::nullopt;
    return closedMonthAt(found, 0, 0);
}

std::vector<std::pair<QDate, ClosedMonth>> closedMonths(Connection& connection) {
    const Result found = connection.exec(Statement{
        QStringLiteral("select year, month, ") + closedBySql() +
            QStringLiteral(" from accounts_dep.closed_month order by year desc, month desc"),
        {}, {}});
    std::vector<std::pair<QDate, ClosedMonth>> months;
    for (int row = 0; row < PQntuples(found.get()); ++row)
        months.emplace_back(QDate(textAt(found, 0, row).toInt(), textAt(found, 1, row).toInt(), 1),
                            closedMonthAt(found, row, 2));
    return months;
}

void closeMonth(Connection& connection, const QDate& day) {
    // The conflict clause makes closing an already closed month a no-op.
    changeMonth(connection, day, QStringLiteral(
        "insert into accounts_dep.closed_month (year, month) values (:year::integer, :month::integer) "
        "on conflict do nothing"));
}

void openMonth(Connection& connection, const QDate& day) {
    changeMonth(connection, day, QStringLiteral(
        "delete from accounts_dep.closed_month where year = :year::integer and month = :month::integer"));
}

QString monthInWords(const QDate& day) {
    // The standalone form is the nominative month name, lowercased as in "март 2024 г.".
    const QString name = QLocale(QLocale::Russian, QLocale::Russia).standaloneMonthName(day.month()).toLower();
    return name + u' ' + QString::number(day.year()) + QStringLiteral(" г.");
}

}  // namespace data
