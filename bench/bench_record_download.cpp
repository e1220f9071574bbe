// An event download of 100 records against the relay emulator paced at 19200 8N1, from the
// download button to "Complete", with the live polls of the main cycle running beside it.
// Prints the time, the records per second and the ratio to the wire time of the download's
// own frames (the request register writes and the window reads, both directions), and how
// many live polls went out meanwhile (the live pages keep being refreshed).
//   bench_record_download [runs] [--tick-only]
// --tick-only steps the download on the 200 ms main-cycle tick alone, for comparison.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/datahandler.h"
#include "app/program.h"
#include "link/comms.h"
#include "records/eventview.h"
#include "benchsupport.h"
#include "relayemulator.h"
#include "widgets/controls.h"

namespace {

constexpr int Records = 100;
constexpr double ByteMs = RelayEmulator::kByteNanoseconds / 1e6;
// Frame lengths on the wire: the request write and its echo, the window read and its reply.
constexpr int WriteFrames = 11 + 8;
constexpr int ReadFrames = 8 + 5 + 2 * 36;

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 3;
    bool tickOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--tick-only") == 0)
            tickOnly = true;
        else
            runs = std::max(1, atoi(argv[i]));
    }

    TFrmDataHandler::setListFolder(QDir(QCoreApplication::applicationDirPath()).filePath(".."));
    CreateForms();
    if (tickOnly)
        QObject::disconnect(FrmComms, &TFrmComms::replyTaken, nullptr, nullptr);

    RelayEmulator relay;
    relay.fillSettings(RelayEmulator::Pattern::Plausible);
    relay.fillLiveValues();
    if (!bench::connectPacedRelay(relay))
        return 1;
    bench::waitFor([] { return false; }, 1000);

    std::printf("event download of %d records, paced at 19200 8N1, %s (%d runs)\n", Records,
                tickOnly ? "stepped on the main-cycle tick only" : "stepped as each window reply arrives", runs);
    std::printf("%4s %10s %10s %9s %7s %7s %6s %10s\n", "run", "elapsed ms", "wire ms", "records/s", "writes",
                "reads", "ratio", "live/s");
    std::vector<double> ratios, elapsedMs;
    for (int run = 1; run <= runs; ++run) {
        relay.clearRequests();
        frmEventView->SpinEditAmountEventNeeded->setValueClamped(Records);
        QElapsedTimer clock;
        clock.start();
        frmEventView->ButtonDownloadEventClick();
        if (!bench::waitFor([] { return !frmEventView->DownLoadEvents; }, 120000)) {
            std::fprintf(stderr, "the download did not end\n");
            return 1;
        }
        const double ms = clock.nsecsElapsed() / 1e6;
        int writes = 0, reads = 0, live = 0;
        for (const RelayEmulator::Request& r : relay.requests()) {
            if (r.function == 0x10 && r.start == RelayEmulator::kEventRequestRegister)
                ++writes;
            else if (r.function == 0x03 && r.start == RelayEmulator::kEventRequestRegister)
                ++reads;
            else if (r.function == 0x04)
                ++live;
        }
        const double wire = (writes * WriteFrames + reads * ReadFrames) * ByteMs;
        const double ratio = ms / wire;
        ratios.push_back(ratio);
        elapsedMs.push_back(ms);
        std::printf("%4d %10.0f %10.0f %9.1f %7d %7d %6.2f %10.1f\n", run, ms, wire, Records / (ms / 1000), writes,
                    reads, ratio, live / (ms / 1000));
        std::fflush(stdout);
    }
    std::printf("median: %.0f ms, %.1f records/s, ratio %.2f to the download's own wire time\n",
                bench::median(elapsedMs), Records / (bench::median(elapsedMs) / 1000), bench::median(ratios));
    return 0;
}
