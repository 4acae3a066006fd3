#pragma once

#include <QString>

namespace data {

// What a workstation calls itself in its database session (application_name): the program, its
// version, the host and the role of the login, e.g. "tabel 1.0 ws-12 foreman". The server keeps
// only ASCII letters in the name, so the words are Latin; the history of records and the closed
// months turn them back into the user's words with the expressions below.
QString sessionName(const QString& version, const QString& host, const QString& roleName);

// SQL expressions over a column holding a session name: the workstation (the host the program
// ran on, or the session's own name when the program did not name it: psql, a report tool) and
// the role in Russian (empty for such a session).
QString sessionWorkstationSql(const QString& column);
QString sessionRoleSql(const QString& column);

// The role names of the four logins as they stand in a session name.
namespace sessionRoles {
inline const QString planning = QStringLiteral("planning");
inline const QString foreman = QStringLiteral("foreman");
inline const QString storekeeper = QStringLiteral("storekeeper");
inline const QString unrestricted = QStringLiteral("unrestricted");
}  // namespace sessionRoles

}  // namespace data
