#pragma once

class DataModule;
class JournalWindow;
class WorkerEditor;
class ProductList;
class PriceList;
class WorkerList;
class ProductEditor;
class OperationKindList;
class OperationKindEditor;
class PriceEditor;
class RecordEditor;
class TimesheetPrintLayout;
class WorkersReportLayout;
class ProductsReportLayout;
class SummaryReportsWindow;
class TimesheetWindow;
class DetailedWorkersReportLayout;
class DetailedProductsReportLayout;
class NormsWindow;
class LoginWindow;
class UtilityEntryWindow;
class UtilityWorksWindow;
class NomenclaturePicker;

// Every window of the run, each created once at start-up. Windows reach one another through the
// roster handed to their constructors; a window created later in the start-up order is reached
// only when it is used, never while the roster is being filled.
struct Roster {
    DataModule* dataModule = nullptr;
    JournalWindow* journal = nullptr;
    WorkerEditor* workerEditor = nullptr;
    ProductList* productList = nullptr;
    PriceList* priceList = nullptr;
    WorkerList* workerList = nullptr;
    ProductEditor* productEditor = nullptr;
    OperationKindList* operationKindList = nullptr;
    OperationKindEditor* operationKindEditor = nullptr;
    PriceEditor* priceEditor = nullptr;
    RecordEditor* recordEditor = nullptr;
    SummaryReportsWindow* summaryReports = nullptr;
    TimesheetWindow* timesheet = nullptr;
    DetailedProductsReportLayout* detailedProductsReport = nullptr;
    TimesheetPrintLayout* timesheetPrint = nullptr;
    WorkersReportLayout* workersReport = nullptr;
    ProductsReportLayout* productsReport = nullptr;
    DetailedWorkersReportLayout* detailedWorkersReport = nullptr;
    NormsWindow* norms = nullptr;
    LoginWindow* login = nullptr;
    UtilityEntryWindow* utilityEntry = nullptr;
    UtilityWorksWindow* utilityWorks = nullptr;
    NomenclaturePicker* nomenclaturePicker = nullptr;
};
