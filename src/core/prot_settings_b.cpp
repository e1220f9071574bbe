// Protection rows, second half: stall and speed switches, contact and breaker monitors,
// breaker wear and failure, user trips, trip reset, the enables shown on module, RTD,
// demand and output pages, zone interlock and the ANSI 77 channels.
//
// Regular families (speed switches, user trips, RTD enables, ANSI 77 channels, the flag-word
// boxes of the reset and zone-interlock pages) come from the loops below.
#include <string>

#include "core/flagwords.h"
#include "core/protblock.h"
#include "core/protfamilies.h"
#include "core/settingrows.h"
#include "core/settingstable.h"

namespace {

using namespace protpage;

// Item lists, in code order.
constexpr const char* SpeedSwitchTypeItems[] = {"Zero switch", "Run switch"};
constexpr const char* BreakerAuxTypeItems[] = {"None", "N/O", "N/C", "Both"};
constexpr const char* Relay1TypeItems[] = {"Logic", "Main trip"};
constexpr const char* TripIndItems[] = {"Protection", "Logic"};
constexpr const char* ChannelSourceItems[] = {"None", "Internal comms module", "External comms module"};

const char* keep(const std::string& s) { return SettingRows::keep(s); }

// The warning and trip enable boxes of one function: the same bit of enable word k.
void enables(SettingRows& t, const std::string& stem, int k, int bit, const char* warnCaption = "Warning enabled",
             const char* tripCaption = "Trip enabled")
{
    t.check(keep("checkbox" + stem + "WarnEn"), warnCaption, warnEnable(k), bit);
    t.check(keep("checkbox" + stem + "TripEn"), tripCaption, tripEnable(k), bit);
}

void stallAndSpeedSwitches(SettingRows& t)
{
    t.on(PageStall, " Running stall ");
    t.spin("seProtCTMB1_RunStallStartUpDel", "Start up delay", 126, Width::Byte, 0, 200, 0, "s, 0 = none",
           "Running stall startup delay out of range");
    t.spin("seProtCTMB1_RunStallTripLev", "Trip level", 128, Width::Word, 110, 300, 300, "%",
           "Running stall trip level out of range");
    t.spin("seProtCTMB1_RunStallTripDel", "Trip delay", 130, Width::Word, 100, 2000, 100, "ms",
           "Running stall trip delay out of range")
        .increment(10, "Running stall trip delay increment value not 10 mSec");
    enables(t, "CTMB1_RunStall", 0, 9);

    t.group(" Vectorial stall ");
    enables(t, "CTMB1_VectStall", 0, 11);

    for (int n = 1; n <= 2; ++n) {
        const std::string N = std::to_string(n);
        t.group(keep(" Speed switch " + N + " "));
        t.signal("comboxProtCTMB1_SpeedSwitch" + N + "InpSel", "Input signal", uint16_t(286 + 4 * (n - 1)),
                 "Speed switch " + N + " input");
        // Stored as a word and read whole, so a value the list cannot show turns it red.
        t.combo(keep("comboxProtCTMB1_SpeedSwitch" + N + "Type"), "Switch type", uint16_t(288 + 4 * (n - 1)),
                Width::Word, SpeedSwitchTypeItems, keep("Speed switch " + N + " type"));
        t.spin(keep("seProtCTMB1_SpeedSwitch" + N + "TripDel"), "Trip delay", uint16_t(294 + 2 * (n - 1)),
               Width::Word, 200, 65000, 500, "ms", keep("Speed switch " + N + " trip delay out of range"))
            .increment(50, keep("Speed switch " + N + " trip delay increment value not 50 mSec"));
        enables(t, "CTMB1_SpeedSwitch" + N, 5, n - 1);
    }
}

void monitors(SettingRows& t)
{
    // The trip delays are stored as words and read whole: a value above a byte turns the
    // control red instead of losing its high byte on the next write.
    t.on(PageMonitor, " Control contact monitor ");
    t.signal("comboxProtCTMB1_MC_Input", "Input signal", 252, "Control contact monitor input");
    t.spin("seProtCTMB1_MC_TripDel", "Trip delay", 254, Width::Word, 1, 100, 100, "x 0.1 s",
           "Control contact monitor trip delay out of range");
    enables(t, "CTMB1_MC_", 5, 10);

    t.group(" Main circuit breaker monitor ");
    t.signal("comboxProtCTMB1_MCCB_Input", "Input signal", 256, "Main circuit breaker monitor input");
    t.spin("seProtCTMB1_MCCB_TripDel", "Trip delay", 258, Width::Word, 1, 100, 100, "x 0.1 s",
           "Main circuit breaker monitor trip delay out of range");
    enables(t, "CTMB1_MCCB_", 5, 11);
}

void breaker(SettingRows& t)
{
    t.on(PageBreaker, " Breaker wear ");
    t.spin("seProtCTMB1_BW_MaxNumNorOpp", "Number of normal operations", 260, Width::DWord, 0, 2000000000, 30000,
           "operations", "Breaker wear number of normal operation out of range");
    t.spin("seProtCTMB1_BW_MaxAmpNorOpp", "Amps of a normal operation", 264, Width::Word, 0, 65534, 640, "A",
           "Breaker wear Amps for normal operation out of range");
    t.spin("seProtCTMB1_BW_MaxNumRapOpp", "Number of rapture operations", 266, Width::Word, 0, 65534, 20,
           "operations", "Breaker wear number of rapture operation out of range");
    t.spin("seProtCTMB1_BW_MaxAmpRapOpp", "Amps of a rapture operation", 268, Width::DWord, 0, 2000000000, 16000, "A",
           "Breaker wear Amps for rapture operation out of range");
    t.spin("seProtCTMB1_BW_WearWarnLev", "Wear warning and alarm level", 272, Width::Word, 0, 65534, 20000, "",
           "Breaker wear warning and alarm level out of range");
    t.spin("seProtCTMB1_BW_WearTripLev", "Wear trip level", 274, Width::Word, 0, 65534, 15000, "",
           "Breaker wear trip level out of range");
    enables(t, "CTMB1_BW_", 5, 12);

    t.group(" Breaker failure ");
    t.combo("comboxProtCTMB1_BF_AuxType", "Auxiliary output type", 276, Width::Word, BreakerAuxTypeItems,
            "Breaker auxiliary output type");
    t.signal("comboxProtCTMB1_BF_NO_Input", "N/O input signal", 278, "Breaker failure NO input");
    t.signal("comboxProtCTMB1_BF_NC_Input", "N/C input signal", 280, "Breaker failure NC input");

    t.group(" Breaker time measurement ");
    t.spin("seProtCTMB1_BT_MCCB_SlowTime", "MCCB slow time", 282, Width::Word, 0, 65530, 500, "ms",
           "MCCB trip delay out of range")
        .increment(10, "MCCB trip delay increment value not 10 mSec");
    t.spin("seProtCTMB1_BT_MainSlowTime", "Main contactor slow time", 284, Width::Word, 0, 65530, 500, "ms",
           "Main contact trip delay out of range")
        .increment(10, "Main contact delay increment value not 10 mSec");
    t.check("checkboxCTMB1_BF_MCCB_WarnEn", "MCCB slow time warning enabled", OptionWordB, 4);
    t.check("checkboxCTMB1_BF_MainWarnEn", "Main contactor slow time warning enabled", OptionWordB, 5);
}

void userTrips(SettingRows& t)
{
    for (int n = 1; n <= 4; ++n) {
        const std::string N = std::to_string(n);
        t.on(PageUserTrip, keep(" User trip " + N + " - "));
        t.signal("comboxProtCTMB1_UserTrip" + N + "Inp", "Input signal", uint16_t(352 + 2 * (n - 1)),
                 "User trip " + N + " input");
        t.spin(keep("seProtCTMB1_UserTrip" + N + "TripTime"), "Trip delay", uint16_t(360 + n - 1), Width::Byte, 0, 254,
               0, "s", keep("User trip " + N + " delay out of range"));
        t.check(keep("checkboxCTMB1_UserTrip" + N + "ActLow"), "Signal active low", OptionWordB, n - 1);
        enables(t, "CTMB1_UserTrip" + N, 9, n - 1);
    }
}

// The reset signals, the reset mask (ticked: the trip may NOT be reset) and the zone
// interlock (ticked: the function is blocked, stored as a clear bit). Both mask families
// follow the TFlagWords layout; their boxes are listed by prot::flagWordBoxes().
void resetAndZoneInterlock(SettingRows& t)
{
    t.on(PageReset, " Reset signals ");
    t.signal("comboxProt_ExtResetInp", "External reset signal", 364, "External reset input");
    t.signal("comboxProt_GOT_ResetInp", "checkboxProt_GOT_ResetInp", "GOT terminal reset signal", 464, 1,
             "GOT reset input not selected", "GOT reset input not found in table")
        .flag(SettingFlag::Hidden);
    t.signal("comboxProt_IntCommsResetInp", "checkboxProt_IntCommsResetInp", "Internal comms reset signal", 466, 1,
             "Int. comms. reset input not selected", "Int. comms. input not found in table");
    t.signal("comboxProt_ExtCommsResetInp", "checkboxProt_ExtCommsResetInp", "External comms reset signal", 468, 1,
             "Ext. comms. reset input not selected", "Ext. comms. input not found in table");

    t.group(" Reset mask NOT allowed to reset ");
    for (const prot::FlagWordBox& b : prot::flagWordBoxes())
        t.check(b.resetBox, b.resetCaption, uint16_t(ResetMaskBase + 2 * b.function->word), b.function->bit)
            .flag(SettingFlag::NoLayout);

    t.on(PageZone, " Zone interlock exception ");
    t.signal("comboxProtBlockProtInpSig", "Zone interlock exception input", 470, "Zone interlock exception input");
    for (const prot::FlagWordBox& b : prot::flagWordBoxes())
        if (b.zoneBox)
            t.check(b.zoneBox, b.zoneCaption, uint16_t(ZoneBase + 2 * b.function->word), b.function->bit, true)
                .flag(SettingFlag::NoLayout);
}

// Bits of the protection block shown on module, RTD, demand and output pages.
void moduleAndOutputEnables(SettingRows& t)
{
    t.on(PageIoExp, " Connection setting ");
    t.check("checkboxIO_ExpConnected", "IO expander connected", ModuleWord, 1);
    enables(t, "IO_ExpCommsLost", 9, 6, "Comms lost warning enabled", "Comms lost trip enabled");

    t.on(PageAnalog, " Analog 4 to 20 mA module ");
    t.check("checkboxAna4to20mA_Connected", "Analog 4 to 20 mA connected", ModuleWord, 3);
    enables(t, "Ana4to20mA_CommsLost", 9, 9, "Comms lost warning enabled", "Comms lost trip enabled");
    t.group(" Analog warnings and trips enabled ");
    enables(t, "Ana1_Inp", 4, 12, "Input 1 warning enabled", "Input 1 trip enabled");
    enables(t, "Ana2_Inp", 4, 13, "Input 2 warning enabled", "Input 2 trip enabled");
    enables(t, "Ana1_Out", 4, 14, "Output 1 warning enabled", "Output 1 trip enabled");
    enables(t, "Ana2_Out", 4, 15, "Output 2 warning enabled", "Output 2 trip enabled");

    t.on(PageIntComms, " Connection settings ");
    enables(t, "IntCommsCommsLost", 9, 4, "Comms lost warning enabled", "Comms lost trip enabled");
    t.on(PageExtComms, " Connection settings ");
    enables(t, "ExtCommsCommsLost", 9, 5, "Comms lost warning enabled", "Comms lost trip enabled");

    t.on(PageRelayMap, " Relay 1 configuration ");
    t.check("checkboxRelay1_ConfiguredFailSafe", "Relay 1 fail safe", OptionWordA, 4);
    t.bitCombo("comboxProtRelay1_Type", "Relay 1 type", OptionWordA, 5, Relay1TypeItems);
    t.on(PageUserInd, " Indication assignment ");
    t.bitCombo("comboxProtCTMB1_TripIndCntrl", "Trip indication controlled by", OptionWordB, 8, TripIndItems);

    // Demands and peak demands: enable word 1, bits 7 to 14.
    struct Demand { const char* stem; const char* caption; };
    static const Demand demands[] = {
        {"_kWattDemand", "kWatt demand"},          {"_kVArDemand", "kVAr demand"},
        {"_kVA_Demand", "kVA demand"},             {"_CurrentDemand", "Current demand"},
        {"_kWattPeakDemand", "kWatt peak demand"}, {"_kVArPeakDemand", "kVAr peak demand"},
        {"_kVA_PeakDemand", "kVA peak demand"},    {"_CurrentPeakDemand", "Current peak demand"},
    };
    t.on(PageDemands, " Warnings enabled ");
    for (int i = 0; i < 8; ++i)
        t.check(keep(std::string("checkbox") + demands[i].stem + "WarnEn"), demands[i].caption, warnEnable(1), 7 + i);
    t.group(" Trips enabled ");
    for (int i = 0; i < 8; ++i)
        t.check(keep(std::string("checkbox") + demands[i].stem + "TripEn"), demands[i].caption, tripEnable(1), 7 + i);

    // RTD modules and channels. Channel n uses enable word 6 + (n-1)/4, its four bits from
    // 4((n-1) mod 4): short circuit, low, high, open circuit. Laid out as a grid by hand.
    t.on(PageRtdEnables, " RTD modules ");
    t.check("checkboxRTD4_Connected", "RTD 4 module connected", ModuleWord, 4);
    t.check("checkboxRTD8_Connected", "RTD 8 module connected", ModuleWord, 5);
    enables(t, "RTD4_CommsLost", 9, 7, "RTD 4 comms lost warning enabled", "RTD 4 comms lost trip enabled");
    enables(t, "RTD8_CommsLost", 9, 8, "RTD 8 comms lost warning enabled", "RTD 8 comms lost trip enabled");
    for (int n = 1; n <= 12; ++n) {
        t.group(n <= 4 ? " RTD 4 warning and trips enabled " : " RTD 8 warning and trips enabled ");
        const std::string nn = (n < 10 ? "0" : "") + std::to_string(n);
        const int k = 6 + (n - 1) / 4;
        for (int f = 0; f < 4; ++f) {
            const prot::RtdFault& fault = prot::RtdFaults[f];
            const std::string what = "RTD " + std::to_string(n) + " " + fault.caption;
            const int bit = 4 * ((n - 1) % 4) + f;
            t.check(keep("checkboxRTD" + nn + fault.stem + "WarnEn"), keep(what + " warning enabled"), warnEnable(k),
                    bit)
                .flag(SettingFlag::NoLayout);
            t.check(keep("checkboxRTD" + nn + fault.stem + "TripEn"), keep(what + " trip enabled"), tripEnable(k), bit)
                .flag(SettingFlag::NoLayout);
        }
    }
}

// The ANSI 77 page: eight channels, laid out as a grid by hand.
void ansi77Channels(SettingRows& t)
{
    // The channel source heads the page's one group box; the grid below it is hand-made.
    t.on(PageAnsi77, " ANSI 77 tele metering channels ");
    t.combo("comboxProt_ANSI77_ChannelSourceSelection", "Channels source", Ansi77Base + 138, Width::Word,
            ChannelSourceItems, "ANSI77 channel source selection out of range.");

    // The enable words, compiled in the order listed, not by byte: the Hi/Lo warning word
    // (12018) first, then the HiHi/LoLo warning word (12016), then the trip word (12020).
    for (const prot::Ansi77EnableRow& w : prot::Ansi77EnableRows)
        for (int ch = 1; ch <= 8; ++ch) {
            const std::string c = std::to_string(ch);
            t.check(keep("checkboxCTMB1_ANSI77O_Ch" + c + "_" + w.overStem), nullptr, uint16_t(Ansi77Base + w.offset),
                    2 * (ch - 1))
                .flag(SettingFlag::NoLayout | SettingFlag::TableOrder);
            t.check(keep("checkboxCTMB1_ANSI77U_Ch" + c + "_" + w.underStem), nullptr,
                    uint16_t(Ansi77Base + w.offset), 2 * (ch - 1) + 1)
                .flag(SettingFlag::NoLayout | SettingFlag::TableOrder);
        }

    t.spin("seProtCTMB1_ANSI77O_StartUpDelay", "Over start up delay", Ansi77Base + 6, Width::Word, 0, 200, 10, "Sec.",
           "ANSI77O startup delay out of range.")
        .flag(SettingFlag::NoLayout);
    t.spin("seProtCTMB1_ANSI77U_StartUpDelay", "Under start up delay", Ansi77Base + 8, Width::Word, 0, 200, 10,
           "Sec.", "ANSI77U startup delay out of range.")
        .flag(SettingFlag::NoLayout);

    // Channel ch: eight words from 12026 + 16(ch-1). The under side reports with texts that
    // begin "ANSI77O channel" like the over side: those are the relay tool's own lines.
    for (int ch = 1; ch <= 8; ++ch) {
        const std::string c = std::to_string(ch);
        for (int i = 0; i < 8; ++i) {
            const prot::Ansi77ChannelRow& w = prot::Ansi77ChannelRows[i];
            t.spin(keep(std::string("seProtCTMB1_ANSI77") + w.side + "_Ch" + c + "_" + w.stem), w.caption,
                   uint16_t(Ansi77Base + 10 + 16 * (ch - 1) + 2 * i), Width::Word, 0, w.max, w.fallback, w.unit,
                   keep("ANSI77O channel " + c + " " + w.what + " out of range."))
                .flag(SettingFlag::NoLayout);
        }
    }
}

} // namespace

std::span<const SettingDef> protSettingsB()
{
    static const std::vector<SettingDef> rows = [] {
        SettingRows t;
        stallAndSpeedSwitches(t);
        monitors(t);
        breaker(t);
        userTrips(t);
        resetAndZoneInterlock(t);
        moduleAndOutputEnables(t);
        ansi77Channels(t);
        return t.take();
    }();
    return rows;
}
