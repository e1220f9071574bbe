#pragma once
// The regular control families of the protection pages that both the settings rows and the
// page layouts walk: the reset-mask and zone-interlock boxes of the TFlagWords functions, the
// four RTD fault enables, and the rows of the ANSI 77 channel grid.
#include <cstdint>
#include <span>

#include "core/flagwords.h"

namespace prot {

// The settings boxes of one TFlagWords function. Every function with a settable trip has a
// reset-mask box; all but the four peak demands also have a zone-interlock box.
struct FlagWordBox {
    const FlagWords::Function* function;
    const char* resetBox;     // reset mask: ticked = the trip may NOT be reset
    const char* resetCaption;
    const char* zoneBox;      // zone interlock: ticked = blocked (stored as a clear bit); or nullptr
    const char* zoneCaption;
};
// In TFlagWords word and bit order.
std::span<const FlagWordBox> flagWordBoxes();

// RTD channel enables: four bits per channel, in this order from bit 4((n-1) mod 4).
struct RtdFault {
    const char* stem;    // between "checkboxRTDnn" and "WarnEn" / "TripEn"
    const char* caption; // as in "RTD 1 short circuit"
};
inline constexpr RtdFault RtdFaults[4] = {
    {"_SC_", "short circuit"}, {"_Lo", "low"}, {"_Hi", "high"}, {"_OC_", "open circuit"}};

// ANSI 77 enable words (offset from 12016): channel ch has its over box at bit 2(ch-1) and its
// under box at bit 2(ch-1)+1. Listed in the order the compiler writes them.
struct Ansi77EnableRow {
    uint16_t offset;
    const char* overStem;  // "checkboxCTMB1_ANSI77O_Ch<ch>_" + stem
    const char* underStem; // "checkboxCTMB1_ANSI77U_Ch<ch>_" + stem
    const char* overLabel;
    const char* underLabel;
};
inline constexpr Ansi77EnableRow Ansi77EnableRows[3] = {
    {2, "HiWarnEna", "LoWarnEna", "High warning enabled", "Low warning enabled"},
    {0, "HiHiWarnEna", "LoLoWarnEna", "High, high warning enabled", "Low, low warning enabled"},
    {4, "HiHiTripEna", "LoLoTripEna", "High, high trip enabled", "Low, low trip enabled"},
};

// The eight words of an ANSI 77 channel block, in block order.
struct Ansi77ChannelRow {
    const char* side;    // "O" (over) or "U" (under)
    const char* stem;    // "seProtCTMB1_ANSI77<side>_Ch<ch>_" + stem
    const char* caption; // the grid row's label
    int32_t max, fallback;
    const char* unit;
    const char* what;    // in the compile line "ANSI77O channel <ch> <what> out of range."
};
inline constexpr Ansi77ChannelRow Ansi77ChannelRows[8] = {
    {"O", "HiHiThreshold", "High, high threshold", 65534, 60000, "", "high, high limit"},
    {"O", "HiHiWarnAndTripDelay", "High, high warning and trip delay", 200, 10, "Sec.", "high, high delay"},
    {"O", "HiThreshold", "High threshold", 65534, 50000, "", "high limit"},
    {"O", "HiWarnDelay", "High warning delay", 200, 10, "Sec.", "high delay"},
    {"U", "LoThreshold", "Low threshold", 65534, 2000, "", "low limit"},
    {"U", "LoWarnDelay", "Low warning delay", 200, 10, "Sec.", "low delay"},
    {"U", "LoLoThreshold", "Low, low threshold", 65534, 1000, "", "low, low limit"},
    {"U", "LoLoWarnAndTripDelay", "Low, low warning and trip delay", 200, 10, "Sec.", "low, low delay"},
};

} // namespace prot
