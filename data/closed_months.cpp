#include "data/closed_months.h"

#include "data/connection.h"
#include "data/session_name.h"
#include "data/timesheet_month_lock.h"
#include "data/transaction.h"

#include <QLocale>
#include <libpq-fe.h>

namespace data {
namespace {

Statement monthStatement(const QString& text, const QDate& day) {
    return Statement{text, {QStringLiteral("year"), QStringLiteral("month")}, {day.year(), day.month()}};
}

QString textAt(const Result& result, int column) {
    return PQgetisnull(result.get(), 0, column) ? QString() : QString::fromUtf8(PQgetvalue(result.get(), 0, column));
}

// The month's row written or removed under the month's lock, in one transaction.
void changeMonth(Connection& connection, const QDate& day, const QString& text) {
    Transaction transaction(connection);
    lockTimesheetMonth(connection, day.month(), day.year());
    connection.exec(monthStatement(text, day));
    transaction.commit();
}

}  // namespace

std::optional<ClosedMonth> closedMonth(Connection& connection, const QDate& day) {
    const Result found = connection.exec(monthStatement(
        QStringLiteral("select closed_by, %1, %2, to_char(closed_at, 'DD.MM.YYYY HH24:MI') "
                       "from accounts_dep.closed_month where year = :year::integer and month = :month::integer")
            .arg(sessionWorkstationSql(QStringLiteral("application")), sessionRoleSql(QStringLiteral("application"))),
        day));
    if (PQntuples(found.get()) == 0) return std::nullopt;
    return ClosedMonth{textAt(found, 0), textAt(found, 1), textAt(found, 2), textAt(found, 3)};
}

void closeMonth(Connection& connection, const QDate& day) {
    changeMonth(connection, day, QStringLiteral(
        "insert into accounts_dep.closed_month (year, month) values (:year::integer, :month::integer) "
        "on conflict do nothing"));
}

void openMonth(Connection& connection, const QDate& day) {
    changeMonth(connection, day, QStringLiteral(
        "delete from accounts_dep.closed_month where year = :year::integer and month = :month::integer"));
}

QString monthInWords(const QDate& day) {
    const QString name = QLocale(QLocale::Russian, QLocale::Russia).standaloneMonthName(day.month()).toLower();
    return name + u' ' + QString::number(day.year()) + QStringLiteral(" г.");
}

}  // namespace data
