// The function flag words against the LEDs they light on the live warning, alarm and trip
// page, the live trip word 3 with its peak-demand flags one bit higher included.
#include <QTest>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "cycle/livepages.h"
#include "support/forms.h"
#include "widgets/led.h"

namespace {

// Collects the names of the active TLed objects on the warning, alarm and trip page only, as a set
// so the order of names in a row does not matter.
QSet<QString> litOnPage()
{
    QSet<QString> lit;
    for (TLed* l : FrmMain->page("panActWarnAlrmTrip")->findChildren<TLed*>())
        if (l->Active())
            lit.insert(l->objectName());
    return lit;
}

// Clears the whole image first, so no bit left over from an earlier row can keep an LED lit. It
// then writes one 16-bit word at a byte offset and updates the page as with the port open.
void showWord(int offset, int value)
{
    TRegisterImage& img = FrmDataHandler->ModbusFuncRx0x04;
    img.clear();
    img.setU16(std::size_t(offset), uint16_t(value));
    FrmMain->livePages->updateWarnAlrmTripPage(true);
}

} // namespace

class TestFlagLeds : public QObject {
    Q_OBJECT
    FormsFixture* forms = nullptr;

private slots:
    // The fixture is built once for the class, since each slot only rewrites the image. Model 19
    // at revision 0x0200 is the pair under which the live pages test shows the ANSI 77 box.
    void initTestCase()
    {
        forms = new FormsFixture;
        FrmDataHandler->ProductId = 19;
        FrmDataHandler->ProductRevWord = 0x0200;
    }
    void cleanupTestCase() { delete forms; }

    void wordLightsItsLeds_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("lit");
        // Byte offsets of three 12-word blocks, 24 bytes apart. Word n of a block sits at base +
        // 2n, so base + 6 is word 3.
        const int warn = 180, alarm = 204, trip = 228;
        // The trip word carries its peak-demand flags one bit above the alarm and warning words.
        // kW is bit 12 here against bit 11 there, and current is bit 15 against bit 14, so the bit
        // just below each trip flag must stay dark.
        QTest::newRow("trip word 3 bit 12: kW peak demand") << trip + 6 << 0x1000 << "ledWATkWattPeakDemExceededTrip";
        QTest::newRow("trip word 3 bit 11: nothing") << trip + 6 << 0x0800 << "";
        QTest::newRow("trip word 3 bit 15: current peak demand")
            << trip + 6 << 0x8000 << "ledWAT_CurrentPeakDemExceededTrip";
        QTest::newRow("trip word 3 bit 9: loss of potential") << trip + 6 << 0x0200 << "ledWAT_LOPTrip";
        QTest::newRow("alarm word 3 bit 11: kW peak demand") << alarm + 6 << 0x0800 << "ledWATkWattPeakDemExceededAlarm";
        QTest::newRow("alarm word 3 bit 14: current peak demand")
            << alarm + 6 << 0x4000 << "ledWAT_CurrentPeakDemExceededAlarm";
        QTest::newRow("alarm word 3 bit 15: nothing") << alarm + 6 << 0x8000 << "";
        QTest::newRow("warning word 3 bits 11-14")
            << warn + 6 << 0x7800
            << "ledWATkWattPeakDemExceededWarn,ledWATkVArPeakDemExceededWarn,ledWATkVA_PeakDemExceededWarn,"
               "ledWAT_CurrentPeakDemExceededWarn";
        // alarm + 20 is word 10 and warn + 22 is word 11. With all 16 bits set they must still
        // light nothing.
        QTest::newRow("alarm word 10: nothing") << alarm + 20 << 0xFFFF << "";
        QTest::newRow("warning word 11: nothing") << warn + 22 << 0xFFFF << "";
        QTest::newRow("unlisted bits of word 0") << alarm << 0xC048 << "";
        QTest::newRow("load settings error trip") << trip + 18 << 0x0008 << "ledWAT_LoadSetErrFault";
        QTest::newRow("breaker wear alarm") << alarm + 12 << 0x1000 << "labWAT_BreakerWearAlarm";
        QTest::newRow("trip word 11 bit 15: channel 8 low low") << trip + 22 << 0x8000 << "ledWAT_ANSI77U_Ch8LoLoTf";
        QTest::newRow("alarm word 11 bit 0: channel 1 high high") << alarm + 22 << 0x0001 << "ledWAT_ANSI77O_Ch1HiHiAf";
        QTest::newRow("RTD 12 low warning") << warn + 16 << 0x8000 << "ledWAT_RTD12LoWarn";
        QTest::newRow("RTD 1 high and analogue output 2 low alarms") << alarm + 14 << 0x0180
                                                                     << "ledWAT_RTD01HiAlarm,ledWAT_AnaOut2LoAlarm";
        // Byte offsets 376 and 378 lie past the last block, which ends at byte 251. 0x000F sets
        // bits 0 to 3, the four levels of channel 1.
        QTest::newRow("ANSI 77 warnings of channel 1")
            << 376 << 0x000F
            << "ledWAT_ANSI77O_Ch1HiHiWrn,ledWAT_ANSI77O_Ch1HiWrn,ledWAT_ANSI77U_Ch1LoWrn,ledWAT_ANSI77U_Ch1LoLoWrn";
        QTest::newRow("ANSI 77 warning channel 8 high") << 378 << 0x2000 << "ledWAT_ANSI77O_Ch8HiWrn";
        // Bits 0 and 1 of offset 148 light the summary page's load and voltage activation LEDs in
        // the live pages test, but nothing on this page.
        QTest::newRow("switchgear stop active") << 148 << 0x2000 << "ledWAT_StopActiveWarn";
        QTest::newRow("switchgear status bits 0 and 1 are not on this page") << 148 << 0x0003 << "";
        QTest::newRow("voltage leads load, main contact sluggish")
            << 154 << 0x0005 << "ledWAT_VoltLeadLoadWarn,ledWAT_MainContactSluggishWarn";
    }
    // Set equality means an extra lit LED fails the row just as a missing one does.
    void wordLightsItsLeds()
    {
        QFETCH(int, offset);
        QFETCH(int, value);
        QFETCH(QString, lit);
        showWord(offset, value);
        const QStringList expected = lit.split(',', Qt::SkipEmptyParts);
        QCOMPARE(litOnPage(), QSet<QString>(expected.begin(), expected.end()));
    }

    // Every bit of the warning, alarm and trip words lights at most one LED, and together
    // they reach every function LED of the page: no bit feeds two rows, no row is unwired.
    void everyFunctionLedHasItsOwnBit()
    {
        QSet<QString> reached;
        // 3 blocks × 12 words × 16 bits makes 576 words with a single bit set, each shown alone.
        for (int base : {180, 204, 228})
            for (int word = 0; word < 12; ++word)
                for (int bit = 0; bit < 16; ++bit) {
                    showWord(base + 2 * word, 1 << bit);
                    const QSet<QString> lit = litOnPage();
                    QVERIFY2(lit.size() <= 1, qPrintable(QStringList(lit.begin(), lit.end()).join(',')));
                    QVERIFY2(!reached.intersects(lit), qPrintable(QStringList(lit.begin(), lit.end()).join(',')));
                    reached += lit;
                }
        // Each bit adds at most one LED not reached before, so this size equals the number of bits
        // that light anything: 92 × 3 + 16 × 2 = 308 of the 576.
        QCOMPARE(reached.size(), 92 * 3 + 16 * 2);
    }
};

QTEST_MAIN(TestFlagLeds)
#include "tst_flagleds.moc"
