// The live pages against the live image: readings by the model rules, status LEDs, the
// copies between pages, the model views, and the placeholders of a closed port.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "cycle/livepages.h"
#include "simulator/simulator.h"
#include "support/forms.h"
#include "widgets/controls.h"
#include "widgets/led.h"
#include "widgets/livememo.h"
#include "widgets/spectrum.h"

namespace {

// Pages whose readings and spectra must fall to zero after the port closes; the closing test
// checks them together with the top strip.
const char* const LivePanels[] = {"panActSummary", "panLogFlags",  "panActWarnAlrmTrip", "panStarterFlags",
                                  "panExpActValues", "panStatAct", "panCTMB01_THD"};

// The receive image that the live pages read and the tests write into.
TRegisterImage& image() { return FrmDataHandler->ModbusFuncRx0x04; }

// "6=d2 04; 84=28 23": bytes from each offset on.
void patch(const QString& text)
{
    // Each part separated by ';' is a decimal offset, '=', then hex bytes written upward from that
    // offset. For example, "84=28 23" puts 0x28 at 84 and 0x23 at 85, the word 9000 read low byte
    // first.
    for (const QString& part : text.split(';', Qt::SkipEmptyParts)) {
        const QStringList kv = part.split('=');
        int off = kv[0].trimmed().toInt();
        for (const QString& b : kv[1].split(' ', Qt::SkipEmptyParts))
            image()[std::size_t(off++)] = uint8_t(b.toUInt(nullptr, 16));
    }
}

// What a control shows, as one text: a reading's text, "on"/"off" for an LED, the bars of
// a spectrum, "shown"/"hidden" for anything else.
QString state(const QString& name)
{
    QWidget* w = FrmMain->findChild<QWidget*>(name);
    // A missing control yields a marker text instead of a null dereference, so the failing
    // QCOMPARE names the control.
    if (!w)
        return "<missing " + name + ">";
    // The casts are tried in this order, and the first one that matches decides how the control is
    // reported.
    if (auto* m = qobject_cast<TLiveMemo*>(w))
        return m->text();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<TLed*>(w))
        return l->Active() ? "on" : "off";
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* s = qobject_cast<TSpectrumDisplay*>(w)) {
        QStringList bars;
        for (int i = 0; i < s->BarCount(); ++i)
            bars << QString::number(s->value(i));
        return bars.join(',');
    }
    return qv::Visible(w) ? "shown" : "hidden";
}

// One tick's live steps, in the cycle's order.
void tick(bool open)
{
    // The page update runs before the mirror, so the mirror copies the LED states this same tick
    // has just set.
    FrmMain->livePages->updateLivePages(open);
    FrmMain->livePages->updateStatusLedMirror();
}

QSet<QString> litLeds(QWidget* root)
{
    QSet<QString> lit;
    for (TLed* l : root->findChildren<TLed*>())
        if (l->Active())
            lit.insert(l->objectName());
    return lit;
}

} // namespace

class TestLivePages : public QObject {
    Q_OBJECT
    FormsFixture* forms = nullptr;

private slots:
    // Runs before each test function. A fresh fixture, a zeroed image and model 19 at revision
    // 0x0100 keep one function's state out of the next.
    void init()
    {
        forms = new FormsFixture;
        image().clear();
        FrmDataHandler->ProductId = 19;
        FrmDataHandler->ProductRevWord = 0x0100;
    }
    void cleanup()
    {
        delete forms;
        forms = nullptr;
    }

    // Each row gives bytes in patch form, a product id, and name=state pairs joined by '|'.
    void readings_data()
    {
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<int>("productId");
        QTest::addColumn<QString>("expect");
        // 0x04d2 is 1234. Model 20 shows it whole, while model 21 shows the same word as 123.4.
        QTest::newRow("model 20: load as integer") << "6=d2 04" << 20 << "memActIL1Per=1234";
        QTest::newRow("model 21: load with one decimal") << "6=d2 04" << 21 << "memActIL1Per=123.4";
        // With 9000 at offset 84, the 2300 at offset 72 shows as 2300 while current and angle take
        // a decimal (1200 at 86 gives 120.0). With 7999 there, the same 2300 shows as 230.0.
        QTest::newRow("model 21, VT 9000: voltages integer, currents and angles decimal")
            << "84=28 23; 72=fc 08; 6=d2 04; 86=b0 04" << 21
            << "memActVL1_VAC=2300|memActIL1Per=123.4|memActVL1toVL2Angle=120.0";
        QTest::newRow("model 21, VT 7999: voltage decimal") << "84=3f 1f; 72=fc 08" << 21 << "memActVL1_VAC=230.0";
        // 0x0190 is 400, shown as the phase value, while the line value shows 693. The next row
        // shows 45000 (0xafc8) giving 77944, wider than any 16-bit word.
        QTest::newRow("line voltage on the strip and the starter page")
            << "70=90 01" << 19 << "memTop_VL_Max=693|memStartFlag_V_MaxLine=693|memStartFlag_V_MaxPhase=400";
        QTest::newRow("line voltage one decimal") << "70=90 01" << 21
                                                  << "memTop_VL_Max=69.3|memStartFlag_V_MaxPhase=40.0";
        QTest::newRow("line voltage past 16 bits") << "70=c8 af" << 19 << "memTop_VL_Max=77944";
        // The reading is 100 minus the byte at 13: 0x14 (20) gives 80. 0x65 (101) gives -1, with
        // no clamp at zero.
        QTest::newRow("thermal capacity used") << "13=14" << 19 << "memActThermalCap=80";
        QTest::newRow("thermal capacity left above 100") << "13=65" << 19 << "memActThermalCap=-1";
        // Bytes from 360 run day, month, year, and bytes from 365 run seconds, minutes, hours. The
        // summary and the clock page must show the same text.
        QTest::newRow("relay clock") << "360=09 06 17; 365=07 05 0e" << 19
                                     << "memActPan_Date=09d06m23y|memActPan_Time=14h05m07s"
                                        "|EditRTC_DisplayDate=09d06m23y|EditRTC_DisplayTime=14h05m07s";
        // The 32-bit serial 0x3039 (12345) shows zero-padded to eight digits. A zero serial
        // therefore reads exactly like the closed-port placeholder.
        QTest::newRow("identity") << "370=12; 372=39 30 00 00" << 19 << "memActPan_Rev=01c|memActPan_SerNo=00012345";
        QTest::newRow("serial zero reads like the placeholder") << "" << 19 << "memActPan_SerNo=00000000";
        QTest::newRow("tele meter 8") << "394=39 30" << 19 << "memActTeleMeterCh8Level=12345";
        // Byte 0x57 (87) at 140 shows as 0.87. Word 500 at 82 shows as 50.0.
        QTest::newRow("power factor, frequency") << "140=57 00; 82=f4 01" << 19
                                                 << "memActPowerLevel=0.87|memAchLineFreq=50.0";
        QTest::newRow("starter page copies the summary readings")
            << "4=d2 04; 12=07; 80=09 00; 142=0c 00; 82=f4 01" << 21
            << "memStartFlag_IL_Per=123.4|memStartFlag_Unbalance=7|memStartFlag_V_SymPer=9"
               "|memStartFlag_EarthLeakLev=12|memStartFlag_VoltLineFreqLev=50.0";
        // Byte 227 is the high byte of alarm word 11 (204 + 22), so 0x01 there is bit 8. It must
        // reach the alarm state and all its copies in one tick.
        QTest::newRow("alarm word 11 alone lights the alarm state")
            << "227=01" << 19 << "ledActAlarmAct=on|ledActTripAct=off|ledQuickMenBarAlarmAct=on|ledSimAlarm=on"
                                 "|ledStartFlagAlarmAct=on";
        QTest::newRow("trip word 11 alone lights the trip state") << "251=80" << 19 << "ledActTripAct=on|ledSimTrip=on";
        // 0x4041 at 336 sets bits 0, 6 and 14, which are inputs 1, 7 and 15. 0x0084 at 338 sets
        // bits 2 and 7, which are relays 3 and 8.
        QTest::newRow("status, inputs, relays")
            << "148=03 00; 150=03 00; 154=01 00; 336=41 40; 338=84 00" << 19
            << "ledActLoadActivation=on|ledActVoltActivation=on|ledActMaskAlarmAct=on|ledActMaskTripAct=on"
               "|ledActVleadsI=on|ledActFieldInput01Stat=on|ledActFieldInput07Stat=on|ledActFieldInput15Stat=on"
               "|ledActFieldInput02Stat=off|ledTopInput7=on|ledStartFlag_Input15=on|ledActRelay3Stat=on"
               "|ledActRelay8Stat=on|ledTopRelay3=on|ledLF_PanRelay8=on|ledStartFlag_Relay8=on"
               "|ledSimLoadPresent=on|ledStartFlagMaskTripAct=on";
        // These two rows keep bit 2 of offset 150 and bit 2 of offset 338 apart, each lighting
        // only its own LED.
        QTest::newRow("status report output is bit 2 of 150, not relay 3")
            << "150=04 00" << 19 << "ledLF_PanStatusReportOutput=on|ledActRelay3Stat=off";
        QTest::newRow("relay 3 does not light the status report output")
            << "338=04 00" << 19 << "ledLF_PanStatusReportOutput=off|ledActRelay3Stat=on";
        // Offset 346 holds two consecutive 16-bit counters, 0x3039 (12345) and 0x000a (10).
        QTest::newRow("logic flags and counters")
            << "338=00 c1; 340=45 81; 342=81 81; 346=39 30 0a 00" << 19
            << "ledLF_PanLF1=on|ledLF_PanLF2=off|ledLF_PanLatchA=on|ledLF_PanLatchB=on|ledLF_PanCounterA=on"
               "|ledLF_PanRTC_Output=on|ledLF_PanTimerA=on|ledLF_PanTimerB=on|ledLF_PanResetGOT_Term=on"
               "|ledLF_PanCompHH1=on|ledLF_PanTC_CapH=on|ledLF_PanCompHH2=on|ledLF_PanTC_CapHH=on"
               "|ledLF_PanCompLL2=off|memLF_PanCounterACount=12345|memLF_PanCounterBCount=10"
               "|ledLogLF1_State=on|ledLogTC_WarnHiLevState=on|ledLogComp2_HiHi=on";
        QTest::newRow("starter words")
            << "350=01 48; 352=00 02; 354=20 00; 356=10 00" << 19
            << "ledStartFlagPanSelLSB=on|ledStartFlag_EmergencyStopActive=on|ledStartFlag_StarActive=on"
               "|ledStartFlag_LockOutActive=off|ledStartFlag_RemStopAct=on|ledStartFlag_AutoFastRevAct=on"
               "|ledStartFlag_Motor4Status=on|ledStartFlag_Motor0Status=off";
        // 222 is alarm word 9 (204 + 18), and 0x0002 is bit 1. Its starter page copy must light in
        // the same tick, while the trip copy stays dark.
        QTest::newRow("execution fault alarm reaches the starter page in the same tick")
            << "222=02 00" << 19 << "ledWAT_ExecutionFaultAlarm=on|ledStartFlag_ExeAlarm=on|ledStartFlag_ExeTrip=off";
        // 0x00012710 (75536) at 2160 is read as 32 bits and shown as 7553.6. 0xfffffffb at 2140 is
        // signed -5 and shows as -0.5.
        QTest::newRow("statistics")
            << "2108=57; 2160=10 27 01 00; 2000=05 00; 2084=f4 01; 2140=fb ff ff ff" << 19
            << "memActStat_DisPowMax=0.87|memActStat_LoadRunHrs=7553.6|memActStat_NumOfStarts=5"
               "|memActStat_FreqMax=50.0|memActStat_kW_DemRun=-0.5";
        // Here one byte is shown in tenths: 0xc8 (200) at 294 gives 20.0, 0x05 gives 0.5, and 0xff
        // at 297 gives 25.5.
        QTest::newRow("analogue channels") << "294=c8 05 00 ff" << 19
                                           << "memExpAct_AnaIn1=20.0|memExpAct_AnaIn2=0.5|memExpAct_AnaOut2=25.5";
        // 12345 at 508 shows as 1234.5, and all-ones at 520 is signed -1, shown as -0.1.
        QTest::newRow("harmonics")
            << "500=0c 00; 508=39 30 00 00; 520=ff ff ff ff; 524=32 01 07 00; 542=09 00; 844=63 00" << 19
            << "speDisTHD_IL1_THD=12|speDisTHD_IL_MagTHD=1234.5|speDisTHD_VL_MagTHD=-0.1"
               "|speDisTHD_IL1_Spec=50,7,0,0,0,0,0,0,0,9|speDisTHD_VL3_Spec=99,0,0,0,0,0,0,0,0,0";
    }
    void readings()
    {
        QFETCH(QString, bytes);
        QFETCH(int, productId);
        QFETCH(QString, expect);
        // The row's model replaces the one set in init before the bytes are written and the tick
        // runs.
        FrmDataHandler->ProductId = uint16_t(productId);
        patch(bytes);
        tick(true);
        for (const QString& e : expect.split('|')) {
            // section splits at the first '=' only, so a value may itself contain '='.
            const QString name = e.section('=', 0, 0), value = e.section('=', 1);
            QCOMPARE(state(name), value);
        }
    }

    // The colour each kind of LED lights in.
    void ledColours_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<QColor>("colour");
        const QColor aqua(0, 255, 255), yellow(255, 255, 0), red(255, 0, 0);
        QTest::newRow("summary: aqua") << "ledActRelay1Stat,ledActFieldInput15Stat,ledActHMI_Bit00,ledActExtComms_Bit15"
                                       << aqua;
        QTest::newRow("summary: yellow")
            << "ledActAlarmAct,ledActMaskAlarmAct,ledActLoadActivation,ledActVoltActivation" << yellow;
        QTest::newRow("summary: red") << "ledActTripAct,ledActMaskTripAct" << red;
        // A freshly built TLed supplies the default on colour, which this LED must keep.
        QTest::newRow("summary: the component's own colour") << "ledActVleadsI" << TLed().onColour();
        QTest::newRow("logic flags: aqua")
            << "ledLF_PanLF1,ledLF_PanTC_CapHH,ledLF_PanCompLL2,ledLF_PanResetGOT_Term,ledLF_PanInput01,"
               "ledLF_PanRelay8,ledLF_PanHMI_Bits15"
            << aqua;
        QTest::newRow("warnings: aqua")
            << "ledWAT_OverloadWarn,ledWAT_PrestartWarningWarn,labWAT_BreakerWearWarn,ledWAT_ANSI77O_Ch1HiWrn" << aqua;
        QTest::newRow("warnings: yellow")
            << "ledWAT_ShuntFaultWarn,ledWAT_MCCB_SluggishWarn,ledWAT_MainContactSluggishWarn" << yellow;
        QTest::newRow("warnings: red") << "ledWAT_StopActiveWarn,ledWAT_InterlockActiveWarn" << red;
        QTest::newRow("alarms") << "ledWAT_OverloadAlarm,labWAT_BreakerWearAlarm,ledWAT_ANSI77U_Ch8LoLoAf" << yellow;
        QTest::newRow("trips") << "ledWAT_OverloadTrip,ledWAT_LoadSetErrFault,ledWAT_ANSI77U_Ch8LoLoTf" << red;
        QTest::newRow("starter: aqua")
            << "ledStartFlag_SwGearReady,ledStartFlag_LocFastFwdAct,ledStartFlag_Motor0Status,"
               "ledStartFlagLoadActivation,ledStartFlagVoltActivation,ledStartFlag_Input01,ledStartFlag_Relay1"
            << aqua;
        QTest::newRow("starter: alarm copies yellow")
            << "ledStartFlag_ExeAlarm,ledStartFlag_FeedAlarm,ledStartFlag_UnauthorizedLoadAlarm,"
               "ledStartFlagAlarmAct,ledStartFlagMaskAlarmAct"
            << yellow;
        QTest::newRow("starter: trip copies and stops red")
            << "ledStartFlag_ExeTrip,ledStartFlagTripAct,ledStartFlagMaskTripAct,ledStartFlag_AnyIntActive,"
               "ledStartFlag_AnyStopActive,ledStartFlag_AutoIntAct,ledStartFlag_AutoStopAct,"
               "ledStartFlag_EmergencyStopActive,ledStartFlag_LocIntAct,ledStartFlag_LocStopAct,"
               "ledStartFlag_LockOutActive,ledStartFlag_RemIntAct,ledStartFlag_RemStopAct"
            << red;
    }
    void ledColours()
    {
        QFETCH(QString, names);
        QFETCH(QColor, colour);
        for (const QString& name : names.split(',')) {
            auto* led = FrmMain->findChild<TLed*>(name);
            QVERIFY2(led, qPrintable(name));
            // Only the configured on colour is compared; the LED need not be lit.
            QVERIFY2(led->onColour() == colour, qPrintable(name + " lights " + led->onColour().name()));
        }
    }

    // The widest texts a field can give are shown whole: the box widens rather than cutting
    // off the leading digits, and keeps its width when the reading falls back.
    void widestReadingsShowWhole_data()
    {
        QTest::addColumn<QString>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        // 0x80000000 is the most negative 32-bit value; with one decimal it gives the widest text,
        // -214748364.8. The serial number row shows the same raw value as a plain signed integer.
        QTest::newRow("energy, most negative") << "2176=00 00 00 80" << "memActStat_kW_Consumed" << "-214748364.8";
        QTest::newRow("running hours, largest") << "2160=ff ff ff 7f" << "memActStat_LoadRunHrs" << "214748364.7";
        QTest::newRow("current demand") << "2024=00 00 00 80" << "memActStat_IL1_DemRun" << "-214748364.8";
        QTest::newRow("THD magnitude") << "520=00 00 00 80" << "speDisTHD_VL_MagTHD" << "-214748364.8";
        QTest::newRow("line voltage past 16 bits") << "70=ff ff" << "memTop_VL_Max" << "113513";
        QTest::newRow("serial number") << "372=00 00 00 80" << "memActPan_SerNo" << "-2147483648";
    }
    void widestReadingsShowWhole()
    {
        QFETCH(QString, bytes);
        QFETCH(QString, name);
        QFETCH(QString, text);
        auto* memo = FrmMain->findChild<TLiveMemo*>(name);
        QVERIFY(memo);
        patch(bytes);
        tick(true);
        QCOMPARE(memo->text(), text);
        // The memo must be at least as wide as its own measure for the text.
        QVERIFY2(memo->width() >= memo->widthFor(text), qPrintable(QString::number(memo->width())));
        // The width is recorded before the image is zeroed. The tick on zeros must not narrow the
        // box again.
        const int wide = memo->width();
        image().clear();
        tick(true);
        QCOMPARE(memo->width(), wide);
    }

    // One closed tick after a busy connected one: every live reading shows its placeholder
    // and every live LED and copy is dark, while the kept values stay.
    void closingThePortGivesPlaceholdersInOneTick()
    {
        // Setting every byte to 0xFF lights more than 700 LEDs. The VT level 7000 at 84 and 2300
        // at 70 under model 21 give a line voltage of 398.4.
        image().bytes.fill(0xFF);
        image().setU16(84, 7000);
        image().setU16(70, 2300);
        FrmDataHandler->ProductId = 21;
        tick(true);
        QVERIFY(litLeds(FrmMain).size() > 700);
        // Captured while open, so the closed tick can be shown to keep these two values.
        const QString lineBefore = state("memStartFlag_V_MaxLine");
        const QString dateBefore = state("EditRTC_DisplayDate");
        QCOMPARE(lineBefore, QString("398.4"));

        // A single closed tick must be enough; no second tick is run.
        tick(false);

        // The fixed placeholders.
        const QHash<QString, QString> fixed = {
            {"memActPan_Date", "00d00m00y"}, {"memActPan_Time", "00h00m00s"}, {"memActPan_SerNo", "00000000"},
            {"memActPan_Rev", "00a"},        {"memActPowerLevel", "0"},       {"memAchLineFreq", "0"},
            {"memActIL1Per", "0"},           {"memTop_IL_Max", "0"},          {"memTop_VL_Max", "0"},
            {"memStartFlag_IL_Per", "0"},    {"memExpAct_AnaIn1", "0"},       {"memExpAct_RTD12Level", "0"},
            {"memActStat_NumOfStarts", "0"}, {"memActStat_LoadRunHrs", "0.0"}, {"memActStat_DisPowMax", "0.00"},
            {"memActStat_FreqMin", "0.0"},   {"speDisTHD_IL_MagTHD", "0"},    {"memLF_PanCounterBCount", "0"},
        };
        for (auto it = fixed.begin(); it != fixed.end(); ++it)
            QCOMPARE(state(it.key()), it.value());
        // Kept: the clock page, the starter page's line voltage, the VT level; the phase
        // form of the highest voltage is read from the image in both states.
        QCOMPARE(state("EditRTC_DisplayDate"), dateBefore);
        // The starter page's line voltage keeps its last open value.
        QCOMPARE(state("memStartFlag_V_MaxLine"), lineBefore);
        // The VT level read while open stays in the main form after the close.
        QCOMPARE(FrmMain->VT01_SelLineInp, uint16_t(7000));
        // The phase form is still read from the image while closed: 2300 at 70 under model 21
        // gives 230.0.
        QCOMPARE(state("memStartFlag_V_MaxPhase"), QString("230.0"));

        // Every other reading of the live pages and the strip shows a zero of its format.
        const QSet<QString> notOurs = {"memActIL1Amp", "memActIL2Amp", "memActIL3Amp", "memActILN_Per",
                                       "memActILN_Amp", "memStartFlag_IL_Amp", "memStartFlag_V_MaxLine",
                                       "memStartFlag_V_MaxPhase"};
        // Readings on the top strip and the live pages are scanned; copies on settings pages are
        // covered only by the LED check below.
        QList<QWidget*> roots = {FrmMain->panSumTop};
        for (const char* p : LivePanels)
            roots << FrmMain->page(p);
        for (QWidget* root : roots) {
            for (TLiveMemo* m : root->findChildren<TLiveMemo*>()) {
                // Controls listed in notOurs and those with fixed placeholders are skipped here;
                // the fixed ones were compared above.
                if (notOurs.contains(m->objectName()) || fixed.contains(m->objectName()))
                    continue;
                // Any zero of the field's format passes: integer, one decimal or two.
                QVERIFY2(m->text() == "0" || m->text() == "0.0" || m->text() == "0.00",
                         qPrintable(m->objectName() + " shows " + m->text()));
            }
            for (TSpectrumDisplay* s : root->findChildren<TSpectrumDisplay*>())
                for (int i = 0; i < s->BarCount(); ++i)
                    QCOMPARE(s->value(i), 0.0);
        }
        // Dark everywhere: live pages, strip, settings-page copies, simulator.
        QCOMPARE(litLeds(FrmMain), QSet<QString>());
    }

    // Two closed ticks run with the first and then the second product id. shown is the visibility
    // the neutral row must end with.
    void neutralRowFollowsTheModel_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("shown");
        // Only model 21 shows the row, and models 19 and 20 hide it. Id 0 or an unknown 22 leave
        // whatever the previous model set.
        QTest::newRow("model 21") << 21 << 21 << true;
        QTest::newRow("model 21, then no identity: unchanged") << 21 << 0 << true;
        QTest::newRow("model 21, then model 20") << 21 << 20 << false;
        QTest::newRow("model 21, then unknown 22: unchanged") << 21 << 22 << true;
        QTest::newRow("model 19") << 19 << 19 << false;
        QTest::newRow("never identified: as laid out") << 0 << 0 << false;
    }
    void neutralRowFollowsTheModel()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, shown);
        // The port is closed in both ticks, so the row follows the product id alone, without any
        // live data.
        for (int id : {first, second}) {
            FrmDataHandler->ProductId = uint16_t(id);
            tick(false);
        }
        for (const char* n : {"labActILN", "memActILN_Per", "labIActILN_Per", "memActILN_Amp", "labIActILN_Amp"})
            QCOMPARE(qv::Visible(FrmMain->findChild<QWidget*>(n)), shown);
    }

    void ansi77BoxFollowsModelAndRevision_data()
    {
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("revision");
        QTest::addColumn<bool>("shown");
        // Model 19 shows the box from revision 0x0200 upward, and 0x01FF hides it. Models 20 and
        // 21 hide it whatever the revision.
        QTest::newRow("model 19 revision 0x0200") << 19 << 0x0200 << true;
        QTest::newRow("model 19 revision 0x01FF") << 19 << 0x01FF << false;
        QTest::newRow("model 20, any revision") << 20 << 0xFFFF << false;
        QTest::newRow("model 21") << 21 << 0x0200 << false;
    }
    void ansi77BoxFollowsModelAndRevision()
    {
        QFETCH(int, productId);
        QFETCH(int, revision);
        QFETCH(bool, shown);
        FrmDataHandler->ProductId = uint16_t(productId);
        FrmDataHandler->ProductRevWord = uint16_t(revision);
        // 226 is alarm word 11, and 0x8000 sets bit 15, which lights the channel 8 low-low alarm
        // LED.
        image().setU16(226, 0x8000);
        tick(true);
        QCOMPARE(qv::Visible(FrmMain->findChild<QWidget*>("groupboxPanActWarnAlarm_ANSI77")), shown);
        // Its LEDs are kept up to date whether it shows or not.
        QCOMPARE(state("ledWAT_ANSI77U_Ch8LoLoAf"), QString("on"));
    }

    // The RTD readings follow the sensor type the settings page shows, with no transfer.
    void rtdReadingFollowsTheTypeShown()
    {
        auto* type = FrmMain->findChild<QComboBox*>("comboxRTD8_RTD5_Type");
        // When the combo box is not found, one with the same name and items is made on the RTD
        // page, so the lookup inside the page update finds it.
        if (!type) {
            // The RTD settings page is not laid out yet: stand in for its type box.
            type = new TComboBox(FrmMain->page("panRTD8_Config"));
            type->setObjectName("comboxRTD8_RTD5_Type");
            type->addItems({"PT100", "PT1000", "PTC", "NTC"});
        }
        // Index 2 is PTC. The raw byte 25 at 302 then shows as 250 in Ohm.
        static_cast<TComboBox*>(type)->setItemIndex(2);
        image()[302] = 25;
        tick(true);
        QCOMPARE(state("memExpAct_RTD5Level"), QString("250"));
        QCOMPARE(state("labActExp_RTD5_Type"), QString("Ohm"));
        // Index 0 is PT100. The same byte of 25 now shows as -5 in DegC, with no new data sent.
        static_cast<TComboBox*>(type)->setItemIndex(0);
        tick(true);
        QCOMPARE(state("memExpAct_RTD5Level"), QString("-5"));
        QCOMPARE(state("labActExp_RTD5_Type"), QString("DegC"));
        // The unit follows the type with the port closed too.
        static_cast<TComboBox*>(type)->setItemIndex(3);
        tick(false);
        QCOMPARE(state("memExpAct_RTD5Level"), QString("0"));
        QCOMPARE(state("labActExp_RTD5_Type"), QString("Ohm"));
    }
};

// Builds the application object, then runs the slots in declaration order, with init and cleanup
// around each one.
QTEST_MAIN(TestLivePages)
#include "tst_livepages.moc"
