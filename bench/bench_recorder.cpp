// CPU time of the recorder's work with 16 channels, offscreen: one 50 ms sampling step, and
// one redraw of the plot (the visible window handed over, the plot rendered and painted)
// with a full five-minute window, each as a fraction of the 50 ms sampling period, and the
// share of every 50 ms both take together with the plot redrawn every 250 ms.
//   bench_recorder [redraws]
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <qcustomplot.h>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/program.h"
#include "recorder/recorder.h"
#include "benchsupport.h"

static void fillRandom(TRegisterImage& img, QRandomGenerator& rng)
{
    for (int off = 0; off <= 395; off += 2)
        img.setU16(std::size_t(off), uint16_t(rng.bounded(1000)));
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int redraws = argc > 1 ? std::max(10, atoi(argv[1])) : 100;

    TFrmDataHandler::setListFolder(QDir(QCoreApplication::applicationDirPath()).filePath(".."));
    CreateForms();
    FrmMain->stopCycle();
    FrmDataHandler->ProductId = 21;

    TfrmRecorder* rec = frmRecorder;
    rec->tmrRecSystem->stop();
    rec->tmrRecPlot->stop();
    qint64 now = 1'700'000'000'000;
    rec->setClock([&now] { return now; });
    rec->setPortState([] { return true; });
    rec->show();
    QApplication::processEvents();

    // Sixteen channels: levels and flags of several live words.
    const int items[16] = {101, 103, 105, 106, 107, 108, 109, 110, 111, 115, 116, 119, 37, 372, 263, 211};
    rec->butRecDeselAll->click();
    for (int i : items)
        rec->checklistboxRecItemsToRecSel->item(i)->setCheckState(Qt::Checked);
    rec->Button_ActRecActivate->click();
    if (rec->Session.channelCount() != 16) {
        std::fprintf(stderr, "the recorder did not take 16 channels\n");
        return 1;
    }

    // Five minutes of samples, then the measured steps on top.
    QRandomGenerator rng(20261212u);
    const int window = 5 * 60 * 20;
    for (int i = 0; i < window; ++i, now += 50) {
        fillRandom(FrmDataHandler->ModbusFuncRx0x04, rng);
        rec->tmrRecSystemTimer();
    }
    std::vector<double> sample, redraw;
    for (int i = 0; i < 2000; ++i, now += 50) {
        fillRandom(FrmDataHandler->ModbusFuncRx0x04, rng);
        const double t0 = bench::threadCpuUs();
        rec->tmrRecSystemTimer();
        sample.push_back(bench::threadCpuUs() - t0);
    }
    // Between two redraws the sampling goes on, so the window stays full.
    for (int i = 0; i < redraws; ++i) {
        for (int k = 0; k < TfrmRecorder::RedrawIntervalMs / TfrmRecorder::SampleIntervalMs; ++k, now += 50)
            rec->tmrRecSystemTimer();
        const double t0 = bench::threadCpuUs();
        rec->redrawPlot();
        QApplication::processEvents();
        redraw.push_back(bench::threadCpuUs() - t0);
    }
    const std::size_t shown = std::size_t(rec->iPlot_ActRec->graph(0)->data()->size());
    if (shown < std::size_t(window - 100)) {
        std::fprintf(stderr, "the plot did not get the five-minute window (%zu points)\n", shown);
        return 1;
    }

    const double period = 50000.0;
    const double s = bench::median(sample), r = bench::median(redraw);
    const double share = (s + r * 50.0 / TfrmRecorder::RedrawIntervalMs) / period;
    std::printf("recorder, 16 channels, %zu points per channel in view (offscreen, 844 x 577)\n", shown);
    std::printf("  one sample:  median %8.1f us = %.6f of the 50 ms period\n", s, s / period);
    std::printf("  one redraw:  median %8.1f us = %.6f of the 50 ms period\n", r, r / period);
    std::printf("  per 50 ms, sample + redraw every %d ms: %6.2f %% (aim at most 5 %%)\n", TfrmRecorder::RedrawIntervalMs,
                100 * share);
    std::fflush(stdout);
    DestroyForms();
    return 0;
}
