/*
 * Measures how a QTableView lays out and paints its cells, so tests can check whether text and
 * titles fit, which colours a cell shows, and where the columns end. The text and title checks
 * rebuild the font and style geometry the view would use, then compare the text's width with the
 * room left. The colour check grabs the viewport into an image and collects the pixels inside the
 * cell rectangle. The two end positions map viewport x values into window coordinates, so they can
 * be compared directly.
 */
#include "tests/support/grid_geometry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace testing_support {

bool textShownWhole(const QTableView& grid, const QModelIndex& index) {
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    const QVariant font = index.data(Qt::FontRole);
    // A font set through FontRole is resolved against the grid's font, so attributes it leaves
    // unset come from the grid.
    if (font.isValid()) option.font = font.value<QFont>().resolve(grid.font());
    option.fontMetrics = QFontMetrics(option.font);
    option.rect = grid.visualRect(index);
    option.text = index.data(Qt::DisplayRole).toString();
    option.features = QStyleOptionViewItem::HasDisplay;
    const QRect textRect = grid.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &grid);
    // The focus frame margin plus one is taken off each side. With a margin of 3, the text must
    // fit in the text rectangle's width less 6, and surrounding spaces are trimmed first.
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return option.fontMetrics.horizontalAdvance(option.text.trimmed()) <= textRect.width() - 2 * margin;
}

bool titleShownWhole(const QTableView& grid, int column) {
    const QHeaderView& header = *grid.horizontalHeader();
    QFont font = header.font();
    const QVariant titleFont = grid.model()->headerData(column, Qt::Horizontal, Qt::FontRole);
    if (titleFont.isValid()) font = titleFont.value<QFont>().resolve(header.font());
    const QString title = grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const int margin = header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    // The header margin counts on both sides of the title.
    return QFontMetrics(font).horizontalAdvance(title) + 2 * margin <= header.sectionSize(column);
}

QSet<QRgb> cellColours(QTableView& grid, const QModelIndex& index) {
    // grab() repaints the viewport, and every pixel inside visualRect, edges included, is
    // collected.
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.visualRect(index);
    QSet<QRgb> colours;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

int lastColumnEnd(const QTableView& grid) {
    int last = -1;
    // last ends as the rightmost column that is not hidden.
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (!grid.isColumnHidden(c)) last = c;
    const int endInViewport = grid.columnViewportPosition(last) + grid.columnWidth(last);
    return grid.viewport()->mapTo(grid.window(), QPoint(endInViewport, 0)).x();
}

int visibleGridEnd(const QTableView& grid) {
    const int viewportEnd = grid.viewport()->mapTo(grid.window(), QPoint(grid.viewport()->width(), 0)).x();
    // The viewport's right edge is clipped to the window width, since the part beyond the window
    // is not visible.
    return std::min(viewportEnd, grid.window()->width());
}

}  // namespace testing_support
