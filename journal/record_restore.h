#pragma once

#include <QtGlobal>

class DataModule;

namespace journal {

// Puts a deleted shift record back from its history entry `historyId` (the entry of its delete):
// inserted again with every value it had, under its own id while no other record holds it, its
// entry date today; its worker's day cell of the timesheet is written as after a save. A record
// whose key another record now has is refused with the save's message, and nothing is written.
// The record, the day cell and the checks run in one transaction under the lock of the record's
// month, so two workstations never both put the same record back. False when nothing was
// restored: a duplicate (the message shown), or the record is no longer deleted (put back
// meanwhile). Throws DbError, nothing written: a closed month, say.
bool restoreDeletedRecord(DataModule& dm, qint64 historyId);

}  // namespace journal
