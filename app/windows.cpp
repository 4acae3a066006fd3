#include "app/windows.h"

#include "app/login_window.h"
#include "app/version_check.h"
#include "journal/journal_window.h"
#include "journal/record_editor.h"
#include "refbooks/norms_window.h"
#include "refbooks/operation_kind_editor.h"
#include "refbooks/operation_kind_list.h"
#include "refbooks/price_editor.h"
#include "refbooks/price_list.h"
#include "refbooks/product_editor.h"
#include "refbooks/product_list.h"
#include "refbooks/worker_editor.h"
#include "refbooks/worker_list.h"
#include "reports/detailed_products_report_layout.h"
#include "reports/detailed_workers_report_layout.h"
#include "reports/products_report_layout.h"
#include "reports/summary_reports_window.h"
#include "reports/workers_report_layout.h"
#include "timesheet/timesheet_print_layout.h"
#include "timesheet/timesheet_window.h"
#include "ui/guard.h"
#include "utility/nomenclature_picker.h"
#include "utility/utility_entry_window.h"
#include "utility/utility_works_window.h"

#include <QScopeGuard>
#include <QTimer>

template <class Window> Window* Windows::create(Window*& slot) {
    auto window = std::make_unique<Window>(roster);
    slot = window.get();
    owned_.push_back(std::move(window));
    return slot;
}

Windows::Windows(DataModule& dataModule) {
    roster.dataModule = &dataModule;
    create(roster.journal);
    create(roster.login);
    create(roster.workerEditor);
    create(roster.productList);
    create(roster.priceList);
    create(roster.workerList);
    create(roster.productEditor);
    create(roster.operationKindList);
    create(roster.operationKindEditor);
    create(roster.priceEditor);
    create(roster.recordEditor);
    create(roster.summaryReports);
    create(roster.timesheet);
    create(roster.detailedProductsReport);
    create(roster.timesheetPrint);
    create(roster.workersReport);
    create(roster.productsReport);
    create(roster.detailedWorkersReport);
    create(roster.norms);
    create(roster.utilityEntry);
    create(roster.utilityWorks);
    create(roster.nomenclaturePicker);

    QObject::connect(roster.journal->versionCheckTimer, &QTimer::timeout, roster.journal, [this] { versionCheckTick(); });
}

// A check whose message is open waits in that box's event loop while the timer goes on ticking:
// while the server is away, the ticks would pile one box on another. A tick finds the check still
// running and lets it be; once the box is closed the next tick checks again.
void Windows::versionCheckTick() {
    if (versionCheckRunning_) return;
    versionCheckRunning_ = true;
    const auto done = qScopeGuard([this] { versionCheckRunning_ = false; });
    ui::guarded([this] { VersionCheck(roster); })();
}

// Windows go in the reverse order of their creation.
Windows::~Windows() {
    while (!owned_.empty()) owned_.pop_back();
}
