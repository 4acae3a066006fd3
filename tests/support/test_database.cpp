/*
 * Connects tests to a throwaway PostgreSQL database named by environment variables, empties its
 * tables, and runs or records statements. It also drives the server through shell commands that
 * the environment supplies. A missing variable throws at first use. ServerAway stops the server
 * when constructed, and back() starts it again. StatementLog keeps the connection's listener for
 * as long as the log lives.
 */
#include "tests/support/test_database.h"

#include "data/command.h"
#include "data/dataset.h"

#include <QProcess>
#include <cstdlib>
#include <stdexcept>

namespace testing_support {
namespace {

QString requiredEnv(const char* name) {
    const QString value = qEnvironmentVariable(name);
    // An empty variable counts as unset.
    if (value.isEmpty())
        throw std::runtime_error(std::string(name) +
                                 " is not set: run the tests through scripts/test.sh");
    return value;
}

}  // namespace

data::ConnectionSettings testSettings() {
    data::ConnectionSettings settings;
    settings.server = requiredEnv("TABEL_TEST_PGHOST");
    // Servers of a primary and its standby on this machine listen on ports of their own, listed in
    // the order of their hosts.
    const QStringList ports = requiredEnv("TABEL_TEST_PGPORT").split(u',');
    settings.port = ports.first().toInt();
    // With one port, hostPorts stays empty; with "5432,5433", port is 5432 and hostPorts holds
    // both.
    if (ports.size() > 1)
        for (const QString& port : ports) settings.hostPorts.push_back(port.toInt());
    settings.database = requiredEnv("TABEL_TEST_PGDATABASE");
    return settings;
}

void resetDatabase(data::Connection& connection) {
    // Restart identity makes ids begin again in every test, cascade empties the tables that
    // reference these, and ver gets back a single row.
    exec(connection, QStringLiteral(
        "truncate accounts_dep.smena, accounts_dep.h_tabel, accounts_dep.norm, accounts_dep.oper, "
        "accounts_dep.vid_oper, accounts_dep.person, accounts_dep.fatigue, accounts_dep.ver, "
        "cmn_contractor.person, cmn_classifier.item, cmn_gds_and_srv.gds_and_srv, "
        "hrms_staffpos.staffpos, cmn_department.department, adm_role.roles, "
        "accounts_dep.closed_month, accounts_dep.record_history restart identity cascade;"
        "insert into accounts_dep.ver (d, t, delim) values (0, 0, '.')"));
}

namespace {

bool runServerCommand(const char* variable) {
    const QString command = requiredEnv(variable);
    // True only when the command exits with status 0.
    return std::system(command.toLocal8Bit().constData()) == 0;
}

}  // namespace

bool restartServer() { return runServerCommand("TABEL_TEST_PG_RESTART"); }
bool stopServer() { return runServerCommand("TABEL_TEST_PG_STOP"); }
bool startServer() { return runServerCommand("TABEL_TEST_PG_START"); }

ServerAway::ServerAway() : stopped_(stopServer()) {}

bool ServerAway::back() {
    // A server that was never stopped counts as back; a failed start leaves stopped_ true, so
    // back() can be tried again.
    if (!stopped_) return true;
    stopped_ = !startServer();
    return !stopped_;
}

void exec(data::Connection& connection, const QString& sql) {
    data::Command(connection, sql).execute();
}

QVariant scalar(data::Connection& connection, const QString& sql) {
    data::Dataset dataset(connection, sql);
    dataset.open();
    // The first column of the first row, or an invalid QVariant when there are no rows.
    return dataset.isEmpty() ? QVariant() : dataset.value(0, 0);
}

StatementLog::StatementLog(data::Connection& connection) : connection_(connection) {
    // The destructor clears the listener, because the lambda holds this.
    connection_.setListener([this](const data::Statement& s) { statements_.push_back(s); });
}

StatementLog::~StatementLog() { connection_.setListener({}); }

QStringList StatementLog::texts() const {
    QStringList out;
    for (const data::Statement& s : statements_) out << s.text;
    return out;
}

}  // namespace testing_support
