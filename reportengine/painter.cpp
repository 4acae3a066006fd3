/*
 * Draws a prepared report's pages, whose items are placed in millimetres, onto any painter target:
 * the on-screen page view, a printer, or a PDF built in memory. paintPage maps each item's
 * rectangle onto the target with separate horizontal and vertical scales, and skips items outside
 * the visible area. print and savePdf paint a chosen list of pages onto a paged device one sheet
 * after another. They turn every failure into an OutputError carrying a message for the user.
 */
#include "reportengine/painter.h"

#include "reportengine/text_fit.h"
#include "reportengine/whole_file.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace reportengine {

namespace {

// Any alignment other than Center or Right is drawn left-aligned; all text is centred vertically.
int alignmentFlags(Align align) {
    switch (align) {
    case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

// Points become millimetres (×25.4/72) and then device pixels. For example, 10 pt at 4 px/mm is
// about 3.53 mm, which rounds to 14.
QFont fontOf(const Font& font, double pixelsPerMm) {
    return reportFont(qRound(font.pointSize * 25.4 / 72.0 * pixelsPerMm), font.bold);
}

// Between a text made to fit and the text of the next column.
constexpr double gapMm = 0.5;

// The text whole inside its box: smaller, or on more lines, when it is longer than the box.
void drawText(QPainter& painter, const QRectF& box, const PlacedItem& item, const QFont& font, double pixelsPerMm) {
    // Only the fitting is done in the narrowed box; the text is drawn in the full box, so the gap
    // stays free on the right.
    const FittedText fitted = fitText(item.text, box.adjusted(0, 0, -gapMm * pixelsPerMm, 0), font, painter.device());
    painter.setPen(item.color);
    painter.setFont(fitted.font);
    painter.drawText(box, alignmentFlags(item.align) | (fitted.wrapped ? Qt::TextWordWrap : 0), item.text);
}

}  // namespace

void paintPage(const PreparedReport& report, int index, QPainter& painter, const QRectF& target,
               const QRectF& visible) {
    // Fonts and pen widths follow sx alone, so a target with another aspect ratio stretches
    // positions but not the text size.
    const double sx = target.width() / report.page.width();
    const double sy = target.height() / report.page.height();
    auto toDevice = [&](const QRectF& mm) {
        return QRectF(target.left() + mm.left() * sx, target.top() + mm.top() * sy, mm.width() * sx, mm.height() * sy);
    };
    // Saving and restoring keeps this page's pen and font from leaking into the caller's painter.
    painter.save();
    for (const PlacedItem& item : report.pages.at(index).items) {
        const QRectF r = toDevice(item.rect);
        // A line's box has no height: the margin keeps it, and its pen, in sight.
        if (visible.isValid() && !r.normalized().adjusted(-2, -2, 2, 2).intersects(visible)) continue;
        switch (item.kind) {
        case PlacedItem::Kind::Shade: painter.fillRect(r, item.color); break;
        case PlacedItem::Kind::Line: {
            // The line is 0.2 mm wide in device pixels, and never thinner than one pixel.
            QPen pen(item.color, std::max(1.0, 0.2 * sx), item.pen);
            painter.setPen(pen);
            // A box with no height draws a horizontal line and one with no width a vertical line.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case PlacedItem::Kind::Text: drawText(painter, r, item, fontOf(item.font, sx), sx); break;
        }
    }
    painter.restore();
}

namespace {

// The report's sheet: A4 in its orientation, all of it to paint on.
QPageLayout sheetLayout(const PreparedReport& report) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       report.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

}  // namespace

void setUpPrinter(const PreparedReport& report, QPrinter& printer) {
    // The painter's coordinates then cover the whole sheet, matching the margin-free layout that
    // the sheet rectangle in paintPages relies on.
    printer.setFullPage(true);
    printer.setPageLayout(sheetLayout(report));
}

PageList everyPage(const PreparedReport& report) {
    PageList pages;
    for (int i = 0; i < int(report.pages.size()); ++i) pages.push_back(i);
    return pages;
}

PageList pagesToPrint(const QPrinter& printer, int pageCount, int currentPage) {
    PageList pages;
    const QPageRanges ranges = printer.pageRanges();
    for (int i = 0; i < pageCount; ++i) {
        switch (printer.printRange()) {
        case QPrinter::CurrentPage:
            // A current page outside the report leaves the list empty.
            if (i == currentPage) pages.push_back(i);
            break;
        case QPrinter::PageRange:
            // The printer's ranges count from 1 and the pages from 0. With ranges 2-3 on a 5-page
            // report the list is {1, 2}, and an empty range prints everything.
            if (ranges.isEmpty() || ranges.contains(i + 1)) pages.push_back(i);
            break;
        // Every other print range prints all pages.
        default: pages.push_back(i); break;
        }
    }
    // Reversing comes after choosing, so the same pages simply come out in the opposite order.
    if (printer.pageOrder() == QPrinter::LastPageFirst) std::reverse(pages.begin(), pages.end());
    return pages;
}

namespace {

// Paints `pages` on a device begun by `painter`, one sheet after the other; false when the device
// would not take another sheet.
bool paintPages(const PreparedReport& report, const PageList& pages, QPagedPaintDevice& device, int resolution,
                QPainter& painter) {
    // The whole sheet in device pixels at the given resolution, the same target for every page.
    const QRectF sheet(QPointF(0, 0), device.pageLayout().fullRectPixels(resolution).size());
    for (size_t i = 0; i < pages.size(); ++i) {
        // Begin has already opened the first sheet, so a new sheet comes only before the second
        // and each later page.
        if (i > 0 && !device.newPage()) return false;
        paintPage(report, pages[i], painter, sheet);
    }
    return true;
}

QString printerRefusal(const QPrinter& printer, const QString& cause) {
    // Without a printer name the message leaves the printer out.
    const QString name = printer.printerName();
    return name.isEmpty() ? QStringLiteral("Не удалось напечатать отчёт: %1").arg(cause)
                          : QStringLiteral("Не удалось напечатать отчёт на принтере «%1»: %2").arg(name, cause);
}

// The whole PDF, made in memory so that nothing reaches the disk before it is complete.
QByteArray pdfBytes(const PreparedReport& report, const PageList& pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 1200 dpi a sheet 210 mm wide is about 9921 pixels across, so the PDF is drawn at that
        // fineness.
        writer.setResolution(1200);
        writer.setPageLayout(sheetLayout(report));
        QPainter painter;
        // A failure to begin, to take another sheet or to end throws before anything is written to
        // disk.
        if (!painter.begin(&writer) || !paintPages(report, pages, writer, writer.resolution(), painter) ||
            !painter.end())
            throw OutputError(QStringLiteral("Не удалось составить PDF отчёта"));
    }
    return buffer.data();
}

}  // namespace

void print(const PreparedReport& report, QPrinter& printer) { print(report, printer, everyPage(report)); }

void print(const PreparedReport& report, QPrinter& printer, const PageList& pages) {
    QPainter painter;
    if (!painter.begin(&printer)) throw OutputError(printerRefusal(printer, QStringLiteral("принтер не принял задание")));
    const bool allPages = paintPages(report, pages, printer, printer.resolution(), painter);
    // The painter is ended even when a sheet was refused, and only then are the failures reported.
    const bool ended = painter.end();
    // A printer that reports Error after ending is treated as a failed print too.
    if (!allPages || !ended || printer.printerState() == QPrinter::Error)
        throw OutputError(printerRefusal(printer, QStringLiteral("печать прервана, принтер сообщил об ошибке")));
}

void savePdf(const PreparedReport& report, const QString& path) { savePdf(report, path, everyPage(report)); }

void savePdf(const PreparedReport& report, const QString& path, const PageList& pages) {
    // The PDF is complete before the file is touched; errors from building it pass through as they
    // are.
    const QByteArray pdf = pdfBytes(report, pages);
    try {
        writeWholeFile(path, pdf);
    } catch (const FileError& e) {
        throw OutputError(QStringLiteral("Не удалось записать файл %1: %2")
                              .arg(QDir::toNativeSeparators(path), refusalReason(e.error())));
    }
}

}  // namespace reportengine
