// The preview of a changed norm price: the operation's records of this and the previous month and
// their sums at the new price, raised by each record's day, with nothing written.

#include "data/data_module.h"
#include "refbooks/norms_window.h"
#include "refbooks/repricing_preview.h"
#include "tests/support/program_fixture.h"
#include "ui/clock.h"
#include "ui/roster.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using testing_support::DatabaseTest;
using testing_support::scalar;

const QDate today(2026, 12, 8);

// Two norms (10 and 12) of one operation; records in November (a Tuesday on shift 1 with two
// defects, a Saturday on shift 3) and in December (overtime), and records the preview leaves out.
struct RepricingData {
    int oper = 0;
    int cheapNorm = 0;

    explicit RepricingData(testing_support::Fixtures& fixtures, data::Connection& connection) {
        const int worker = fixtures.worker(QStringLiteral("Иванов И.И."));
        const qint64 product = fixtures.product(QStringLiteral("ШК-120"));
        const int kind = fixtures.kind(QStringLiteral("Сварка"));
        oper = fixtures.oper(kind, product);
        const int otherOper = fixtures.oper(fixtures.kind(QStringLiteral("Сборка")), product);
        fixtures.norm(oper, 10, 100);
        fixtures.norm(oper, 12, 80);
        fixtures.norm(otherOper, 5, 100);
        cheapNorm = scalar(connection, QStringLiteral("select id from accounts_dep.norm where o_id=%1 and price=10")
                                           .arg(oper)).toInt();
        const auto record = [&](int o, const QDate& day, int shift, int kolvo, int brak, double cena) {
            fixtures.record({.worker = worker, .product = product, .oper = o, .day = day, .shift = shift,
                             .kolvo = kolvo, .brak = brak, .cena = cena, .color = colour++});
        };
        record(oper, QDate(2026, 11, 10), 1, 10, 2, 10);   // 80.00 now
        record(oper, QDate(2026, 11, 14), 3, 5, 0, 24);    // 120.00 now
        record(oper, QDate(2026, 12, 7), 4, 3, 0, 15);     // 45.00 now
        record(oper, QDate(2026, 10, 30), 1, 100, 0, 10);  // two months back
        record(otherOper, QDate(2026, 12, 7), 1, 100, 0, 5);
    }
    int colour = 0;
};

struct RepricingCase {
    const char* name;
    bool changesCheapNorm;   // false: a new norm
    const char16_t* typedPrice;
    const char16_t* newPrice;
    const char16_t* novemberAtNewPrice;
    const char16_t* decemberAtNewPrice;
};

const RepricingCase repricingCases[] = {
    // 8 for 8 good pieces; 8 × 2 × 1.2 = 19.2 for 5; 8 × 1.5 = 12 for 3.
    {"the lowest norm made cheaper", true, u"8", u"8", u"160.00", u"36.00"},
    // Above the other norm: the operation's price becomes 12.
    {"the lowest norm made dearer than the other", true, u"15", u"12", u"240.00", u"54.00"},
    // A new norm below both: 9 × 2.4 = 21.6 for 5; 9 × 1.5 = 13.5 for 3.
    {"a new norm below both", false, u"9", u"9", u"180.00", u"40.50"},
    // A new norm above the lowest changes nothing.
    {"a new norm above the lowest", false, u"11", u"10", u"200.00", u"45.00"},
};

class RepricingPreview : public DatabaseTest, public ::testing::WithParamInterface<RepricingCase> {};

TEST_P(RepricingPreview, SumsTheRecordsOfTwoMonthsAtTheNewPrice) {
    const RepricingCase& c = GetParam();
    RepricingData data(fixtures, connection);
    const auto months = refbooks::previewRepricing(connection, data.oper, c.changesCheapNorm ? data.cheapNorm : 0,
                                                   *data::Decimal::parse(c.typedPrice), today);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].month, QDate(2026, 11, 1));
    EXPECT_EQ(months[0].records, 2);
    EXPECT_EQ(months[0].sumNow.toFixed(2), QStringLiteral("200.00"));
    EXPECT_EQ(months[0].sumAtNewPrice.toFixed(2), QString::fromUtf16(c.novemberAtNewPrice));
    EXPECT_EQ(months[1].month, QDate(2026, 12, 1));
    EXPECT_EQ(months[1].records, 1);
    EXPECT_EQ(months[1].sumNow.toFixed(2), QStringLiteral("45.00"));
    EXPECT_EQ(months[1].sumAtNewPrice.toFixed(2), QString::fromUtf16(c.decemberAtNewPrice));
    EXPECT_EQ(months[1].newPrice.toString(), QString::fromUtf16(c.newPrice));
}

INSTANTIATE_TEST_SUITE_P(Prices, RepricingPreview, ::testing::ValuesIn(repricingCases),
                         [](const ::testing::TestParamInfo<RepricingCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

class RepricingPreviewEmpty : public DatabaseTest {};

TEST_F(RepricingPreviewEmpty, AnOperationWithoutRecordsShowsTwoEmptyMonthsAndItsNewPrice) {
    const int oper = fixtures.oper(fixtures.kind(QStringLiteral("Сварка")), fixtures.product(QStringLiteral("ШК-120")));
    fixtures.norm(oper, 5, 100);   // cheaper than the new norm: the operation keeps 5
    const auto months = refbooks::previewRepricing(connection, oper, 0, *data::Decimal::parse(u"7.5"), today);
    EXPECT_EQ(refbooks::repricingText(months, u','),
              QStringLiteral("Цена операции станет 5.\n"
                             "11.2026: записей 0, сумма 0,00, по новой цене 0,00.\n"
                             "12.2026: записей 0, сумма 0,00, по новой цене 0,00.\n"
                             "Сохранённые записи сохраняют свою цену: их суммы не изменятся."));
}

class RepricingInNormsWindow : public testing_support::ProgramTest {};

TEST_F(RepricingInNormsWindow, ShowsThePriceBeingTypedWithoutStoringIt) {
    ui::setToday(today);
    RepricingData data(fixtures, dm->connection);
    NormsWindow& norms = *roster.norms;
    ui.modal.expect(QStringLiteral("norms"), [&](ui::Form&) {
        // The rows are by norma: 12 (80) first, then 10 (100).
        const QModelIndex cheapPrice = norms.normGrid->model()->index(1, 1);
        norms.normGrid->setCurrentIndex(cheapPrice);
        norms.normGrid->edit(cheapPrice);
        auto* editor = qobject_cast<QLineEdit*>(norms.normGrid->indexWidget(cheapPrice));
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("8"));
        norms.repricingButton->click();
        ASSERT_EQ(ui.dialogs.shown().size(), 1u);
        EXPECT_EQ(ui.dialogs.shown()[0].caption, QStringLiteral("Что изменится"));
        EXPECT_TRUE(ui.dialogs.shown()[0].text.contains(QStringLiteral("11.2026: записей 2, сумма 200")));
        EXPECT_TRUE(ui.dialogs.shown()[0].text.contains(QStringLiteral("по новой цене 160")));
        EXPECT_EQ(scalar(dm->connection, QStringLiteral("select price from accounts_dep.norm where id=%1")
                                         .arg(data.cheapNorm)).toDouble(), 10.0);
        EXPECT_NE(norms.normGrid->indexWidget(cheapPrice), nullptr);   // still typing

        // Not a number: said so, nothing asked of the database.
        editor->setText(QStringLiteral("abc"));
        norms.repricingButton->click();
        ASSERT_EQ(ui.dialogs.shown().size(), 2u);
        EXPECT_EQ(ui.dialogs.shown()[1].text, QStringLiteral("Введите цену норматива числом, например 12,5"));
        editor->setText(QStringLiteral("10"));
    });
    norms.showNormsOf(data.oper);
}

}  // namespace
