// The main cycle: what one tick queues and in which order, the connection-dependent
// controls, the page dispatch, and the record downloads against the relay emulator.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/messagetypes.h"
#include "link/comms.h"
#include "records/eventview.h"
#include "records/faultsview.h"
#include "simulator/simulator.h"
#include "support/relaylink.h"
#include "widgets/controls.h"
#include "widgets/switch.h"

namespace {

// The queue from the read position on, as it would go out.
QList<int> queued()
{
    QList<int> out;
    for (int i = 0; i < LinkEngine::QueueSlots; ++i) {
        const uint16_t c = FrmComms->Comms_Que[(FrmComms->Comms_QueRdPtr + i) % LinkEngine::QueueSlots];
        if (c)
            out << c;
    }
    return out;
}

// Connected and identified, with the link held still so the queue can be read.
void holdLink()
{
    FrmComms->tmrCommsMainCycle->stop();
    QTest::qWait(50);  // let a reply in flight land
    FrmComms->Comms_Que.fill(0);
    FrmComms->Comms_QueRdPtr = FrmComms->Comms_QueWrPtr = 0;
}

} // namespace

class TestMainCycle : public QObject {
    Q_OBJECT
    std::unique_ptr<RelayLinkFixture> fx;

private slots:
    void cleanup() { fx.reset(); }

    // Live polls first, then the raised flags in the cycle's fixed order (not their
    // declaration order), then the simulator; a second tick adds nothing.
    void tickQueuesInTheFixedOrder()
    {
        fx = std::make_unique<RelayLinkFixture>(false);
        QVERIFY(fx->connect());
        holdLink();
        FrmComms->WriteSpecialCommandBlock0 = true;
        FrmComms->WriteProtSettingBlockA0 = true;
        FrmComms->WriteResetFaultBlock = true;
        FrmComms->WriteStatSettingBlock0 = true;
        FrmComms->ReadProtSettingBlockA0 = true;
        FrmComms->ReadStatsSettingBlock0 = true;
        FrmComms->WriteRTC_SettingBlock0 = true;
        FrmMain->tmrMainSysTimer();
        FrmMain->tmrMainSysTimer();
        QCOMPARE(queued(), QList<int>({1, 2, 3, 4, 5, 6, 7, 90, 92, 1150, 1198, 1160, 2000, 4010, 9000}));
        QVERIFY(!FrmMain->sbutCommsCon->isEnabled() && FrmMain->sbutCommsDis->isEnabled());
        QVERIFY(!FrmMain->menConnect->isEnabled() && FrmMain->menCommsDis->isEnabled());
        for (QAction* a : {FrmMain->ReadsettingsfromQuorvan1, FrmMain->WritesettingstoQuorvan1,
                           FrmMain->WritesettingstoQuorvanandMem1, FrmMain->ReadsettingsfromExtMemComplete1,
                           FrmMain->ReatsettingsfromExtMemPartial1, FrmMain->menubarSimulator, FrmMain->Recorder1})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QVERIFY(FrmMain->ButtonRTC_UpdateRTC->isEnabled());
    }

    void simulatorWritesFollowTheModel_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("revWord");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("off") << false << 19 << 512 << QList<int>{9000};
        QTest::newRow("19 rev 512") << true << 19 << 512 << QList<int>{9000, 9001, 9002, 9004};
        QTest::newRow("19 rev 511") << true << 19 << 511 << QList<int>{9000, 9001, 9002, 9003};
        QTest::newRow("20") << true << 20 << 4096 << QList<int>{9000, 9001, 9002, 9003};
        QTest::newRow("21") << true << 21 << 4096 << QList<int>{9000, 9001, 9002, 9003};
    }
    void simulatorWritesFollowTheModel()
    {
        QFETCH(bool, on);
        QFETCH(int, productId);
        QFETCH(int, revWord);
        QFETCH(QList<int>, codes);
        fx = std::make_unique<RelayLinkFixture>(false);
        QVERIFY(fx->connect());
        holdLink();
        frmSimulator->swrocketSimActSim->setActive(on);
        FrmDataHandler->ProductId = uint16_t(productId);
        FrmDataHandler->ProductRevWord = uint16_t(revWord);
        FrmMain->tmrMainSysTimer();
        QCOMPARE(queued().mid(7), codes);
    }

    // Port closed: controls off, downloads stopped, a pending fault reset dropped; the
    // image keeps what it had.
    void disconnectedTickStopsWhatNeedsTheRelay()
    {
        fx = std::make_unique<RelayLinkFixture>(false);
        QVERIFY(fx->connect());
        FrmMain->tmrMainSysTimer();
        frmEventView->DownLoadEvents = true;
        FrmFaultView->DownLoadFaults = true;
        FrmComms->WriteResetFaultBlock = true;
        FrmComms->ReadProtSettingBlock0 = true;
        frmSimulator->swrocketSimActSim->setActive(true);
        fx->disconnect();
        QVERIFY(!frmSimulator->swrocketSimActSim->Active());
        FrmMain->tmrMainSysTimer();
        QVERIFY(!frmEventView->DownLoadEvents && !FrmFaultView->DownLoadFaults);
        QVERIFY(!FrmComms->WriteResetFaultBlock);
        QVERIFY(FrmComms->ReadProtSettingBlock0);  // kept until the next connect
        QVERIFY(FrmMain->sbutCommsCon->isEnabled() && !FrmMain->sbutCommsDis->isEnabled());
        QVERIFY(FrmMain->menConnect->isEnabled() && !FrmMain->menCommsDis->isEnabled());
        QVERIFY(!FrmMain->ReadsettingsfromQuorvan1->isEnabled() && !FrmMain->speedButReadSettings->isEnabled());
        QVERIFY(!FrmMain->ButtonRTC_UpdateRTC->isEnabled());
        QVERIFY(!frmEventView->ButtonDownloadEvent->isEnabled() && !FrmFaultView->butFaultClearFaults->isEnabled());
    }

    // A Modbus/TCP or PROFINET module can have its settings block 0 read on every tick;
    // another module type hides and unticks the choice.
    void continuousReadOfTheNetworkModule()
    {
        fx = std::make_unique<RelayLinkFixture>(false);
        auto* type = FrmMain->findChild<QComboBox*>("comboxIntCommsType");
        auto* cont = FrmMain->findChild<QCheckBox*>("cbIntCommsEnContRead");
        QWidget* mac = FrmMain->findChild<QWidget*>("labIntCommModbusTCP_MAC");
        QVERIFY(type && cont && mac);
        QVERIFY(!qv::Visible(cont) && !qv::Visible(mac));
        QVERIFY(fx->connect());
        holdLink();

        type->setCurrentIndex(3);
        cont->setChecked(true);
        FrmMain->tmrMainSysTimer();
        QVERIFY(queued().contains(80));
        QVERIFY(qv::Visible(cont) && qv::Visible(mac));
        // Block 0 alone is decoded on its own, but not while a full read runs.
        FrmMain->UpdateIntCommsBlock0 = true;
        FrmComms->ReadSettingsFromRelay = true;
        FrmMain->tmrMainSysTimer();
        QVERIFY(FrmMain->UpdateIntCommsBlock0);
        FrmComms->ReadSettingsFromRelay = false;
        FrmMain->tmrMainSysTimer();
        QVERIFY(!FrmMain->UpdateIntCommsBlock0);

        holdLink();
        type->setCurrentIndex(1);
        FrmMain->tmrMainSysTimer();
        QVERIFY(!queued().contains(80));
        QVERIFY(!qv::Visible(cont) && !cont->isChecked());
    }

    // A group is decoded only once all its blocks are in; its flags are lowered then.
    void dispatchWaitsForTheWholeGroup()
    {
        fx = std::make_unique<RelayLinkFixture>(false);
        FrmMain->UpdateIntCommsBlock0 = FrmMain->UpdateIntCommsBlock1 = true;  // block 2 missing
        FrmMain->UpdateStatsSettingBlock0 = FrmMain->UpdateStatsSettingComplete = true;
        FrmMain->tmrMainSysTimer();
        QVERIFY(FrmMain->UpdateIntCommsBlock0 && FrmMain->UpdateIntCommsBlock1);
        QVERIFY(!FrmMain->UpdateStatsSettingBlock0 && !FrmMain->UpdateStatsSettingComplete);
        FrmMain->UpdateIntCommsBlock2 = FrmMain->UpdateIntCommsSetComplete = true;
        FrmMain->tmrMainSysTimer();
        QVERIFY(!FrmMain->UpdateIntCommsBlock0 && !FrmMain->UpdateIntCommsBlock1 && !FrmMain->UpdateIntCommsBlock2
                && !FrmMain->UpdateIntCommsSetComplete);
    }

    // Downloads against the relay: each record lands in its slot, the count runs 1..n, 0,
    // and the download ends when the window shows record 0.
    void recordDownloads_data()
    {
        QTest::addColumn<bool>("events");
        QTest::addColumn<int>("amount");
        QTest::newRow("three events") << true << 3;
        QTest::newRow("two faults") << false << 2;
    }
    void recordDownloads()
    {
        QFETCH(bool, events);
        QFETCH(int, amount);
        fx = std::make_unique<RelayLinkFixture>(true);
        QVERIFY(fx->connect());
        if (events) {
            frmEventView->SpinEditAmountEventNeeded->setValue(amount);
            frmEventView->ButtonDownloadEventClick();
            QTRY_VERIFY_WITH_TIMEOUT(!frmEventView->DownLoadEvents, 20000);
        } else {
            frmFaultViewDownload(amount);
        }
        for (int n = 1; n <= amount; ++n) {
            const QByteArray got = events
                ? QByteArray(reinterpret_cast<const char*>(recordBytes(FrmDataHandler->EventRecordData[n]).data()), 68)
                : QByteArray(reinterpret_cast<const char*>(recordBytes(FrmDataHandler->FaultRecordData[n]).data()), 43);
            QCOMPARE(got, events ? fx->emulator.eventRecord(n) : fx->emulator.faultRecord(n));
        }
        QCOMPARE(events ? frmEventView->ReqEventCount : FrmFaultView->ReqFaultCount, uint16_t(0));
        QVERIFY(fx->messages->texts.isEmpty());
    }

    // Erasing the relay's fault record asks first; only OK sends the reset.
    void faultResetAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("resets");
        QTest::newRow("ok") << 0x00000400 << 1;
        QTest::newRow("cancel") << 0x00400000 << 0;
    }
    void faultResetAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, resets);
        fx = std::make_unique<RelayLinkFixture>(true);
        QVERIFY(fx->connect());
        fx->messages->answer = answer;
        FrmFaultView->butFaultClearFaultsClick();
        QCOMPARE(fx->messages->texts, QStringList{"Press ok to erase the fault record in the Quorvan relay"});
        QCOMPARE(FrmComms->WriteResetFaultBlock, resets == 1);
        if (resets)
            QTRY_VERIFY_WITH_TIMEOUT(!FrmComms->WriteResetFaultBlock, 10000);
        QCOMPARE(fx->emulator.commandCount(RelayEmulator::Command::FaultReset), resets);
    }

private:
    void frmFaultViewDownload(int amount)
    {
        FrmFaultView->SpinEditAmountFaultNeeded->setValue(amount);
        FrmFaultView->ButtonDownloadFaultClick();
        QTRY_VERIFY_WITH_TIMEOUT(!FrmFaultView->DownLoadFaults, 20000);
    }
};

QTEST_MAIN(TestMainCycle)
#include "tst_maincycle.moc"
