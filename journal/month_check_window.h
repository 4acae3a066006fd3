#pragma once

#include "data/dataset.h"
#include "journal/plausibility.h"
#include "ui/form.h"

#include <QDate>
#include <vector>

class QLabel;
class QPushButton;
struct Roster;
namespace ui { class DataGrid; }

// "Проверка месяца": every record of a month that carries a plausibility mark, with its reasons.
// A double-click (or Space, or "Открыть") shows the record in the journal and opens it in the
// record editor, for the roles that may change records. The list is read afresh each time the
// window becomes active, so a corrected record drops out when the editor closes.
class MonthCheckWindow : public ui::Form {
    Q_OBJECT

public:
    MonthCheckWindow(Roster& roster, QWidget* parent);

    ui::DataGrid* recordGrid;
    QLabel* summaryLabel;
    QPushButton* openButton;    // "Открыть"
    QPushButton* closeButton;   // "Закрыть"

    data::Dataset markedRecords;

    // Shows the marked records of the month of `anyDay`; the list is closed again afterwards.
    void showMonth(const QDate& anyDay);
    QDate month() const { return firstDay_; }

    void formActivate() override;
    void openCurrentRecord();

    // The checks of the rows read, in the list's order.
    const std::vector<journal::plausibility::RecordCheck>& checks() const { return checks_; }

private:
    void buildControls();
    void readMonth();

    Roster& roster_;
    QDate firstDay_;
    std::vector<journal::plausibility::RecordCheck> checks_;
};
