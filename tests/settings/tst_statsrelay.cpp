// The statistics and description groups against the relay emulator: a read then a write
// changes no byte of them but the statistics reset request, and a reset is asked for once.
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "link/comms.h"
#include "support/relaylink.h"
#include "support/settingsimage.h"
#include "widgets/controls.h"

namespace {

bool writeDone()
{
    return QTest::qWaitFor([] { return !FrmComms->WriteSettingsToRelay; }, 10000);
}

} // namespace

class TestStatsRelay : public QObject {
    Q_OBJECT
    std::unique_ptr<RelayLinkFixture> fx;

private slots:
    void init() { fx = std::make_unique<RelayLinkFixture>(); }
    void cleanup() { fx.reset(); }

    void readThenWriteTwice()
    {
        fx->emulator.fillSettings(RelayEmulator::Pattern::Plausible);
        TRegisterImage& relay = fx->emulator.holdingImage();
        // Protection settings the pages can take, and two current demand levels in range.
        const ProtectionImage p = randomProtectionImage(5, FrmDataHandler->lookUp());
        for (int b = 0; b < int(TRegisterImage::Size); ++b)
            if (inProtectionRanges(b))
                relay[b] = p.read[b];
        relay.setU32(10036, 250000);
        relay.setU32(10052, 10);
        // The relay reports a reset of maximums and of the breaker operation count, and bits
        // that are no reset box.
        relay.setU16(10000, 0x1111);
        relay.setU16(10002, 0xFC02 | 0x0200);
        const TRegisterImage before = relay;

        QVERIFY(fx->connect());
        runBounded(&TFrmMain::ReadsettingsfromQuorvan1Click);
        QVERIFY(QTest::qWaitFor([] { return FrmDataHandler->SettingsImageLoaded; }, 5000));
        QVERIFY(QTest::qWaitFor([] { return !FrmMain->UpdateStatsSettingComplete && !FrmMain->UpdateDescSettingComplete; },
                                5000));
        QTest::qWait(300);
        auto* maximums = FrmMain->findChild<TCheckBox*>("checkboxStatisticResetMaximums");
        auto* breaker = FrmMain->findChild<TCheckBox*>("checkboxCTMB1_BW_ResetOppCount");
        QVERIFY(maximums->isChecked() && breaker->isChecked());
        QCOMPARE(FrmMain->findChild<QLineEdit*>("edDescUnitID")->text(), QString("EMU-0001"));

        // First write: the reset goes out with its prefix; nothing else of either group moves.
        runBounded(&TFrmMain::WritesettingstoQuorvan1Click);
        QVERIFY(writeDone());
        QCOMPARE(fx->messages->texts, QStringList());
        QCOMPARE(imageByteRange(relay, 10000, 4), QByteArray("\x5a\xa5\x02\x02", 4));
        QCOMPARE(imageByteRange(relay, 10004, 76), imageByteRange(before, 10004, 76));
        QCOMPARE(imageByteRange(relay, 18000, 590), imageByteRange(before, 18000, 590));
        // The relay has the request: the boxes that asked for it are clear again.
        QVERIFY(!maximums->isChecked() && !breaker->isChecked());

        // A second write asks for no reset.
        runBounded(&TFrmMain::WritesettingstoQuorvan1Click);
        QVERIFY(writeDone());
        QCOMPARE(fx->messages->texts, QStringList());
        QCOMPARE(imageByteRange(relay, 10000, 4), QByteArray(4, 0));
        QCOMPARE(imageByteRange(relay, 10004, 76), imageByteRange(before, 10004, 76));
        QCOMPARE(imageByteRange(relay, 18000, 590), imageByteRange(before, 18000, 590));
    }
};

QTEST_MAIN(TestStatsRelay)
#include "tst_statsrelay.moc"
