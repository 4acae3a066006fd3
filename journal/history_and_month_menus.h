#pragma once

#include <QObject>

class QAction;
class QMenu;
class QMenuBar;
class DataModule;
class JournalWindow;
class DeletedRecordsWindow;
class RecordHistoryWindow;
namespace ui { class ClosedMonthLine; }

// The journal's menus of the history of records and of closed months, and the line under its
// list that says when the journal's month is closed:
//   "Записи": "История записи" (the selected record's history, every role) and "Удалённые записи"
//   (the month's deleted records, restored from there; the unrestricted role only);
//   "Месяц": "Закрыть месяц" and "Открыть месяц" (the unrestricted role only, after a question
//   naming the month), and "Закрытые месяцы" (every closed month with who closed it and when).
// While the month is closed the journal's buttons that would write it are disabled.
namespace journal {

class HistoryAndMonthMenus : public QObject {
    Q_OBJECT

public:
    HistoryAndMonthMenus(JournalWindow& journal, DataModule& dm, QMenuBar* bar);
    ~HistoryAndMonthMenus() override;

    QMenu* recordsMenu;
    QAction* recordHistoryAction;
    QAction* deletedRecordsAction;
    QMenu* monthMenu;
    QAction* closeMonthAction;
    QAction* openMonthAction;
    QAction* closedMonthsAction;
    ui::ClosedMonthLine* closedMonthLine;   // placed by the journal under its list

    RecordHistoryWindow* recordHistoryWindow;
    DeletedRecordsWindow* deletedRecordsWindow;

    // Reads whether the journal's month is closed and shows it; the journal calls it whenever
    // its date changes.
    void showMonthState();

    void showRecordHistory();
    void showDeletedRecords();
    void closeMonth();
    void openMonth();
    void listClosedMonths();

private:
    bool unrestricted() const;

    JournalWindow& journal_;
    DataModule& dm_;
};

}  // namespace journal
