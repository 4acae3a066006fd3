/*
 * Lays out the printed timesheet as report bands and fills it with one month's hours. printLayout
 * builds the repeated header with caption and day titles, a detail band per dataset row and a
 * page-number footer, all kept in reportLayout. prepareMonth reopens monthHours with the month and
 * year and sets the caption before preparing the pages, since prepare reads both; previewMonth
 * hands the pages to the preview window and shows it modally.
 */
#include "timesheet/timesheet_print_layout.h"

#include "data/data_module.h"
#include "data/timesheet_queries.h"
#include "reportengine/format.h"
#include "reportengine/prepared_report.h"
#include "reportengine/preview_window.h"
#include "reportengine/rows.h"
#include "ui/modal.h"
#include "ui/roster.h"

namespace timesheet {

namespace {

using namespace reportengine;
using C = PrintColumns;

const QColor dottedGrey(128, 128, 128);

// Left edge of a day's slot: day 1 at 61 mm, day 31 at 61 + 30 × 6.6 = 259 mm, whose slot ends at
// 265.6 mm, where the total begins.
double dayX(int day) { return C::firstDay + (day - 1) * C::dayPitch; }

// Every day of the row; an empty day counts 0, so one empty day does not empty the total.
QVariant rowTotal(const RowView& row) {
    data::Decimal total;
    for (int day = 1; day <= 31; ++day)
        total = total.plus(row.number(QStringLiteral("sd%1").arg(day))).value_or(total);
    return QVariant::fromValue(total);
}

Band header() {
    Band band{QStringLiteral("QRGroup1"), Band::Kind::GroupHeader, 6};
    band.lineAbove = band.lineBelow = true;
    const Font bold{9, true};
    band.elements.push_back(label(QStringLiteral("captionLabel"), 0, C::nameWidth, QStringLiteral("Данные за:"), Align::Left, bold));
    for (int day = 1; day <= 31; ++day) {
        const double x = dayX(day);
        band.elements.push_back(label(QStringLiteral("day%1").arg(day), x, C::dayPitch, QString::number(day), Align::Center, bold));
        // A dotted divider at each day's left edge, down the band's full height.
        band.elements.push_back(line(x, 0, x, band.height, dottedGrey, Qt::DotLine));
    }
    band.elements.push_back(line(C::totalX, 0, C::totalX, band.height, dottedGrey, Qt::DotLine));
    band.elements.push_back(label(QStringLiteral("total"), C::totalX, C::totalWidth, QStringLiteral("Итого"), Align::Center, bold));
    return band;
}

Band detail() {
    Band band{QStringLiteral("QRBand1"), Band::Kind::Detail, 5};
    band.lineAbove = band.lineBelow = true;
    band.elements.push_back(field(QStringLiteral("fio"), 0.5, C::nameWidth - 0.5, QStringLiteral("fio")));
    for (int day = 1; day <= 31; ++day) {
        const double x = dayX(day);
        const QString name = QStringLiteral("sd%1").arg(day);
        // The 5 mm field sits centred in its 6.6 mm slot, 0.8 mm in from the slot's left edge.
        band.elements.push_back(field(name, x + (C::dayPitch - C::dayWidth) / 2, C::dayWidth, name, Align::Center));
        // Only odd days draw lines, at both their edges; the even day between shares them, so 16
        // days × 2 lines cover all 32 slot edges once each, the last at the total's left edge.
        if (day % 2 == 1) {
            band.elements.push_back(line(x, 0, x, band.height));
            band.elements.push_back(line(x + C::dayPitch, 0, x + C::dayPitch, band.height));
        }
    }
    band.elements.push_back(expression(QStringLiteral("summ"), C::totalX, C::totalWidth, rowTotal, Align::Center));
    return band;
}

}  // namespace

Layout printLayout() {
    Layout layout;
    layout.page.landscape = true;
    layout.zoom = Zoom::FitPage;
    Group group;
    group.header = header();
    group.repeatOnEveryPage = true;
    layout.groups.push_back(std::move(group));
    layout.detail = detail();
    Band footer{QStringLiteral("QRBand2"), Band::Kind::PageFooter, 6};
    // The number spans 245.6 to 277 mm, reaching 20 mm to the left of the total's column.
    footer.elements.push_back(pageNumber(QStringLiteral("PAGENUMBER"), C::totalX - 20, C::totalWidth + 20));
    layout.pageFooter = std::move(footer);
    return layout;
}

}  // namespace timesheet

TimesheetPrintLayout::TimesheetPrintLayout(Roster& roster)
    : ui::Form(QStringLiteral("timesheetPrint"), QStringLiteral("Form15")),
      monthHours(roster.dataModule->connection, data::timesheetPrintQuery()),
      reportLayout(timesheet::printLayout()),
      preview(new reportengine::PreviewWindow(this)),
      roster_(roster) {
    monthHours.setFieldSize(QStringLiteral("fio"), 254);
}

reportengine::PreparedReport TimesheetPrintLayout::prepareMonth(int month, int year, const QString& caption) {
    monthHours.close();
    monthHours.setParam(QStringLiteral("mnth"), month);
    monthHours.setParam(QStringLiteral("yea"), year);
    monthHours.open();
    reportLayout.setCaption(QStringLiteral("captionLabel"), caption);
    reportengine::PreparedReport report = reportengine::prepare(reportLayout, reportengine::DatasetRows(monthHours));
    monthHours.close();
    return report;
}

void TimesheetPrintLayout::previewMonth(int month, int year, const QString& caption) {
    preview->setReport(prepareMonth(month, year, caption));
    ui::showModal(*preview);
}
