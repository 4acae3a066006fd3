/*
 * Builds the count statement that finds a shift record with the same key, with each value
 * formatted into the text by the sql helpers.
 */
#include "journal/duplicate_record.h"

#include "data/sql_text.h"

namespace journal {

QString duplicateRecordSql(const RecordKey& key) {
    QString sql = QStringLiteral("select count(id) as cnt from accounts_dep.SMENA where w_id=") + sql::integer(key.workerId) +
                  QStringLiteral(" and o_id=") + sql::integer(key.operationId) + QStringLiteral(" and i_id=") +
                  sql::integer(key.productId) + QStringLiteral(" and data=to_date('") + sql::date(key.day) +
                  QStringLiteral("', 'DD.MM.YYYY') and smena=") + sql::integer(key.shift);
    // When a record is changed, its own id is left out, so saving it unchanged does not count as a
    // duplicate of itself.
    if (key.excludedId) sql += QStringLiteral(" and id<>") + sql::integer(*key.excludedId);
    return sql + QStringLiteral(" and color=") + key.colour;
}

}  // namespace journal
