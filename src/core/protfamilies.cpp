/*
 * Lists the reset-mask and zone-interlock check boxes of the protection functions, each tied to
 * its function's word and bit in the FlagWords layout. flagWordBoxes walks FlagWords::functions()
 * in order: generated() derives names and captions by arithmetic for the analogue, RTD,
 * custom-trip and ANSI 77 groups, and any other function is matched by word and bit against
 * kNamed. A function left without a reset box is dropped, and one with a zone box gets a zone
 * caption built from its reset caption. The list is built on the first call, and every later call
 * returns a span over the same vector.
 */
#include "core/protfamilies.h"

#include <string>
#include <vector>

#include "core/settingrows.h"

namespace prot {

namespace {

// Boxes whose names follow no pattern, by TFlagWords position.
struct Named {
    // Position in the FlagWords layout, compared with the function's word and bit; zone is null
    // for a function that can be kept from a reset but has no zone-interlock box.
    uint8_t word, bit;
    const char* reset;
    const char* zone;
    const char* caption;
};
// Searched by word and bit with a full scan, so entry order does not affect the lookup; only
// functions that generated() rejects are looked up here.
constexpr Named kNamed[] = {
    {0, 0, "checkboxCTMB1_OC_ResetTrip", "checkboxBlockCT1_OC", "Over current"},
    {0, 1, "checkboxCTMB1_IL_UnbalanceResetTrip", "checkboxBlockCT1_IL_Unbal", "IL unbalance"},
    {0, 2, "checkboxCTMB1_IL_SinglePhaseResetTrip", "checkboxBlockCT1_IL_SinglePhase", "IL single phase"},
    {0, 4, "checkboxCTMB1_IL_NegSeqResetTrip", "checkboxBlockCT1_IL_NegLoad", "IL negative sequence"},
    {0, 5, "checkboxCTMB1_IL_ZeroSeqResetTrip", "checkboxBlockCT1_IL_ZerSeq", "IL zero sequence"},
    {0, 7, "checkboxCTMB1_IL_THD_MagResetTrip", "checkboxBlockCT1_IL_THD_Mag", "IL THD magnitude"},
    {0, 8, "checkboxCTMB1_IL_MinLoadResetTrip", "checkboxBlockCT1_IL_MinLoad", "IL minimum load"},
    {0, 9, "checkboxCTMB1_SC_ResetTrip", "checkboxBlockIL_SC", "Short circuit"},
    {0, 10, "checkboxCTMB1_RunStallResetTrip", "checkboxBlockIL_RS", "Running stall"},
    {0, 11, "checkboxCTMB1_IL_THD_PerResetTrip", "checkboxBlockCT1_IL_THD_Per", "IL THD percentage"},
    {0, 12, "checkboxCTMB1_VectStallResetTrip", "checkboxBlockCT1_VectStall", "Vectorial stall"},
    {0, 13, "checkboxCTMB1_UnauthLoadResetTrip", "checkboxBlockCT1_UnauthCurrent", "Unauthorized load"},
    {1, 12, "checkboxCTMB1_WattDemandResetTrip", "checkboxBlockCT1_WattDemExceeded", "kWatt demand"},
    {1, 13, "checkboxCTMB1_VArDemandResetTrip", "checkboxBlockCT1_VArDemExceeded", "kVAr demand"},
    {1, 14, "checkboxCTMB1_VA_DemandResetTrip", "checkboxBlockCT1_VA_DemExceeded", "kVA demand"},
    {1, 15, "checkboxCTMB1_IL_DemandResetTrip", "checkboxBlockCT1_CurrentDemExceeded", "Current demand"},
    {2, 0, "checkboxCTMB1_OV_ResetTrip", "checkboxBlockVT1_OV", "Over voltage"},
    {2, 1, "checkboxCTMB1_UV_ResetTrip", "checkboxBlockVT1_UV", "Under voltage"},
    {2, 2, "checkboxCTMB1_VoltSymResetTrip", "checkboxBlockVT1_VoltSym", "Voltage symmetry"},
    {2, 3, "checkboxCTMB1_UnderFreqResetTrip", "checkboxBlockVT1_VoltUnderFreq", "Under frequency"},
    {2, 4, "checkboxCTMB1_OverFreqResetTrip", "checkboxBlockVT1_VoltOverFreq", "Over frequency"},
    {2, 5, "checkboxCTMB1_MinVoltPerHzResetTrip", "checkboxBlockVT1_VoltMinVoltPerHz", "Minimum Volt/Hz"},
    {2, 6, "checkboxCTMB1_MaxVoltPerHzResetTrip", "checkboxBlockVT1_VoltMaxVoltPerHz", "Maximum Volt/Hz"},
    {2, 7, "checkboxCTMB1_ROFOC_ResetTrip", "checkboxBlockVT1_ROFOC", "ROFOC"},
    {2, 8, "checkboxCTMB1_VoltPhaseRotResetTrip", "checkboxBlockVT1_PhaseRot", "Volt. phase rotation"},
    {2, 12, "checkboxCTMB1_VoltTHD_PerResetTrip", "checkboxBlockVT1_VoltTHD_Per", "VL THD percentage"},
    {2, 13, "checkboxCTMB1_VoltTHD_MagResetTrip", "checkboxBlockVT1_VoltTHD_Mag", "VL THD magnitude"},
    {3, 9, "checkboxCTMB1_VoltNotPresentResetTrip", "checkboxBlockVT1_VoltNotPres", "Voltage not present"},
    // The peak demands can be kept from a reset but not blocked by the zone interlock.
    {3, 11, "checkboxCTMB1_WattPeakDemandResetTrip", nullptr, "kWatt peak demand"},
    {3, 12, "checkboxCTMB1_VArPeakDemandResetTrip", nullptr, "kVAr peak demand"},
    {3, 13, "checkboxCTMB1_VA_PeakDemandResetTrip", nullptr, "kVA peak demand"},
    {3, 14, "checkboxCTMB1_IL_PeakDemandResetTrip", nullptr, "Current peak demand"},
    {4, 2, "checkboxEarthLeakResetTrip", "checkboxBlockEarthLeak", "Earth leakage"},
    {4, 3, "checkboxEarthFaultResetTrip", "checkboxBlockEarthFault", "Earth fault"},
    {4, 4, "checkboxInsulationLockoutResetTrip", "checkboxBlockInsLockout", "Insulation lockout"},
    {5, 0, "checkboxSpeedSW1_ResetTrip", "checkboxBlockSpeedSW1_RS_LS", "Speed switch 1"},
    {5, 1, "checkboxSpeedSW2_ResetTrip", "checkboxBlockSpeedSW2_RS_LS", "Speed switch 2"},
    {6, 0, "checkboxContactMonResetTrip", "checkboxBlockContMonitor", "Contact monitor"},
    {6, 1, "checkboxMCCB_ResetTrip", "checkboxBlockMCCB_Monitor", "MCCB monitor"},
    {6, 2, "checkboxIO_ExpCommsLostResetTrip", "checkboxBlockIO_ExpCommsLost", "IO expander comms lost"},
    {6, 3, "checkboxRTD4_CommsLostResetTrip", "checkboxBlockRTD4_CommsLost", "RTD 4 comms lost"},
    {6, 4, "checkboxIntCommsCommsLostResetTrip", "checkboxBlockIntCommsCommsLost", "Int. comms. lost"},
    {6, 5, "checkbox4to20mA_CommsLostResetTrip", "checkboxBlock4to20mA_CommsLost", "4 to 20 mA comms lost"},
    {6, 7, "checkboxExtCommsCommsLostResetTrip", "checkboxBlockExtCommsCommsLost", "Ext. comms. lost"},
    {6, 8, "checkboxCT_VT1_DiscResetTrip", "checkboxBlockCTVT1Disconnected", "CTMB module lost"},
    {6, 11, "checkboxFrozContactResetTrip", "checkboxBlockFrozenContact", "Frozen contact"},
    {6, 12, "checkboxBreakerWearResetTrip", "checkboxBreakerWear", "Breaker wear"},
    {6, 13, "checkboxLockOutActResetTrip", "checkboxBlockLockOut", "Lockout active"},
    {6, 14, "checkboxEmergencyStopResetTrip", "checkboxBlockEmgStop", "Emergency stop"},
    {6, 15, "checkboxRTD8_CommsLostResetTrip", "checkboxBlockRTD8_CommsLost", "RTD 8 comms lost"},
    {9, 0, "checkboxLastStartAvResetTrip", "checkboxStartPerHour", "Starts per hour"},
    {9, 1, "checkboxExeFaultResetTrip", "checkboxExeFault", "Execution fault"},
    {9, 2, "checkboxFeedFaultResetTrip", "checkboxFeedFault", "Feedback fault"},
    {9, 3, "checkboxLoadSetErrResetTrip", "checkboxLoadSetErr", "Load settings error"},
};

// Built names are temporary strings, so the boxes store the pointer that SettingRows::keep
// returns, not one into the temporary.
const char* keep(const std::string& s) { return SettingRows::keep(s); }

// Zero-pads RTD numbers to two digits: 5 gives "05", 12 gives "12".
std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The boxes of the regular families (analogue limits, RTD limits, user trips, ANSI 77
// channels), built from the function's position; false for a function of no such family.
bool generated(const FlagWords::Function& f, FlagWordBox& b)
{
    using G = FlagWords::Group;
    // In the analogue and RTD groups an even bit is the high limit and an odd bit the low one.
    const std::string hiLo = f.bit % 2 == 0 ? "High" : "Low";
    const std::string hiLoText = f.bit % 2 == 0 ? "high" : "low";
    switch (f.group) {
    // Bits 0 to 3 are inputs and bits 4 to 7 outputs, two bits per channel; bit 5 gives 5 % 4 / 2
    // + 1 = 1 and is odd, so checkboxAnaOut1_LowResetTrip, zone box checkboxAnaOut1Low, caption
    // "Analog output 1 low".
    case G::Analog: { // word 7 bits 0-7: input 1, input 2, output 1, output 2; high then low
        const std::string io = f.bit < 4 ? "Inp" : "Out";
        const std::string n = std::to_string(f.bit % 4 / 2 + 1);
        b.resetBox = keep("checkboxAna" + io + n + "_" + hiLo + "ResetTrip");
        b.zoneBox = keep("checkboxAna" + io + n + hiLo);
        b.resetCaption = keep(std::string(f.bit < 4 ? "Analog input " : "Analog output ") + n + " " + hiLoText);
        return true;
    }
    // Word 7 bit 11 gives (11 - 8) / 2 + 1 = 2, low, so checkboxRTD_02_LowResetTrip; word 8 bit 6
    // gives 6 / 2 + 5 = 8, high. The reset name has an underscore before the number and the zone
    // name does not.
    case G::Rtd: { // RTD 1-4 in word 7 from bit 8, RTD 5-12 in word 8; high then low
        const int n = f.word == 7 ? (f.bit - 8) / 2 + 1 : f.bit / 2 + 5;
        b.resetBox = keep("checkboxRTD_" + twoDigits(n) + "_" + hiLo + "ResetTrip");
        b.zoneBox = keep("checkboxRTD" + twoDigits(n) + "_" + hiLo);
        b.resetCaption = keep("RTD " + std::to_string(n) + " " + hiLoText);
        return true;
    }
    // Bit 4 is user trip 1 and bit 7 is user trip 4, hence bit - 3.
    case G::CustomTrips: { // word 9 bits 4-7
        const std::string n = std::to_string(f.bit - 3);
        b.resetBox = keep("checkboxCustTrip" + n + "_ResetTrip");
        b.zoneBox = keep("checkboxCustTrip" + n);
        b.resetCaption = keep("User trip " + n);
        return true;
    }
    // Bit 5 gives channel 5 / 2 + 1 = 3 and, being odd, the under side:
    // checkboxCTMB1_ANSI77_Ch3LoLoResetTrip, zone box checkboxPanIntLock_ANSI77U_Ch3LoLo, caption
    // "ANSI77U Ch3 lo, lo".
    case G::Ansi77: { // word 11: channel c over (high, high) at 2(c-1), under (low, low) above it
        const std::string c = std::to_string(f.bit / 2 + 1);
        const bool over = f.bit % 2 == 0;
        b.resetBox = keep("checkboxCTMB1_ANSI77_Ch" + c + (over ? "HiHi" : "LoLo") + "ResetTrip");
        b.zoneBox = keep("checkboxPanIntLock_ANSI77" + std::string(over ? "O_Ch" : "U_Ch") + c
                         + (over ? "HiHi" : "LoLo"));
        b.resetCaption = keep(over ? "ANSI77O Ch" + c + " hi, hi" : "ANSI77U Ch" + c + " lo, lo");
        return true;
    }
    // Any other group falls back to the kNamed lookup in flagWordBoxes.
    default:
        return false;
    }
}

} // namespace

std::span<const FlagWordBox> flagWordBoxes()
{
    // The lambda runs only on the first call, since C++ initialises a function-local static once
    // even with concurrent callers; the returned span stays valid because the vector is static.
    static const std::vector<FlagWordBox> boxes = [] {
        std::vector<FlagWordBox> all;
        for (const FlagWords::Function& f : FlagWords::functions()) {
            // Starts with no names; the function pointer lets callers place the box, as the reset
            // page does with ResetMaskBase + 2 * word and the function's bit.
            FlagWordBox b{&f, nullptr, nullptr, nullptr, nullptr};
            if (!generated(f, b)) {
                // The scan does not stop at a match, so a later entry with the same word and bit
                // would overwrite an earlier one.
                for (const Named& n : kNamed)
                    if (n.word == f.word && n.bit == f.bit) {
                        b.resetBox = n.reset;
                        b.zoneBox = n.zone;
                        b.resetCaption = n.caption;
                    }
                // A skipped function appears on neither the reset page nor the zone-interlock
                // page.
                if (!b.resetBox) // recorded only, or no settable trip (MMI, CBCT)
                    continue;
            }
            // Only functions with a zone box get a zone caption: "Over current" becomes "Over
            // current blocked", while the peak demands keep a null zone caption and the zone page
            // skips them.
            if (b.zoneBox)
                b.zoneCaption = keep(std::string(b.resetCaption) + " blocked");
            all.push_back(b);
        }
        return all;
    }();
    return boxes;
}

} // namespace prot
