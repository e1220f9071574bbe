// The communication module blocks against the relay emulator: a full read shows them on
// their pages, and a write right after it sends them back unchanged; the GOT block goes back
// as zeros.
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/commssettings.h"
#include "link/comms.h"
#include "support/relaylink.h"
#include "support/settingsimage.h"
#include "widgets/controls.h"

class TestCommsRelay : public QObject {
    Q_OBJECT

private slots:
    void readThenWrite()
    {
        RelayLinkFixture fx;
        fx.emulator.fillSettings(RelayEmulator::Pattern::Plausible);
        TRegisterImage& relay = fx.emulator.holdingImage();
        const ProtectionImage p = randomProtectionImage(11, FrmDataHandler->lookUp());
        for (int b = 0; b < int(TRegisterImage::Size); ++b)
            if (inProtectionRanges(b))
                relay[std::size_t(b)] = p.read[std::size_t(b)];
        // A PROFINET internal module and a Modbus/TCP external one. Bytes no type writes
        // are 0 on the relay, as the tool sends them.
        for (int b = 8000; b <= 8381; ++b)
            relay.setU8(std::size_t(b), 0);
        for (int b = 9000; b <= 9381; ++b)
            relay.setU8(std::size_t(b), 0);
        relay.setU8(8000, 4);
        relay.setU8(8001, 2);
        const QByteArray name = "pn-device";
        for (int i = 0; i < name.size(); ++i)
            relay.setU8(std::size_t(8002 + i), uint8_t(name[i]));
        for (int b = 8032; b <= 8043; ++b)
            relay.setU8(std::size_t(b), uint8_t(b - 7900));
        relay.setU8(9000, 3);
        for (int b = 9001; b <= 9012; ++b)
            relay.setU8(std::size_t(b), uint8_t(b - 8900));
        relay.setU8(9013, 30);
        for (const CommsModule& m : commsModules())
            for (const ConfigCellDef& c : configCells(m))
                relay.setU16(c.offset, uint16_t(1 + (c.offset / 2) % 20));
        for (int b = 20000; b <= 20247; ++b)
            relay.setU8(std::size_t(b), uint8_t(b));
        const TRegisterImage before = relay;

        QVERIFY(fx.connect());
        runBounded(&TFrmMain::ReadsettingsfromQuorvan1Click);
        QVERIFY(QTest::qWaitFor([] { return FrmDataHandler->SettingsImageLoaded; }, 5000));
        QVERIFY(QTest::qWaitFor([] {
            return !FrmMain->UpdateProtSetComplete && !FrmMain->UpdateIntCommsSetComplete
                   && !FrmMain->UpdateExtCommsSetComplete && !FrmMain->UpdateGOT_CommsSetComplete;
        }, 5000));
        QTest::qWait(300);
        QCOMPARE(FrmMain->findChild<TComboBox*>("comboxIntCommsType")->currentText(), QString("PROFINET"));
        QCOMPARE(FrmMain->findChild<QLineEdit*>("editIntCommPROFINET_DeviceName")->text(), QString("pn-device"));
        QCOMPARE(FrmMain->findChild<TSpinEdit*>("spineditExtCommModTCP_IP3")->Value(), 104);

        runBounded(&TFrmMain::WritesettingstoQuorvan1Click);
        QVERIFY(QTest::qWaitFor([] { return !FrmComms->WriteSettingsToRelay; }, 10000));
        QCOMPARE(fx.messages->texts, QStringList());
        for (int b = 8000; b <= 9497; ++b)
            if (b <= 8497 || b >= 9000)
                QVERIFY2(relay[std::size_t(b)] == before[std::size_t(b)], qPrintable(QString::number(b)));
        for (int b = 20000; b <= 20247; ++b)
            QVERIFY2(relay[std::size_t(b)] == 0, qPrintable(QString::number(b)));
    }
};

QTEST_MAIN(TestCommsRelay)
#include "tst_commsrelay.moc"
