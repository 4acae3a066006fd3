#pragma once

#include "ui/dataset_model.h"

#include <QHash>
#include <QTableView>

class QKeyEvent;

namespace ui {

// A read-only grid over a dataset with whole-row selection. The selected row and the dataset's
// current row follow each other both ways.
//
// A column given a width is drawn exactly that wide. A column without one is as wide as its title
// and the widest value read so far, up to widestContentColumn; it does not narrow again while the
// rows are read afresh or filtered, so a search does not make it jump. A width the user drags is
// the column's from then on, whatever is read later.
//
// Tab and Shift+Tab (with Ctrl too) leave the grid for the window's next or previous control: the
// cells of a row are not visited one by one.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    DataGrid(const QString& name, QWidget* parent = nullptr);

    void setColumns(const QList<GridColumn>& columns);
    void setDataset(data::Dataset* dataset);   // points the grid at another dataset
    data::Dataset* dataset() const { return model_->dataset(); }
    void setCellStyler(CellStyler styler) { model_->setCellStyler(std::move(styler)); }
    DatasetModel* datasetModel() const { return model_; }

    // A grid in a window that sizes itself to its contents asks for the room its columns take, so
    // the window grows with a column sized to its values, up to widestGrid.
    void setWidensToColumns(bool widens);

    // The room the visible columns take with the row marker, the frame and a vertical scroll bar.
    int columnsWidth() const;

    static constexpr int widestContentColumn = 400;
    // Wide enough for every list of the program, narrow enough for its window to stay on a
    // 1366 pixels wide screen.
    static constexpr int widestGrid = 1280;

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
    int contentWidth(int column);
    void rememberUserWidth(int column, int width);
    void showDatasetRow();

    DatasetModel* model_;
    bool following_ = false;        // true while one side follows the other
    bool layingOut_ = false;        // true while the grid sets its own widths
    bool widensToColumns_ = false;
    QHash<int, int> contentWidths_;   // per column sized to its values, the width it has reached
    QHash<int, int> userWidths_;      // per column the user has dragged, the width he left it at
};

// Ctrl+Tab and Ctrl+Shift+Tab leave a grid whatever it does with Tab: the next control or the
// previous one. Nothing for any other key.
enum class GridExit { None, Next, Previous };
GridExit gridExitKey(const QKeyEvent* event);

}  // namespace ui
