// A shift's load on one month: many workstations add, change and delete shift records through
// the record editor and the journal's deletion, while another rebuilds the month every few
// seconds and a third prepares the four period reports. Each workstation is a process of its own
// (this program started again with --workstation), with its own data module, connection and
// windows, as on the floor.
//
// At the end every save a workstation saw succeed is there exactly once, with what its last
// successful change wrote; every record whose deletion succeeded is gone; whatever failed left
// nothing; and every day cell of the month equals the sum of its records, both as the saves and
// deletes left the cells and after a final rebuild. Prints the saves per second, the 50th and
// 99th percentile of a save's time and the longest wait for the month's lock. A smoke run
// (--smoke) has 3 workstations for a few seconds.

#include "app/windows.h"
#include "bench/bench_mode.h"
#include "data/data_module.h"
#include "data/dataset.h"
#include "data/db_error.h"
#include "data/timesheet_queries.h"
#include "journal/journal_window.h"
#include "journal/record_editor.h"
#include "reportengine/prepared_report.h"
#include "reports/detailed_products_report_layout.h"
#include "reports/detailed_workers_report_layout.h"
#include "reports/period_report_form.h"
#include "reports/products_report_layout.h"
#include "reports/workers_report_layout.h"
#include "tests/support/fixtures.h"
#include "tests/support/login.h"
#include "tests/support/scripted_ui.h"
#include "tests/support/test_database.h"
#include "timesheet/timesheet_rebuild.h"
#include "journal/record_deletion.h"
#include "ui/date_picker.h"
#include "ui/guard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int month = 12;
constexpr int year = 2026;
const QString paintOperation = QStringLiteral("ШК-120; Покраска (краска); Готовая продукция");

int editorStations() { return bench::scaled(20, 3); }
int workers() { return bench::scaled(12, 3); }
int seconds() { return bench::scaled(60, 6); }
int rebuildEveryMs() { return bench::scaled(5000, 1000); }
// The rebuilds stop this long before the editing does: a rebuild puts right every cell of the
// month, so only the cells written after the last one show what the saves and deletes left.
int unrebuiltTailMs() { return bench::scaled(10000, 3000); }

QDate dayOfMonth(int day) { return QDate(year, month, day); }

// ---------------------------------------------------------------------------------------------
// The department: workers, one product with a paint operation, so that every record names its
// colour. A save's colour is unique across the run and is how the check finds the record.

struct Department {
    std::vector<int> workers;
    qint64 product = 0;
    int oper = 0;
};

Department loadDepartment(data::Connection& connection) {
    testing_support::resetDatabase(connection);
    testing_support::Fixtures fixtures(connection);
    Department department;
    for (int w = 1; w <= workers(); ++w)
        department.workers.push_back(fixtures.worker(QStringLiteral("Рабочий %1 А.А.").arg(w, 2, 10, QLatin1Char('0'))));
    department.product = fixtures.product(QStringLiteral("ШК-120"));
    department.oper = fixtures.oper(fixtures.kind(QStringLiteral("Покраска (краска)")), department.product);
    fixtures.norm(department.oper, 12.5);
    return department;
}

// ---------------------------------------------------------------------------------------------
// A workstation's account of what it did, one line each, read back by the parent.

struct RecordState {
    int worker = 0;
    int day = 0;
    int shift = 0;
    int hours = 0;
    bool operator==(const RecordState&) const = default;
};

std::string stateText(const RecordState& s) {
    return std::to_string(s.worker) + ' ' + std::to_string(s.day) + ' ' + std::to_string(s.shift) + ' ' +
           std::to_string(s.hours);
}

// What a workstation did, kept in memory and printed when it ends: a pipe the parent does not read
// meanwhile must never hold up its work.
std::string& account() {
    static std::string text;
    return text;
}

void say(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    account() += line;
}

// The time from the first statement of the month's lock to the first statement under it: the
// wait in the lock's queue and the lock's own round trips.
class MonthLockWatch {
public:
    explicit MonthLockWatch(data::Connection& connection) {
        connection.setListener([this](const data::Statement& statement) { seen(statement.text); });
    }
    qint64 longestMs() const { return longestNs_ / 1000000; }

private:
    void seen(const QString& text) {
        if (text.contains(QLatin1String("pg_try_advisory_xact_lock"))) {
            if (!waiting_) clock_.start();
            waiting_ = true;
            return;
        }
        if (!waiting_ || text.contains(QLatin1String("pg_advisory_xact_lock")) ||
            text.startsWith(QLatin1String("set local lock_timeout")))
            return;
        waiting_ = false;
        longestNs_ = std::max(longestNs_, clock_.nsecsElapsed());
    }

    QElapsedTimer clock_;
    bool waiting_ = false;
    qint64 longestNs_ = 0;
};

// ---------------------------------------------------------------------------------------------
// One editing workstation: the journal, the record editor and the deletion, played as a user.

class EditingStation {
public:
    EditingStation(int index, DataModule& dm, Roster& roster, testing_support::ScriptedUi& ui)
        : index_(index), dm_(dm), roster_(roster), ui_(ui), random_(std::mt19937(1000 + index)) {}

    void run(const Department& department, int runMs) {
        department_ = department;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < runMs) {
            const int roll = pick(0, 99);
            if (live_.empty() || roll < 50) add();
            else if (roll < 80) change();
            else remove();
        }
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    RecordState randomState() {
        return {department_.workers[pick(0, int(department_.workers.size()) - 1)], pick(1, 31), pick(1, 4), pick(1, 12)};
    }

    // Boxes that told the user something went wrong (the deletion's question is not one).
    int messages() const {
        return int(std::count_if(ui_.dialogs.shown().begin(), ui_.dialogs.shown().end(), [](const auto& box) {
            return box.kind != testing_support::ScriptedDialogs::Kind::Question;
        }));
    }

    // The journal on the record's day and shift, as the user picks them.
    void showJournal(int day, int shift) {
        JournalWindow& journal = *roster_.journal;
        journal.datePicker->setDate(dayOfMonth(day));
        journal.chooseDate();
        journal.chooseShift(shift);
    }

    // The journal's cursor on the record of `colour`; false when the list does not hold it.
    bool selectRecord(int colour) {
        data::Dataset& records = roster_.journal->selectedShiftDataset();
        for (int row = 1; row <= records.recordCount(); ++row) {
            records.setRecNo(row);
            if (records.field(QStringLiteral("color")).asInteger() == colour) return true;
        }
        return false;
    }

    // Fills the editor with `state` and presses "Запись", timed. True when the editor took it.
    bool fillAndSave(RecordEditor& editor, int colour, const RecordState& state, bool newWorker) {
        if (newWorker) editor.receiveWorker(QStringLiteral("Рабочий"), state.worker);
        editor.receiveOperation(department_.product, department_.oper, data::Decimal::parse(QStringLiteral("12.5")).value(),
                                paintOperation);
        editor.colourBox->setText(QString::number(colour));
        editor.quantityBox->setText(QString::number(pick(1, 200)));
        editor.hoursBox->setText(QString::number(state.hours));
        editor.datePicker->setDate(dayOfMonth(state.day));
        const int before = messages();
        QElapsedTimer clock;
        clock.start();
        editor.saveButton->click();
        say("savetime %lld\n", static_cast<long long>(clock.nsecsElapsed() / 1000));
        return messages() == before;
    }

    void add() {
        const int colour = (index_ + 1) * 1000000 + ++sequence_;
        const RecordState state = randomState();
        showJournal(state.day, state.shift);
        bool saved = false;
        ui_.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& form) {
            saved = fillAndSave(static_cast<RecordEditor&>(form), colour, state, true);
        });
        ui::guarded([this] { roster_.recordEditor->openForAdd(); })();   // the journal's "Добавить"
        ui_.modal.forgetScript();
        if (saved) live_[colour] = state;
        say("%s %d %s\n", saved ? "saved" : "unsaved", colour, stateText(state).c_str());
    }

    // Moves one of this workstation's records to another day, maybe another worker, with other hours.
    void change() {
        auto it = std::next(live_.begin(), pick(0, int(live_.size()) - 1));
        const int colour = it->first;
        RecordState state = it->second;
        showJournal(state.day, state.shift);
        if (!selectRecord(colour)) {
            say("missing %d\n", colour);
            return;
        }
        const RecordState wanted = [&] {
            RecordState next = randomState();
            next.shift = state.shift;   // the editor keeps the journal's shift
            if (pick(0, 1) == 0) next.worker = state.worker;
            return next;
        }();
        bool saved = false;
        ui_.modal.expect(QStringLiteral("recordEditor"), [&](ui::Form& form) {
            saved = fillAndSave(static_cast<RecordEditor&>(form), colour, wanted, wanted.worker != state.worker);
        });
        ui::guarded([this] { roster_.recordEditor->openForChange(); })();   // the journal's "Изменить"
        ui_.modal.forgetScript();
        if (saved) it->second = wanted;
        say("%s %d %s\n", saved ? "changed" : "unchanged", colour, stateText(saved ? wanted : state).c_str());
    }

    void remove() {
        auto it = std::next(live_.begin(), pick(0, int(live_.size()) - 1));
        const int colour = it->first;
        const RecordState state = it->second;
        showJournal(state.day, state.shift);
        if (!selectRecord(colour)) {
            say("missing %d\n", colour);
            return;
        }
        ui_.dialogs.answer(true);
        const int before = messages();
        ui::guarded([this] { journal::deleteCurrentRecord(*roster_.journal, dm_); })();   // the journal's "Удалить"
        ui_.dialogs.forgetAnswers();
        const bool deleted = messages() == before;
        if (deleted) live_.erase(it);
        say("%s %d %s\n", deleted ? "deleted" : "undeleted", colour, stateText(state).c_str());
    }

    int index_;
    DataModule& dm_;
    Roster& roster_;
    testing_support::ScriptedUi& ui_;
    std::mt19937 random_;
    Department department_;
    std::map<int, RecordState> live_;
    int sequence_ = 0;
};

// The department as the parent made it, read back by a workstation.
Department readDepartment(data::Connection& connection) {
    Department department;
    data::Dataset workerRows(connection, QStringLiteral("select id from accounts_dep.person order by id"));
    workerRows.open();
    for (int row = 0; row < workerRows.recordCount(); ++row) department.workers.push_back(workerRows.value(row, 0).toInt());
    department.product = testing_support::scalar(connection, QStringLiteral("select i_id from accounts_dep.oper")).toLongLong();
    department.oper = testing_support::scalar(connection, QStringLiteral("select id from accounts_dep.oper")).toInt();
    return department;
}

void rebuildRepeatedly(DataModule& dm, int runMs) {
    data::Dataset dt(dm.connection, data::timesheetDayQuery());
    QElapsedTimer clock;
    clock.start();
    for (qint64 next = 0; clock.elapsed() < runMs; next += rebuildEveryMs()) {
        while (clock.elapsed() < next) QThread::msleep(10);
        QElapsedTimer took;
        took.start();
        try {
            timesheet::rebuildMonth(dm, dt, month, QString::number(year));
            say("rebuilt %lld\n", static_cast<long long>(took.elapsed()));
        } catch (const data::DbError& e) {
            say("unrebuilt %s\n", qPrintable(e.message().simplified()));
        }
    }
}

void readReportsRepeatedly(Roster& roster, int runMs) {
    reports::ReportRequest request;
    request.from = dayOfMonth(1);
    request.to = dayOfMonth(1).addMonths(1);
    request.title = QStringLiteral("   Отчет");
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < runMs) {
        for (PeriodReportForm* report : {static_cast<PeriodReportForm*>(roster.workersReport), static_cast<PeriodReportForm*>(roster.productsReport),
                                         static_cast<PeriodReportForm*>(roster.detailedWorkersReport),
                                         static_cast<PeriodReportForm*>(roster.detailedProductsReport)}) {
            try {
                report->preparePeriod(request);
                say("report\n");
            } catch (const data::DbError& e) {
                say("unreported %s\n", qPrintable(e.message().simplified()));
            }
        }
    }
}

// A workstation: sets itself up, says "ready", waits for the parent's "go", works, and prints
// what it did.
int runStation(const QString& role, int index, int argc, char** argv) {
    QApplication application(argc, argv);
    testing_support::ScriptedUi ui;
    DataModule dm(testing_support::testSettings());
    dm.connection.open();
    Windows windows(dm);
    const Department department = readDepartment(dm.connection);
    std::printf("ready\n");
    std::fflush(stdout);
    std::string go;
    std::getline(std::cin, go);

    const int runMs = seconds() * 1000;
    MonthLockWatch lockWatch(dm.connection);
    if (role == QLatin1String("editor")) {
        // The foreman logs in with every right and works in the journal.
        EditingStation station(index, dm, windows.roster, ui);
        testing_support::loginAs(windows.roster, ui, QStringLiteral("61730482"),
                                 [&](JournalWindow&) { station.run(department, runMs); });
        say("lockwait %lld\n", static_cast<long long>(lockWatch.longestMs()));
    } else if (role == QLatin1String("rebuild")) {
        rebuildRepeatedly(dm, runMs - unrebuiltTailMs());
        say("lockwait %lld\n", static_cast<long long>(lockWatch.longestMs()));
    } else {
        readReportsRepeatedly(windows.roster, runMs);
    }
    for (const auto& shown : ui.dialogs.shown())
        if (shown.kind != testing_support::ScriptedDialogs::Kind::Question)
            say("message %s\n", qPrintable(shown.text.simplified()));
    say("end\n");
    std::fwrite(account().data(), 1, account().size(), stdout);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// The parent: starts the workstations together and checks what is left.

struct Station {
    QString role;
    std::unique_ptr<QProcess> process;
    QStringList lines;
};

struct Account {
    std::map<int, RecordState> present;   // colour: its last acknowledged state
    std::set<int> absent;                 // deleted, or never saved
    std::vector<qint64> saveMicros;
    qint64 longestLockWaitMs = 0;
    qint64 longestRebuildMs = 0;
    int saves = 0, changes = 0, deletes = 0, failures = 0, rebuilds = 0, reports = 0;
    QStringList messages;
    QStringList missing;
};

void readStation(const Station& station, Account& account) {
    for (const QString& line : station.lines) {
        const QStringList words = line.split(u' ');
        const QString& kind = words.value(0);
        const int colour = words.value(1).toInt();
        const auto state = [&] {
            return RecordState{words.value(2).toInt(), words.value(3).toInt(), words.value(4).toInt(), words.value(5).toInt()};
        };
        if (kind == QLatin1String("savetime")) account.saveMicros.push_back(words.value(1).toLongLong());
        else if (kind == QLatin1String("saved")) { account.present[colour] = state(); ++account.saves; }
        else if (kind == QLatin1String("unsaved")) { account.absent.insert(colour); ++account.failures; }
        else if (kind == QLatin1String("changed")) { account.present[colour] = state(); ++account.changes; }
        else if (kind == QLatin1String("unchanged")) ++account.failures;
        else if (kind == QLatin1String("deleted")) { account.present.erase(colour); account.absent.insert(colour); ++account.deletes; }
        else if (kind == QLatin1String("undeleted")) ++account.failures;
        else if (kind == QLatin1String("missing")) account.missing << line;
        else if (kind == QLatin1String("lockwait")) account.longestLockWaitMs = std::max(account.longestLockWaitMs, words.value(1).toLongLong());
        else if (kind == QLatin1String("rebuilt")) {
            ++account.rebuilds;
            account.longestRebuildMs = std::max(account.longestRebuildMs, words.value(1).toLongLong());
        }
        else if (kind == QLatin1String("report")) ++account.reports;
        else if (kind == QLatin1String("message") || kind.startsWith(QLatin1String("un"))) account.messages << line;
    }
}

// Every difference between the stored records of the run and the workstations' account.
QStringList recordDifferences(data::Connection& connection, const Account& account) {
    std::map<int, std::vector<RecordState>> stored;
    data::Dataset rows(connection, QStringLiteral(
        "select color, w_id, extract(day from data)::int, smena, time from accounts_dep.smena "
        "where data >= '%1' and data < '%2'").arg(dayOfMonth(1).toString(Qt::ISODate), dayOfMonth(1).addMonths(1).toString(Qt::ISODate)));
    rows.open();
    for (int row = 0; row < rows.recordCount(); ++row)
        stored[rows.value(row, 0).toInt()].push_back(
            {rows.value(row, 1).toInt(), rows.value(row, 2).toInt(), rows.value(row, 3).toInt(), rows.value(row, 4).toInt()});
    const int all = testing_support::scalar(connection, QStringLiteral("select count(*)::int from accounts_dep.smena")).toInt();
    QStringList differences;
    if (all != rows.recordCount()) differences << QStringLiteral("%1 records outside the month").arg(all - rows.recordCount());
    for (const auto& [colour, state] : account.present) {
        const auto found = stored.find(colour);
        if (found == stored.end()) differences << QStringLiteral("saved %1 is lost").arg(colour);
        else if (found->second.size() != 1) differences << QStringLiteral("saved %1 is there %2 times").arg(colour).arg(found->second.size());
        else if (!(found->second.front() == state))
            differences << QStringLiteral("%1 is %2, saved as %3").arg(colour).arg(QString::fromStdString(stateText(found->second.front())),
                                                                               QString::fromStdString(stateText(state)));
    }
    for (const int colour : account.absent)
        if (stored.count(colour)) differences << QStringLiteral("%1 is there though deleted or never saved").arg(colour);
    for (const auto& [colour, states] : stored)
        if (!account.present.count(colour) && !account.absent.count(colour))
            differences << QStringLiteral("%1 is there though no workstation saved it").arg(colour);
    return differences;
}

// Every day cell of the month that differs from the sum of its records' hours, and every worker
// and shift with more than one row.
QStringList cellDifferences(data::Connection& connection) {
    QStringList days;
    for (int day = 1; day <= 31; ++day) days << QStringLiteral("d%1").arg(day);
    const QString sql = QStringLiteral(
        "with sums as (select w_id, smena, extract(day from data)::int as d, sum(time) as s from accounts_dep.smena "
        "  where data >= '%1' and data < '%2' group by 1, 2, 3), "
        "cells as (select h.w_id, h.smena, g.d, (array[%3])[g.d] as v from accounts_dep.h_tabel h, generate_series(1, 31) g(d) "
        "  where h.month = %4 and h.year = %5), "
        "wrong as (select coalesce(c.w_id, s.w_id) w, coalesce(c.smena, s.smena) sm, coalesce(c.d, s.d) d, c.v, s.s "
        "  from cells c full join sums s on c.w_id = s.w_id and c.smena = s.smena and c.d = s.d "
        "  where coalesce(c.v, 0) <> coalesce(s.s, 0)), "
        "doubled as (select w_id, smena, count(*) n from accounts_dep.h_tabel where month = %4 and year = %5 "
        "  group by 1, 2 having count(*) > 1) "
        "select coalesce(string_agg(format('worker %s shift %s day %s: cell %s, records %s', w, sm, d, "
        "  coalesce(v::text, '-'), coalesce(s::text, '-')), '; '), '') || "
        "  coalesce((select string_agg(format('; worker %s shift %s has %s rows', w_id, smena, n), '') from doubled), '') from wrong")
                            .arg(dayOfMonth(1).toString(Qt::ISODate), dayOfMonth(1).addMonths(1).toString(Qt::ISODate),
                                 days.join(u','))
                            .arg(month)
                            .arg(year);
    const QString text = testing_support::scalar(connection, sql).toString();
    return text.isEmpty() ? QStringList() : text.split(QStringLiteral("; "));
}

qint64 percentile(std::vector<qint64> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

bool report(const char* what, const QStringList& differences) {
    if (differences.isEmpty()) {
        std::printf("%s: none\n", what);
        return true;
    }
    std::printf("%s: %lld\n", what, static_cast<long long>(differences.size()));
    for (qsizetype i = 0; i < std::min<qsizetype>(differences.size(), 20); ++i)
        std::printf("  %s\n", qPrintable(differences[i]));
    return false;
}

int runParent(int argc, char** argv) {
    QApplication application(argc, argv);
    DataModule dm(testing_support::testSettings());
    dm.connection.open();
    loadDepartment(dm.connection);

    std::vector<Station> stations;
    for (int i = 0; i < editorStations(); ++i) stations.push_back({QStringLiteral("editor"), nullptr, {}});
    stations.push_back({QStringLiteral("rebuild"), nullptr, {}});
    stations.push_back({QStringLiteral("reports"), nullptr, {}});
    for (size_t i = 0; i < stations.size(); ++i) {
        Station& station = stations[i];
        station.process = std::make_unique<QProcess>();
        station.process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{QStringLiteral("--workstation"), station.role, QString::number(i)};
        if (bench::smoke()) args << QStringLiteral("--smoke");
        station.process->start(QCoreApplication::applicationFilePath(), args);
    }
    for (Station& station : stations) {
        while (!station.process->canReadLine())
            if (!station.process->waitForReadyRead(120000)) {
                std::printf("a workstation (%s) did not start\n", qPrintable(station.role));
                return 1;
            }
        station.process->readLine();
    }
    std::printf("%zu workstations: %d editing, one rebuilding every %d ms until %d s before the end, one reading "
                "the four reports; %d s\n",
                stations.size(), editorStations(), rebuildEveryMs(), unrebuiltTailMs() / 1000, seconds());
    std::fflush(stdout);
    // All at once: a QProcess sends what is written only when it is made to.
    for (Station& station : stations) station.process->write("go\n");
    for (Station& station : stations) station.process->waitForBytesWritten(10000);

    bool allEnded = true;
    for (Station& station : stations) {
        station.process->waitForFinished(seconds() * 1000 + 600000);
        station.lines = QString::fromUtf8(station.process->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        allEnded = allEnded && station.process->exitCode() == 0 && station.lines.value(station.lines.size() - 1) == QLatin1String("end");
    }
    Account account;
    for (const Station& station : stations) readStation(station, account);

    std::printf("saves %d, changes %d, deletions %d, failed %d, rebuilds %d (the longest %lld ms), reports %d\n",
                account.saves, account.changes, account.deletes, account.failures, account.rebuilds,
                static_cast<long long>(account.longestRebuildMs), account.reports);
    for (qsizetype i = 0; i < std::min<qsizetype>(account.messages.size(), 10); ++i)
        std::printf("  %s\n", qPrintable(account.messages[i]));
    bool sound = allEnded && account.missing.isEmpty() && account.saves > 0 && account.rebuilds > 0 && account.reports > 0;
    if (!allEnded) std::printf("a workstation did not end its work\n");
    for (qsizetype i = 0; i < std::min<qsizetype>(account.missing.size(), 10); ++i)
        std::printf("  not in the journal: %s\n", qPrintable(account.missing[i]));
    sound = report("records differing from what the workstations saw", recordDifferences(dm.connection, account)) && sound;
    sound = report("day cells differing from their records as the saves left them", cellDifferences(dm.connection)) && sound;
    data::Dataset dt(dm.connection, data::timesheetDayQuery());
    timesheet::rebuildMonth(dm, dt, month, QString::number(year));
    sound = report("day cells differing from their records after a final rebuild", cellDifferences(dm.connection)) && sound;

    const int editorSaves = int(account.saveMicros.size());
    std::printf("saves per second %.1f (%d presses of \"Запись\", adds and changes)\n",
                double(account.saves + account.changes) / seconds(), editorSaves);
    std::printf("save time p50 %.1f ms, p99 %.1f ms\n", percentile(account.saveMicros, 0.5) / 1000.0,
                percentile(account.saveMicros, 0.99) / 1000.0);
    std::printf("longest wait for the month lock %lld ms\n", static_cast<long long>(account.longestLockWaitMs));
    std::printf("load %s\n", sound ? "nothing lost" : "FAILED");
    return sound ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    bench::readSmokeSwitch(argc, argv);
    if (argc >= 4 && std::strcmp(argv[1], "--workstation") == 0)
        return runStation(QString::fromLatin1(argv[2]), std::atoi(argv[3]), argc, argv);
    return runParent(argc, argv);
}
