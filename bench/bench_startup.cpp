// Start-up time: from process start to the main window shown, for the tool with the shipped
// name lists plus a 5,000-name signal list, against a bare Qt main window in the same run.
//   bench_startup [runs]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/datahandler.h"
#include "benchsupport.h"
#include "app/mainform.h"
#include "app/program.h"
#include "core/lookuptable.h"

static int child(int argc, char** argv, bool tool, const QString& folder)
{
    QApplication app(argc, argv);
    QMainWindow* bare = nullptr;
    QWidget* shown = nullptr;
    if (tool) {
        TFrmDataHandler::setListFolder(folder);
        CreateForms();
        shown = FrmMain;
    } else {
        bare = new QMainWindow;
        bare->resize(1176, 675);
        shown = bare;
    }
    shown->show();
    QTimer::singleShot(0, [] {
        std::puts("shown");
        std::fflush(stdout);
        QApplication::exit(0);
    });
    const int rc = app.exec();
    if (tool)
        DestroyForms();
    delete bare;
    return rc;
}

static double runOnce(const QString& self, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(self, args);
    while (p.state() != QProcess::NotRunning || p.bytesAvailable()) {
        if (p.canReadLine() && p.readLine().startsWith("shown")) {
            const double ms = t.nsecsElapsed() / 1e6;
            p.waitForFinished(5000);
            return ms;
        }
        p.waitForReadyRead(100);
    }
    return -1;
}

int main(int argc, char** argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child-tool")
        return child(argc, argv, true, QString::fromLocal8Bit(argv[2]));
    if (argc >= 2 && QByteArray(argv[1]) == "--child-bare")
        return child(argc, argv, false, {});

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));

    // The shipped lists lie beside the tool; the signal list gets 5,000 names.
    QTemporaryDir dir;
    const QDir shipped(QCoreApplication::applicationDirPath() + "/..");
    for (const char* name : DropDownListFiles)
        QFile::copy(shipped.filePath(name), dir.filePath(name));
    QFile big(dir.filePath(DropDownListFiles[0]));
    big.remove();
    if (!big.open(QIODevice::WriteOnly))
        return 1;
    for (int i = 0; i < 5000; ++i)
        big.write(QStringLiteral("%1 Signal name %2\r\n").arg(i, 5, 10, QChar('0')).arg((i * 7919) % 5000).toUtf8());
    big.close();

    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> tool, bare;
    for (int i = 0; i < runs; ++i) {
        tool.push_back(runOnce(self, {"--child-tool", dir.path()}));
        bare.push_back(runOnce(self, {"--child-bare"}));
    }
    const double t = bench::median(tool), b = bench::median(bare);
    std::printf("start-up to main window shown (median of %d, %s):\n", runs, qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("  tool with 5,000-name signal list: %8.1f ms\n", t);
    std::printf("  bare Qt main window:              %8.1f ms\n", b);
    std::printf("  ratio tool / bare:                %8.2f\n", t / b);
    return 0;
}
