// Statements sent together in libpq's pipeline mode: results in order, the first failure
// reported with the server's message, and the connection fit for the next statement.

#include "data/connection.h"
#include "data/db_error.h"
#include "data/transaction.h"
#include "tests/support/program_fixture.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using testing_support::DatabaseTest;
using testing_support::scalar;
using testing_support::StatementLog;

data::Statement text(const QString& sql) { return {sql, {}, {}}; }

TEST_F(DatabaseTest, APipelineAnswersEveryStatementInOrder) {
    StatementLog log(connection);
    const std::vector<data::Result> results = connection.execPipeline(
        {text(QStringLiteral("select 11")), {QStringLiteral("select :v::integer + 1"), {QStringLiteral("v")}, {41}},
         text(QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year) values(1, 7, 1, 2026)")),
         text(QStringLiteral("select count(*) from accounts_dep.h_tabel where w_id=7"))});
    ASSERT_EQ(results.size(), 4u);
    EXPECT_EQ(data::integerAt(results[0], 0, 0), 11);
    EXPECT_EQ(data::integerAt(results[1], 0, 0), 42);
    EXPECT_EQ(data::integerAt(results[3], 0, 0), 1);   // sees the insert before it
    EXPECT_EQ(log.texts().size(), 4);
    EXPECT_TRUE(connection.execPipeline({}).empty());
}

TEST_F(DatabaseTest, APipelineStopsAtItsFirstFailureAndTheTransactionAppliesNothing) {
    try {
        data::Transaction transaction(connection);
        connection.execPipeline(
            {text(QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year) values(1, 7, 1, 2026)")),
             text(QStringLiteral("insert into accounts_dep.h_tabel(smena, w_id, month, year, d1) values(1, 8, 1, 2026, 4000000000)")),
             text(QStringLiteral("select no_such_column from accounts_dep.h_tabel"))});
        transaction.commit();
        FAIL() << "the pipeline reported success";
    } catch (const data::DbError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("integer out of range"));
        EXPECT_EQ(error.serverText(), QStringLiteral("ERROR:  integer out of range"));
    }
    EXPECT_EQ(scalar(connection, QStringLiteral("select count(*) from accounts_dep.h_tabel")).toInt(), 0);
    EXPECT_EQ(data::integerAt(connection.execPipeline({text(QStringLiteral("select 5"))})[0], 0, 0), 5);
}

// A prepared pipeline: each text planned once per session, whatever the failures around it.
class PreparedPipelineTest : public DatabaseTest {
protected:
    data::Statement valued(const char* sql, int v) { return {QString::fromUtf8(sql), {QStringLiteral("v")}, {v}}; }

    // The first value of each result.
    std::vector<qint64> run(const std::vector<data::Statement>& statements) {
        std::vector<qint64> firsts;
        for (const data::Result& result : connection.execPipeline(statements, data::Planning::PreparedOnce))
            firsts.push_back(data::integerAt(result, 0, 0));
        return firsts;
    }

    int onServer() { return scalar(connection, QStringLiteral("select count(*) from pg_prepared_statements")).toInt(); }

    QString failureOf(const std::vector<data::Statement>& statements) {
        try {
            run(statements);
        } catch (const data::DbError& error) {
            return error.message();
        }
        return QStringLiteral("no failure");
    }
};

TEST_F(PreparedPipelineTest, PlansEachTextOnceAndAnswersWithEachStatementsValues) {
    EXPECT_EQ(run({valued("select :v::integer + 1", 41), valued("select :v::integer + 1", 1),
                   valued("select :v::integer * 2", 4)}),
              (std::vector<qint64>{42, 2, 8}));
    EXPECT_EQ(connection.preparedCount(), 2);
    EXPECT_EQ(run({valued("select :v::integer * 2", 21)}), std::vector<qint64>{42});
    EXPECT_EQ(connection.preparedCount(), 2);
    EXPECT_EQ(onServer(), 2);
}

// What the connection takes as prepared is what the server holds: a text it takes for prepared
// but is not would fail every later run of it, and one prepared twice would pile up.
TEST_F(PreparedPipelineTest, KeepsOnlyWhatTheSessionReallyHolds) {
    const QString missingColumn = QStringLiteral("column \"no_such_column\" does not exist");
    const struct {
        const char* name;
        std::function<void()> steps;   // end outside a transaction
        int heldAfter;
    } cases[] = {
        {"a text the server refuses, twice",
         [&] {
             const std::vector<data::Statement> bad{valued("select :v::integer + 1", 1),
                                                    valued("select no_such_column from accounts_dep.h_tabel where w_id=:v", 1)};
             EXPECT_EQ(failureOf(bad), missingColumn);
             EXPECT_EQ(failureOf(bad), missingColumn);
         },
         1},
        {"prepared in a transaction rolled back",
         [&] {
             data::Transaction transaction(connection);
             EXPECT_EQ(run({valued("select :v::integer - 1", 8)}), std::vector<qint64>{7});
             EXPECT_THROW(testing_support::exec(connection, QStringLiteral("select 1/0")), data::DbError);
         },
         1},
        {"met first in a transaction that had failed",
         [&] {
             data::Transaction transaction(connection);
             EXPECT_THROW(testing_support::exec(connection, QStringLiteral("select 1/0")), data::DbError);
             EXPECT_NE(failureOf({valued("select :v::integer * 10", 1)}), QStringLiteral("no failure"));
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        connection.close();
        connection.open();
        c.steps();
        EXPECT_FALSE(connection.inTransaction());
        EXPECT_EQ(connection.preparedCount(), c.heldAfter);
        EXPECT_EQ(onServer(), c.heldAfter);
        // Every text works afterwards, prepared before or not, and is held once.
        EXPECT_EQ(run({valued("select :v::integer + 1", 1), valued("select :v::integer - 1", 1),
                       valued("select :v::integer * 10", 1)}),
                  (std::vector<qint64>{2, 0, 10}));
        EXPECT_EQ(connection.preparedCount(), 3);
        EXPECT_EQ(onServer(), 3);
    }
}

TEST_F(PreparedPipelineTest, ASessionReplacedUnderTheConnectionPreparesAgain) {
    EXPECT_EQ(run({valued("select :v::integer + 1", 1)}), std::vector<qint64>{2});
    data::Connection other(testing_support::testSettings());
    other.open();
    const QVariant pid = scalar(connection, QStringLiteral("select pg_backend_pid()"));
    // Waits for the backend's end: a pipeline is never sent again, so it must find the session
    // gone before it sends anything.
    testing_support::exec(other, QStringLiteral("select pg_terminate_backend(%1, 5000)").arg(pid.toInt()));
    EXPECT_EQ(run({valued("select :v::integer + 1", 5)}), std::vector<qint64>{6});
    EXPECT_NE(scalar(connection, QStringLiteral("select pg_backend_pid()")), pid);
    EXPECT_EQ(connection.preparedCount(), 1);
    EXPECT_EQ(onServer(), 1);
}

}  // namespace
