// The main cycle: one tick every 200 ms. It turns what the other modules asked for into
// queue entries of the link in one fixed order, keeps the connection-dependent controls in
// step with the port, steps the record downloads, starts the full read that follows a read
// from the external memory, and hands arrived settings groups to their page decoders.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/messagetypes.h"
#include "link/comms.h"
#include "records/eventview.h"
#include "records/faultsview.h"
#include "records/recordlog.h"
#include "settings/commspages.h"
#include "simulator/simulator.h"
#include "widgets/controls.h"
#include "widgets/led.h"
#include "widgets/lookupmisses.h"
#include "widgets/switch.h"

namespace {

// Internal comms module types that offer a continuous read of their settings.
constexpr int IntCommsModbusTCP = 3;
constexpr int IntCommsPROFINET = 4;

} // namespace

// What the cycle looks up once and carries from tick to tick.
class TMainCycleState : public QObject {
public:
    explicit TMainCycleState(TFrmMain* main) : QObject(main) { resolve(main); }

    // The eleven controls that follow the connection, in the order they are switched.
    std::vector<QAction*> actions;
    std::vector<QWidget*> widgets;
    QPointer<QComboBox> intCommsType;
    QPointer<QCheckBox> contRead;
    std::vector<QPointer<QWidget>> modbusTcpInfo;  // keyed on the first
    std::vector<QPointer<QWidget>> profinetInfo;   // keyed on the first
    bool inTick = false;
    bool followUpPosted = false;

private:
    void resolve(TFrmMain* m)
    {
        auto w = [m](const char* name) {
            return qv::noteIfMissing(m->findChild<QWidget*>(QLatin1String(name)), QLatin1String(name));
        };
        actions = {m->ReadsettingsfromQuorvan1, m->WritesettingstoQuorvan1, m->WritesettingstoQuorvanandMem1,
                   m->ReadsettingsfromExtMemComplete1, m->ReatsettingsfromExtMemPartial1, m->menubarSimulator,
                   m->Recorder1};
        widgets = {m->speedButReadSettings, m->ButtonRTC_UpdateRTC, m->speedButWriteSettings};
        // Every thermal capacity reset button (the summary pages' and the CT2 page's) runs
        // the same command and follows the connection.
        QList<QPushButton*> resets = m->findChildren<QPushButton*>("butResetTC");
        if (QWidget* ct2 = m->page("panActCt2_Summary"))
            resets += ct2->findChildren<QPushButton*>("Button1");
        for (QPushButton* b : resets) {
            QObject::connect(b, &QPushButton::clicked, m, &TFrmMain::butResetTCClick, Qt::UniqueConnection);
            widgets.push_back(b);
        }
        widgets.erase(std::remove(widgets.begin(), widgets.end(), nullptr), widgets.end());
        if (resets.size() < 2)
            qv::noteMissingControl("butResetTC and the CT2 page's Button1");
        intCommsType = qv::noteIfMissing(m->findChild<QComboBox*>("comboxIntCommsType"), "comboxIntCommsType");
        contRead = qv::noteIfMissing(m->findChild<QCheckBox*>("cbIntCommsEnContRead"), "cbIntCommsEnContRead");
        for (const char* name : {"labIntCommModbusTCP_MAC", "editIntCommModbusTCP_MAC", "labIntCommModbusTCP_Rev",
                                 "editIntCommModbusTCP_Rev"})
            if (QWidget* c = w(name))
                modbusTcpInfo.push_back(c);
        for (const char* name : {"labIntCommPROFINET_MAC", "editIntCommPROFINET_MAC", "labIntCommPROFINET_Rev",
                                 "editIntCommPROFINET_Rev", "labIntCommPROFINET_Status", "editIntCommPROFINET_Status"})
            if (QWidget* c = w(name))
                profinetInfo.push_back(c);
    }
};

namespace {

void setEnabledIfChanged(QWidget* w, bool on)
{
    if (w && w->isEnabled() != on)
        w->setEnabled(on);
}

void setEnabledIfChanged(QAction* a, bool on)
{
    if (a && a->isEnabled() != on)
        a->setEnabled(on);
}

void untick(QCheckBox* box)
{
    if (auto* t = qobject_cast<TCheckBox*>(box))
        t->setCheckedSilently(false);
    else
        box->setChecked(false);
}

// The MAC and revision texts of a module, shown while its continuous read is on.
void showModuleInfo(const std::vector<QPointer<QWidget>>& controls, bool on)
{
    if (controls.empty() || !controls.front() || qv::Visible(controls.front()) == on)
        return;
    for (const QPointer<QWidget>& c : controls)
        if (c)
            qv::setVisible(c, on);
}

} // namespace

void TFrmMain::SetWindowCaption() { setWindowTitle(frmCaptionProductStr + ' ' + frmCaptionProductIDStr); }

void TFrmMain::tmrMainSysTimer()
{
    if (!cycleState_)
        cycleState_ = new TMainCycleState(this);
    TMainCycleState& st = *cycleState_;
    // A tick never runs inside another: anything modal that a step might open lets timer
    // events through, and the nested tick waits for the next period instead.
    if (st.inTick)
        return;
    st.inTick = true;

    TFrmDataHandler* data = FrmDataHandler;
    if (FrmComms->Connected()) {
        // A. Connected.
        if (sbutCommsCon->isEnabled()) {
            sbutCommsCon->setEnabled(false);
            sbutCommsDis->setEnabled(true);
            menConnect->setEnabled(false);
            menCommsDis->setEnabled(true);
        }
        // The caption with the product name would be replaced later in this same tick by the
        // one that stays (below); it is not written, so the title changes only when it must.
        for (QAction* a : st.actions)
            setEnabledIfChanged(a, true);
        for (QWidget* w : st.widgets)
            setEnabledIfChanged(w, true);
        const bool eventsIdle = !frmEventView->DownLoadEvents;
        setEnabledIfChanged(frmEventView->ButtonDownloadEvent, eventsIdle);
        setEnabledIfChanged(frmEventView->SpinEditAmountEventNeeded, eventsIdle);
        const bool faultsIdle = !FrmFaultView->DownLoadFaults;
        setEnabledIfChanged(FrmFaultView->ButtonDownloadFault, faultsIdle);
        setEnabledIfChanged(FrmFaultView->SpinEditAmountFaultNeeded, faultsIdle);
        setEnabledIfChanged(FrmFaultView->butFaultClearFaults, faultsIdle);

        if (sbutCommsDis->isEnabled()) {
            // Live polls.
            for (CommsMessType code = 1; code <= 7; ++code)
                FrmComms->AddMessQue(code);

            // Continuous read of the internal comms settings of a Modbus/TCP or PROFINET module.
            if (st.intCommsType && st.contRead) {
                const int type = st.intCommsType->currentIndex();
                if (type < IntCommsModbusTCP) {
                    if (qv::Visible(st.contRead)) {
                        st.contRead->hide();
                        untick(st.contRead);
                        setContinuousReadLock(*this, false);
                    }
                } else if (type == IntCommsModbusTCP || type == IntCommsPROFINET) {
                    qv::setVisible(st.contRead, true);
                    const bool on = st.contRead->isChecked();
                    if (on)
                        FrmComms->AddMessQue(msg::IntCommsBlock0);
                    showModuleInfo(type == IntCommsModbusTCP ? st.modbusTcpInfo : st.profinetInfo, on);
                }
            }

            // Raised request flags, in their fixed order.
            for (const msg::QueuedFlag& q : msg::queueOrder())
                if (FrmComms->*(q.flag))
                    FrmComms->AddMessQue(q.code);

            // Simulator writes.
            FrmComms->AddMessQue(msg::SimulatorBase);
            if (frmSimulator->swrocketSimActSim->Active()) {
                FrmComms->AddMessQue(msg::SimulatorBase + 1);
                FrmComms->AddMessQue(msg::SimulatorBase + 2);
                const bool longLastGroup = data->ProductId == 19 && data->ProductRevWord > 0x1FF;
                FrmComms->AddMessQue(longLastGroup ? msg::SimulatorBase + 4 : msg::SimulatorBase + 3);
            }

            // Record downloads: take the record in the window when it is the one asked for,
            // ask the relay for the current number when it holds another, read the window.
            frmEventView->log().tick(data->ModbusFuncRx0x03, *FrmComms);
            FrmFaultView->log().tick(data->ModbusFuncRx0x03, *FrmComms);

            // After a read from the external memory has been taken by the relay, and the
            // link's silent wait for the relay to load it has passed, start the full read.
            // It runs from the event loop, not inside this tick, so its modal progress form
            // never holds a tick open.
            if ((ReadAllFromExtModClicked || ReadPartialFromExtModClicked) && !FrmComms->WriteSpecialCommandBlock0
                && !FrmComms->ReadSettingsFromRelay && !FrmComms->extMemWaitActive() && !st.followUpPosted) {
                st.followUpPosted = true;
                QTimer::singleShot(0, this, [this] {
                    if (cycleState_)
                        cycleState_->followUpPosted = false;
                    if (FrmComms->Connected())
                        ReadsettingsfromQuorvan1Click();
                });
            }
        }
    } else {
        // B. Disconnected.
        if (!sbutCommsCon->isEnabled()) {
            sbutCommsCon->setEnabled(true);
            sbutCommsDis->setEnabled(false);
            menConnect->setEnabled(true);
            menCommsDis->setEnabled(false);
        }
        for (QAction* a : st.actions)
            setEnabledIfChanged(a, false);
        for (QWidget* w : st.widgets)
            setEnabledIfChanged(w, false);
        setEnabledIfChanged(frmEventView->ButtonDownloadEvent, false);
        setEnabledIfChanged(frmEventView->SpinEditAmountEventNeeded, false);
        frmEventView->DownLoadEvents = false;
        setEnabledIfChanged(FrmFaultView->ButtonDownloadFault, false);
        setEnabledIfChanged(FrmFaultView->SpinEditAmountFaultNeeded, false);
        setEnabledIfChanged(FrmFaultView->butFaultClearFaults, false);
        FrmFaultView->DownLoadFaults = false;
        FrmComms->WriteResetFaultBlock = false;
    }

    // C. Every tick.
    UpdateActSummaryPage();
    UpdateLogFlagsPage();
    UpdateWarnAlrmTripPage();
    UpdateStarterFlagsPage();
    UpdateExpActValuesPage();
    UpdateStatActPage();
    UpdateTHD_Page();
    // The link steps the activity bar with every reply; it is drawn once a tick.
    if (ledbarCommsActive)
        ledbarCommsActive->showPosition();
    UpdateANSI50N_ModelView();

    // Page dispatch: a group whose blocks have all arrived goes to its decoder; its flags
    // are lowered before the call.
    auto take = [this](std::initializer_list<ArrivalFlag> flags) {
        for (ArrivalFlag f : flags)
            if (!(this->*f))
                return false;
        for (ArrivalFlag f : flags)
            this->*f = false;
        return true;
    };
    using A = BlockArrivalFlags;
    if (take({&A::UpdateProtSetBlock0, &A::UpdateProtSetBlock1, &A::UpdateProtSetBlockA0, &A::UpdateProtSetComplete}))
        UpdateProtSettingPages();
    if (take({&A::UpdateProtLogBlock0, &A::UpdateProtLogComplete}))
        UpdateLogicSettingPages();
    if (take({&A::UpdateStartLogBlock0, &A::UpdateStartLogComplete}))
        UpdateStarterSettingPage();
    if (take({&A::UpdateRTD_SettingBlock0, &A::UpdateRTD_SettingComplete}))
        UpdateRTD_SettingPage();
    if (take({&A::UpdateAnaSettingBlock0, &A::UpdateAnaSettingComplete}))
        UpdateAnaSettingPage();
    if (take({&A::UpdateIO_ModSettingBlock0, &A::UpdateIO_ModSettingComplete}))
        UpdateIO_ModSettingPage();
    if (take({&A::UpdateIntCommsBlock0, &A::UpdateIntCommsBlock1, &A::UpdateIntCommsBlock2,
              &A::UpdateIntCommsSetComplete}))
        UpdateIntCommsSettingPage();
    // Block 0 alone: the continuous read of a network module, but not during a full read.
    if (UpdateIntCommsBlock0 && st.contRead && st.contRead->isChecked() && !FrmComms->ReadSettingsFromRelay) {
        UpdateIntCommsBlock0 = false;
        UpdateIntCommsSettingPage();
    }
    if (take({&A::UpdateExtCommsBlock0, &A::UpdateExtCommsBlock1, &A::UpdateExtCommsBlock2,
              &A::UpdateExtCommsSetComplete}))
        UpdateExtCommsSettingPage();
    if (take({&A::UpdateStatsSettingBlock0, &A::UpdateStatsSettingComplete}))
        UpdateStatsSettingPage();
    if (take({&A::UpdateDescSettingBlock0, &A::UpdateDescSettingBlock1, &A::UpdateDescSettingBlock2,
              &A::UpdateDescSettingComplete}))
        UpdateDescSettingPage();
    if (take({&A::UpdateGOT_CommsBlock0, &A::UpdateGOT_CommsBlock1, &A::UpdateGOT_CommsSetComplete}))
        ClearGOT_CommsSettingImage();
    if (take({&A::UpdateCalibrationBlock0, &A::UpdateCalibrationComplete}))
        UpdateCalibrationPage();

    UpdateStatusLedMirror();
    UpdateSignalDescriptions();
    // Connected or not, the caption is the product part and the unit ID the signal
    // description step keeps in frmCaptionProductIDStr.
    SetWindowCaption();
    UpdateCurrentAndPowerTexts();
    // The tool bar strip needs no repaint of its own here: its LEDs and texts repaint
    // themselves when, and only when, they change.

    st.inTick = false;
}
