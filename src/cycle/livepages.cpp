/*
 * Builds the seven live pages and the status LED mirror for the main window, then refreshes them
 * from the main cycle. build lays out each page on its named panel and registers every named
 * widget in one registry. bind links what lies outside these pages and runs lazily: each updater
 * calls ensureBound, so the first tick performs it once every form exists. Each update gets a
 * LiveInput taken from the data handler's input-register image, product id and revision, together
 * with the port state it was given.
 */
#include "cycle/livepages.h"

#include <QComboBox>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "link/comms.h"
#include "widgets/lookupmisses.h"

// Parented to the main window, so Qt deletes it together with the window.
LivePages::LivePages(TFrmMain* main) : QObject(main), main_(main)
{
    setObjectName("livePages");
}

void TFrmMain::buildLivePages()
{
    // Only building happens here; binding waits for the first update, when the settings, clock and
    // simulator forms are there to be found.
    livePages = new LivePages(this);
    livePages->build();
}

// The main cycle's live steps: each follows the link form's port.
void TFrmMain::UpdateActSummaryPage() { livePages->updateActSummaryPage(LivePages::portOpen()); }
// Each step asks for the port state on its own, so a port that closes between two steps shows as
// closed on the later pages of that tick only.
void TFrmMain::UpdateLogFlagsPage() { livePages->updateLogFlagsPage(LivePages::portOpen()); }
void TFrmMain::UpdateWarnAlrmTripPage() { livePages->updateWarnAlrmTripPage(LivePages::portOpen()); }
void TFrmMain::UpdateStarterFlagsPage() { livePages->updateStarterFlagsPage(LivePages::portOpen()); }
void TFrmMain::UpdateExpActValuesPage() { livePages->updateExpActValuesPage(LivePages::portOpen()); }
void TFrmMain::UpdateStatActPage() { livePages->updateStatActPage(LivePages::portOpen()); }
void TFrmMain::UpdateTHD_Page() { livePages->updateTHD_Page(LivePages::portOpen()); }
void TFrmMain::UpdateStatusLedMirror() { livePages->updateStatusLedMirror(); }

void LivePages::build()
{
    summary_.build(registry_, main_->page("panActSummary"), main_->panSumTop);
    logicFlags_.build(registry_, main_->page("panLogFlags"));
    warnAlarmTrip_.build(registry_, main_->page("panActWarnAlrmTrip"));
    starterFlags_.build(registry_, main_->page("panStarterFlags"));
    expansion_.build(registry_, main_->page("panExpActValues"));
    statistics_.build(registry_, main_->page("panStatAct"));
    harmonics_.build(registry_, main_->page("panCTMB01_THD"));
    // Runs after every page has been built, so the registry already holds the widgets of all seven
    // pages when the starter page links to them.
    starterFlags_.link(registry_);
}

void LivePages::bind()
{
    // Set before any linking, so bind runs at most once even where a lookup comes back null.
    bound_ = true;
    // The relay clock display belongs to the clock page; the summary page fills it.
    summary_.link(registry_, main_->EditRTC_DisplayDate, main_->EditRTC_DisplayTime);

    // Boxes 1 to 4 come from the 4-channel RTD page and 5 to 12 from the 8-channel one, e.g. n = 6
    // looks up "comboxRTD8_RTD6_Type".
    std::array<QComboBox*, 12> rtdTypes{};
    for (int n = 1; n <= 12; ++n) {
        const QString name = n <= 4 ? QStringLiteral("comboxRTD4_RTD%1_Type").arg(n)
                                    : QStringLiteral("comboxRTD8_RTD%1_Type").arg(n);
        // The expansion page reads a null entry as sensor type -1.
        rtdTypes[std::size_t(n - 1)] = qv::noteIfMissing(main_->findChild<QComboBox*>(name), name);
    }
    expansion_.link(rtdTypes);

    // The main window owns every form, the simulator included.
    mirror_.bind(main_, [this](const char* name) { return main_->page(QString::fromLatin1(name)); });
}

// False while the link form does not exist yet.
bool LivePages::portOpen() { return FrmComms && FrmComms->Connected(); }

LiveInput LivePages::input(bool portOpen) const
{
    // A static empty image is used when the data handler form does not exist; its product id 0
    // matches none of 19 to 21, so the summary page leaves the neutral row as it is.
    static const TRegisterImage empty{};
    if (!FrmDataHandler)
        return LiveInput{empty, 0, 0, portOpen};
    return LiveInput{FrmDataHandler->ModbusFuncRx0x04, FrmDataHandler->ProductId, FrmDataHandler->ProductRevWord,
                     portOpen};
}

void LivePages::updateActSummaryPage(bool open)
{
    ensureBound();
    // The summary page writes the relay's line-input selection back into the main form's
    // VT01_SelLineInp.
    summary_.update(input(open), main_->VT01_SelLineInp);
}

void LivePages::updateLogFlagsPage(bool open)
{
    ensureBound();
    logicFlags_.update(input(open));
}

void LivePages::updateWarnAlrmTripPage(bool open)
{
    ensureBound();
    warnAlarmTrip_.update(input(open));
}

void LivePages::updateStarterFlagsPage(bool open)
{
    ensureBound();
    starterFlags_.update(input(open), main_->VT01_SelLineInp);
}

void LivePages::updateExpActValuesPage(bool open)
{
    ensureBound();
    expansion_.update(input(open));
}

void LivePages::updateStatActPage(bool open)
{
    ensureBound();
    statistics_.update(input(open));
}

void LivePages::updateTHD_Page(bool open)
{
    ensureBound();
    harmonics_.update(input(open));
}

void LivePages::updateStatusLedMirror()
{
    ensureBound();
    mirror_.update();
}

// Passes one port state to all seven pages, unlike the per-step TFrmMain wrappers, which read it
// again for each page.
void LivePages::updateLivePages(bool open)
{
    updateActSummaryPage(open);
    updateLogFlagsPage(open);
    updateWarnAlrmTripPage(open);
    updateStarterFlagsPage(open);
    updateExpActValuesPage(open);
    updateStatActPage(open);
    updateTHD_Page(open);
}
