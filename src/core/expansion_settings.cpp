// Rows of the starter, RTD, analog module and I/O expansion module groups, and the RTD
// sensor-type rules.
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/expansionsettings.h"
#include "core/protblock.h"
#include "core/settingrows.h"

namespace {

constexpr const char* PageStarter = "panStarterConfig";
constexpr const char* PageRtd4 = "panRTD4_Config";
constexpr const char* PageRtd8 = "panRTD8_Config";

constexpr const char* StarterTypeItems[] = {
    "Protection Relay", "DOL Starter",   "DOL Reversal Starter", "Star Delta Starter",
    "Star Delta Reversal", "Dahlander Starter", "Dahlander Reversal", "Pole-Changing",
    "Pole-Changing Rev.", "Soft Starter", "Rev. Soft Starter",    "OCB DOL Starter",
};
constexpr const char* ButtonTypeItems[] = {"Push button", "Hold till start", "Latch button"};
constexpr const char* RtdTypeItems[] = {"PT100", "PT1000", "PTC", "NTC"};
constexpr const char* RtdConnectionItems[] = {"Motor winding", "Motor winding and pre load", "Bearing", "Thermostat"};
constexpr const char* AnalogOutTypeItems[] = {"4 - 20 mA", "0 - 20 mA", "Bypass curve"};

const char* keep(const std::string& s) { return SettingRows::keep(s); }

// The six command signals of one start source, from `base` on.
void startCommands(SettingRows& t, const std::string& source, uint16_t base)
{
    struct Command { const char* stem; const char* caption; const char* what; };
    static const Command commands[] = {
        {"FastFwd", "Fast forward", "fast forward"}, {"SlowFwd", "Slow forward", "slow forward"},
        {"FastRev", "Fast reverse", "fast reverse"}, {"SlowRev", "Slow reverse", "slow reverse"},
        {"InterLock", "Interlock", "interlock"},     {"Stop", "Stop", "stop"},
    };
    for (int i = 0; i < 6; ++i)
        t.signal("comboxStart" + source + commands[i].stem + "Sig", commands[i].caption, uint16_t(base + 2 * i),
                 source + " " + commands[i].what + " input");
}

// A starter time in ms that the relay takes in steps of 10 ms only.
void tenMsTime(SettingRows& t, const char* name, const char* caption, uint16_t offset, int min, int fallback,
               const std::string& what)
{
    t.spin(name, caption, offset, Width::Word, min, 2000, fallback, "ms", keep(what + " limit out of range"))
        .increment(10, keep(what + " increment value not 10 mSec"));
}

std::vector<SettingDef> makeStarter()
{
    SettingRows t;
    t.on(PageStarter, " Circuit type switch gear controller ");
    t.combo("comboxStartStarterType", "Circuit type", 4000, Width::Byte, StarterTypeItems, "Circuit type out of range");

    t.on(protpage::PageStartsPerHour, " Starts per hour limit ");
    t.spin("seStartStartPerHrLim", "Starts per hour", 4004, Width::Byte, 1, 60, 6, "starts",
           "Starts per hour limit out of range");
    t.spin("seStartConsecStart", "Consecutive starts", 4005, Width::Byte, 1, 3, 3, "starts",
           "Starts per hour consecutive starts out of range")
        .flag(SettingFlag::JoinStep);

    t.on(PageStarter, " Global controls ");
    t.signal("comboxStartEmgStopSig", "Emergency stop", 4006, "Emergency stop input");
    t.signal("comboxStartLockOutSig", "Lock-out", 4008, "Lockout input");
    t.group(" Feedback signals ");
    t.signal("comboxStartFeedFwdSig", "Forward", 4010, "Feedback forward input");
    t.signal("comboxStartFeedRevSig", "Reverse", 4012, "Feedback reverse input");
    t.group(" Starter control selection ");
    t.signal("comboxStartSelLsbSig", "Selection lsb", 4016, "Local remote selection lsb input");
    t.signal("comboxStartSelMsbSig", "Selection msb", 4018, "Local remote selection msb input");

    t.group(" Slider control ");
    t.signal("comboxStartSliderOpenFarLimSig", "Open far limit", 4076, "Slider open far limit input");
    t.signal("comboxStartSliderOpenLimSig", "Open limit", 4078, "Slider open limit input");
    t.signal("comboxStartSliderCloseFarLimSig", "Close far limit", 4080, "Slider close far limit input");
    t.signal("comboxStartSliderCloseLimSig", "Close limit", 4082, "Slider close limit input");
    t.spin("seStartOpenMaxTime", "Open max. time", 4084, Width::Word, 0, 65000, 0, "x 0.1 Sec",
           "Slider maximum open time out of range");
    t.spin("seStartCloseMaxTime", "Close max. time", 4086, Width::Word, 0, 65000, 0, "x 0.1 Sec",
           "Slider maximum close time out of range");

    static const char* const sources[][2] = {{"Local", " Local start input "},
                                             {"Remote", " Remote start input "},
                                             {"Auto", " Auto start input "}};
    for (int s = 0; s < 3; ++s) {
        const std::string source = sources[s][0];
        std::string lower = source;
        lower[0] = char(lower[0] - 'A' + 'a');
        t.group(sources[s][1]);
        t.code2(keep("comboxStart" + source + "ButType"), "Button type", 4002, 2 * s, ButtonTypeItems,
                keep("Starter " + lower + " start input type out of range"));
        startCommands(t, source, uint16_t(4020 + 12 * s));
    }

    t.group(" Timers ");
    tenMsTime(t, "seStartUnauthLoad", "Unauthorised load", 4014, 0, 0, "Unauthorized load trip delay");
    t.spin("seStartPreStartWarnTmr", "Pre-start warning", 4056, Width::Word, 0, 999, 10, "s",
           "Pre start warning time out of range");
    t.spin("seStartExeTime", "Execution time", 4058, Width::Word, 1, 10, 1, "s", "Execution trip time out of range");
    tenMsTime(t, "seStartFeedTime", "Feedback time", 4060, 10, 1000, "Feedback trip time");
    t.spin("seStartBackSpinTime", "Back-spin time", 4062, Width::Word, 0, 999, 0, "s",
           "Back spin time out of range");
    tenMsTime(t, "seStartDC_BreakTime", "DC brake time", 4064, 0, 0, "DC brake time");
    t.spin("seStartRestartTime", "Restart time", 4066, Width::Word, 0, 600, 0, "s",
           "Restart time limit out of range");
    // Read as its byte; written as the register, its high byte 0.
    t.spin("seStartStarMaxTime", "Star max. time", 4068, Width::Byte, 0, 50, 0, "s",
           "Star contact maximum time limit out of range")
        .store(Width::Word);
    tenMsTime(t, "seStartTransitionTime", "Transition time", 4074, 0, 0, "Transition time");

    t.group(" Feeder switching ");
    t.spin("seStartVoltDiff", "Voltage difference", 4070, Width::Byte, 1, 50, 1, "%",
           "Feeder voltage diffrence out of range")
        .flag(SettingFlag::Hidden);
    t.spin("seStartVoltFreqDiff", "Frequency difference", 4071, Width::Byte, 1, 50, 1, "Hz",
           "Feeder frequency diffrence out of range")
        .flag(SettingFlag::Hidden | SettingFlag::JoinStep);
    t.spin("seStartVoltAngleDiff", "Phase angle difference", 4072, Width::Byte, 1, 50, 1, "Deg",
           "Feeder phase angle diffrence out of range")
        .flag(SettingFlag::Hidden);
    return t.take();
}

std::vector<SettingDef> makeRtd()
{
    SettingRows t;
    for (int n = 1; n <= rtd::Channels; ++n) {
        const std::string N = std::to_string(n);
        t.on(n <= 4 ? PageRtd4 : PageRtd8, keep(" RTD " + N + " channel "));
        const uint16_t typeWord = n <= 4 ? 6000 : 6002;
        const int field = n <= 4 ? 2 * (n - 1) : 2 * (n - 5);
        // Channels 1-4 are read from the low byte of their register and stored as the register.
        const Width read = n <= 4 ? Width::Byte : Width::Word;
        t.code2(keep(rtd::typeName(n)), "Sensor type", typeWord, field, RtdTypeItems,
                keep("RTD " + N + " type selection out of range"), read)
            .store(Width::Word)
            .flag(SettingFlag::NoLayout);
        t.code2(keep(rtd::connectionName(n)), "Connection", uint16_t(typeWord + 4), field, RtdConnectionItems,
                keep("RTD " + N + " connection type selection out of range"), read)
            .store(Width::Word)
            .flag(SettingFlag::NoLayout);
        // Laid out high trip first; compiled high warning, high trip, low warning, low trip.
        struct L { rtd::Level level; const char* caption; const char* what; };
        static const L levels[] = {
            {rtd::Level::HighTrip, "High trip", "high trip level"},
            {rtd::Level::HighWarn, "High warning", "high warning level"},
            {rtd::Level::LowWarn, "Low warning", "low warning level"},
            {rtd::Level::LowTrip, "Low trip", "low trip level"},
        };
        for (const L& l : levels) {
            const std::string what = "RTD " + N + " " + l.what;
            t.spin(keep(rtd::levelName(n, l.level)), l.caption, uint16_t(rtd::levelOffset(n, l.level)), Width::Byte,
                   -30, 220, rtd::levelDefault(0, l.level), "DegC", keep(what + " out of range"))
                .flag(SettingFlag::SensorLevel | SettingFlag::CompileOnly | SettingFlag::NoLayout);
            t.last().message2 = keep(what + " increment value not 10 Ohm");
            if (l.level == rtd::Level::LowWarn || l.level == rtd::Level::LowTrip)
                t.flag(SettingFlag::RegisterOrder);
            // Each pair of levels is one step of the pass: high warning and trip, low warning and trip.
            if (l.level == rtd::Level::HighTrip || l.level == rtd::Level::LowTrip)
                t.flag(SettingFlag::JoinStep);
        }
        t.spin(keep(rtd::delayName(n)), "Trip delay", uint16_t(6055 + n), Width::Byte, 1, 250, 10, "s",
               keep("RTD " + N + " trip delay out of range"))
            .flag(SettingFlag::NoLayout | (n % 2 == 0 ? SettingFlag::JoinStep : 0)); // two channels a step
    }
    return t.take();
}

std::vector<SettingDef> makeAnalog()
{
    SettingRows t;
    static const char* const channels[][3] = {
        {"AnaIn1", "Analog input 1", " Analog input 1 - "},
        {"AnaIn2", "Analog input 2", " Analog input 2 - "},
        {"AnaOut1", "Analog output 1", " Analog output 1 - "},
        {"AnaOut2", "Analog output 2", " Analog output 2 - "},
    };
    for (int c = 0; c < 4; ++c) {
        const std::string stem = std::string("seAnaConf") + channels[c][0];
        const std::string what = channels[c][1];
        const uint16_t a = uint16_t(6100 + 6 * c);
        t.on(protpage::PageAnalog, channels[c][2]);
        // The levels in page order; their bytes go high warning, high trip, low trip, low warning.
        struct L { const char* stem; const char* caption; const char* what; int byte; };
        static const L levels[] = {{"_HiTripLev", "High trip", " high trip level", 1},
                                   {"_HiWarnLev", "High warning", " high warning level", 0},
                                   {"_LoWarnLev", "Low warning", " low warning level", 3},
                                   {"_LoTripLev", "Low trip", " low trip level", 2}};
        for (const L& l : levels)
            t.spin(keep(stem + l.stem), l.caption, uint16_t(a + l.byte), Width::Byte, 0, 250, 0, "x 0.1 mA",
                   keep(what + l.what + " out of range"))
                .flag(l.byte % 2 == 1 ? SettingFlag::JoinStep : 0); // a step for each pair of levels
        t.spin(keep(stem + "_TripDel"), "Trip delay", uint16_t(a + 4), Width::Word, 1, 6553, 0, "x 0.1 mSec",
               keep(what + " trip delay out of range"));
        t.spin(keep(stem + "_Offset"), "Offset", uint16_t(6144 + c), Width::Byte, 0, 255, 0, "",
               keep(what + " calibration out of range"))
            .flag(c % 2 == 1 ? SettingFlag::JoinStep : 0); // the inputs' offsets one step, the outputs' another
    }
    for (int o = 1; o <= 2; ++o) {
        const std::string O = std::to_string(o);
        const std::string what = "Analog output " + O;
        const uint16_t q = o == 1 ? 6124 : 6134;
        t.on(protpage::PageAnalog, keep(" Analog output " + O + " control "));
        t.combo(keep("comboxAnaConfAnaOut" + O + "_Type"), "Output type", q, Width::Byte, AnalogOutTypeItems,
                keep(what + " type selection out of range"));
        // The source is one byte: the code of a name of the configuration words list.
        t.signal(keep("comboxAnaConfAnaOut" + O + "_SourceInp"), nullptr, "Source", uint16_t(q + 1), 4,
                 keep(what + " source input not selected"), keep(what + " source input not found in table"));
        t.last().readWidth = t.last().storeWidth = Width::Byte;
        t.flag(SettingFlag::JoinStep); // with the output type
        const std::string stem = "seAnaConfAnaOut" + O;
        t.spin(keep(stem + "_HighLimit"), "High limit", uint16_t(q + 2), Width::Word, 0, 65535, 65535, "",
               keep(what + " high limit out of range"));
        t.spin(keep(stem + "_LowLimit"), "Low limit", uint16_t(q + 4), Width::Word, 0, 65535, 0, "",
               keep(what + " low limit out of range"));
        t.spin(keep(stem + "_ROC_Time"), "ROC time", uint16_t(q + 6), Width::Word, 0, 10000, 0, "ms",
               keep(what + " rate of change timer out of range"));
        // Read as its byte, written as the register.
        t.spin(keep(stem + "_ROC_mAmp"), "ROC step", uint16_t(q + 8), Width::Byte, 0, 250, 0, "x 0.1 mA",
               keep(what + " rate of change mAmp out of range"))
            .store(Width::Word);
    }
    // Laid out across their boxes by the page code.
    std::vector<SettingDef> rows = t.take();
    for (SettingDef& d : rows)
        d.flags |= SettingFlag::NoLayout;
    return rows;
}

std::vector<SettingDef> makeIoModule()
{
    SettingRows t;
    t.on(protpage::PageIoExp, " External field input delay ");
    for (int i = 8; i <= 15; ++i) {
        const std::string I = (i < 10 ? "0" : "") + std::to_string(i);
        const std::string what = "Field input " + std::to_string(i);
        const uint16_t on = uint16_t(6200 + 4 * (i - 8));
        t.spin(keep("seIO_ModFieldInput" + I + "_OnDel"), keep("Input " + I + " on delay"), on, Width::Word, 0, 2000,
               100, "ms", keep(what + " on delay limit out of range"))
            .increment(10, keep(what + " on delay increment value not 10 mSec"));
        t.spin(keep("seIO_ModFieldInput" + I + "_OffDel"), keep("Input " + I + " off delay"), uint16_t(on + 2),
               Width::Word, 0, 2000, 100, "ms", keep(what + " off delay limit out of range"))
            .increment(10, keep(what + " off delay increment value not 10 mSec"));
    }
    t.group(" External relay output ");
    for (int n = 5; n <= 8; ++n) {
        const std::string N = std::to_string(n);
        t.signal(keep("comboxIO_ModRel" + N + "_InpSig"), keep("checkboxIO_ModRel" + N + "_InpInvSig"),
                 keep("Relay " + N), uint16_t(6232 + 2 * (n - 5)), 1, keep("Relay " + N + " input not selected"),
                 keep("Relay " + N + " input not found in table"));
    }
    return t.take();
}

template <std::vector<SettingDef> (*make)()>
std::span<const SettingDef> rowsOf()
{
    static const std::vector<SettingDef> rows = make();
    return rows;
}

} // namespace

std::span<const SettingDef> starterSettings() { return rowsOf<makeStarter>(); }
std::span<const SettingDef> rtdSettings() { return rowsOf<makeRtd>(); }
std::span<const SettingDef> analogSettings() { return rowsOf<makeAnalog>(); }
std::span<const SettingDef> ioModuleSettings() { return rowsOf<makeIoModule>(); }

const std::vector<SettingDef>& expansionSettings()
{
    static const std::vector<SettingDef> rows = [] {
        std::vector<SettingDef> all;
        for (auto part : {starterSettings(), rtdSettings(), analogSettings(), ioModuleSettings()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return rows;
}

std::span<const SettingGroupBytes> expansionGroups()
{
    static constexpr ByteRange starterUnread[] = {{4001, 4001}, {4003, 4003}, {4069, 4069}, {4073, 4073}};
    static constexpr ByteRange rtdUnread[] = {{6001, 6001}, {6005, 6005}};
    static constexpr ByteRange analogUnread[] = {{6133, 6133}, {6143, 6143}};
    static const SettingGroupBytes groups[] = {
        {"starter", {4000, 4087}, starterSettings, starterUnread},
        {"RTD", {6000, 6067}, rtdSettings, rtdUnread},
        {"analog", {6100, 6147}, analogSettings, analogUnread},
        {"I/O module", {6200, 6239}, ioModuleSettings, {}},
    };
    return groups;
}

namespace rtd {

namespace {
const char* const LevelStems[] = {"HighTripLev", "HighWarnLev", "LowWarnLev", "LowTripLev"};
std::string channelStem(int n) { return (n <= 4 ? "RTD4_RTD" : "RTD8_RTD") + std::to_string(n); }
} // namespace

std::string typeName(int n) { return "combox" + channelStem(n) + "_Type"; }
std::string connectionName(int n) { return "combox" + channelStem(n) + "_Connection"; }
std::string levelName(int n, Level level) { return "se" + channelStem(n) + "_" + LevelStems[int(level)]; }
std::string delayName(int n) { return "se" + channelStem(n) + "_TripDel"; }
std::string unitLabelName(int n, Level level) { return "lab" + channelStem(n) + "_" + LevelStems[int(level)]; }

int channelOf(const char* name)
{
    const char* p = std::strstr(name, "_RTD");
    if (!p || (std::strncmp(p - 4, "RTD4", 4) != 0 && std::strncmp(p - 4, "RTD8", 4) != 0))
        return 0;
    const int n = std::atoi(p + 4);
    return n >= 1 && n <= Channels ? n : 0;
}

int levelOffset(int n, Level level)
{
    static const int within[] = {1, 0, 3, 2}; // high trip, high warning, low warning, low trip
    return 6008 + 4 * (n - 1) + within[int(level)];
}

bool TypeRule::enabled(Level l) const
{
    const bool high = l == Level::HighTrip || l == Level::HighWarn;
    return index == 2 ? high : index == 3 ? !high : true;
}

bool TypeRule::forced(Level l, int* value) const
{
    if (enabled(l))
        return false;
    *value = index == 2 ? 0 : 2500;
    return true;
}

TypeRule typeRule(int typeIndex)
{
    TypeRule r;
    r.index = typeIndex;
    switch (typeIndex) {
    case 0:
    case 1: r = {true, -30, 220, 1, 3, "DegC"}; break;
    case 2:
    case 3: r = {true, 0, 2500, 10, 4, "Ohm"}; break;
    default: break;
    }
    r.index = typeIndex;
    return r;
}

TypeRule compileRule(int typeIndex) { return typeRule(typeIndex <= 1 ? 0 : 2); }

int levelByte(int typeIndex, int value) { return (typeIndex <= 1 ? value + 30 : value / 10) & 0xFF; }
int levelValue(int typeIndex, int byte) { return typeIndex <= 1 ? byte - 30 : 10 * byte; }

int levelDefault(int typeIndex, Level level)
{
    static const int degrees[] = {80, 70, -10, -20};
    static const int ohms[] = {2000, 2100, 500, 100};
    return typeIndex <= 1 ? degrees[int(level)] : ohms[int(level)];
}

} // namespace rtd
