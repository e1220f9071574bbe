// The link against the relay emulator over a pseudo-terminal: identification, the full
// settings read, writes, injected faults, loss of the line and reconnecting.
#include <QAction>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "app/datahandler.h"
#include "app/error.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "core/messagetypes.h"
#include "link/comms.h"
#include "simulator/simulator.h"
#include "support/relaylink.h"
#include "support/settingsimage.h"
#include "widgets/controls.h"
#include "widgets/switch.h"


class TestRelayLink : public QObject {
    Q_OBJECT
    std::unique_ptr<RelayLinkFixture> fx;

private slots:
    void init() { fx = std::make_unique<RelayLinkFixture>(); }
    void cleanup() { fx.reset(); }

    void identification_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<int>("productId");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("19") << QByteArray("00019") << 19 << true;
        QTest::newRow("20") << QByteArray("00020") << 20 << true;
        QTest::newRow("21") << QByteArray("00021") << 21 << true;
        QTest::newRow("22") << QByteArray("00022") << 22 << false;
        QTest::newRow("letters") << QByteArray("ABCDE") << 0 << false;
    }
    void identification()
    {
        QFETCH(QByteArray, id);
        QFETCH(int, productId);
        QFETCH(bool, accepted);
        fx->emulator.setIdentity("Quorvan", id, "02A");
        QCOMPARE(fx->connect(), accepted);
        QTRY_COMPARE(int(FrmDataHandler->ProductId), productId);
        QCOMPARE(int(FrmDataHandler->ProductRevWord), 512);
        QCOMPARE(QString(reinterpret_cast<const QChar*>(FrmDataHandler->ProductName.data()), 7), QString("Quorvan"));
        QCOMPARE(FrmMain->frmCaptionProductStr, QString("Quorvan"));
        if (accepted) {
            // The first request on the line was the identification; the queue is served now.
            QCOMPARE(int(fx->emulator.requests().first().function), 0x2B);
            QTRY_VERIFY(fx->emulator.requestCount(0x04) > 0);
            QVERIFY(fx->messages->texts.isEmpty());
        } else {
            QTRY_COMPARE(fx->messages->texts, QStringList{"Product identifications does not match"});
            QVERIFY(!FrmComms->Connected());
            QVERIFY(!FrmComms->tmrCommsMainCycle->isActive());
            QCOMPARE(fx->emulator.requestCount(0x04), 0);
        }
    }

    // The whole read lands block by block at byte 2 x register, with the live polls between.
    void fullSettingsRead()
    {
        fx->emulator.fillSettings(RelayEmulator::Pattern::Counting);
        fx->emulator.fillLiveValues();
        QVERIFY(fx->connect());
        QVERIFY(readAllSettings());
        QVERIFY(!frmProgress->isVisible());
        QVERIFY(settingsMatch(fx->emulator.holdingImage(), RelayEmulator::settingsRanges()));
        QVERIFY(FrmDataHandler->SettingsImageLoaded);
        QCOMPARE(imageBytes(FrmDataHandler->ModbusFuncRx0x04, 0, 125), fx->emulator.inputBytes(0, 125));
        // The next ticks hand every group to its decoder.
        QTRY_VERIFY(!FrmMain->UpdateProtSetComplete && !FrmMain->UpdateCalibrationComplete
                    && !FrmMain->UpdateDescSettingBlock2);
        QVERIFY(fx->messages->texts.isEmpty());
        QVERIFY(FrmComms->Connected());
    }

    // Block writes, the clock, the thermal capacity reset and the simulator land in the
    // relay's registers exactly as the images hold them.
    void writesLandInTheRelay()
    {
        QVERIFY(fx->connect());
        TRegisterImage& out = FrmDataHandler->ModbusFuncRx0x10;
        for (int i = 0; i < 65536; ++i)
            out[i] = uint8_t((i * 13) ^ (i >> 8));
        for (std::size_t i = 0; i < 176; ++i)
            frmSimulator->SimRegister[i] = uint8_t(i + 3);
        frmSimulator->swrocketSimActSim->setActive(true);

        FrmMain->seRTC_SetRTC_Year->setValueClamped(26);
        FrmMain->seRTC_SetRTC_Month->setValueClamped(2);
        FrmMain->seRTC_SetRTC_Day->setValueClamped(31);
        FrmMain->seRTC_SetRTC_Hour->setValueClamped(14);
        FrmMain->seRTC_SetRTC_Minute->setValueClamped(5);
        FrmMain->ButtonRTC_UpdateRTCClick();
        FrmMain->butResetTCClick();
        FrmMain->butResetTCClick();

        // Raised as the compiler raises them for a write.
        for (RequestFlag f : msg::writeBlockFlags())
            FrmComms->*f = true;
        FrmComms->WriteSettingsToRelay = true;
        QTRY_VERIFY_WITH_TIMEOUT(!FrmComms->WriteSettingsToRelay && !FrmComms->WriteRTC_SettingBlock0, 20000);
        QCOMPARE(frmProgress->progressbarProgressInd->value(), 100);
        for (const MessTypeDef& d : msg::all()) {
            if (d.source != MessSource::HoldingWrite)
                continue;
            QCOMPARE(fx->emulator.holdingBytes(d.start, d.registers), imageBytes(out, d.start, d.registers));
        }
        // Register 9000 is read with the descriptions but never written.
        QCOMPARE(fx->emulator.holdingBytes(9000, 1), QByteArray(2, '\0'));

        const RelayEmulator::Clock clock = fx->emulator.lastClock();
        QVERIFY(clock.valid);
        QCOMPARE(QList<int>({clock.day, clock.month, clock.year, clock.hour, clock.minute}),
                 QList<int>({31, 2, 26, 14, 5}));
        QTRY_COMPARE(fx->emulator.simulatorRegisters().left(160),
                     QByteArray(reinterpret_cast<const char*>(frmSimulator->SimRegister.data()), 160));
        QCOMPARE(fx->emulator.commandCount(RelayEmulator::Command::ThermalReset), 1);
    }

    // Each fault on the line costs a retry at most; the read still completes and the link
    // stays up.
    void injectedFaultsAreRidden_data()
    {
        QTest::addColumn<RelayEmulator::Fault>("fault");
        using F = RelayEmulator::Fault;
        for (F f : {F::Silence, F::DropReply, F::BadCrc, F::WrongSlave, F::WrongByteCount, F::Truncate, F::Noise})
            QTest::newRow(QMetaEnum::fromType<F>().valueToKey(int(f))) << f;
    }
    void injectedFaultsAreRidden()
    {
        QFETCH(RelayEmulator::Fault, fault);
        fx->emulator.fillSettings(RelayEmulator::Pattern::Counting);
        QVERIFY(fx->connect());
        fx->emulator.injectFault(fault, 3, 0x03);
        fx->emulator.injectFault(fault, 2, 0x04);
        QVERIFY(readAllSettings());
        QVERIFY(settingsMatch(fx->emulator.holdingImage(), RelayEmulator::settingsRanges()));
        QCOMPARE(fx->emulator.pendingFaults(), 0);
        QVERIFY(FrmComms->Connected());
        QVERIFY(fx->messages->texts.isEmpty());
    }

    // A relay that stops answering: ten transmissions without a reply, then the port closes
    // with "Communication lost "; connecting again starts with the identification.
    void silentRelayLosesTheLinkAndReconnectIdentifiesAgain()
    {
        QVERIFY(fx->connect());
        QTRY_VERIFY(fx->emulator.requestCount(0x04) > 2);
        fx->emulator.injectFault(RelayEmulator::Fault::Silence, -1);
        fx->emulator.clearRequests();
        QTRY_VERIFY_WITH_TIMEOUT(!FrmComms->Connected(), 15000);
        QTRY_COMPARE(fx->messages->texts, QStringList{"Communication lost "});
        QCOMPARE(fx->emulator.requests().size(), LinkEngine::RetryLimit);
        QVERIFY(!FrmComms->tmrCommsMainCycle->isActive());
        QVERIFY(FrmComms->Comms_GetDeviceID);
        QTRY_VERIFY(FrmMain->sbutCommsCon->isEnabled() && !FrmMain->ReadsettingsfromQuorvan1->isEnabled());

        fx->emulator.clearFaults();
        fx->emulator.clearRequests();
        FrmComms->setConnected(true);
        QTRY_VERIFY(!FrmComms->Comms_GetDeviceID);
        QCOMPARE(int(fx->emulator.requests().first().function), 0x2B);
        QTRY_VERIFY(FrmMain->sbutCommsDis->isEnabled() && FrmMain->ReadsettingsfromQuorvan1->isEnabled());
    }

    // The line goes away under the link (hang-up mid reply, the device gone): the port is
    // closed through the usual path and the user is told.
    void vanishingLineClosesThePort_data()
    {
        QTest::addColumn<bool>("hangUpMidReply");
        QTest::newRow("hang-up in the middle of a reply") << true;
        QTest::newRow("device gone") << false;
    }
    void vanishingLineClosesThePort()
    {
        QFETCH(bool, hangUpMidReply);
        QVERIFY(fx->connect());
        frmSimulator->swrocketSimActSim->setActive(true);
        if (hangUpMidReply)
            fx->emulator.injectFault(RelayEmulator::Fault::CloseLine, 1, 0x04);
        else
            fx->emulator.stop();
        QTRY_VERIFY_WITH_TIMEOUT(!FrmComms->Connected(), 10000);
        QTRY_COMPARE(fx->messages->texts, QStringList{"Communication lost "});
        QVERIFY(!FrmComms->tmrCommsMainCycle->isActive());
        QVERIFY(!frmSimulator->swrocketSimActSim->Active());
        QCOMPARE(FrmMain->frmCaptionProductStr, QString("Quorvan"));

        // A fresh line: connecting again works and identifies first.
        fx->emulator.stop();
        fx->emulator.clearRequests();
        QVERIFY(fx->connect());
        QCOMPARE(int(fx->emulator.requests().first().function), 0x2B);
    }

    void unopenablePortIsReported()
    {
        FrmComms->ComPort1->setPort("/dev/quorvan-no-such-port");
        FrmComms->setConnected(true);
        QVERIFY(!FrmComms->Connected());
        QTRY_COMPARE(fx->messages->texts.size(), 1);
        QVERIFY(fx->messages->texts.first().contains("The port /dev/quorvan-no-such-port does not exist"));
        QVERIFY(!FrmComms->tmrCommsMainCycle->isActive());
    }

    // Write and store: the blocks go to the relay, then the store command behind them,
    // and the relay's external memory holds what was written.
    void writeAndStoreInTheExternalMemory()
    {
        // Settings every page control can take, protection values on their increments.
        fx->emulator.fillSettings(RelayEmulator::Pattern::Plausible);
        const ProtectionImage prot = randomProtectionImage(7, FrmDataHandler->lookUp());
        const ProtectionImage modules = randomExpansionImage(7, FrmDataHandler->lookUp());
        for (int i = 0; i < 65536; ++i)
            if (inProtectionRanges(i))
                fx->emulator.holdingImage()[i] = prot.read[i];
            else if (inExpansionRanges(i))
                fx->emulator.holdingImage()[i] = modules.expected[i];
        QVERIFY(fx->connect());
        QVERIFY(readAllSettings());
        QTRY_VERIFY(!FrmMain->UpdateProtSetComplete);  // the cycle has decoded the pages
        QTimer closer;
        QStringList errors;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (frmMessagge->isVisible()) {
                errors = frmMessagge->lines();
                frmMessagge->done(1);
            }
        });
        closer.start(5);
        FrmMain->WritesettingstoQuorvanandMem1Click();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QTRY_VERIFY_WITH_TIMEOUT(!FrmComms->WriteSpecialCommandBlock0 && !FrmComms->WriteSettingsToRelay, 20000);
        QVERIFY(!FrmMain->WriteToExtModClicked);
        QCOMPARE(fx->emulator.specialCommands(), QList<int>{1});
        const TRegisterImage& ext = fx->emulator.externalMemoryImage();
        for (const MessTypeDef& d : msg::all())
            if (d.source == MessSource::HoldingWrite)
                QCOMPARE(imageBytes(ext, d.start, d.registers), imageBytes(FrmDataHandler->ModbusFuncRx0x10, d.start, d.registers));
    }

    // Reading back from the external memory: the command goes out, the line stays silent
    // while the relay loads (the window keeps working), then the full read brings what the
    // external memory held.
    void readFromExternalMemory_data()
    {
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("commandByte");
        QTest::newRow("all") << true << 2;
        QTest::newRow("partial") << false << 4;
    }
    void readFromExternalMemory()
    {
        QFETCH(bool, all);
        QFETCH(int, commandByte);
        fx->emulator.fillSettings(RelayEmulator::Pattern::Plausible);
        TRegisterImage& ext = fx->emulator.externalMemoryImage();
        for (int i = 0; i < 65536; ++i)
            ext[i] = uint8_t(i ^ 0xA5);
        QVERIFY(fx->connect());

        int requestsDuringWait = 0;
        connect(&fx->emulator, &RelayEmulator::requestSeen, this, [&] {
            if (FrmComms->extMemWaitActive())
                ++requestsDuringWait;
        });
        int ticksDuringWait = 0;
        connect(FrmMain->tmrMainSys, &QTimer::timeout, this, [&] {
            if (FrmComms->extMemWaitActive())
                ++ticksDuringWait;
        });
        // A store request refused while a read runs must not hijack this command.
        FrmComms->ReadSettingsFromRelay = true;
        FrmMain->WritesettingstoQuorvanandMem1Click();
        QVERIFY(!FrmMain->WriteToExtModClicked);
        FrmComms->ReadSettingsFromRelay = false;

        if (all)
            FrmMain->ReadsettingsfromExtMemComplete1Click();
        else
            FrmMain->ReatsettingsfromExtMemPartial1Click();
        QTRY_VERIFY_WITH_TIMEOUT(FrmComms->extMemWaitActive(), 5000);
        QCOMPARE(fx->emulator.specialCommands(), QList<int>{commandByte});
        // The read follows by itself; the progress form shows it and closes at the end.
        QTRY_VERIFY_WITH_TIMEOUT(!FrmMain->ReadAllFromExtModClicked && !FrmMain->ReadPartialFromExtModClicked
                                     && !FrmComms->ReadSettingsFromRelay && !frmProgress->isVisible()
                                     && FrmDataHandler->SettingsImageLoaded,
                                 40000);
        QCOMPARE(requestsDuringWait, 0);
        QVERIFY(ticksDuringWait > 0);  // the window went on working while the relay loaded
        QVERIFY(settingsMatch(fx->emulator.holdingImage(), RelayEmulator::settingsRanges()));
        QCOMPARE(imageBytes(FrmDataHandler->ModbusFuncRx0x03, 0, 1), imageBytes(ext, 0, 1));
        QVERIFY(FrmComms->Connected());
        QVERIFY(fx->messages->texts.isEmpty());
    }
};

QTEST_MAIN(TestRelayLink)
#include "tst_relaylink.moc"
