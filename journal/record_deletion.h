#pragma once

class DataModule;
class JournalWindow;

namespace journal {

// The journal's "Удалить": after the user agrees, deletes the current record of the selected
// shift and brings the worker's day cell of the monthly timesheet in line with what remains.
void deleteCurrentRecord(JournalWindow& journal, DataModule& dm);

}  // namespace journal
