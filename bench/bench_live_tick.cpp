// CPU time of one main-cycle tick with the port open and every live page, the tool bar
// strip and the status LED mirror updating from a live image that changes on every tick
// (seeded random words), offscreen, as a fraction of the 200 ms period. The port is one end
// of a pseudo-terminal pair with nobody answering, and the link cycle is held, so only the
// tick itself runs; the repaint that follows a tick is measured on its own.
//   bench_live_tick [ticks]
#include <QApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/program.h"
#include "core/livemap.h"
#include "link/comms.h"
#include "link/comport.h"
#include "ptypair.h"
#include "widgets/livememo.h"
#include "benchsupport.h"

static void fillRandom(TRegisterImage& img, QRandomGenerator& rng)
{
    struct Range { int from, to; };
    // The bytes the seven live polls fill.
    for (const Range r : {Range{0, 395}, Range{500, 907}, Range{2000, 2259}})
        for (int off = r.from; off <= r.to; off += 2)
            img.setU16(std::size_t(off), uint16_t(rng.generate()));
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(20, atoi(argv[1])) : 2000;

    // The name lists lie beside the program, one folder up from bench/.
    TFrmDataHandler::setListFolder(QDir(QCoreApplication::applicationDirPath()).filePath(".."));
    CreateForms();
    FrmMain->stopCycle();
    FrmMain->resize(1192, 734);
    FrmMain->show();
    QApplication::processEvents();

    PtyPair pty;
    QString error;
    if (!pty.open(&error)) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(error));
        return 1;
    }
    FrmComms->ComPort1->setPort(pty.slavePath());
    FrmComms->setConnected(true);
    if (!FrmComms->Connected()) {
        std::fprintf(stderr, "the port did not open\n");
        return 1;
    }
    FrmComms->tmrCommsMainCycle->stop();
    FrmDataHandler->ProductId = 21;
    FrmDataHandler->ProductRevWord = 0x0200;

    // Show the summary page, the busiest page to repaint.
    QTreeWidget* tree = FrmMain->trviewNavTab;
    const auto items = tree->findItems("CTMB and inputs", Qt::MatchExactly | Qt::MatchRecursive);
    if (!items.isEmpty()) {
        tree->setCurrentItem(items.first());
        FrmMain->trviewNavTabClick();
    }

    QRandomGenerator rng(20240611u);
    std::vector<double> tick, paint;
    tick.reserve(std::size_t(ticks));
    paint.reserve(std::size_t(ticks));
    const int warmUp = 50;
    for (int i = 0; i < warmUp + ticks; ++i) {
        fillRandom(FrmDataHandler->ModbusFuncRx0x04, rng);
        const double t0 = bench::threadCpuUs();
        FrmMain->tmrMainSysTimer();
        const double t1 = bench::threadCpuUs();
        QApplication::processEvents();
        const double t2 = bench::threadCpuUs();
        if (i >= warmUp) {
            tick.push_back(t1 - t0);
            paint.push_back(t2 - t1);
        }
    }
    // The figures count only if the pages did follow the image.
    const TRegisterImage& img = FrmDataHandler->ModbusFuncRx0x04;
    auto* serial = FrmMain->findChild<TLiveMemo*>("memActPan_SerNo");
    if (!serial || serial->text() != ActValRegisterMap::text(img, ActValRegisterMap::SerialNumber)) {
        std::fprintf(stderr, "the live pages did not follow the image\n");
        return 1;
    }
    FrmComms->setConnected(false);

    const bench::Figures t = bench::figures(tick), p = bench::figures(paint);
    const double period = 200000.0;
    std::printf("live tick, port open, image changing every tick, %d ticks (offscreen)\n", ticks);
    std::printf("  tick CPU time:    median %8.1f us = %6.3f %% of 200 ms, p95 %8.1f us = %6.3f %%, max %8.1f us\n",
                t.median, 100 * t.median / period, t.p95, 100 * t.p95 / period, t.max);
    std::printf("  repaint after it: median %8.1f us = %6.3f %% of 200 ms, p95 %8.1f us = %6.3f %%\n", p.median,
                100 * p.median / period, p.p95, 100 * p.p95 / period);
    std::fflush(stdout);
    DestroyForms();
    return 0;
}
