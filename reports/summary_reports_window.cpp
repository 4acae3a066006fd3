/*
 * Dialog that collects a period and a product kind and starts the four period reports and a
 * spreadsheet export. Each report button goes through runReport, which builds a ReportRequest and
 * calls previewPeriod on the matching form held by Roster. The export reads periodProduction with
 * the same period and kind filter and writes it through the basic spreadsheet writer, showing
 * progress on the button. The four report buttons and the export button go through ui::guarded;
 * the exit button rejects the dialog.
 */
#include "reports/summary_reports_window.h"

#include "data/data_module.h"
#include "data/sql_text.h"
#include "reports/detailed_products_report_layout.h"
#include "reports/detailed_workers_report_layout.h"
#include "reports/period_report_form.h"
#include "reports/production_export.h"
#include "reports/products_report_layout.h"
#include "reports/workers_report_layout.h"
#include "spreadsheet/program.h"
#include "ui/date_picker.h"
#include "ui/guard.h"
#include "ui/radio_group.h"
#include "ui/roster.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

SummaryReportsWindow::SummaryReportsWindow(Roster& roster)
    : ui::Form(QStringLiteral("summaryReports"), QStringLiteral("Отчеты (8)")),
      periodProduction(roster.dataModule->connection, reports::productionSql()),
      roster_(roster) {
    // Field sizes of 50 and 100 for vid and nom, the same as those set for the report datasets.
    periodProduction.setFieldSize(QStringLiteral("vid"), 50);
    periodProduction.setFieldSize(QStringLiteral("nom"), 100);
    productKindGroup = new ui::RadioGroup(
        QStringLiteral("productKindGroup"), QStringLiteral("Вид продукции"),
        {QStringLiteral("Все"), QStringLiteral("Готовая продукция"), QStringLiteral("Заготовки")}, this);
    // The item index is passed on unchanged as the product kind, so the order of the items must
    // match ProductKind: "Все" is 0, AllKinds.
    productKindGroup->setItemIndex(0);

    auto* period = new QGroupBox(QStringLiteral("Период отбора"), this);
    period->setObjectName(QStringLiteral("periodGroup"));
    periodStartPicker = new ui::DatePicker(QStringLiteral("periodStartPicker"), period);
    periodEndPicker = new ui::DatePicker(QStringLiteral("periodEndPicker"), period);
    auto* periodLayout = new QGridLayout(period);
    periodLayout->addWidget(ui::makeLabel(period, QStringLiteral("с"), periodStartPicker), 0, 0);
    periodLayout->addWidget(periodStartPicker, 0, 1);
    periodLayout->addWidget(ui::makeLabel(period, QStringLiteral("по"), periodEndPicker), 1, 0);
    periodLayout->addWidget(periodEndPicker, 1, 1);

    workersReportButton = ui::makeButton(this, QStringLiteral("workersReportButton"), QStringLiteral("Отчет по рабочим"));
    productsReportButton = ui::makeButton(this, QStringLiteral("productsReportButton"), QStringLiteral("Отчет по продукции"));
    detailedWorkersReportButton = ui::makeButton(this, QStringLiteral("detailedWorkersReportButton"), QStringLiteral("Детальный отчет по рабочим"));
    detailedProductsReportButton = ui::makeButton(this, QStringLiteral("detailedProductsReportButton"), QStringLiteral("Детальный отчет по продукции"));
    exportButton = ui::makeButton(this, QStringLiteral("exportButton"), QStringLiteral("Excel (0 из 0)"));
    exitButton = ui::makeButton(this, QStringLiteral("exitButton"), QStringLiteral("Выход"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(productKindGroup);
    layout->addWidget(period);
    for (QPushButton* button : {workersReportButton, productsReportButton, detailedWorkersReportButton, detailedProductsReportButton, exportButton, exitButton})
        layout->addWidget(button);
    // The window takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each click handler is wrapped by ui::guarded rather than connected to the method directly.
    connect(workersReportButton, &QPushButton::clicked, this, ui::guarded([this] { showWorkersReport(); }));
    connect(productsReportButton, &QPushButton::clicked, this, ui::guarded([this] { showProductsReport(); }));
    connect(detailedWorkersReportButton, &QPushButton::clicked, this, ui::guarded([this] { showDetailedWorkersReport(); }));
    connect(detailedProductsReportButton, &QPushButton::clicked, this, ui::guarded([this] { showDetailedProductsReport(); }));
    connect(exportButton, &QPushButton::clicked, this, ui::guarded([this] { exportProduction(); }));
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
}

void SummaryReportsWindow::presetPeriod(const QDate& today) {
    // For any day of month M, the start becomes day 1 of M-1 and the end becomes day 1 of M;
    // addMonths carries January back into December of the year before.
    const QDate thisMonth(today.year(), today.month(), 1);
    periodStartPicker->setDate(thisMonth.addMonths(-1));
    periodEndPicker->setDate(thisMonth);
}

void SummaryReportsWindow::showWorkersReport() {
    runReport(*roster_.workersReport, QStringLiteral("   Отчет по рабочим за период с "));
}

void SummaryReportsWindow::showProductsReport() {
    runReport(*roster_.productsReport, QStringLiteral("   Отчет по продукции за период с "));
}

void SummaryReportsWindow::showDetailedWorkersReport() {
    runReport(*roster_.detailedWorkersReport, QStringLiteral("   Детальный отчет по рабочим за период с "));
}

void SummaryReportsWindow::showDetailedProductsReport() {
    runReport(*roster_.detailedProductsReport, QStringLiteral("   Детальный отчет по продукции за период с "));
}

void SummaryReportsWindow::runReport(PeriodReportForm& report, const QString& prefix) {
    const QString format = QStringLiteral("dd.MM.yyyy");
    reports::ReportRequest request;
    request.from = periodStartPicker->date();
    request.to = periodEndPicker->date();
    request.productKind = productKindGroup->itemIndex();
    // The title prints the end date as picked, although the query leaves that day out.
    request.title = prefix + request.from.toString(format) + QStringLiteral(" по ") + request.to.toString(format);
    report.previewPeriod(request);
}

void SummaryReportsWindow::exportProduction() {
    // Closed first so that the new parameters and filter take effect on the open below, as in
    // preparePeriod.
    periodProduction.close();
    periodProduction.setParam(QStringLiteral("data1"), periodStartPicker->date());
    periodProduction.setParam(QStringLiteral("data2"), periodEndPicker->date());
    reports::applyProductKind(periodProduction, productKindGroup->itemIndex());
    periodProduction.open();
    // The guard closes the rows when the method leaves, whether the export returns normally or
    // throws.
    const auto closeRows = qScopeGuard([this] { periodProduction.close(); });
    // The callback rewrites the button as "Excel (written из total)" after each step, in the same
    // form as the "Excel (0 из 0)" it starts with.
    reports::exportProduction(periodProduction, spreadsheet::basicWriter(), [this](int written, int total) {
        exportButton->setText(QStringLiteral("Excel (") + sql::integer(written) + QStringLiteral(" из ") +
                         sql::integer(total) + u')');
    });
}
