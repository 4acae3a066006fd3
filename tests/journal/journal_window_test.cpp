// The journal: the records of a date and shift, the day-off box, the acceptance toggle, and the
// re-reading that every activation does.

#include "data/data_module.h"
#include "journal/journal_window.h"
#include "tests/support/keys.h"
#include "tests/support/login.h"
#include "tests/support/program_fixture.h"
#include "ui/clock.h"
#include "ui/data_grid.h"
#include "ui/date_picker.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testing_support::exec;
using testing_support::Fixtures;
using testing_support::loginAs;
using testing_support::ProgramTest;
using testing_support::scalar;
using testing_support::StatementLog;

// A fixed weekday that the constructor makes "today"; record() defaults to it, and every list the
// journal reads at login is expected to carry it as its date.
const QDate tuesday(2026, 12, 8);
// A weekend day, made today only in the day-off box test, so that the login itself sees a weekend.
const QDate saturday(2026, 12, 12);
// Passed to loginAs when a test gives no word. The space-key test lists it among the roles whose
// toggle changes the mark.
const QString unrestricted = QStringLiteral("61730482");

// The clock is pinned before anything logs in. The helpers insert records and read them back,
// either from the table or from the journal's datasets.
class JournalTest : public ProgramTest {
protected:
    // Must run before the login, because the journal takes its starting date from ui's today.
    JournalTest() { ui::setToday(tuesday); }

    // Dereferences roster.journal, so it may only be called after showJournal or loginAs has
    // opened the journal.
    JournalWindow& journal() { return *roster.journal; }

    // Logs in and leaves the journal as the login showed it.
    void showJournal(const QString& word = unrestricted) { loginAs(roster, ui, word); }

    // One worker, product and operation per test, shared by every record() call. Tests that need
    // other names or products create them with fixtures themselves.
    Fixtures::Basics basics = fixtures.basics();

    // Returns the id of the inserted row. Each call takes the next colour, so three calls give
    // colours 0, 1 and 2. Colour is the last key in shift one's order, so those records are also
    // listed in the order they were made. A null QVariant stores a record with no mark.
    int record(const QVariant& ok, int shift = 1, const QDate& day = tuesday) {
        // Records of one worker, product and operation differ by colour.
        return fixtures.record({.worker = basics.worker, .product = basics.product, .oper = basics.oper,
                                .day = day, .shift = shift, .color = nextColor++, .ok = ok});
    }

    // Walks the rows by index through value(), not by moving the current record, so the grid's
    // position is left alone. An empty dataset gives an empty list.
    QStringList column(data::Dataset& dataset, const QString& field) {
        QStringList values;
        for (int row = 0; row < dataset.recordCount(); ++row)
            values << data::displayText(dataset.value(row, dataset.columnIndex(field)));
        return values;
    }

    // Reads the mark straight from the table, so it shows what the toggle wrote, not what the
    // dataset holds. A null mark comes back as an empty string.
    QString markOf(int id) {
        return scalar(dm->connection, QStringLiteral("select ok from accounts_dep.smena where id=%1").arg(id)).toString();
    }

    int nextColor = 0;
};

// The login is expected to issue exactly seven statements: the session name first, the four shift
// lists, the plausibility marks and last the closed-month check. Only the month parameter of that
// last one is compared.
TEST_F(JournalTest, ReadsTheFourShiftsWithTheirStatementsAsWritten) {
    StatementLog full(dm->connection);
    showJournal();
    // Besides the four lists the login names the session for the server, and the journal reads
    // the plausibility marks of the date beside them and whether its month is closed.
    ASSERT_EQ(full.statements().size(), 7u);
    EXPECT_TRUE(full.statements().front().param(QStringLiteral("name")).toString().startsWith(QStringLiteral("tabel 1.0 ")));
    EXPECT_TRUE(full.statements().back().text.contains(QStringLiteral("from accounts_dep.closed_month")));
    EXPECT_EQ(full.statements().back().param(QStringLiteral("month")).toInt(), 12);
    // Statements 1 to 4 are the shift lists, without the session statement before them or the two
    // reads after them.
    const std::vector<data::Statement> lists(full.statements().begin() + 1, full.statements().begin() + 5);
    // Compared character for character, spacing and line breaks included. Shift one differs from
    // the other shifts in its column order, its use of != and its five-key order by.
    const QString shift1 =
        "select smena.id, smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, \n"
        "smena.cena,person.s_caption fio, izdel.marka, vid_oper.vid, (SELECT (CASE naimen WHEN 0 THEN "
        "'Готовая продукция' ELSE 'Заготовки' END)) as nmn, oper.naimen,  smena.brak, smena.kol_vo::numeric,\n"
        "round((kol_vo-brak)*smena.cena::numeric, 2) as summa, smena.prize, color,time, smena.ok, vvod, "
        "smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use\n"
        "from cmn_contractor.person person, accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,"
        "accounts_dep.vid_oper \n"
        "where smena.i_id=izdel.id and smena.o_id=oper.id and (w_id=person.id or s_code::t_id=w_id) and \n"
        "oper.vid=vid_oper.id and smena.smena=1 and smena.data=:data and ok!=:ok order by \n"
        "fio, izdel.marka, vid_oper.vid, oper.naimen, color";
    // Shift two puts smena.id after prize, compares the mark with <> and orders by name only.
    const QString shift2 =
        "select smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, \n"
        "smena.cena,person.s_caption fio, izdel.marka, vid_oper.vid, (SELECT (CASE naimen WHEN 0 THEN "
        "'Готовая продукция' ELSE 'Заготовки' END)) as nmn, oper.naimen,  smena.brak, smena.kol_vo::numeric,\n"
        "round((kol_vo-brak)*smena.cena::numeric, 2) as summa, smena.prize, smena.id, color,time, smena.ok, "
        "vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use\n"
        "from cmn_contractor.person person, accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,"
        "accounts_dep.vid_oper \n"
        "where smena.i_id=izdel.id and smena.o_id=oper.id and (w_id=person.id or s_code::t_id=w_id) and \n"
        "oper.vid=vid_oper.id and smena.smena=2 and smena.data=:data and ok<>:ok order by fio";
    EXPECT_EQ(lists[0].text, shift1);
    EXPECT_EQ(lists[1].text, shift2);
    // Shift four must be shift two's text with only the shift number changed. Shift three
    // (lists[2]) is checked only for its parameters in the loop below.
    QString shift4 = shift2;
    EXPECT_EQ(lists[3].text, shift4.replace(QStringLiteral("smena.smena=2"), QStringLiteral("smena.smena=4")));
    // Every list binds the journal's date and "ta" as the mark it excludes.
    for (const data::Statement& s : lists) {
        EXPECT_EQ(s.param(QStringLiteral("data")).toDate(), tuesday);
        EXPECT_EQ(s.param(QStringLiteral("ok")).toString(), QStringLiteral("ta"));
    }
    expectScriptPlayed();
}

// The list filter is tested case by case. A null mark never satisfies ok!=:ok, so it drops out
// like "ta". Another shift or another date is not shown. A worker with no person row has no name
// to join, so that record is left out too.
TEST_F(JournalTest, ListsTheRecordsOfTheDateAndShiftThatHaveANameAndAMark) {
    record(QStringLiteral("no"));
    record(QStringLiteral("ok"));
    record(QStringLiteral("да"));
    record(QVariant());                      // no mark: never listed
    record(QStringLiteral("ta"));            // the excluded mark
    record(QStringLiteral("no"), 2);
    record(QStringLiteral("no"), 1, tuesday.addDays(-1));
    // The worker is created and then deleted, so the record below points at an id that no person
    // row matches by id.
    const int stranger = fixtures.worker(QStringLiteral("Сидоров С.С."));
    exec(dm->connection, QStringLiteral("delete from cmn_contractor.person where id=%1").arg(stranger));
    Fixtures::Record unnamed{stranger, basics.product, basics.oper, tuesday};
    fixtures.record(unnamed);

    showJournal();
    // All three share worker, product and operation, so colours 0, 1 and 2 give the order of
    // insertion.
    EXPECT_EQ(column(dm->shift1Records, QStringLiteral("ok")),
              (QStringList{QStringLiteral("no"), QStringLiteral("ok"), QStringLiteral("да")}));
    EXPECT_EQ(dm->shift2Records.recordCount(), 1);
    EXPECT_EQ(dm->shift3Records.recordCount(), 0);
    EXPECT_EQ(dm->shift1Records.field(QStringLiteral("fio")).asString(), QStringLiteral("Иванов И.И."));
    // The grid opens on shift one.
    EXPECT_EQ(journal().recordGrid->dataset(), &dm->shift1Records);
    EXPECT_EQ(journal().recordGrid->model()->rowCount(), 3);
}

// Sort keys are checked in order: name, product mark, operation type, operation kind (naimen 0
// reads "Готовая продукция" and sorts before 1) and colour. Б-2 is created before А-1, so the
// result cannot simply follow insertion order.
TEST_F(JournalTest, ShiftOneIsOrderedByNameMarkOperationTypeAndColour) {
    const int petrov = fixtures.worker(QStringLiteral("Петров П.П."));
    const qint64 b = fixtures.product(QStringLiteral("Б-2"));
    const qint64 a = fixtures.product(QStringLiteral("А-1"));
    const int assembly = fixtures.kind(QStringLiteral("Сборка"));
    const int paint = fixtures.kind(QStringLiteral("Окраска"));
    // The positional values after the date follow Fixtures::Record's member order; only worker,
    // product, kind, naimen and colour vary here.
    const auto add = [&](int worker, qint64 product, int kind, int naimen, int color) {
        fixtures.record({worker, product, fixtures.oper(kind, product, naimen), tuesday, 1, 10, 0, 1, color});
    };
    add(petrov, b, assembly, 0, 0);
    add(basics.worker, b, assembly, 0, 0);
    add(basics.worker, a, paint, 0, 5);
    add(basics.worker, a, paint, 0, 2);
    add(basics.worker, a, assembly, 1, 0);
    add(basics.worker, a, assembly, 0, 0);
    showJournal();
    QStringList rows;
    // setRecNo counts from 1, unlike the 0-based row index that column() uses.
    for (int row = 1; row <= dm->shift1Records.recordCount(); ++row) {
        dm->shift1Records.setRecNo(row);
        // vid is trimmed, so any padding in the stored type name does not enter the comparison.
        rows << QStringLiteral("%1 %2 %3 %4 %5").arg(dm->shift1Records.field("fio").asString(), dm->shift1Records.field("marka").asString(),
                                                     dm->shift1Records.field("vid").asString().trimmed(), dm->shift1Records.field("nmn").asString(),
                                                     dm->shift1Records.field("color").asString());
    }
    EXPECT_EQ(rows, (QStringList{
                        "Иванов И.И. А-1 Окраска Готовая продукция 2",
                        "Иванов И.И. А-1 Окраска Готовая продукция 5",
                        "Иванов И.И. А-1 Сборка Готовая продукция 0",
                        "Иванов И.И. А-1 Сборка Заготовки 0",
                        "Иванов И.И. Б-2 Сборка Готовая продукция 0",
                        "Петров П.П. Б-2 Сборка Готовая продукция 0",
                    }));
}

// The stored name is 70 characters, but the listed one must be its first 50. The select itself
// does not cut it.
TEST_F(JournalTest, CutsLongNamesToFifty) {
    const int worker = fixtures.worker(QString(70, QChar(u'Ж')));
    fixtures.record({worker, basics.product, basics.oper, tuesday});
    showJournal();
    EXPECT_EQ(dm->shift1Records.field(QStringLiteral("fio")).asString(), QString(50, QChar(u'Ж')));
}

// The mark column is drawn bold. It is red for "no" and for an empty mark, and green for "ok" and
// "да", so "да" counts as accepted like "ok".
TEST_F(JournalTest, ShowsTheAcceptanceMarkInBoldGreenOrRed) {
    record(QStringLiteral("no"));
    record(QStringLiteral("ok"));
    record(QStringLiteral("да"));
    record(QString());
    showJournal();
    const ui::DatasetModel& model = *journal().recordGrid->datasetModel();
    // The column index is hard-coded, so the assertion below checks the header before any colour
    // is read.
    const int okColumn = 10;
    ASSERT_EQ(model.headerData(okColumn, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("OK"));
    const QColor green(0, 128, 0);
    const QColor red(255, 0, 0);
    QList<QColor> colours;
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_TRUE(model.cellStyle(row, okColumn).bold);
        EXPECT_FALSE(model.cellStyle(row, 0).bold) << "only the OK column is drawn by the journal";
        colours << model.data(model.index(row, okColumn), Qt::ForegroundRole).value<QColor>();
    }
    EXPECT_EQ(column(dm->shift1Records, "ok"), (QStringList{"no", "ok", "да", ""}));
    EXPECT_EQ(colours, (QList<QColor>{red, green, green, red}));
}

// The colour of the text the grid draws in a cell: the pixel that stands out most from the cell's
// background.
QColor textColour(ui::DataGrid& grid, int row, int column) {
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualRect(grid.model()->index(row, column)).adjusted(2, 2, -2, -2);
    const QColor background = image.pixelColor(cell.topLeft());
    const auto distance = [&background](const QColor& c) {
        return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
               std::abs(c.blue() - background.blue());
    };
    QColor text = background;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            if (distance(image.pixelColor(x, y)) > distance(text)) text = image.pixelColor(x, y);
    return text;
}

// Near enough for the core of a smoothed glyph.
bool closeTo(const QColor& seen, const QColor& expected) {
    // Allows 48 per channel. For example, an antialiased (20, 140, 30) still matches green (0,
    // 128, 0).
    return std::abs(seen.red() - expected.red()) <= 48 && std::abs(seen.green() - expected.green()) <= 48 &&
           std::abs(seen.blue() - expected.blue()) <= 48;
}

// Making a row current also selects it, and the highlight must not replace the mark's colour. The
// checks run inside loginAs's callback, on the journal it has shown, so grab() has real pixels to
// read.
TEST_F(JournalTest, TheSelectedRowKeepsTheAcceptanceColours) {
    record(QStringLiteral("no"));
    record(QStringLiteral("ok"));
    record(QStringLiteral("да"));
    const QList<QColor> expected{QColor(255, 0, 0), QColor(0, 128, 0), QColor(0, 128, 0)};
    loginAs(roster, ui, unrestricted, [&](JournalWindow& journal) {
        ui::DataGrid& grid = *journal.recordGrid;
        const int okColumn = 10;
        for (int row = 0; row < expected.size(); ++row) {
            dm->shift1Records.setRecNo(row + 1);
            ASSERT_TRUE(grid.selectionModel()->isRowSelected(row, {}));
            const QColor seen = textColour(grid, row, okColumn);
            EXPECT_TRUE(closeTo(seen, expected[row]))
                << "row " << row << ": " << seen.name().toStdString() << ", not " << expected[row].name().toStdString();
        }
    });
}

// The toggle swaps "no" and "ok" on the current record, writes it to the table and keeps the row.
// "да" is accepted already, so toggling it gives "no". The other records keep their marks, and the
// current shift stays shift one.
TEST_F(JournalTest, DoubleClickTogglesAcceptanceAndKeepsTheRow) {
    const int first = record(QStringLiteral("no"));
    const int second = record(QStringLiteral("no"));
    const int third = record(QStringLiteral("да"));
    showJournal();
    dm->shift1Records.setRecNo(2);
    journal().toggleAcceptance();
    EXPECT_EQ(markOf(second), QStringLiteral("ok"));
    EXPECT_EQ(dm->shift1Records.recNo(), 2);
    EXPECT_EQ(dm->shift1Records.field(QStringLiteral("ok")).asString(), QStringLiteral("ok"));
    journal().toggleAcceptance();
    EXPECT_EQ(markOf(second), QStringLiteral("no"));

    dm->shift1Records.setRecNo(3);
    journal().toggleAcceptance();
    EXPECT_EQ(markOf(third), QStringLiteral("no"));
    EXPECT_EQ(markOf(first), QStringLiteral("no"));
    EXPECT_EQ(journal().currentShiftDataset, &dm->shift1Records);
}

// Space on the grid is the keyboard's double-click: the roles that may accept toggle the current
// row, the foreman changes nothing; the row stays where it was either way.
TEST_F(JournalTest, SpaceOnARowTogglesItsAcceptanceAsADoubleClickDoes) {
    // Each entry gives a role word and the mark expected after one press and after two. "brunzel"
    // leaves "no" both times.
    const struct { const char* word; const char* afterOne; const char* afterTwo; } roles[] = {
        {"61730482", "ok", "no"}, {"plivar", "ok", "no"}, {"tovik", "ok", "no"}, {"brunzel", "no", "no"},
    };
    showJournal();
    for (const auto& role : roles) {
        SCOPED_TRACE(role.word);
        // The table is emptied for each role, so the second record of this pass is at row 2 again.
        exec(dm->connection, QStringLiteral("delete from accounts_dep.smena"));
        record(QStringLiteral("no"));
        const int second = record(QStringLiteral("no"));
        // The role word is set directly on the window. Refresh then rereads, so the two new
        // records are listed.
        journal().roleWord = QString::fromLatin1(role.word);
        journal().refreshButton->click();   // "Обновить"
        dm->shift1Records.setRecNo(2);
        testing_support::focusOn(journal().recordGrid);
        testing_support::pressKey(Qt::Key_Space);
        EXPECT_EQ(markOf(second), QString::fromLatin1(role.afterOne));
        EXPECT_EQ(dm->shift1Records.recNo(), 2);
        testing_support::pressKey(Qt::Key_Space);
        EXPECT_EQ(markOf(second), QString::fromLatin1(role.afterTwo));
        // After the presses the focus must still be on the grid, and no dialog may have opened for
        // any role.
        EXPECT_EQ(testing_support::focused(), journal().recordGrid);
        EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'|').toStdString();
    }
}

// The shift-four button switches the grid, selectedShift and the dataset the toggle acts on. The
// count shows that the shift-one record kept its mark.
TEST_F(JournalTest, TogglesOnTheChosenShift) {
    record(QStringLiteral("no"), 1);
    const int overtime = record(QStringLiteral("no"), 4);
    showJournal();
    journal().shift4Button->click();
    EXPECT_EQ(journal().selectedShift, 4);
    EXPECT_EQ(journal().recordGrid->dataset(), &dm->shift4Records);
    journal().toggleAcceptance();
    EXPECT_EQ(markOf(overtime), QStringLiteral("ok"));
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select count(*) from accounts_dep.smena where ok='ok'")).toInt(), 1);
}

// The log must stay empty, so the foreman's toggle, the switch to shift three and a toggle on its
// empty list issue no statement at all, not even a read.
TEST_F(JournalTest, TheForemanAndAnEmptyListToggleNothing) {
    const int id = record(QStringLiteral("no"));
    showJournal(QStringLiteral("brunzel"));
    StatementLog log(dm->connection);
    journal().toggleAcceptance();

    journal().roleWord = unrestricted;
    journal().shift3Button->click();   // no records in shift 3
    journal().toggleAcceptance();
    EXPECT_EQ(log.texts(), QStringList());
    EXPECT_TRUE(ui.dialogs.shown().empty());
    EXPECT_EQ(markOf(id), QStringLiteral("no"));
}

// The colour the control is painted with, read off its right edge.
QColor background(QWidget* control) {
    const QImage image = control->grab().toImage();
    return image.pixelColor(image.width() - 2, image.height() / 2);
}

// The chosen shift's button turns bold on green. The previously chosen one loses both.
TEST_F(JournalTest, ChoosingAShiftPaintsItsButton) {
    showJournal();
    EXPECT_TRUE(journal().shift1Button->font().bold());
    EXPECT_EQ(background(journal().shift1Button), QColor(0, 128, 0));
    journal().shift2Button->click();
    EXPECT_TRUE(journal().shift2Button->font().bold());
    EXPECT_EQ(background(journal().shift2Button), QColor(0, 128, 0));
    EXPECT_FALSE(journal().shift1Button->font().bold());
    EXPECT_NE(background(journal().shift1Button), QColor(0, 128, 0));
    EXPECT_EQ(journal().recordGrid->dataset(), &dm->shift2Records);
}

// A weekend today checks the box and draws it bold on red. Activation on a weekday leaves it as it
// was. Only chooseDate works it out again from the picked date: Monday clears it and Sunday checks
// it.
TEST_F(JournalTest, AWeekendChecksTheDayOffBoxAndOnlyAPickedDateClearsIt) {
    ui::setToday(saturday);
    showJournal();
    EXPECT_TRUE(journal().dayOffBox->isChecked());
    EXPECT_TRUE(journal().dayOffBox->font().bold());
    EXPECT_EQ(background(journal().dayOffBox), QColor(255, 0, 0));

    ui::setToday(tuesday);   // the next activation on a weekday leaves it checked
    journal().formActivate();
    EXPECT_TRUE(journal().dayOffBox->isChecked());

    journal().datePicker->setDate(QDate(2026, 12, 7));   // a Monday picked in the calendar
    journal().chooseDate();
    EXPECT_FALSE(journal().dayOffBox->isChecked());
    EXPECT_FALSE(journal().dayOffBox->font().bold());
    EXPECT_NE(background(journal().dayOffBox), QColor(255, 0, 0));
    journal().datePicker->setDate(QDate(2026, 12, 6));   // a Sunday
    journal().chooseDate();
    EXPECT_TRUE(journal().dayOffBox->isChecked());
}

// setDate alone neither changes the bound date nor rereads. Enter in the picker reads the lists
// with the new date, including shift four's.
TEST_F(JournalTest, ATypedDateIsReadOnlyOnEnter) {
    const QDate monday(2026, 12, 7);
    record(QStringLiteral("no"), 1, monday);
    showJournal();
    EXPECT_EQ(dm->shift1Records.recordCount(), 0);
    journal().datePicker->setDate(monday);
    EXPECT_EQ(dm->shift1Records.param(QStringLiteral("data")).toDate(), tuesday);
    EXPECT_EQ(dm->shift1Records.recordCount(), 0);
    QTest::keyClick(journal().datePicker, Qt::Key_Return);
    EXPECT_EQ(dm->shift1Records.param(QStringLiteral("data")).toDate(), monday);
    EXPECT_EQ(dm->shift4Records.param(QStringLiteral("data")).toDate(), monday);
    EXPECT_EQ(dm->shift1Records.recordCount(), 1);
}

// However the calendar closes, the lists are read again with the date the box then shows. The
// user has typed Monday without Enter, opened the calendar and moved it on to Sunday.
struct CalendarClosing {
    const char* how;
    std::function<void(ui::DatePicker&)> close;
};

// Lets gtest print the parameter by its name instead of its bytes.
void PrintTo(const CalendarClosing& closing, std::ostream* out) { *out << closing.how; }

const QDate typedMonday(2026, 12, 7);
const QDate pickedSunday(2026, 12, 6);

class CalendarClosingTest : public JournalTest, public testing::WithParamInterface<CalendarClosing> {};

// Opens the picker's calendar as a user does: a click on its arrow.
QWidget* openCalendar(ui::DatePicker& picker) {
    // Clicks four pixels in from the right edge at mid-height, where the drop-down arrow is, and
    // returns the calendar's popup window.
    QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(picker.width() - 4, picker.height() / 2));
    return picker.calendarWindow();
}

QAbstractItemView& calendarDays(ui::DatePicker& picker) {
    // The first item view inside the calendar widget is its table of days, which is the one that
    // takes Enter and Escape.
    return *picker.calendarWidget()->findChild<QAbstractItemView*>();
}

// Typing Monday and moving the calendar to Sunday must not read anything. Closing the calendar
// then gives six statements: the four lists, the plausibility marks with first_day and the
// closed-month check. This is one fewer than at login, because there is no session statement.
// Sunday has two records and Monday has one.
TEST_P(CalendarClosingTest, RereadsTheFourShiftsWithTheDateShown) {
    record(QStringLiteral("no"), 1, typedMonday);
    record(QStringLiteral("no"), 1, pickedSunday);
    record(QStringLiteral("no"), 1, pickedSunday);
    loginAs(roster, ui, unrestricted, [&](JournalWindow& journal) {
        StatementLog log(dm->connection);
        journal.datePicker->setDate(typedMonday);
        QWidget* calendar = openCalendar(*journal.datePicker);
        ASSERT_TRUE(calendar->isVisible());
        journal.datePicker->calendarWidget()->setSelectedDate(pickedSunday);
        QCoreApplication::processEvents();
        EXPECT_EQ(log.statements().size(), 0u) << "neither typing nor moving in the calendar reads";

        GetParam().close(*journal.datePicker);
        QCoreApplication::processEvents();
        ASSERT_FALSE(calendar->isVisible());
        // Escape may give the box back the date the calendar opened with; either way not today's.
        const QDate shown = journal.datePicker->date();
        ASSERT_TRUE(shown == typedMonday || shown == pickedSunday) << shown.toString().toStdString();
        // The four lists, the plausibility marks of the same date, then whether the month shown is
        // closed.
        ASSERT_EQ(log.statements().size(), 6u);
        // The closed-month check must use the month of the date shown.
        EXPECT_EQ(log.statements()[5].param(QStringLiteral("month")).toInt(), shown.month());
        for (int shift = 1; shift <= 4; ++shift) {
            const data::Statement& read = log.statements()[shift - 1];
            EXPECT_TRUE(read.text.contains(QStringLiteral("smena.smena=%1").arg(shift))) << read.text.toStdString();
            EXPECT_EQ(read.param(QStringLiteral("data")).toDate(), shown);
        }
        EXPECT_EQ(log.statements()[4].param(QStringLiteral("first_day")).toDate(), shown);
        EXPECT_EQ(dm->shift1Records.recordCount(), shown == pickedSunday ? 2 : 1);
        // The day-off box follows the shown date, so it is checked for Sunday and clear for
        // Monday.
        EXPECT_EQ(journal.dayOffBox->isChecked(), ui::isWeekend(shown));
    });
    expectScriptPlayed();
}

// Enter on the day table, Escape, and a click outside the popup.
INSTANTIATE_TEST_SUITE_P(
    Journal, CalendarClosingTest,
    testing::Values(
        CalendarClosing{"DayChosenWithEnter",
                        [](ui::DatePicker& picker) { QTest::keyClick(&calendarDays(picker), Qt::Key_Return); }},
        CalendarClosing{"Escape",
                        [](ui::DatePicker& picker) { QTest::keyClick(&calendarDays(picker), Qt::Key_Escape); }},
        CalendarClosing{"ClickOutside",
                        [](ui::DatePicker& picker) {
                            QWidget* calendar = picker.calendarWindow();
                            // x = -20 lies left of the popup, so the click lands outside it.
                            QTest::mouseClick(calendar, Qt::LeftButton, {}, QPoint(-20, calendar->height() / 2));
                        }}),
    [](const testing::TestParamInfo<CalendarClosing>& info) { return std::string(info.param.how); });

// Three days before Tuesday has no records. The timesheet window is scripted to return at once.
// Closing it must put the picker back on today and reread the lists for that date.
TEST_F(JournalTest, ClosingAWindowOpenedFromTheJournalBringsBackToday) {
    record(QStringLiteral("no"));
    loginAs(roster, ui, unrestricted, [&](JournalWindow& journal) {
        journal.datePicker->setDate(tuesday.addDays(-3));
        journal.chooseDate();
        EXPECT_EQ(dm->shift1Records.recordCount(), 0);
        ui.modal.expect(QStringLiteral("timesheet"), [](ui::Form&) {});
        journal.timesheetAction->trigger();
        EXPECT_EQ(journal.datePicker->date(), tuesday);
        EXPECT_EQ(dm->shift1Records.param(QStringLiteral("data")).toDate(), tuesday);
        EXPECT_EQ(dm->shift1Records.recordCount(), 1);
    });
    // The modal windows are recorded in the order they were shown: the journal, then the
    // timesheet.
    EXPECT_EQ(ui.modal.shownWindows(), (QStringList{"journal", "timesheet"}));
    expectScriptPlayed();
}

// A record added after the login appears only after refresh, and refresh keeps the date already
// bound.
TEST_F(JournalTest, RefreshRereadsWithTheSameDate) {
    showJournal();
    EXPECT_EQ(dm->shift1Records.recordCount(), 0);
    record(QStringLiteral("no"));
    journal().refreshButton->click();
    EXPECT_EQ(dm->shift1Records.recordCount(), 1);
    EXPECT_EQ(dm->shift1Records.param(QStringLiteral("data")).toDate(), tuesday);
}

// Renaming the table makes the read fail. One standard error dialog appears, naming the table.
// Once the name is restored, refresh reads again and adds no second dialog.
TEST_F(JournalTest, ADatabaseErrorIsShownAndTheJournalGoesOn) {
    record(QStringLiteral("no"));
    showJournal();
    exec(dm->connection, QStringLiteral("alter table accounts_dep.smena rename to smena_away"));
    journal().refreshButton->click();
    ASSERT_EQ(ui.dialogs.shown().size(), 1u);
    EXPECT_EQ(ui.dialogs.shown()[0].kind, testing_support::ScriptedDialogs::Kind::StandardError);
    EXPECT_TRUE(ui.dialogs.shown()[0].text.contains(QStringLiteral("accounts_dep.smena"))) << ui.dialogs.shown()[0].text.toStdString();

    exec(dm->connection, QStringLiteral("alter table accounts_dep.smena_away rename to smena"));
    journal().refreshButton->click();
    EXPECT_EQ(dm->shift1Records.recordCount(), 1);
    EXPECT_EQ(ui.dialogs.shown().size(), 1u);
}

// After the server restarts, the toggle must still write its mark and show no dialog.
TEST_F(JournalTest, TheJournalSurvivesARestartedServer) {
    const int id = record(QStringLiteral("no"));
    showJournal();
    ASSERT_TRUE(testing_support::restartServer());
    journal().toggleAcceptance();
    EXPECT_TRUE(ui.dialogs.shown().empty());
    EXPECT_EQ(markOf(id), QStringLiteral("ok"));
}

}  // namespace
