// The program as it starts, watched by the start-up benchmark: the program's own application
// object and start-up (the connection, every window built, the login window shown) on the
// database named by the arguments DATABASE SERVER PORT. Ends once the first window is shown.

#include "app/guarded_application.h"
#include "app/startup.h"
#include "bench/first_window_shown.h"

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    application.setQuitOnLastWindowClosed(false);
    FirstWindowShown shown;
    application.installEventFilter(&shown);
    const QStringList args = application.arguments().mid(1);
    data::ConnectionSettings settings = data::ConnectionSettings::fromCommandLine(args);
    if (args.size() > 2) settings.port = args.at(2).toInt();
    return runProgramOn(settings);
}
