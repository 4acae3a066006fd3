#pragma once

#include "data/dataset.h"
#include "ui/form.h"

#include <QDate>

class PeriodReportForm;
class QPushButton;
struct Roster;
namespace ui { class DatePicker; class RadioGroup; }

// The summary reports window: the period, the product kind and the report buttons. The login
// disables the buttons a role may not use.
class SummaryReportsWindow : public ui::Form {
    Q_OBJECT

public:
    explicit SummaryReportsWindow(Roster& roster);

    ui::RadioGroup* productKindGroup;   // "Все", "Готовая продукция", "Заготовки"
    ui::DatePicker* periodStartPicker;     // first day of the period, included
    ui::DatePicker* periodEndPicker;     // end of the period, excluded
    QPushButton* workersReportButton;
    QPushButton* productsReportButton;
    QPushButton* detailedWorkersReportButton;
    QPushButton* detailedProductsReportButton;
    QPushButton* exportButton;
    QPushButton* exitButton;

    data::Dataset periodProduction;   // the production of the period, for the export

    // The whole calendar month before the one of `today` (January gives December of the year
    // before), the end date excluded.
    void presetPeriod(const QDate& today);

    void showWorkersReport();
    void showProductsReport();
    void showDetailedWorkersReport();
    void showDetailedProductsReport();
    void exportProduction();

private:
    // Runs the report over the chosen period and product kind, titled `prefix` and the dates.
    void runReport(PeriodReportForm& report, const QString& prefix);

    Roster& roster_;
};
