#include "journal/record_restore.h"

#include "data/data_module.h"
#include "data/sql_text.h"
#include "data/timesheet_month_lock.h"
#include "data/transaction.h"
#include "journal/duplicate_record.h"
#include "journal/timesheet_day_cell.h"
#include "ui/clock.h"

#include <optional>

namespace journal {
namespace {

// The deleted record's key as its history keeps it, while that delete is still the record's
// last word.
QString deletedRowSql(qint64 historyId) {
    return QStringLiteral(
               "select r.w_id, r.o_id, r.i_id, r.data, r.smena, coalesce(r.color, 0) as color "
               "from accounts_dep.record_history h "
               "cross join lateral jsonb_populate_record(null::accounts_dep.smena, h.old_row) r "
               "where h.id = ") + sql::integer(historyId) +
           QStringLiteral(" and h.table_name = 'smena' and h.action = 'delete' and h.id = (select max(l.id) from "
                          "accounts_dep.record_history l where l.table_name = 'smena' and l.record_id = h.record_id)");
}

std::optional<RecordKey> readDeleted(DataModule& dm, qint64 historyId) {
    data::Dataset deleted(dm.connection, deletedRowSql(historyId));
    deleted.open();
    std::optional<RecordKey> key;
    if (!deleted.isEmpty()) {
        const auto field = [&](const char* name) { return deleted.field(QString::fromLatin1(name)); };
        key = RecordKey{field("w_id").asInteger(), field("o_id").asInteger(), field("i_id").asInteger(),
                        field("data").asDate(), int(field("smena").asInteger()),
                        sql::integer(field("color").asInteger()), std::nullopt};
    }
    return key;
}

// Every column from the history; the id kept unless another record has taken it meanwhile.
QString insertSql(qint64 historyId) {
    return QStringLiteral(
               "insert into accounts_dep.smena select (jsonb_populate_record(null::accounts_dep.smena, "
               "h.old_row || jsonb_build_object('id', case when exists (select 1 from accounts_dep.smena s "
               "where s.id = h.record_id) then nextval(pg_get_serial_sequence('accounts_dep.smena', 'id')) "
               "else h.record_id end, 'vvod', to_date('") + sql::date(ui::today()) +
           QStringLiteral("', 'DD.MM.YYYY')))).* from accounts_dep.record_history h where h.id = ") +
           sql::integer(historyId);
}

}  // namespace

bool restoreDeletedRecord(DataModule& dm, qint64 historyId) {
    data::Transaction transaction(dm.connection);
    std::optional<RecordKey> deleted = readDeleted(dm, historyId);
    if (!deleted) return false;
    // Under the month's lock the record is read again: a restore on another workstation that
    // held the lock has put it back by now.
    data::lockTimesheetMonth(dm.connection, deleted->day.month(), deleted->day.year());
    deleted = readDeleted(dm, historyId);
    if (!deleted) return false;
    if (dm.checkDuplicate(duplicateRecordSql(*deleted), duplicateRecordMessage) == 1) return false;
    data::Command(dm.connection).execute(insertSql(historyId));
    writeDayCellAfterSave(dm, deleted->workerId, deleted->shift, deleted->day);
    transaction.commit();
    return true;
}

}  // namespace journal
