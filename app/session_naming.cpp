/*
 * Maps the login word to a session role and sets it, with the build version and the host name, as
 * the connection's application name.
 */
#include "app/session_naming.h"

#include "data/connection.h"
#include "data/session_name.h"
#include "journal/role_words.h"

#include <QSysInfo>

namespace {

QString roleName(const QString& loginWord) {
    if (loginWord == roles::planning) return data::sessionRoles::planning;
    if (loginWord == roles::foreman) return data::sessionRoles::foreman;
    if (loginWord == roles::storekeeper) return data::sessionRoles::storekeeper;
    // Any word other than the three named roles gets the unrestricted role.
    return data::sessionRoles::unrestricted;
}

}  // namespace

void nameSessionAfterLogin(data::Connection& connection, const QString& loginWord) {
    connection.setApplicationName(
        data::sessionName(QStringLiteral(TABEL_VERSION), QSysInfo::machineHostName(), roleName(loginWord)));
}
