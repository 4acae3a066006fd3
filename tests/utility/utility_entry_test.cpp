// The utility work entry: adding and changing a work through the list, its checks in their
// order, the statements it writes and the price it shows.

#include "refbooks/worker_list.h"
#include "tests/utility/utility_test_helpers.h"
#include "ui/lookup_box.h"

#include <QLocale>
#include <QScopeGuard>
#include <gtest/gtest.h>

namespace {

using refbook_tests::expectOnlyError;
using testing_support::StatementLog;
using utility_tests::UtilityTest;

// The four refusal messages, in the order the save checks them.
const QString allFields = QStringLiteral("Все поля должны быть заполнены!");
const QString noHours = QStringLiteral("Нужно завести количество!");
const QString tooManyHours = QStringLiteral("Слишком большое количество часов!");
const QString noPrice =
    QStringLiteral("У выбранного вида работы нет цены: заведите норматив для него в справочнике цен!");

// Fixture for the entry window reached from the works list on one day.
class UtilityEntryTest : public UtilityTest {
protected:
    // 5 March 2024 is the day the list is shown; new works get d_date '05.03.2024', month 3 and
    // year 2024 from it.
    const QDate day{2024, 3, 5};
    int ivanov = 0;
    int petrov = 0;
    qint64 shelves = 0;
    qint64 cabinets = 0;

    // Kind 7777 is always priced 150. Passing nullopt leaves kind 7778 with no norm, so choosing
    // it finds no price.
    void givenDepartment(std::optional<QString> price7778 = QStringLiteral("120")) {
        utilityKinds(QStringLiteral("150"), price7778);
        ivanov = fixtures.worker(QStringLiteral("Иванов И.И."));
        petrov = fixtures.worker(QStringLiteral("Петров П.П."));
        shelves = fixtures.group(QStringLiteral("Стеллажи"));
        cabinets = fixtures.group(QStringLiteral("Шкафы"));
    }

    // The list on `day`, "Добавить" pressed; `user` plays the entry window.
    void addWork(std::function<void()> user) {
        // The list's script presses Add, which opens the entry window, whose script is queued
        // next; showForDate starts the chain.
        expectWindow("utilityWorks", [this] { list().addButton->click(); });
        expectWindow("utilityEntry", std::move(user));
        list().showForDate(day);
    }

    // Chooses the kind by its id; the price box and the sum box follow the choice.
    void chooseKind(qint64 kind) { entry().kindBox->setKeyValue(kind); }
};

TEST_F(UtilityEntryTest, AddWritesTheWorkOnTheListsDateWithShiftOneAndTheKindsPrice) {
    givenDepartment();
    // Values left from an earlier use; add mode must clear them, as the checks below show.
    entry().workerBox->setText(QStringLiteral("от прошлого раза"));
    entry().nomenclatureId = 55;
    StatementLog log(dm->connection);

    addWork([&] {
        EXPECT_EQ(entry().tag(), UtilityEntryWindow::AddMode);
        EXPECT_EQ(entry().workerBox->text(), QString());
        EXPECT_EQ(entry().nomenclatureBox->text(), QString());
        EXPECT_EQ(entry().hoursBox->text(), QStringLiteral("0"));
        EXPECT_EQ(entry().nomenclatureId, 0);
        EXPECT_EQ(entry().workerId, 0);
        EXPECT_EQ(entry().kindBox->keyValue().toLongLong(), 7777);
        EXPECT_EQ(entry().kindBox->currentText().trimmed(), QStringLiteral("Хоз. работы"));
        EXPECT_EQ(entry().priceBox->text(), QStringLiteral("150"));
        // Queued before the click, because the button opens the worker list as a window with its
        // own script.
        expectWorkerChosen(QStringLiteral("Петров П.П."));
        entry().pickWorkerButton->click();
        EXPECT_EQ(entry().workerBox->text(), QStringLiteral("Петров П.П."));
        EXPECT_EQ(roster.workerList->tag(), WorkerList::UtilityEntryPicker);
        // "Шк" narrows the picker to "Шкафы", which is then chosen.
        expectGroupChosen(QStringLiteral("Шк"));
        entry().pickNomenclatureButton->click();
        EXPECT_EQ(entry().nomenclatureBox->text(), QStringLiteral("Шкафы"));
        entry().hoursBox->setText(QStringLiteral("8"));
        // 8 hours * 150 = 1200.
        EXPECT_EQ(entry().sumBox->text(), QStringLiteral("1200"));
        entry().saveButton->click();
        EXPECT_FALSE(entry().isVisible());
        EXPECT_EQ(entry().result(), QDialog::Accepted);
        EXPECT_EQ(refbook_tests::listed(list()), QStringList{QStringLiteral("Петров П.П.")});
    });

    // Shift 1, month 3 and year 2024 come from the list's date; cnt is the 8 hours and the price
    // is kind 7777's 150.
    EXPECT_EQ(fatigueWrites(log),
              QStringList{QStringLiteral("INSERT INTO accounts_dep.fatigue(id_nom, id_o, id_p, d_date, i_mnth, "
                                         "i_year, i_smena, cnt, price)VALUES(%1, 7777 ,%2, '05.03.2024', 3, "
                                         "2024, 1, 8, 150)")
                              .arg(cabinets)
                              .arg(petrov)});
    // Once the windows have closed, the kinds, workers and groups datasets are all closed.
    EXPECT_FALSE(entry().workKinds.isOpen());
    EXPECT_FALSE(dm->workers.isOpen());
    EXPECT_FALSE(picker().nomenclatureGroups.isOpen());
    EXPECT_TRUE(ui.dialogs.shown().empty());
    expectScriptPlayed();
}

// The checks come in this order, each refusing with its own message, nothing written and the
// window left open.
TEST_F(UtilityEntryTest, SavingIsRefusedUntilWorkerGroupHoursAndPriceAreThere) {
    givenDepartment(std::nullopt);   // kind 7778 has no norm, so no price
    struct Case {
        const char* name;
        bool worker;
        bool group;
        QString hours;
        qint64 kind;
        QString message;
    };
    // The first case shows that worker and group are checked before hours, since it gets allFields
    // and not noHours. The "hours 0 and no price" case shows that hours are checked before price.
    const Case cases[] = {
        {"nothing chosen, hours 0", false, false, QStringLiteral("0"), 7777, allFields},
        {"no worker", false, true, QStringLiteral("8"), 7777, allFields},
        {"no group", true, false, QStringLiteral("8"), 7777, allFields},
        {"hours 0", true, true, QStringLiteral("0"), 7777, noHours},
        {"hours emptied", true, true, QString(), 7777, noHours},
        {"hours beyond the integer column", true, true, QStringLiteral("2147483648"), 7777, tooManyHours},
        {"hours beyond any number", true, true, QStringLiteral("99999999999999999999999"), 7777, tooManyHours},
        {"hours 0 and no price", true, true, QStringLiteral("0"), 7778, noHours},
        {"kind without price", true, true, QStringLiteral("8"), 7778, noPrice},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialogs are cleared for each case, so expectOnlyError sees only this case's message.
        ui.dialogs.clear();
        StatementLog log(dm->connection);
        addWork([&] {
            if (c.worker) entry().receiveWorker(QStringLiteral("Иванов И.И."), ivanov);
            if (c.group) entry().receiveNomenclature(QStringLiteral("Стеллажи"), shelves);
            chooseKind(c.kind);
            entry().hoursBox->setText(c.hours);
            entry().saveButton->click();
            EXPECT_TRUE(entry().isVisible());
            expectOnlyError(ui.dialogs, c.message);
        });
        EXPECT_TRUE(fatigueWrites(log).isEmpty()) << fatigueWrites(log).join(u'\n').toStdString();
    }
    EXPECT_EQ(workCount(), 0);
    expectScriptPlayed();
}

TEST_F(UtilityEntryTest, HoursTakeDigitsOnlyAndTheSumFollowsThem) {
    givenDepartment();
    addWork([&] {
        entry().hoursBox->clear();
        // Only the digits survive, "125", and 125 * 150 = 18750.
        refbook_tests::type(entry(), "hoursBox", QStringLiteral("1x2,5-"));
        EXPECT_EQ(entry().hoursBox->text(), QStringLiteral("125"));
        EXPECT_EQ(entry().sumBox->text(), QStringLiteral("18750"));
        // Switching to kind 7778 brings price 120, and the sum becomes 125 * 120 = 15000.
        chooseKind(7778);
        EXPECT_EQ(entry().priceBox->text(), QStringLiteral("120"));
        EXPECT_EQ(entry().sumBox->text(), QStringLiteral("15000"));
        entry().hoursBox->clear();
        // An empty hours box leaves the sum empty rather than showing 0.
        EXPECT_EQ(entry().sumBox->text(), QString());
        entry().exitButton->click();
    });
    EXPECT_EQ(workCount(), 0);
    expectScriptPlayed();
}

TEST_F(UtilityEntryTest, AKindPriceOfOneHundredTwelveAndAHalfIsWrittenWithAFullStopUnderARussianLocale) {
    givenDepartment(QStringLiteral("112.5"));
    const QLocale before;
    // The Russian locale uses a comma as its decimal separator, yet the statement must still carry
    // 112.5 with a full stop.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The default locale is restored even when an assertion ends the test early.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    StatementLog log(dm->connection);

    addWork([&] {
        entry().receiveWorker(QStringLiteral("Иванов И.И."), ivanov);
        entry().receiveNomenclature(QStringLiteral("Стеллажи"), shelves);
        chooseKind(7778);
        EXPECT_EQ(entry().priceBox->text(), QStringLiteral("112.5"));
        entry().hoursBox->setText(QStringLiteral("3"));
        // 3 * 112.5 = 337.5.
        EXPECT_EQ(entry().sumBox->text(), QStringLiteral("337.5"));
        entry().saveButton->click();
    });

    const QStringList writes = fatigueWrites(log);
    ASSERT_EQ(writes.size(), 1);
    EXPECT_TRUE(writes[0].endsWith(QStringLiteral(", 7778 ,%1, '05.03.2024', 3, 2024, 1, 3, 112.5)").arg(ivanov)))
        << writes[0].toStdString();
    // Stored as 112.5, which the four-decimal column shows as 112.5000.
    EXPECT_EQ(scalar(QStringLiteral("select price::text from accounts_dep.fatigue")).toString(),
              QStringLiteral("112.5000"));
    expectScriptPlayed();
}

TEST_F(UtilityEntryTest, ChangeRewritesWorkerGroupKindHoursAndPriceAndKeepsDateMonthYearAndShift) {
    givenDepartment();
    // Month, year and shift deliberately unlike what a new work would get.
    const int changed = work({ivanov, shelves, 7777, day, 4, QStringLiteral("99"), 2, std::pair{11, 2023}});
    const int other = work({petrov, shelves, 7777, day, 1, QStringLiteral("150")});
    StatementLog log(dm->connection);

    expectWindow("utilityWorks", [&] {
        // recNo counts from 1; row 1 is Иванов's work.
        list().works.setRecNo(1);   // Иванов, before Петров
        refbook_tests::doubleClickGrid(list());
        EXPECT_EQ(list().works.recNo(), 1);
        // After the change, the same row is reread with the new hours of 6.
        EXPECT_EQ(list().works.field(QStringLiteral("cnt")).asInteger(), 6);
    });
    expectWindow("utilityEntry", [&] {
        EXPECT_EQ(entry().tag(), UtilityEntryWindow::ChangeMode);
        EXPECT_EQ(entry().workerBox->text(), QStringLiteral("Иванов И.И."));
        EXPECT_EQ(entry().nomenclatureBox->text(), QStringLiteral("Стеллажи"));
        EXPECT_EQ(entry().hoursBox->text(), QStringLiteral("4"));
        EXPECT_EQ(entry().workerId, ivanov);
        EXPECT_EQ(entry().nomenclatureId, shelves);
        EXPECT_EQ(entry().kindBox->keyValue().toLongLong(), 7777);
        entry().receiveNomenclature(QStringLiteral("Шкафы"), cabinets);
        chooseKind(7778);
        entry().hoursBox->setText(QStringLiteral("6"));
        entry().saveButton->click();
        EXPECT_FALSE(entry().isVisible());
    });
    list().showForDate(day);

    // The update sets only group, kind, worker, hours and price, so d_date, month 11, year 2023
    // and shift 2 stay. The price is 120 from kind 7778's norm, not the old 99.
    EXPECT_EQ(fatigueWrites(log),
              QStringList{QStringLiteral("UPDATE accounts_dep.fatigue SET id_nom=%1, id_o=7778, id_p=%2, cnt=6, "
                                         "price=120 where id=%3")
                              .arg(cabinets)
                              .arg(ivanov)
                              .arg(changed)});
    const auto row = [&](int id) {
        return scalar(QStringLiteral("select concat_ws('|', id_nom, id_o, id_p, to_char(d_date, 'DD.MM.YYYY'), i_mnth, i_year, "
                                     "i_smena, cnt, price) from accounts_dep.fatigue where id=%1")
                          .arg(id))
            .toString();
    };
    // The fields written by the update change, and the date, month, year and shift keep their
    // values.
    EXPECT_EQ(row(changed), QStringLiteral("%1|7778|%2|05.03.2024|11|2023|2|6|120.0000").arg(cabinets).arg(ivanov));
    // The other work of the day is untouched.
    EXPECT_EQ(row(other), QStringLiteral("%1|7777|%2|05.03.2024|3|2024|1|1|150.0000").arg(shelves).arg(petrov));
    expectScriptPlayed();
}

// Change with no current work opens an empty window, and saving it is refused for want of worker
// and group.
TEST_F(UtilityEntryTest, ChangeOnAnEmptyListOpensEmptyAndIsRefused) {
    givenDepartment();
    expectWindow("utilityWorks", [this] { list().changeButton->click(); });
    expectWindow("utilityEntry", [&] {
        EXPECT_EQ(entry().tag(), UtilityEntryWindow::ChangeMode);
        EXPECT_EQ(entry().workerBox->text(), QString());
        EXPECT_EQ(entry().workerId, 0);
        EXPECT_EQ(entry().nomenclatureId, 0);
        entry().hoursBox->setText(QStringLiteral("8"));
        entry().saveButton->click();
        expectOnlyError(ui.dialogs, allFields);
        EXPECT_TRUE(entry().isVisible());
    });
    list().showForDate(day);
    EXPECT_EQ(workCount(), 0);
    expectScriptPlayed();
}

// Works A, B and C of one day; the user opens B, and another workstation deletes B before he
// saves. His save says so and writes nothing, and the window closes: the list, read again, now
// stands on C, and a second "Записать" must not land on it.
TEST_F(UtilityEntryTest, ChangingAWorkDeletedElsewhereIsReportedClosesAndLeavesTheOtherWorksAlone) {
    givenDepartment();
    const int sidorov = fixtures.worker(QStringLiteral("Сидоров С.С."));
    const int a = work({ivanov, shelves, 7777, day, 1, QStringLiteral("150")});
    const int b = work({petrov, shelves, 7777, day, 2, QStringLiteral("150")});
    const int c = work({sidorov, cabinets, 7777, day, 3, QStringLiteral("150")});
    const auto row = [&](int id) {
        return scalar(QStringLiteral("select concat_ws('|', id_nom, id_o, id_p, cnt, price) from accounts_dep.fatigue "
                                     "where id=%1").arg(id)).toString();
    };
    const QString aBefore = row(a), cBefore = row(c);
    // A second session on the same database; its delete is visible to the list's connection.
    data::Connection otherWorkstation(testing_support::testSettings());
    otherWorkstation.open();

    expectWindow("utilityWorks", [&] {
        list().works.setRecNo(2);   // Петров, between Иванов and Сидоров
        ASSERT_EQ(list().currentWorkId(), b);
        list().changeButton->click();
    });
    expectWindow("utilityEntry", [&] {
        // The delete happens after the window opened on B and before the save.
        testing_support::exec(otherWorkstation, QStringLiteral("delete from accounts_dep.fatigue where id=%1").arg(b));
        entry().receiveNomenclature(QStringLiteral("Шкафы"), cabinets);
        chooseKind(7778);
        entry().hoursBox->setText(QStringLiteral("9"));
        entry().saveButton->click();
        expectOnlyError(ui.dialogs, QStringLiteral("Изменяемая работа не найдена: возможно, её удалили с другого "
                                                   "рабочего места. Изменения не сохранены."));
        // After the refusal the list is read again, and it stands on C, the next row after the
        // deleted B.
        EXPECT_EQ(list().currentWorkId(), c);
        EXPECT_FALSE(entry().isVisible());
        EXPECT_EQ(entry().result(), QDialog::Rejected);
        // The user presses again if the window is still there.
        if (entry().isVisible()) entry().saveButton->click();
    });
    list().showForDate(day);

    // Only A and C remain, and both are exactly as before.
    EXPECT_EQ(workCount(), 2);
    EXPECT_EQ(row(a), aBefore);
    EXPECT_EQ(row(c), cBefore);
    EXPECT_EQ(cBefore, QStringLiteral("%1|7777|%2|3|150.0000").arg(cabinets).arg(sidorov));
    expectScriptPlayed();
}

TEST_F(UtilityEntryTest, ADatabaseErrorOnSaveShowsTheServersMessageAndKeepsTheWindowOpen) {
    givenDepartment();
    addWork([&] {
        // The id matches no worker; the insert fails on the server, and its message is shown as a
        // standard error dialog.
        entry().receiveWorker(QStringLiteral("Никто"), 999999);   // no such worker
        entry().receiveNomenclature(QStringLiteral("Стеллажи"), shelves);
        entry().hoursBox->setText(QStringLiteral("8"));
        entry().saveButton->click();
        ASSERT_EQ(ui.dialogs.shown().size(), 1u);
        EXPECT_EQ(ui.dialogs.shown()[0].kind, testing_support::ScriptedDialogs::Kind::StandardError);
        EXPECT_TRUE(ui.dialogs.shown()[0].text.contains(QStringLiteral("работника с кодом 999999 нет")))
            << ui.dialogs.shown()[0].text.toStdString();
        EXPECT_TRUE(entry().isVisible());
    });
    // Nothing was inserted.
    EXPECT_EQ(workCount(), 0);
    expectScriptPlayed();
}

}  // namespace
