// The status LED mirror: each source LED and the copies that follow it, on the tool bar
// strip, the live flag pages, the settings pages and the simulator.
#include <QTest>

#include "app/mainform.h"
#include "cycle/livepages.h"
#include "simulator/simulator.h"
#include "support/forms.h"
#include "widgets/led.h"

namespace {

// Searches every descendant of the main form, which includes the simulator's LEDs, and returns
// null when no TLed has that name.
TLed* led(const QString& name) { return FrmMain->findChild<TLed*>(name); }

} // namespace

class TestLedMirror : public QObject {
    Q_OBJECT
    FormsFixture* forms = nullptr;

private slots:
    // Runs once for the class: a closed-port page update, then a mirror pass, in the same order as
    // the live tick. Every source and copy therefore starts dark before the rows set sources by
    // hand.
    void initTestCase()
    {
        forms = new FormsFixture;
        FrmMain->livePages->updateLivePages(false);
        FrmMain->livePages->updateStatusLedMirror();
    }
    void cleanupTestCase() { delete forms; }

    void everyPairResolves()
    {
        // The pair table holds 346 source and copy pairs. The mirror must hold the same count, and
        // every name must resolve to a widget.
        QCOMPARE(statusLedMirrorPairs().size(), std::size_t(346));
        QCOMPARE(FrmMain->livePages->mirror().size(), std::size_t(346));
        QCOMPARE(FrmMain->livePages->mirror().unresolved(), std::size_t(0));
        // Copies on the settings pages stand on their page.
        QVERIFY(FrmMain->findChild<QWidget*>("grpBoxPanAlarmFlagMask_Page1")->isAncestorOf(led("ledLogCTMB1_OC_AlarmMaskEn")));
        QVERIFY(FrmMain->page("panIO_ModInpRelConf")->isAncestorOf(led("ledIO_ModRel8_State")));
        // The lookup through the main form yields the simulator's own member, so the mirror drives
        // the LED the simulator shows.
        QCOMPARE(led("ledSimTrip"), frmSimulator->ledSimTrip);
    }

    void sourceLightsExactlyItsCopies_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("copies");
        // One source may feed copies on several pages. The rows for input 7 and input 8, and for
        // relay 1 and relay 5, pin which ones also reach the tool bar strip.
        QTest::newRow("alarm state") << "ledActAlarmAct" << "ledQuickMenBarAlarmAct,ledSimAlarm,ledStartFlagAlarmAct";
        QTest::newRow("trip state") << "ledActTripAct" << "ledQuickMenBarTripAct,ledSimTrip,ledStartFlagTripAct";
        QTest::newRow("load activation") << "ledActLoadActivation" << "ledSimLoadPresent,ledStartFlagLoadActivation";
        QTest::newRow("voltage activation") << "ledActVoltActivation" << "ledSimVoltPresent,ledStartFlagVoltActivation";
        QTest::newRow("mask trip") << "ledActMaskTripAct" << "ledStartFlagMaskTripAct";
        QTest::newRow("input 7 on the strip") << "ledActFieldInput07Stat" << "ledTopInput7,ledLF_PanInput07";
        QTest::newRow("input 8 not on the strip") << "ledActFieldInput08Stat" << "ledLF_PanInput08";
        QTest::newRow("relay 1") << "ledActRelay1Stat" << "ledTopRelay1,ledLF_PanRelay1,ledLogRel1_State";
        QTest::newRow("relay 5") << "ledActRelay5Stat" << "ledLF_PanRelay5,ledIO_ModRel5_State";
        QTest::newRow("GOT bit 15") << "ledActHMI_Bit15" << "ledLF_PanHMI_Bits15";
        QTest::newRow("internal PLC bit 00") << "ledActIntComms_Bit00" << "ledLF_PanIntBits00";
        QTest::newRow("external PLC bit 09") << "ledActExtComms_Bit09" << "ledLF_PanExtBits09";
        QTest::newRow("logic function 6") << "ledLF_PanLF6" << "ledLogLF6_State";
        QTest::newRow("RTC output") << "ledLF_PanRTC_Output" << "ledLogRTC_State";
        QTest::newRow("TC high high") << "ledLF_PanTC_CapHH" << "ledLogTC_WarnHiHiLevState";
        QTest::newRow("comparator 1 high low") << "ledLF_PanCompHL1" << "ledLogComp1_HiLo";
        QTest::newRow("comparator 2 between") << "ledLF_PanCompB2" << "ledLogComp2_Between";
        QTest::newRow("load setting error trip") << "ledWAT_LoadSetErrFault" << "ledLogLoadSetTripMaskEn";
        QTest::newRow("breaker wear alarm") << "labWAT_BreakerWearAlarm" << "ledLogBreakerWearAlarmMaskEn";
        QTest::newRow("current demand alarm") << "ledWAT_CurrentDemExceededAlarm" << "ledLogCTMB1_LoadDemExcAlarmMaskEn";
        QTest::newRow("analogue input 2 high trip") << "ledWAT_AnaIn2HiTrip" << "ledLogAnaInp2_HighTripMaskEn";
        QTest::newRow("RTD 12 low alarm") << "ledWAT_RTD12LoAlarm" << "ledLogRTD12_LowAlarmMaskEn";
        QTest::newRow("ANSI 77 channel 8 under trip") << "ledWAT_ANSI77U_Ch8LoLoTf"
                                                      << "ledLogCTMB1_ANSI77UCh8LoLo_TripMaskEn";
        // An empty list means no copy may light in either state.
        QTest::newRow("warnings have no copies") << "ledWAT_OverloadWarn" << "";
        QTest::newRow("CBCT has no mask copies") << "ledWAT_CBCT_DiscTrip" << "";
    }
    void sourceLightsExactlyItsCopies()
    {
        QFETCH(QString, source);
        QFETCH(QString, copies);
        // Every copy named anywhere in the table. Checking all of them catches a copy lit by the
        // wrong source, not only the expected ones.
        QSet<QString> allCopies;
        for (const MirrorPair& p : statusLedMirrorPairs())
            allCopies.insert(p.copy);
        const QStringList expected = copies.split(',', Qt::SkipEmptyParts);

        TLed* s = led(source);
        QVERIFY2(s, qPrintable(source));
        // Switching the source on must light exactly its copies. Switching it off must darken them
        // all, which also leaves the next row starting from all dark.
        for (bool on : {true, false}) {
            // The source is set directly, with no image write, so only the mirror pass can carry
            // the state to the copies.
            s->setActive(on);
            FrmMain->livePages->updateStatusLedMirror();
            QSet<QString> lit;
            for (const QString& c : allCopies)
                if (led(c)->Active())
                    lit.insert(c);
            QCOMPARE(lit, on ? QSet<QString>(expected.begin(), expected.end()) : QSet<QString>());
        }
    }
};

QTEST_MAIN(TestLedMirror)
#include "tst_ledmirror.moc"
