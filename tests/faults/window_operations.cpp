#include "tests/faults/window_operations.h"

#include "data/data_module.h"
#include "journal/journal_window.h"
#include "journal/record_editor.h"
#include "refbooks/operation_kind_editor.h"
#include "refbooks/price_list.h"
#include "reportengine/preview_window.h"
#include "reports/summary_reports_window.h"
#include "tests/refbooks/refbook_test_helpers.h"
#include "tests/support/keys.h"
#include "tests/support/login.h"
#include "timesheet/timesheet_window.h"
#include "ui/clock.h"
#include "ui/data_grid.h"
#include "utility/nomenclature_picker.h"
#include "utility/utility_entry_window.h"
#include "utility/utility_works_window.h"

#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTimer>

namespace faults {

using refbook_tests::click;
using refbook_tests::lineEdit;
using refbook_tests::listed;
using testing_support::exec;

const QDate FaultsTest::today(2026, 12, 8);

namespace {

const QString ivanov = QStringLiteral("Иванов И.И.");

// Moves a list's dataset to the row whose id is `id`.
void goTo(data::Dataset& dataset, qint64 id) {
    for (dataset.first();; dataset.next())
        if (dataset.field(QStringLiteral("id")).asInteger() == id || dataset.recNo() >= dataset.recordCount()) return;
}

void expectWindow(FaultsTest& t, const char* name, std::function<void(ui::Form&)> user) {
    t.ui.modal.expect(QString::fromLatin1(name), std::move(user));
}

// A window opened from the journal by `open`, the user in it.
FaultsTest::Place fromJournal(const char* window, std::function<void(FaultsTest&)> open) {
    return [window, open](FaultsTest& t, const std::function<void()>& there) {
        t.inJournal([&] {
            expectWindow(t, window, [&](ui::Form&) { there(); });
            open(t);
        });
    };
}

FaultsTest::Place journal() {
    return [](FaultsTest& t, const std::function<void()>& there) { t.inJournal(there); };
}
FaultsTest::Place timesheetWindow() {
    return fromJournal("timesheet", [](FaultsTest& t) { t.roster.journal->timesheetAction->trigger(); });
}
FaultsTest::Place reportsWindow() {
    return fromJournal("summaryReports", [](FaultsTest& t) { t.roster.journal->summaryReportsAction->trigger(); });
}
FaultsTest::Place priceList() {
    return fromJournal("priceList", [](FaultsTest& t) { t.roster.journal->pricesAction->trigger(); });
}

// The record editor in add mode, filled with today's worker and operation, 3 pieces in 4 hours.
FaultsTest::Place filledRecordEditor() {
    return [](FaultsTest& t, const std::function<void()>& there) {
        t.inJournal([&] {
            expectWindow(t, "recordEditor", [&](ui::Form& editor) {
                expectWindow(t, "workerList", [&](ui::Form& list) {
                    goTo(t.dm->workers, t.basics.worker);
                    click(list, "changeButton");
                });
                click(editor, "pickWorkerButton");
                expectWindow(t, "priceList", [&](ui::Form& list) {
                    goTo(t.dm->pricedOperations, t.basics.oper);
                    click(list, "changeButton");
                });
                click(editor, "pickOperationButton");
                for (const auto& [box, text] : {std::pair{"quantityBox", "3"}, std::pair{"hoursBox", "4"}}) {
                    lineEdit(editor, box)->setText(QString::fromLatin1(text));
                    testing_support::tabOutOf(lineEdit(editor, box));
                }
                there();
            });
            t.roster.journal->addButton->click();
        });
    };
}

// The operation kind editor of a new kind named "Резка".
FaultsTest::Place filledKindEditor() {
    return [](FaultsTest& t, const std::function<void()>& there) {
        t.inJournal([&] {
            expectWindow(t, "operationKindList", [&](ui::Form& list) {
                expectWindow(t, "operationKindEditor", [&](ui::Form& editor) {
                    lineEdit(editor, "nameBox")->setText(QStringLiteral("Резка"));
                    there();
                });
                click(list, "addButton");
            });
            t.roster.journal->operationsAction->trigger();
        });
    };
}

// The utility work entry of a new work: Иванов, the group "Стеллажи", 8 hours.
FaultsTest::Place filledUtilityEntry() {
    return [](FaultsTest& t, const std::function<void()>& there) {
        t.inJournal([&] {
            expectWindow(t, "utilityWorks", [&](ui::Form&) {
                expectWindow(t, "utilityEntry", [&](ui::Form&) {
                    UtilityEntryWindow& entry = *t.roster.utilityEntry;
                    expectWindow(t, "workerList", [&](ui::Form& list) {
                        goTo(t.dm->workers, t.basics.worker);
                        click(list, "changeButton");
                    });
                    entry.pickWorkerButton->click();
                    expectWindow(t, "nomenclaturePicker", [&](ui::Form&) {
                        t.roster.nomenclaturePicker->searchBox->setText(QStringLiteral("Стел"));
                        t.roster.nomenclaturePicker->pickButton->click();
                    });
                    entry.pickNomenclatureButton->click();
                    entry.hoursBox->setText(QStringLiteral("8"));
                    there();
                });
                t.roster.utilityWorks->addButton->click();
            });
            t.roster.journal->utilityWorksButton->click();
        });
    };
}

// Opens a list from the journal's menu; done when it came up listing rows.
WindowOperation listFromMenu(const char* name, const char* window, QAction* JournalWindow::*item) {
    return {name, journal(),
            [window, item](FaultsTest& t) {
                t.shown = false;
                expectWindow(t, window, [&t](ui::Form& list) { t.shown = !listed(list).isEmpty(); });
                (t.roster.journal->*item)->trigger();
            },
            [](FaultsTest& t) { return t.shown; }};
}

// Presses a button that opens a report's preview; done when the preview showed pages.
std::function<void(FaultsTest&)> previewBy(QPushButton* (*button)(FaultsTest&)) {
    return [button](FaultsTest& t) {
        t.shown = false;
        expectWindow(t, "Preview", [&t](ui::Form& preview) {
            t.shown = !static_cast<reportengine::PreviewWindow&>(preview).report().pages.empty();
        });
        button(t)->click();
    };
}

bool oneWorkbookWritten(FaultsTest& t) { return t.desktop.files().size() == 1; }

}  // namespace

FaultsTest::FaultsTest() {
    ui::setToday(today);
    roster.journal->versionCheckTimer->stop();   // the version check has tests of its own
    watcher.open();
    basics = fixtures.basics(ivanov);
    fixtures.norm(basics.oper, 12.5);
    testing_support::Fixtures::Record record;
    record.worker = basics.worker;
    record.product = basics.product;
    record.oper = basics.oper;
    record.day = today;
    record.color = 5;   // not the colour the editor writes, so a new record is no duplicate
    todaysRecord = fixtures.record(record);
    record.day = QDate(2026, 11, 10);   // the previous month, which the reports window presets
    fixtures.record(record);

    exec(dm->connection, QStringLiteral(
        "insert into accounts_dep.vid_oper (id, vid) values (7777, 'Хоз. работы'), "
        "(7778, 'Хоз. работы (среднесдельная)');"
        "insert into cmn_gds_and_srv.gds_and_srv (id, s_caption, s_description, id_msm_bs, massa) "
        "values (7777, 'Хоз. работы', '', 6, 0)"));
    for (const int kind : {7777, 7778}) fixtures.norm(fixtures.oper(kind, 7777), 150, 1);
    const qint64 shelves = fixtures.group(QStringLiteral("Стеллажи"));
    exec(dm->connection, QStringLiteral(
        "insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price) "
        "values (%1, 7777, %2, '08.12.2026', 12, 2026, 1, 8, 150)").arg(shelves).arg(basics.worker));
}

void FaultsTest::inJournal(const std::function<void()>& there) {
    testing_support::loginAs(roster, ui, QStringLiteral("61730482"), [&](JournalWindow&) { there(); });
}

int FaultsTest::messages() const {
    int count = 0;
    for (const auto& box : ui.dialogs.shown())
        if (box.kind != testing_support::ScriptedDialogs::Kind::Question) ++count;
    return count;
}

QString FaultsTest::messageTexts() const { return ui.dialogs.texts().join(QStringLiteral(" | ")); }

QString FaultsTest::databaseState() {
    static const char* const tables[] = {
        "accounts_dep.smena", "accounts_dep.h_tabel", "accounts_dep.norm", "accounts_dep.oper",
        "accounts_dep.vid_oper", "accounts_dep.person", "accounts_dep.fatigue", "accounts_dep.ver",
        "cmn_contractor.person", "cmn_gds_and_srv.gds_and_srv"};
    QStringList state;
    for (const char* table : tables)
        state << QString::fromLatin1(table) + u'=' +
                     watch(QStringLiteral("select coalesce(string_agg(t::text, '|' order by t::text), '') from %1 t")
                               .arg(QString::fromLatin1(table))).toString();
    return state.join(u'\n');
}

QStringList FaultsTest::exportFolderEntries() const {
    return QDir(desktop.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

std::vector<WindowOperation> exportOperations() {
    return {
        {"PriceListExcel", priceList(), [](FaultsTest& t) { t.roster.priceList->exportButton->click(); }, oneWorkbookWritten},
        {"TimesheetExcel", timesheetWindow(), [](FaultsTest& t) { t.roster.timesheet->exportButton->click(); },
         oneWorkbookWritten},
        {"ProductionExcel", reportsWindow(), [](FaultsTest& t) { t.roster.summaryReports->exportButton->click(); },
         oneWorkbookWritten},
    };
}

std::vector<WindowOperation> serverOperations() {
    std::vector<WindowOperation> operations{
        {"JournalReadsTheDay", journal(), [](FaultsTest& t) { t.roster.journal->refreshButton->click(); },
         [](FaultsTest& t) { return t.dm->shift1Records.isOpen() && t.dm->shift1Records.recordCount() == 1; }},
        {"JournalAcceptance", journal(), [](FaultsTest& t) { emit t.roster.journal->recordGrid->dblClick(); },
         [](FaultsTest& t) {
             return t.watch(QStringLiteral("select ok from accounts_dep.smena where id=%1").arg(t.todaysRecord))
                        .toString() == QStringLiteral("ok");
         }},
        {"JournalDelete", journal(),
         [](FaultsTest& t) {
             t.ui.dialogs.answer(true);
             t.roster.journal->deleteButton->click();
         },
         [](FaultsTest& t) {
             return t.watch(QStringLiteral("select count(*)::int from accounts_dep.smena where id=%1").arg(t.todaysRecord))
                        .toInt() == 0;
         }},
        {"RecordEditorSave", filledRecordEditor(), [](FaultsTest& t) { click(*t.roster.recordEditor, "saveButton"); },
         [](FaultsTest& t) {
             return t.watch(QStringLiteral("select count(*)::int from accounts_dep.smena")).toInt() == 3;
         }},
        {"KindEditorSave", filledKindEditor(), [](FaultsTest& t) { click(*t.roster.operationKindEditor, "saveButton"); },
         [](FaultsTest& t) {
             return t.watch(QStringLiteral("select count(*)::int from accounts_dep.vid_oper where trim(vid)='Резка'"))
                        .toInt() == 1;
         }},
        listFromMenu("WorkerList", "workerList", &JournalWindow::workersAction),
        listFromMenu("ProductList", "productList", &JournalWindow::productsAction),
        listFromMenu("KindList", "operationKindList", &JournalWindow::operationsAction),
        listFromMenu("PriceList", "priceList", &JournalWindow::pricesAction),
        {"TimesheetOpens", journal(),
         [](FaultsTest& t) {
             t.shown = false;
             expectWindow(t, "timesheet", [&t](ui::Form&) { t.shown = t.dm->timesheetShift1.isOpen(); });
             t.roster.journal->timesheetAction->trigger();
         },
         [](FaultsTest& t) { return t.shown; }},
        {"TimesheetRefresh", timesheetWindow(), [](FaultsTest& t) { t.roster.timesheet->refreshButton->click(); },
         [](FaultsTest& t) { return t.dm->timesheetShift1.isOpen(); }},
        {"TimesheetRebuild", timesheetWindow(), [](FaultsTest& t) { t.roster.timesheet->rebuildButton->click(); },
         [](FaultsTest& t) {
             return t.watch(QStringLiteral("select count(*)::int from accounts_dep.h_tabel where month=12 and year=2026"))
                        .toInt() > 0 &&
                    t.dm->timesheetShift1.isOpen();
         }},
        {"TimesheetPrint", timesheetWindow(), previewBy([](FaultsTest& t) { return t.roster.timesheet->printButton; }),
         [](FaultsTest& t) { return t.shown; }},
        {"PeriodReport", reportsWindow(), previewBy([](FaultsTest& t) { return t.roster.summaryReports->workersReportButton; }),
         [](FaultsTest& t) { return t.shown; }},
        {"UtilityWorksList", journal(),
         [](FaultsTest& t) {
             t.shown = false;
             expectWindow(t, "utilityWorks", [&t](ui::Form& list) { t.shown = listed(list).contains(ivanov); });
             t.roster.journal->utilityWorksButton->click();
         },
         [](FaultsTest& t) { return t.shown; }},
        {"UtilityWorkEntry", filledUtilityEntry(), [](FaultsTest& t) { t.roster.utilityEntry->saveButton->click(); },
         [](FaultsTest& t) {
             return t.watch(QStringLiteral("select count(*)::int from accounts_dep.fatigue")).toInt() == 2;
         }},
    };
    for (WindowOperation& operation : exportOperations()) operations.push_back(std::move(operation));
    return operations;
}

}  // namespace faults
