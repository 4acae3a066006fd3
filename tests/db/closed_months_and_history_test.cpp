// What the database itself holds to, whichever workstation or tool writes: a closed month refuses
// every write of its shift records, utility works and timesheet rows, and every insert, change and
// delete of a shift record or a utility work leaves its history, written in the write's own
// transaction.

#include "data/closed_months.h"
#include "data/db_error.h"
#include "data/session_name.h"
#include "data/timesheet_month_lock.h"
#include "data/transaction.h"
#include "tests/support/program_fixture.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using testing_support::DatabaseTest;
using testing_support::exec;
using testing_support::scalar;

// Any day of March 2024 stands for the whole month: the tests close it with 5 March, close it
// again with 8 March and find it closed with 31 March.
const QDate march5(2024, 3, 5);
// The exact message a refused write carries; every refusal below is compared with it.
const QString marchClosed = QStringLiteral("Месяц март 2024 г. закрыт: записи и табель этого месяца не изменяются");

// A department with something of every kind in March 2024 and in February beside it.
struct Department {
    // Builds a worker, product and operation, a shift record on 5 March and one on 20 February, a
    // utility work on 5 March, and a March timesheet row with 8 in day 5. The ids are kept for
    // statement().
    explicit Department(data::Connection& connection, testing_support::Fixtures& fixtures) {
        const auto basics = fixtures.basics();
        worker = basics.worker;
        product = basics.product;
        oper = basics.oper;
        march = fixtures.record({.worker = worker, .product = product, .oper = oper, .day = march5});
        february = fixtures.record({.worker = worker, .product = product, .oper = oper, .day = QDate(2024, 2, 20)});
        fatigue = scalar(connection, QStringLiteral(
            "insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price) "
            "values (2, 7777, %1, '05.03.2024', 3, 2024, 1, 8, 150) returning id").arg(worker)).toInt();
        exec(connection, QStringLiteral(
            "insert into accounts_dep.h_tabel (smena, w_id, month, year, d5) values (1, %1, 3, 2024, 8)").arg(worker));
    }
    // Replaces each {name} placeholder with the matching id; a placeholder not listed here stays
    // in the text.
    QString statement(const char* sql) const {
        return QString::fromUtf8(sql)
            .replace(QStringLiteral("{worker}"), QString::number(worker))
            .replace(QStringLiteral("{product}"), QString::number(product))
            .replace(QStringLiteral("{oper}"), QString::number(oper))
            .replace(QStringLiteral("{march}"), QString::number(march))
            .replace(QStringLiteral("{february}"), QString::number(february))
            .replace(QStringLiteral("{fatigue}"), QString::number(fatigue));
    }
    // All ids stay zero until the constructor fills them.
    int worker = 0, oper = 0, march = 0, february = 0, fatigue = 0;
    qint64 product = 0;
};

// Everything a closed month guards, and the history, as one text.
QString contents(data::Connection& connection) {
    // One string of every shift, utility work and timesheet row, ordered by id, and the history
    // row count. Comparing it before and after a write catches any change, history included.
    return scalar(connection, QStringLiteral(
        "select concat_ws(' | ', "
        "(select string_agg(s::text, ',' order by id) from accounts_dep.smena s), "
        "(select string_agg(f::text, ',' order by id) from accounts_dep.fatigue f), "
        "(select string_agg(h::text, ',' order by id) from accounts_dep.h_tabel h), "
        "(select count(*) from accounts_dep.record_history))")).toString();
}

// Returns an empty string when the statement succeeds and the DbError message when it fails; any
// other exception passes through.
QString attempt(data::Connection& connection, const QString& sql) {
    try {
        exec(connection, sql);
    } catch (const data::DbError& e) {
        return e.message();
    }
    return {};
}

// what names the case in test names and failure output.
struct Write {
    const char* what;
    const char* sql;   // {worker}, {march}, ... stand for the department's ids
};

// Each statement touches March 2024: records moved in from February or out to it, a delete that
// spans February and March, and a utility work with no date but month 3 of 2024. Each is refused
// while March is closed.
const Write writesIntoMarch[] = {
    {"a shift record added",
     "insert into accounts_dep.smena (data, smena, w_id, i_id, o_id, cena, kol_vo, brak, color, time, ok) "
     "values ('31.03.2024', 2, {worker}, {product}, {oper}, 1, 5, 0, 0, 4, 'no')"},
    {"a shift record changed", "update accounts_dep.smena set kol_vo=99 where id={march}"},
    {"a shift record accepted", "update accounts_dep.smena set ok='ok' where id={march}"},
    {"a shift record deleted", "delete from accounts_dep.smena where id={march}"},
    {"a shift record moved into the month", "update accounts_dep.smena set data='01.03.2024' where id={february}"},
    {"a shift record moved out of the month", "update accounts_dep.smena set data='29.02.2024' where id={march}"},
    {"the month's records deleted together with others",
     "delete from accounts_dep.smena where data >= '01.02.2024'"},
    {"a utility work added",
     "insert into accounts_dep.fatigue (id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price) "
     "values (2, 7778, {worker}, '01.03.2024', 3, 2024, 1, 4, 0)"},
    {"a utility work without a date added in the month",
     "insert into accounts_dep.fatigue (id_nom, id_o, id_p, i_mnth, i_year, i_smena, cnt, price) "
     "values (2, 7778, {worker}, 3, 2024, 1, 4, 0)"},
    {"a utility work changed", "update accounts_dep.fatigue set cnt=1 where id={fatigue}"},
    {"the month's average piece rate written", "update accounts_dep.fatigue set price=0 where i_mnth=3 and i_year=2024"},
    {"a utility work deleted", "delete from accounts_dep.fatigue where id={fatigue}"},
    {"a timesheet day cell written", "update accounts_dep.h_tabel set d6=4 where w_id={worker}"},
    {"a timesheet row added", "insert into accounts_dep.h_tabel (smena, w_id, month, year, d1) values (2, {worker}, 3, 2024, 8)"},
    {"the month's timesheet deleted for a rebuild", "delete from accounts_dep.h_tabel where month=3 and year=2024"},
};

// gtest calls this to print a parameter, so a failure shows the case's words.
void PrintTo(const Write& w, std::ostream* os) { *os << w.what; }

// gtest test names allow only letters, digits and underscores. Each run of other characters
// becomes "_" and the index keeps names unique: entry 0 gives "0_a_shift_record_added".
std::string caseName(const ::testing::TestParamInfo<Write>& info) {
    QString name = QString::fromUtf8(info.param.what);
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z]+")), QStringLiteral("_"));
    return QStringLiteral("%1_%2").arg(info.index).arg(name).toStdString();
}

class ClosedMonthTest : public DatabaseTest, public ::testing::WithParamInterface<Write> {};

// The statements are what psql or another program would send: the database refuses them itself.
TEST_P(ClosedMonthTest, RefusesTheWriteInRussianAndChangesNothing) {
    // Department is built before the close, since its own inserts are March writes that a closed
    // month would refuse.
    const Department department(connection, fixtures);
    const QString sql = department.statement(GetParam().sql);
    data::closeMonth(connection, march5);
    const QString before = contents(connection);

    // The refusal must leave contents unchanged, so a statement that spans months, like the delete
    // from 1 February, removes neither month's rows.
    EXPECT_EQ(attempt(connection, sql), marchClosed);
    EXPECT_EQ(contents(connection), before) << "a refused write left something behind, history included";

    // Opened again, the same write goes through and is recorded.
    data::openMonth(connection, march5);
    // Once the month is opened, the same text succeeds and changes contents; this shows the
    // refusal came from the close and not from a broken statement.
    EXPECT_EQ(attempt(connection, sql), QString());
    EXPECT_NE(contents(connection), before);
}

// One test is made for each entry of writesIntoMarch, named by caseName.
INSTANTIATE_TEST_SUITE_P(EveryWrite, ClosedMonthTest, ::testing::ValuesIn(writesIntoMarch), caseName);

TEST_F(DatabaseTest, AClosedMonthKeepsWhoClosedItAndOtherMonthsStayOpen) {
    const Department department(connection, fixtures);
    // The session name carries the workstation and role that the close records alongside the user.
    connection.setApplicationName(data::sessionName(QStringLiteral("1.0"), QStringLiteral("ws-12"),
                                                    data::sessionRoles::unrestricted));
    // An open month gives an empty optional.
    EXPECT_FALSE(data::closedMonth(connection, march5));
    data::closeMonth(connection, march5);
    data::closeMonth(connection, march5.addDays(3));   // closed twice: still one row, nothing refused

    const std::optional<data::ClosedMonth> closed = data::closedMonth(connection, QDate(2024, 3, 31));
    ASSERT_TRUE(closed);
    // closedBy is the database user, and the role is read back in Russian words from the session
    // name.
    EXPECT_EQ(closed->closedBy, QStringLiteral("sys"));
    EXPECT_EQ(closed->workstation, QStringLiteral("ws-12"));
    EXPECT_EQ(closed->role, QStringLiteral("полный доступ"));
    // closedAt is written as day.month.year hours:minutes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(closed->closedAt).hasMatch())
        << closed->closedAt.toStdString();
    EXPECT_EQ(scalar(connection, QStringLiteral("select count(*) from accounts_dep.closed_month")).toInt(), 1);
    // A close covers one month of one year: February 2024 and March 2023 stay open.
    EXPECT_FALSE(data::closedMonth(connection, QDate(2024, 2, 29)));
    EXPECT_FALSE(data::closedMonth(connection, QDate(2023, 3, 5)));

    // February, next door, takes every kind of write.
    EXPECT_EQ(attempt(connection, department.statement("update accounts_dep.smena set ok='ok' where id={february}")),
              QString());
    // February takes writes while March is closed, deletion included.
    EXPECT_EQ(attempt(connection, department.statement("delete from accounts_dep.smena where id={february}")), QString());

    // Opening an already open month is accepted without error.
    data::openMonth(connection, march5);
    data::openMonth(connection, march5);
    EXPECT_FALSE(data::closedMonth(connection, march5));
}

// A rebuild holds the month's lock from its first write to its commit. Closing waits for it; a
// rebuild that outlasts the lock's patience leaves the month open, and a rebuild started after
// the close is refused as a whole.
TEST_F(DatabaseTest, ARebuildUnderWayFinishesBeforeTheCloseOrIsRefusedWhole) {
    const Department department(connection, fixtures);
    // closer is a second session, so the lock held in connection's transaction blocks it.
    data::Connection closer(testing_support::testSettings());
    closer.open();

    {
        data::Transaction rebuild(connection);
        data::lockTimesheetMonth(connection, 3, 2024);
        exec(connection, QStringLiteral("delete from accounts_dep.h_tabel where month=3 and year=2024"));
        // The close gives up with TimesheetMonthBusy while the lock is held, and leaves the
        // rebuild free to write and commit.
        EXPECT_THROW(data::closeMonth(closer, march5), data::TimesheetMonthBusy);
        exec(connection, department.statement(
            "insert into accounts_dep.h_tabel (smena, w_id, month, year, d5) values (1, {worker}, 3, 2024, 8)"));
        rebuild.commit();
    }
    // Checked through the other session after the commit, the month is still open, and closing it
    // now succeeds.
    EXPECT_FALSE(data::closedMonth(closer, march5)) << "the close went through while the rebuild held the month";
    data::closeMonth(closer, march5);

    const QString before = contents(connection);
    {
        data::Transaction late(connection);   // rolled back when it leaves the block, as a failed rebuild is
        data::lockTimesheetMonth(connection, 3, 2024);
        // Even holding the month's lock, a transaction that starts after the close has its first
        // write refused with the closed-month message.
        EXPECT_EQ(attempt(connection, QStringLiteral("delete from accounts_dep.h_tabel where month=3 and year=2024")),
                  marchClosed);
    }
    // Nothing the late transaction tried is left behind.
    EXPECT_EQ(contents(connection), before);
}

// The history of a record: every write, with the rows before and after, who and from where.
TEST_F(DatabaseTest, EveryWriteOfARecordLeavesItsHistoryAndAFailedOneNone) {
    const Department department(connection, fixtures);
    // Every write after this carries the foreman session name into its history rows.
    const QString session = data::sessionName(QStringLiteral("1.0"), QStringLiteral("ws-7"), data::sessionRoles::foreman);
    connection.setApplicationName(session);
    exec(connection, department.statement("update accounts_dep.smena set kol_vo=12, time=6 where id={march}"));
    // Setting kol_vo to the value it already has leaves no history row; the expected list has only
    // one update.
    exec(connection, department.statement("update accounts_dep.smena set kol_vo=12 where id={march}"));   // no change
    // This insert fails, and because history is written in the same transaction, it leaves no
    // history row either.
    EXPECT_FALSE(attempt(connection, department.statement(
        "insert into accounts_dep.smena (data, smena, w_id, i_id, o_id, kol_vo, brak, time, ok) "
        "values ('06.03.2024', 1, 999999, {product}, {oper}, 5, 0, 8, 'no')")).isEmpty());
    exec(connection, department.statement("delete from accounts_dep.smena where id={march}"));
    exec(connection, department.statement("update accounts_dep.fatigue set cnt=2 where id={fatigue}"));

    // concat_ws skips nulls, so an insert lists only the new kol_vo, a delete only the old one and
    // an update both, for example "smena/id/update/2024-03-05/10/12/sys/session".
    const QString history = scalar(connection, QStringLiteral(
        "select string_agg(concat_ws('/', table_name, record_id, action, day, old_row->>'kol_vo', "
        "new_row->>'kol_vo', old_row->>'cnt', new_row->>'cnt', db_user, application), ' ; ' order by id) "
        "from accounts_dep.record_history")).toString();
    const QString fixtureSession = QStringLiteral("tabel");   // the fixtures' writes: the connection's own name
    // The Department's three inserts come first under the fixture session's name, and the later
    // writes come after them under the foreman session.
    EXPECT_EQ(history, QStringList({
        QStringLiteral("smena/%1/insert/2024-03-05/10/sys/%2").arg(department.march).arg(fixtureSession),
        QStringLiteral("smena/%1/insert/2024-02-20/10/sys/%2").arg(department.february).arg(fixtureSession),
        QStringLiteral("fatigue/%1/insert/2024-03-05/8/sys/%2").arg(department.fatigue).arg(fixtureSession),
        QStringLiteral("smena/%1/update/2024-03-05/10/12/sys/%2").arg(department.march).arg(session),
        QStringLiteral("smena/%1/delete/2024-03-05/12/sys/%2").arg(department.march).arg(session),
        QStringLiteral("fatigue/%1/update/2024-03-05/8/2/sys/%2").arg(department.fatigue).arg(session),
    }).join(QStringLiteral(" ; ")));

    // The deleted row is whole in its history: every column can be put back.
    EXPECT_EQ(scalar(connection, QStringLiteral(
        "select (jsonb_populate_record(null::accounts_dep.smena, old_row)).time from accounts_dep.record_history "
        "where action = 'delete'")).toInt(), 6);
}

// A session name goes to the server and comes back as the workstation and the role in words.
TEST_F(DatabaseTest, ASessionNameIsReadBackAsTheWorkstationAndTheRole) {
    // applicationName is what is sent, and workstation and role are what the SQL helpers read back
    // from it.
    const struct {
        QString applicationName;
        QString workstation;
        QString role;
    } cases[] = {
        {data::sessionName(QStringLiteral("1.0"), QStringLiteral("ws-12"), data::sessionRoles::foreman),
         QStringLiteral("ws-12"), QStringLiteral("мастер")},
        {data::sessionName(QStringLiteral("1.0"), QStringLiteral("office pc"), data::sessionRoles::storekeeper),
         QStringLiteral("office-pc"), QStringLiteral("кладовщик")},
        {data::sessionName(QStringLiteral("1.0"), QStringLiteral("ws-1"), data::sessionRoles::unrestricted),
         QStringLiteral("ws-1"), QStringLiteral("полный доступ")},
        // The server keeps 63 bytes of a name: a long host is cut, the role stays whole.
        {data::sessionName(QStringLiteral("1.0"), QString(70, u'h'), data::sessionRoles::planning),
         QString(44, u'h'), QStringLiteral("планирование")},
        {QStringLiteral("psql"), QStringLiteral("psql"), QString()},
        {QStringLiteral("tabel"), QStringLiteral("tabel"), QString()},
    };
    // A space in a host comes back as a hyphen: "office pc" gives "office-pc". A name sessionName
    // did not build, such as "psql", comes back whole as the workstation with no role.
    for (const auto& c : cases) {
        connection.setApplicationName(c.applicationName);
        // The two helpers give SQL expressions over the column they are named with; here that
        // column is the session's current application_name.
        const QString read = scalar(connection, QStringLiteral("select %1 || '|' || %2 from (select current_setting("
                                                               "'application_name') as application) s")
                                                    .arg(data::sessionWorkstationSql(QStringLiteral("application")),
                                                         data::sessionRoleSql(QStringLiteral("application")))).toString();
        EXPECT_EQ(read, c.workstation + u'|' + c.role) << c.applicationName.toStdString();
        // The limit counts UTF-8 bytes, and the Russian role names take more than one byte per
        // letter; that is why 70 host characters are cut to 44.
        EXPECT_LE(c.applicationName.toUtf8().size(), 63) << c.applicationName.toStdString();
    }
}

}  // namespace
