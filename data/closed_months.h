#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace data {

class Connection;

// A month whose pay is settled. While it is closed the database refuses every write of its shift
// records, utility works and timesheet rows, whichever workstation or tool sends it; the program
// asks here only to show the state and to disable what would be refused.
struct ClosedMonth {
    QString closedBy;      // the database user
    QString workstation;   // the host the closing program ran on, or the session's own name
    QString role;          // the login's role in words, empty when the session named none
    QString closedAt;      // DD.MM.YYYY HH:MM, the server's time
};

// The month of `day` when it is closed. Throws DbError.
std::optional<ClosedMonth> closedMonth(Connection& connection, const QDate& day);

// Every closed month, the latest first, with the first day of the month as its date.
std::vector<std::pair<QDate, ClosedMonth>> closedMonths(Connection& connection);

// Closes or opens the month of `day`. Each takes the month's timesheet lock first, so a rebuild
// of the month under way on another workstation finishes before the month closes; when it does
// not finish within the lock's patience, nothing changes and TimesheetMonthBusy says why.
// Closing a closed month and opening an open one change nothing. Throw DbError.
void closeMonth(Connection& connection, const QDate& day);
void openMonth(Connection& connection, const QDate& day);

// "март 2024 г.": the month as the questions and the status lines name it.
QString monthInWords(const QDate& day);

}  // namespace data
