// The shift record editor and the record deletion: prices, validation, duplicates, the exact
// statements, and the worker's day cell of the monthly timesheet kept in line with his records.

#include "data/data_module.h"
#include "data/dataset.h"
#include "data/timesheet_queries.h"
#include "journal/journal_window.h"
#include "journal/record_editor.h"
#include "refbooks/operation_price.h"
#include "tests/refbooks/refbook_test_helpers.h"
#include "tests/support/keys.h"
#include "tests/support/login.h"
#include "tests/support/program_fixture.h"
#include "timesheet/timesheet_rebuild.h"
#include "ui/clock.h"
#include "ui/date_picker.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

using data::Decimal;
using namespace refbook_tests;
using testing_support::exec;
using testing_support::Fixtures;
using testing_support::ProgramTest;
using testing_support::scalar;
using testing_support::StatementLog;

// Tests the shift record editor and record deletion in the running program after a login, along
// with two price functions on their own. Fixture helpers drive the editor as a user would:
// scripted modal handlers pick a worker and an operation from their lists, the boxes are filled
// and left by Tab, and the save is clicked, while a StatementLog captures the exact SQL sent. The
// timesheet table h_tabel is read back as 31 day cells, so each add, change and delete can be
// checked against the hours written for that worker, date and shift. Each handler is registered
// before the click that opens its modal.
const QDate tuesday(2026, 12, 8);
// Expected texts of the two refusals, for an empty required field and for a duplicate record.
const QString allFields = QStringLiteral("Все поля должны быть заполнены!");
const QString duplicate = QStringLiteral("Позиция с такими параметрами уже заведена!");

// Dereferences the parse result unchecked, so only valid literals are passed to it.
Decimal dec(const QString& text) { return *Decimal::parse(text); }

// A day off doubles the list price, shift 3 multiplies it by 1.2 and shift 4 by 1.5, and a day off
// with shift 3 or 4 applies both factors: 10 × 2 × 1.5 = 30. Shifts 1 and 2 keep the list price.
TEST(RecordPrice, IsRaisedForADayOffAndForShiftsThreeAndFour) {
    const struct { const char* list; bool dayOff; int shift; const char* final; } cases[] = {
        {"10", false, 1, "10"}, {"10", false, 2, "10"}, {"10", true, 1, "20"}, {"10", false, 3, "12"},
        {"10", false, 4, "15"}, {"10", true, 3, "24"},  {"10", true, 4, "30"}, {"0.1", false, 3, "0.12"},
        {"10.1", false, 4, "15.15"},   // exact: a double would give 15.149999999999999
    };
    // The stream operators label a failing case with its inputs.
    for (const auto& c : cases)
        EXPECT_EQ(refbooks::raisedPrice(dec(QString::fromLatin1(c.list)), c.dayOff, c.shift).toString(),
                  QString::fromLatin1(c.final)) << c.list << " " << c.dayOff << " " << c.shift;
}

TEST(RecordPrice, IsShownWithFourDecimalsAtMostAndTheLocalesSeparator) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(refbooks::shownPrice(dec(QStringLiteral("12.5")), russian), QStringLiteral("12,5"));
    EXPECT_EQ(refbooks::shownPrice(dec(QStringLiteral("15")), russian), QStringLiteral("15"));
    EXPECT_EQ(refbooks::shownPrice(dec(QStringLiteral("1.23456")), russian), QStringLiteral("1,2346"));
    EXPECT_EQ(refbooks::shownPrice(dec(QStringLiteral("0.00005")), russian), QStringLiteral("0"));      // a half to even
    EXPECT_EQ(refbooks::shownPrice(dec(QStringLiteral("0.00015")), russian), QStringLiteral("0,0002"));
    EXPECT_EQ(refbooks::shownPrice(dec(QStringLiteral("100000")), QLocale::c()), QStringLiteral("100000"));
}

class RecordEditorTest : public ProgramTest {
protected:
    // Today and a Russian default locale are set before the login, so the windows open with that
    // date and show prices with a decimal comma.
    RecordEditorTest() {
        ui::setToday(tuesday);
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        testing_support::loginAs(roster, ui, QStringLiteral("61730482"));
    }
    // Puts the C locale back so that later tests do not inherit the Russian default.
    ~RecordEditorTest() override { QLocale::setDefault(QLocale::c()); }

    JournalWindow& journal() { return *roster.journal; }
    RecordEditor& editor() { return *roster.recordEditor; }

    // A worker, a product and a priced operation of the given kind with a norm price.
    struct Operation {
        int worker;
        qint64 product;
        int oper;
    };
    // Each call adds a worker under the given fio, which lets several operations in one test have
    // distinct workers. The operation gets a norm carrying the given price.
    Operation operation(const QString& kind, double price, const QString& fio = QStringLiteral("Иванов И.И.")) {
        const int w = fixtures.worker(fio);
        const qint64 p = fixtures.product(QStringLiteral("ШК-120"));
        const int o = fixtures.oper(fixtures.kind(kind), p);
        fixtures.norm(o, price);
        return {w, p, o};
    }

    // Moves a list's dataset to the row whose id is `id`.
    static void goTo(data::Dataset& dataset, qint64 id) {
        // Walks from the first row and stops on the matching id. If the id is absent it stops on
        // the last row, once recNo reaches recordCount.
        for (dataset.first();; dataset.next())
            if (dataset.field(QStringLiteral("id")).asInteger() == id || dataset.recNo() >= dataset.recordCount()) return;
    }

    // Picks the operation in the price list, as the user does with the editor's "...".
    void pick(ui::Form& f, const Operation& op) {
        // The list handler is registered before the click that opens the list. It moves the priced
        // operations dataset to the operation and confirms it with the list's change button.
        ui.modal.expect(QStringLiteral("priceList"), [&](ui::Form& list) {
            goTo(dm->pricedOperations, op.oper);
            click(list, "changeButton");
        });
        click(f, "pickOperationButton");
    }

    // Fills the editor for `op` as the user would: the worker from the worker list, the operation,
    // quantity and hours (and a colour when given).
    void fill(ui::Form& f, const Operation& op, const QString& quantity, const QString& hours,
              const QString& colour = {}) {
        ui.modal.expect(QStringLiteral("workerList"), [&](ui::Form& list) {
            goTo(dm->workers, op.worker);
            click(list, "changeButton");
        });
        click(f, "pickWorkerButton");
        pick(f, op);
        // Each box is left by Tab, which makes the editor recompute the price and the sum.
        for (const auto& [box, text] : {std::pair{"quantityBox", quantity}, std::pair{"hoursBox", hours}}) {
            lineEdit(f, box)->setText(text);
            testing_support::tabOutOf(lineEdit(f, box));   // the user moves on
        }
        // The colour is typed only when one is given. The colour box is disabled for operations
        // that are not paint work.
        if (!colour.isEmpty()) lineEdit(f, "colourBox")->setText(colour);
    }

    // Registers the whole editor session, then opens it with the journal's add button.
    void add(const Operation& op, const QString& quantity, const QString& hours, const QString& colour = {}) {
        ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& f) {
            fill(f, op, quantity, hours, colour);
            click(f, "saveButton");
        });
        journal().addButton->click();
    }

    // The remaining fields keep the Fixtures::Record defaults. The sum of 72.5 = 7.25 × 10 in the
    // change test shows the default quantity is 10.
    Fixtures::Record recordOf(const Operation& op, int hours, int colour = 0, const QDate& day = tuesday) {
        return {.worker = op.worker, .product = op.product, .oper = op.oper, .day = day, .color = colour,
                .time = hours};
    }

    int records() {
        return scalar(dm->connection, QStringLiteral("select count(*)::int from accounts_dep.smena")).toInt();
    }
    // The worker's timesheet row of December 2026 and shift 1 as "d1|d2|...|d31", NULL as "-";
    // empty when he has no row.
    QString dayCells(int worker, int shift = 1) {
        // concat_ws skips NULL arguments, so each day is coalesced to '-' to keep all 31
        // positions. With no row the query returns nothing and the string is empty.
        return scalar(dm->connection, QStringLiteral(
            "select concat_ws('|', %1) from accounts_dep.h_tabel where w_id=%2 and smena=%3 and month=12 and year=2026")
            .arg(dayColumns()).arg(worker).arg(shift)).toString();
    }
    static QString dayColumns() {
        QStringList columns;
        for (int d = 1; d <= 31; ++d) columns << QStringLiteral("coalesce(d%1::text, '-')").arg(d);
        return columns.join(u',');
    }
    // Builds the expected form: {{8, "4"}} gives seven "-", then "4", then 23 more "-".
    static QString cells(std::initializer_list<std::pair<int, const char*>> given) {
        QStringList days(31, QStringLiteral("-"));
        for (const auto& [day, value] : given) days[day - 1] = QString::fromLatin1(value);
        return days.join(u'|');
    }
    // Keeps only writing statements, dropping selects and the transaction's begin and commit.
    QStringList writes(const StatementLog& log) {
        QStringList out;
        for (const QString& text : log.texts())
            if (!text.startsWith(QLatin1String("select")) && text != QLatin1String("begin") &&
                text != QLatin1String("commit"))
                out << text;
        return out;
    }
};

TEST_F(RecordEditorTest, AddWritesTheExactInsertAndTheDayCell) {
    const Operation op = operation(QStringLiteral("Сборка"), 12.5);
    StatementLog log(dm->connection);
    ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Заведение новой позиции"));
        // The tag of 1 is what the editor carries when opened by the add button.
        EXPECT_EQ(f.tag(), 1);
        EXPECT_EQ(lineEdit(f, "defectsBox")->text(), QStringLiteral("0"));
        EXPECT_EQ(lineEdit(f, "hoursBox")->text(), QStringLiteral("0"));
        EXPECT_EQ(editor().datePicker->date(), tuesday);
        fill(f, op, QStringLiteral("3"), QStringLiteral("4"));
        EXPECT_EQ(lineEdit(f, "workerBox")->text(), QStringLiteral("Иванов И.И."));
        EXPECT_EQ(lineEdit(f, "operationBox")->text(), QStringLiteral("ШК-120; Сборка; Готовая продукция"));
        EXPECT_EQ(lineEdit(f, "basePriceBox")->text(), QStringLiteral("12,5"));
        EXPECT_EQ(lineEdit(f, "finalPriceBox")->text(), QStringLiteral("12,5"));
        // 3 pieces × 12.5 = 37.5, written with the locale's comma.
        EXPECT_EQ(lineEdit(f, "sumBox")->text(), QStringLiteral("37,5"));
        EXPECT_FALSE(lineEdit(f, "colourBox")->isEnabled());
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    journal().addButton->click();

    // The duplicate check runs before the insert and matches worker, operation, product, date,
    // shift and colour 0.
    EXPECT_TRUE(log.texts().contains(QStringLiteral(
        "select count(id) as cnt from accounts_dep.SMENA where w_id=%1 and o_id=%2 and i_id=%3 "
        "and data=to_date('08.12.2026', 'DD.MM.YYYY') and smena=1 and color=0").arg(op.worker).arg(op.oper).arg(op.product)));
    // Exactly two writes: the record, then a new timesheet row with d8 = 4, because the worker had
    // no row for December 2026 on shift 1.
    EXPECT_EQ(writes(log), QStringList({
        QStringLiteral("insert into accounts_dep.SMENA(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, "
                       "vvod,ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) values(%1, %2, %3, "
                       "12.5,3, 0, to_date('08.12.2026', 'DD.MM.YYYY HH24:MI:SS'), 1, 0, 4, '08.12.2026', 'no', 0, 0, 0, 0, 0, 0)")
            .arg(op.worker).arg(op.product).arg(op.oper),
        QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d8) values(1, %1, 12, 2026, 4)").arg(op.worker),
    }));
    EXPECT_EQ(scalar(dm->connection, QStringLiteral(
        "select concat_ws(';', cena, kol_vo, brak, time, color, ok, prize, vvod::date, id_doc) from accounts_dep.smena")).toString(),
        QStringLiteral("12.5;3;0;4;0;no;0;2026-12-08;0"));
    EXPECT_EQ(dayCells(op.worker), cells({{8, "4"}}));
    // The journal list is read again after the save, and the editor's boxes are emptied for the
    // next record.
    EXPECT_EQ(dm->shift1Records.recordCount(), 1);   // the journal read again
    EXPECT_EQ(lineEdit(editor(), "workerBox")->text(), QString());   // emptied after a save
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

TEST_F(RecordEditorTest, APickedPriceIsRaisedForTheJournalsDayOffAndShift) {
    const Operation op = operation(QStringLiteral("Сборка"), 10);
    journal().dayOffBox->setChecked(true);
    journal().shift3Button->click();
    // 10 × 2 × 1.2 = 24 for a day off on shift 3. The hours go into the worker's shift-3 timesheet
    // row.
    add(op, QStringLiteral("2"), QStringLiteral("8"));
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select cena::text || ';' || smena from accounts_dep.smena")).toString(),
              QStringLiteral("24;3"));
    EXPECT_EQ(dayCells(op.worker, 3), cells({{8, "8"}}));
    expectScriptPlayed();
}

TEST_F(RecordEditorTest, PaintWorkNeedsItsColourWhateverTheCaseOfTheWord) {
    // The three kinds whose names contain «краска», whatever their case, are expected to require a
    // colour. «ПОД КРАСКУ» has a different ending and, like «Сборка», does not.
    const struct { const char* kind; bool paint; } kinds[] = {
        {"Окраска", true}, {"краска", true}, {"Покраска изделий", true}, {"ПОД КРАСКУ", false}, {"Сборка", false},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        // A worker of its own per kind, so that no record can be a duplicate of another.
        const Operation op = operation(QString::fromUtf8(k.kind), 5, QStringLiteral("Рабочий %1").arg(k.kind));
        ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& f) {
            fill(f, op, QStringLiteral("1"), QStringLiteral("1"));
            EXPECT_EQ(lineEdit(f, "colourBox")->isEnabled(), k.paint);
            EXPECT_EQ(editor().colourLabel->isEnabled(), k.paint);
            click(f, "saveButton");
            // A paint record without a colour is refused with the all-fields message and the
            // editor stays open, so it is cancelled explicitly.
            EXPECT_EQ(f.isVisible(), k.paint);   // a paint operation without its colour stays open
            if (k.paint) click(f, "cancelButton");
        });
        journal().addButton->click();
        EXPECT_EQ(ui.dialogs.texts(), k.paint ? QStringList{allFields} : QStringList{});
        ui.dialogs.clear();
    }
    // Only the two kinds that are not paint work were saved.
    EXPECT_EQ(records(), 2);
    expectScriptPlayed();
}

TEST_F(RecordEditorTest, ADuplicateIsTheSameWorkerOperationProductDateShiftAndColour) {
    const Operation op = operation(QStringLiteral("Покраска"), 5);
    // The existing record has colour 3. Adding colour 3 again is refused as a duplicate, while
    // colour 4 is saved.
    fixtures.record(recordOf(op, 2, 3));
    for (const char* colour : {"3", "4"}) add(op, QStringLiteral("1"), QStringLiteral("1"), QString::fromLatin1(colour));
    EXPECT_EQ(ui.dialogs.texts(), QStringList{duplicate});
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select string_agg(color::text, ',' order by id) from accounts_dep.smena")).toString(),
              QStringLiteral("3,4"));
}

// "Цена база" of a record being changed is its own operation's list price, wherever the price
// list was left: on another operation by an earlier pick, or never opened.
TEST_F(RecordEditorTest, TheBasePriceInChangeModeIsTheRecordsOwnOperations) {
    const Operation own = operation(QStringLiteral("Сборка"), 10);
    const int other = fixtures.oper(fixtures.kind(QStringLiteral("Сварка")), own.product);
    fixtures.norm(other, 99);
    fixtures.record(recordOf(own, 4));
    // First the price list is left open on the other operation, priced 99; then it is closed. Both
    // times the base price must be the record's own 10.
    for (const bool listLeftOnOther : {true, false}) {
        SCOPED_TRACE(listLeftOnOther);
        if (listLeftOnOther) {
            dm->pricedOperations.open();
            goTo(dm->pricedOperations, other);
        } else {
            dm->pricedOperations.close();
        }
        journal().refreshButton->click();
        ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& f) {
            EXPECT_EQ(lineEdit(f, "basePriceBox")->text(), QStringLiteral("10"));
            // Tabbing out triggers a recompute, which must not pull in the price list's current
            // row.
            testing_support::tabOutOf(lineEdit(f, "quantityBox"));   // the recompute keeps it
            EXPECT_EQ(lineEdit(f, "basePriceBox")->text(), QStringLiteral("10"));
            click(f, "cancelButton");
        });
        journal().changeButton->click();
    }
    // A new record has no operation yet: no price of the record shown before.
    ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& f) {
        // Boxes emptied after the change session must stay empty for a new record.
        for (const char* box : {"finalPriceBox", "basePriceBox", "sumBox"}) EXPECT_EQ(lineEdit(f, box)->text(), QString()) << box;
        click(f, "cancelButton");
    });
    journal().addButton->click();
}

// Leaving "Кол-во" or "Время" by Tab recomputes even when nothing was typed: an empty box
// becomes "0" and the sum follows.
TEST_F(RecordEditorTest, TabbingThroughAnEmptyCountFillsZeroAndRecomputes) {
    const Operation op = operation(QStringLiteral("Сборка"), 10);
    ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& f) {
        fill(f, op, QStringLiteral("3"), QStringLiteral("4"));
        // 3 pieces × 10 = 30; after both boxes become 0 the sum is 0.
        EXPECT_EQ(lineEdit(f, "sumBox")->text(), QStringLiteral("30"));
        for (const char* box : {"quantityBox", "hoursBox"}) {
            SCOPED_TRACE(box);
            testing_support::focusOn(lineEdit(f, box));
            lineEdit(f, box)->clear();
            testing_support::pressKey(Qt::Key_Tab);
            EXPECT_EQ(lineEdit(f, box)->text(), QStringLiteral("0"));
        }
        EXPECT_EQ(lineEdit(f, "sumBox")->text(), QStringLiteral("0"));
        click(f, "cancelButton");
    });
    journal().addButton->click();
}

// A digits-only box that drops a key says so at once, under the box.
TEST_F(RecordEditorTest, ADroppedKeyInADigitsBoxIsShown) {
    ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& f) {
        for (const char* box : {"quantityBox", "hoursBox", "defectsBox"}) {
            SCOPED_TRACE(box);
            // The tooltip is hidden first, so that only the rejected "." can make it appear.
            QToolTip::hideText();
            testing_support::focusOn(lineEdit(f, box));
            lineEdit(f, box)->clear();
            testing_support::typeText(QStringLiteral("1"));
            EXPECT_FALSE(QToolTip::isVisible());
            testing_support::typeText(QStringLiteral("."));
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), QStringLiteral("Только цифры"));
            // The dropped "." leaves the box as it was.
            EXPECT_EQ(lineEdit(f, box)->text(), QStringLiteral("1"));
        }
        click(f, "cancelButton");
    });
    journal().addButton->click();
}

TEST_F(RecordEditorTest, AChangeKeepsTheMarkAndItsOwnKeyButNotAnothers) {
    const Operation op = operation(QStringLiteral("Сборка"), 10);
    Fixtures::Record first = recordOf(op, 4, 0);
    // The record's ok mark is set to "ok" with a price of 7.25, and the update below sets its
    // prize and vvod; the change must keep ok and the price.
    first.ok = QStringLiteral("ok");
    first.cena = 7.25;
    const int firstId = fixtures.record(first);
    exec(dm->connection, QStringLiteral("update accounts_dep.smena set prize=5, vvod='01.12.2026'"));
    // A second record one day later, identical in key except for the date. Only the Tuesday one is
    // listed.
    fixtures.record(recordOf(op, 3, 0, tuesday.addDays(1)));
    journal().refreshButton->click();
    ASSERT_EQ(dm->shift1Records.recordCount(), 1);

    StatementLog log(dm->connection);
    ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Изменение данных о позиции"));
        EXPECT_EQ(lineEdit(f, "operationBox")->text(), QStringLiteral("ШК-120; Сборка; Готовая продукция"));
        EXPECT_EQ(lineEdit(f, "finalPriceBox")->text(), QStringLiteral("7,25"));
        EXPECT_EQ(lineEdit(f, "sumBox")->text(), QStringLiteral("72,5"));
        EXPECT_EQ(lineEdit(f, "hoursBox")->text(), QStringLiteral("4"));
        // Moving the date onto the other record's key is refused as a duplicate, and the editor
        // stays open for a further attempt.
        editor().datePicker->setDate(tuesday.addDays(1));   // into the other record's key
        click(f, "saveButton");
        EXPECT_TRUE(f.isVisible());
        editor().datePicker->setDate(tuesday);
        lineEdit(f, "hoursBox")->setText(QStringLiteral("6"));
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    journal().changeButton->click();

    EXPECT_EQ(ui.dialogs.texts(), QStringList{duplicate});
    // The update leaves ok out of its set list, writes the price unchanged, sets prize to 0 and
    // vvod to today, and changes the hours to 6.
    EXPECT_TRUE(writes(log).contains(QStringLiteral(
        "update accounts_dep.SMENA set w_id=%1, i_id=%2, o_id=%3, cena=7.25, kol_vo=10, brak=0, "
        "data=to_date('08.12.2026', 'DD.MM.YYYY'), smena=1, color=0, time=6, vvod='08.12.2026', prize=0, id_doc=0, "
        "id_doc_item=0, f_gds_qty_use=0, id_gds_use=0, id_cons_use=0 where id=%4")
        .arg(op.worker).arg(op.product).arg(op.oper).arg(firstId))) << writes(log).join(u'\n').toStdString();
    EXPECT_EQ(scalar(dm->connection, QStringLiteral(
        "select concat_ws(';', ok, prize, vvod::date, time) from accounts_dep.smena where id=%1").arg(firstId)).toString(),
        QStringLiteral("ok;0;2026-12-08;6"));
    expectScriptPlayed();
}

// A change that moves a record's hours takes them out of the day cell they leave, in the same
// transaction as the save: that cell gets what the worker's other records of its day and shift
// hold, or nothing (as after a delete); the cell they reach is written as after any save.
// Before each change Иванов's record of 8 December holds 4 hours; besides it he has 8 hours on
// the 1st and 2 hours on the 8th in shift 2, and Петров 5 hours on the 8th.
struct MovedRecord {
    // One change of the Tuesday record: whom and which day it is moved to, the new hours, and the
    // whole timesheet expected afterwards.
    const char* name;
    bool moreHoursThatDay;   // Иванов has another record of 3 hours on the 8th in shift 1
    bool timesheetBuilt;     // the month was rebuilt before the change
    const char* worker;      // whom the record is changed to
    QDate day;
    int hours;
    const char* timesheet;   // every row of the timesheet afterwards
};

// AnotherWorker adds 4 to the other worker's 5, giving 9, and empties the 8th of the first worker.
// When another record of 3 hours stays on the 8th, that cell keeps 3. Without a rebuilt month,
// only the row for the new cell is created.
const MovedRecord movedRecords[] = {
    {"NothingChanged", false, true, "Иванов И.И.", tuesday, 4,
     "Иванов И.И. 1 12.2026: 1=8 8=4; Иванов И.И. 2 12.2026: 8=2; Петров П.П. 1 12.2026: 8=5"},
    {"OnlyTheHours", false, true, "Иванов И.И.", tuesday, 6,
     "Иванов И.И. 1 12.2026: 1=8 8=6; Иванов И.И. 2 12.2026: 8=2; Петров П.П. 1 12.2026: 8=5"},
    {"AnotherWorker", false, true, "Петров П.П.", tuesday, 4,
     "Иванов И.И. 1 12.2026: 1=8; Иванов И.И. 2 12.2026: 8=2; Петров П.П. 1 12.2026: 8=9"},
    {"AWorkerWithoutATimesheetRow", false, true, "Сидоров С.С.", tuesday, 4,
     "Иванов И.И. 1 12.2026: 1=8; Иванов И.И. 2 12.2026: 8=2; Петров П.П. 1 12.2026: 8=5; "
     "Сидоров С.С. 1 12.2026: 8=4"},
    {"AnotherDayOfTheMonth", false, true, "Иванов И.И.", QDate(2026, 12, 15), 4,
     "Иванов И.И. 1 12.2026: 1=8 15=4; Иванов И.И. 2 12.2026: 8=2; Петров П.П. 1 12.2026: 8=5"},
    {"AnotherMonthAndYear", false, true, "Иванов И.И.", QDate(2027, 1, 4), 4,
     "Иванов И.И. 1 12.2026: 1=8; Иванов И.И. 2 12.2026: 8=2; Петров П.П. 1 12.2026: 8=5; "
     "Иванов И.И. 1 1.2027: 4=4"},
    {"AnotherWorkerAndDay", false, true, "Петров П.П.", QDate(2026, 12, 31), 7,
     "Иванов И.И. 1 12.2026: 1=8; Иванов И.И. 2 12.2026: 8=2; Петров П.П. 1 12.2026: 8=5 31=7"},
    {"TheOldCellKeepsTheOtherRecordsHours", true, true, "Иванов И.И.", QDate(2026, 12, 15), 4,
     "Иванов И.И. 1 12.2026: 1=8 8=3 15=4; Иванов И.И. 2 12.2026: 8=2; Петров П.П. 1 12.2026: 8=5"},
    {"NoRowIsMadeForTheOldCell", false, false, "Иванов И.И.", QDate(2026, 12, 15), 4,
     "Иванов И.И. 1 12.2026: 15=4"},
};

class MovedRecordTest : public RecordEditorTest, public ::testing::WithParamInterface<MovedRecord> {
protected:
    // Every timesheet row as "fio shift month.year: day=hours ...", by year, month, worker, shift.
    QString timesheet() {
        // unnest with ordinality pairs each day value with its day number; NULL days are dropped,
        // and a row with no hours keeps its label with nothing after the colon.
        QStringList days;
        for (int d = 1; d <= 31; ++d) days << QStringLiteral("h.d%1").arg(d);
        return scalar(dm->connection, QStringLiteral(
            "select string_agg(p.fio || ' ' || h.smena || ' ' || h.month || '.' || h.year || ':' || coalesce(("
            "  select string_agg(' ' || d.n || '=' || d.v, '' order by d.n) from unnest(array[%1]) with ordinality d(v, n) "
            "  where d.v is not null), ''), '; ' order by h.year, h.month, p.fio, h.smena) "
            "from accounts_dep.h_tabel h join accounts_dep.person p on p.id = h.w_id").arg(days.join(u','))).toString();
    }
};

TEST_P(MovedRecordTest, TheHoursLeaveTheCellTheyLeftAndReachTheNewOne) {
    const MovedRecord& c = GetParam();
    const Operation op = operation(QStringLiteral("Сборка"), 10);
    const QMap<QString, int> workers{{QStringLiteral("Иванов И.И."), op.worker},
                                     {QStringLiteral("Петров П.П."), fixtures.worker(QStringLiteral("Петров П.П."))},
                                     {QStringLiteral("Сидоров С.С."), fixtures.worker(QStringLiteral("Сидоров С.С."))}};
    // The record to change has colour 1. The other records use colours 0, 2 and 3, or another date
    // or shift, so that none of them is a duplicate key of another.
    const int changed = fixtures.record(recordOf(op, 4, 1));
    fixtures.record(recordOf(op, 8, 0, QDate(2026, 12, 1)));
    Fixtures::Record secondShift = recordOf(op, 2);
    secondShift.shift = 2;
    fixtures.record(secondShift);
    Fixtures::Record petrovs = recordOf(op, 5, 3);
    petrovs.worker = workers[QStringLiteral("Петров П.П.")];
    fixtures.record(petrovs);
    if (c.moreHoursThatDay) fixtures.record(recordOf(op, 3, 2));
    // rebuildMonth fills h_tabel for December 2026 from the records. Without it the timesheet has
    // no rows before the change.
    if (c.timesheetBuilt) {
        data::Dataset dt(dm->connection, data::timesheetDayQuery());
        timesheet::rebuildMonth(*dm, dt, 12, QStringLiteral("2026"));
    }
    journal().refreshButton->click();
    // Selects the record to change, so the change button opens it.
    goTo(dm->shift1Records, changed);

    const QString worker = QString::fromUtf8(c.worker);
    ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& f) {
        // The worker list is used only when the case moves the record to someone else.
        if (workers[worker] != op.worker) {
            ui.modal.expect(QStringLiteral("workerList"), [&](ui::Form& list) {
                goTo(dm->workers, workers[worker]);
                click(list, "changeButton");
            });
            click(f, "pickWorkerButton");
            ASSERT_EQ(lineEdit(f, "workerBox")->text(), worker);
        }
        editor().datePicker->setDate(c.day);
        lineEdit(f, "hoursBox")->setText(QString::number(c.hours));
        click(f, "saveButton");
        EXPECT_EQ(f.result(), QDialog::Accepted);
    });
    journal().changeButton->click();

    EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'\n').toStdString();
    // The stored record must show the new worker, the date in ISO form, shift 1 and the new hours.
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select w_id || ' ' || data || ' ' || smena || ' ' || time "
                                                "from accounts_dep.smena where id=%1").arg(changed)).toString(),
              QStringLiteral("%1 %2 1 %3").arg(workers[worker]).arg(c.day.toString(Qt::ISODate)).arg(c.hours));
    EXPECT_EQ(timesheet(), QString::fromUtf8(c.timesheet));
    // The save and the timesheet writes leave no transaction open.
    EXPECT_FALSE(dm->connection.inTransaction());
    expectScriptPlayed();
}

INSTANTIATE_TEST_SUITE_P(Changes, MovedRecordTest, ::testing::ValuesIn(movedRecords),
                         [](const ::testing::TestParamInfo<MovedRecord>& info) { return info.param.name; });

// Counts beyond their columns are refused with a message naming the box, before anything is sent;
// a failure of the day cell reaches the error box and undoes the record as well. Either way
// nothing of the save stays and the editor keeps what was typed.
TEST_F(RecordEditorTest, AFailedSaveWritesNothingAndKeepsTheInput) {
    const Operation op = operation(QStringLiteral("Сборка"), 10);
    // 2147483647 is the largest value for the quantity and 32767 for the defects. The third case
    // renames h_tabel away so that the day cell write fails after the record was sent.
    const struct { const char* quantity; const char* defects; bool timesheetAway; QString message; } cases[] = {
        {"99999999999", "0", false, QStringLiteral("Поле «Кол-во»: число не больше 2147483647!")},
        {"5", "40000", false, QStringLiteral("Поле «Брак»: число не больше 32767!")},
        {"5", "0", true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + "/" + c.defects);
        // The rename is undone below, after the case has been checked.
        if (c.timesheetAway) exec(dm->connection, QStringLiteral("alter table accounts_dep.h_tabel rename to h_tabel_away"));
        ui.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& f) {
            fill(f, op, QString::fromLatin1(c.quantity), QStringLiteral("8"));
            lineEdit(f, "defectsBox")->setText(QString::fromLatin1(c.defects));
            click(f, "saveButton");
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(lineEdit(f, "quantityBox")->text(), QString::fromLatin1(c.quantity));
            click(f, "cancelButton");
        });
        journal().addButton->click();
        if (c.message.isEmpty()) {
            ASSERT_EQ(ui.dialogs.shown().size(), 1u);
            EXPECT_EQ(ui.dialogs.shown()[0].kind, testing_support::ScriptedDialogs::Kind::StandardError);
        } else {
            expectOnlyError(ui.dialogs, c.message);
        }
        ui.dialogs.clear();
        if (c.timesheetAway) exec(dm->connection, QStringLiteral("alter table accounts_dep.h_tabel_away rename to h_tabel"));
        // No record remains, even where the insert reached the database, because the failed day
        // cell write undoes it.
        EXPECT_EQ(records(), 0);
        EXPECT_FALSE(dm->connection.inTransaction());
    }
    expectScriptPlayed();
}

TEST_F(RecordEditorTest, DigitsOnlyBoxesRefuseOtherCharactersTypedOrPasted) {
    for (const char* name : {"quantityBox", "defectsBox", "colourBox", "hoursBox"}) {
        QLineEdit* box = lineEdit(editor(), name);
        box->clear();
        // insert delivers the text at once, as a paste does. Any text with a character other than
        // a digit is refused as a whole, so the box stays empty.
        box->insert(QStringLiteral("12a"));   // as a paste arrives
        EXPECT_EQ(box->text(), QString()) << name;
        box->insert(QStringLiteral("-3"));
        EXPECT_EQ(box->text(), QString()) << name;
        box->insert(QStringLiteral("42"));
        EXPECT_EQ(box->text(), QStringLiteral("42")) << name;
    }
}

// The day cell holds the worker's hours of all his records of that date and shift.
TEST_F(RecordEditorTest, TheDayCellFollowsAddsAndDeletes) {
    const Operation op = operation(QStringLiteral("Покраска"), 5);
    // The row exists beforehand with hours on the 1st and 31st, which the saves must leave as they
    // are.
    exec(dm->connection, QStringLiteral("insert into accounts_dep.h_tabel (w_id, smena, month, year, d1, d31) values (%1, 1, 12, 2026, 8, 7)")
                         .arg(op.worker));
    add(op, QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("1"));
    // Two paint records of 4 and 3 hours with colours 1 and 2 make the 8th hold 7.
    add(op, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("2"));
    EXPECT_EQ(dayCells(op.worker), cells({{1, "8"}, {8, "7"}, {31, "7"}}));

    // Delete the first of the two: 3 hours remain.
    ui.dialogs.answer(true);
    // The first row, the 4-hour record, is selected; deleting it leaves 3 on the 8th.
    dm->shift1Records.first();
    StatementLog log(dm->connection);
    journal().deleteButton->click();
    EXPECT_TRUE(log.texts().contains(QStringLiteral(
        "update accounts_dep.h_tabel set d8=3 where w_id=%1 and smena=1 and month=12 and year=2026").arg(op.worker)));
    EXPECT_EQ(dayCells(op.worker), cells({{1, "8"}, {8, "3"}, {31, "7"}}));

    // No deletes nothing; the list is read again.
    ui.dialogs.answer(false);
    journal().deleteButton->click();
    EXPECT_EQ(records(), 1);

    // The last one: the day is emptied, the other days stay.
    ui.dialogs.answer(true);
    journal().deleteButton->click();
    EXPECT_EQ(records(), 0);
    // The 8th becomes NULL, not 0, while the other days stay.
    EXPECT_EQ(dayCells(op.worker), cells({{1, "8"}, {31, "7"}}));

    // An empty list asks nothing.
    journal().deleteButton->click();
    // Three questions in all: the empty list asked none.
    EXPECT_EQ(ui.dialogs.texts(), QStringList(3, QStringLiteral("Удалить позицию из списка?")));
    EXPECT_TRUE(ui.dialogs.allAnswered());
    expectScriptPlayed();
}

TEST_F(RecordEditorTest, DeletingTheLastHoursOfADayWithZeroHourRecordsEmptiesItAndCreatesNoRow) {
    const Operation op = operation(QStringLiteral("Сборка"), 5);
    // One record of 0 hours and one of 5, with colours 1 and 2 so that they are not duplicates.
    fixtures.record(recordOf(op, 0, 1));
    fixtures.record(recordOf(op, 5, 2));
    journal().refreshButton->click();
    exec(dm->connection, QStringLiteral("insert into accounts_dep.h_tabel (w_id, smena, month, year, d8) values (%1, 1, 12, 2026, 5)")
                         .arg(op.worker));
    ui.dialogs.answer(true);
    // The 5-hour record is last when ordered by colour.
    dm->shift1Records.last();   // the record with 5 hours, ordered by colour
    journal().deleteButton->click();
    // Only a 0-hour record remains, and the day is emptied instead of holding 0.
    EXPECT_EQ(dayCells(op.worker), cells({}));

    // Without a timesheet row a delete creates none.
    exec(dm->connection, QStringLiteral("delete from accounts_dep.h_tabel"));
    ui.dialogs.answer(true);
    journal().deleteButton->click();
    // The delete of the last record finds no timesheet row and creates none.
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select count(*)::int from accounts_dep.h_tabel")).toInt(), 0);
    EXPECT_EQ(records(), 0);
}

}  // namespace
