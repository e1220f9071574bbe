#pragma once
// Helpers shared by the benchmark programs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "app/mainform.h"
#include "link/comms.h"
#include "relayemulator.h"

namespace bench {

// The page decoders of the main window, in the order opening a settings file runs them (a
// decoder whose pages are not built yet returns at once and measures as nothing).
struct PageDecoder {
    const char* name;
    void (TFrmMain::*decode)();
};
inline const std::vector<PageDecoder>& pageDecoders()
{
    static const std::vector<PageDecoder> decoders = {
        {"UpdateProtSettingPages", &TFrmMain::UpdateProtSettingPages},
        {"UpdateLogicSettingPages", &TFrmMain::UpdateLogicSettingPages},
        {"UpdateStarterSettingPage", &TFrmMain::UpdateStarterSettingPage},
        {"UpdateRTD_SettingPage", &TFrmMain::UpdateRTD_SettingPage},
        {"UpdateAnaSettingPage", &TFrmMain::UpdateAnaSettingPage},
        {"UpdateIO_ModSettingPage", &TFrmMain::UpdateIO_ModSettingPage},
        {"UpdateIntCommsSettingPage", &TFrmMain::UpdateIntCommsSettingPage},
        {"UpdateExtCommsSettingPage", &TFrmMain::UpdateExtCommsSettingPage},
        {"ClearGOT_CommsSettingImage", &TFrmMain::ClearGOT_CommsSettingImage},
        {"UpdateStatsSettingPage", &TFrmMain::UpdateStatsSettingPage},
        {"UpdateDescSettingPage", &TFrmMain::UpdateDescSettingPage},
    };
    return decoders;
}

inline void decodeAllPages()
{
    for (const PageDecoder& d : pageDecoders())
        (FrmMain->*d.decode)();
}

// Runs the event loop until done() holds or ms have passed; returns done().
inline bool waitFor(const std::function<bool()>& done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// CPU time of the calling thread so far, in microseconds.
inline double threadCpuUs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The spread of a set of timings.
struct Figures {
    double mean, median, p95, max;
};
inline Figures figures(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v)
        sum += x;
    return {sum / double(v.size()), v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 95 / 100)], v.back()};
}

// Starts the emulator paced at wire speed with its wire captured, connects the tool's port
// to it and waits until the relay is identified. Prints why and returns false otherwise.
inline bool connectPacedRelay(RelayEmulator& relay)
{
    relay.setPacing(true);
    relay.setWireCapture(true);
    const QString path = relay.start();
    if (path.isEmpty()) {
        std::fprintf(stderr, "emulator: %s\n", qPrintable(relay.errorString()));
        return false;
    }
    FrmComms->ComPort1->setPort(path);
    FrmComms->setConnected(true);
    if (!waitFor([] { return FrmComms->Connected() && !FrmComms->Comms_GetDeviceID; }, 5000)) {
        std::fprintf(stderr, "the relay was not identified\n");
        return false;
    }
    return true;
}

} // namespace bench
