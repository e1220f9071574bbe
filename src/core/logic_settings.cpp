// Logic rows: the six logic functions, the timers, the clock window, counters, latches, the
// pulse generator, comparators, thermal capacity warning levels, field input delays, the
// internal relay outputs, the alarm and trip flag masks and the LED indications
// (bytes 2000-2223, one read block).
//
// The rows stand in the order the page decoder loads them; the compile pass takes them in
// image order, section by section (logicCompileSections): the relay tool writes trip mask
// word 11 after the LED indications, so its boxes form a section of their own at the end.
#include <string>

#include "core/logicblock.h"
#include "core/settingrows.h"
#include "core/settingstable.h"

namespace {

using namespace logicpage;

constexpr const char* TimerTypeItems[] = {"Timer ON delay", "Timer Latch ON delay", "Timer Latch OFF delay",
                                          "Timer ON pulse"};

const char* keep(const std::string& s) { return SettingRows::keep(s); }

// A signal picker on lookup column 1 with its invert box; its compile lines are `what`
// followed by " not selected" and " not found in table".
void signal(SettingRows& t, const std::string& picker, const std::string& invert, const char* caption,
            uint16_t offset, const std::string& what)
{
    t.signal(keep(picker), keep(invert), caption, offset, 1, keep(what + " not selected"),
             keep(what + " not found in table"));
}

void logicFunctions(SettingRows& t)
{
    for (int n = 1; n <= 6; ++n) {
        const std::string N = std::to_string(n);
        const uint16_t b = uint16_t(2000 + 10 * (n - 1));
        t.on(PageFunctions, keep(" Logic Function " + N + " - LF " + N + " "));
        int i = 0;
        for (const char* input : {"A", "B", "C", "D"}) {
            const std::string stem = "LogLF" + N + "_Inp" + input;
            signal(t, "combox" + stem + "_Sig", "checkbox" + stem + "_InvSig", keep(std::string("Input ") + input),
                   uint16_t(b + 2 + 2 * i++), "Logic function " + N + " input " + input);
        }
        t.spin(keep("seLogLF" + N + "_Mask"), "Mask", b, Width::Word, 0, 65535, 0, "",
               keep("Logic function " + N + " mask out of range"))
            .maxLength(5);
    }
}

void timersClockCountersLatches(SettingRows& t)
{
    for (int n = 1; n <= 2; ++n) {
        const std::string X = n == 1 ? "A" : "B", N = std::to_string(n);
        const uint16_t startAt = n == 1 ? 2060 : 2068;
        t.on(PageTimers, keep(" Timer " + X + " - Tmr " + X + " "));
        t.combo(keep("comboxLogTmr" + X + "_Type"), "Type", uint16_t(2066 + n - 1), Width::Byte, TimerTypeItems,
                keep("Timer " + N + " type out of range"));
        if (n == 2)
            t.flag(SettingFlag::JoinStep); // both types make one step
        signal(t, "comboxLogTmr" + X + "_StartSig", "checkboxLogTmr" + X + "_StartSig", "Start", startAt,
               "Timer " + N + " start input");
        signal(t, "comboxLogTmr" + X + "_ResetSig", "checkboxLogTmr" + X + "_ResetSig", "Reset", uint16_t(startAt + 2),
               "Timer " + N + " reset input");
        t.spin(keep("seLogTmr" + X + "_ResetTimeOut"), "Time out", uint16_t(startAt + 4), Width::Word, 0, 65534, 10,
               "x 0.1 Sec", keep("Timer " + N + " time out, out of range"))
            .hint("0 - 65534 x 0.1 Sec @ 1 x 0.1 Sec")
            .maxLength(5);
    }

    // The page shows the hour first; the pass writes the minute first, with its hour in one step.
    t.on(PageRtc, " RTC start and stop - ");
    t.spin("seLogRTC_StartHr", "Start", 2075, Width::Byte, 0, 23, 0, " h ", "Logic RTC start hour out of range")
        .flag(SettingFlag::JoinStep)
        .hint("0 - 23")
        .maxLength(2);
    t.spin("seLogRTC_StartMin", nullptr, 2074, Width::Byte, 0, 59, 0, " m ", "Logic RTC start minute out of range")
        .hint("0 - 59")
        .maxLength(2);
    t.spin("seLogRTC_StopHr", "Stop", 2077, Width::Byte, 0, 23, 0, " h ", "Logic RTC stop hour out of range")
        .flag(SettingFlag::JoinStep)
        .hint("0 - 23")
        .maxLength(2);
    t.spin("seLogRTC_StopMin", nullptr, 2076, Width::Byte, 0, 59, 0, " m ", "Logic RTC stop minute out of range")
        .hint("0 - 59")
        .maxLength(2);

    for (const char* X : {"A", "B"}) {
        const uint16_t c = X[0] == 'A' ? 2078 : 2086;
        const std::string stem = std::string("LogCntr") + X;
        const std::string what = std::string("Counter ") + X;
        t.on(PageCounters, keep(" " + what + " - Cntr " + X + " "));
        signal(t, "combox" + stem + "_CountUpSig", "checkbox" + stem + "_CountUpInvSig", "Count up", uint16_t(c + 2),
               what + " count up input");
        signal(t, "combox" + stem + "_CountDownSig", "checkbox" + stem + "_CountDownInvSig", "Count down",
               uint16_t(c + 4), what + " count down input");
        signal(t, "combox" + stem + "_ResetCountSig", "checkbox" + stem + "_ResetCountInvSig", "Reset count",
               uint16_t(c + 6), what + " count reset input");
        t.spin(keep("se" + stem + "_Limit"), "Limit", c, Width::Word, 0, 65535, 0, "",
               keep(what + " limit out of range"))
            .hint("0 - 65535 @ 1 increment")
            .maxLength(5);
    }

    for (const char* X : {"A", "B"}) {
        const uint16_t l = X[0] == 'A' ? 2094 : 2098;
        const std::string stem = std::string("LogLatch") + X;
        const std::string what = std::string("Latch ") + X;
        t.on(PageLatches, keep(" " + what + " - " + what + " "));
        signal(t, "combox" + stem + "_SetSig", "checkbox" + stem + "_SetInvSig", "Set ", l, what + " set input");
        signal(t, "combox" + stem + "_ResetSig", "checkbox" + stem + "_ResetInvSig", "Reset", uint16_t(l + 2),
               what + " reset input");
    }

    t.on(PagePulseGen, " Pulse generator ");
    signal(t, "comboxLogPulseGenInpSig", "checkboxLogPulseGenInpInvSig", "Input", 2102, "Pulse generator input");
    t.spin("seLogPulseGenDutyCyc", "Duty cycle", 2104, Width::Byte, 1, 99, 50, " % ",
           "Pulse generator duty cycle limit out of range")
        .hint("1 - 99 % @ 1 % increment")
        .maxLength(2);
    t.spin("seLogPulseGenPeriod", "Period", 2105, Width::Byte, 1, 240, 1, "Min",
           "Pulse generator period limit out of range")
        .flag(SettingFlag::JoinStep)
        .hint("1 - 240 min @ 1 min increment")
        .maxLength(3);
}

void levelsDelaysAndRelays(SettingRows& t)
{
    // Spin edits in spite of their names.
    t.on(PageTcWarn, " TC warning ");
    t.spin("comboxLogTC_WarnHiLev", "High warning", 2126, Width::Byte, 0, 100, 40, "%",
           "Thermal capacity warning high level limit out of range")
        .hint("0 - 100 % @ 1 % increment")
        .maxLength(3);
    t.spin("comboxLogTC_WarnHiHiLev", "High high warning", 2127, Width::Byte, 0, 100, 70, "%",
           "Thermal capacity warning high high level limit out of range")
        .flag(SettingFlag::JoinStep)
        .hint("0 - 100 % @ 1 % increment")
        .maxLength(3);

    // Milliseconds in steps of 10; a decoded value off the step is shown as it is.
    t.on(PageFieldDelays, " Internal field input delay ");
    for (int i = 1; i <= 7; ++i) {
        const std::string I = std::to_string(i), II = "0" + I;
        for (int off = 0; off <= 1; ++off) {
            const char* side = off == 0 ? "on" : "off";
            const std::string what = "Field input " + I + " " + side + " delay";
            t.spin(keep("seLogFieldInput" + II + (off == 0 ? "_OnDel" : "_OffDel")),
                   keep("Field input " + II + " " + side + " delay"), uint16_t(2128 + 4 * (i - 1) + 2 * off),
                   Width::Word, 0, 2000, 100, "mSec", keep(what + " limit out of range"))
                .increment(10, keep(what + " increment value not 10 mSec"))
                .hint("0 - 2000 mSec @ 10 mSec increment")
                .maxLength(4);
        }
    }

    t.on(PageRelayMap, " Internal relay output ");
    for (int n = 1; n <= 4; ++n) {
        const std::string N = std::to_string(n);
        signal(t, "comboxLogRel" + N + "_InpSig", "checkboxLogRel" + N + "_InpInvSig", keep("Relay " + N),
               uint16_t(2156 + 2 * (n - 1)), "Relay " + N + " input");
    }
}

// The mask boxes of words `first`..`last` of one mask (word 10 has none).
void maskWords(SettingRows& t, const MaskPage& m, int first, int last)
{
    for (const FlagWords::Function& f : FlagWords::functions()) {
        if (f.word < first || f.word > last || !hasMaskBox(f))
            continue;
        t.on(m.page, maskGroupCaption(f.group));
        t.check(keep(std::string("checkboxLog") + f.maskStem + m.suffix), f.caption, uint16_t(m.base + 2 * f.word),
                f.bit)
            .flag(SettingFlag::NoLayout);
    }
}

void masks(SettingRows& t)
{
    for (const MaskPage& m : MaskPages) {
        maskWords(t, m, 0, m.base == AlarmMaskBase ? 11 : 9);
        // The boxes of the MMI and CBCT disconnection flags stand hidden on the page; nothing
        // loads or compiles them.
        t.on(m.page, maskGroupCaption(FlagWords::Group::System));
        t.layoutOnly(SettingKind::Check, keep(std::string("checkboxLogMMI_Disc") + m.suffix), "MMI disconnect")
            .flag(SettingFlag::Hidden | SettingFlag::NoLayout);
        t.layoutOnly(SettingKind::Check, keep(std::string("checkboxLogDisc") + m.suffix), "CBCT Disconnect")
            .flag(SettingFlag::Hidden | SettingFlag::NoLayout);
    }
}

void comparatorsAndIndications(SettingRows& t)
{
    static const char* const limits[][3] = {{"HiHiLimit", "Limit high high", "high high"},
                                            {"HiLoLimit", "Limit high low", "high low"},
                                            {"LoHiLimit", "Limit low high", "low high"},
                                            {"LoLoLimit", "Limit low low", "low low"}};
    for (int n = 1; n <= 2; ++n) {
        const std::string N = std::to_string(n), what = "Comparator " + N;
        const uint16_t m = uint16_t(2106 + 10 * (n - 1));
        t.on(PageComparators, n == 1 ? " Comparator 1 - " : " Comparator 2 ");
        // No invert box: the whole word is the code of a name of lookup column 2.
        t.signal(keep("comboxLogComp" + N + "_InputPtr"), nullptr, "Input signal", m, 2, keep(what + " input not selected"),
                 keep(what + " input not found in table"));
        for (int i = 0; i < 4; ++i)
            t.spin(keep("seLogComp" + N + "_" + limits[i][0]), limits[i][1], uint16_t(m + 2 + 2 * i), Width::Word, 0,
                   65535, 0, "", keep(what + " " + limits[i][2] + " limit out of range"))
                .hint("0 - 65535 @ 1 increment")
                .maxLength(5);
    }

    t.on(PageUserInd, " LED indications ");
    for (int n = 1; n <= 6; ++n) {
        const std::string N = std::to_string(n);
        signal(t, "comboxLogInd" + N + "_Sig", "checkboxLogInd" + N + "_InvSig", keep("LED " + N),
               uint16_t(2212 + 2 * (n - 1)), "LED indication " + N + " input");
    }
}

struct LogicTable {
    std::vector<SettingDef> rows;
    std::size_t tail = 0; // first row of the last compile section (trip mask word 11)
};

const LogicTable& logicTable()
{
    static const LogicTable table = [] {
        SettingRows t;
        logicFunctions(t);
        timersClockCountersLatches(t);
        levelsDelaysAndRelays(t);
        masks(t);
        comparatorsAndIndications(t);
        LogicTable lt;
        lt.tail = t.rows().size();
        maskWords(t, MaskPages[1], 11, 11);
        lt.rows = t.take();
        return lt;
    }();
    return table;
}

} // namespace

namespace logicpage {

bool hasMaskBox(const FlagWords::Function& f)
{
    return f.maskStem && f.word != UnusedMaskWord && !(f.word == 6 && f.bit == 6);
}

const char* maskGroupCaption(FlagWords::Group g)
{
    using G = FlagWords::Group;
    switch (g) {
    case G::Load: return " Load ";
    case G::Voltage: return " Voltage ";
    case G::Earth: return " Earth ";
    case G::CustomTrips: return " Custom trips ";
    case G::Switchgear: return " Switchgear controller ";
    case G::System: return " System ";
    case G::Rtd: return " RTD ";
    case G::Analog: return " Ana 4 to 20mA ";
    case G::Ansi77: return " ANSI 77 tele meter ";
    }
    return "";
}

} // namespace logicpage

const std::vector<SettingDef>& logicSettings() { return logicTable().rows; }

std::vector<std::span<const SettingDef>> logicCompileSections()
{
    const LogicTable& t = logicTable();
    const std::span<const SettingDef> all(t.rows);
    return {all.first(t.tail), all.subspan(t.tail)};
}

std::span<const ByteRange> logicGroupRanges()
{
    static constexpr ByteRange ranges[] = {{logicpage::First, logicpage::Last}};
    return ranges;
}

std::span<const ByteRange> logicUnreadBytes()
{
    using namespace logicpage;
    static constexpr ByteRange unread[] = {
        {uint16_t(AlarmMaskBase + 2 * UnusedMaskWord), uint16_t(AlarmMaskBase + 2 * UnusedMaskWord + 1)},
        {uint16_t(TripMaskBase + 2 * UnusedMaskWord), uint16_t(TripMaskBase + 2 * UnusedMaskWord + 1)},
    };
    return unread;
}
