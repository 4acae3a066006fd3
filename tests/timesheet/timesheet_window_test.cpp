// The timesheet window: opened from the journal on its month, the three grids with their exact
// statement, the month's weekend and beyond-month columns, the drawing of a day cell, the rebuild
// button and the refresh.

#include "data/data_module.h"
#include "data/timesheet_queries.h"
#include "journal/journal_window.h"
#include "tests/support/grid_geometry.h"
#include "tests/support/login.h"
#include "tests/support/process_locale.h"
#include "tests/support/program_fixture.h"
#include "tests/support/test_desktop.h"
#include "tests/support/xlsx_reader.h"
#include "timesheet/timesheet_print_layout.h"
#include "timesheet/timesheet_columns.h"
#include "timesheet/timesheet_window.h"
#include "ui/clock.h"
#include "ui/data_grid.h"
#include "ui/date_picker.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::exec;
using testing_support::Fixtures;
using testing_support::loginAs;
using testing_support::ProgramTest;
using testing_support::scalar;

const QString unrestricted = QStringLiteral("61730482");
// The fixed day the fixture's constructor puts on the clock. Tests that open the journal on
// `today` without choosing a month land on December 2026, which is why the empty export's title
// reads "Декабрь 2026".
const QDate today(2026, 12, 8);

class TimesheetWindowTest : public ProgramTest {
protected:
    // Setting the clock before any window opens makes the year list and the default month
    // repeatable. Tests that need another day call ui::setToday again before opening.
    TimesheetWindowTest() { ui::setToday(today); }

    // Reads the window the roster holds once the journal's action has created it. The closing test
    // still reads it after the modal run has ended.
    TimesheetWindow& form() { return *roster.timesheet; }

    // Opens the timesheet from the journal showing `day`; `play` acts in it.
    void openFromJournal(const QDate& day, std::function<void(TimesheetWindow&)> play) {
        // The picker's date is set before the action triggers, because the timesheet takes its
        // month and year from the journal's day.
        loginAs(roster, ui, unrestricted, [&](JournalWindow& journal) {
            journal.datePicker->setDate(day);
            // The expectation is registered before the trigger so the scripted modal runner can
            // hand the timesheet to `play` when its modal run starts. `play` reaches the window
            // through the roster, not through the callback's argument.
            ui.modal.expect(QStringLiteral("timesheet"), [&](ui::Form&) { play(form()); });
            journal.timesheetAction->trigger();
        });
        // Fails the test if the expected modal was never played, so a `play` body that never ran
        // cannot pass silently.
        expectScriptPlayed();
    }

    // The month here is 1-based and the box is 0-based, so November is index 10. The year is found
    // by its text because the list starts at 2007, which puts 2026 at index 19. The explicit
    // chooseMonth() call then applies the pair.
    void chooseMonth(int month, int year) {
        form().monthBox->setCurrentIndex(month - 1);
        form().yearBox->setCurrentIndex(form().yearBox->findText(QString::number(year)));
        form().chooseMonth();
    }

    // Each record gets the next color from nextColor, starting at 0. `hours` goes into the
    // record's time. With the statement's cena*(kol_vo-brak) and no brak given, the defaults earn
    // 10, and cena 2.5 with kolvo 10 earns 25.
    void record(int worker, const QDate& day, int shift, int hours, double cena = 1, int kolvo = 10) {
        fixtures.record({.worker = worker, .product = basics.product, .oper = basics.oper, .day = day,
                         .shift = shift, .kolvo = kolvo, .cena = cena, .color = nextColor++, .time = hours});
    }

    // Collects one field from every row as display text, in dataset order, which the statement
    // sorts by fio. An empty dataset gives an empty list.
    QStringList column(data::Dataset& dataset, const QString& field) {
        QStringList values;
        for (int row = 0; row < dataset.recordCount(); ++row)
            values << data::displayText(dataset.value(row, dataset.columnIndex(field)));
        return values;
    }

    // The worker, product and operation that record() uses for every record. Tests add further
    // workers through fixtures.worker.
    Fixtures::Basics basics = fixtures.basics();
    int nextColor = 0;
};

TEST_F(TimesheetWindowTest, OpensOnTheJournalsMonthWithTheGridStatements) {
    std::vector<data::Statement> statements;
    openFromJournal(QDate(2025, 12, 15), [&](TimesheetWindow& f) {
        EXPECT_EQ(f.monthBox->currentText(), QStringLiteral("Декабрь"));
        EXPECT_EQ(f.yearBox->currentText(), QStringLiteral("2025"));
        EXPECT_TRUE(dm->timesheetShift1.isOpen() && dm->timesheetShift2.isOpen() && dm->timesheetShift3.isOpen());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Табель по времени"));
        EXPECT_EQ(f.shiftTabs->tabText(2), QStringLiteral("Смена №3"));
        EXPECT_FALSE(f.rebuildProgress->isVisible());
    });
    EXPECT_FALSE(dm->timesheetShift1.isOpen() || dm->timesheetShift2.isOpen() || dm->timesheetShift3.isOpen());

    QString h;
    // Builds the day total the statement repeats three times: d1 through d31, each null taken as
    // 0, joined with plus signs, as in "coalesce(d1,0)+coalesce(d2,0)+…+coalesce(d31,0)".
    for (int d = 1; d <= 31; ++d) h += QStringLiteral("%1coalesce(d%2,0)").arg(d == 1 ? "" : "+").arg(d);
    h = "(" + h + ")";
    // The statement joins shift 2's h_tabel rows to every record of the same worker dated from
    // date1 up to but not including date2, whatever its shift. The case keeps a zero hour total
    // from dividing the earnings.
    EXPECT_EQ(dm->timesheetShift2.sql(),
              "select person.s_caption fio, \n" + h + " as summ, \ncase when " + h + "=0 then 0 else\n(sum(s.cena*(kol_vo-brak))/" + h +
                  ") end ::numeric(10,2) as average_price, sum(s.cena*(kol_vo-brak))::numeric(10,2) as cena_all,\n"
                  "h_tabel.* \nfrom accounts_dep.h_tabel, cmn_contractor.person, accounts_dep.smena s where \n"
                  "h_tabel.w_id=person.s_code::integer and h_tabel.smena=2 and month=:mnth and s.w_id = h_tabel.w_id and\n"
                  "h_tabel.year=:yea and s.data >=:date1 and s.data <:date2\n"
                  "group by person.s_caption,h_tabel.w_id,h_tabel.month,h_tabel.year,h_tabel.smena,h_tabel.id \n"
                  "order by fio");
    // December's bounds reach into the next year.
    EXPECT_EQ(dm->timesheetShift3.param(QStringLiteral("mnth")).toInt(), 12);
    // The month and year parameters select h_tabel rows, while date1 and date2 bound the records
    // summed into the earnings.
    EXPECT_EQ(dm->timesheetShift3.param(QStringLiteral("yea")).toInt(), 2025);
    EXPECT_EQ(dm->timesheetShift3.param(QStringLiteral("date1")).toDate(), QDate(2025, 12, 1));
    // The half-open range for December 2025 ends on the first of January 2026, so it covers the
    // whole month.
    EXPECT_EQ(dm->timesheetShift3.param(QStringLiteral("date2")).toDate(), QDate(2026, 1, 1));
}

// The list runs from 2007 to the year of the day the window is opened on, and never ends before
// 2025; a journal day outside it chooses the nearest listed year.
TEST_F(TimesheetWindowTest, TheYearListReachesTheYearItIsOpenedInAndAYearOutsideItStillOpens) {
    // Each case gives the clock day, the journal day, the last listed year and the year shown.
    // Today in 2024 still lists up to 2025. A journal day in 2031 shows the last listed year,
    // 2026, and one in 2003 shows the first, 2007.
    struct { QDate today, journalDay; QString last, shown; } cases[] = {
        {QDate(2026, 12, 8), QDate(2026, 3, 2), "2026", "2026"},
        {QDate(2027, 1, 1), QDate(2027, 1, 1), "2027", "2027"},
        {QDate(2030, 2, 28), QDate(2029, 3, 2), "2030", "2029"},
        {QDate(2024, 5, 10), QDate(2024, 5, 10), "2025", "2024"},
        {QDate(2026, 12, 8), QDate(2031, 3, 2), "2026", "2026"},
        {QDate(2026, 12, 8), QDate(2003, 3, 2), "2026", "2007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString() + " " + c.journalDay.toString(Qt::ISODate).toStdString());
        ui::setToday(c.today);
        openFromJournal(c.journalDay, [&](TimesheetWindow& f) {
            const QComboBox* years = f.yearBox;
            EXPECT_EQ(years->itemText(0), QStringLiteral("2007"));
            EXPECT_EQ(years->itemText(years->count() - 1), c.last);
            // The list runs from 2007 to the last year inclusive, so ending at 2026 gives 20
            // entries.
            EXPECT_EQ(years->count(), c.last.toInt() - 2007 + 1);
            EXPECT_EQ(f.yearBox->currentText(), c.shown);
            // The month follows the journal's day even when the year had to be moved into the
            // list.
            EXPECT_EQ(f.monthBox->currentIndex(), c.journalDay.month() - 1);
            EXPECT_TRUE(dm->timesheetShift1.isOpen());
            // The dataset's year parameter follows the shown year, not the journal's, so a clamped
            // year also opens the month that is shown.
            EXPECT_EQ(dm->timesheetShift1.param(QStringLiteral("yea")).toInt(), c.shown.toInt());
        });
    }
}

// A workstation left running over the new year opens the timesheet on the new year's January,
// not on the January of the year before.
TEST_F(TimesheetWindowTest, AProgramRunningAcrossTheNewYearOpensTheNewYearsMonth) {
    // The clock changes between two openings within one fixture, as on a workstation that keeps
    // running. The second opening must read the clock anew.
    ui::setToday(QDate(2026, 12, 31));
    openFromJournal(QDate(2026, 12, 31), [&](TimesheetWindow& f) { EXPECT_EQ(f.yearBox->currentText(), QStringLiteral("2026")); });
    ui::setToday(QDate(2027, 1, 1));
    openFromJournal(QDate(2027, 1, 1), [&](TimesheetWindow& f) {
        EXPECT_EQ(f.monthBox->currentText(), QStringLiteral("Январь"));
        EXPECT_EQ(f.yearBox->currentText(), QStringLiteral("2027"));
        // January's lower bound is the new year's first day, not that of the year the program
        // started in.
        EXPECT_EQ(dm->timesheetShift1.param(QStringLiteral("date1")).toDate(), QDate(2027, 1, 1));
    });
}

// One month to check: `red` holds its weekend days and `days` its length.
struct MonthCase {
    int month;
    int year;
    QList<int> red;
    int days;
};

TEST_F(TimesheetWindowTest, MarksWeekendsRedAndDaysBeyondTheMonthReadOnlyAndInvisible) {
    // The palette colours expected for ordinary day text and for the days a month lacks.
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QColor background = QApplication::palette().color(QPalette::Window);
    const MonthCase cases[] = {
        {8, 2026, {1, 2, 8, 9, 15, 16, 22, 23, 29, 30}, 31},   // begins on a Saturday
        {2, 2026, {1, 7, 8, 14, 15, 21, 22, 28}, 28},          // begins on a Sunday, not leap
        {2, 2024, {3, 4, 10, 11, 17, 18, 24, 25}, 29},         // leap
    };
    // One window serves all three months; each chooseMonth recolours the same grids.
    openFromJournal(today, [&](TimesheetWindow& f) {
        for (const MonthCase& c : cases) {
            SCOPED_TRACE(c.month);
            chooseMonth(c.month, c.year);
            // Only shifts 1 and 3 are checked here; the column sizes test covers all three grids.
            for (ui::DataGrid* grid : {f.shift1Grid, f.shift3Grid}) {
                const QList<ui::GridColumn>& columns = grid->datasetModel()->columns();
                for (int day = 1; day <= 31; ++day) {
                    SCOPED_TRACE(day);
                    // Column 0 is the name, so day N sits at column N.
                    const ui::GridColumn& column = columns.at(day);
                    ASSERT_EQ(column.field, QStringLiteral("d%1").arg(day));
                    const QVariant title = grid->datasetModel()->headerData(day, Qt::Horizontal, Qt::ForegroundRole);
                    // Days past the month's length are read-only and drawn in the window colour
                    // with a silver title. They are never hidden, so every month keeps 31 day
                    // columns. August 2026 starts on a Saturday, which makes 1, 2, 8 and 9 red.
                    if (day > c.days) {
                        EXPECT_TRUE(column.readOnly);
                        EXPECT_EQ(column.color, background);
                        EXPECT_EQ(title.value<QColor>(), timesheet::silver);
                    } else {
                        const QColor expected = c.red.contains(day) ? timesheet::weekendRed : text;
                        EXPECT_FALSE(column.readOnly);
                        EXPECT_EQ(column.color, expected);
                        EXPECT_EQ(title.value<QColor>(), expected);
                    }
                    EXPECT_FALSE(grid->isColumnHidden(day));   // the columns stay
                }
            }
        }
    });
}

// Tab 1 at the window's own size: the name, the 31 days and the total as wide as drawn in the
// design, the earnings columns as wide as their titles and values, and the last of them inside
// the window with a month of more workers than the grid shows at once.
TEST_F(TimesheetWindowTest, EveryColumnIsDrawnAsWideAsGivenAndTheLastEndsInsideTheWindow) {
    // Thirty workers, the first being the fixture's own. Their days fall on November 2 to 21
    // through w % 20, one shift-1 record each, so the month has more rows than the grid shows.
    for (int w = 0; w < 30; ++w) {
        const int worker = w == 0 ? basics.worker : fixtures.worker(QStringLiteral("Работник %1 длинной фамилии").arg(w));
        // 99999.99 × 900 = 89 999 991, the widest earnings value the last column must show whole.
        record(worker, QDate(2026, 11, 2 + w % 20), 1, 12, 99999.99, 900);   // earns 89 999 991
    }
    openFromJournal(today, [&](TimesheetWindow& f) {
        chooseMonth(11, 2026);
        // The rebuild fills h_tabel for November, giving one shift-1 row per worker.
        f.rebuildButton->click();
        ASSERT_EQ(dm->timesheetShift1.recordCount(), 30);
        EXPECT_EQ(f.size(), QSize(1094, 577));
        for (ui::DataGrid* grid : {f.shift1Grid, f.shift2Grid, f.shift3Grid}) {
            f.shiftTabs->setCurrentWidget(grid->parentWidget());
            SCOPED_TRACE(grid->objectName().toStdString());
            const QHeaderView* header = grid->horizontalHeader();
            // The name is 208 wide, each day 20 and the total 47, on every shift's tab once that
            // tab is current.
            EXPECT_EQ(header->sectionSize(0), 208);
            for (int day = 1; day <= 31; ++day) EXPECT_EQ(header->sectionSize(day), 20) << "day " << day;
            EXPECT_EQ(header->sectionSize(32), 47);
        }
        f.shiftTabs->setCurrentIndex(0);
        ui::DataGrid& grid = *f.shift1Grid;
        ASSERT_EQ(grid.model()->columnCount(), 35);
        EXPECT_TRUE(grid.verticalScrollBar()->isVisible()) << "more workers than the grid shows";
        for (const int column : {33, 34}) {
            SCOPED_TRACE(column);
            EXPECT_TRUE(testing_support::titleShownWhole(grid, column));
            for (int row = 0; row < grid.model()->rowCount(); ++row)
                EXPECT_TRUE(testing_support::textShownWhole(grid, grid.model()->index(row, column)));
        }
        EXPECT_EQ(grid.model()->index(0, 34).data().toString(), QStringLiteral("89999991"));
        // The last column must end inside the visible area with the vertical scroll bar taking its
        // share, and there must be no horizontal scrolling at all.
        EXPECT_LE(testing_support::lastColumnEnd(grid), testing_support::visibleGridEnd(grid));
        EXPECT_EQ(grid.horizontalScrollBar()->maximum(), 0) << "nothing to scroll to: the names stay in view";
    });
}

// A timesheet row may keep hours in days a shorter month does not have (written before a rebuild,
// or by another program): they stay invisible whatever the row looks like, selected or not, on
// an alternate row, on the light green of a long day.
TEST_F(TimesheetWindowTest, HoursBeyondTheMonthAreDrawnInTheirCellsOwnBackground) {
    // Two workers in February 2026, a 28-day month, each with 8 hours on a different day.
    const int other = fixtures.worker(QStringLiteral("Петров П.П."));
    record(basics.worker, QDate(2026, 2, 2), 1, 8);
    record(other, QDate(2026, 2, 3), 1, 8);
    openFromJournal(today, [&](TimesheetWindow& f) {
        chooseMonth(2, 2026);
        f.rebuildButton->click();
        // Writes hours straight into days 29–31 of every row after the rebuild. The refresh then
        // shows values the rebuild itself would not have written there.
        exec(dm->connection, QStringLiteral("update accounts_dep.h_tabel set d29=0, d30=8, d31=12"));
        f.refreshButton->click();
        ui::DataGrid& grid = *f.shift1Grid;
        ASSERT_EQ(grid.model()->rowCount(), 2);
        // Row 0's 8 hours sit on February 2, at column 2.
        const QModelIndex eightIn = grid.model()->index(0, 2);   // 2 February, 8 hours
        ASSERT_EQ(eightIn.data().toString(), QStringLiteral("8"));
        for (const bool alternate : {false, true}) {
            grid.setAlternatingRowColors(alternate);
            for (const int selected : {0, 1}) {
                grid.selectRow(selected);
                for (int row = 0; row < 2; ++row) {
                    SCOPED_TRACE(QStringLiteral("alternate %1, row %2 of selected %3").arg(alternate).arg(row).arg(selected).toStdString());
                    // More than one colour in a cell means its text stands out from its
                    // background. Each row's own 8-hour day must still show under every selection
                    // and alternation.
                    EXPECT_EQ(testing_support::cellColours(grid, grid.model()->index(row, 2 + row)).size() > 1, true)
                        << "the 8 hours of a day in the month show";
                    for (const int day : {29, 30, 31}) {
                        const QModelIndex cell = grid.model()->index(row, day);
                        ASSERT_FALSE(cell.data().toString().isEmpty());
                        // A single colour means the text was drawn in the cell's own background,
                        // so the hours beyond the month cannot be seen.
                        EXPECT_EQ(testing_support::cellColours(grid, cell).size(), 1u) << "day " << day;
                    }
                }
            }
        }
        // Day 31's 12 hours still get the long-day green, so its text is drawn in that green and
        // stays invisible.
        EXPECT_EQ(grid.model()->index(0, 31).data(Qt::BackgroundRole).value<QColor>(), timesheet::longDayGreen);
    });
}

// Checks the cell styling alone, without a window: a style seeded with the column's colour, then
// styleCell with the value and the column.
TEST(TimesheetCells, DrawADayByItsHours) {
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    const QColor background = QApplication::palette().color(QPalette::Window);
    const ui::GridColumn weekday{"5", "d5", 20, Qt::AlignCenter, true, text};
    const ui::GridColumn weekend{"6", "d6", 20, Qt::AlignCenter, true, timesheet::weekendRed};
    // The column for a day the month lacks, carrying the window colour as its text colour and the
    // extra fields that mark it as beyond the month.
    const ui::GridColumn beyond{"31", "d31", 20, Qt::AlignCenter, true, background, timesheet::silver, true};
    const ui::GridColumn name{"Фамилия И. О.", "fio", 208};
    const ui::GridColumn total{"Итого", "summ", 47};
    struct Case {
        const char* name;
        QVariant value;
        ui::GridColumn column;
        bool bold;
        QColor text;
        QColor background;
        // Cells beyond the month must have unseen set, which requests text drawn in the cell's
        // background.
        bool unseen = false;
    } cases[] = {
        {"empty weekday", QVariant(), weekday, false, timesheet::silver, {}},
        {"zero weekday", 0, weekday, false, timesheet::silver, {}},
        {"zero weekend", 0, weekend, false, timesheet::weekendRed, {}},
        {"empty beyond the month", QVariant(), beyond, false, background, {}, true},
        {"eight beyond the month", 8, beyond, true, text, {}, true},
        {"twelve beyond the month", 12, beyond, true, background, timesheet::longDayGreen, true},
        {"short day", 7, weekday, false, text, {}},
        {"eight hours", 8, weekday, true, text, {}},
        {"eight on a weekend", 8, weekend, true, timesheet::weekendRed, {}},
        {"nine hours", 9, weekday, true, text, timesheet::longDayGreen},
        {"twelve on a weekend", 12, weekend, true, timesheet::weekendRed, timesheet::longDayGreen},
        {"name of zero", 0, name, false, {}, {}},
        {"total", 0, total, true, {}, timesheet::totalBlue},
    };
    // The rules traced by the cases: empty or 0 on a weekday turns silver, while a weekend keeps
    // its red. Eight hours or more is bold, and above 8 adds the long-day green, so 9 is bold on
    // green. The total is always bold on blue, even at 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::CellStyle style;
        // The grid seeds the text with the column's colour, so a name column without one expects
        // no colour.
        style.text = c.column.color;
        timesheet::styleCell(c.value, c.column, style);
        EXPECT_EQ(style.bold, c.bold);
        EXPECT_EQ(style.text, c.text);
        EXPECT_EQ(style.background, c.background);
        EXPECT_EQ(style.textInBackground, c.unseen);
    }
}

TEST_F(TimesheetWindowTest, RebuildsTheChosenMonthAndListsEachShiftOnItsTab) {
    const int other = fixtures.worker(QStringLiteral("Петров П.П."));
    // Earns 2.5 × 10 = 25 in shift 1.
    record(basics.worker, QDate(2026, 11, 2), 1, 8, 2.5, 10);   // earns 25
    record(basics.worker, QDate(2026, 11, 3), 3, 9, 1, 4);      // earns 4, in shift 3
    // A shift-2 row with 0 hours and no earnings, whose average price takes the statement's zero
    // branch.
    record(other, QDate(2026, 11, 2), 2, 0);                    // no hours
    openFromJournal(today, [&](TimesheetWindow& f) {
        chooseMonth(11, 2026);
        // Before the rebuild, November has no h_tabel rows at all.
        EXPECT_TRUE(dm->timesheetShift1.isEmpty());
        f.rebuildButton->click();
        EXPECT_FALSE(f.rebuildProgress->isVisible());
        // The bar is hidden again once the rebuild has finished, but it keeps the range it ran
        // over.
        EXPECT_EQ(f.rebuildProgress->maximum(), 30);
        ASSERT_TRUE(dm->timesheetShift1.isOpen());
        EXPECT_EQ(column(dm->timesheetShift1, "fio"), QStringList{"Иванов И.И."});
        EXPECT_EQ(column(dm->timesheetShift1, "summ"), QStringList{"8"});
        // Earnings add up all the worker's records in the dates, so shift 3's 4 joins shift 1's
        // 25.
        EXPECT_EQ(column(dm->timesheetShift1, "cena_all"), QStringList{"29"});   // both shifts' records
        // 29 / 8 = 3.625, rounded by numeric(10,2) to 3.63.
        EXPECT_EQ(column(dm->timesheetShift1, "average_price"), QStringList{"3.63"});
        EXPECT_EQ(column(dm->timesheetShift2, "fio"), QStringList{"Петров П.П."});
        EXPECT_EQ(column(dm->timesheetShift2, "average_price"), QStringList{"0"});
        EXPECT_EQ(column(dm->timesheetShift3, "d3"), QStringList{"9"});
        // Nine hours on the 3rd lands in column 3 and, being over 8, gets the long-day green.
        EXPECT_EQ(f.shift3Grid->datasetModel()->cellStyle(0, 3).background, timesheet::longDayGreen);

        // Another workstation's change shows after "Обновить".
        exec(dm->connection, QStringLiteral("update accounts_dep.h_tabel set d4=5 where smena=1"));
        f.refreshButton->click();
        EXPECT_EQ(column(dm->timesheetShift1, "summ"), QStringList{"13"});
    });
    // Nothing in the rebuild or the refresh showed a dialog.
    EXPECT_TRUE(ui.dialogs.shown().empty());
}

TEST_F(TimesheetWindowTest, AFailedRebuildShowsTheErrorAndLeavesTheMonth) {
    record(basics.worker, QDate(2026, 11, 2), 1, 8);
    openFromJournal(today, [&](TimesheetWindow& f) {
        chooseMonth(11, 2026);
        f.rebuildButton->click();
        // Two records of 2 000 000 000 hours on the same day and shift make the second rebuild
        // fail.
        record(basics.worker, QDate(2026, 11, 20), 1, 2000000000);
        record(basics.worker, QDate(2026, 11, 20), 1, 2000000000);
        f.rebuildButton->click();
        ASSERT_EQ(ui.dialogs.shown().size(), 1u);
        EXPECT_EQ(ui.dialogs.shown()[0].kind, testing_support::ScriptedDialogs::Kind::StandardError);
        // After the failure the dataset is closed. The refresh reopens it and still shows the
        // first rebuild's 8, so the stored month was left as it was.
        EXPECT_FALSE(dm->timesheetShift1.isOpen());
        f.refreshButton->click();
        EXPECT_EQ(column(dm->timesheetShift1, "summ"), QStringList{"8"});
    });
}

TEST_F(TimesheetWindowTest, ActivationPutsBackTheExcelCaption) {
    // Changes the caption in one opening; the next opening must show plain "Excel" again.
    openFromJournal(today, [&](TimesheetWindow& f) { f.exportButton->setText(QStringLiteral("Excel (3 из 10)")); });
    openFromJournal(today, [&](TimesheetWindow& f) { EXPECT_EQ(f.exportButton->text(), QStringLiteral("Excel")); });
}

// The export: one row per worker with the hours of all his shifts per day, every one of the 31
// days written (0 where there are none), the total, and the caption counting the rows.
TEST_F(TimesheetWindowTest, ExportsTheMonthToAWorkbookWithEveryDayAndTheTotal) {
    // Worker one has 4 hours in shift 1 and 2 in shift 4 on the 3rd, plus 8 on the 30th. Worker
    // two has 7 on the 10th.
    const QDate november(2026, 11, 1);
    const int second = fixtures.worker(QStringLiteral("Петров П.П."));
    record(basics.worker, november.addDays(2), 1, 4);
    record(basics.worker, november.addDays(2), 4, 2);
    record(basics.worker, november.addDays(29), 2, 8);
    record(second, november.addDays(9), 3, 7);
    // Collects the files the export writes, which the test reads back afterwards.
    testing_support::TestDesktop desktop;
    bool lockedWhileWriting = false;
    openFromJournal(november, [&](TimesheetWindow& f) {
        // Calls rebuild() directly rather than clicking, so the month has rows before the export.
        f.rebuild();   // "Перестроить"
        // Queued before the click, so it runs only when the export yields to the event loop while
        // writing. It then records whether every control that could disturb the export was
        // disabled at that moment.
        QTimer::singleShot(0, [&] {   // "Excel" again, "Перестроить", "Обновить", "Печать", the month
            lockedWhileWriting = true;
            for (QWidget* control : std::initializer_list<QWidget*>{f.exportButton, f.rebuildButton, f.refreshButton, f.printButton,
                                                                     f.monthBox, f.yearBox})
                lockedWhileWriting = lockedWhileWriting && !control->isEnabled();
        });
        f.exportButton->click();
        // The caption counts rows written out of rows to write.
        EXPECT_EQ(f.exportButton->text(), QStringLiteral("Excel (2 из 2)"));
        EXPECT_TRUE(f.rebuildButton->isEnabled());
    });
    EXPECT_TRUE(lockedWhileWriting);
    EXPECT_TRUE(ui.dialogs.shown().empty());
    ASSERT_EQ(desktop.files().size(), 1);
    const testing_support::XlsxSheet sheet = testing_support::readXlsx(desktop.files()[0]).at(0);
    // Four rows: the month's title, the column titles and the two workers.
    EXPECT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("Ноябрь 2026"));
    EXPECT_TRUE(sheet.at(1, 1)->bold);
    EXPECT_EQ(sheet.text(2, 1), QStringLiteral("Фамилия И.О."));
    EXPECT_EQ(sheet.text(2, 33), QStringLiteral("Итого"));
    // Day N's title is in column N + 1 and is stored as a bold number.
    for (int day = 1; day <= 31; ++day) {
        EXPECT_EQ(sheet.text(2, day + 1), QString::number(day));
        EXPECT_TRUE(sheet.at(2, day + 1)->number && sheet.at(2, day + 1)->bold);
    }
    const struct { int row; const char* name; int day; const char* hours; const char* total; } rows[] = {
        {3, "Иванов И.И.", 3, "6", "14"},   // shifts 1 and 4 added on the 3rd, 8 on the 30th
        {4, "Петров П.П.", 10, "7", "7"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(sheet.text(r.row, 1), QString::fromUtf8(r.name));
        // The "@" format keeps the name as text.
        EXPECT_EQ(sheet.at(r.row, 1)->format, QStringLiteral("@"));
        EXPECT_FALSE(sheet.at(r.row, 1)->bold);
        EXPECT_EQ(sheet.text(r.row, r.day + 1), QString::fromLatin1(r.hours));
        // Column 32 holds the 31st, written as a numeric 0 although November has only 30 days.
        EXPECT_EQ(sheet.text(r.row, 32), QStringLiteral("0"));   // the 31st, which November has not
        EXPECT_TRUE(sheet.at(r.row, 32)->number);
        EXPECT_EQ(sheet.text(r.row, 33), QString::fromLatin1(r.total));
    }
    // Worker one's 8 hours on the 30th sit in column 31.
    EXPECT_EQ(sheet.text(3, 31), QStringLiteral("8"));
}

// Under the C locale and the department's: the names are text exactly as stored, however much
// they look like numbers, and the hours numbers standing in the file as plain digits; the reader
// refuses a workbook with any number (a width, a margin) written with a comma.
TEST_F(TimesheetWindowTest, TheExportReadsBackUnderEveryLocale) {
    const QDate november(2026, 11, 1);
    // Names that look like numbers, one with a leading space. The day is 1-based, so the record
    // falls on november.addDays(day - 1).
    const struct { const char* name; int day; int hours; } workers[] = {
        {"007", 3, 8}, {"12.50", 10, 11}, {" 42", 30, 4},
    };
    for (const auto& w : workers) record(fixtures.worker(QString::fromUtf8(w.name)), november.addDays(w.day - 1), 1, w.hours);
    for (const char* locale : testing_support::exportLocales) {
        SCOPED_TRACE(locale);
        // Sets the process locale for this pass only; each pass writes its own file into a fresh
        // desktop.
        const testing_support::ProcessLocale running(locale);
        testing_support::TestDesktop desktop;
        openFromJournal(november, [&](TimesheetWindow& f) {
            f.rebuild();   // "Перестроить"
            f.exportButton->click();
        });
        EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'|').toStdString();
        ASSERT_EQ(desktop.files().size(), 1);
        const std::vector<testing_support::XlsxSheet> sheets = testing_support::readXlsx(desktop.files()[0]);
        ASSERT_EQ(sheets.size(), 1u);
        const testing_support::XlsxSheet& sheet = sheets[0];
        // 33 widths: the name, the 31 days and the total.
        EXPECT_EQ(sheet.widths.size(), 33u);
        QStringList rows;
        for (int row = 3; row <= sheet.rowCount(); ++row) {
            ASSERT_NE(sheet.at(row, 1), nullptr);
            EXPECT_FALSE(sheet.at(row, 1)->number);
            QString text = sheet.text(row, 1);
            // Columns 2–33 must all be numbers. Non-zero values are joined to the name, so each
            // row reads as name|hours|total.
            for (int column = 2; column <= 33; ++column) {
                ASSERT_TRUE(sheet.at(row, column) && sheet.at(row, column)->number) << row << "/" << column;
                if (sheet.text(row, column) != QLatin1String("0")) text += u'|' + sheet.text(row, column);
            }
            rows << text;
        }
        rows.sort();
        // Sorted text, so the leading space puts " 42" first.
        EXPECT_EQ(rows, (QStringList{QStringLiteral(" 42|4|4"), QStringLiteral("007|8|8"), QStringLiteral("12.50|11|11")}));
    }
}

// Runs the timesheet's own modal loop, as on the desktop, and plays every other window from the
// script; counts the timesheet's runs and how many are going at once.
class DesktopTimesheet : public ui::ModalRunner {
public:
    explicit DesktopTimesheet(testing_support::ScriptedModal& scripted) : scripted_(scripted) {}

    // Only the window named "timesheet" runs its own exec loop; every other form goes to the
    // scripted runner.
    int run(ui::Form& form) override {
        if (form.objectName() != QLatin1String("timesheet")) return scripted_.run(form);
        ++runs;
        ++running;
        // A second timesheet run started while the first is still in exec would raise this above
        // 1.
        mostAtOnce = std::max(mostAtOnce, running);
        // Queued so it runs once exec's loop has started. std::exchange empties whenUp first, so
        // the user's script plays only once even if the queue fires again.
        QTimer::singleShot(0, &form, [this, &form] {
            form.formActivate();
            if (whenUp) std::exchange(whenUp, {})();
        });
        const int result = form.exec();
        results << result;
        --running;
        // Runs after exec has returned, before control goes back to the journal, so it captures
        // the state at the moment the window ended.
        if (whenDone) whenDone();
        return result;
    }

    std::function<void()> whenUp;     // the user, once the window is up
    std::function<void()> whenDone;   // right after the window's modal run ends
    QList<int> results;   // of every run that ended
    int runs = 0;
    int running = 0;
    int mostAtOnce = 0;

private:
    testing_support::ScriptedModal& scripted_;
};

// The user closes the window while its export writes the first rows, then reaches for the
// journal's "Табель по времени" as soon as the journal is in front again. The close waits for the
// last row: the window stays up meanwhile, its modal run ends once, and the workbook is whole.
TEST_F(TimesheetWindowTest, ClosingDuringTheExportWaitsForTheLastRowAndEndsTheWindowOnce) {
    const QDate november(2026, 11, 1);
    const QStringList names{QStringLiteral("Алексеев А.А."), QStringLiteral("Борисов Б.Б."), QStringLiteral("Васильев В.В."),
                            QStringLiteral("Григорьев Г.Г.")};
    for (int i = 0; i < names.size(); ++i) record(fixtures.worker(names[i]), november.addDays(i), 1, 8);
    // The three ways to close are the Exit button, Escape and the window's close box, each played
    // through the same export.
    const struct { const char* way; std::function<void(TimesheetWindow&)> close; } ways[] = {
        {"Выход", [](TimesheetWindow& f) { f.exitButton->click(); }},
        {"Escape", [](TimesheetWindow& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"close box", [](TimesheetWindow& f) { f.close(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        testing_support::TestDesktop desktop;
        DesktopTimesheet runner(ui.modal);
        ui::setModalRunner(&runner);
        QStringList filesWhenClosed;
        QString captionWhenClosed;
        bool stayedUp = true;
        // With a zero interval it fires on every pass of the event loop, including the passes the
        // export lets through between rows.
        QTimer user;
        runner.whenUp = [&] {
            form().rebuild();   // "Перестроить"
            int moments = 0;
            QObject::connect(&user, &QTimer::timeout, [&] {
                // Acts only while the export has the Excel button disabled, that is, while rows
                // are still being written.
                if (form().exportButton->isEnabled()) return;   // between rows of the export only
                // The first such moment closes the window. Later moments check that it is still
                // up. If it has disappeared, they trigger the journal's action again, which would
                // show up as a second run.
                if (++moments == 1) return way.close(form());
                stayedUp = stayedUp && form().isVisible();
                if (!form().isVisible()) roster.journal->timesheetAction->trigger();
            });
            user.start(0);
            form().exportButton->click();
        };
        // Stops the user and snapshots the files and caption right as the modal run ends, to prove
        // the export had finished by then.
        runner.whenDone = [&] {
            user.stop();
            filesWhenClosed = desktop.files();
            captionWhenClosed = form().exportButton->text();
        };
        loginAs(roster, ui, unrestricted, [&](JournalWindow& journal) {
            journal.datePicker->setDate(november);
            journal.timesheetAction->trigger();
        });
        // Puts the scripted runner back so the next way and later tests run as before.
        ui::setModalRunner(&ui.modal);

        EXPECT_TRUE(stayedUp);
        EXPECT_EQ(runner.runs, 1);
        EXPECT_EQ(runner.mostAtOnce, 1);
        // Exactly one run, ended by rejection, whichever way the window was closed.
        EXPECT_EQ(runner.results, QList<int>{QDialog::Rejected});
        EXPECT_FALSE(form().isVisible());
        EXPECT_EQ(captionWhenClosed, QStringLiteral("Excel (4 из 4)"));
        EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'|').toStdString();
        ASSERT_EQ(filesWhenClosed.size(), 1);
        const testing_support::XlsxSheet sheet = testing_support::readXlsx(filesWhenClosed[0]).at(0);
        QStringList written;
        for (int row = 3; row <= sheet.rowCount(); ++row) written << sheet.text(row, 1) + u'|' + sheet.text(row, 33);
        EXPECT_EQ(written, (QStringList{names[0] + QStringLiteral("|8"), names[1] + QStringLiteral("|8"),
                                        names[2] + QStringLiteral("|8"), names[3] + QStringLiteral("|8")}));
        // The print layout's month dataset is closed again once the export is done.
        EXPECT_FALSE(roster.timesheetPrint->monthHours.isOpen());
        expectScriptPlayed();
    }
}

// No rebuild, so December 2026 has no rows; the export still writes the title row and the column
// titles.
TEST_F(TimesheetWindowTest, AnEmptyMonthExportsTheTwoHeaderRows) {
    testing_support::TestDesktop desktop;
    openFromJournal(today, [&](TimesheetWindow& f) {
        f.exportButton->click();
        EXPECT_EQ(f.exportButton->text(), QStringLiteral("Excel (0 из 0)"));
    });
    ASSERT_EQ(desktop.files().size(), 1);
    const testing_support::XlsxSheet sheet = testing_support::readXlsx(desktop.files()[0]).at(0);
    EXPECT_EQ(sheet.rowCount(), 2);
    EXPECT_EQ(sheet.text(1, 1), QStringLiteral("Декабрь 2026"));
    EXPECT_FALSE(roster.timesheetPrint->monthHours.isOpen());
}

}  // namespace
