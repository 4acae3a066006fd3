/*
 * Logs in through the login window's own box and button, playing the caller's steps inside the
 * journal while it is shown.
 */
#include "tests/support/login.h"

#include "app/login_window.h"
#include "journal/journal_window.h"
#include "tests/support/scripted_ui.h"
#include "ui/roster.h"

#include <QLineEdit>
#include <QPushButton>

namespace testing_support {

void loginAs(Roster& roster, ScriptedUi& ui, const QString& word,
             std::function<void(JournalWindow&)> whileShown) {
    // The script must be in place before the click, because the click is what shows the journal.
    ui.modal.expect(QStringLiteral("journal"), [&roster, whileShown](ui::Form&) {
        if (whileShown) whileShown(*roster.journal);
    });
    roster.login->wordBox->setText(word);
    roster.login->loginButton->click();
}

}  // namespace testing_support
