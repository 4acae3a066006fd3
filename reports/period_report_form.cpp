/*
 * Runs a period report through a form that holds a fixed layout and a dataset supplied by its
 * subclass. preparePeriod closes the dataset, sets the period parameters and the product-kind
 * filter, reopens it, sets the title, prepares the pages and closes it again. previewPeriod shows
 * those pages in the form's modal preview. applyProductKind is shared with the summary window's
 * export, so that both read the same rows for a given kind.
 */
#include "reports/period_report_form.h"

#include "data/dataset.h"
#include "reportengine/prepared_report.h"
#include "reportengine/preview_window.h"
#include "reportengine/rows.h"
#include "ui/modal.h"

namespace reports {

void applyProductKind(data::Dataset& dataset, int productKind) {
    // Only 1 and 2 filter: 1 gives "naimen=0" and 2 gives "naimen=1". Zero, like any other value,
    // turns filtering off.
    if (productKind == FinishedProducts || productKind == Blanks) {
        dataset.setFilter(productKind == FinishedProducts ? QStringLiteral("naimen=0") : QStringLiteral("naimen=1"));
        dataset.setFiltered(true);
    } else {
        dataset.setFiltered(false);
    }
}

}  // namespace reports

PeriodReportForm::PeriodReportForm(const QString& name, const QString& caption, reportengine::Layout layout)
    : ui::Form(name, caption), reportLayout(std::move(layout)), preview(new reportengine::PreviewWindow(this)) {}

PeriodReportForm::~PeriodReportForm() = default;

reportengine::PreparedReport PeriodReportForm::preparePeriod(const reports::ReportRequest& request) {
    data::Dataset& dataset = reportDataset();
    // A dataset left open by a failed run would otherwise show its old rows.
    dataset.close();
    // The parameters and the filter must be set while the dataset is closed, so that the open
    // below reads with them.
    dataset.setParam(QStringLiteral("data1"), request.from);
    dataset.setParam(QStringLiteral("data2"), request.to);
    reports::applyProductKind(dataset, request.productKind);
    dataset.open();
    // The title is written into the stored layout itself, so it stays there until the next run
    // replaces it.
    reportLayout.setCaption(QStringLiteral("titleLabel"), request.title);
    reportengine::PreparedReport report = reportengine::prepare(reportLayout, reportengine::DatasetRows(dataset));
    dataset.close();
    return report;
}

void PeriodReportForm::previewPeriod(const reports::ReportRequest& request) {
    preview->setReport(preparePeriod(request));
    ui::showModal(*preview);
}
