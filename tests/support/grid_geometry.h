#pragma once

#include <QColor>
#include <QModelIndex>
#include <QSet>

class QTableView;

namespace testing_support {

// Whether the grid draws the text of `index` whole in its cell, as the style lays it out: not cut
// short with an ellipsis.
bool textShownWhole(const QTableView& grid, const QModelIndex& index);

// Whether the grid draws the title of `column` whole.
bool titleShownWhole(const QTableView& grid, int column);

// The colours of the pixels the grid paints inside the cell of `index`, the grid lines left out.
QSet<QRgb> cellColours(QTableView& grid, const QModelIndex& index);

// Where the grid's last visible column ends, in the coordinates of the grid's window; and where
// the part of the grid the user sees ends there.
int lastColumnEnd(const QTableView& grid);
int visibleGridEnd(const QTableView& grid);

}  // namespace testing_support
