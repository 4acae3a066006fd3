#pragma once

#include "ui/form.h"

class QLineEdit;
class QPushButton;
class QTimer;
struct Roster;

// "Авторизация (build: 20240214.80342)": the caption that shows which build is running.
QString loginCaption(int buildDate, int buildTime);

// The login window: the first window of the run and its main window. The word typed here
// chooses the role, which decides for the whole run which controls of the journal and of the
// summary reports stay enabled. Closing it ends the run.
class LoginWindow : public ui::Form {
    Q_OBJECT

public:
    explicit LoginWindow(Roster& roster);

    QLineEdit* wordBox;
    QPushButton* loginButton;
    QPushButton* cancelButton;
    QTimer* exitTimer;         // ends the run 5 seconds after the version check refused the build

    // Runs the version check, then shows the build in the caption.
    void formActivate() override;

    void logIn();

    void reject() override;   // "Отмена", Esc and the close box end the run

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool applyRole(const QString& word);

    Roster& roster_;
};
