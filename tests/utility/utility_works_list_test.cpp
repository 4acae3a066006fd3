// The utility works list: opened from the journal on its date, the works of the picker's date by
// worker name, the date change, and the delete with its question.

#include "journal/journal_window.h"
#include "journal/role_words.h"
#include "tests/support/login.h"
#include "tests/utility/utility_test_helpers.h"
#include "ui/date_picker.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using refbook_tests::listed;
using testing_support::StatementLog;
using utility_tests::UtilityTest;

// Each test seeds its own works through work() and fixtures, so the list starts empty unless a
// test adds rows; expectWindow callbacks run while showForDate or a button click holds the window
// open.
class UtilityWorksListTest : public UtilityTest {
protected:
    const QDate day{2024, 3, 5};
    // Worker and group ids stay zero until SetUp fills them from fixtures.
    int ivanov = 0;
    int petrov = 0;
    int sidorov = 0;
    qint64 shelves = 0;

    void SetUp() override {
        utilityKinds();
        ivanov = fixtures.worker(QStringLiteral("Иванов И.И."));
        petrov = fixtures.worker(QStringLiteral("Петров П.П."));
        sidorov = fixtures.worker(QStringLiteral("Сидоров С.С."));
        shelves = fixtures.group(QStringLiteral("Стеллажи"));
    }
};

TEST_F(UtilityWorksListTest, ThePlanningRoleOpensTheListFromTheJournalOnTheJournalsDate) {
    // Only the two works on day may be listed; Petrov's work one day later checks that the list
    // filters by date and shows up only after the date change below.
    work({sidorov, shelves, 7777, day, 2, QStringLiteral("150")});
    work({ivanov, shelves, 7778, day, 3, QStringLiteral("12.5")});
    work({petrov, shelves, 7777, day.addDays(1), 1, QStringLiteral("150")});

    const auto userInList = [&] {
        EXPECT_EQ(list().windowTitle(), QStringLiteral("Хоз. работы (25)"));
        EXPECT_EQ(list().datePicker->date(), day);
        EXPECT_EQ(list().newWorkShift, 1);
        // Rows come ordered by worker name: Иванов before Сидоров, although Сидоров's work was
        // added first.
        EXPECT_EQ(listed(list()), (QStringList{QStringLiteral("Иванов И.И."), QStringLiteral("Сидоров С.С.")}));
        const QAbstractItemModel* grid = list().workGrid->model();
        QStringList titles;
        for (int column = 0; column < grid->columnCount(); ++column)
            titles << grid->headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(titles, (QStringList{QStringLiteral("ФИО"), QStringLiteral("Номенклатура"), QStringLiteral("Работа"),
                                       QStringLiteral("Цена"), QStringLiteral("Кол-во"), QStringLiteral("Итого")}));
        EXPECT_EQ(listed(list(), 1), (QStringList{QStringLiteral("Стеллажи"), QStringLiteral("Стеллажи")}));
        // Work 7778 carries the piece-average kind name and work 7777 the plain one, so the work
        // column follows the work, not the worker.
        EXPECT_EQ(listed(list(), 2),
                  (QStringList{QStringLiteral("Хоз. работы (среднесдельная)"), QStringLiteral("Хоз. работы")}));
        EXPECT_EQ(listed(list(), 3), (QStringList{QStringLiteral("12.5"), QStringLiteral("150")}));
        // The total is price times quantity: 12.5 × 3 = 37.5 for Иванов, 150 × 2 = 300 for
        // Сидоров.
        EXPECT_EQ(listed(list(), 5), (QStringList{QStringLiteral("37.5"), QStringLiteral("300")}));

        list().datePicker->setDate(day.addDays(1));
        // Setting the date alone is not relied on; dateChosen is emitted so the list reads the new
        // date at once.
        emit list().datePicker->dateChosen();
        EXPECT_EQ(listed(list()), QStringList{QStringLiteral("Петров П.П.")});
        // Closing the window ends the callback's turn and lets the journal continue.
        list().exitButton->click();
    };
    testing_support::loginAs(roster, ui, roles::planning, [&](JournalWindow& journal) {
        // The journal's date is chosen first so the list opens on it rather than on today.
        journal.datePicker->setDate(day);
        journal.chooseDate();
        EXPECT_TRUE(journal.utilityWorksButton->isEnabled());
        expectWindow("utilityWorks", userInList);
        journal.utilityWorksButton->click();
    });
    expectScriptPlayed();
}

// However the user changes the picker's date, the list comes to show the works of that date once
// the date has settled: one reading, of the date the keys or the wheel end on, and none of the
// real dates passed on the way (a typed day before its month, each step of an arrow or the wheel).
TEST_F(UtilityWorksListTest, TheListFollowsEveryChangeOfTheDateOnceItSettles) {
    // Every date the picker passes on its way gets a work, so a reading of any passed date would
    // show up as an extra entry in read.
    const QDate march4(2024, 3, 4), march6(2024, 3, 6), march7(2024, 3, 7), march3(2024, 3, 3), february4(2024, 2, 4);
    work({ivanov, shelves, 7777, day});
    work({petrov, shelves, 7777, march4});
    work({sidorov, shelves, 7777, february4});
    work({petrov, shelves, 7777, march6});
    work({sidorov, shelves, 7777, march7});
    work({ivanov, shelves, 7777, march3});
    work({sidorov, shelves, 7777, march3});

    // An angle delta of -120 is one wheel notch downward, which steps the day back by one.
    const auto wheelDown = [](QWidget* picker) {
        QWheelEvent wheel(QPointF(5, 5), picker->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(picker, &wheel);
    };
    const struct {
        const char* way;
        std::function<void(ui::DatePicker*)> change;
        QDate settled;
        QStringList listed;
    } cases[] = {
        {"typed over the day, the month following",
         [](ui::DatePicker* p) {
             p->setSelectedSection(QDateTimeEdit::DaySection);
             // Typing 04 over the day of March 5 first gives March 4, a real date with Петров's
             // work, before 02 and 2024 settle on February 4.
             QTest::keyClicks(p, QStringLiteral("04022024"));
         },
         february4, {QStringLiteral("Сидоров С.С.")}},
        {"two steps of the arrow key",
         [](ui::DatePicker* p) {
             p->setSelectedSection(QDateTimeEdit::DaySection);
             QTest::keyClick(p, Qt::Key_Up);
             // Two Up steps from March 5 pass March 6, Петров's date, and settle on March 7.
             QTest::keyClick(p, Qt::Key_Up);
         },
         march7, {QStringLiteral("Сидоров С.С.")}},
        {"two notches of the wheel",
         [&](ui::DatePicker* p) {
             // The wheel acts on the current section, so the day is made current instead of only
             // selected; two notches go March 4, then March 3.
             p->setCurrentSection(QDateTimeEdit::DaySection);
             wheelDown(p);
             wheelDown(p);
         },
         march3, {QStringLiteral("Иванов И.И."), QStringLiteral("Сидоров С.С.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        QList<QDate> read;
        expectWindow("utilityWorks", [&] {
            // The log starts after the window opens, so only readings caused by the change are
            // counted.
            StatementLog log(dm->connection);
            c.change(list().datePicker);
            EXPECT_EQ(list().datePicker->date(), c.settled);
            EXPECT_TRUE(QTest::qWaitFor([&] { return listed(list()) == c.listed; }, 5000)) << listed(list()).join(u'|').toStdString();
            // Waiting twice the settle delay gives any late reading time to reach the log before
            // it is checked.
            QTest::qWait(2 * UtilityWorksWindow::dateSettleMs);   // nothing more comes
            for (const data::Statement& statement : log.statements())
                if (statement.text.startsWith(QStringLiteral("select distinct vo.vid")))
                    read << statement.param(QStringLiteral("d_date")).toDate();
            list().exitButton->click();
        });
        // Each case reopens the list on March 5, so every change starts from the same date.
        list().showForDate(day);
        // Exactly one reading, of the settled date: any intermediate date would add a second
        // entry.
        EXPECT_EQ(read, QList<QDate>{c.settled});
    }
    expectScriptPlayed();
}

TEST_F(UtilityWorksListTest, DeleteAsksFirstAndStaysOnTheSameRowNumber) {
    work({ivanov, shelves, 7777, day, 1, QStringLiteral("150")});
    const int petrovWork = work({petrov, shelves, 7777, day, 1, QStringLiteral("150")});
    work({sidorov, shelves, 7777, day, 1, QStringLiteral("150")});
    // Logging from before the window opens lets fatigueWrites see every delete the test causes.
    StatementLog log(dm->connection);

    expectWindow("utilityWorks", [&] {
        // Row numbers start at 1; with rows ordered by name, row 2 is Петров.
        list().works.setRecNo(2);
        ui.dialogs.answer(false);
        list().deleteButton->click();
        // A "no" answer leaves all three rows.
        EXPECT_EQ(listed(list()).size(), 3);

        ui.dialogs.answer(true);
        list().deleteButton->click();
        EXPECT_EQ(listed(list()), (QStringList{QStringLiteral("Иванов И.И."), QStringLiteral("Сидоров С.С.")}));
        // After Петров's row goes, the cursor stays on row 2, which is now Сидоров.
        EXPECT_EQ(list().works.recNo(), 2);
    });
    list().showForDate(day);

    ASSERT_EQ(ui.dialogs.shown().size(), 2u);
    for (const auto& box : ui.dialogs.shown()) {
        EXPECT_EQ(box.kind, testing_support::ScriptedDialogs::Kind::Question);
        EXPECT_EQ(box.text, QStringLiteral("Удалить позицию из списка?"));
        EXPECT_EQ(box.caption, QStringLiteral("Удаление"));
    }
    // Only one delete reaches the table, Петров's, because the first question was declined.
    EXPECT_EQ(fatigueWrites(log),
              QStringList{QStringLiteral("delete from accounts_dep.fatigue where id=%1").arg(petrovWork)});
    expectScriptPlayed();
}

// A delete pressed right after the arrow key moved the date, before the list's reading came, acts
// on the works of the new date, never on the row of the list the date left.
TEST_F(UtilityWorksListTest, ADeleteRightAfterADateChangeDeletesFromTheListOfTheNewDate) {
    work({ivanov, shelves, 7777, day, 1, QStringLiteral("150")});
    // Петров's work lies one day ahead, so it belongs to the date the Up key moves to.
    const int petrovWork = work({petrov, shelves, 7777, day.addDays(1), 1, QStringLiteral("150")});
    StatementLog log(dm->connection);
    expectWindow("utilityWorks", [&] {
        list().datePicker->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClick(list().datePicker, Qt::Key_Up);
        ui.dialogs.answer(true);
        list().deleteButton->click();
        // The list is already empty right after the delete, which means the delete removed
        // Петров's row rather than Иванов's row from the date just left.
        EXPECT_TRUE(listed(list()).isEmpty());
        QTest::qWait(2 * UtilityWorksWindow::dateSettleMs);
        // Once the date settles, the list is still empty: no later reading restores a row.
        EXPECT_TRUE(listed(list()).isEmpty());
    });
    list().showForDate(day);
    EXPECT_EQ(fatigueWrites(log),
              QStringList{QStringLiteral("delete from accounts_dep.fatigue where id=%1").arg(petrovWork)});
    expectScriptPlayed();
}

TEST_F(UtilityWorksListTest, DeleteOnAnEmptyListAsksNothing) {
    StatementLog log(dm->connection);
    // The fixture seeds no works here, so the list opens empty.
    expectWindow("utilityWorks", [&] { list().deleteButton->click(); });
    list().showForDate(day);
    // With no row to act on, no question is shown and nothing is written.
    EXPECT_TRUE(ui.dialogs.shown().empty());
    EXPECT_TRUE(fatigueWrites(log).isEmpty());
    expectScriptPlayed();
}

}  // namespace
