// The printed timesheet: its dataset, the month caption, the header on every page, the total of
// a row with empty days, the fit between the margins, and the PDF saved from the preview.

#include "data/data_module.h"
#include "journal/journal_window.h"
#include "reportengine/preview_window.h"
#include "tests/support/login.h"
#include "tests/support/program_fixture.h"
#include "timesheet/timesheet_print_layout.h"
#include "timesheet/timesheet_rebuild.h"
#include "timesheet/timesheet_window.h"
#include "ui/clock.h"
#include "ui/date_picker.h"

#include <QAction>
#include <QComboBox>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

using testing_support::exec;
using testing_support::Fixtures;
using testing_support::loginAs;
using testing_support::ProgramTest;
using testing_support::StatementLog;
using reportengine::PreparedReport;

class TimesheetPrintTest : public ProgramTest {
protected:
    // Fixes today at 8 December 2026, so the clock plays no part. printNovember sets the journal
    // date explicitly.
    TimesheetPrintTest() { ui::setToday(QDate(2026, 12, 8)); }

    // Each record gets a new color from nextColor and uses the product and operation of basics.
    void record(int worker, const QDate& day, int shift, int hours) {
        fixtures.record({.worker = worker, .product = basics.product, .oper = basics.oper, .day = day,
                         .shift = shift, .color = nextColor++, .time = hours});
    }

    // Presses "Печать" on the timesheet of November 2026 and keeps the pages the preview shows.
    PreparedReport printNovember(const QString& pdfPath = {}) {
        // Stays empty if the preview never appears, and the page-count assertions then fail.
        PreparedReport shown;
        loginAs(roster, ui, QStringLiteral("61730482"), [&](JournalWindow& journal) {
            // A date inside November 2026. The caption "Ноябрь 2026 г." and the parameters mnth=11
            // and yea=2026 checked below follow from it.
            journal.datePicker->setDate(QDate(2026, 11, 20));
            // Both handlers are queued before their trigger. The preview's handler is queued
            // inside the timesheet's handler, just before printButton is clicked.
            ui.modal.expect(QStringLiteral("timesheet"), [&](ui::Form&) {
                ui.modal.expect(QStringLiteral("Preview"), [&](ui::Form& form) {
                    auto& preview = static_cast<reportengine::PreviewWindow&>(form);
                    // The report is copied while the preview is still open.
                    shown = preview.report();
                    // A PDF is saved only when a path is given. Only the long-month test passes
                    // one.
                    if (!pdfPath.isEmpty()) EXPECT_TRUE(preview.saveAsPdf(pdfPath));
                });
                roster.timesheet->printButton->click();
            });
            journal.timesheetAction->trigger();
        });
        expectScriptPlayed();
        // The monthHours dataset must be closed again once printing is over.
        EXPECT_FALSE(roster.timesheetPrint->monthHours.isOpen());
        return shown;
    }

    Fixtures::Basics basics = fixtures.basics();
    int nextColor = 0;
};

// Builds 33 texts: the month caption, the days 1 to 31, and "Итого". Every page starts with this
// header.
QStringList headerTexts() {
    QStringList texts{QStringLiteral("Ноябрь 2026 г.")};
    for (int day = 1; day <= 31; ++day) texts << QString::number(day);
    return texts << QStringLiteral("Итого");
}

TEST_F(TimesheetPrintTest, PrintsEveryShiftsHoursPerNameWithTheTotalOfTheFilledDays) {
    const int other = fixtures.worker(QStringLiteral("Петров П.П."));
    record(basics.worker, QDate(2026, 11, 2), 1, 8);
    record(basics.worker, QDate(2026, 11, 2), 2, 2);
    record(basics.worker, QDate(2026, 11, 3), 4, 3);   // overtime is printed too
    record(other, QDate(2026, 11, 30), 3, 9);
    // The print reads accounts_dep.h_tabel, so the table is filled from the records first.
    timesheet::rebuildMonth(*dm, roster.timesheet->dayHours, 11, QStringLiteral("2026"));

    // Logging starts after the rebuild, so only the printing statements are captured.
    StatementLog log(dm->connection);
    const PreparedReport report = printNovember();
    ASSERT_EQ(report.pages.size(), 1u);
    QStringList expected = headerTexts();
    // The name comes first, then one text per day. Day 2 holds 10, the sum of shift 1's 8 and
    // shift 2's 2. Day 3 holds the 3 overtime hours. The row is padded to 32 texts, and its total
    // is 13.
    QStringList ivanov{QStringLiteral("Иванов И.И."), QString(), QStringLiteral("10"), QStringLiteral("3")};
    while (ivanov.size() < 32) ivanov << QString();
    // The name plus 29 empty days, then 9 on day 30 and an empty day 31.
    QStringList petrov{QStringLiteral("Петров П.П.")};
    while (petrov.size() < 30) petrov << QString();
    petrov << QStringLiteral("9") << QString();
    // The final "1" is the page number, which is the last text on a page.
    expected << ivanov << QStringLiteral("13") << petrov << QStringLiteral("9") << QStringLiteral("1");
    EXPECT_EQ(report.pages[0].texts(), expected);

    // Picks the statement that sums the day columns. Dereferencing assumes the print sent one.
    const auto print = *std::find_if(log.statements().begin(), log.statements().end(), [](const data::Statement& s) {
        return s.text.contains(QLatin1String("sum(d1) as sd1"));
    });
    QString sums;
    // Builds ",sum(d1) as sd1" through ",sum(d31) as sd31" to match the statement's column list.
    for (int d = 1; d <= 31; ++d) sums += QStringLiteral(",sum(d%1) as sd%1").arg(d);
    EXPECT_EQ(print.text, "select person.s_caption fio" + sums +
                              " from accounts_dep.h_tabel, cmn_contractor.person person where\n"
                              "h_tabel.w_id=person.s_code::t_integer and month=:mnth and\n"
                              "year=:yea group by fio order by fio");
    EXPECT_EQ(print.param(QStringLiteral("mnth")).toInt(), 11);
    EXPECT_EQ(print.param(QStringLiteral("yea")).toInt(), 2026);
}

TEST_F(TimesheetPrintTest, AnEmptyMonthStillPrintsItsHeader) {
    const PreparedReport report = printNovember();
    ASSERT_EQ(report.pages.size(), 1u);
    // Even with no rows, the page carries the header and page number 1.
    EXPECT_EQ(report.pages[0].texts(), headerTexts() << QStringLiteral("1"));
    EXPECT_TRUE(report.page.landscape);
    EXPECT_EQ(report.zoom, reportengine::Zoom::FitPage);
}

TEST_F(TimesheetPrintTest, ALongMonthRepeatsTheHeaderOnEveryPageAndFitsBetweenTheMargins) {
    // Inserts 80 people with long names, enough to span pages and to test that the name column
    // stays within the margins.
    exec(dm->connection, QStringLiteral(
        "insert into accounts_dep.person (fio, s_staffpos_hl) select 'Работник ' || lpad(g::text, 2, '0') || "
        "' с очень длинной фамилией и инициалами', 'Цех' from generate_series(1, 80) g"));
    // Each person gets d1=8 and d31=12, so every row total is 20.
    exec(dm->connection, QStringLiteral(
        "insert into accounts_dep.h_tabel (w_id, smena, month, year, d1, d31) "
        "select id, 1, 11, 2026, 8, 12 from accounts_dep.person where fio like 'Работник%'"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("timesheet.pdf"));
    const PreparedReport report = printNovember(pdf);
    // The 80 rows fill pages of 35, 35 and 10.
    ASSERT_EQ(report.pages.size(), 3u);   // 35 rows under the header on a page
    int rows = 0;
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const QStringList texts = report.pages[p].texts();
        EXPECT_EQ(texts.mid(0, 33), headerTexts());
        // The page number is the last text on each page: 1, 2, 3.
        EXPECT_EQ(texts.last(), QString::number(p + 1));
        for (const reportengine::PlacedItem& item : report.pages[p].items) {
            // Every placed item must lie within 10 on the left, 287 on the right and 200 at the
            // bottom. The 1e-9 allows for floating-point error.
            EXPECT_GE(item.rect.left(), 10 - 1e-9);
            EXPECT_LE(item.rect.right(), 287 + 1e-9) << item.name.toStdString();
            EXPECT_LE(item.rect.bottom(), 200 + 1e-9);
            if (item.name == QLatin1String("summ")) {
                ++rows;
                EXPECT_EQ(item.text, QStringLiteral("20"));
            }
        }
    }
    EXPECT_EQ(rows, 80);

    // Runs the external pdfinfo and pdftotext tools on the saved file, so they must be installed
    // where the test runs.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished();
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+3\\n")));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    text.waitForFinished();
    // pdftotext separates pages with form feeds, so splitting on them yields one string per page.
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 3);
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains(QStringLiteral("Ноябрь 2026 г."))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Итого")));
    }
    // Rows are ordered by name and lpad makes the numbers two digits, so "Работник 80" comes last,
    // on page 3.
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Работник 80")));
}

}  // namespace
