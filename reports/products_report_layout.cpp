/*
 * Builds the report by products and the form that owns its rows. productsReportLayout adds one
 * shaded group keyed on nom, with box and piece subtotals, under the shared title. The detail
 * lines name the product kind, the operation kind and the colour through the shared expressions.
 * The constructor binds reportRows to productsReportQuery, which orders by izdel.nom to match the
 * group key.
 */
#include "reports/products_report_layout.h"

#include "data/data_module.h"
#include "reports/period_report_bands.h"
#include "reports/report_queries.h"
#include "ui/roster.h"

namespace reports {

using namespace reportengine;

Layout productsReportLayout() {
    // The report total prints the boxes with mask "#0", as whole numbers, and the pieces without a
    // mask.
    Layout layout = periodLayout(titleGroup(
        {heading(136, 27, QStringLiteral("Коробки")), heading(165, 25, QStringLiteral("Количество"))},
        totalBand(106, {total(131, 30, QStringLiteral("mass"), QStringLiteral("#0")),
                        total(161, 29, QStringLiteral("kolvo"))})));
    // The group footer sums mass and kolvo per nom and starts them again for the next group.
    layout.groups.push_back(keyGroup(
        QStringLiteral("QRGroup3"), QStringLiteral("nom"), true,
        subtotalBand(QStringLiteral("QRBand4"),
                     {subtotal(QStringLiteral("QRBand4"), 134, 29, QStringLiteral("mass")),
                      subtotal(QStringLiteral("QRBand4"), 163, 27, QStringLiteral("kolvo"))})));
    // The detail starts at 13 mm, leaving the left edge under the group's name blank: 13+42=55,
    // 55+38=93, 93+41=134, 134+29=163, 163+27=190.
    layout.detail = detailBand({
        expression(QStringLiteral("kind"), 13, 42, productKindText),
        paddedTextField(QStringLiteral("vid"), 55, 38, Align::Center),
        expression(QStringLiteral("colorText"), 93, 41, colorText),
        field(QStringLiteral("mass"), 134, 29, QStringLiteral("mass"), Align::Center),
        field(QStringLiteral("kolvo"), 163, 27, QStringLiteral("kolvo"), Align::Center),
    });
    return layout;
}

}  // namespace reports

ProductsReportLayout::ProductsReportLayout(Roster& roster)
    : PeriodReportForm(QStringLiteral("productsReport"), QStringLiteral("Form17"), reports::productsReportLayout()),
      reportRows(roster.dataModule->connection, reports::productsReportQuery()) {
    reportRows.setFieldSize(QStringLiteral("vid"), 50);
    reportRows.setFieldSize(QStringLiteral("nom"), 100);
}
