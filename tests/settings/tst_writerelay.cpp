// "Write settings to Quorvan" end to end against the relay emulator: read the settings,
// edit a few on the pages, write, and the relay's registers hold the compiled bytes.
#include <QAbstractButton>
#include <QLineEdit>
#include <QProgressBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "core/messagetypes.h"
#include "link/comms.h"
#include "support/relaylink.h"
#include "support/settingsimage.h"
#include "widgets/controls.h"

namespace {

// Register blocks the relay was asked to write, each counted once: on a busy machine a reply
// can come after the link's time-out, and the block is then rightly sent again.
int blocksWritten(const RelayEmulator& relay)
{
    QSet<quint16> starts;
    // The simulator's own write goes out on every main-cycle tick; it is no settings block.
    for (const RelayEmulator::Request& r : relay.requests())
        if (r.function == 0x10 && r.start < msg::SimulatorFirstRegister)
            starts.insert(r.start);
    return int(starts.size());
}

} // namespace

class TestWriteRelay : public QObject {
    Q_OBJECT
    std::unique_ptr<RelayLinkFixture> fx;

private slots:
    void init() { fx = std::make_unique<RelayLinkFixture>(); }
    void cleanup() { fx.reset(); }

    void editWriteAndTheRelayHoldsTheCompiledBytes_data()
    {
        QTest::addColumn<bool>("extMem");
        QTest::newRow("relay") << false;
        QTest::newRow("relay and external memory") << true;
    }

    void editWriteAndTheRelayHoldsTheCompiledBytes()
    {
        QFETCH(bool, extMem);
        // The relay holds an in-range protection image.
        fx->emulator.fillSettings(RelayEmulator::Pattern::Plausible);
        const ProtectionImage p = randomProtectionImage(7, FrmDataHandler->lookUp());
        const ProtectionImage modules = randomExpansionImage(7, FrmDataHandler->lookUp());
        for (int b = 0; b < int(TRegisterImage::Size); ++b)
            if (inProtectionRanges(b))
                fx->emulator.holdingImage()[b] = p.read[b];
            else if (inExpansionRanges(b))
                fx->emulator.holdingImage()[b] = modules.expected[b];
        QVERIFY(fx->connect());
        runBounded(&TFrmMain::ReadsettingsfromQuorvan1Click);
        QVERIFY(!FrmComms->ReadSettingsFromRelay);
        QVERIFY(QTest::qWaitFor([] { return FrmDataHandler->SettingsImageLoaded; }, 5000));
        // The main cycle hands the protection group to its decoder on its next tick.
        QVERIFY(QTest::qWaitFor([] { return !FrmMain->UpdateProtSetComplete; }, 5000));
        QVERIFY(QTest::qWaitFor([] { return !FrmMain->UpdateIO_ModSettingComplete && !FrmMain->UpdateRTD_SettingComplete; }, 5000));
        QTest::qWait(300);

        // Edits on three pages: a word, a signal pick with its invert box, a mask box.
        auto* ratio = FrmMain->findChild<TSpinEdit*>("seProtCTMB1_PrimRatio");
        ratio->setValueClamped(1234);
        auto* trip3 = FrmMain->findChild<TComboBox*>("comboxProtCTMB1_UserTrip3Inp");
        const int pick = trip3->findText("Field input 5");
        QVERIFY(pick >= 0);
        trip3->setCurrentIndex(pick);
        emit trip3->activated(pick);
        FrmMain->findChild<QAbstractButton*>("checkboxProtCTMB1_UserTrip3Inp")->setChecked(true);
        auto* hihi = FrmMain->findChild<QAbstractButton*>("checkboxCTMB1_ANSI77O_Ch1_HiHiTripEna");
        hihi->setChecked(!hihi->isChecked());
        const quint16 ansi77Trip = quint16(p.expected.u16(12020) ^ 1u);

        fx->emulator.clearRequests();
        FrmMain->WriteToExtModClicked = extMem;
        runBounded(&TFrmMain::WritesettingstoQuorvan1Click);
        QVERIFY(QTest::qWaitFor([] { return !FrmComms->WriteSettingsToRelay && !FrmComms->WriteSpecialCommandBlock0; },
                                10000));
        QCOMPARE(frmProgress->progressbarProgressInd->value(), 100);
        QCOMPARE(fx->messages->texts, QStringList());

        // Every write block landed as the write image holds it.
        const TRegisterImage& relay = fx->emulator.holdingImage();
        const TRegisterImage& compiled = FrmDataHandler->ModbusFuncRx0x10;
        int writes = 0;
        for (RequestFlag f : msg::writeBlockFlags()) {
            const MessTypeDef* m = nullptr;
            for (const MessTypeDef& d : msg::all())
                if (d.request == f)
                    m = &d;
            QVERIFY(m);
            QCOMPARE(imageByteRange(relay, int(m->imageOffset()), int(m->byteCount())),
                     imageByteRange(compiled, int(m->imageOffset()), int(m->byteCount())));
            ++writes;
        }
        QCOMPARE(writes, 34);
        QCOMPARE(blocksWritten(fx->emulator), 34 + (extMem ? 1 : 0));
        QCOMPARE(fx->emulator.specialCommands(), extMem ? QList<int>{1} : QList<int>{});
        QVERIFY(!FrmMain->WriteToExtModClicked);

        // The protection bytes are the ones read, with the edits.
        TRegisterImage want = p.expected;
        want.setU16(4, 1234);
        want.setU16(356, quint16(0x8000 | FrmDataHandler->lookUp().codeOf(LookUpColInpSig, "Field input 5")));
        want.setU16(12020, ansi77Trip);
        for (int b = 0; b < int(TRegisterImage::Size); ++b)
            if (inProtectionRanges(b) && relay[b] != want[b])
                QFAIL(qPrintable(QStringLiteral("byte %1: %2, expected %3").arg(b).arg(relay[b]).arg(want[b])));
        // The starter, RTD, analog and I/O module groups went back exactly as they were read.
        for (int b = 0; b < int(TRegisterImage::Size); ++b)
            if (inExpansionRanges(b) && relay[b] != modules.expected[b])
                QFAIL(qPrintable(QStringLiteral("byte %1: %2, read %3").arg(b).arg(relay[b]).arg(modules.expected[b])));
    }

    // A read then a write changes no byte of the logic block, unlisted signal codes and
    // comparator words with bit 15 set included.
    void readThenWriteKeepsTheLogicBlock()
    {
        fx->emulator.fillSettings(RelayEmulator::Pattern::Plausible);
        const ProtectionImage prot = randomProtectionImage(11, FrmDataHandler->lookUp());
        const ProtectionImage logic = randomLogicImage(11, FrmDataHandler->lookUp(), true);
        const ProtectionImage modules = randomExpansionImage(11, FrmDataHandler->lookUp());
        QVERIFY(!logic.unlisted.empty());
        TRegisterImage& relay = fx->emulator.holdingImage();
        for (int b = 0; b < int(TRegisterImage::Size); ++b) {
            if (inProtectionRanges(b))
                relay[b] = prot.read[b];
            if (inLogicRange(b))
                relay[b] = logic.expected[b];
            if (inExpansionRanges(b))
                relay[b] = modules.expected[b];
        }
        QVERIFY(fx->connect());
        runBounded(&TFrmMain::ReadsettingsfromQuorvan1Click);
        QVERIFY(QTest::qWaitFor([] { return FrmDataHandler->SettingsImageLoaded; }, 5000));
        QVERIFY(QTest::qWaitFor([] { return !FrmMain->UpdateProtSetComplete && !FrmMain->UpdateProtLogComplete; }, 5000));
        QTest::qWait(300);

        fx->emulator.clearRequests();
        runBounded(&TFrmMain::WritesettingstoQuorvan1Click);
        QVERIFY(QTest::qWaitFor([] { return !FrmComms->WriteSettingsToRelay; }, 10000));
        QCOMPARE(fx->messages->texts, QStringList());
        QCOMPARE(blocksWritten(fx->emulator), 34);
        QCOMPARE(imageByteRange(relay, 2000, 224), imageByteRange(logic.expected, 2000, 224));
    }
};

QTEST_MAIN(TestWriteRelay)
#include "tst_writerelay.moc"
