/*
 * Builds the login window and applies the typed word as the run's role. Showing the window queues
 * formActivate, which runs the version check and sets the build stamp as the caption. logIn
 * disables, by role, controls of the journal and summary reports windows reached through the
 * roster, names the database session, hides itself and shows the journal modally. A word no role
 * accepts only shows an error and leaves the window open.
 */
#include "app/login_window.h"

#include "app/session_naming.h"
#include "app/version_check.h"
#include "data/data_module.h"
#include "journal/journal_window.h"
#include "journal/role_words.h"
#include "reports/summary_reports_window.h"
#include "ui/data_grid.h"
#include "ui/date_picker.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/modal.h"
#include "ui/quit.h"
#include "ui/radio_group.h"
#include "ui/roster.h"

#include <QAction>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace {

// Two overloads are needed because a braced list has one element type, and actions are not
// widgets.
void disable(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) control->setEnabled(false);
}

void disable(std::initializer_list<QAction*> items) {
    for (QAction* item : items) item->setEnabled(false);
}

// The window manager draws the caption in its title font, most often bold, beside the window's
// icon and its buttons; a window 330 pixels wide cut the build number off. The width fits the
// caption of any build (the widest stamp there is), so the window is centred once at the size it
// keeps.
int loginWidthForCaption() {
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    const int widestCaption = title.horizontalAdvance(loginCaption(20991231, 86399));
    // Each of the four parts counts as twice the title line's height: at a 16-pixel line they add
    // 128 pixels.
    const int iconAndButtons = 4 * 2 * title.height();   // the icon, and minimise, maximise, close
    return widestCaption + iconAndButtons;
}

}  // namespace

QString loginCaption(int buildDate, int buildTime) {
    return QStringLiteral("Авторизация (build: %1.%2)").arg(buildDate).arg(buildTime);
}

LoginWindow::LoginWindow(Roster& roster)
    : ui::Form(QStringLiteral("login"), QStringLiteral("Авторизация")), roster_(roster) {
    wordBox = new QLineEdit(this);
    wordBox->setObjectName(QStringLiteral("wordBox"));
    wordBox->setEchoMode(QLineEdit::Password);
    wordBox->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    wordBox->setAccessibleName(QStringLiteral("Пароль"));   // the box stands without a label
    loginButton = ui::makeButton(this, QStringLiteral("loginButton"), QStringLiteral("Вход"));
    cancelButton = ui::makeButton(this, QStringLiteral("cancelButton"), QStringLiteral("Отмена"));
    loginButton->setDefault(true);

    exitTimer = new QTimer(this);
    exitTimer->setObjectName(QStringLiteral("exitTimer"));
    exitTimer->setInterval(5000);
    exitTimer->setSingleShot(true);
    connect(exitTimer, &QTimer::timeout, this, [] { ui::requestQuit(); });

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(wordBox, 1);
    layout->addWidget(loginButton);
    layout->addWidget(cancelButton);
    // The window is never narrower than 330 pixels, and its height of 44 holds the one row of box
    // and buttons.
    resize(std::max(330, loginWidthForCaption()), 44);

    connect(loginButton, &QPushButton::clicked, this, ui::guarded([this] { logIn(); }));
    connect(cancelButton, &QPushButton::clicked, this, &LoginWindow::reject);
}

void LoginWindow::showEvent(QShowEvent* event) {
    ui::Form::showEvent(event);
    // A zero-length single shot runs formActivate from the event loop after the show event
    // returns, so every show queues another check.
    QTimer::singleShot(0, this, ui::guarded([this] { formActivate(); }));
}

void LoginWindow::formActivate() {
    // VersionCheck stores the build stamp in the journal, which the caption reads next; when it
    // refuses the build it starts exitTimer and asks to quit, and the caption is still set.
    VersionCheck(roster_);
    const JournalWindow& journal = *roster_.journal;
    setWindowTitle(loginCaption(journal.buildDate, journal.buildTime));
}

bool LoginWindow::applyRole(const QString& word) {
    JournalWindow& journal = *roster_.journal;
    SummaryReportsWindow& reports = *roster_.summaryReports;
    // Every word, accepted or not, first sets the ok parameter of all four shift lists to ta.
    for (int shift = 1; shift <= 4; ++shift)
        roster_.dataModule->shiftRecords(shift).setParam(QStringLiteral("ok"), QStringLiteral("ta"));

    // Planning may only look: the journal's editing, shift and date controls, the reference menu
    // and the timesheet are turned off, while the summary reports keep every control.
    if (word == roles::planning) {
        disable({journal.addButton, journal.changeButton, journal.deleteButton, journal.shift1Button,
                 journal.shift2Button, journal.shift3Button, journal.shift4Button, journal.dayOffBox,
                 journal.refreshButton, journal.recordGrid, journal.datePicker});
        disable({journal.referenceMenu->menuAction(), journal.timesheetAction});
        return true;
    }
    if (word == roles::foreman) {
        disable({journal.changeButton, journal.deleteButton});
        disable({journal.referenceMenu->menuAction(), journal.timesheetAction});
        disable({reports.detailedWorkersReportButton, reports.productsReportButton, reports.workersReportButton, reports.exportButton});
        return true;
    }
    if (word == roles::storekeeper) {
        disable({journal.addButton, journal.changeButton, journal.deleteButton});
        disable({reports.detailedWorkersReportButton, reports.productsReportButton, reports.exportButton, reports.workersReportButton});
        disable({journal.referenceMenu->menuAction(), journal.timesheetAction});
        // The storekeeper's reports keep to the second product kind, and the choice is then
        // locked.
        reports.productKindGroup->setItemIndex(1);
        reports.productKindGroup->setEnabled(false);
        return true;
    }
    // Both unrestricted words keep every control; any other word returns false.
    return word == roles::unrestricted || word == roles::unrestrictedAlt;
}

void LoginWindow::logIn() {
    JournalWindow& journal = *roster_.journal;
    // The journal starts on shift 1, and the trimmed word is stored as its role word before the
    // role is checked.
    journal.selectedShift = 1;
    const QString word = wordBox->text().trimmed();
    journal.roleWord = word;
    if (!applyRole(word)) {
        ui::showError(QStringLiteral("Введены неверные данные."));
        return;
    }
    nameSessionAfterLogin(roster_.dataModule->connection, word);
    hide();
    // showModal returns when the journal closes, and only then is the run asked to end.
    ui::showModal(journal);
    ui::requestQuit();
}

void LoginWindow::reject() {
    // Closing the dialog alone would leave the run going, because the application does not quit
    // when its last window closes.
    ui::Form::reject();
    ui::requestQuit();
}
