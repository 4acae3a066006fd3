// Plausibility marks on shift records: the database's checks of one record, a worker's hours over
// all shifts of a date, the journal's column with its tooltip, and the month's list of marked
// records that opens a record in the editor.

#include "data/data_module.h"
#include "journal/journal_window.h"
#include "journal/month_check_window.h"
#include "journal/plausibility.h"
#include "journal/record_editor.h"
#include "tests/support/login.h"
#include "tests/support/program_fixture.h"
#include "ui/clock.h"
#include "ui/data_grid.h"
#include "ui/date_picker.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using journal::plausibility::RecordCheck;
using testing_support::DatabaseTest;
using testing_support::Fixtures;
using testing_support::loginAs;
using testing_support::ProgramTest;
using testing_support::StatementLog;

// Checks the plausibility marks on shift records at four levels: single records run through
// DayChecks from a table of cases, hand-filled RecordCheck values turned into reason texts, one
// worker's hours summed over every shift of a date, and the journal and month check windows after
// a login. The database tests build rows with fixtures, call DayChecks::read for one date and then
// look each record up by id with find. The window tests fix the program's today to the Tuesday and
// create records before logging in. They register each scripted modal handler before the action
// that opens the modal, and end with expectScriptPlayed.
const QDate tuesday(2026, 12, 8);
// The Saturday of the same week; the cases expect a price on it to be doubled.
const QDate saturday(2026, 12, 12);

// One norm row for the operation: its price, and the pieces per shift (norma) from which the
// hourly rate limit is derived.
struct Norm {
    double price;
    int norma;
};

// One case: the record's fields to insert and the marks DayChecks must report. The defaults are a
// Tuesday shift-1 record of 80 pieces in 8 hours at price 10, which against the usual norm gives
// 10 pieces an hour and no mark.
struct RecordCase {
    const char* name;
    std::vector<Norm> norms;   // none: the operation has no norm
    QDate day = tuesday;
    int shift = 1;
    int kolvo = 80;
    // Defects are taken off the pieces before the rate is computed: (170 − 10) / 8 = 20 stays at
    // the limit, and (5 − 6) / 8 = −0.125 shows as "-0.13".
    int brak = 0;
    int time = 8;
    double cena = 10;
    // Expected:
    bool tooFast = false;
    bool defectsOver = false;
    bool priceDiffers = false;
    RecordCheck::Norm norm = RecordCheck::Norm::Usable;
    // The rate as Decimal::toString writes it, with a dot. 161 / 8 = 20.125 is expected as
    // "20.13".
    const char* piecesPerHour = "10";   // nullptr: not computed
};

// A norm of 80 pieces per 8-hour shift allows 10 an hour; twice that is the limit.
const std::vector<Norm> usual{{10, 80}};

const RecordCase recordCases[] = {
    {.name = "a record as the norm and the price say", .norms = usual},
    {.name = "exactly twice the norm's rate", .norms = usual, .kolvo = 160, .piecesPerHour = "20"},
    {.name = "above twice the norm's rate", .norms = usual, .kolvo = 161, .tooFast = true,
     .piecesPerHour = "20.13"},
    {.name = "defects do not count as pieces made", .norms = usual, .kolvo = 170, .brak = 10,
     .piecesPerHour = "20"},
    {.name = "the lowest of several norms", .norms = {{10, 100}, {9, 80}}, .kolvo = 161, .cena = 9,
     .tooFast = true, .piecesPerHour = "20.13"},
    {.name = "the lowest price of several norms", .norms = {{10, 100}, {9, 80}}, .cena = 10,
     .priceDiffers = true},
    {.name = "no norm: neither the rate nor the price is checked", .norms = {}, .kolvo = 100000,
     .cena = 123, .norm = RecordCheck::Norm::Missing, .piecesPerHour = nullptr},
    {.name = "a norm of 0 divides nothing", .norms = {{10, 0}}, .kolvo = 500,
     .norm = RecordCheck::Norm::Zero, .piecesPerHour = nullptr},
    {.name = "hours of 0: no rate", .norms = usual, .kolvo = 500, .time = 0, .piecesPerHour = nullptr},
    {.name = "more defects than pieces", .norms = usual, .kolvo = 5, .brak = 6, .defectsOver = true,
     .piecesPerHour = "-0.13"},
    {.name = "shift 3 raised by a fifth", .norms = usual, .shift = 3, .cena = 12},
    {.name = "shift 3 not raised", .norms = usual, .shift = 3, .cena = 10, .priceDiffers = true},
    {.name = "overtime raised by half", .norms = usual, .shift = 4, .cena = 15},
    {.name = "a Saturday on shift 3 doubled and raised", .norms = usual, .day = saturday, .shift = 3,
     .cena = 24},
    {.name = "a Saturday not doubled", .norms = usual, .day = saturday, .cena = 10, .priceDiffers = true},
    {.name = "within the editor's rounding", .norms = {{10.33333, 80}}, .shift = 3, .cena = 12.4,
     .priceDiffers = false},
    {.name = "a cent off", .norms = usual, .cena = 10.01, .priceDiffers = true},
};

// Combines the database fixture with one RecordCase as the parameter.
class PlausibilityChecks : public DatabaseTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(PlausibilityChecks, MarksWhatTheRecordShows) {
    const RecordCase& c = GetParam();
    const qint64 product = fixtures.product(QStringLiteral("ШК-120"));
    const int oper = fixtures.oper(fixtures.kind(QStringLiteral("Сборка")), product);
    // Norms are added in table order. An empty list leaves the operation without a norm, which the
    // Missing case needs.
    for (const Norm& norm : c.norms) fixtures.norm(oper, norm.price, norm.norma);
    // The returned id is the key the checks are looked up by.
    const int id = fixtures.record({.worker = fixtures.worker(QStringLiteral("Иванов И.И.")),
                                    .product = product, .oper = oper, .day = c.day, .shift = c.shift,
                                    .kolvo = c.kolvo, .brak = c.brak, .cena = c.cena, .time = c.time});

    // read loads the checks of every record of one date; find is only meaningful after it.
    journal::plausibility::DayChecks checks(connection);
    checks.read(c.day);
    const RecordCheck* check = checks.find(id);
    // find gives nullptr for an id it did not read. The assert stops the case before that pointer
    // is dereferenced.
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->tooFast, c.tooFast);
    EXPECT_EQ(check->defectsOverPieces, c.defectsOver);
    EXPECT_EQ(check->priceDiffers, c.priceDiffers);
    // Each case has a single record of at most 8 hours on its date, so the day-hours mark never
    // comes on here.
    EXPECT_FALSE(check->tooManyDayHours);
    EXPECT_EQ(check->norm, c.norm);
    // A record counts as marked exactly when one of the three marks is set. A Missing or Zero norm
    // alone leaves it unmarked.
    EXPECT_EQ(check->isMarked(), c.tooFast || c.defectsOver || c.priceDiffers);
    // A null piecesPerHour in the case means no rate is expected: no norm, a norm of 0, or 0
    // hours.
    if (c.piecesPerHour) {
        ASSERT_TRUE(check->piecesPerHour.has_value());
        EXPECT_EQ(check->piecesPerHour->toString(), QString::fromLatin1(c.piecesPerHour));
    } else {
        EXPECT_FALSE(check->piecesPerHour.has_value());
    }
}

// Instances are named case0, case1, … by table index, because gtest allows only letters, digits
// and underscores in names and the case names hold spaces.
INSTANTIATE_TEST_SUITE_P(Records, PlausibilityChecks, ::testing::ValuesIn(recordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// reasons gives one line per set mark, in the order rate, day hours, defects, price. The second
// argument is the decimal separator used in the figures, so 20.13 reads "20,13". The day appears
// as dd.MM.yyyy.
TEST(PlausibilityReasons, SayWhyWithTheFiguresAndNameAMissingNorm) {
    RecordCheck check;
    check.day = saturday;
    check.norm = RecordCheck::Norm::Usable;
    // The rate line quotes normQuantity, hours and normPerHour together: 80 pieces in 8 hours, 10
    // an hour.
    check.normQuantity = 80;
    check.piecesPerHour = data::Decimal::parse(u"20.13");
    check.normPerHour = data::Decimal::parse(u"10");
    check.price = *data::Decimal::parse(u"10");
    check.expectedPrice = data::Decimal::parse(u"20");
    check.dayHours = 13;
    check.defects = 6;
    check.pieces = 5;
    // All four marks are set at once, so that every reason appears and the expected list fixes
    // their order.
    check.tooFast = check.tooManyDayHours = check.defectsOverPieces = check.priceDiffers = true;
    check.hours = 8;
    EXPECT_EQ(journal::plausibility::reasons(check, u','),
              (QStringList{
                  QStringLiteral("Выработка 20,13 шт./ч больше чем в 2 раза выше нормы: 80 шт. за 8 ч (10 шт./ч)"),
                  QStringLiteral("За 12.12.2026 у рабочего 13 ч во всех сменах, больше 12 ч"),
                  QStringLiteral("Брак 6 больше количества 5"),
                  QStringLiteral("Цена 10 не равна цене операции с надбавкой дня и смены: 20"),
              }));

    // A default RecordCheck with only the norm state changed has no marks. Its only line is the
    // note on the norm, here produced without a separator argument.
    RecordCheck plain;
    plain.norm = RecordCheck::Norm::Missing;
    EXPECT_EQ(journal::plausibility::reasons(plain),
              QStringList{QStringLiteral("У операции нет нормы: выработка и цена не проверяются")});
    plain.norm = RecordCheck::Norm::Zero;
    EXPECT_EQ(journal::plausibility::reasons(plain),
              QStringList{QStringLiteral("Норма операции равна 0: выработка не проверяется")});
    // A usable norm with 0 hours gives the note that no rate is computed.
    plain.norm = RecordCheck::Norm::Usable;
    plain.hours = 0;
    EXPECT_EQ(journal::plausibility::reasons(plain),
              QStringList{QStringLiteral("Часы не указаны: выработка в час не считается")});
}

class DayHoursTest : public DatabaseTest {};

// The first worker has 8 + 5 = 13 hours on the Tuesday, and both of those records are marked; his
// record of the day before is left out of the sum. The second worker's 8 + 4 = 12 stays unmarked,
// because only more than 12 hours is marked.
TEST_F(DayHoursTest, AddsAWorkersHoursOverAllShiftsOfOneDate) {
    const qint64 product = fixtures.product(QStringLiteral("ШК-120"));
    const int oper = fixtures.oper(fixtures.kind(QStringLiteral("Сборка")), product);
    fixtures.norm(oper, 1, 80);
    const int long_ = fixtures.worker(QStringLiteral("Петров П.П."));
    const int full = fixtures.worker(QStringLiteral("Сидоров С.С."));
    // Shift 4 is priced 1.5, the norm price 1 raised by half, so no price mark arises and only the
    // hours mark can show.
    const auto record = [&](int worker, const QDate& day, int shift, int hours) {
        return fixtures.record({.worker = worker, .product = product, .oper = oper, .day = day,
                                .shift = shift, .kolvo = 1, .cena = shift == 4 ? 1.5 : 1, .time = hours});
    };
    const int longFirst = record(long_, tuesday, 1, 8);
    const int longOvertime = record(long_, tuesday, 4, 5);
    record(long_, tuesday.addDays(-1), 1, 8);   // another date does not count
    const int fullFirst = record(full, tuesday, 1, 8);
    const int fullOvertime = record(full, tuesday, 4, 4);   // exactly 12: not marked

    journal::plausibility::DayChecks checks(connection);
    checks.read(tuesday);
    for (int id : {longFirst, longOvertime}) {
        ASSERT_NE(checks.find(id), nullptr);
        EXPECT_TRUE(checks.find(id)->tooManyDayHours);
        EXPECT_EQ(checks.find(id)->dayHours, 13);
    }
    for (int id : {fullFirst, fullOvertime}) {
        ASSERT_NE(checks.find(id), nullptr);
        EXPECT_FALSE(checks.find(id)->isMarked());
        EXPECT_EQ(checks.find(id)->dayHours, 12);
    }
}

class PlausibilityInJournal : public ProgramTest {
protected:
    // Today is fixed before any test logs in, so the journal opens on the Tuesday.
    PlausibilityInJournal() { ui::setToday(tuesday); }

    JournalWindow& journal() { return *roster.journal; }

    // Each record has a worker of its own, so that no worker's day exceeds its hours.
    int record(int kolvo, int brak, int oper, int shift = 1, const QDate& day = tuesday) {
        // The counter goes into the worker's name and then into the colour, and is incremented
        // after use. The first record therefore belongs to "Рабочий 0" with colour 0, the next to
        // "Рабочий 1", and so on.
        const int worker = fixtures.worker(QStringLiteral("Рабочий %1").arg(nextColor));
        return fixtures.record({.worker = worker, .product = product, .oper = oper, .day = day,
                                .shift = shift, .kolvo = kolvo, .brak = brak, .cena = 10,
                                .color = nextColor++});
    }

    // The mark column's text and tooltip on the row of record `id`.
    std::pair<QString, QString> markCell(int id) {
        // The grid's model supplies the cell texts and its dataset the ids. Rows of the two are
        // matched by the same index.
        ui::DatasetModel& model = *journal().recordGrid->datasetModel();
        data::Dataset& records = *journal().recordGrid->dataset();
        // The mark column is taken to be the model's last column.
        const int markColumn = int(model.columns().size()) - 1;
        for (int row = 0; row < model.rowCount(); ++row) {
            if (records.value(row, records.columnIndex(QStringLiteral("id"))).toInt() != id) continue;
            return {model.data(model.index(row, markColumn), Qt::DisplayRole).toString(),
                    model.data(model.index(row, markColumn), Qt::ToolTipRole).toString()};
        }
        // A record that is not listed fails the test. An empty pair is still returned so the
        // caller's comparison can run.
        ADD_FAILURE() << "record " << id << " is not listed";
        return {};
    }

    // Members are initialised in declaration order, so the product exists before the two
    // operations built on it. Only normed is given a norm, in each test that needs one.
    qint64 product = fixtures.product(QStringLiteral("ШК-120"));
    int normed = fixtures.oper(fixtures.kind(QStringLiteral("Сборка")), product);
    int unnormed = fixtures.oper(fixtures.kind(QStringLiteral("Упаковка")), product);
    int nextColor = 0;
};

TEST_F(PlausibilityInJournal, ReadsTheMarksInOneStatementBesideTheShiftLists) {
    fixtures.norm(normed, 10, 80);
    // The log is opened before the login, so every statement the login sends is counted.
    StatementLog log(dm->connection);
    loginAs(roster, ui, QStringLiteral("61730482"));
    // The login names the session, then come the four shift lists, the marks, and whether the
    // month is closed.
    ASSERT_EQ(log.statements().size(), 7u);
    EXPECT_EQ(log.statements()[5].text, journal::plausibility::checksStatement());
    EXPECT_EQ(log.statements()[5].param(QStringLiteral("first_day")).toDate(), tuesday);
    // The marks are read for a half-open range: end_day is the day after the shown date.
    EXPECT_EQ(log.statements()[5].param(QStringLiteral("end_day")).toDate(), tuesday.addDays(1));
    expectScriptPlayed();
}

TEST_F(PlausibilityInJournal, ShowsTheMarkWithItsReasonsAndFollowsTheShiftAndTheRefresh) {
    fixtures.norm(normed, 10, 80);
    const int plain = record(80, 0, normed);
    const int defective = record(5, 6, normed);
    const int withoutNorm = record(80, 0, unnormed);
    // 200 pieces give 25 an hour in the tooltip, above twice the norm's 10. The price 10 differs
    // from the 15 that shift 4 requires.
    const int overtime = record(200, 0, normed, 4);   // twice the rate, and not raised by half

    // The storekeeper, who accepts records, sees the marks.
    loginAs(roster, ui, QStringLiteral("tovik"));
    // An unmarked record with a usable norm has neither mark nor tooltip. A record without a norm
    // has no mark but still explains in its tooltip why it was not checked.
    EXPECT_EQ(markCell(plain), std::make_pair(QString(), QString()));
    EXPECT_EQ(markCell(defective).first, QStringLiteral("!"));
    EXPECT_EQ(markCell(defective).second, QStringLiteral("Брак 6 больше количества 5"));
    EXPECT_EQ(markCell(withoutNorm),
              std::make_pair(QString(), QStringLiteral("У операции нет нормы: выработка и цена не проверяются")));
    // The cell at row 1, column 12 is expected to be drawn in pure red.
    const QColor red = journal().recordGrid->datasetModel()->data(
        journal().recordGrid->datasetModel()->index(1, 12), Qt::ForegroundRole).value<QColor>();
    EXPECT_EQ(red, QColor(255, 0, 0));

    // The overtime record is only listed after switching the journal to shift 4.
    journal().shift4Button->click();
    const auto [mark, tooltip] = markCell(overtime);
    EXPECT_EQ(mark, QStringLiteral("!"));
    EXPECT_TRUE(tooltip.contains(QStringLiteral("Выработка 25 шт./ч")));
    EXPECT_TRUE(tooltip.contains(QStringLiteral("Цена 10 не равна цене операции с надбавкой дня и смены: 15")));

    // A correction made elsewhere shows after "Обновить".
    testing_support::exec(dm->connection,
                          QStringLiteral("update accounts_dep.smena set cena=15, kol_vo=160 where id=%1").arg(overtime));
    journal().refreshButton->click();
    EXPECT_EQ(markCell(overtime).first, QString());
    expectScriptPlayed();
}

TEST_F(PlausibilityInJournal, MonthCheckListsTheMarkedRecordsOfTheMonthAndOpensOneInTheEditor) {
    fixtures.norm(normed, 10, 80);
    // Of the seven rows built below, only the Dec 1 and Dec 31 records of December are expected in
    // the list.
    record(80, 0, normed);                                    // nothing to mark
    const int early = record(5, 6, normed, 1, QDate(2026, 12, 1));
    // 10 × 1.2 = 12 is the expected price on shift 3, so a price of 10 marks it.
    const int late = record(80, 0, normed, 3, QDate(2026, 12, 31));   // shift 3 priced 10, not 12
    record(5, 6, normed, 1, QDate(2027, 1, 4));               // next month
    record(5, 6, normed, 1, QDate(2026, 11, 30));             // previous month
    fixtures.worker(QStringLiteral("Без записей Б.Б."));      // a worker with no records
    // Marked like the Dec 1 record, but its ok column is set to 'ta' next; the list is expected to
    // leave it out.
    const int hidden = record(5, 6, normed, 2, QDate(2026, 12, 2));
    testing_support::exec(dm->connection, QStringLiteral("update accounts_dep.smena set ok='ta' where id=%1").arg(hidden));

    loginAs(roster, ui, QStringLiteral("61730482"));
    // The window object is taken before the trigger. Its contents are checked inside the handler,
    // which runs while the window is shown.
    MonthCheckWindow& window = *journal().monthCheck;
    ui.modal.expect(QStringLiteral("monthCheck"), [&](ui::Form&) {
        // The two records come in date order, Dec 1 before Dec 31.
        ASSERT_EQ(window.checks().size(), 2u);
        EXPECT_EQ(window.checks()[0].id, early);
        EXPECT_EQ(window.checks()[1].id, late);
        EXPECT_EQ(window.summaryLabel->text(), QStringLiteral("Отмеченных записей за месяц: 2"));
        ui::DatasetModel& model = *window.recordGrid->datasetModel();
        // Column 9 holds the reasons, column 2 the worker and column 4 the operation kind.
        EXPECT_EQ(model.data(model.index(0, 9), Qt::DisplayRole).toString(),
                  QStringLiteral("Брак 6 больше количества 5"));
        EXPECT_EQ(model.data(model.index(0, 2), Qt::DisplayRole).toString(), QStringLiteral("Рабочий 1"));
        EXPECT_EQ(model.data(model.index(1, 4), Qt::DisplayRole).toString(), QStringLiteral("Сборка"));

        // The second record opens in the editor on its own date and shift; its price is corrected.
        window.markedRecords.setRecNo(2);
        // Registered before the double click that opens the editor.
        ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form&) {
            EXPECT_EQ(journal().datePicker->date(), QDate(2026, 12, 31));
            EXPECT_EQ(journal().selectedShift, 3);
            EXPECT_EQ(journal().selectedShiftDataset().field(QStringLiteral("id")).asInteger(), late);
            EXPECT_EQ(roster.recordEditor->quantityBox->text(), QStringLiteral("80"));
            // Sets the expected 12 directly, as if the record had been corrected and saved in the
            // editor.
            testing_support::exec(dm->connection,
                                  QStringLiteral("update accounts_dep.smena set cena=12 where id=%1").arg(late));
        });
        window.recordGrid->dblClick();
        // Read afresh when the editor closed: the corrected record is gone.
        ASSERT_EQ(window.checks().size(), 1u);
        EXPECT_EQ(window.checks()[0].id, early);
    });
    // Opens the month check window, which runs the handler registered above.
    journal().monthCheckAction->trigger();
    expectScriptPlayed();
}

TEST_F(PlausibilityInJournal, AnEmptyMonthSaysSo) {
    fixtures.norm(normed, 10, 80);
    record(80, 0, normed);
    loginAs(roster, ui, QStringLiteral("61730482"));
    MonthCheckWindow& window = *journal().monthCheck;
    ui.modal.expect(QStringLiteral("monthCheck"), [&](ui::Form&) {
        EXPECT_TRUE(window.checks().empty());
        EXPECT_EQ(window.summaryLabel->text(), QStringLiteral("Отмеченных записей за месяц нет"));
        // With nothing listed the open button is disabled. The double click must not open an
        // editor, since no handler is registered for one.
        EXPECT_FALSE(window.openButton->isEnabled());
        window.recordGrid->dblClick();   // nothing to open
    });
    journal().monthCheckAction->trigger();
    expectScriptPlayed();
}

TEST_F(PlausibilityInJournal, ARoleThatMayNotChangeRecordsOnlyReadsTheList) {
    fixtures.norm(normed, 10, 80);
    record(5, 6, normed);
    loginAs(roster, ui, QStringLiteral("tovik"));
    MonthCheckWindow& window = *journal().monthCheck;
    ui.modal.expect(QStringLiteral("monthCheck"), [&](ui::Form&) {
        ASSERT_EQ(window.checks().size(), 1u);
        // This role gets no editor on a double click. Were one shown, no handler would be
        // registered for it.
        window.recordGrid->dblClick();   // no editor: a scripted one would be missing
    });
    journal().monthCheckAction->trigger();
    // Checked after the window closed: the editor never appeared among the shown modals.
    EXPECT_FALSE(ui.modal.shownWindows().contains(QStringLiteral("recordEditor")));
    expectScriptPlayed();
}

}  // namespace
