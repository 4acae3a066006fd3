// The summary reports window: the previous month preset on every opening, the four report
// buttons with their titles, the end date left out, the product kind as a filter, and what each
// role may use.

#include "data/dataset.h"
#include "journal/journal_window.h"
#include "reportengine/preview_window.h"
#include "reports/detailed_products_report_layout.h"
#include "reports/detailed_workers_report_layout.h"
#include "reports/production_export.h"
#include "reports/products_report_layout.h"
#include "reports/summary_reports_window.h"
#include "reports/workers_report_layout.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/login.h"
#include "tests/support/process_locale.h"
#include "tests/support/test_desktop.h"
#include "tests/support/xlsx_reader.h"
#include "ui/clock.h"
#include "ui/date_picker.h"
#include "ui/radio_group.h"

#include <QAction>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace {

using reportengine::PreparedReport;
using testing_support::linesOf;
using testing_support::Lines;
using testing_support::loginAs;
using testing_support::StatementLog;

// Login word for the role that the role cases list with every report button enabled and the
// product kind free to choose.
const QString planning = QStringLiteral("plivar");
// Login word for the tests that change the product kind and press the export button, so its role
// must allow both.
const QString unrestricted = QStringLiteral("9362");

class SummaryReportsWindowTest : public testing_support::ReportTest {
protected:
    // With today fixed at 8 December 2026, each opening presets 1 November to 1 December 2026, the
    // period the titles and statement parameters below expect.
    SummaryReportsWindowTest() { ui::setToday(QDate(2026, 12, 8)); }

    // Logs in with `word`, opens "Сводные отчеты" from the journal and plays `inWindow` in it.
    void openReports(const QString& word, const std::function<void(SummaryReportsWindow&)>& inWindow) {
        // The lambda runs inside the journal the login opens; openFromJournal then registers the
        // expected window and triggers the journal's action.
        loginAs(roster, ui, word, [&](JournalWindow& journal) { openFromJournal(journal, inWindow); });
        expectScriptPlayed();
        // Fails when any dialog was shown during the session and prints the dialog texts, so an
        // error message cannot pass silently.
        EXPECT_TRUE(ui.dialogs.shown().empty()) << ui.dialogs.texts().join(u'\n').toStdString();
    }

    void openFromJournal(JournalWindow& journal, const std::function<void(SummaryReportsWindow&)>& inWindow) {
        // The expectation is registered before the trigger that shows the form, and the handler
        // works on roster.summaryReports, not on the form argument.
        ui.modal.expect(QStringLiteral("summaryReports"), [&](ui::Form&) { inWindow(*roster.summaryReports); });
        journal.summaryReportsAction->trigger();
    }

    // Presses a report button and keeps the pages its preview shows.
    PreparedReport press(QPushButton* button) {
        // shown stays default-constructed when no preview opens, which is why callers check pages
        // before reading them.
        PreparedReport shown;
        ui.modal.expect(QStringLiteral("Preview"), [&](ui::Form& form) {
            shown = static_cast<reportengine::PreviewWindow&>(form).report();
        });
        button->click();
        return shown;
    }

    static QStringList totalOf(const PreparedReport& report) {
        // The totals row is the second-to-last line of the last page, e.g. {"Итого:", "32.88"} for
        // the workers report; this needs at least one page with two lines, or at() fails.
        const Lines lines = linesOf(report.pages.at(report.pages.size() - 1));
        return lines.at(lines.size() - 2);
    }
};

// The cases cross month and year edges. 8 December gives November, 15 January gives the previous
// December, 31 March gives February, and 1 February gives January; the end is always the first day
// of the current month.
TEST_F(SummaryReportsWindowTest, EveryOpeningPresetsThePreviousCalendarMonth) {
    struct Case { QDate today, from, to; };
    const std::vector<Case> cases{
        {QDate(2026, 12, 8), QDate(2026, 11, 1), QDate(2026, 12, 1)},
        {QDate(2027, 1, 15), QDate(2026, 12, 1), QDate(2027, 1, 1)},
        {QDate(2026, 3, 31), QDate(2026, 2, 1), QDate(2026, 3, 1)},
        {QDate(2026, 2, 1), QDate(2026, 1, 1), QDate(2026, 2, 1)},
    };
    loginAs(roster, ui, planning, [&](JournalWindow& journal) {
        // Every opening happens within one login, so the preset must be recomputed at each opening
        // and not only when the window is first built.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
            ui::setToday(c.today);
            openFromJournal(journal, [&](SummaryReportsWindow& window) {
                EXPECT_EQ(window.periodStartPicker->date(), c.from);
                EXPECT_EQ(window.periodEndPicker->date(), c.to);
                // Moving the start date here shows that the next case gets its own preset rather
                // than 5 May 2020.
                window.periodStartPicker->setDate(QDate(2020, 5, 5));   // forgotten at the next opening
            });
        }
    });
    expectScriptPlayed();
}

TEST_F(SummaryReportsWindowTest, EachButtonPreviewsItsReportOverThePeriodTitledWithTheDates) {
    fillNovember();
    struct Case {
        QPushButton* button;
        QString prefix;
        data::Dataset* dataset;
        QStringList total;
    };
    // Statements run on the connection are recorded while log lives, so the period parameters can
    // be checked after the window closes.
    StatementLog log(dm->connection);
    openReports(planning, [&](SummaryReportsWindow& window) {
        const std::vector<Case> cases{
            {window.workersReportButton, QStringLiteral("   Отчет по рабочим за период с "), &roster.workersReport->reportRows,
             {QStringLiteral("Итого:"), QStringLiteral("32.88")}},
            {window.productsReportButton, QStringLiteral("   Отчет по продукции за период с "), &roster.productsReport->reportRows,
             {QStringLiteral("Итого:"), QStringLiteral("27"), QStringLiteral("23")}},
            {window.detailedWorkersReportButton, QStringLiteral("   Детальный отчет по рабочим за период с "), &roster.detailedWorkersReport->reportRows,
             {QStringLiteral("Итого:"), QStringLiteral("1"), QStringLiteral("24"), QStringLiteral("32.88")}},
            {window.detailedProductsReportButton, QStringLiteral("   Детальный отчет по продукции за период с "), &roster.detailedProductsReport->reportRows,
             {QStringLiteral("Итого:"), QStringLiteral("1"), QStringLiteral("27.75"), QStringLiteral("24"), QStringLiteral("32.88")}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.prefix.toStdString());
            const PreparedReport report = press(c.button);
            // ASSERT stops the case before pages[0] is read from an empty report.
            ASSERT_FALSE(report.pages.empty());
            // The title is the button's prefix followed by both dates as dd.MM.yyyy, with the end
            // shown as the preset 1 December.
            EXPECT_EQ(linesOf(report.pages[0]).front(), QStringList{c.prefix + QStringLiteral("01.11.2026 по 01.12.2026")});
            EXPECT_EQ(totalOf(report), c.total);
            EXPECT_EQ(report.zoom, reportengine::Zoom::FitWidth);
            // Each report closes its dataset again once the preview is done.
            EXPECT_FALSE(c.dataset->isOpen());
        }
    });
    int reads = 0;
    for (const data::Statement& s : log.statements()) {
        // Only the period reads count, that is the statements comparing smena.data with :data2.
        // There is one per button, so four in all.
        if (!s.text.contains(QLatin1String("smena.data<:data2"))) continue;
        ++reads;
        // Both bounds reach the statement exactly as the pickers hold them, with the end date
        // passed unchanged as data2.
        EXPECT_EQ(s.param(QStringLiteral("data1")).toDate(), QDate(2026, 11, 1));
        EXPECT_EQ(s.param(QStringLiteral("data2")).toDate(), QDate(2026, 12, 1));
    }
    EXPECT_EQ(reads, 4);
}

TEST_F(SummaryReportsWindowTest, TheEndDateIsLeftOutAndTheStartDateKept) {
    fillNovember();
    openReports(planning, [&](SummaryReportsWindow& window) {
        window.periodStartPicker->setDate(QDate(2026, 11, 1));   // Петров's 1 November counts
        window.periodEndPicker->setDate(QDate(2026, 11, 30));  // Иванов's 30 November does not
        const PreparedReport report = press(window.detailedWorkersReportButton);
        // Moving the end from 1 December to 30 November drops 30 November. That takes 3 pieces and
        // 0.38 off the full-period totals of 24 and 32.88.
        EXPECT_EQ(totalOf(report), (QStringList{QStringLiteral("Итого:"), QStringLiteral("1"), QStringLiteral("21"),
                                                QStringLiteral("32.50")}));
        // The title still prints the chosen end date, even though rows on that date are left out.
        EXPECT_EQ(linesOf(report.pages[0]).front(),
                  QStringList{QStringLiteral("   Детальный отчет по рабочим за период с 01.11.2026 по 30.11.2026")});
    });
}

TEST_F(SummaryReportsWindowTest, TheChosenProductKindNarrowsTheReportAndAllShowsEveryRow) {
    fillNovember();
    openReports(unrestricted, [&](SummaryReportsWindow& window) {
        // Index 2 is the blanks kind, as the export test marks it.
        window.productKindGroup->setItemIndex(2);
        EXPECT_EQ(totalOf(press(window.productsReportButton)), (QStringList{QStringLiteral("Итого:"), QStringLiteral("8"), QStringLiteral("6")}));
        window.productKindGroup->setItemIndex(1);
        EXPECT_EQ(totalOf(press(window.productsReportButton)), (QStringList{QStringLiteral("Итого:"), QStringLiteral("19"), QStringLiteral("17")}));
        // Index 0 shows all kinds. Its totals are the sums of the other two: 8 + 19 = 27 and 6 +
        // 17 = 23.
        window.productKindGroup->setItemIndex(0);
        EXPECT_EQ(totalOf(press(window.productsReportButton)), (QStringList{QStringLiteral("Итого:"), QStringLiteral("27"), QStringLiteral("23")}));
    });
}

// The production export: one row per product group, operation, product kind and colour, the
// colour named after the operation, the mass in its general form and the good pieces.
TEST_F(SummaryReportsWindowTest, TheProductionExportWritesTheKindsRowsToAWorkbook) {
    fillNovember();
    // TestDesktop collects the files the export writes, which are checked after the window closes.
    testing_support::TestDesktop desktop;
    openReports(unrestricted, [&](SummaryReportsWindow& window) {
        window.productKindGroup->setItemIndex(2);   // blanks
        window.exportButton->click();
        // The button text then carries two counts, both 2 here; for an empty period both are 0.
        EXPECT_EQ(window.exportButton->text(), QStringLiteral("Excel (2 из 2)"));
        // The export closes the period dataset it read.
        EXPECT_FALSE(window.periodProduction.isOpen());
    });
    ASSERT_EQ(desktop.files().size(), 1);
    const testing_support::XlsxSheet sheet = testing_support::readXlsx(desktop.files()[0]).at(0);
    // The sheet holds the header plus one row per group, operation, kind and colour combination,
    // which makes two rows for the blanks.
    ASSERT_EQ(sheet.rowCount(), 3);
    const auto rowText = [&](int row) {
        QStringList cells;
        // Five columns are joined with | so that each row compares as a single string.
        for (int column = 1; column <= 5; ++column) cells << sheet.text(row, column);
        return cells.join(u'|');
    };
    EXPECT_EQ(rowText(1), QStringLiteral("Наименование|Операция|Вид продукции|Коробки|Кол-во"));
    QStringList rows{rowText(2), rowText(3)};
    rows.sort();   // one product group: the statement leaves the order within it open
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Группа А|Покраска (грунт)|Заготовки|5|4"),
                                 QStringLiteral("Группа А|Покраска (цвет: 12)|Заготовки|2.5|2")}));
    // The boxes and count cells must be stored as numbers, not as text.
    EXPECT_TRUE(sheet.at(2, 4)->number && sheet.at(2, 5)->number);
}

// Under the C locale and the department's: group and kind names are text exactly as stored,
// however much they look like numbers, and the boxes stand in the file as the exact decimal of
// the mark's factor times the pieces (0.838 × 10 is 8.38, not 8.380000000000001).
TEST_F(SummaryReportsWindowTest, TheProductionExportWritesNamesAsTextAndBoxesAsExactDecimalsUnderEveryLocale) {
    const int worker = fixtures.worker(QStringLiteral("Иванов И.И."));
    // Names such as "007", "1E5", " 42" and "-3" must stay text. Boxes are massa × pieces: 279.5 ×
    // 1 = 279.5, 0.000001 × 3 = 0.000003, and 1234567.125 × 2 = 2469134.25.
    const struct { const char* group; const char* kind; double massa; int pieces; const char* boxes; } cases[] = {
        {"007", "Сборка", 0.838, 10, "8.38"},
        {"12.50", "1E5", 279.5, 1, "279.5"},
        {" 42", "-3", 0.000001, 3, "0.000003"},
        {"1E5", "12.50", 1234567.125, 2, "2469134.25"},
    };
    // n gives the product codes ШК-1 to ШК-4, so each product is distinct.
    int n = 0;
    for (const auto& c : cases) {
        const qint64 product = fixtures.product(QStringLiteral("ШК-%1").arg(++n), c.massa,
                                                fixtures.group(QString::fromUtf8(c.group)));
        const int oper = fixtures.oper(fixtures.kind(QString::fromUtf8(c.kind)), product, 0);
        fixtures.record({.worker = worker, .product = product, .oper = oper, .day = QDate(2026, 11, 10),
                         .kolvo = c.pieces, .cena = 1});
    }
    // The name passed to kind lands in the operation column, and every row's product kind reads
    // "Готовая продукция".
    QStringList expected;
    for (const auto& c : cases)
        expected << QString::fromUtf8(c.group) + u'|' + QString::fromUtf8(c.kind) + QStringLiteral("|Готовая продукция|") +
                        QString::fromLatin1(c.boxes) + u'|' + QString::number(c.pieces);
    // Sorting both sides makes the check independent of the order the export writes rows in.
    expected.sort();
    for (const char* locale : testing_support::exportLocales) {
        SCOPED_TRACE(locale);
        const testing_support::ProcessLocale running(locale);
        // A fresh desktop per locale keeps the workbook from the previous locale out of the count.
        testing_support::TestDesktop desktop;
        openReports(unrestricted, [&](SummaryReportsWindow& window) { window.exportButton->click(); });
        ASSERT_EQ(desktop.files().size(), 1);
        const std::vector<testing_support::XlsxSheet> sheets = testing_support::readXlsx(desktop.files()[0]);
        ASSERT_EQ(sheets.size(), 1u);
        const testing_support::XlsxSheet& sheet = sheets[0];
        QStringList rows;
        // Row 1 is the header, so data rows start at 2.
        for (int row = 2; row <= sheet.rowCount(); ++row) {
            QStringList cells;
            for (int column = 1; column <= 5; ++column) {
                ASSERT_NE(sheet.at(row, column), nullptr) << row << "/" << column;
                // Columns 1–3 must be text cells and 4–5 numeric cells, whatever their content
                // looks like.
                EXPECT_EQ(sheet.at(row, column)->number, column >= 4) << row << "/" << column;
                cells << sheet.text(row, column);
            }
            rows << cells.join(u'|');
        }
        rows.sort();
        EXPECT_EQ(rows, expected);
    }
}

TEST_F(SummaryReportsWindowTest, AnEmptyPeriodExportsTheHeaderOnly) {
    // No fillNovember here, so the preset period has no rows, yet a file is still written.
    testing_support::TestDesktop desktop;
    openReports(unrestricted, [&](SummaryReportsWindow& window) {
        window.exportButton->click();
        EXPECT_EQ(window.exportButton->text(), QStringLiteral("Excel (0 из 0)"));
    });
    ASSERT_EQ(desktop.files().size(), 1);
    // The single row is the header.
    EXPECT_EQ(testing_support::readXlsx(desktop.files()[0]).at(0).rowCount(), 1);
}

TEST(ProductionExport, NamesTheColourAfterTheOperation) {
    // Colour 0 and negative colours leave the name as it is; 1 adds "(грунт)", and any other
    // positive value adds "(цвет: N)".
    EXPECT_EQ(reports::operationWithColour(QStringLiteral("Покраска"), 0), QStringLiteral("Покраска"));
    EXPECT_EQ(reports::operationWithColour(QStringLiteral("Покраска"), -3), QStringLiteral("Покраска"));
    EXPECT_EQ(reports::operationWithColour(QStringLiteral("Покраска"), 1), QStringLiteral("Покраска (грунт)"));
    EXPECT_EQ(reports::operationWithColour(QStringLiteral("Покраска"), 7), QStringLiteral("Покраска (цвет: 7)"));
}

TEST_F(SummaryReportsWindowTest, TheReportPrintsToPdfFromItsPreview) {
    fillNovember();
    // The PDF lives in a temporary directory that is removed with dir at the end of the test.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    openReports(planning, [&](SummaryReportsWindow& window) {
        ui.modal.expect(QStringLiteral("Preview"), [&](ui::Form& form) {
            // The PDF is saved inside the handler, while the preview form exists.
            EXPECT_TRUE(static_cast<reportengine::PreviewWindow&>(form).saveAsPdf(pdf));
        });
        window.workersReportButton->click();
    });
    QProcess text;
    // pdftotext must be on the PATH. "-" writes the text to standard output, and -layout keeps
    // each line's words together so the title can be matched whole.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // The workers report names the colour as "(RAL: 12)", unlike the export's "(цвет: 12)".
    for (const QString& expected : {QStringLiteral("Отчет по рабочим за период с 01.11.2026 по 01.12.2026"),
                                    QStringLiteral("Иванов И.И."), QStringLiteral("Группа Б"),
                                    QStringLiteral("(RAL: 12)"), QStringLiteral("27.88"), QStringLiteral("Итого:"),
                                    QStringLiteral("32.88")})
        EXPECT_TRUE(printed.contains(expected)) << expected.toStdString() << "\n" << printed.toStdString();
}

struct RoleCase {
    const char* word;
    bool allReports;      // every report button but the detailed one by products, and the export
    // A value of 0 or more is the kind the role is held to.
    int fixedKind;        // -1: the kind is free to choose
};

class SummaryReportsRoleTest : public SummaryReportsWindowTest,
                               public ::testing::WithParamInterface<RoleCase> {};

TEST_P(SummaryReportsRoleTest, TheRoleDecidesWhatTheWindowOffers) {
    fillNovember();
    const RoleCase role = GetParam();
    openReports(QString::fromLatin1(role.word), [&](SummaryReportsWindow& window) {
        // These four buttons follow allReports together; the detailed products report and exit
        // stay enabled for every role.
        for (QPushButton* button : {window.detailedWorkersReportButton, window.productsReportButton, window.workersReportButton, window.exportButton})
            EXPECT_EQ(button->isEnabled(), role.allReports) << button->objectName().toStdString();
        EXPECT_TRUE(window.detailedProductsReportButton->isEnabled());
        EXPECT_TRUE(window.exitButton->isEnabled());
        // A fixed kind disables the choice and presets it to that index.
        EXPECT_EQ(window.productKindGroup->isEnabled(), role.fixedKind < 0);
        if (role.fixedKind >= 0) {
            EXPECT_EQ(window.productKindGroup->itemIndex(), role.fixedKind);
        }
        // A role held to kind 1 sees only that kind's totals; every other role sees all kinds.
        const QStringList expected =
            role.fixedKind == 1
                ? QStringList{QStringLiteral("Итого:"), QStringLiteral("1"), QStringLiteral("20.25"), QStringLiteral("18"), QStringLiteral("17.88")}
                : QStringList{QStringLiteral("Итого:"), QStringLiteral("1"), QStringLiteral("27.75"), QStringLiteral("24"), QStringLiteral("32.88")};
        EXPECT_EQ(totalOf(press(window.detailedProductsReportButton)), expected);
    });
}

INSTANTIATE_TEST_SUITE_P(Roles, SummaryReportsRoleTest,
                         ::testing::Values(RoleCase{"plivar", true, -1}, RoleCase{"brunzel", false, -1},
                                           RoleCase{"tovik", false, 1}, RoleCase{"61730482", true, -1}));

}  // namespace
