// The settings compiler: the time of one full compile pass over the pages (print mode, with
// its progress form, and the bare pass), then "Write settings to Quorvan" end to end against
// the relay emulator paced at 19200 8N1, from the command to the last block acknowledged, as
// a ratio to the wire time of the frames exchanged meanwhile (the 34 block writes and the
// live polls between them). A ratio of 1 is a line that never idles.
//   bench_compile [passes] [writes]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/program.h"
#include "app/progress.h"
#include "core/settingstable.h"
#include "link/comms.h"
#include "benchsupport.h"
#include "relayemulator.h"
#include "settings/compiler.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int passes = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const int writes = argc > 2 ? std::max(1, atoi(argv[2])) : 3;

    TFrmDataHandler::setListFolder(QDir(QCoreApplication::applicationDirPath()).filePath(".."));
    CreateForms();

    RelayEmulator relay;
    relay.fillSettings(RelayEmulator::Pattern::Plausible);
    relay.fillLiveValues();

    // The emulator's pattern puts values off their step into the settings that have one; a
    // relay holds them on it. Every row the pass compiles is looked at.
    SettingsCompiler* compiler = SettingsCompiler::of(FrmMain);
    for (const compile::Step& step : compiler->steps())
        for (const compile::Item& item : step)
            for (const compile::Member& m : item.members) {
                const SettingDef& d = *m.row;
                if (d.kind != SettingKind::Spin || d.increment == 0 || d.readWidth != Width::Word)
                    continue;
                int v = relay.holdingImage().u16(d.offset);
                v = std::clamp(v - v % d.increment, int(d.min + d.increment - 1) / d.increment * d.increment,
                               int(d.max));
                relay.holdingImage().setU16(d.offset, quint16(v));
            }
    // One pass over pages loaded from the relay's settings, by every page decoder.
    FrmDataHandler->ModbusFuncRx0x03 = relay.holdingImage();
    bench::decodeAllPages();
    {
        // A clean pass is what is measured: a failing one would stop at the error list.
        const auto r = compiler->run(FrmDataHandler->ModbusFuncRx0x10, FrmDataHandler->ModbusFuncRx0x03,
                                     FrmDataHandler->lookUp());
        if (r.failed) {
            std::fprintf(stderr, "the decoded pages do not compile:\n  %s\n", qPrintable(r.lines.join("\n  ")));
            return 1;
        }
    }
    std::vector<double> command, bare;
    bool failed = false;
    for (int i = 0; i < passes; ++i) {
        QElapsedTimer t;
        t.start();
        FrmMain->PrintSettingsClicked = true;
        FrmMain->WritesettingstoQuorvan1Click();
        command.push_back(double(t.nsecsElapsed()) / 1e9);
        t.restart();
        const auto r = compiler->run(FrmDataHandler->ModbusFuncRx0x10, FrmDataHandler->ModbusFuncRx0x03,
                                     FrmDataHandler->lookUp());
        bare.push_back(double(t.nsecsElapsed()) / 1e9);
        failed = failed || r.failed;
    }
    std::printf("compile pass over %d steps (%d passes%s)\n", compiler->stepCount(), passes,
                failed ? ", some items failed" : "");
    std::printf("  print-mode command: median %.6f s, slowest %.6f s\n", bench::median(command),
                *std::max_element(command.begin(), command.end()));
    std::printf("  bare pass:          median %.6f s, slowest %.6f s\n", bench::median(bare),
                *std::max_element(bare.begin(), bare.end()));
    std::printf("  bare pass as a share of the 200 ms tick: median %.4f, slowest %.4f\n", bench::median(bare) / 0.2,
                *std::max_element(bare.begin(), bare.end()) / 0.2);
    std::fflush(stdout);

    if (!bench::connectPacedRelay(relay))
        return 1;
    FrmMain->ReadsettingsfromQuorvan1Click();
    if (!bench::waitFor([] { return FrmDataHandler->SettingsImageLoaded && !FrmMain->UpdateProtSetComplete
                                    && !FrmMain->UpdateIO_ModSettingComplete; }, 10000)) {
        std::fprintf(stderr, "the settings read did not complete\n");
        return 1;
    }
    bench::waitFor([] { return false; }, 500);

    std::printf("write settings to Quorvan, paced at 19200 8N1 (%d runs)\n", writes);
    std::printf("%6s %10s %10s %8s %7s\n", "run", "elapsed ms", "wire ms", "bytes", "ratio");
    std::vector<double> ratios;
    for (int run = 1; run <= writes; ++run) {
        QElapsedTimer clock;
        qint64 doneNs = -1;
        qsizetype wireBytes = 0;
        auto conn = QObject::connect(frmProgress->progressbarProgressInd, &QProgressBar::valueChanged, [&](int v) {
            // The compile's own bar reaches 100 first; the write's is the one that counts.
            if (v < 100 || doneNs >= 0 || frmProgress->windowTitle() != "Write settings to Quorvan")
                return;
            doneNs = clock.nsecsElapsed();
            wireBytes = relay.wireFromTool().size() + relay.wireToTool().size();
        });
        relay.clearWireCapture();
        clock.start();
        FrmMain->WritesettingstoQuorvan1Click(); // returns when the link closes the progress form
        QObject::disconnect(conn);
        if (doneNs < 0) {
            std::fprintf(stderr, "run %d: the write did not complete\n", run);
            return 1;
        }
        const double wireNs = double(wireBytes) * double(RelayEmulator::kByteNanoseconds);
        const double ratio = double(doneNs) / wireNs;
        ratios.push_back(ratio);
        std::printf("%6d %10.1f %10.1f %8lld %7.3f\n", run, doneNs / 1e6, wireNs / 1e6,
                    static_cast<long long>(wireBytes), ratio);
        bench::waitFor([] { return !FrmComms->WriteSettingsToRelay; }, 2000);
        bench::waitFor([] { return false; }, 300);
    }
    std::printf("median ratio %.3f\n", bench::median(ratios));

    FrmComms->setConnected(false);
    DestroyForms();
    relay.stop();
    return 0;
}
