#pragma once
// The live side of the main window: the seven live pages, the tool bar strip and the status
// LED mirror, built once with the main window and updated by the main cycle on every tick.
#include <QObject>

#include "cycle/ledmirror.h"
#include "cycle/livebits.h"
#include "cycle/liveflags.h"
#include "cycle/livelayout.h"
#include "cycle/livereadings.h"
#include "cycle/livesummary.h"

class TFrmMain;

class LivePages : public QObject {
    Q_OBJECT
public:
    explicit LivePages(TFrmMain* main);

    // Lays out the live pages on their panels and the tool bar strip.
    void build();
    // Wires what lies outside the live pages (RTD type boxes, clock page, settings-page and
    // simulator LEDs). Runs once, before the first update, when every form exists.
    void bind();
    bool bound() const { return bound_; }

    // The port state the live pages follow: the link form's port.
    static bool portOpen();

    // The main cycle's live steps, each for one port state.
    void updateActSummaryPage(bool portOpen);
    void updateLogFlagsPage(bool portOpen);
    void updateWarnAlrmTripPage(bool portOpen);
    void updateStarterFlagsPage(bool portOpen);
    void updateExpActValuesPage(bool portOpen);
    void updateStatActPage(bool portOpen);
    void updateTHD_Page(bool portOpen);
    void updateStatusLedMirror();
    // The seven page updaters in the cycle's order.
    void updateLivePages(bool portOpen);

    const StatusLedMirror& mirror() const { return mirror_; }

private:
    LiveInput input(bool portOpen) const;
    void ensureBound()
    {
        if (!bound_)
            bind();
    }

    TFrmMain* main_;
    live::Registry registry_;
    LiveSummaryPage summary_;
    LiveLogicFlagsPage logicFlags_;
    LiveWarnAlarmTripPage warnAlarmTrip_;
    LiveStarterFlagsPage starterFlags_;
    LiveExpansionPage expansion_;
    LiveStatisticsPage statistics_;
    LiveHarmonicsPage harmonics_;
    StatusLedMirror mirror_;
    bool bound_ = false;
};
