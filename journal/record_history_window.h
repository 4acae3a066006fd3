#pragma once

#include "data/dataset.h"
#include "ui/form.h"

class QLabel;
class QPushButton;
namespace ui { class DataGrid; }

// The history of one record, newest write first: when, what was done, who, from which
// workstation and in which role, and the fields that changed (old → new). Read-only; Escape
// closes it.
class RecordHistoryWindow : public ui::Form {
    Q_OBJECT

public:
    RecordHistoryWindow(data::Connection& connection, QWidget* parent = nullptr);

    QLabel* recordLabel;
    ui::DataGrid* historyGrid;
    QPushButton* closeButton;

    data::Dataset shiftRecordHistory;
    data::Dataset utilityWorkHistory;

    // Shows the history of shift record `recordId`, named by `description` above the list.
    void showForShiftRecord(qint64 recordId, const QString& description);
    void showForUtilityWork(qint64 workId, const QString& description);

private:
    void showHistory(data::Dataset& history, qint64 recordId, const QString& description);
};
