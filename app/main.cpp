/*
 * Refuses to start without a display named by QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY, exiting
 * with 2. Otherwise it runs the program under the guarded application, passing the arguments after
 * the program name.
 */
#include "app/guarded_application.h"
#include "app/startup.h"

#include <cstdio>

namespace {

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    if (!hasDisplay()) {
        std::fputs("tabel: нет графического дисплея (DISPLAY не задан); программа работает только "
                   "на рабочем столе.\ntabel: no graphical display (DISPLAY is not set).\n",
                   stderr);
        return 2;
    }
    GuardedApplication application(argc, argv);
    // Hiding the login window must not end the run.
    application.setQuitOnLastWindowClosed(false);
    return runProgram(application.arguments().mid(1));
}
