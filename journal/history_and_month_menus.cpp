/*
 * Adds the record and month menus to the journal's menu bar and carries out their actions on the
 * journal's current date and selected record. The object is a child of the journal window, and it
 * creates the history and deleted-records windows as the journal's children, so they share its
 * lifetime. The deleted-records, close and open actions check the role again before acting, and
 * close and open also check the month's state, although showMonthState already disables them.
 * closeMonth and openMonth end with showMonthState, so the buttons and menus follow the new state.
 */
#include "journal/history_and_month_menus.h"

#include "data/closed_months.h"
#include "data/data_module.h"
#include "journal/deleted_records_window.h"
#include "journal/journal_window.h"
#include "journal/record_history_window.h"
#include "journal/role_words.h"
#include "ui/closed_month_line.h"
#include "ui/date_picker.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace journal {

HistoryAndMonthMenus::HistoryAndMonthMenus(JournalWindow& journal, DataModule& dm, QMenuBar* bar)
    : QObject(&journal), journal_(journal), dm_(dm) {
    recordsMenu = bar->addMenu(QStringLiteral("Записи"));
    recordsMenu->setObjectName(QStringLiteral("recordsMenu"));
    recordHistoryAction = recordsMenu->addAction(QStringLiteral("История записи"));
    recordHistoryAction->setObjectName(QStringLiteral("recordHistoryAction"));
    deletedRecordsAction = recordsMenu->addAction(QStringLiteral("Удалённые записи"));
    deletedRecordsAction->setObjectName(QStringLiteral("deletedRecordsAction"));
    monthMenu = bar->addMenu(QStringLiteral("Месяц"));
    monthMenu->setObjectName(QStringLiteral("monthMenu"));
    closeMonthAction = monthMenu->addAction(QStringLiteral("Закрыть месяц"));
    closeMonthAction->setObjectName(QStringLiteral("closeMonthAction"));
    openMonthAction = monthMenu->addAction(QStringLiteral("Открыть месяц"));
    openMonthAction->setObjectName(QStringLiteral("openMonthAction"));
    closedMonthsAction = monthMenu->addAction(QStringLiteral("Закрытые месяцы"));
    closedMonthsAction->setObjectName(QStringLiteral("closedMonthsAction"));
    closedMonthLine = new ui::ClosedMonthLine(QStringLiteral("closedMonthLine"), &journal);

    recordHistoryWindow = new RecordHistoryWindow(dm.connection, &journal);
    deletedRecordsWindow = new DeletedRecordsWindow(dm, &journal);

    connect(recordHistoryAction, &QAction::triggered, this, ui::guarded([this] { showRecordHistory(); }));
    connect(deletedRecordsAction, &QAction::triggered, this, ui::guarded([this] { showDeletedRecords(); }));
    connect(closeMonthAction, &QAction::triggered, this, ui::guarded([this] { closeMonth(); }));
    connect(openMonthAction, &QAction::triggered, this, ui::guarded([this] { openMonth(); }));
    connect(closedMonthsAction, &QAction::triggered, this, ui::guarded([this] { listClosedMonths(); }));
}

HistoryAndMonthMenus::~HistoryAndMonthMenus() = default;

bool HistoryAndMonthMenus::unrestricted() const {
    // Either of two role words counts as the unrestricted role.
    return journal_.roleWord == roles::unrestricted || journal_.roleWord == roles::unrestrictedAlt;
}

void HistoryAndMonthMenus::showMonthState() {
    const QDate day = journal_.datePicker->date();
    // The closed state is read from the database on every call rather than kept, so each change of
    // date shows that month's state.
    const std::optional<data::ClosedMonth> closed = data::closedMonth(dm_.connection, day);
    closedMonthLine->showMonth(day, closed);
    // Only add, change and delete are held; the record history action is left as it is.
    ui::holdWhileMonthClosed({journal_.addButton, journal_.changeButton, journal_.deleteButton}, bool(closed));
    deletedRecordsAction->setEnabled(unrestricted());
    // For any other role all three actions are disabled whatever the month; for the unrestricted
    // role exactly one of close and open is enabled.
    closeMonthAction->setEnabled(unrestricted() && !closed);
    openMonthAction->setEnabled(unrestricted() && closed);
}

void HistoryAndMonthMenus::showRecordHistory() {
    // The history follows the shift dataset the journal has selected; an empty one gives no record
    // to show.
    data::Dataset& records = journal_.selectedShiftDataset();
    if (records.isEmpty()) return;
    // Values are trimmed because char(n) columns come padded with blanks; the description reads
    // like "fio, data, смена 2, marka; vid; nmn (запись 17)".
    const auto text = [&records](const char* name) { return records.field(QString::fromLatin1(name)).asString().trimmed(); };
    const QString description = text("fio") + QStringLiteral(", ") + text("data") + QStringLiteral(", смена ") +
                                text("smena") + QStringLiteral(", ") + text("marka") + QStringLiteral("; ") + text("vid") +
                                QStringLiteral("; ") + text("nmn") + QStringLiteral(" (запись ") + text("id") + u')';
    recordHistoryWindow->showForShiftRecord(records.field(QStringLiteral("id")).asInteger(), description);
}

void HistoryAndMonthMenus::showDeletedRecords() {
    if (!unrestricted()) return;
    deletedRecordsWindow->showForMonth(journal_.datePicker->date());
}

void HistoryAndMonthMenus::closeMonth() {
    const QDate day = journal_.datePicker->date();
    // The state is checked again here because the menu's enabled state was set at the last date
    // change; if the month is already closed, nothing is asked.
    if (!unrestricted() || data::closedMonth(dm_.connection, day)) return;
    const QString question = QStringLiteral("Закрыть месяц ") + data::monthInWords(day) +
                             QStringLiteral("? Записи, хоз. работы и табель этого месяца нельзя будет изменить, "
                                            "пока месяц не откроют.");
    // Declining the question changes nothing, but the state is still read again below.
    if (ui::dialogs().question(question, QStringLiteral("Закрытие месяца"))) data::closeMonth(dm_.connection, day);
    showMonthState();
}

void HistoryAndMonthMenus::openMonth() {
    const QDate day = journal_.datePicker->date();
    if (!unrestricted() || !data::closedMonth(dm_.connection, day)) return;
    const QString question = QStringLiteral("Открыть месяц ") + data::monthInWords(day) +
                             QStringLiteral("? Записи, хоз. работы и табель этого месяца снова можно будет изменять.");
    if (ui::dialogs().question(question, QStringLiteral("Открытие месяца"))) data::openMonth(dm_.connection, day);
    showMonthState();
}

// Every role may see which months are settled; only the unrestricted one changes that.
void HistoryAndMonthMenus::listClosedMonths() {
    QStringList lines;
    // Each closed month gives one line through closedMonthText, in the order closedMonths returns
    // them.
    for (const auto& [day, closed] : data::closedMonths(dm_.connection)) lines << ui::closedMonthText(day, closed);
    const QString text = lines.isEmpty() ? QStringLiteral("Закрытых месяцев нет.") : lines.join(u'\n');
    ui::dialogs().message(text, QStringLiteral("Закрытые месяцы"), ui::Icon::Information);
}

}  // namespace journal
