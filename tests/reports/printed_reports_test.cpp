// The four period reports as a reader sees them on paper: a year of a department with long names
// and large totals saved to a real PDF and read back word by word. Every word stands whole inside
// the field that printed it, no two columns run together, and the font is the one the layouts'
// widths were drawn for.

#include "reportengine/painter.h"
#include "reports/detailed_products_report_layout.h"
#include "reports/detailed_workers_report_layout.h"
#include "reports/period_report_form.h"
#include "reports/products_report_layout.h"
#include "reports/workers_report_layout.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/pdf_reader.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using reportengine::PlacedItem;
using reportengine::PreparedReport;
using testing_support::PdfWord;

// The year 2026 of two workers. Константинопольский К.К. fits the long product mark with its
// fittings (120 000 pieces, 1 234 defects, 12.35 each) and paints doors in colour 7035 (98 765
// pieces, 4 321 defects, 13.25 each): 1 466 760.10 + 1 251 383.00 = 2 718 143.10 for the year.
class PrintedReportsTest : public testing_support::ReportTest {
protected:
    void fillYear() {
        const int long_ = fixtures.worker(QStringLiteral("Константинопольский К.К."));
        const int petrov = fixtures.worker(QStringLiteral("Петров П.П."));
        const qint64 racks = fixtures.group(QStringLiteral("Стеллажи складские оцинкованные усиленные"));
        const qint64 doors = fixtures.group(QStringLiteral("Двери"));
        const qint64 rack = fixtures.product(QStringLiteral("Стеллаж складской СТ-2000 оцинкованный"), 12.75, racks);
        const qint64 door = fixtures.product(QStringLiteral("Дверь Д-1200"), 0.5, doors);
        const int fittings = fixtures.oper(fixtures.kind(QStringLiteral("Установка фурнитуры")), rack, 0);
        const int painting = fixtures.oper(fixtures.kind(QStringLiteral("Окраска порошковая")), door, 1);
        fixtures.record({.worker = long_, .product = rack, .oper = fittings, .day = QDate(2026, 3, 10),
                         .kolvo = 120000, .brak = 1234, .cena = 12.35, .color = 0});
        fixtures.record({.worker = long_, .product = door, .oper = painting, .day = QDate(2026, 9, 15),
                         .kolvo = 98765, .brak = 4321, .cena = 13.25, .color = 7035});
        fixtures.record({.worker = petrov, .product = door, .oper = painting, .day = QDate(2026, 12, 30),
                         .kolvo = 2, .brak = 0, .cena = 13.25, .color = 1});
    }

    // The year's report saved as a PDF in `folder`, with the pages it was made of.
    PreparedReport printYear(PeriodReportForm& form, const QString& path) {
        const PreparedReport report = form.preparePeriod(
            {QDate(2026, 1, 1), QDate(2027, 1, 1), reports::AllKinds,
             QStringLiteral("   Отчет за период с 01.01.2026 по 01.01.2027")});
        reportengine::savePdf(report, path);
        return report;
    }
};

// A word stands in a field when the field's text holds it and its letters lie inside the field's
// box (a quarter of a millimetre given for the rounding of the sheet's size).
bool standsIn(const PdfWord& word, const PlacedItem& item) {
    return item.kind == PlacedItem::Kind::Text && item.text.contains(word.text) &&
           item.rect.adjusted(-0.25, -0.25, 0.25, 0.25).contains(word.mm);
}

// The words of the PDF that stand whole in no field of their page: a text cut or spilling over
// its column, or two columns run together.
QStringList strayWords(const PreparedReport& report, const std::vector<PdfWord>& words) {
    QStringList stray;
    for (const PdfWord& word : words) {
        const auto& items = report.pages.at(word.page).items;
        if (std::none_of(items.begin(), items.end(), [&](const PlacedItem& item) { return standsIn(word, item); }))
            stray << QStringLiteral("page %1 \"%2\" at %3..%4 mm")
                         .arg(word.page + 1)
                         .arg(word.text)
                         .arg(word.mm.left(), 0, 'f', 1)
                         .arg(word.mm.right(), 0, 'f', 1);
    }
    return stray;
}

struct PrintedReport {
    const char* form;
    // Texts the page shows whole, as pdftotext lays the page out: the long names, the column
    // titles apart from each other and the year's totals.
    std::vector<const char*> shown;
};

class PrintedReportTest : public PrintedReportsTest, public ::testing::WithParamInterface<PrintedReport> {
protected:
    PeriodReportForm& form(const QString& name) {
        if (name == QLatin1String("workersReport")) return *roster.workersReport;
        if (name == QLatin1String("productsReport")) return *roster.productsReport;
        if (name == QLatin1String("detailedWorkersReport")) return *roster.detailedWorkersReport;
        return *roster.detailedProductsReport;
    }
};

TEST_P(PrintedReportTest, EveryWordStandsWholeInItsFieldInTheFontTheLayoutWasDrawnFor) {
    fillYear();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    const PreparedReport report = printYear(form(QString::fromLatin1(GetParam().form)), pdf);
    ASSERT_EQ(testing_support::pdfPageCount(pdf), int(report.pages.size()));

    const std::vector<PdfWord> words = testing_support::pdfWords(pdf);
    ASSERT_GT(words.size(), 20u);
    EXPECT_EQ(strayWords(report, words), QStringList());

    const QStringList fonts = testing_support::pdfFonts(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts) EXPECT_TRUE(font.startsWith(QLatin1String("LiberationSans"))) << font.toStdString();

    const QString text = testing_support::pdfText(pdf);
    for (const char* shown : GetParam().shown) {
        const QRegularExpression pattern(QString::fromUtf8(shown));
        EXPECT_TRUE(pattern.match(text).hasMatch()) << shown << "\n" << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, PrintedReportTest,
    ::testing::Values(
        PrintedReport{"workersReport",
                      {"Константинопольский К\\.К\\.", "Стеллажи складские оцинкованные усиленные",
                       "Готовая продукция\\s+Установка фурнитуры\\s+118766\\s+1466760\\.100",
                       "Заготовки\\s+Окраска порошковая\\s+\\(RAL: 7035\\)\\s+94444\\s+1251383\\.000",
                       "2718143\\.10", "Итого:\\s+2718169\\.60"}},
        PrintedReport{"productsReport",
                      {"Коробки\\s+Количество", "Готовая продукция\\s+Установка фурнитуры\\s+1514266\\.5\\s+118766",
                       "Итого:\\s+1561490\\s+213212"}},
        PrintedReport{"detailedWorkersReport",
                      {"Брак\\s+Количество\\s+Сумма", "Установка фурнитуры\\s+0\\s+Готовая продукция\\s+1234\\s+120000\\s+1466760\\.10",
                       "Окраска порошковая\\s+7035\\s+Заготовки\\s+4321\\s+98765\\s+1251383\\.00",
                       "5555\\s+218765\\s+2718143\\.10", "Итого:\\s+5555\\s+218767\\s+2718169\\.60"}},
        PrintedReport{"detailedProductsReport",
                      {"Брак\\s+Коробки\\s+Кол-во\\s+Сумма",
                       "Установка фурнитуры\\s+0\\s+Готовая продукция\\s+1234\\s+1530000\\s+120000\\s+1466760\\.100",
                       "Итого:\\s+5555\\s+1579383\\.5\\s+218767\\s+2718169\\.60"}}),
    [](const ::testing::TestParamInfo<PrintedReport>& info) { return std::string(info.param.form); });

}  // namespace
