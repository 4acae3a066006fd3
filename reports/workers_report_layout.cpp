/*
 * Builds the report by workers and the form that owns its rows. workersReportLayout nests two
 * keyed groups, a shaded one on fio and a plain one on nom, each with its own subtotal footer,
 * over detail lines per product kind, operation kind and colour. The constructor binds reportRows
 * to workersReportQuery, whose order by fio and izdel.nom matches this nesting.
 */
#include "reports/workers_report_layout.h"

#include "data/data_module.h"
#include "reports/period_report_bands.h"
#include "reports/report_queries.h"
#include "ui/roster.h"

namespace reports {

using namespace reportengine;

Layout workersReportLayout() {
    // No column headings; the report total holds only the earnings, with "Итого:" at 138 mm.
    Layout layout = periodLayout(titleGroup(
        {}, totalBand(138, {total(161, 29, QStringLiteral("summa"), QStringLiteral("#0.00"))})));
    // The outer worker group is shaded; its footer sums only summa, with two decimals.
    layout.groups.push_back(keyGroup(
        QStringLiteral("QRGroup2"), QStringLiteral("fio"), true,
        subtotalBand(QStringLiteral("QRBand3"),
                     {subtotal(QStringLiteral("QRBand3"), 163, 27, QStringLiteral("summa"), QStringLiteral("#0.00"))})));
    // The inner nom group is unshaded and sums pieces and earnings, with the earnings to three
    // decimals like the detail lines.
    layout.groups.push_back(keyGroup(
        QStringLiteral("QRGroup3"), QStringLiteral("nom"), false,
        subtotalBand(QStringLiteral("QRBand4"),
                     {subtotal(QStringLiteral("QRBand4"), 138, 25, QStringLiteral("kolvo")),
                      subtotal(QStringLiteral("QRBand4"), 163, 27, QStringLiteral("summa"), QStringLiteral("#0.000"))})));
    // The columns cover the body from 13 mm: 13+44=57, 57+45=102, 102+36=138, 138+25=163,
    // 163+27=190.
    layout.detail = detailBand({
        expression(QStringLiteral("kind"), 13, 44, productKindText),
        paddedTextField(QStringLiteral("vid"), 57, 45, Align::Center),
        expression(QStringLiteral("colorText"), 102, 36, colorText),
        field(QStringLiteral("kolvo"), 138, 25, QStringLiteral("kolvo"), Align::Center),
        masked(field(QStringLiteral("summa"), 163, 27, QStringLiteral("summa"), Align::Center), QStringLiteral("#0.000")),
    });
    return layout;
}

}  // namespace reports

WorkersReportLayout::WorkersReportLayout(Roster& roster)
    : PeriodReportForm(QStringLiteral("workersReport"), QStringLiteral("Form16"), reports::workersReportLayout()),
      reportRows(roster.dataModule->connection, reports::workersReportQuery()) {
    reportRows.setFieldSize(QStringLiteral("fio"), 50);
    reportRows.setFieldSize(QStringLiteral("vid"), 50);
    reportRows.setFieldSize(QStringLiteral("nom"), 100);
}
