#pragma once

#include "data/dataset.h"
#include "ui/form.h"

#include <QDate>

class QLabel;
class QPushButton;
class DataModule;
namespace ui { class ClosedMonthLine; class DataGrid; }

// The shift records of a month that were deleted and not put back, newest delete first, with
// who deleted them, from where and when. The chosen record is restored after a question; a
// closed month's records are listed but not restored.
class DeletedRecordsWindow : public ui::Form {
    Q_OBJECT

public:
    DeletedRecordsWindow(DataModule& dm, QWidget* parent = nullptr);

    QLabel* monthLabel;
    ui::ClosedMonthLine* closedMonthLine;
    ui::DataGrid* deletedGrid;
    QPushButton* restoreButton;
    QPushButton* closeButton;

    data::Dataset deletedRecords;

    // Lists the month of `day` and shows the window.
    void showForMonth(const QDate& day);

    // "Восстановить": the chosen record back, after a yes/no question.
    void restoreChosen();

private:
    void readMonth();

    DataModule& dm_;
    QDate month_;
};
