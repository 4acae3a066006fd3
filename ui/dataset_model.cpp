/*
 * Presents a dataset's rows as a Qt table whose columns are GridColumn descriptions. Each column's
 * field is resolved to a dataset column index in fieldIndexes_, and this is redone inside a model
 * reset whenever the columns, the dataset or the dataset's rows change. A cell shows the dataset's
 * value, or the computed-cells callback's value when its column has no resolved field. The styler
 * callback then adjusts the cell's colour, bold and hidden text.
 */
#include "ui/dataset_model.h"

#include "data/dataset.h"
#include "data/field.h"
#include "ui/user_locale.h"

namespace ui {

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent) {}

void DatasetModel::setColumns(const QList<GridColumn>& columns) {
    beginResetModel();
    columns_ = columns;
    resolveFields();
    endResetModel();
}

void DatasetModel::setColumn(int column, const GridColumn& value) {
    // Compared before the assignment, which would make the two fields equal.
    const bool sameField = columns_.at(column).field == value.field;
    columns_[column] = value;
    // Only a new field needs re-resolving; a change of title, colour or alignment only redraws the
    // column.
    if (!sameField) resolveFields();
    emit headerDataChanged(Qt::Horizontal, column, column);
    // The guard keeps an empty model from signalling index(-1, column).
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void DatasetModel::setDataset(data::Dataset* dataset) {
    // The same dataset again returns early, so no needless reset happens.
    if (dataset == dataset_) return;
    beginResetModel();
    // Drops every connection from the old dataset to this model, so its later row changes no
    // longer reset this grid.
    if (dataset_) disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    if (dataset_) {
        connect(dataset_, &data::Dataset::aboutToChangeRows, this, [this] { beginResetModel(); });
        // Fields are resolved again before the reset ends, because opening or closing the dataset
        // changes what columnIndex can find.
        connect(dataset_, &data::Dataset::rowsChanged, this, [this] {
            resolveFields();
            endResetModel();
        });
    }
    resolveFields();
    endResetModel();
}

void DatasetModel::resolveFields() {
    // Holds one entry per column, in column order. Every entry is -1 while there is no dataset or
    // it is closed; otherwise it is whatever columnIndex returns for the field.
    fieldIndexes_.clear();
    for (const GridColumn& column : columns_)
        fieldIndexes_ << (dataset_ && dataset_->isOpen() ? dataset_->columnIndex(column.field) : -1);
}

int DatasetModel::rowCount(const QModelIndex& parent) const {
    // A closed dataset counts as empty, which matches the -1 fields that resolveFields gives it.
    if (parent.isValid() || !dataset_ || !dataset_->isOpen()) return 0;
    return dataset_->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

bool DatasetModel::isComputed(int row, int column) const {
    // A column beyond fieldIndexes_ also reads as -1. For example, with fieldIndexes_ {2, -1} and
    // a callback set, column 1 is computed and column 0 is read from dataset column 2.
    return computed_ && fieldIndexes_.value(column, -1) < 0 && row >= 0 && row < rowCount();
}

void DatasetModel::computedCellsChanged() {
    // The whole table is signalled, since a computed column may be any column.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant DatasetModel::cellValue(int row, int column) const {
    if (isComputed(row, column)) return computed_(row, columns_.at(column), Qt::DisplayRole);
    const int field = fieldIndexes_.value(column, -1);
    // An unresolved field or an out-of-range row gives a null QVariant.
    if (!dataset_ || field < 0 || row < 0 || row >= rowCount()) return {};
    return dataset_->value(row, field);
}

CellStyle DatasetModel::cellStyle(int row, int column) const {
    CellStyle style;
    // The style starts from the column's colour, so the styler sees that colour and may override
    // it.
    style.text = columns_.at(column).color;
    if (styler_) styler_(cellValue(row, column), columns_.at(column), style);
    return style;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = cellValue(index.row(), index.column());
        // A null value shows the column's nullText instead of being formatted.
        if (value.isNull()) return columns_.at(index.column()).nullText;
        return data::displayText(value, userDecimalSeparator());
    }
    case Qt::TextAlignmentRole: return QVariant(columns_.at(index.column()).alignment);
    case Qt::FontRole: {
        // Bold cells use the bold form of font_; an empty QVariant leaves the view's own font.
        if (!cellStyle(index.row(), index.column()).bold) return {};
        QFont font = font_;
        font.setBold(true);
        return font;
    }
    case Qt::ForegroundRole: {
        const QColor color = cellStyle(index.row(), index.column()).text;
        // An invalid colour returns an empty QVariant, so the view's default colour applies.
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::BackgroundRole: {
        const QColor color = cellStyle(index.row(), index.column()).background;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::ToolTipRole:
        // Only computed cells have tooltips.
        if (!isComputed(index.row(), index.column())) return {};
        return computed_(index.row(), columns_.at(index.column()), Qt::ToolTipRole);
    case TextInBackgroundRole: return cellStyle(index.row(), index.column()).textInBackground;
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header and out-of-range sections get nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size()) return {};
    switch (role) {
    case Qt::DisplayRole: return columns_.at(section).title;
    case Qt::TextAlignmentRole: return QVariant(Qt::AlignCenter);
    case Qt::FontRole: {
        if (!columns_.at(section).boldTitle) return {};
        QFont font = font_;
        font.setBold(true);
        return font;
    }
    case Qt::ForegroundRole: {
        const QColor color = columns_.at(section).titleColor;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    default: return {};
    }
}

}  // namespace ui
