// The login: the role words, what each role may use for the run, and refused words.

#include "app/login_window.h"
#include "data/data_module.h"
#include "journal/journal_window.h"
#include "reports/summary_reports_window.h"
#include "tests/support/login.h"
#include "tests/support/program_fixture.h"
#include "ui/data_grid.h"
#include "ui/date_picker.h"
#include "ui/radio_group.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using testing_support::loginAs;
using testing_support::ProgramTest;
using testing_support::ScriptedDialogs;

// Whether each control the roles touch is enabled, read after the login.
QMap<QString, bool> enabledControls(const Roster& r) {
    // Both windows are read through the roster, so the controls' states are those left by the
    // login.
    const JournalWindow& j = *r.journal;
    const SummaryReportsWindow& s = *r.summaryReports;
    // The keys are the strings the RoleCase lists refer to. A misspelt key in a list would never
    // match, and that control would then be expected enabled.
    return {
        {"journal addButton", j.addButton->isEnabled()},   {"journal changeButton", j.changeButton->isEnabled()},
        {"journal deleteButton", j.deleteButton->isEnabled()},   {"journal shifts", j.shift1Button->isEnabled()},
        {"journal shift 4", j.shift4Button->isEnabled()}, {"journal dayOffBox", j.dayOffBox->isEnabled()},
        {"journal refreshButton", j.refreshButton->isEnabled()},   {"journal recordGrid", j.recordGrid->isEnabled()},
        {"journal datePicker", j.datePicker->isEnabled()},       {"journal referenceMenu", j.referenceMenu->menuAction()->isEnabled()},
        {"journal timesheetAction", j.timesheetAction->isEnabled()},           {"journal utilityWorksButton", j.utilityWorksButton->isEnabled()},
        {"journal summaryReportsAction", j.summaryReportsAction->isEnabled()},           {"journal exitAction", j.exitAction->isEnabled()},
        {"reports detailedWorkersReportButton", s.detailedWorkersReportButton->isEnabled()},   {"reports productsReportButton", s.productsReportButton->isEnabled()},
        {"reports workersReportButton", s.workersReportButton->isEnabled()},   {"reports exportButton", s.exportButton->isEnabled()},
        {"reports detailedProductsReportButton", s.detailedProductsReportButton->isEnabled()},   {"reports productKindGroup", s.productKindGroup->isEnabled()},
    };
}

struct RoleCase {
    const char* word;
    QStringList disabled;   // every other control stays enabled
    int productKind;        // the reports window's productKindGroup after the login
};

// Key lists per role word. The third list is the second plus "journal addButton" and "reports
// productKindGroup", while the first leaves every reports control enabled.
const QStringList planningOff{"journal addButton", "journal changeButton", "journal deleteButton", "journal shifts",
                              "journal shift 4", "journal dayOffBox", "journal refreshButton", "journal recordGrid",
                              "journal datePicker", "journal referenceMenu", "journal timesheetAction"};
const QStringList foremanOff{"journal changeButton", "journal deleteButton", "journal referenceMenu", "journal timesheetAction",
                             "reports detailedWorkersReportButton", "reports productsReportButton", "reports workersReportButton", "reports exportButton"};
const QStringList storekeeperOff{"journal addButton", "journal changeButton", "journal deleteButton", "journal referenceMenu",
                                 "journal timesheetAction", "reports detailedWorkersReportButton", "reports productsReportButton", "reports workersReportButton",
                                 "reports exportButton", "reports productKindGroup"};

class RoleTest : public ProgramTest, public ::testing::WithParamInterface<RoleCase> {};

TEST_P(RoleTest, DisablesExactlyTheRolesControlsAndShowsTheJournal) {
    const RoleCase& role = GetParam();
    // Set inside the callback, so a login that never shows the journal fails the test below.
    bool shown = false;
    loginAs(roster, ui, QString::fromUtf8(role.word), [&](JournalWindow& journal) {
        shown = true;
        EXPECT_FALSE(roster.login->isVisible());
        EXPECT_EQ(journal.selectedShift, 1);
        // The stored word is trimmed, so " brunzel " is kept as "brunzel".
        EXPECT_EQ(journal.roleWord, QString::fromUtf8(role.word).trimmed());
        for (int shift = 1; shift <= 4; ++shift) {
            // Whatever the role, all four shift record sets are open and carry "ta" in their "ok"
            // parameter.
            EXPECT_EQ(dm->shiftRecords(shift).param(QStringLiteral("ok")).toString(), QStringLiteral("ta"));
            EXPECT_TRUE(dm->shiftRecords(shift).isOpen());
        }
        const QMap<QString, bool> enabled = enabledControls(roster);
        for (auto it = enabled.cbegin(); it != enabled.cend(); ++it)
            EXPECT_EQ(it.value(), !role.disabled.contains(it.key())) << role.word << ": " << it.key().toStdString();
    });
    EXPECT_TRUE(shown);
    // Read after loginAs returns. Only "tovik" expects item 1 of productKindGroup.
    EXPECT_EQ(roster.summaryReports->productKindGroup->itemIndex(), role.productKind);
    EXPECT_EQ(ui.quitRequests, 1) << "closing the journal ends the run";
    EXPECT_TRUE(ui.dialogs.shown().empty()) << "no message on the way";
    expectScriptPlayed();
}

// " brunzel " checks trimming, and the two numeric words disable nothing.
INSTANTIATE_TEST_SUITE_P(EveryRoleWord, RoleTest,
                         ::testing::Values(RoleCase{"plivar", planningOff, 0},
                                           RoleCase{"brunzel", foremanOff, 0},
                                           RoleCase{" brunzel ", foremanOff, 0},
                                           RoleCase{"tovik", storekeeperOff, 1},
                                           RoleCase{"61730482", {}, 0},
                                           RoleCase{"9362", {}, 0}));

TEST_F(ProgramTest, RefusedWordsChangeNothingButTheStoredWord) {
    // The words cover empty and blank text, a change of case, an extra word and "936", which is a
    // prefix of the accepted "9362". So after trimming a word must match whole and with its case.
    for (const char* word : {"", "   ", "BRUNZEL", "Plivar", "brunzel x", "936", "wrong"}) {
        // Cleared on each round, so the single dialog asserted below belongs to this word.
        ui.dialogs.clear();
        roster.login->wordBox->setText(QString::fromUtf8(word));
        roster.login->loginButton->click();
        ASSERT_EQ(ui.dialogs.shown().size(), 1u) << word;
        EXPECT_EQ(ui.dialogs.shown()[0].text, QStringLiteral("Введены неверные данные.")) << word;
        EXPECT_EQ(ui.dialogs.shown()[0].caption, QStringLiteral("Ошибка"));
        EXPECT_EQ(ui.dialogs.shown()[0].icon, ui::Icon::Error);
        // Even a refused word is stored trimmed in roleWord.
        EXPECT_EQ(roster.journal->roleWord, QString::fromUtf8(word).trimmed());
        EXPECT_EQ(roster.login->wordBox->text(), QString::fromUtf8(word)) << "the typed text stays";
    }
    // After all the refusals, every control the roles touch is still enabled.
    const QMap<QString, bool> enabled = enabledControls(roster);
    for (auto it = enabled.cbegin(); it != enabled.cend(); ++it) EXPECT_TRUE(it.value()) << it.key().toStdString();
    EXPECT_TRUE(ui.modal.shownWindows().isEmpty());
    EXPECT_EQ(ui.quitRequests, 0);
}

TEST_F(ProgramTest, ARefusedWordThenARightOneLogsInOnShiftOne) {
    // Preset to 3 so the test can show that the right word resets the shift to 1.
    roster.journal->selectedShift = 3;
    // Differs from the accepted "tovik" in its last letter only, so it is refused with one error
    // box.
    roster.login->wordBox->setText(QStringLiteral("tovic"));
    roster.login->loginButton->click();
    int shiftWhileShown = 0;
    loginAs(roster, ui, QStringLiteral("tovik"), [&](JournalWindow& journal) { shiftWhileShown = journal.selectedShift; });
    EXPECT_EQ(shiftWhileShown, 1);
    // Exactly one error over both attempts; the right word adds none.
    EXPECT_EQ(ui.dialogs.texts(), QStringList{QStringLiteral("Введены неверные данные.")});
    expectScriptPlayed();
}

TEST_F(ProgramTest, CancelAndEscapeEndTheRun) {
    // The cancel button and reject() each request a quit, so the count goes from 1 to 2.
    roster.login->cancelButton->click();
    EXPECT_EQ(ui.quitRequests, 1);
    roster.login->reject();
    EXPECT_EQ(ui.quitRequests, 2);
}

// The title bar draws the caption in its own font, bold on most desktops, beside the window's icon
// and its buttons, each about as wide as the bar is high. The window is wide enough for the whole
// caption of the running build, had that size before it was shown (so it is centred at the size it
// keeps), and is still the small dialog of one line it was.
TEST_F(ProgramTest, TheLoginWindowShowsItsWholeCaption) {
    LoginWindow& login = *roster.login;
    // Taken before the first show, to prove that showing does not resize the window.
    const QSize beforeShowing = login.size();
    login.show();
    // formActivate sets the build caption, which the next assertion relies on.
    login.formActivate();
    ASSERT_TRUE(login.windowTitle().startsWith(QStringLiteral("Авторизация (build: "))) << login.windowTitle().toStdString();
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    // Each title-bar button is taken as 1.5 times the font height; a height of 16 gives 24 pixels.
    const int titleBarButton = title.height() * 3 / 2;
    // With a 250-pixel caption and 24-pixel buttons, the window must be at least 250 + 4 × 24 =
    // 346 pixels wide.
    EXPECT_GE(login.width(), title.horizontalAdvance(login.windowTitle()) + 4 * titleBarButton);
    EXPECT_EQ(login.size(), beforeShowing);
    EXPECT_GE(login.width(), 330);
    EXPECT_LT(login.width(), 2 * 330);
    EXPECT_LT(login.height(), 2 * 44);
    login.hide();
}

TEST(LoginCaption, ShowsTheBuildAsDecimalNumbers) {
    // Date and time are joined by a dot, and the time is not padded, so 5 stays "5".
    EXPECT_EQ(loginCaption(20240214, 80342), QStringLiteral("Авторизация (build: 20240214.80342)"));
    EXPECT_EQ(loginCaption(20240214, 5), QStringLiteral("Авторизация (build: 20240214.5)"));
}

}  // namespace
