// The process CPU share of the connected tool: the real main window, connected to the relay
// emulator paced at 19200 8N1 in a process of its own, for 20 s in each of three cases: the
// live values standing still; every live register changing every 200 ms; and every live bit
// and value drawn anew at random for every poll, so that no reply repeats a register (the
// worst a relay can send). Only the tool's process is measured (user and system time). Runs
// offscreen unless a display is given. A case named after the seconds (still, timed or
// random) is run alone, for a profiler.
//   bench_connected_cpu [seconds per case] [case]
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/program.h"
#include "relayemulator.h"
#include "link/comms.h"

namespace {

// Runs the event loop for `ms` without spinning: the process sleeps when the tool does.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

double processCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// One case: the emulator started with `args`, the tool connected to it for `seconds`.
// Returns the CPU share in percent of one core, or a negative value when it could not run.
double measure(const QStringList& args, int seconds)
{
    QProcess relay;
    relay.setProgram(QDir(QCoreApplication::applicationDirPath()).filePath("../quorvan-relayemu"));
    relay.setArguments(args);
    relay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    relay.start();
    QString device;
    const QRegularExpression line(QStringLiteral("^Device: (\\S+)"), QRegularExpression::MultilineOption);
    QByteArray said;
    for (int waited = 0; waited < 5000 && device.isEmpty() && relay.state() != QProcess::NotRunning; waited += 20) {
        idle(20);
        said += relay.readAllStandardOutput();
        const QRegularExpressionMatch m = line.match(QString::fromLocal8Bit(said));
        if (m.hasMatch())
            device = m.captured(1);
    }
    if (device.isEmpty()) {
        std::fprintf(stderr, "the emulator did not start: %s\n", said.constData());
        return -1;
    }
    FrmComms->ComPort1->setPort(device);
    FrmComms->setConnected(true);
    double share = -1;
    for (int waited = 0; waited < 5000 && FrmComms->Connected() && FrmComms->Comms_GetDeviceID; waited += 20)
        idle(20);
    if (FrmComms->Connected() && !FrmComms->Comms_GetDeviceID) {
        idle(2000);  // polls settle, every live page drawn once
        const double cpu0 = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        idle(seconds * 1000);
        const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        if (FrmComms->Connected())
            share = 100.0 * (processCpuSeconds() - cpu0) / wallSeconds;
        else
            std::fprintf(stderr, "the link dropped during the run\n");
    } else {
        std::fprintf(stderr, "the relay was not identified\n");
    }
    FrmComms->setConnected(false);
    relay.terminate();
    relay.waitForFinished(3000);
    return share;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(2, atoi(argv[1])) : 20;

    TFrmDataHandler::setListFolder(QDir(QCoreApplication::applicationDirPath()).filePath(".."));
    CreateForms();
    FrmMain->resize(1192, 734);
    FrmMain->show();
    idle(500);

    struct Case {
        const char* name;
        const char* churn;  // the emulator's --churn mode, or none
        const char* label;
        int aim;            // percent of one core
    };
    static const Case cases[] = {
        {"still", nullptr, "live values still:", 1},
        {"timed", "timed", "every live value changing every 200 ms:", 2},
        {"random", "random", "every live bit and value random on every poll:", 2},
    };
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    std::printf("connected tool, process CPU share of one core over %d s (%s)\n", seconds,
                qPrintable(QGuiApplication::platformName()));
    int rc = 0;
    for (const Case& c : cases) {
        if (!only.isEmpty() && only != QLatin1String(c.name))
            continue;
        const double share =
            measure(c.churn ? QStringList{QStringLiteral("--churn=") + QLatin1String(c.churn)} : QStringList{}, seconds);
        if (share < 0)
            rc = 1;
        else
            std::printf("%-46s %5.2f %%  (aim: at most %d %%)\n", c.label, share, c.aim);
        std::fflush(stdout);
    }
    DestroyForms();
    return rc;
}
