/*
 * Opens the connection first: a database error shows a box and returns 1. It then creates every
 * window, shows the login window and returns the event loop's exit code. A std::exception from
 * creating the windows or from the loop shows in the standard error box and returns 1.
 */
#include "app/startup.h"

#include "app/login_window.h"
#include "app/qt_translations.h"
#include "app/windows.h"
#include "data/data_module.h"
#include "data/db_error.h"
#include "ui/dialogs.h"

#include <QApplication>

int runProgram(const QStringList& args) { return runProgramOn(data::ConnectionSettings::fromCommandLine(args)); }

int runProgramOn(const data::ConnectionSettings& settings) {
    const QtTranslations russian;   // from the first box on, which may be the one about the connection
    DataModule dataModule(settings);
    try {
        dataModule.connection.open();
    } catch (const data::DbError&) {
        ui::showError(QStringLiteral("Подключение к БД отсутсвует!!!"), QStringLiteral("Ошибка!"));
        return 1;
    }
    try {
        // The windows are destroyed before the data module, which outlives this block.
        Windows windows(dataModule);
        windows.roster.login->show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        ui::dialogs().standardError(QString::fromUtf8(e.what()));
        return 1;
    }
}
