#pragma once

#include <QString>

// How the history of one record (accounts_dep.record_history) is read: one row per write, newest
// first, each with the fields it changed as "Кол-во: 10 → 12", in the order the editor shows
// them, named as the user knows them.
namespace journal {

// The history of one record of `table` ("smena" or "fatigue"); parameter :record is its id.
// Columns: changed_at (DD.MM.YYYY HH:MM:SS), action (добавлена, изменена, удалена), db_user,
// workstation, role, changes.
QString recordHistorySql(const QString& table);

// The fields of a write that differ between the row before and the row after, as one text; an
// SQL expression over the columns old_row and new_row of the history.
QString changedFieldsSql(const QString& table);

}  // namespace journal
