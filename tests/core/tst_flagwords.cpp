// The function flag-word table: one function per word and bit, the LED names the pages
// and the mask pages use, and the live trip word 3 departure.
#include <QSet>
#include <QTest>

#include "core/flagwords.h"

class TestFlagWords : public QObject {
    Q_OBJECT

private slots:
    // Walks every function, checks that each word and bit position is used once and each non-empty
    // LED name once across the table, then counts the functions that have LEDs.
    void tableShape()
    {
        QSet<int> positions;
        QSet<QString> names;
        int withLeds = 0, ansi77 = 0, masks = 0;
        for (const FlagWords::Function& f : FlagWords::functions()) {
            // Words run from 0 to 11 with word 10 never used, and bits run from 0 to 15.
            QVERIFY2(f.word < 12 && f.word != 10 && f.bit < 16, f.caption);
            // word * 16 + bit gives each position its own number, so word 3 bit 11 is 59.
            QVERIFY2(!positions.contains(f.word * 16 + f.bit), f.caption);
            positions.insert(f.word * 16 + f.bit);
            // Functions without LEDs are checked only for their position; the counts and the name
            // check below skip them.
            if (!FlagWords::hasLeds(f))
                continue;
            // ANSI 77 functions are counted apart from the other functions with LEDs.
            FlagWords::isAnsi77(f) ? ++ansi77 : ++withLeds;
            // Mask stems are counted only among functions with LEDs.
            masks += f.maskStem != nullptr;
            for (const QString& n : {FlagWords::warnLed(f), FlagWords::alarmLed(f), FlagWords::tripLed(f),
                                     FlagWords::alarmMaskLed(f), FlagWords::tripMaskLed(f)}) {
                // An empty name means the function has no LED of that kind, so there is nothing to
                // check for duplicates.
                if (n.isEmpty())
                    continue;
                QVERIFY2(!names.contains(n), qPrintable(n));
                names.insert(n);
            }
        }
        // 92 + 16 gives 108 functions with LEDs, and 107 of them carry a mask stem.
        QCOMPARE(withLeds, 92);
        QCOMPARE(ansi77, 16);
        QCOMPARE(masks, 107);
    }

    void ledNames_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("bit");
        QTest::addColumn<QString>("warn");
        QTest::addColumn<QString>("alarm");
        QTest::addColumn<QString>("trip");
        QTest::addColumn<QString>("alarmMask");
        // An empty expected text means the function has no LED of that kind.
        QTest::newRow("overload") << 0 << 0 << "ledWAT_OverloadWarn" << "ledWAT_OverloadAlarm" << "ledWAT_OverloadTrip"
                                  << "ledLogCTMB1_OC_AlarmMaskEn";
        QTest::newRow("load settings error") << 9 << 3 << "ledWAT_LoadSetErrWarn" << "ledWAT_LoadSetErrAlarm"
                                             << "ledWAT_LoadSetErrFault" << "ledLogLoadSetAlarmMaskEn";
        // The expected names are compared exactly as written, including their prefixes.
        QTest::newRow("breaker wear") << 6 << 12 << "labWAT_BreakerWearWarn" << "labWAT_BreakerWearAlarm"
                                      << "labWAT_BreakerWearTrip" << "ledLogBreakerWearAlarmMaskEn";
        QTest::newRow("CBCT has no mask LEDs") << 6 << 9 << "ledWAT_CBCT_DiscWarn" << "ledWAT_CBCT_DiscAlarm"
                                               << "ledWAT_CBCT_DiscTrip" << "";
        QTest::newRow("RTD 12 low") << 8 << 15 << "ledWAT_RTD12LoWarn" << "ledWAT_RTD12LoAlarm" << "ledWAT_RTD12LoTrip"
                                    << "ledLogRTD12_LowAlarmMaskEn";
        QTest::newRow("ANSI 77 channel 8 under") << 11 << 15 << "" << "ledWAT_ANSI77U_Ch8LoLoAf"
                                                 << "ledWAT_ANSI77U_Ch8LoLoTf" << "ledLogCTMB1_ANSI77UCh8LoLo_AlarmMaskEn";
        // This function has a position in the table but no LED names at all.
        QTest::newRow("positive sequence: recorded only") << 0 << 3 << "" << "" << "" << "";
    }
    void ledNames()
    {
        QFETCH(int, word);
        QFETCH(int, bit);
        QFETCH(QString, warn);
        QFETCH(QString, alarm);
        QFETCH(QString, trip);
        QFETCH(QString, alarmMask);
        // The loop does not stop at a match; the position check in tableShape leaves at most one.
        const FlagWords::Function* found = nullptr;
        for (const FlagWords::Function& f : FlagWords::functions())
            if (f.word == word && f.bit == bit)
                found = &f;
        QVERIFY(found);
        QCOMPARE(FlagWords::warnLed(*found), warn);
        QCOMPARE(FlagWords::alarmLed(*found), alarm);
        QCOMPARE(FlagWords::tripLed(*found), trip);
        QCOMPARE(FlagWords::alarmMaskLed(*found), alarmMask);
    }

    void liveTripBit_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("liveTrip");
        // Only word 3 departs: bits 11 and 14 move up one to 12 and 15. Bit 9 of word 3 and bits
        // of other words keep their place.
        QTest::newRow("kW peak demand") << 3 << 11 << 12;
        QTest::newRow("current peak demand") << 3 << 14 << 15;
        QTest::newRow("loss of potential stays") << 3 << 9 << 9;
        QTest::newRow("other words stay") << 0 << 11 << 11;
        QTest::newRow("ANSI 77 channel 8 under") << 11 << 15 << 15;
    }
    void liveTripBit()
    {
        QFETCH(int, word);
        QFETCH(int, bit);
        QFETCH(int, liveTrip);
        int found = 0;
        // The loop does not stop at a match, so found also proves that exactly one function has
        // the position.
        for (const FlagWords::Function& f : FlagWords::functions())
            if (f.word == word && f.bit == bit) {
                QCOMPARE(FlagWords::liveTripBit(f), liveTrip);
                ++found;
            }
        QCOMPARE(found, 1);
    }
};

QTEST_GUILESS_MAIN(TestFlagWords)
#include "tst_flagwords.moc"
