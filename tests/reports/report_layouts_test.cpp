// The four period reports on real prepared pages: groups in order, subtotals that restart,
// the grand total, masks, the colour and kind expressions, the product-kind filter, an empty
// period, and the page set-up.

#include "reportengine/rows.h"
#include "reports/detailed_products_report_layout.h"
#include "reports/detailed_workers_report_layout.h"
#include "reports/period_report_bands.h"
#include "reports/products_report_layout.h"
#include "reports/workers_report_layout.h"
#include "tests/reports/report_fixture.h"

#include <gtest/gtest.h>

namespace {

using reportengine::PreparedReport;
using reports::ReportRequest;
using testing_support::Lines;
using testing_support::linesOf;
using testing_support::sortedWithin;

// The leading spaces are part of the title, and the expected lines compare texts exactly, so they
// have to match.
const QString title = QStringLiteral("   Отчет за период");

ReportRequest november(int productKind = reports::AllKinds) {
    // The request runs from the first day of the month to the first day of the next one, over
    // every product kind unless a kind is given.
    return ReportRequest{QDate(2026, 11, 1), QDate(2026, 12, 1), productKind, title};
}

class ReportLayoutTest : public testing_support::ReportTest {
protected:
    // Any name other than the first three falls through to detailedProductsReport.
    PeriodReportForm& layout(const QString& name) {
        if (name == QLatin1String("workersReport")) return *roster.workersReport;
        if (name == QLatin1String("productsReport")) return *roster.productsReport;
        if (name == QLatin1String("detailedWorkersReport")) return *roster.detailedWorkersReport;
        return *roster.detailedProductsReport;
    }
};

TEST_F(ReportLayoutTest, ByWorkersGroupsWorkerThenProductGroupWithSubtotalsThatRestart) {
    fillNovember();
    const PreparedReport report = roster.workersReport->preparePeriod(november());
    // Once the pages are prepared, the form's reportRows is no longer open.
    EXPECT_FALSE(roster.workersReport->reportRows.isOpen());
    ASSERT_EQ(report.pages.size(), 1u);
    // Subtotals restart for each worker and group. For Иванов, Группа А gives 14 + 4 = 18 pieces
    // and 17.500 + 10.000 = 27.500. The worker total 27.500 + 0.375 = 27.875 is shown as 27.88,
    // and adding Петров's 5.000 gives the grand total 32.875, shown as 32.88. The last line is the
    // page number.
    const Lines expected{
        {title},
        {QStringLiteral("Иванов И.И.")},
        {QStringLiteral("Группа А")},
        {QStringLiteral("Готовая продукция"), QStringLiteral("Сборка"), QStringLiteral(" "), QStringLiteral("14"), QStringLiteral("17.500")},
        {QStringLiteral("Заготовки"), QStringLiteral("Покраска"), QStringLiteral(" (грунт)"), QStringLiteral("4"), QStringLiteral("10.000")},
        {QStringLiteral("18"), QStringLiteral("27.500")},
        {QStringLiteral("Группа Б")},
        {QStringLiteral("Готовая продукция"), QStringLiteral("Сборка"), QStringLiteral(" (RAL: 12)"), QStringLiteral("3"), QStringLiteral("0.375")},
        {QStringLiteral("3"), QStringLiteral("0.375")},
        {QStringLiteral("27.88")},
        {QStringLiteral("Петров П.П.")},
        {QStringLiteral("Группа А")},
        {QStringLiteral("Заготовки"), QStringLiteral("Покраска"), QStringLiteral(" (RAL: 12)"), QStringLiteral("2"), QStringLiteral("5.000")},
        {QStringLiteral("2"), QStringLiteral("5.000")},
        {QStringLiteral("5.00")},
        {QStringLiteral("Итого:"), QStringLiteral("32.88")},
        {QStringLiteral("1")},
    };
    // The statement orders by worker and group only.
    EXPECT_EQ(sortedWithin(linesOf(report.pages[0]), 3, 5), sortedWithin(expected, 3, 5));
}

TEST_F(ReportLayoutTest, ByProductsSumsBoxesOfGoodPiecesPerGroup) {
    fillNovember();
    const PreparedReport report = roster.productsReport->preparePeriod(november());
    ASSERT_EQ(report.pages.size(), 1u);
    // The group totals add the rows above them: Группа А has 17.5 + 2.5 + 5 = 25 boxes and 14 + 2
    // + 4 = 20 pieces.
    const Lines expected{
        {title},
        {QStringLiteral("Коробки"), QStringLiteral("Количество")},
        {QStringLiteral("Группа А")},
        {QStringLiteral("Готовая продукция"), QStringLiteral("Сборка"), QStringLiteral(" "), QStringLiteral("17.5"), QStringLiteral("14")},
        {QStringLiteral("Заготовки"), QStringLiteral("Покраска"), QStringLiteral(" (RAL: 12)"), QStringLiteral("2.5"), QStringLiteral("2")},
        {QStringLiteral("Заготовки"), QStringLiteral("Покраска"), QStringLiteral(" (грунт)"), QStringLiteral("5"), QStringLiteral("4")},
        {QStringLiteral("25"), QStringLiteral("20")},
        {QStringLiteral("Группа Б")},
        {QStringLiteral("Готовая продукция"), QStringLiteral("Сборка"), QStringLiteral(" (RAL: 12)"), QStringLiteral("1.5"), QStringLiteral("3")},
        {QStringLiteral("1.5"), QStringLiteral("3")},
        {QStringLiteral("Итого:"), QStringLiteral("27"), QStringLiteral("23")},   // 26.5 boxes, "#0"
        {QStringLiteral("1")},
    };
    EXPECT_EQ(sortedWithin(linesOf(report.pages[0]), 3, 6), sortedWithin(expected, 3, 6));
}

TEST_F(ReportLayoutTest, DetailedByWorkersShowsAllPiecesWithDefectsApart) {
    fillNovember();
    const PreparedReport report = roster.detailedWorkersReport->preparePeriod(november());
    ASSERT_EQ(report.pages.size(), 1u);
    // Counts here include defects, unlike the workers report: Сборка shows 15 with 1 defect where
    // that report showed 14. Иванов's subtotal is 1 defect, 4 + 15 + 3 = 22 pieces and 27.88. The
    // grand total adds Петров's 2 pieces to make 24.
    const Lines expected{
        {title},
        {QStringLiteral("Брак"), QStringLiteral("Количество"), QStringLiteral("Сумма")},
        {QStringLiteral("Иванов И.И.")},
        {QStringLiteral("ШК-120"), QStringLiteral("Покраска"), QStringLiteral("1"), QStringLiteral("Заготовки"), QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("10.00")},
        {QStringLiteral("ШК-120"), QStringLiteral("Сборка"), QStringLiteral("0"), QStringLiteral("Готовая продукция"), QStringLiteral("1"), QStringLiteral("15"), QStringLiteral("17.50")},
        {QStringLiteral("ШК-200"), QStringLiteral("Сборка"), QStringLiteral("12"), QStringLiteral("Готовая продукция"), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("0.38")},
        {QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("27.88")},
        {QStringLiteral("Петров П.П.")},
        {QStringLiteral("ШК-120"), QStringLiteral("Покраска"), QStringLiteral("12"), QStringLiteral("Заготовки"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5.00")},
        {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("5.00")},
        {QStringLiteral("Итого:"), QStringLiteral("1"), QStringLiteral("24"), QStringLiteral("32.88")},
        {QStringLiteral("1")},
    };
    // This comparison is exact, with no sorting, so the order of the detail lines is checked too.
    EXPECT_EQ(linesOf(report.pages[0]), expected);
}

TEST_F(ReportLayoutTest, DetailedByProductsCountsBoxesOfAllPiecesPerMark) {
    fillNovember();
    const PreparedReport report = roster.detailedProductsReport->preparePeriod(november());
    ASSERT_EQ(report.pages.size(), 1u);
    // Boxes are counted from all pieces: 15 pieces give 18.75 boxes where 14 good ones gave 17.5.
    // Группа А totals 5 + 2.5 + 18.75 = 26.25 boxes and 10 + 5 + 17.5 = 32.50. The Группа Б
    // subtotal prints its 1.5 boxes as "1.50".
    const Lines expected{
        {title},
        {QStringLiteral("Брак"), QStringLiteral("Коробки"), QStringLiteral("Кол-во"), QStringLiteral("Сумма")},
        {QStringLiteral("Группа А")},
        {QStringLiteral("ШК-120"), QStringLiteral("Покраска"), QStringLiteral("1"), QStringLiteral("Заготовки"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("10.000")},
        {QStringLiteral("ШК-120"), QStringLiteral("Покраска"), QStringLiteral("12"), QStringLiteral("Заготовки"), QStringLiteral("0"), QStringLiteral("2.5"), QStringLiteral("2"), QStringLiteral("5.000")},
        {QStringLiteral("ШК-120"), QStringLiteral("Сборка"), QStringLiteral("0"), QStringLiteral("Готовая продукция"), QStringLiteral("1"), QStringLiteral("18.75"), QStringLiteral("15"), QStringLiteral("17.500")},
        {QStringLiteral("1"), QStringLiteral("26.25"), QStringLiteral("21"), QStringLiteral("32.50")},
        {QStringLiteral("Группа Б")},
        {QStringLiteral("ШК-200"), QStringLiteral("Сборка"), QStringLiteral("12"), QStringLiteral("Готовая продукция"), QStringLiteral("0"), QStringLiteral("1.5"), QStringLiteral("3"), QStringLiteral("0.375")},
        {QStringLiteral("0"), QStringLiteral("1.50"), QStringLiteral("3"), QStringLiteral("0.38")},
        {QStringLiteral("Итого:"), QStringLiteral("1"), QStringLiteral("27.75"), QStringLiteral("24"), QStringLiteral("32.88")},
        {QStringLiteral("1")},
    };
    // Two colours of one mark and operation are not ordered by the statement.
    EXPECT_EQ(sortedWithin(linesOf(report.pages[0]), 3, 5), sortedWithin(expected, 3, 5));
}

struct KindCase {
    const char* layout;
    int productKind;
    QStringList total;
};

TEST_F(ReportLayoutTest, TheProductKindFilterHidesRowsBeforeTheSumsAreFormed) {
    fillNovember();
    // Finished products for the workers report give 17.500 + 0.375 = 17.875, shown as 17.88.
    // Blanks give 10 + 5 = 15.00. For the products report, blanks give 2.5 + 5 = 7.5 boxes, shown
    // as "8", and 2 + 4 = 6 pieces.
    const std::vector<KindCase> cases{
        {"workersReport", reports::FinishedProducts, {QStringLiteral("Итого:"), QStringLiteral("17.88")}},
        {"workersReport", reports::Blanks, {QStringLiteral("Итого:"), QStringLiteral("15.00")}},
        {"productsReport", reports::FinishedProducts, {QStringLiteral("Итого:"), QStringLiteral("19"), QStringLiteral("17")}},
        {"productsReport", reports::Blanks, {QStringLiteral("Итого:"), QStringLiteral("8"), QStringLiteral("6")}},
        {"detailedWorkersReport", reports::FinishedProducts, {QStringLiteral("Итого:"), QStringLiteral("1"), QStringLiteral("18"), QStringLiteral("17.88")}},
        {"detailedWorkersReport", reports::Blanks, {QStringLiteral("Итого:"), QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("15.00")}},
        {"detailedProductsReport", reports::FinishedProducts, {QStringLiteral("Итого:"), QStringLiteral("1"), QStringLiteral("20.25"), QStringLiteral("18"), QStringLiteral("17.88")}},
        {"detailedProductsReport", reports::Blanks, {QStringLiteral("Итого:"), QStringLiteral("0"), QStringLiteral("7.5"), QStringLiteral("6"), QStringLiteral("15.00")}},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " kind " + std::to_string(c.productKind));
        PeriodReportForm& form = layout(QString::fromLatin1(c.layout));
        const Lines lines = linesOf(form.preparePeriod(november(c.productKind)).pages.at(0));
        // The total is the second-to-last line, because the page number comes after it.
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], c.total);
        const QString hidden = c.productKind == reports::FinishedProducts ? QStringLiteral("Заготовки")
                                                                          : QStringLiteral("Готовая продукция");
        // No line may show the kind that was filtered out, so that kind's rows can neither print
        // nor add to a sum.
        for (const QStringList& line : lines) EXPECT_FALSE(line.contains(hidden)) << line.join(u'|').toStdString();
    }
    // The filter is switched off again for "Все".
    const Lines all = linesOf(roster.workersReport->preparePeriod(november()).pages.at(0));
    // Preparing the unfiltered report after the filtered ones must give back the full 32.88, so a
    // kind filter does not stay on the form.
    EXPECT_EQ(all[all.size() - 2], (QStringList{QStringLiteral("Итого:"), QStringLiteral("32.88")}));
}

TEST_F(ReportLayoutTest, AnEmptyPeriodPrintsTheTitleHeadingsAndZeroTotals) {
    fillNovember();
    // From and to are the same day, so the period returns no rows.
    const ReportRequest nothing{QDate(2026, 11, 2), QDate(2026, 11, 2), reports::AllKinds, title};
    // The workers report has no line of column titles, so its expected page has only the title,
    // the zero total and the page number.
    const std::vector<std::pair<const char*, Lines>> cases{
        {"workersReport", {{title}, {QStringLiteral("Итого:"), QStringLiteral("0.00")}, {QStringLiteral("1")}}},
        {"productsReport", {{title}, {QStringLiteral("Коробки"), QStringLiteral("Количество")},
                    {QStringLiteral("Итого:"), QStringLiteral("0"), QStringLiteral("0")}, {QStringLiteral("1")}}},
        {"detailedWorkersReport", {{title}, {QStringLiteral("Брак"), QStringLiteral("Количество"), QStringLiteral("Сумма")},
                    {QStringLiteral("Итого:"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0.00")},
                    {QStringLiteral("1")}}},
        {"detailedProductsReport", {{title}, {QStringLiteral("Брак"), QStringLiteral("Коробки"), QStringLiteral("Кол-во"), QStringLiteral("Сумма")},
                    {QStringLiteral("Итого:"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0.00")},
                    {QStringLiteral("1")}}},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        const PreparedReport report = layout(QString::fromLatin1(name)).preparePeriod(nothing);
        ASSERT_EQ(report.pages.size(), 1u);
        EXPECT_EQ(linesOf(report.pages[0]), expected);
    }
}

TEST(ReportExpressions, ColourAndProductKindTexts) {
    const reportengine::TableRows rows({QStringLiteral("color"), QStringLiteral("naimen")},
                                       {{0, 0}, {1, 1}, {12, 0}, {QVariant(), 1}, {-3, 2}});
    const QStringList colours{QStringLiteral(" "), QStringLiteral(" (грунт)"), QStringLiteral(" (RAL: 12)"),
                              QStringLiteral(" "), QStringLiteral(" ")};
    // Only naimen 0 gives "Готовая продукция". Both 1 and 2 give "Заготовки".
    const QStringList kinds{QStringLiteral("Готовая продукция"), QStringLiteral("Заготовки"),
                            QStringLiteral("Готовая продукция"), QStringLiteral("Заготовки"),
                            QStringLiteral("Заготовки")};
    for (int row = 0; row < rows.count(); ++row) {
        EXPECT_EQ(reports::colorText(reportengine::RowView(rows, row)).toString(), colours[row]) << row;
        EXPECT_EQ(reports::productKindText(reportengine::RowView(rows, row)).toString(), kinds[row]) << row;
    }
}

// One worker's long month: the page set-up, the shading, and a keyed header that is not
// repeated when its group runs on to the next page.
TEST(ReportPages, ALongGroupRunsOnWithoutRepeatingItsHeaderAndNumbersEveryPage) {
    std::vector<QVariantList> data;
    // Eighty identical rows of one worker and one group, each 1 piece for 1.5, come to 80 × 1.5 =
    // 120.00 in total.
    for (int i = 0; i < 80; ++i)
        data.push_back({QStringLiteral("Иванов И.И."), QStringLiteral("Группа А"), 0, QStringLiteral("Сборка"),
                        0, 1, 1.5});
    const reportengine::TableRows rows(
        {QStringLiteral("fio"), QStringLiteral("nom"), QStringLiteral("naimen"), QStringLiteral("vid"),
         QStringLiteral("color"), QStringLiteral("kolvo"), QStringLiteral("summa")},
        data);
    reportengine::Layout layout = reports::workersReportLayout();
    // The layout is prepared directly rather than through a form, so the title caption is set by
    // hand.
    layout.setCaption(QStringLiteral("titleLabel"), title);
    const PreparedReport report = reportengine::prepare(layout, rows);

    EXPECT_FALSE(report.page.landscape);
    EXPECT_EQ(report.zoom, reportengine::Zoom::FitWidth);
    ASSERT_EQ(report.pages.size(), 2u);
    int details = 0;
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const reportengine::PreparedPage& page = report.pages[p];
        const Lines lines = linesOf(page);
        // Every page ends with its own 1-based number.
        EXPECT_EQ(lines.back(), QStringList{QString::number(p + 1)});
        const reportengine::PlacedItem* number = page.named(QStringLiteral("PageNumber"));
        ASSERT_NE(number, nullptr);
        EXPECT_NEAR(number->rect.left(), 186, 1e-9);
        EXPECT_LE(number->rect.bottom(), 287 + 1e-9);
        for (const reportengine::PlacedItem& item : page.items) {
            // Every item must lie between 10 and 200 across, with a 1e-9 tolerance for
            // floating-point error.
            EXPECT_GE(item.rect.left(), 10 - 1e-9);
            EXPECT_LE(item.rect.right(), 200 + 1e-9) << item.name.toStdString();
            // Each detail line places one item named "kind", so 80 of them means no row was lost
            // or repeated at the page break.
            if (item.name == QLatin1String("kind")) ++details;
        }
    }
    EXPECT_EQ(details, 80);
    EXPECT_EQ(linesOf(report.pages[0])[1], QStringList{QStringLiteral("Иванов И.И.")});
    // The second page opens with a five-text detail line and has no fio item, which shows the
    // worker header is not repeated.
    EXPECT_EQ(linesOf(report.pages[1]).front().size(), 5) << "the page goes on with detail lines";
    EXPECT_EQ(report.pages[1].named(QStringLiteral("fio")), nullptr);
    const Lines last = linesOf(report.pages[1]);
    EXPECT_EQ(last[last.size() - 2], (QStringList{QStringLiteral("Итого:"), QStringLiteral("120.00")}));

    auto shadeOf = [](const reportengine::PreparedPage& page, const QColor& colour) {
        // Counts the Shade items of one exact colour on a page, which lets each shaded band be
        // told apart from the others.
        return std::count_if(page.items.begin(), page.items.end(), [&](const reportengine::PlacedItem& item) {
            return item.kind == reportengine::PlacedItem::Kind::Shade && item.color == colour;
        });
    };
    EXPECT_EQ(shadeOf(report.pages[0], QColor(244, 244, 244)), 1);   // the title
    EXPECT_EQ(shadeOf(report.pages[0], QColor(224, 224, 224)), 1);   // the worker
    EXPECT_EQ(shadeOf(report.pages[1], QColor(220, 220, 220)), 1);   // the report total
    EXPECT_EQ(shadeOf(report.pages[1], QColor(239, 239, 239)), 1);   // its box
}

}  // namespace
