// The link on a line that misbehaves, against the relay emulator's faults: noise in front of
// every reply, exception replies, late replies, a line that goes mid-transfer, a relay that
// dies while it loads its external memory; the silence kept before every request; and the
// window caption through connecting and disconnecting.
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "core/messagetypes.h"
#include "link/comms.h"
#include "support/relaylink.h"

namespace {

using Fault = RelayEmulator::Fault;

// Raises a full write of the write image, as the compiler does.
void raiseFullWrite()
{
    for (RequestFlag f : msg::writeBlockFlags())
        FrmComms->*f = true;
    FrmComms->WriteSettingsToRelay = true;
}

// A write cut short leaves the relay with some blocks new and the rest old: the user is told
// so, and what to do about it.
const QString writeCutShort = QStringLiteral(
    "Writing settings to Quorvan did not complete.\n"
    "The relay may now hold partly old and partly new settings: write the settings again, or read them "
    "back from the relay.");

int requestsTo(const RelayEmulator& relay, int function, int start)
{
    int n = 0;
    for (const RelayEmulator::Request& r : relay.requests())
        n += r.function == function && r.start == start;
    return n;
}

} // namespace

class TestLinkRobustness : public QObject {
    Q_OBJECT
    std::unique_ptr<RelayLinkFixture> fx;
    std::unique_ptr<QSignalSpy> said;

    QString lastDetail() const { return said->isEmpty() ? QString() : said->last().at(1).toString(); }

private slots:
    void init()
    {
        fx = std::make_unique<RelayLinkFixture>();
        fx->emulator.fillSettings(RelayEmulator::Pattern::Counting);
        said = std::make_unique<QSignalSpy>(FrmComms, &TFrmComms::linkMessage);
    }
    void cleanup()
    {
        said.reset();
        fx.reset();
    }

    // Noise in front of every reply costs nothing: the relay is identified and read.
    void noiseBeforeEveryReplyStillIdentifiesAndReads()
    {
        fx->emulator.injectFault(Fault::Noise, -1);
        QVERIFY(fx->connect());
        QVERIFY(readAllSettings());
        QVERIFY(settingsMatch(fx->emulator.holdingImage(), RelayEmulator::settingsRanges()));
        QCOMPARE(fx->emulator.requestCount(0x2B), 1);
        QVERIFY(fx->messages->texts.isEmpty());
    }

    // The relay refuses a block of a write: one message naming the block and the exception,
    // nothing sent again, the rest of the write dropped, the link kept.
    void exceptionToAWriteGivesOneMessageAndNoResend()
    {
        QVERIFY(fx->connect());
        fx->emulator.clearRequests();
        fx->emulator.injectFault(Fault::Exception, 1, 0x10, 0);
        raiseFullWrite();
        QTRY_VERIFY(!FrmComms->WriteSettingsToRelay);
        QTest::qWait(1000);
        QCOMPARE(requestsTo(fx->emulator, 0x10, 0), 1);
        QCOMPARE(requestsTo(fx->emulator, 0x10, 50), 0);
        QCOMPARE(fx->messages->texts,
                 QStringList{"The relay refused writing protection block 0: Illegal data address (exception 2)."});
        QCOMPARE(lastDetail(), writeCutShort);
        QVERIFY(FrmComms->Connected());
        QTRY_VERIFY(fx->emulator.requestCount(0x04) > 3);  // the live polls go on
    }

    // Every reply comes after the tool has given up waiting and sent the request again: the
    // late answer to the first try is never taken for the block after it.
    void lateRepliesAreNotTakenForTheNextBlock()
    {
        QVERIFY(fx->connect());
        fx->emulator.setReplyDelay(250);
        QVERIFY(readAllSettings(60000));
        QVERIFY(settingsMatch(fx->emulator.holdingImage(), RelayEmulator::settingsRanges()));
        QVERIFY(FrmComms->Connected());
    }

    // The line goes in the middle of a read or a write: the progress form closes, the
    // transfer's flags are lowered, the user is told, and the next read works.
    void lineLostMidTransferEndsIt_data()
    {
        QTest::addColumn<bool>("write");
        QTest::newRow("read") << false;
        QTest::newRow("write") << true;
    }
    void lineLostMidTransferEndsIt()
    {
        QFETCH(bool, write);
        QVERIFY(fx->connect());
        fx->emulator.injectFault(Fault::CloseLine, 1, write ? 0x10 : 0x03, write ? 50 : 1000);
        // The transfer's progress form is modal: it runs from the event loop, bounded.
        bool shown = false;
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { frmProgress->setModalResult(2); });
        guard.start(20000);
        QTimer::singleShot(0, [&] {
            shown = true;
            if (!write) {
                FrmMain->ReadsettingsfromQuorvan1Click();
                return;
            }
            raiseFullWrite();
            frmProgress->ShowModal();
        });
        QTRY_VERIFY_WITH_TIMEOUT(shown && !FrmComms->Connected() && !frmProgress->isVisible(), 20000);
        QVERIFY(!FrmComms->ReadSettingsFromRelay && !FrmComms->WriteSettingsToRelay);
        for (RequestFlag f : write ? msg::writeBlockFlags() : msg::readBlockFlags())
            QVERIFY(!(FrmComms->*f));
        QTRY_COMPARE(fx->messages->texts, QStringList{"Communication lost "});
        QVERIFY2(lastDetail().contains(write ? writeCutShort : "Reading settings from Quorvan did not complete."),
                 qPrintable(lastDetail()));
        QCOMPARE(lastDetail().contains("partly old and partly new"), write);
        // The hang-up is named as such, not as the system's text for it.
        QVERIFY2(lastDetail().contains("hung up") || lastDetail().contains("unplugged"), qPrintable(lastDetail()));
        QVERIFY(!FrmDataHandler->SettingsImageLoaded);

        fx->emulator.stop();
        QVERIFY(fx->connect());
        QVERIFY(readAllSettings());
        QVERIFY(FrmDataHandler->SettingsImageLoaded);
    }

    // The user cancels the write's progress form and disconnects before the last block: the
    // message says the relay may hold a mix of old and new settings and what to do.
    void disconnectMidWriteSaysWhatTheRelayMayHold()
    {
        QVERIFY(fx->connect());
        fx->emulator.setReplyDelay(100);
        fx->emulator.clearRequests();
        raiseFullWrite();
        QTRY_VERIFY(fx->emulator.requestCount(0x10) >= 3);
        QVERIFY(FrmMain->menCommsDis->isEnabled());
        FrmMain->menCommsDis->trigger();
        QVERIFY(!FrmComms->Connected());
        QVERIFY(fx->emulator.requestCount(0x10) < int(msg::writeBlockFlags().size()));
        QTRY_COMPARE(fx->messages->texts, QStringList{writeCutShort});
    }

    // A relay that dies while it loads its external memory is reported like any silent
    // relay, once the load time and the read's own waits have passed.
    void silentRelayDuringAnExternalMemoryReadLosesTheLink()
    {
        QVERIFY(fx->connect());
        FrmMain->ReadsettingsfromExtMemComplete1Click();
        QTRY_VERIFY_WITH_TIMEOUT(FrmComms->extMemWaitActive(), 5000);
        fx->emulator.injectFault(Fault::Silence, -1);
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(!FrmComms->Connected(), 20000);
        QVERIFY(clock.elapsed() < TFrmComms::ExtMemWaitMs + 6000);
        QTRY_COMPARE(fx->messages->texts, QStringList{"Communication lost "});
        QVERIFY(!frmProgress->isVisible());
        QVERIFY(!FrmComms->ReadSettingsFromRelay);
    }

    // At 19200 8N1 the line is quiet for at least 3.5 characters before every request,
    // also when the relay answers at full speed.
    void requestsKeepTheGapBetweenFrames()
    {
        fx->emulator.setPacing(true);
        fx->emulator.setWireCapture(true);
        QVERIFY(fx->connect());
        QVERIFY(readAllSettings());
        const qint64 gap = fx->emulator.smallestTurnaround();
        QVERIFY(gap > 0);
        QVERIFY2(gap >= 7 * RelayEmulator::kByteNanoseconds / 2, qPrintable(QString::number(gap) + " ns"));
    }

    // The caption stays the product part, a blank and the unit ID, from the first tick on.
    void caption_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("caption");
        QTest::newRow("start") << 0 << "Quorvan v01B-03 ";
        QTest::newRow("connected") << 1 << "Quorvan ";
        QTest::newRow("after a disconnect") << 2 << "Quorvan ";
        QTest::newRow("after a refused identification") << 3 << "Quorvan ";
    }
    void caption()
    {
        QFETCH(int, step);
        QFETCH(QString, caption);
        if (step == 3)
            fx->emulator.setProductId(22);
        if (step > 0)
            QCOMPARE(fx->connect(), step != 3);
        if (step == 2)
            fx->disconnect();
        if (step == 3)
            QTRY_VERIFY(!FrmComms->Connected());
        QTRY_COMPARE(FrmMain->windowTitle(), caption);
    }
};

QTEST_MAIN(TestLinkRobustness)
#include "tst_linkrobustness.moc"
