#include "data/session_name.h"

#include <QStringList>

namespace data {
namespace {

const QString programWord = QStringLiteral("tabel");

struct RoleWords {
    const QString& name;
    const char* words;
};

const RoleWords roleWords[] = {
    {sessionRoles::planning, "планирование"},
    {sessionRoles::foreman, "мастер"},
    {sessionRoles::storekeeper, "кладовщик"},
    {sessionRoles::unrestricted, "полный доступ"},
};

// The program's own names: four words, the first the program's. Names and roles are the
// program's fixed Latin words, so they stand in the statement as literals.
QString namedByProgram(const QString& column) {
    return QStringLiteral("coalesce(%1, '') ~ '^%2 \\S+ \\S+ \\S+$'").arg(column, programWord);
}

}  // namespace

QString sessionName(const QString& version, const QString& host, const QString& roleName) {
    // A host name with blanks would shift the parts; the server cuts names at 63 bytes, so the
    // host gives way before the role does.
    QString compactHost = host.simplified().replace(u' ', u'-');
    if (compactHost.isEmpty()) compactHost = QStringLiteral("-");
    const qsizetype fixed = programWord.size() + version.size() + roleName.size() + 3;
    compactHost.truncate(std::max<qsizetype>(1, 63 - fixed));
    return programWord + u' ' + version + u' ' + compactHost + u' ' + roleName;
}

QString sessionWorkstationSql(const QString& column) {
    return QStringLiteral("(case when %1 then split_part(%2, ' ', 3) else coalesce(%2, '') end)")
        .arg(namedByProgram(column), column);
}

QString sessionRoleSql(const QString& column) {
    QString cases;
    for (const RoleWords& role : roleWords)
        cases += QStringLiteral(" when '%1' then '%2'").arg(role.name, QString::fromUtf8(role.words));
    return QStringLiteral("(case when %1 then case split_part(%2, ' ', 4)%3 else split_part(%2, ' ', 4) end "
                          "else '' end)")
        .arg(namedByProgram(column), column, cases);
}

}  // namespace data
