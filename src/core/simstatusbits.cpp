/*
 * Builds, on the first call, the table that maps each status-bit number to an LED name and the
 * live-image byte and bit it reads. The table is then sorted by number so that findStatusBit can
 * binary-search it. Entries come from single add calls, from run for consecutive bits, and from
 * the flag-word functions.
 */
#include "core/simstatusbits.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "core/flagwords.h"

namespace sim {

namespace {

QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

std::vector<StatusBit> build()
{
    std::vector<StatusBit> t;
    auto add = [&](int number, const QString& led, int byte, int bit) {
        t.push_back({uint16_t(number), led, uint16_t(byte), uint8_t(bit)});
    };
    // A run of numbers reading consecutive bits from a base byte.
    auto run = [&](int number, int base, int firstBit, const QStringList& leds) {
        // An empty name still uses up its number and bit, so the names after it keep their places;
        // only its entry is left out.
        for (int i = 0; i < leds.size(); ++i)
            if (!leds[i].isEmpty()) {
                const int b = firstBit + i;
                add(number + i, leds[i], base + b / 8, b % 8);
            }
    };

    // Motor and switchgear status from R04[148].
    run(2, 148, 0, {"ledActLoadActivation", "ledActVoltActivation"});
    add(7, "labWAT_BreakerWearWarn", 193, 4);
    // Thirteen names starting at bit 6 of byte 148: number 8 reads byte 148 bit 6, number 10 reads
    // byte 149 bit 0, and number 20 reads byte 150 bit 2.
    run(8, 148, 6,
        {"ledWAT_PrestartWarningWarn", "ledWAT_FeedbackFwdActWarn", "ledWAT_FeedbackRevActWarn",
         "ledWAT_RunFwdFastWarn", "ledWAT_RunFwdSlowWarn", "ledWAT_RunRevSlowWarn", "ledWAT_RunRevFastWarn",
         "ledWAT_StopActiveWarn", "ledWAT_InterlockActiveWarn", "ledWAT_SwitchGearReadyWarn",
         "ledStartFlagMaskAlarmAct", "ledStartFlagMaskTripAct", "ledLF_PanStatusReportOutput"});
    run(50, 154, 0,
        {"ledActVleadsI", "ledWAT_MCCB_SluggishWarn", "ledWAT_MainContactSluggishWarn",
         "ledWAT_SwitchGearStartupWarn", "ledWAT_SwitchGearRunningWarn", "ledWAT_SwitchGearStoppedWarn"});

    // Warning, alarm and trip flags: 240 + k, 433 + k, 625 + k with k = 16 word + bit. Every
    // family follows the one rule; the live trip words keep word 3's peak demands a bit higher.
    for (const FlagWords::Function& f : FlagWords::functions()) {
        if (!FlagWords::hasLeds(f))
            continue;
        // Word 2 bit 3 gives k = 35: warning 275 at LiveWarningBase + 4 bit 3, alarm 468, trip
        // 660. ANSI 77 functions get no warning entry, and the trip entry keeps number 625 + k but
        // reads the bit liveTripBit gives.
        const int k = 16 * f.word + f.bit;
        if (!FlagWords::isAnsi77(f))
            add(240 + k, FlagWords::warnLed(f), FlagWords::LiveWarningBase + k / 8, k % 8);
        add(433 + k, FlagWords::alarmLed(f), FlagWords::LiveAlarmBase + k / 8, k % 8);
        const int tk = 16 * f.word + FlagWords::liveTripBit(f);
        add(625 + k, FlagWords::tripLed(f), FlagWords::LiveTripBase + tk / 8, tk % 8);
    }

    // Logic and I/O status.
    for (int b = 0; b < 16; ++b) {
        // Numbers 817-832, 833-848 and 849-864 read bytes 318-319, 324-325 and 330-331.
        add(817 + b, "ledLF_PanHMI_Bits" + two(b), 318 + b / 8, b % 8);
        add(833 + b, "ledLF_PanIntBits" + two(b), 324 + b / 8, b % 8);
        add(849 + b, "ledLF_PanExtBits" + two(b), 330 + b / 8, b % 8);
    }
    // Inputs 1-15 are numbers 865-879 at bytes 336-337: input 9 is byte 337 bit 0. Relays 1-8 are
    // numbers 881-888 at byte 338.
    for (int n = 1; n <= 15; ++n)
        add(864 + n, "ledLF_PanInput" + two(n), 336 + (n - 1) / 8, (n - 1) % 8);
    for (int n = 1; n <= 8; ++n)
        add(880 + n, QStringLiteral("ledLF_PanRelay%1").arg(n), 338, n - 1);
    QStringList lf;
    for (int n = 1; n <= 6; ++n)
        lf << QStringLiteral("ledLF_PanLF%1").arg(n);
    lf << "ledLF_PanLatchA" << "ledLF_PanLatchB" << "ledLF_PanCounterA" << "ledLF_PanCounterB"
       << "ledLF_PanRTC_Output" << "" << "" << "ledLF_PanPulseGen" << "ledLF_PanTimerA" << "" << "ledLF_PanTimerB"
       << "ledLF_PanResetMMI" << "ledLF_PanResetExtComms" << "ledLF_PanResetIntComms" << "ledLF_PanResetFieldInput"
       << "ledLF_PanResetMinLoad" << "ledLF_PanResetButton" << "ledLF_PanResetGOT_Term";
    for (int c = 1; c <= 2; ++c) {
        for (const char* s : {"HH", "H", "HL", "B", "LH", "L", "LL"})
            lf << QStringLiteral("ledLF_PanComp%1%2").arg(s).arg(c);
        lf << (c == 1 ? "ledLF_PanTC_CapH" : "ledLF_PanTC_CapHH");
    }
    // The 40 names cover numbers 889-928 over bytes 339-343; the blanks leave out 900, 901 and
    // 904, and the next line fills 900 with the same bit that number 20 reads.
    run(889, 339, 0, lf);
    add(900, "ledLF_PanStatusReportOutput", 150, 2);

    // Start flags from R04[350].
    QStringList sf{"ledStartFlagPanSelLSB", "ledStartFlagPanSelMSB", "ledStartFlag_FeedbackFwd",
                   "ledStartFlag_FeedbackRev", "ledStartFlag_SwGearReady", "ledStartFlagPanPreStartAct",
                   "ledStartFlag_BackSpinActive", "ledStartFlag_TransitionActive", "ledStartFlag_DC_BrakeActive",
                   "ledStartFlag_AnyStopActive", "ledStartFlag_AnyIntActive", "ledStartFlag_EmergencyStopActive",
                   "ledStartFlag_LockOutActive", "ledStartFlagPanPreStartComplete", "ledStartFlag_StarActive", ""};
    const QStringList moves{"FastFwdAct", "SlowFwdAct", "IntAct", "StopAct", "SlowRevAct", "FastRevAct"};
    for (const char* place : {"Loc", "Rem"})
        for (const QString& m : moves)
            sf << QStringLiteral("ledStartFlag_%1%2").arg(place, m);
    sf << "" << "" << "" << "";
    for (const QString& m : moves)
        sf << "ledStartFlag_Auto" + m;
    for (int i = 0; i < 10; ++i)
        sf << "";
    for (int n = 0; n <= 4; ++n)
        sf << QStringLiteral("ledStartFlag_Motor%1Status").arg(n);
    // The 53 names cover numbers 945-997 at bytes 350-356; motor 0 status is number 993, byte 356
    // bit 0.
    run(945, 350, 0, sf);

    // The mask summary LEDs again.
    add(1025, "ledStartFlagMaskAlarmAct", 150, 0);
    // Numbers 1025 and 1026 read the same bits as numbers 18 and 19, byte 150 bits 0 and 1.
    add(1026, "ledStartFlagMaskTripAct", 150, 1);

    // ANSI 77 warnings from R04[376]: high-high, high, low, low-low per channel.
    for (int c = 1; c <= 8; ++c) {
        // Channel 3 starts at number 1035 and bit 8, so it reads byte 377 bits 0-3.
        const int n = 1027 + 4 * (c - 1);
        run(n, 376, n - 1027,
            {QStringLiteral("ledWAT_ANSI77O_Ch%1HiHiWrn").arg(c), QStringLiteral("ledWAT_ANSI77O_Ch%1HiWrn").arg(c),
             QStringLiteral("ledWAT_ANSI77U_Ch%1LoWrn").arg(c), QStringLiteral("ledWAT_ANSI77U_Ch%1LoLoWrn").arg(c)});
    }
    // Entries are added out of number order, and the lower_bound in findStatusBit needs them in
    // ascending order.
    std::sort(t.begin(), t.end(), [](const StatusBit& a, const StatusBit& b) { return a.number < b.number; });
    return t;
}

} // namespace

std::span<const StatusBit> statusBits()
{
    static const std::vector<StatusBit> table = build();
    return table;
}

const StatusBit* findStatusBit(uint16_t number)
{
    const auto t = statusBits();
    const auto it = std::lower_bound(t.begin(), t.end(), number,
                                     [](const StatusBit& s, uint16_t n) { return s.number < n; });
    // lower_bound stops at the first entry not below the number, so this gives the first entry
    // with exactly that number.
    return it != t.end() && it->number == number ? &*it : nullptr;
}

} // namespace sim
