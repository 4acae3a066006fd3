/*
 * Builds the detailed report by workers and the form that owns its rows.
 * detailedWorkersReportLayout starts from the shared page and title group, adds one shaded group
 * keyed on fio with its subtotal footer, and fills the detail band. The constructor hands that
 * layout to PeriodReportForm and binds reportRows to the data module's connection with
 * detailedWorkersReportQuery. The group restarts on each new fio, so the rows must come ordered by
 * fio; the query orders by fio first.
 */
#include "reports/detailed_workers_report_layout.h"

#include "data/data_module.h"
#include "reports/period_report_bands.h"
#include "reports/report_queries.h"
#include "ui/roster.h"

namespace reports {

using namespace reportengine;

Layout detailedWorkersReportLayout() {
    // The report total sums brk, kolvo and summa without resetting, with "Итого:" at 106 mm; only
    // the earnings get the two-decimal mask.
    Layout layout = periodLayout(titleGroup(
        {heading(124, 9, QStringLiteral("Брак")), heading(133, 24, QStringLiteral("Количество")),
         heading(157, 33, QStringLiteral("Сумма"))},
        totalBand(106, {total(132, 13, QStringLiteral("brk")), total(145, 21, QStringLiteral("kolvo")),
                        total(166, 24, QStringLiteral("summa"), QStringLiteral("#0.00"))})));
    // One name serves both the footer band and its subtotals, so the elements come out as
    // QRBand4.brk, QRBand4.kolvo and QRBand4.summa.
    const QString footer = QStringLiteral("QRBand4");
    layout.groups.push_back(keyGroup(
        QStringLiteral("QRGroup3"), QStringLiteral("fio"), true,
        subtotalBand(footer, {subtotal(footer, 128, 18, QStringLiteral("brk")),
                              subtotal(footer, 146, 24, QStringLiteral("kolvo")),
                              subtotal(footer, 170, 20, QStringLiteral("summa"), QStringLiteral("#0.00"))})));
    // The columns run edge to edge across the 190 mm body: 0+43=43, 43+31=74, 74+17=91, 91+37=128,
    // 128+18=146, 146+24=170, 170+20=190.
    layout.detail = detailBand({
        field(QStringLiteral("marka"), 0, 43, QStringLiteral("marka")),
        paddedTextField(QStringLiteral("vid"), 43, 31, Align::Center),
        field(QStringLiteral("color"), 74, 17, QStringLiteral("color"), Align::Center),
        expression(QStringLiteral("kind"), 91, 37, productKindText),
        field(QStringLiteral("brk"), 128, 18, QStringLiteral("brk"), Align::Center),
        field(QStringLiteral("kolvo"), 146, 24, QStringLiteral("kolvo"), Align::Center),
        masked(field(QStringLiteral("summa"), 170, 20, QStringLiteral("summa"), Align::Center), QStringLiteral("#0.00")),
    });
    return layout;
}

}  // namespace reports

DetailedWorkersReportLayout::DetailedWorkersReportLayout(Roster& roster)
    : PeriodReportForm(QStringLiteral("detailedWorkersReport"), QStringLiteral("Form20"), reports::detailedWorkersReportLayout()),
      reportRows(roster.dataModule->connection, reports::detailedWorkersReportQuery()) {
    for (const char* name : {"fio", "marka", "vid"}) reportRows.setFieldSize(QString::fromLatin1(name), 50);
}
