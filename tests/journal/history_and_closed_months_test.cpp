// The trail of the pay figures in the program: closing and opening a month from the journal,
// what a closed month disables and refuses, the history of a record, deleted records put back,
// and the records behind a timesheet cell and behind an average piece rate.

#include "data/closed_months.h"
#include "data/data_module.h"
#include "journal/deleted_records_window.h"
#include "journal/history_and_month_menus.h"
#include "journal/journal_window.h"
#include "journal/record_history_window.h"
#include "tests/refbooks/refbook_test_helpers.h"
#include "tests/support/login.h"
#include "tests/support/program_fixture.h"
#include "timesheet/records_behind_window.h"
#include "timesheet/timesheet_window.h"
#include "ui/clock.h"
#include "ui/closed_month_line.h"
#include "ui/data_grid.h"
#include "ui/date_picker.h"
#include "ui/guard.h"
#include "utility/utility_works_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

using namespace refbook_tests;
using testing_support::exec;
using testing_support::Fixtures;
using testing_support::ProgramTest;
using testing_support::ScriptedDialogs;
using testing_support::scalar;

// Tuesday 8 December 2026. Every record the fixtures make lands on it unless told otherwise, and
// closing "the month" in these tests means closing December 2026.
const QDate tuesday(2026, 12, 8);
// The login word of the unrestricted role. login() uses it by default, and the other roles' words
// are passed in by name.
const QString unrestricted = QStringLiteral("61730482");
// The one refusal expected from every write into closed December 2026. Tests compare shownTexts()
// against it to show that a refused write raised exactly this message and no other.
const QString decemberClosed = QStringLiteral("Месяц декабрь 2026 г. закрыт: записи и табель этого месяца не изменяются");

class TrailTest : public ProgramTest {
protected:
    // Fixes the program's clock on the Tuesday, so the journal, the timesheet and the restore's
    // entry date all work in December 2026 whatever the machine's date is.
    TrailTest() { ui::setToday(tuesday); }

    JournalWindow& journal() { return *roster.journal; }
    journal::HistoryAndMonthMenus& menus() { return *journal().historyAndMonthMenus; }
    void login(const QString& word = unrestricted) { testing_support::loginAs(roster, ui, word); }

    // One worker, product and operation from the fixtures. Each record() uses them, so two records
    // with the same day, shift and colour share one key.
    Fixtures::Basics basics = fixtures.basics();
    // Adds a shift record and returns its id. Quantity 10, reject 1 and price 12.5 are fixed, so
    // each record earns 9 × 12.5 = 112.50 whatever its hours.
    int record(int hours, int colour = 0, const QDate& day = tuesday, int shift = 1) {
        return fixtures.record({.worker = basics.worker, .product = basics.product, .oper = basics.oper, .day = day,
                                .shift = shift, .kolvo = 10, .brak = 1, .cena = 12.5, .color = colour, .time = hours});
    }
    // Reads the first value of the query's single row as an int. Used for counts and single
    // columns.
    int count(const QString& sql) { return scalar(dm->connection, sql).toInt(); }
    // Everything a refused write must leave as it was, history included.
    QString contents() {
        // Joins every smena row and every h_tabel row as text, ordered by id, plus the count of
        // history rows. Any changed column, any added or removed row, or any new history entry
        // changes the string.
        return scalar(dm->connection, QStringLiteral(
            "select concat_ws(' | ', (select string_agg(s::text, ',' order by id) from accounts_dep.smena s), "
            "(select string_agg(h::text, ',' order by id) from accounts_dep.h_tabel h), "
            "(select count(*) from accounts_dep.record_history))")).toString();
    }
    // Every message and question shown since the last clear, in order.
    QStringList shownTexts() { return ui.dialogs.texts(); }
    // The two utility work kinds, over product 7777, that the utility works list lists by.
    void utilityKinds() {
        // Kinds 7777 and 7778 are the plain and the average-rate utility works. Product 7777 is
        // the one they are listed by.
        exec(dm->connection, QStringLiteral(
            "insert into accounts_dep.vid_oper (id, vid) values (7777, 'Хоз. работы'), (7778, 'Хоз. работы (среднесдельная)');"
            "insert into cmn_gds_and_srv.gds_and_srv (id, s_caption, s_description, id_msm_bs, massa) "
            "values (7777, 'Хоз. работы', '', 6, 0)"));
        // Makes an operation of each kind over product 7777, so both kinds have an operation
        // behind them.
        for (int kind : {7777, 7778}) fixtures.oper(kind, 7777);
    }
};

// ---------------------------------------------------------------------------------------------
// Closing and opening a month

TEST_F(TrailTest, TheUnrestrictedRoleClosesAndOpensTheJournalsMonthAfterAQuestionNamingIt) {
    // Before anything is closed, only the closing action is enabled and the closed-month line
    // stays hidden.
    login();
    EXPECT_TRUE(menus().closeMonthAction->isEnabled());
    EXPECT_FALSE(menus().openMonthAction->isEnabled());
    EXPECT_FALSE(menus().closedMonthLine->isVisibleTo(&journal()));

    // The first question is answered No, so the month must stay open. Both questions are kept,
    // which is why two are counted below.
    ui.dialogs.answer(false);   // No: nothing closes
    menus().closeMonthAction->trigger();
    EXPECT_FALSE(data::closedMonth(dm->connection, tuesday));

    ui.dialogs.answer(true);
    menus().closeMonthAction->trigger();
    ASSERT_EQ(ui.dialogs.shown().size(), 2u);
    EXPECT_EQ(ui.dialogs.shown()[1].text, QStringLiteral(
        "Закрыть месяц декабрь 2026 г.? Записи, хоз. работы и табель этого месяца нельзя будет изменить, "
        "пока месяц не откроют."));
    EXPECT_EQ(ui.dialogs.shown()[1].caption, QStringLiteral("Закрытие месяца"));
    const std::optional<data::ClosedMonth> closed = data::closedMonth(dm->connection, tuesday);
    ASSERT_TRUE(closed);
    // The workstation is stored as the host name with runs of whitespace collapsed, spaces turned
    // into hyphens and the result cut to 44 characters.
    EXPECT_EQ(closed->workstation, QSysInfo::machineHostName().simplified().replace(u' ', u'-').left(44));
    EXPECT_EQ(closed->role, QStringLiteral("полный доступ"));

    EXPECT_TRUE(menus().closedMonthLine->isVisibleTo(&journal()));
    EXPECT_EQ(menus().closedMonthLine->text(), ui::closedMonthText(tuesday, *closed));
    // "sys" is the database user the tests log in as. The line names it before the closing time.
    EXPECT_TRUE(menus().closedMonthLine->text().startsWith(QStringLiteral("Месяц декабрь 2026 г. закрыт (sys, ")));
    // A closed month disables adding, changing and deleting in the journal.
    for (QPushButton* b : {journal().addButton, journal().changeButton, journal().deleteButton}) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(menus().closeMonthAction->isEnabled());
    EXPECT_TRUE(menus().openMonthAction->isEnabled());

    // Another month in the journal is open and its buttons work.
    journal().datePicker->setDate(QDate(2026, 11, 30));
    // chooseDate reloads the journal for the picker's date. 30 November lies in an open month, so
    // the line hides and the buttons come back.
    journal().chooseDate();
    EXPECT_FALSE(menus().closedMonthLine->isVisibleTo(&journal()));
    for (QPushButton* b : {journal().addButton, journal().changeButton, journal().deleteButton}) EXPECT_TRUE(b->isEnabled());

    journal().datePicker->setDate(tuesday);
    // Back on the closed month, so the opening action applies to December.
    journal().chooseDate();
    ui.dialogs.answer(true);
    menus().openMonthAction->trigger();
    EXPECT_EQ(ui.dialogs.shown().back().text,
              QStringLiteral("Открыть месяц декабрь 2026 г.? Записи, хоз. работы и табель этого месяца снова можно будет изменять."));
    // After opening, no closed-month row is left for December.
    EXPECT_FALSE(data::closedMonth(dm->connection, tuesday));
    for (QPushButton* b : {journal().addButton, journal().changeButton, journal().deleteButton}) EXPECT_TRUE(b->isEnabled());
    expectScriptPlayed();
}

// A role keeps what its login disabled when a month opens again; only the unrestricted role
// closes, opens and restores.
TEST_F(TrailTest, OtherRolesSeeTheClosedMonthButNeitherCloseNorOpenNorRestore) {
    // Closed before the login, so the foreman's journal starts on a closed month.
    data::closeMonth(dm->connection, tuesday);
    login(QStringLiteral("brunzel"));   // the foreman: adds, but neither changes nor deletes
    EXPECT_TRUE(menus().closedMonthLine->isVisibleTo(&journal()));
    EXPECT_FALSE(menus().closeMonthAction->isEnabled());
    EXPECT_FALSE(menus().openMonthAction->isEnabled());
    // Restoring deleted records is kept to the unrestricted role, but the history stays open to
    // every role.
    EXPECT_FALSE(menus().deletedRecordsAction->isEnabled());
    EXPECT_TRUE(menus().recordHistoryAction->isEnabled());
    // Adding is the foreman's one write, and the closed month takes it away too.
    EXPECT_FALSE(journal().addButton->isEnabled());

    data::openMonth(dm->connection, tuesday);
    // Reloading after the month opens gives adding back. Changing and deleting stay off because
    // the role never had them.
    journal().chooseDate();
    EXPECT_TRUE(journal().addButton->isEnabled());
    EXPECT_FALSE(journal().changeButton->isEnabled());
    EXPECT_FALSE(journal().deleteButton->isEnabled());
    // Triggered anyway, and the database then shows that no month was closed.
    menus().closeMonthAction->trigger();   // disabled, and refused even when reached
    EXPECT_FALSE(data::closedMonth(dm->connection, tuesday));
    expectScriptPlayed();
}

// Every role sees the closed months, the latest first, each with who closed it and when.
TEST_F(TrailTest, TheClosedMonthsAreListedWithWhoClosedThemAndWhen) {
    // A role other than the unrestricted one. Listing the closed months is open to every role.
    login(QStringLiteral("tovik"));
    menus().closedMonthsAction->trigger();
    ASSERT_EQ(ui.dialogs.shown().size(), 1u);
    EXPECT_EQ(ui.dialogs.shown()[0].text, QStringLiteral("Закрытых месяцев нет."));
    EXPECT_EQ(ui.dialogs.shown()[0].caption, QStringLiteral("Закрытые месяцы"));

    // Closed out of date order (March 2025, December 2026, February 2026) to show that the list
    // sorts them itself.
    data::closeMonth(dm->connection, QDate(2025, 3, 10));
    data::closeMonth(dm->connection, tuesday);
    data::closeMonth(dm->connection, QDate(2026, 2, 1));
    menus().closedMonthsAction->trigger();
    ASSERT_EQ(ui.dialogs.shown().size(), 2u);
    // One line per closed month, joined by newlines into a single message.
    const QStringList lines = ui.dialogs.shown()[1].text.split(u'\n');
    ASSERT_EQ(lines.size(), 3);
    // The expected order, latest first. Any day of a month finds that month's row, as the
    // first-of-month dates here show.
    const QDate months[] = {QDate(2026, 12, 1), QDate(2026, 2, 1), QDate(2025, 3, 1)};
    for (int i = 0; i < 3; ++i) {
        const std::optional<data::ClosedMonth> closed = data::closedMonth(dm->connection, months[i]);
        ASSERT_TRUE(closed);
        EXPECT_EQ(lines[i], ui::closedMonthText(months[i], *closed));
        EXPECT_FALSE(closed->closedAt.isEmpty());
    }
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Месяц март 2025 г. закрыт (sys, "))) << lines[2].toStdString();
    expectScriptPlayed();
}

// ---------------------------------------------------------------------------------------------
// A closed month refuses every write the program would make, with one message and nothing written

TEST_F(TrailTest, ASaveIntoAMonthClosedMeanwhileOnAnotherWorkstationIsRefusedAndTheEditorKeepsItsInput) {
    // The journal's current record, with quantity 10. The editor below changes it.
    const int existing = record(4);
    login();
    const QString before = contents();
    // Runs when the editor comes up from the change button. The save happens while the dialog is
    // still open.
    ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& editor) {
        lineEdit(editor, "quantityBox")->setText(QStringLiteral("25"));
        // Meanwhile the month is closed elsewhere.
        data::Connection other(testing_support::testSettings());
        other.open();
        // A second connection stands for the other workstation. The editor's own connection gets
        // no hint that the month was closed.
        data::closeMonth(other, tuesday);
        click(editor, "saveButton");
        // The refused save must leave the dialog open, with the typed 25 and the rest of its
        // fields still there.
        EXPECT_NE(editor.result(), QDialog::Accepted);
        EXPECT_EQ(lineEdit(editor, "quantityBox")->text(), QStringLiteral("25"));
        EXPECT_FALSE(lineEdit(editor, "workerBox")->text().isEmpty());
    });
    journal().changeButton->click();
    EXPECT_EQ(shownTexts(), QStringList{decemberClosed});
    EXPECT_EQ(contents(), before);
    // The stored quantity is still the fixture's 10, not 25.
    EXPECT_EQ(count(QStringLiteral("select kol_vo from accounts_dep.smena where id=%1").arg(existing)), 10);
    expectScriptPlayed();
}

TEST_F(TrailTest, InAClosedMonthTheDeleteTheAcceptanceAndTheRebuildAreRefusedWhole) {
    const int existing = record(4);
    // A timesheet row with 4 hours on day 8, so the refused rebuild has something it could have
    // overwritten.
    exec(dm->connection, QStringLiteral("insert into accounts_dep.h_tabel (smena, w_id, month, year, d8) "
                                    "values (1, %1, 12, 2026, 4)").arg(basics.worker));
    login();
    // Closed after the login, and chooseDate then reloads the journal so it shows the closed
    // month.
    data::closeMonth(dm->connection, tuesday);
    journal().chooseDate();
    const QString before = contents();

    // The delete, reached while the button is disabled (another workstation closed the month).
    ui.dialogs.answer(true);
    // QAbstractButton::click does nothing on a disabled button, so no question comes up here.
    journal().deleteButton->click();   // disabled: nothing asked
    journal().deleteButton->setEnabled(true);
    // Now enabled, the delete asks first and then refuses once with the closed-month message.
    journal().deleteButton->click();
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("Удалить позицию из списка?"), decemberClosed}));
    ui.dialogs.clear();

    // runGuarded is how the grid runs the toggle, so the refusal becomes a message and does not
    // escape as an exception.
    ui::runGuarded([&] { journal().toggleAcceptance(); });   // the acceptance toggle, as the grid runs it
    EXPECT_EQ(shownTexts(), QStringList{decemberClosed});
    ui.dialogs.clear();

    TimesheetWindow& timesheet = *roster.timesheet;
    // Points the timesheet at December before chooseMonth loads it, which shows the closed line
    // and disables the rebuild.
    timesheet.presetMonth(tuesday);
    timesheet.chooseMonth();
    EXPECT_FALSE(timesheet.rebuildButton->isEnabled());
    EXPECT_TRUE(timesheet.closedMonthLine->text().startsWith(QStringLiteral("Месяц декабрь 2026 г. закрыт")));
    timesheet.rebuildButton->setEnabled(true);   // pressed as the month closed
    timesheet.rebuildButton->click();
    EXPECT_EQ(shownTexts(), QStringList{decemberClosed});

    EXPECT_EQ(contents(), before);
    // The record was never accepted, so its OK column still reads "no".
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select ok from accounts_dep.smena where id=%1").arg(existing)).toString(),
              QStringLiteral("no"));
    expectScriptPlayed();
}

TEST_F(TrailTest, TheUtilityWorksOfAClosedMonthShowItAndDisableTheirWrites) {
    utilityKinds();
    // A product group. The utility-work row below is booked against it.
    const qint64 group = fixtures.group(QStringLiteral("Корпуса"));
    // One plain utility work on 8 December: kind 7777, 8 units at 150, for the fixture worker in
    // shift 1.
    exec(dm->connection, QStringLiteral("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, "
                                    "i_smena, cnt, price) values (%1, 7777, %2, '08.12.2026', 12, 2026, 1, 8, 150)")
                         .arg(group).arg(basics.worker));
    login();
    // Closed after the login but before the window opens, so the window finds the month already
    // closed.
    data::closeMonth(dm->connection, tuesday);
    UtilityWorksWindow& works = *roster.utilityWorks;
    ui.modal.expect(QStringLiteral("utilityWorks"), [&](ui::Form&) {
        EXPECT_TRUE(works.closedMonthLine->isVisibleTo(&works));
        for (QPushButton* b : {works.addButton, works.changeButton, works.deleteButton, works.averageRateButton}) EXPECT_FALSE(b->isEnabled());
        // Moving to 30 November, an open month, turns all four writes back on and hides the line.
        works.datePicker->setDate(QDate(2026, 11, 30));
        works.chooseDate();
        EXPECT_FALSE(works.closedMonthLine->isVisibleTo(&works));
        for (QPushButton* b : {works.addButton, works.changeButton, works.deleteButton, works.averageRateButton}) EXPECT_TRUE(b->isEnabled());
    });
    // Opens the utility works window on the Tuesday. The handler above runs while it is shown.
    works.showForDate(tuesday);
    expectScriptPlayed();
}

// ---------------------------------------------------------------------------------------------
// The history of a record

TEST_F(TrailTest, TheHistoryListsEveryWriteNewestFirstWithTheFieldsThatChanged) {
    // Made by the fixture's own session, so the history's first entry names that session and no
    // role.
    const int id = record(4);   // written by the test: no workstation named
    login();
    // A direct update of quantity and hours. It becomes the middle history entry.
    exec(dm->connection, QStringLiteral("update accounts_dep.smena set kol_vo=12, time=6 where id=%1").arg(id));
    // Accepting through the journal writes the newest entry, OK going from "no" to "ok", under the
    // logged-in role and workstation.
    journal().toggleAcceptance();   // accepted through the journal

    RecordHistoryWindow& window = *menus().recordHistoryWindow;
    ui.modal.expect(QStringLiteral("recordHistoryWindow"), [&](ui::Form&) {
        EXPECT_TRUE(window.recordLabel->text().startsWith(QStringLiteral("Иванов И.И., 08.12.2026, смена 1, ШК-120; ")))
            << window.recordLabel->text().toStdString();
        data::Dataset& history = window.shiftRecordHistory;
        // Three entries, newest first: the acceptance (row 0), the direct update (row 1), the
        // insert (row 2).
        ASSERT_EQ(history.recordCount(), 3);
        // Looks up a column by name in one history row and gives its display text.
        const auto at = [&](int row, const char* field) {
            return data::displayText(history.value(row, history.columnIndex(QString::fromLatin1(field))));
        };
        const QString host = QSysInfo::machineHostName().simplified().replace(u' ', u'-').left(44);
        EXPECT_EQ(at(0, "action"), QStringLiteral("изменена"));
        EXPECT_EQ(at(0, "changes"), QStringLiteral("OK: no → ok"));
        EXPECT_EQ(at(0, "workstation"), host);
        EXPECT_EQ(at(0, "role"), QStringLiteral("полный доступ"));
        EXPECT_EQ(at(0, "db_user"), QStringLiteral("sys"));
        EXPECT_EQ(at(1, "action"), QStringLiteral("изменена"));
        EXPECT_EQ(at(1, "changes"), QStringLiteral("Кол-во: 10 → 12; Часы: 4 → 6"));
        EXPECT_EQ(at(2, "action"), QStringLiteral("добавлена"));
        EXPECT_EQ(at(2, "workstation"), QStringLiteral("tabel"));   // the test's own session, as it named itself
        EXPECT_EQ(at(2, "role"), QString());
        // An insert has no old values, so each changed field shows "—" before its new value.
        EXPECT_TRUE(at(2, "changes").startsWith(
            QStringLiteral("Дата: — → 08.12.2026; Смена: — → 1; Работник: — → %1 Иванов И.И.; ").arg(basics.worker)))
            << at(2, "changes").toStdString();
        EXPECT_TRUE(at(2, "changes").contains(QStringLiteral("Цена: — → 12.5; OK: — → no")));
        // The time of the newest change must read as the machine formats a date or a date with
        // time.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.12\\.2026|^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d$"))
                        .match(at(0, "changed_at")).hasMatch());
    });
    menus().recordHistoryAction->trigger();
    // Closing the history window must also close its dataset.
    EXPECT_FALSE(window.shiftRecordHistory.isOpen()) << "the history stays open after its window closed";
    expectScriptPlayed();
}

TEST_F(TrailTest, TheHistoryOfAnEmptyJournalOpensNothing) {
    login();
    menus().recordHistoryAction->trigger();
    // With no record in the journal the history action has nothing to show, so no history window
    // is ever shown.
    EXPECT_TRUE(ui.modal.shownWindows().filter(QStringLiteral("recordHistoryWindow")).isEmpty());
    expectScriptPlayed();
}

// ---------------------------------------------------------------------------------------------
// Deleted records put back

class DeletedRecordsTest : public TrailTest {
protected:
    // Every column but the id and the entry date, as one text.
    QString valuesOf(int id) {
        // The id and the entry date (vvod) are left out. The entry date is checked on its own
        // after a restore.
        return scalar(dm->connection, QStringLiteral(
            "select concat_ws(';', data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, ok, prize, id_doc, "
            "id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) from accounts_dep.smena where id=%1").arg(id)).toString();
    }
    // Shift 1's cells for days 8 and 9 in December. concat_ws skips nulls, so a lone "8" means day
    // 9 has no value.
    QString dayCells() {
        return scalar(dm->connection, QStringLiteral("select concat_ws('|', d8, d9) from accounts_dep.h_tabel "
                                                 "where w_id=%1 and smena=1 and month=12 and year=2026").arg(basics.worker))
            .toString();
    }
    // Moves shift 1's dataset to the record with this id and deletes it through the journal,
    // answering Yes to the question.
    void deleteInJournal(int id) {
        data::Dataset& shift = dm->shift1Records;
        shift.reopen();
        for (shift.first(); shift.field(QStringLiteral("id")).asInteger() != id; shift.next()) {}
        ui.dialogs.answer(true);
        journal().deleteButton->click();
    }
    DeletedRecordsWindow& window() { return *menus().deletedRecordsWindow; }
};

// Kept and gone differ only in colour and hours (3 and 5), so both can stand together.
TEST_F(DeletedRecordsTest, ARestoredRecordHasEveryValueItHadAndItsDayCellAgain) {
    const int kept = record(3, 1);
    const int gone = record(5, 2);
    // Gives the record to be deleted non-default acceptance, bonus and document values, so the
    // restore must bring back more than the defaults.
    exec(dm->connection, QStringLiteral("update accounts_dep.smena set ok='ok', prize=7, id_doc=44 where id=%1").arg(gone));
    const QString values = valuesOf(gone);
    record(2, 0, tuesday.addMonths(-1));   // another month: never listed
    login();
    deleteInJournal(gone);
    ASSERT_EQ(count(QStringLiteral("select count(*) from accounts_dep.smena where id=%1").arg(gone)), 0);
    // Day 8 is set to the kept record's 3 hours alone. After the restore it must count 3 + 5 = 8
    // again.
    exec(dm->connection, QStringLiteral("update accounts_dep.h_tabel set d8=3 where w_id=%1").arg(basics.worker));

    ui.modal.expect(QStringLiteral("deletedRecordsWindow"), [&](ui::Form&) {
        ASSERT_EQ(window().deletedRecords.recordCount(), 1);
        EXPECT_EQ(window().deletedRecords.field(QStringLiteral("record_id")).asInteger(), gone);
        EXPECT_EQ(window().monthLabel->text(), QStringLiteral("Удалённые записи за декабрь 2026 г."));
        // Answering No restores nothing. The table keeps the kept record and November's record, 2
        // rows in all.
        ui.dialogs.answer(false);
        window().restoreButton->click();
        EXPECT_EQ(count(QStringLiteral("select count(*) from accounts_dep.smena")), 2);
        ui.dialogs.answer(true);
        window().restoreButton->click();
        // After a restore the record no longer counts as deleted, so the list is empty.
        EXPECT_EQ(window().deletedRecords.recordCount(), 0) << "a restored record is still listed as deleted";
    });
    menus().deletedRecordsAction->trigger();

    EXPECT_EQ(ui.dialogs.shown().back().caption, QStringLiteral("Восстановление"));
    EXPECT_TRUE(ui.dialogs.shown().back().text.startsWith(
        QStringLiteral("Восстановить удалённую запись: Иванов И.И., 08.12.2026, смена 1, ШК-120, ")));
    EXPECT_EQ(valuesOf(gone), values) << "restored under its own id with every value";
    // The entry date is the day of the restore, which is the Tuesday the test's clock is fixed on.
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select vvod::date from accounts_dep.smena where id=%1").arg(gone)).toDate(),
              tuesday);
    EXPECT_EQ(dayCells(), QStringLiteral("8")) << "the day cell counts the restored hours again";
    EXPECT_FALSE(valuesOf(kept).isEmpty());
    // Its history goes on under the same id: added, changed, deleted, added again.
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select string_agg(action, ',' order by id) from accounts_dep.record_history "
                                                "where table_name='smena' and record_id=%1").arg(gone)).toString(),
              QStringLiteral("insert,update,delete,insert"));
    expectScriptPlayed();
}

TEST_F(DeletedRecordsTest, ARestoreIsRefusedWhenItsKeyIsTakenOrItsMonthIsClosed) {
    const int gone = record(5, 2);
    login();
    deleteInJournal(gone);
    // The same worker, operation, product, date, shift and colour as the deleted record take its
    // key, so the restore must be refused.
    record(1, 2);   // the same worker, operation, product, date, shift and colour: the key is taken
    const QString before = contents();

    ui.modal.expect(QStringLiteral("deletedRecordsWindow"), [&](ui::Form&) {
        ui.dialogs.answer(true);
        window().restoreButton->click();
        EXPECT_EQ(ui.dialogs.texts().last(), QStringLiteral("Позиция с такими параметрами уже заведена!"));
        // The refused record stays listed as deleted.
        EXPECT_EQ(window().deletedRecords.recordCount(), 1);
    });
    menus().deletedRecordsAction->trigger();
    EXPECT_EQ(contents(), before);

    // Removes the record holding the key, so only the closed month is left to refuse the restore.
    exec(dm->connection, QStringLiteral("delete from accounts_dep.smena where id<>%1 and color=2").arg(gone));
    data::closeMonth(dm->connection, tuesday);
    const QString closedBefore = contents();
    ui.dialogs.clear();
    ui.modal.expect(QStringLiteral("deletedRecordsWindow"), [&](ui::Form&) {
        EXPECT_FALSE(window().restoreButton->isEnabled());
        EXPECT_TRUE(window().closedMonthLine->isVisibleTo(&window()));
        // The restore button is enabled by hand, so the write itself must be refused.
        window().restoreButton->setEnabled(true);   // the month closed while the list was open
        ui.dialogs.answer(true);
        window().restoreButton->click();
    });
    menus().deletedRecordsAction->trigger();
    ASSERT_FALSE(ui.dialogs.texts().isEmpty());
    EXPECT_EQ(ui.dialogs.texts().last(), decemberClosed);
    // The closed-month message comes up once, not once per check.
    EXPECT_EQ(ui.dialogs.texts().count(decemberClosed), 1);
    EXPECT_EQ(contents(), closedBefore);
    expectScriptPlayed();
}

// ---------------------------------------------------------------------------------------------
// Where a number comes from

class RecordsBehindTest : public TrailTest {
protected:
    // The timesheet's window that lists the records behind a figure.
    RecordsBehindWindow& window() { return *roster.timesheet->recordsBehindWindow; }
    // Double-clicks (activates) the cell of the first row under `field` in shift 1's grid.
    void activate(const QString& field) {
        TimesheetWindow& timesheet = *roster.timesheet;
        ui::DataGrid& grid = *timesheet.shift1Grid;
        const QList<ui::GridColumn>& columns = grid.datasetModel()->columns();
        int column = 0;
        while (columns[column].field != field) ++column;
        emit grid.activated(grid.datasetModel()->index(0, column));
    }
    // One column's display text for every row the records window lists, in its order.
    QStringList listed(const char* field) {
        QStringList values;
        data::Dataset& records = window().records;
        for (int row = 0; row < records.recordCount(); ++row)
            values << data::displayText(records.value(row, records.columnIndex(QString::fromLatin1(field))));
        return values;
    }
};

TEST_F(RecordsBehindTest, ADayCellAndATotalListTheirRecordsWithTheSumAndSayWhenTheyDisagree) {
    // Day 8 holds 4 h and 3 h, which is 7 h and earns 2 × 112.50 = 225.00. The timesheet row below
    // also says 7, so they agree.
    record(4, 1);
    record(3, 2);
    // Day 9 holds 8 h and earns 112.50, while the timesheet says 5, so that cell disagrees.
    record(8, 0, QDate(2026, 12, 9));
    record(6, 0, tuesday, 2);   // another shift: not behind shift 1's figures
    // The total column adds 7 + 5 = 12 against 15 from the records, so it disagrees too.
    exec(dm->connection, QStringLiteral("insert into accounts_dep.h_tabel (smena, w_id, month, year, d8, d9) "
                                    "values (1, %1, 12, 2026, 7, 5)").arg(basics.worker));
    TimesheetWindow& timesheet = *roster.timesheet;
    timesheet.presetMonth(tuesday);
    timesheet.chooseMonth();

    const struct {
        const char* field;
        QStringList days;
        QString sum;
        QString disagreement;
    } cases[] = {
        {"d8", {"08.12.2026", "08.12.2026"}, QStringLiteral("По записям: 7 ч, сумма 225.00 р."), QString()},
        {"d9", {"09.12.2026"}, QStringLiteral("По записям: 8 ч, сумма 112.50 р."),
         QStringLiteral("В табеле 5 ч, по записям 8 ч: табель месяца не перестроен после изменения записей.")},
        {"summ", {"08.12.2026", "08.12.2026", "09.12.2026"}, QStringLiteral("По записям: 15 ч, сумма 337.50 р."),
         QStringLiteral("В табеле 12 ч, по записям 15 ч: табель месяца не перестроен после изменения записей.")},
        {"d1", {}, QStringLiteral("По записям: 0 ч, сумма 0.00 р."), QString()},   // an empty day
    };
    // Each case opens the records window once. The four cases account for the 4 windows counted
    // below.
    for (const auto& c : cases) {
        ui.modal.expect(QStringLiteral("recordsBehindWindow"), [&](ui::Form&) {
            EXPECT_EQ(listed("data"), c.days) << c.field;
            EXPECT_EQ(window().sumLabel->text(), c.sum) << c.field;
            EXPECT_EQ(window().disagreementLabel->text(), c.disagreement) << c.field;
            EXPECT_EQ(window().disagreementLabel->isVisibleTo(&window()), !c.disagreement.isEmpty()) << c.field;
        });
        activate(QString::fromLatin1(c.field));
    }
    // The name and the earnings open nothing.
    activate(QStringLiteral("fio"));
    activate(QStringLiteral("cena_all"));
    EXPECT_EQ(ui.modal.shownWindows().size(), 4);
    EXPECT_TRUE(ui.dialogs.texts().isEmpty());
    expectScriptPlayed();
}

TEST_F(RecordsBehindTest, AnAverageRateShowsItsRecordsAndTheDivision) {
    utilityKinds();
    const qint64 group = fixtures.group(QStringLiteral("Корпуса"));
    // Puts the fixture product into the group. That group's records make up the average rate.
    exec(dm->connection, QStringLiteral("update cmn_gds_and_srv.gds_and_srv set id_class_item=%1 where id=%2")
                         .arg(group).arg(basics.product));
    const qint64 other = fixtures.product(QStringLiteral("Вне группы"));
    // 4 h plus the 2 h on 20 December make 6 h, and the two records earn 225.00, so the rate is
    // 225.00 / 6 = 37.50.
    record(4, 1);   // 9 good pieces at 12.5: 112.50
    record(2, 2, QDate(2026, 12, 20));
    // A product outside the group. Its 50 hours stay out of the division.
    fixtures.record({.worker = basics.worker, .product = other, .oper = basics.oper, .day = tuesday, .time = 50});
    // An average-rate work with price 0, so its stored rate disagrees with the records until it is
    // computed.
    exec(dm->connection, QStringLiteral("insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, "
                                    "i_smena, cnt, price) values (%1, 7778, %2, '08.12.2026', 12, 2026, 1, 8, 0)")
                         .arg(group).arg(basics.worker));
    login();
    UtilityWorksWindow& works = *roster.utilityWorks;
    RecordsBehindWindow& rate = *works.recordsBehindWindow;
    ui.modal.expect(QStringLiteral("utilityWorks"), [&](ui::Form&) {
        ASSERT_TRUE(works.rateRecordsButton->isEnabled());
        ui.modal.expect(QStringLiteral("recordsBehindWindow"), [&](ui::Form&) {
            EXPECT_EQ(rate.records.recordCount(), 2);
            EXPECT_EQ(rate.sumLabel->text(), QStringLiteral("Заработок 225.00 р. / 6 ч = 37.50 р./ч"));
            EXPECT_EQ(rate.disagreementLabel->text(), QStringLiteral(
                "В хоз. работе ставка 0, по записям 37.50: ставка не пересчитана после изменения записей."));
        });
        works.rateRecordsButton->click();
        // Stores the computed 37.5 in the work, so the next opening shows no disagreement.
        works.computeAverageRate();   // the rate computed: figure and records agree
        ui.modal.expect(QStringLiteral("recordsBehindWindow"), [&](ui::Form&) {
            EXPECT_TRUE(rate.figureLabel->text().endsWith(QStringLiteral("среднесдельная ставка 37.5")))
                << rate.figureLabel->text().toStdString();
            EXPECT_FALSE(rate.disagreementLabel->isVisibleTo(&rate));
        });
        works.rateRecordsButton->click();
    });
    works.showForDate(tuesday);
    expectScriptPlayed();
}

}  // namespace
