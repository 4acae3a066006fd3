/*
 * Builds workstation B for two-workstation tests, along with the helpers those tests use to read
 * the database. The constructor opens B's own data module and connection before building its
 * windows, and the destructor tears them down in reverse order. The timesheet helpers render each
 * h_tabel row's 31 day columns as one "|"-joined text. OtherSession runs a piece of work on a
 * thread with a data module of its own, and keeps whatever the work threw until the main thread
 * asks for it.
 */
#include "tests/workstations/two_workstations.h"

#include "tests/support/test_database.h"

#include <QThread>
#include <exception>
#include <thread>

namespace workstations {

using testing_support::scalar;

TwoWorkstations::TwoWorkstations()
    : dmB(std::make_unique<DataModule>(testing_support::testSettings())),
      windowsB((dmB->connection.open(), std::make_unique<Windows>(*dmB))),
      rosterB(windowsB->roster) {}

TwoWorkstations::~TwoWorkstations() {
    // The windows go first because they were built on dmB.
    windowsB.reset();
    dmB.reset();
}

testing_support::Fixtures::Record TwoWorkstations::recordOf(const QDate& day, int hours, int colour,
                                                            int shift) const {
    return {.worker = basics.worker, .product = basics.product, .oper = basics.oper, .day = day,
            .shift = shift, .color = colour, .time = hours};
}

namespace {
// Every day column is cast to text, with NULL replaced by "-" so that concat_ws, which skips
// NULLs, still keeps all 31 positions. A row holding only d1=8 and d10=4 reads
// "8|-|-|-|-|-|-|-|-|4|-|..." up to the 31st.
QString dayColumns() {
    QStringList columns;
    for (int d = 1; d <= 31; ++d) columns << QStringLiteral("coalesce(d%1::text, '-')").arg(d);
    return QStringLiteral("concat_ws('|', ") + columns.join(u',') + u')';
}
}  // namespace

QStringList TwoWorkstations::timesheetRows(const QDate& day, int shift) {
    // Rows are joined in id order with ";". When there are no rows, coalesce gives an empty text,
    // and SkipEmptyParts turns that into an empty list.
    return scalar(dm->connection, QStringLiteral("select coalesce(string_agg(%1, ';' order by id), '') from accounts_dep.h_tabel "
                                             "where w_id=%2 and smena=%3 and month=%4 and year=%5")
                                  .arg(dayColumns()).arg(basics.worker).arg(shift).arg(day.month()).arg(day.year()))
        .toString()
        .split(u';', Qt::SkipEmptyParts);
}

QStringList monthTable(data::Connection& connection, int month, int year) {
    return scalar(connection, QStringLiteral("select coalesce(string_agg(smena || '/' || w_id || ': ' || %1, ';' "
                                             "order by smena, w_id, id), '') from accounts_dep.h_tabel "
                                             "where month=%2 and year=%3")
                                  .arg(dayColumns()).arg(month).arg(year))
        .toString()
        .split(u';', Qt::SkipEmptyParts);
}

// Polls pg_locks through the observer connection every 10 ms, so the default 10000 ms makes up to
// 1000 queries. Any ungranted lock in the database counts, whichever session holds it.
bool someoneWaitsForALock(data::Connection& observer, int ms) {
    for (int waited = 0; waited < ms; waited += 10) {
        if (scalar(observer, QStringLiteral("select count(*)::int from pg_locks where not granted")).toInt() > 0)
            return true;
        QThread::msleep(10);
    }
    return false;
}

// The thread writes failure, and rethrow reads it only after join.
struct OtherSession::State {
    std::exception_ptr failure;
    std::thread thread;
};

OtherSession::OtherSession(std::function<void(DataModule&)> work) : state_(std::make_unique<State>()) {
    State* state = state_.get();
    // The thread captures the State pointer, not this. State outlives the thread because the
    // destructor joins before state_ is freed.
    state->thread = std::thread([state, work = std::move(work)] {
        try {
            // The module is built and opened inside the try, so a failure to open is caught and
            // kept like any other.
            DataModule module(testing_support::testSettings());
            module.connection.open();
            work(module);
        } catch (...) {
            state->failure = std::current_exception();
        }
    });
}

// A failure that was never rethrown is dropped here.
OtherSession::~OtherSession() { join(); }

void OtherSession::join() {
    if (state_->thread.joinable()) state_->thread.join();
}

void OtherSession::rethrow() {
    // Joining first makes sure the thread has finished writing failure before it is read.
    join();
    if (state_->failure) std::rethrow_exception(state_->failure);
}

}  // namespace workstations
