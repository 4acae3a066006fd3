/*
 * Builds the SQL that reads the change history of one shift record or utility work record and
 * shows each change as "label: before → after". recordHistorySql selects the rows of
 * accounts_dep.record_history for the table and the :record parameter, newest first, and embeds
 * changedFieldsSql as a subquery. That subquery pairs the old and new row JSON key by key, takes
 * labels and order from namesTable and formats values with shownValue. Any table name other than
 * "smena" uses the utility work fields and is matched as 'fatigue'.
 */
#include "journal/record_history_query.h"

#include "data/session_name.h"

#include <QStringList>

namespace journal {
namespace {

struct FieldName {
    const char* column;
    const char* label;
};

// The fields in the order the record editor and the utility work entry show them. Columns not
// named here (document links no window shows) keep their column names and come last.
const FieldName shiftRecordFields[] = {
    {"data", "Дата"}, {"smena", "Смена"}, {"w_id", "Работник"}, {"i_id", "Изделие"}, {"o_id", "Операция"},
    {"kol_vo", "Кол-во"}, {"brak", "Брак"}, {"time", "Часы"}, {"color", "Цвет"}, {"cena", "Цена"},
    {"ok", "OK"}, {"prize", "Премия"}, {"vvod", "Заведен"},
};
const FieldName utilityWorkFields[] = {
    {"d_date", "Дата"}, {"id_p", "Работник"}, {"id_o", "Работа"}, {"id_nom", "Номенклатура"},
    {"cnt", "Кол-во"}, {"price", "Цена"}, {"i_mnth", "Месяц"}, {"i_year", "Год"}, {"i_smena", "Смена"},
};

// Positions run from 1 in array order: for shift records, "data" becomes (1, 'data', 'Дата'). Any
// table other than "smena" gets the utility work names.
QString namesTable(const QString& table) {
    QStringList rows;
    int position = 0;
    const auto add = [&](const FieldName& field) {
        rows << QStringLiteral("(%1, '%2', '%3')").arg(++position).arg(QString::fromLatin1(field.column),
                                                                       QString::fromUtf8(field.label));
    };
    if (table == QLatin1String("smena")) for (const FieldName& f : shiftRecordFields) add(f);
    else for (const FieldName& f : utilityWorkFields) add(f);
    return QStringLiteral("(values ") + rows.join(QStringLiteral(", ")) + QStringLiteral(") as n(position, key, label)");
}

// A value as the user reads it: dates day first, a worker with his name, nothing as a dash.
QString shownValue(const QString& value, const QString& table) {
    // Null becomes a dash. The date keys of both tables are formatted day first. A worker id is
    // followed by the trimmed fio of the person whose id as text equals the value; with no such
    // person, only the id is shown.
    const QString worker = table == QLatin1String("smena") ? QStringLiteral("w_id") : QStringLiteral("id_p");
    return QStringLiteral(
               "coalesce(case when f.key in ('data', 'd_date', 'vvod') then to_char(%1::timestamp, 'DD.MM.YYYY') "
               "when f.key = '%2' then %1 || coalesce(' ' || (select trim(p.fio) from accounts_dep.person p "
               "where p.id::text = %1), '') else %1 end, '—')")
        .arg(value, worker);
}

}  // namespace

// The full join keeps fields present on one side only, as in an insert or delete, where the
// missing row is read as '{}'. "is distinct from" counts null against null as unchanged, and id is
// skipped. Unnamed columns sort after named ones, by key. When nothing differs, string_agg yields
// null.
QString changedFieldsSql(const QString& table) {
    return QStringLiteral(
               "(select string_agg(coalesce(n.label, f.key) || ': ' || %1 || ' → ' || %2, '; ' "
               "order by coalesce(n.position, 1000), f.key) "
               "from (select coalesce(o.key, a.key) as key, o.value as before, a.value as after "
               "from jsonb_each_text(coalesce(h.old_row, '{}')) o "
               "full join jsonb_each_text(coalesce(h.new_row, '{}')) a on a.key = o.key) f "
               "left join %3 using (key) "
               "where f.key <> 'id' and f.before is distinct from f.after)")
        .arg(shownValue(QStringLiteral("f.before"), table), shownValue(QStringLiteral("f.after"), table),
             namesTable(table));
}

// Any action other than insert and update is shown as "удалена".
QString recordHistorySql(const QString& table) {
    return QStringLiteral(
               "select h.id, to_char(h.changed_at, 'DD.MM.YYYY HH24:MI:SS') as changed_at, "
               "case h.action when 'insert' then 'добавлена' when 'update' then 'изменена' else 'удалена' end "
               "as action, h.db_user, %1 as workstation, %2 as role, %3 as changes "
               "from accounts_dep.record_history h "
               "where h.table_name = '%4' and h.record_id = :record order by h.id desc")
        .arg(data::sessionWorkstationSql(QStringLiteral("h.application")),
             data::sessionRoleSql(QStringLiteral("h.application")), changedFieldsSql(table),
             table == QLatin1String("smena") ? QStringLiteral("smena") : QStringLiteral("fatigue"));
}

}  // namespace journal
