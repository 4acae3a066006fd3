// The program over a primary and its synchronous standby, the hosts listed together: the primary
// fails at once, the standby is promoted, and the workstation carries on without starting again.

#include "tests/faults/window_operations.h"

#include <QScopeGuard>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

using faults::FaultsTest;
using faults::WindowOperation;

bool runPairCommand(const char* variable) {
    const QByteArray command = qgetenv(variable);
    return !command.isEmpty() && std::system(command.constData()) == 0;
}

bool stopPrimary() { return runPairCommand("TABEL_TEST_PAIR_STOP_PRIMARY"); }
bool promoteStandby() { return runPairCommand("TABEL_TEST_PAIR_PROMOTE"); }
// The failed server comes back as the standby of the promoted one, for the next test: the hosts
// are listed in the same order, so one test has the primary first and the next has it second.
bool rejoinStandby() { return runPairCommand("TABEL_TEST_PAIR_REJOIN"); }

const WindowOperation& operationNamed(const std::string& name) {
    static const std::vector<WindowOperation> operations = faults::serverOperations();
    for (const WindowOperation& operation : operations)
        if (name == operation.name) return operation;
    throw std::runtime_error("no window operation " + name);
}

class FailoverTest : public FaultsTest, public ::testing::WithParamInterface<std::string> {};

// The primary fails between two presses and the standby is promoted only after the next press:
// that press has no server that accepts it and tells the user so, once, and leaves nothing
// behind; every committed row is on the promoted standby; the same press then works there, once.
TEST_P(FailoverTest, OneMessageWhileNoServerTakesWritesThenThePromotedStandbyServes) {
    const WindowOperation& operation = operationNamed(GetParam());
    bool reached = false;
    operation.place(*this, [&] {
        reached = true;
        ASSERT_TRUE(ui.dialogs.shown().empty()) << messageTexts().toStdString();
        const QString committed = databaseState();
        const auto rejoin = qScopeGuard([] { rejoinStandby(); });
        ASSERT_TRUE(stopPrimary());

        int before = messages();
        operation.act(*this);
        EXPECT_EQ(messages(), before + 1) << messageTexts().toStdString();
        ui.modal.forgetScript();
        ui.dialogs.forgetAnswers();

        ASSERT_TRUE(promoteStandby());
        EXPECT_EQ(databaseState(), committed);
        EXPECT_FALSE(operation.done(*this));

        before = messages();
        operation.act(*this);
        EXPECT_EQ(messages(), before) << messageTexts().toStdString();
        EXPECT_TRUE(operation.done(*this));
    });
    EXPECT_TRUE(reached) << "the window of the operation never opened";
    expectScriptPlayed();
}

// Each writes in its own way: a record in a transaction with the month's lock, a deletion, the
// month's rebuild; and a read, which is sent again on a new session but never to the standby.
INSTANTIATE_TEST_SUITE_P(Windows, FailoverTest,
                         ::testing::Values("RecordEditorSave", "JournalDelete", "TimesheetRebuild",
                                           "JournalReadsTheDay"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A record the editor saved just before the primary failed is on the promoted standby, once, and
// the journal's next reading, after the promotion, works with no message at all.
class SavedBeforeFailoverTest : public FaultsTest {};

TEST_F(SavedBeforeFailoverTest, TheRecordIsKeptAndTheJournalReadsOnWithoutAMessage) {
    const WindowOperation& save = operationNamed("RecordEditorSave");
    const QString records = QStringLiteral(
        "select count(*) || ':' || string_agg(t::text, '|' order by t.id) from accounts_dep.smena t");
    QString saved;
    save.place(*this, [&] {
        save.act(*this);
        ASSERT_TRUE(save.done(*this)) << messageTexts().toStdString();
        saved = watch(records).toString();
    });
    ASSERT_EQ(messages(), 0) << messageTexts().toStdString();

    const auto rejoin = qScopeGuard([] { rejoinStandby(); });
    ASSERT_TRUE(stopPrimary());
    ASSERT_TRUE(promoteStandby());
    EXPECT_EQ(watch(records).toString(), saved);

    const WindowOperation& read = operationNamed("JournalReadsTheDay");
    bool reached = false;
    read.place(*this, [&] {
        reached = true;
        read.act(*this);
        EXPECT_TRUE(dm->shift1Records.isOpen());
    });
    EXPECT_TRUE(reached);
    EXPECT_EQ(messages(), 0) << messageTexts().toStdString();
    expectScriptPlayed();
}

}  // namespace
