// A full "Read settings from Quorvan" against the relay emulator paced at 19200 8N1, from
// the command to the last block in the read image, as a ratio to the wire time of the
// frames exchanged meanwhile (requests, replies and the live polls between them). A ratio
// of 1 is a line that never idles; what lies above it is the silence between frames
// (3.5 characters before each reply) and the tool's own turnaround.
//   bench_read_settings [runs]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/program.h"
#include "app/progress.h"
#include "link/comms.h"
#include "benchsupport.h"
#include "relayemulator.h"

namespace {

int countFrames(const QByteArray& fromTool)
{
    // Requests begin with the slave address; count them by walking the known lengths.
    int frames = 0;
    qsizetype i = 0;
    while (i + 1 < fromTool.size()) {
        const quint8 fn = quint8(fromTool[i + 1]);
        qsizetype len = 8;
        if (fn == 0x10 && i + 6 < fromTool.size())
            len = 9 + quint8(fromTool[i + 6]);
        else if (fn == 0x2B)
            len = 7;
        i += len;
        ++frames;
    }
    return frames;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;

    TFrmDataHandler::setListFolder(QDir(QCoreApplication::applicationDirPath()).filePath(".."));
    CreateForms();

    RelayEmulator relay;
    relay.fillSettings(RelayEmulator::Pattern::Plausible);
    relay.fillLiveValues();
    if (!bench::connectPacedRelay(relay))
        return 1;
    // Let the live polls settle into their rhythm.
    bench::waitFor([] { return false; }, 1000);

    std::printf("full settings read, paced at 19200 8N1 (%d runs)\n", runs);
    std::printf("%6s %10s %10s %8s %8s %7s\n", "run", "elapsed ms", "wire ms", "bytes", "requests", "ratio");
    std::vector<double> ratios;
    for (int run = 1; run <= runs; ++run) {
        QElapsedTimer clock;
        qint64 doneNs = -1;
        qsizetype toolBytes = 0, relayBytes = 0;
        QByteArray requests;
        auto conn = QObject::connect(frmProgress->progressbarProgressInd, &QProgressBar::valueChanged, [&](int v) {
            if (v < 100 || doneNs >= 0)
                return;
            doneNs = clock.nsecsElapsed();
            toolBytes = relay.wireFromTool().size();
            relayBytes = relay.wireToTool().size();
            requests = relay.wireFromTool();
        });
        relay.clearWireCapture();
        std::vector<double> gaps;  // ms of silence from a reply to the request after it
        clock.start();
        FrmMain->ReadsettingsfromQuorvan1Click();  // returns when the progress form closes
        QObject::disconnect(conn);
        for (const qint64 gap : relay.turnarounds())
            gaps.push_back(double(gap) / 1e6);
        if (doneNs < 0) {
            std::fprintf(stderr, "run %d: the read did not complete\n", run);
            return 1;
        }
        const double wireNs = double(toolBytes + relayBytes) * double(RelayEmulator::kByteNanoseconds);
        const double ratio = double(doneNs) / wireNs;
        ratios.push_back(ratio);
        std::printf("%6d %10.1f %10.1f %8lld %8d %7.3f", run, doneNs / 1e6, wireNs / 1e6,
                    static_cast<long long>(toolBytes + relayBytes), countFrames(requests), ratio);
        if (!gaps.empty()) {
            std::sort(gaps.begin(), gaps.end());
            std::printf("   gap before a request: least %.2f, median %.2f, most %.2f ms", gaps.front(),
                        gaps[gaps.size() / 2], gaps.back());
        }
        std::printf("\n");
        // The cycle hands the blocks to the decoders before the next run.
        bench::waitFor([] { return false; }, 500);
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf("median ratio %.3f (aim: at most 1.05)\n", ratios[ratios.size() / 2]);

    FrmComms->setConnected(false);
    DestroyForms();
    relay.stop();
    return 0;
}
