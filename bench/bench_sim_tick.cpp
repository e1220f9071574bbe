// CPU time of one 10 ms simulator tick (mirrors, packing, runner, labels), offscreen, as a
// fraction of the 10 ms period: every group on, a 50-step sequence running in a loop with
// time delays and a binary trigger on each step, the window shown with the sequence visible.
//   bench_sim_tick [ticks]
#include <QApplication>
#include <QDir>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/program.h"
#include "simulator/simulator.h"
#include "widgets/controls.h"
#include "widgets/switch.h"
#include "benchsupport.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(100, atoi(argv[1])) : 20000;

    TFrmDataHandler::setListFolder(QDir(QCoreApplication::applicationDirPath()).filePath(".."));
    CreateForms();
    FrmMain->stopCycle();
    TfrmSimulator* f = frmSimulator;
    f->SimSysTmr->stop();
    f->show();
    QApplication::processEvents();

    f->swrocketSimActSim->setActive(true);
    for (TSwitch* s : f->findChildren<TSwitch*>())
        if (s->objectName().startsWith("switchrocker") || s->objectName() == "swrocketSimVoltAct")
            s->setActive(true);
    for (TSpinEdit* s : f->findChildren<TSpinEdit*>())
        s->setValueClamped(s->MaxValue() / 3);
    f->SimSysTmrTimer();
    while (f->stepCount() < 50)
        f->buttonStateSeqAddClick();
    for (int c = 1; c <= 50; ++c) {
        f->StateSeqSteps[std::size_t(c)].TimeDelayAct = 1;
        f->StateSeqSteps[std::size_t(c)].TimeDelay = 10 * (c % 7);
        f->StateSeqSteps[std::size_t(c)].TrigAct = 1;
        for (int k = 0; k < 5; ++k)
            f->StateSeqSteps[std::size_t(c)].Trig[std::size_t(k)] = {int16_t(k + 1), uint16_t(1 + k % 2)};
    }
    f->checkboxSimEnableStateSeq->click();
    f->buttonStateSeqRunLoop->click();
    QApplication::processEvents();

    std::vector<double> us;
    us.reserve(std::size_t(ticks));
    for (int i = 0; i < ticks; ++i) {
        const double t0 = bench::threadCpuUs();
        f->SimSysTmrTimer();
        us.push_back(bench::threadCpuUs() - t0);
        if (i % 100 == 0)
            QApplication::processEvents();  // let repaints happen as they would, outside the tick
    }
    const bench::Figures t = bench::figures(us);
    std::printf("simulator tick over %d ticks (sequence running: %s, step %d of %d)\n", ticks,
                f->StateSeqRunner.running() ? "yes" : "no", f->StateSeqRunner.StateSeqCurrentStep + 1, f->stepCount());
    std::printf("  mean %.1f us, median %.1f us, p95 %.1f us, max %.1f us\n", t.mean, t.median, t.p95, t.max);
    std::printf("  mean CPU per tick / 10 ms period: %.2f %% (aim: at most 2 %%)\n", t.mean / 10000.0 * 100.0);
    return 0;
}
