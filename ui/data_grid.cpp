#include "ui/data_grid.h"

#include "data/dataset.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace ui {
namespace {

// A cell whose text the window colours keeps that colour on the selected row too: the highlight
// marks the row with its background, and the window's colour still tells the cell's meaning.
// A cell whose text is to be unseen has it drawn in the colour its background is painted in,
// whichever that is: its own, the highlight of a selected row, or the grid's base.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.data(Qt::ForegroundRole).isValid())
            option->palette.setBrush(QPalette::HighlightedText, option->palette.brush(QPalette::Text));
        if (index.data(TextInBackgroundRole).toBool()) drawTextInBackground(*option);
    }

private:
    static void drawTextInBackground(QStyleOptionViewItem& option) {
        const bool ownBackground = option.backgroundBrush.style() != Qt::NoBrush;
        const bool alternate = option.features.testFlag(QStyleOptionViewItem::Alternate);
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            const QBrush unselected = ownBackground ? option.backgroundBrush
                                                    : option.palette.brush(group, alternate ? QPalette::AlternateBase
                                                                                            : QPalette::Base);
            option.palette.setBrush(group, QPalette::Text, unselected);
            option.palette.setBrush(group, QPalette::HighlightedText, option.palette.brush(group, QPalette::Highlight));
        }
    }
};

}  // namespace

DataGrid::DataGrid(const QString& name, QWidget* parent)
    : QTableView(parent), model_(new DatasetModel(this)) {
    setObjectName(name);
    // The column widths are given in pixels for a compact grid font.
    QFont compact = font();
    compact.setPointSize(8);
    setFont(compact);
    model_->setFont(compact);
    setModel(model_);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setAlternatingRowColors(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(12);
    // The header would hold every column at least as wide as the font's widest letter, which
    // draws a 20 pixels wide day column 25 wide and pushes the last columns out of the window.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setHighlightSections(false);

    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width) { rememberUserWidth(column, width); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnLayout();
        showDatasetRow();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (following_ || !current.isValid() || !dataset()) return;
                following_ = true;
                dataset()->setRecNo(current.row() + 1);
                following_ = false;
            });
}

void DataGrid::setColumns(const QList<GridColumn>& columns) {
    contentWidths_.clear();
    userWidths_.clear();
    model_->setColumns(columns);
    applyColumnLayout();
}

void DataGrid::setDataset(data::Dataset* dataset) {
    if (data::Dataset* old = this->dataset()) disconnect(old, nullptr, this, nullptr);
    model_->setDataset(dataset);
    if (dataset)
        connect(dataset, &data::Dataset::currentChanged, this, [this] { showDatasetRow(); });
    showDatasetRow();
}

void DataGrid::setWidensToColumns(bool widens) {
    widensToColumns_ = widens;
    applyColumnLayout();
}

// The header forgets its widths whenever the rows are read again: every width is set anew.
void DataGrid::applyColumnLayout() {
    layingOut_ = true;
    const QList<GridColumn>& columns = model_->columns();
    for (int c = 0; c < columns.size(); ++c) {
        setColumnHidden(c, !columns[c].visible);
        if (!columns[c].visible) continue;
        if (userWidths_.contains(c)) setColumnWidth(c, userWidths_.value(c));
        else if (columns[c].width > 0) setColumnWidth(c, columns[c].width);
        else setColumnWidth(c, contentWidth(c));
    }
    layingOut_ = false;
    if (widensToColumns_) setMinimumWidth(std::min(columnsWidth(), widestGrid));
}

int DataGrid::contentWidth(int column) {
    int widest = std::max(contentWidths_.value(column), horizontalHeader()->sectionSizeHint(column));
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = QRect();   // measured unbounded, on one line
    option.features &= ~QStyleOptionViewItem::WrapText;
    const int gridLine = showGrid() ? 1 : 0;   // the cell gives it up to the line on its right
    for (int row = 0; row < model_->rowCount() && widest < widestContentColumn; ++row) {
        const QModelIndex index = model_->index(row, column);
        widest = std::max(widest, itemDelegate()->sizeHint(option, index).width() + gridLine);
    }
    const int width = std::min(widest, widestContentColumn);
    contentWidths_.insert(column, width);
    return width;
}

void DataGrid::rememberUserWidth(int column, int width) {
    if (layingOut_ || width <= 0) return;
    userWidths_.insert(column, width);
    if (widensToColumns_) setMinimumWidth(std::min(columnsWidth(), widestGrid));
}

int DataGrid::columnsWidth() const {
    int width = verticalHeader()->width() + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (int c = 0; c < model_->columnCount(); ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    return width;
}

void DataGrid::showDatasetRow() {
    if (following_) return;
    following_ = true;
    const int row = dataset() && dataset()->isOpen() ? dataset()->recNo() - 1 : -1;
    if (row >= 0 && row < model_->rowCount()) {
        const QModelIndex index = model_->index(row, 0);
        selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    following_ = false;
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit dblClick();
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_Space && modifiers == Qt::NoModifier) {
        event->accept();
        if (!event->isAutoRepeat()) emit spacePressed();
        return;
    }
    // Plain Tab never gets here once the cells are not visited; with Ctrl it would move a cell on.
    if (const GridExit exit = gridExitKey(event); exit != GridExit::None) {
        event->accept();
        focusNextPrevChild(exit == GridExit::Next);
        return;
    }
    QTableView::keyPressEvent(event);
}

GridExit gridExitKey(const QKeyEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier)) return GridExit::None;
    if (event->key() == Qt::Key_Backtab) return GridExit::Previous;
    if (event->key() != Qt::Key_Tab) return GridExit::None;
    return event->modifiers().testFlag(Qt::ShiftModifier) ? GridExit::Previous : GridExit::Next;
}

}  // namespace ui
