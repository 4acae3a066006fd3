// The version check: the build stamp against the newest build that has connected.

#include "app/login_window.h"
#include "app/version_check.h"
#include "data/data_module.h"
#include "journal/journal_window.h"
#include "tests/support/program_fixture.h"
#include "ui/dialogs.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using testing_support::ProgramTest;
using testing_support::exec;
using testing_support::scalar;

// 80342 seconds after midnight is 22:19:02, the time used in the first stamp test.
const BuildStamp build{20240214, 80342};
const QString refusal = QStringLiteral("Версия программы не соответсвует БД! Запустите программу через 5 мин.");

TEST(BuildStamp, IsTheDateAsYYYYMMDDAndSecondsSinceMidnight) {
    // 22 × 3600 + 19 × 60 + 2 = 80342.
    EXPECT_EQ(BuildStamp::of(QDateTime(QDate(2024, 2, 14), QTime(22, 19, 2))), build);
    EXPECT_EQ(BuildStamp::of(QDateTime(QDate(2024, 12, 1), QTime(0, 0, 5))), (BuildStamp{20241201, 5}));
    // Stamps compare by date first, so a time of 90000 on one day is still below time 0 on the
    // next.
    EXPECT_LT((BuildStamp{20240214, 90000}), (BuildStamp{20240215, 0}));
    const BuildStamp compiled = compiledBuildStamp();
    // The compiled stamp changes with each build, so only its bounds are checked.
    EXPECT_GT(compiled.date, 20260000);
    EXPECT_LT(compiled.time, 86400);
}

// The stored stamp before the check, whether the build is refused, and the stamp expected in the
// table afterwards.
struct StampCase {
    const char* what;
    int storedD, storedT;
    bool refused;
    int afterD, afterT;
};

class VersionCheckTest : public ProgramTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(VersionCheckTest, WritesOnlyANewerStampAndRefusesAnOlderBuild) {
    const StampCase& c = GetParam();
    // The update has no where clause, so every row of the table takes the stamp.
    exec(dm->connection, QStringLiteral("update accounts_dep.ver set d=%1, t=%2").arg(c.storedD).arg(c.storedT));
    VersionCheck(roster, build);

    // Reads the row back as "d/t" so that one comparison covers both columns.
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select d || '/' || t from accounts_dep.ver")).toString(),
              QStringLiteral("%1/%2").arg(c.afterD).arg(c.afterT)) << c.what;
    if (c.refused) {
        ASSERT_EQ(ui.dialogs.shown().size(), 1u) << c.what;
        EXPECT_EQ(ui.dialogs.shown()[0].text, refusal);
        EXPECT_EQ(ui.dialogs.shown()[0].caption, QStringLiteral("Ошибка"));
        EXPECT_EQ(ui.dialogs.shown()[0].icon, ui::Icon::Error);
        EXPECT_EQ(ui.quitRequests, 1);
        // The exit timer ends the run even while the error box is left unanswered.
        EXPECT_TRUE(roster.login->exitTimer->isActive()) << "the run ends even if nobody answers";
    } else {
        EXPECT_TRUE(ui.dialogs.shown().empty()) << c.what;
        EXPECT_EQ(ui.quitRequests, 0);
        EXPECT_FALSE(roster.login->exitTimer->isActive());
    }
    // The journal gets the build's own stamp whatever the outcome.
    EXPECT_EQ(roster.journal->buildDate, build.date);
    EXPECT_EQ(roster.journal->buildTime, build.time);
    EXPECT_FALSE(roster.journal->versionRow.isOpen());
}

// A stored stamp that is equal or older is overwritten with the build's stamp. A newer one is kept
// and the build refused. "older day, later time" shows that the date outweighs the time.
INSTANTIATE_TEST_SUITE_P(
    Stamps, VersionCheckTest,
    ::testing::Values(StampCase{"equal", 20240214, 80342, false, 20240214, 80342},
                      StampCase{"same day, earlier time", 20240214, 100, false, 20240214, 80342},
                      StampCase{"older day, later time", 20240213, 86000, false, 20240214, 80342},
                      StampCase{"later day", 20240215, 0, true, 20240215, 0},
                      StampCase{"same day, later time", 20240214, 80343, true, 20240214, 80343}));

TEST_F(ProgramTest, AnEmptyVersionTableGetsTheBuildsRowAndAnEmptySeparator) {
    exec(dm->connection, QStringLiteral("delete from accounts_dep.ver"));
    dm->databaseDecimalSeparator = QStringLiteral(".");
    VersionCheck(roster, build);
    // "1:" proves the check inserted exactly one row, holding the build's stamp.
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select count(*) || ':' || max(d) || '/' || max(t) from accounts_dep.ver")).toString(),
              QStringLiteral("1:20240214/80342"));
    // With no stored row the separator is emptied, so the "." set above does not survive.
    EXPECT_EQ(dm->databaseDecimalSeparator, QString());
    EXPECT_TRUE(ui.dialogs.shown().empty());
}

TEST_F(ProgramTest, LoadsTheDatabasesDecimalSeparator) {
    // The delim column of the version row is where the separator is loaded from.
    exec(dm->connection, QStringLiteral("update accounts_dep.ver set delim=','"));
    VersionCheck(roster, build);
    EXPECT_EQ(dm->databaseDecimalSeparator, QStringLiteral(","));
}

TEST_F(ProgramTest, LoginActivationChecksThenShowsTheBuildInTheCaption) {
    roster.login->formActivate();
    const BuildStamp compiled = compiledBuildStamp();
    EXPECT_EQ(roster.login->windowTitle(), loginCaption(compiled.date, compiled.time));
    // The check, run by activation, wrote the compiled date into the table.
    EXPECT_EQ(scalar(dm->connection, QStringLiteral("select d from accounts_dep.ver")).toInt(), compiled.date);
}

TEST_F(ProgramTest, TheJournalsTimerEndsARunningOlderBuild) {
    EXPECT_EQ(roster.journal->versionCheckTimer->interval(), 30000);
    EXPECT_TRUE(roster.journal->versionCheckTimer->isActive());
    // A newer build has connected since this one started.
    exec(dm->connection, QStringLiteral("update accounts_dep.ver set d=99991231, t=0"));
    // Shrunk to 1 ms so that a tick comes within the 2-second wait.
    roster.journal->versionCheckTimer->setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ui.quitRequests > 0; }, 2000));
    EXPECT_EQ(ui.dialogs.texts().value(0), refusal);
    roster.journal->versionCheckTimer->stop();
}

TEST_F(ProgramTest, AnUnreadableVersionTableIsShownAndTheNextTickTriesAgain) {
    // Renaming the table makes the check's query fail.
    exec(dm->connection, QStringLiteral("alter table accounts_dep.ver rename to ver_away"));
    roster.journal->versionCheckTimer->setInterval(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui.dialogs.shown().empty(); }, 2000));
    roster.journal->versionCheckTimer->stop();
    // The failure is shown as a standard error whose text names the missing table.
    EXPECT_EQ(ui.dialogs.shown()[0].kind, testing_support::ScriptedDialogs::Kind::StandardError);
    EXPECT_TRUE(ui.dialogs.shown()[0].text.contains(QStringLiteral("accounts_dep.ver")));
    exec(dm->connection, QStringLiteral("alter table accounts_dep.ver_away rename to ver"));
    ui.dialogs.clear();
    // With the table restored and the dialogs cleared, the next tick writes a stamp and shows
    // nothing.
    roster.journal->versionCheckTimer->start();
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return scalar(dm->connection, QStringLiteral("select d from accounts_dep.ver")).toInt() > 0;
    }, 2000));
    roster.journal->versionCheckTimer->stop();
    EXPECT_TRUE(ui.dialogs.shown().empty());
}

// A real box waits in its own event loop, where the timer goes on ticking. While the server is
// away one box stays, not one more every 30 seconds.
TEST_F(ProgramTest, WhileACheckShowsItsErrorTheNextTicksShowNoOther) {
    // While its error is "up", this dialogs double fires three more ticks, as the timer does
    // during a real box's own event loop.
    struct TickingDialogs : testing_support::ScriptedDialogs {
        QTimer* timer = nullptr;
        void standardError(const QString& text) override {
            ScriptedDialogs::standardError(text);
            for (int tick = 0; tick < 3; ++tick) emit timer->timeout({});
        }
    } dialogs;
    dialogs.timer = roster.journal->versionCheckTimer;
    // Stopped so that only the explicit emits below tick.
    roster.journal->versionCheckTimer->stop();
    ui::setDialogs(&dialogs);
    exec(dm->connection, QStringLiteral("alter table accounts_dep.ver rename to ver_away"));
    emit roster.journal->versionCheckTimer->timeout({});
    // The three nested ticks added no box.
    EXPECT_EQ(dialogs.shown().size(), 1u);

    // Once the box is closed, the checks go on.
    exec(dm->connection, QStringLiteral("alter table accounts_dep.ver_away rename to ver"));
    // Outside the box, a tick runs the check again: it succeeds and shows nothing.
    emit roster.journal->versionCheckTimer->timeout({});
    ui::setDialogs(&ui.dialogs);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_GT(scalar(dm->connection, QStringLiteral("select d from accounts_dep.ver")).toInt(), 0);
}

}  // namespace
