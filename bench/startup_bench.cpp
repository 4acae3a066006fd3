// Start-up: the time from starting the program to its login window shown (the connection opened,
// every window built), against a bare Qt dialog started and shown the same way. Each is a probe
// process started afresh and timed until it reports its first window on the screen; the two are
// started in turn, so that a busy machine weighs on both alike. The last line is
// "startup ratio R", the program's median over the dialog's. A smoke run (--smoke) starts each
// once and checks that the program's first window is the login window.

#include "bench/bench_mode.h"
#include "tests/support/test_database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// One start of a probe: how long until its first window was shown, and that window's caption
// (empty when it showed none).
struct Start {
    double ms = 0;
    QString caption;
};

Start startProbe(const QString& probe, const QStringList& args) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(QCoreApplication::applicationDirPath() + u'/' + probe, args);
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(60000)) out += process.readAllStandardOutput();
    Start start{timer.nsecsElapsed() / 1e6, {}};
    const QByteArray line = out.left(out.indexOf('\n'));
    if (line.startsWith("shown ")) start.caption = QString::fromUtf8(line.mid(6));
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    return start;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    bench::readSmokeSwitch(argc, argv);
    QCoreApplication application(argc, argv);
    const data::ConnectionSettings settings = testing_support::testSettings();
    const QStringList programArgs{settings.database, settings.server, QString::number(settings.port)};

    const int runs = bench::scaled(15, 1);
    if (!bench::smoke()) {   // a first start of each fills the file cache
        startProbe(QStringLiteral("startup_program_probe"), programArgs);
        startProbe(QStringLiteral("startup_bare_probe"), {});
    }
    std::vector<double> program, bare;
    bool loginShown = true, dialogShown = true;
    for (int run = 0; run < runs; ++run) {
        const Start ours = startProbe(QStringLiteral("startup_program_probe"), programArgs);
        const Start floor = startProbe(QStringLiteral("startup_bare_probe"), {});
        loginShown = loginShown && ours.caption.startsWith(QStringLiteral("Авторизация"));
        dialogShown = dialogShown && floor.caption == QStringLiteral("Bare dialog");
        program.push_back(ours.ms);
        bare.push_back(floor.ms);
    }
    const double ours = median(program), floor = median(bare);
    std::printf("program to its login window (median of %d starts) %8.1f ms%s\n", runs, ours,
                loginShown ? "" : "  LOGIN WINDOW NOT SHOWN");
    std::printf("bare Qt dialog shown the same way (the floor)      %8.1f ms%s\n", floor,
                dialogShown ? "" : "  DIALOG NOT SHOWN");
    std::printf("startup ratio %.2f\n", ours / floor);
    return loginShown && dialogShown ? 0 : 1;
}
