#pragma once

#include "ui/dataset_model.h"

#include <QTableView>

class QKeyEvent;

namespace ui {

// A read-only grid over a dataset with whole-row selection. The selected row and the dataset's
// current row follow each other both ways. Tab and Shift+Tab (with Ctrl too) leave the grid for
// the window's next or previous control: the cells of a row are not visited one by one.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    DataGrid(const QString& name, QWidget* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    void setDataset(data::Dataset* dataset);   // points the grid at another dataset
    data::Dataset* dataset() const { return model_->dataset(); }
    void setCellStyler(CellStyler styler) { model_->setCellStyler(std::move(styler)); }
    DatasetModel* datasetModel() const { return model_; }

    static constexpr int defaultColumnWidth = 64;

signals:
    // A double-click anywhere on the grid, on a row or not.
    void dblClick();
    // Space on the grid, the keyboard's way to act on the current row as a double-click does.
    void spacePressed();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColumnLayout();
    void showDatasetRow();

    DatasetModel* model_;
    bool following_ = false;   // true while one side follows the other
};

// Ctrl+Tab and Ctrl+Shift+Tab leave a grid whatever it does with Tab: the next control or the
// previous one. Nothing for any other key.
enum class GridExit { None, Next, Previous };
GridExit gridExitKey(const QKeyEvent* event);

}  // namespace ui
