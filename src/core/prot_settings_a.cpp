// Protection rows, first half: CT module and thermal, voltage and frequency, current, earth,
// power factor and harmonics pages.
//
// Enable boxes are bits of the warning-enable word k (bytes 396 + 2k) and the trip-enable word k
// (bytes 418 + 2k); a function with both boxes uses the same bit in both words. Their layout
// is their own, not that of TFlagWords. The harmonic warning levels come from a loop.
#include <string>

#include "core/protblock.h"
#include "core/settingrows.h"
#include "core/settingstable.h"

namespace {

using namespace protpage;

// Items in code order.
constexpr const char* CtModalItems[] = {"NC 1", "NC 5", "NC 25", "NC 50", "NC 100", "NC 300", "NC 400"};
// Code 0 is 50 Hz, code 1 is 60 Hz.
constexpr const char* LineFreqItems[] = {"50", "60"};
// Thirteen curves, codes 0 to 12.
constexpr const char* ThermalCurveItems[] = {
    "IEC60255-8 ANSI 49", "DEFT ANSI 51P",      "IEC_NINV ANSI 51P", "IEC_VINV ANSI 51P", "IEC_LINV ANSI 51P",
    "IEC_EINV ANSI 51P",  "ANSI_MINV ANSI 51P", "ANSI_VINV ANSI 51P", "ANSI_EINV ANSI 51P",
    "Thermal flat ANSI 51P", "IT ANSI 51P",     "I2T ANSI 51P",      "I4T ANSI 51P"};
// Shown as a radio group, codes 0 to 3.
constexpr const char* ThermalResetItems[] = {"Manual", "Instantaneous", "Delayed", "Curve"};
constexpr const char* RofocTypeItems[] = {"Positive incline", "Negative incline", "Absolute"};
// Shared by the earth leakage and IL zero sequence trip types; code 0 is INST, 12 is I4T.
constexpr const char* TripTypeItems[] = {"INST",      "IDMT",      "IEC_NINV",  "IEC_VINV",     "IEC_LINV",
                                         "IEC_EINV",  "ANSI_MINV", "ANSI_VINV", "ANSI_EINV",    "Thermal flat",
                                         "IT",        "I2T",       "I4T"};
constexpr const char* ResetTypeItems[] = {"Manual", "Instantaneous", "Timed", "Curve"};
constexpr const char* MinLoadSourceItems[] = {"Load", "Power"};
// Used by two bitCombo rows, bits 9 and 10 of OptionWordA.
constexpr const char* LeadLagItems[] = {"VL Lag IL", "VL Lead IL"};

// The warning and trip enable boxes of one function.
void enables(SettingRows& t, const char* warnName, const char* tripName, int k, int bit,
             const char* warnCaption = "Warning enabled", const char* tripCaption = "Trip enabled")
{
    // Both boxes use the same bit number. With the header's addressing, k = 2 puts the over
    // voltage boxes (bit 0) in bytes 400 and 422. Within this file each word and bit pair serves
    // one function only, e.g. word 2 holds bits 0 to 8 for the voltage and frequency pages and
    // bits 12 and 13 for voltage THD.
    t.check(warnName, warnCaption, warnEnable(k), bit);
    t.check(tripName, tripCaption, tripEnable(k), bit);
}

// Offsets pack without gaps: bytes 0, 1, 2 and 3, then a word at 4.
void ctModule(SettingRows& t)
{
    t.on(PageCtModule, " CTMB load settings ");
    t.spin("seProtCTMB1_MLC1_Lev", "MLC 1", 0, Width::Byte, 10, 100, 10, "%", "MLC 1 out of range");
    t.spin("seProtCTMB1_MLC2_Lev", "MLC 2", 1, Width::Byte, 10, 100, 10, "%", "MLC 2 out of range");
    t.combo("comboxProtCTMB1_CT_Modal", "CT modal", 2, Width::Byte, CtModalItems, "CT modal out of range");
    t.spin("seProtCTMB1_PrimRatio", "CT ratio, primary", 4, Width::Word, 1, 10000, 1, "",
           "CT primary ratio out of range");
    // The byte at 3 comes after the word at 4 among the rows, so row order does not follow offset
    // order.
    t.spin("seProtCTMB1_SecRatio", "CT ratio, secondary", 3, Width::Byte, 1, 9, 1, "",
           "CT secondary ratio out of range");

    t.group(" CTMB voltage settings ");
    // Line voltage settings take words at 60 and 62 and bytes 64 and 65, just before the frequency
    // limits at 66 and 67.
    t.spin("seProtCTMB1_LineVoltageLev", "Line voltage", 60, Width::Word, 10, 11000, 110, "V AC",
           "Line voltage input out of range");
    t.spin("seProtCTMB1_VT_PrimRatio", "VT ratio, primary", 62, Width::Word, 1, 11000, 110, "",
           "Line voltage primary VT ratio out of range");
    t.spin("seProtCTMB1_VT_SecRatio", "VT ratio, secondary", 64, Width::Byte, 1, 220, 1, "",
           "Line voltage secondary VT ratio out of range");
    t.combo("comboxProtCTMB1_LineFreq", "Line frequency", 65, Width::Byte, LineFreqItems,
            "Line voltage frequency out of range");
    // combo takes no unit, so the unit is set on the combo row just added.
    t.last().unit = "Hz";

    // Shown for model 21 only (the model rule of the CT module page); neither read nor written.
    t.group(" CTMB1 50N/50N Neutral settings ");
    // The numbers repeat those of the stored ratio and MLC rows above: 1 to 10000 and 1 to 9 with
    // default 1, and 10 to 100 % with default 10.
    t.layoutOnly(SettingKind::Spin, "seProtCTMB1_ILN_PrimRatio", "CT ratio, primary", 1, 10000, 1);
    t.layoutOnly(SettingKind::Spin, "seProtCTMB1_ILN_SecRatio", "CT ratio, secondary", 1, 9, 1);
    t.layoutOnly(SettingKind::Spin, "seProtCTMB1_MLC1_ILN", "MLC 1", 10, 100, 10, "%");
    t.layoutOnly(SettingKind::Spin, "seProtCTMB1_MLC2_ILN", "MLC 2", 10, 100, 10, "%");
}

// Thermal rows use bytes 6 to 17: two trip-time words, the curve and reset-type bytes, two
// reset-time words and the reset-level word.
void thermal(SettingRows& t)
{
    t.on(PageThermal, " ANSI 51P/49TInstand/Thermal curve ");
    // Times count tenths of a second: the default 150 is 15.0 s and the maximum 30000 is 3000 s.
    t.spin("seProtCTMB1_TC1_TripTime", "Curve 1 trip time", 6, Width::Word, 1, 30000, 150, "x 0.1 s",
           "TC 1 trip time out of range");
    t.spin("seProtCTMB1_TC2_TripTime", "Curve 2 trip time", 8, Width::Word, 1, 30000, 150, "x 0.1 s",
           "TC 2 trip time out of range");
    t.combo("comboxProtCTMB1_TC_Curve", "Thermal curve", 10, Width::Byte, ThermalCurveItems,
            "Thermal curve trip type out of range");
    // Four exclusive buttons in the same code order as ThermalResetItems.
    t.radio("ratiogroupProtCTMB1_ResetType", " Reset type ", 11, Width::Byte, ThermalResetItems,
            "Thermal curve reset type out of range");
    t.spin("seProtCTMB1_TC1_ResetTime", "Curve 1 reset time", 12, Width::Word, 1, 30000, 10, "x 0.1 s",
           "TC 1 reset time out of range");
    t.spin("seProtCTMB1_TC2_ResetTime", "Curve 2 reset time", 14, Width::Word, 1, 30000, 10, "x 0.1 s",
           "TC 2 reset time out of range");
    // Stored as a word: read whole, so a high byte the page cannot show turns the control red
    // instead of being dropped silently on the next write.
    t.spin("seProtCTMB1_ResetLevel", "Reset level", 16, Width::Word, 1, 99, 70, "%", "TC reset level out of range");
}

void voltageAndFrequency(SettingRows& t)
{
    t.on(PageUnderFreq, " Frequency limits ");
    // Whole hertz in one byte: low 30 to 60 (default 45), high 40 to 80 (default 55), so the two
    // ranges overlap from 40 to 60.
    t.spin("seProtCTMB1_FreqLowTripLev", "Low frequency trip level", 66, Width::Byte, 30, 60, 45, "Hz",
           "Line voltage frequency low limit out of range");
    // Low frequency uses bit 3 of enable word 2, high frequency bit 4.
    enables(t, "checkboxCTMB1_FreqLowWarnEn", "checkboxCTMB1_FreqLoTripEn", 2, 3);

    t.on(PageOverFreq, " Frequency limits ");
    t.spin("seProtCTMB1_FreqHighTripLev", "High frequency trip level", 67, Width::Byte, 40, 80, 55, "Hz",
           "Line voltage frequency high limit out of range");
    enables(t, "checkboxCTMB1_FreqHighWarnEn", "checkboxCTMB1_FreqHighTripEn", 2, 4);

    t.on(PageUnderVolt, " Under voltage ");
    t.spin("seProtCTMB1_UnderVoltTripLev", "Trip level", 68, Width::Byte, 1, 25, 15, "%",
           "Under voltage trip level out of range");
    enables(t, "checkboxCTMB1_UnderVoltWarnEn", "checkboxCTMB1_UnderVoltTripEn", 2, 1);
    // The without-load options are bits 6 and 7 of OptionWordB, not bits of the enable words.
    t.check("checkboxCTMB1_UnderVoltWarnWitoutLoad", "Warning without load", OptionWordB, 6);
    t.check("checkboxCTMB1_UnderVoltTripWitoutLoad", "Trip without load", OptionWordB, 7);

    t.on(PageOverVolt, " Over voltage ");
    t.spin("seProtCTMB1_OverVoltTripLev", "Trip level", 69, Width::Byte, 1, 25, 15, "%",
           "Over voltage trip level out of range");
    enables(t, "checkboxCTMB1_OverVoltWarnEn", "checkboxCTMB1_OverVoltTripEn", 2, 0);

    // The defaults 15 lie outside both ranges and show as the nearer bound (60 and 10).
    t.on(PageVoltSym, " Voltage symmetry ");
    t.spin("seProtCTMB1_VoltSymTripLev", "Trip level", 70, Width::Byte, 60, 90, 15, "%",
           "Voltage symmetry trip level out of range");
    t.spin("seProtCTMB1_VoltSymTripDel", "Trip delay", 71, Width::Byte, 1, 10, 15, "s",
           "Voltage symmetry trip delay out of range");
    enables(t, "checkboxCTMB1_VoltSymWarnEn", "checkboxCTMB1_VoltSymTripEn", 2, 2);
    t.group(" Phase rotation ");
    // The reversal flag is bit 6 of OptionWordA; its warning and trip boxes use bit 8 of enable
    // word 2.
    t.check("checkboxCTMB1_VoltPhRotRev", "Voltage connected in reverse", OptionWordA, 6);
    enables(t, "checkboxCTMB1_VoltPhRotWarnEn", "checkboxCTMB1_VoltPhRotTripEn", 2, 8);

    t.on(PageVoltPerHz, " Volt/Hz minimum");
    // Volt/Hz levels are words in tenths of a V/Hz (default 30 is 3.0 V/Hz) at 74 and 76, with
    // their delay bytes after them at 78 and 79.
    t.spin("seProtCTMB1_VoltHzMinTripLev", "Trip level", 74, Width::Word, 1, 300, 30, "x 0.1 V/Hz",
           "Volt/Hz minimum trip level out of range");
    t.spin("seProtCTMB1_VoltHzMinTripDel", "Trip delay", 78, Width::Byte, 1, 10, 10, "s",
           "Volt/Hz minimum trip delay out of range");
    enables(t, "checkboxCTMB1_VoltHzMinWarnEn", "checkboxCTMB1_VoltHzMinTripEn", 2, 5);
    t.group(" Volt/Hz maximum ");
    t.spin("seProtCTMB1_VoltHzMaxTripLev", "Trip level", 76, Width::Word, 1, 300, 30, "x 0.1 V/Hz",
           "Volt/Hz maximum trip level out of range");
    t.spin("seProtCTMB1_VoltHzMaxTripDel", "Trip delay", 79, Width::Byte, 1, 10, 10, "s",
           "Volt/Hz maximum trip delay out of range");
    enables(t, "checkboxCTMB1_VoltHzMaxWarnEn", "checkboxCTMB1_VoltHzMaxTripEn", 2, 6);

    t.on(PageRateOfFreq, " Rate of frequency change ");
    // In tenths of Hz/s, the default 50 is 5.0 Hz/s; the sample interval default 10 is 1.0 s.
    t.spin("seProtCTMB1_ROFOC_TripLev", "Trip level", 80, Width::Byte, 1, 100, 50, "x 0.1 Hz/s",
           "ROFOC trip level out of range");
    t.spin("seProtCTMB1_ROFOC_TripDel", "Trip delay", 81, Width::Byte, 1, 10, 10, "s", "ROFOC trip delay out of range");
    t.combo("comboxProtCTMB1_ROFOC_Type", "Change type", 82, Width::Byte, RofocTypeItems,
            "ROFOC change type out of range");
    t.spin("seProtCTMB1_ROFOC_SampleIntDel", "Sample time interval", 83, Width::Byte, 1, 100, 10, "x 0.1 s",
           "ROFOC sample delay out of range");
    enables(t, "checkboxCTMB1_ROFOC_WarnEn", "checkboxCTMB1_ROFOC_TripEn", 2, 7);

    t.on(PageLossOfPower, " Voltage loss of power ");
    t.spin("seProtCTMB1_LOP_TripDelay", "Trip delay", 112, Width::Byte, 1, 10, 5, "s",
           "Loss of power trip delay out of range");
    // Bit 11 of enable word 3; no other function in this file uses that word.
    enables(t, "seProtCTMB1_LOP_WarnEn", "seProtCTMB1_LOP_TripEn", 3, 11);
}

// Current, earth, power factor, insulation and starts-per-hour pages, whose enable boxes lie in
// words 0, 4 and 5.
void currentAndEarth(SettingRows& t)
{
    t.on(PageUnbalance, " Load unbalance level ");
    // Unbalance delay and level are adjacent bytes 18 and 19; negative sequence follows at 20 and
    // 21.
    t.spin("seProtCTMB1_UnbalTripDel", "Trip delay", 18, Width::Byte, 1, 250, 10, "s",
           "IL unbalance trip delay out of range");
    t.spin("seProtCTMB1_UnbalTripLev", "Trip level", 19, Width::Byte, 5, 50, 30, "%",
           "IL unbalance trip level out of range");
    enables(t, "chboxProtCTMB1_UnbalWarnEn", "chboxProtCTMB1_UnbalTripEn", 0, 0);
    t.group(" Load negative sequence level ");
    t.spin("seProtCTMB1_NegSeqTripDel", "Trip delay", 20, Width::Byte, 1, 250, 10, "s",
           "IL negative sequence trip delay out of range");
    t.spin("seProtCTMB1_NegSeqTripLev", "Trip level", 21, Width::Byte, 10, 90, 20, "%",
           "IL negative sequence trip level out of range");
    enables(t, "chboxProtCTMB1_NegSeqWarnEn", "chboxProtCTMB1_NegSeqTripEn", 0, 3);
    t.group(" Load single phase ");
    // Enables only, bit 1 of word 0.
    enables(t, "chboxProtCTMB1_SinglePhaseWarnEn", "chboxProtCTMB1_SinglePhaseTripEn", 0, 1);

    t.on(PageShortCircuit, " Short circuit I>> ");
    // Levels are words in percent: I>> 600 to 1200 at 22, I> 200 to 1200 at 26, both defaulting to
    // 900.
    t.spin("seProtCTMB1_SC_HH_TripLev", "Trip level", 22, Width::Word, 600, 1200, 900, "%",
           "Short circuit I>> trip level out of range");
    // The default 900 lies above the range and shows as 300.
    t.spin("seProtCTMB1_SC_HH_TripDel", "Trip delay", 24, Width::Word, 30, 300, 900, "ms",
           "Short circuit I>> trip delay out of range")
        .increment(10, "Short circuit I>> trip delay increment value not 10 mSec");
    // I>> uses bit 8 of word 0, I> bit 15.
    enables(t, "checkboxCTMB1_SC_HH_WarnEn", "checkboxCTMB1_SC_HH_TripEn", 0, 8);
    t.group(" Short circuit I> ");
    t.spin("seProtCTMB1_SC_H_TripLev", "Trip level", 26, Width::Word, 200, 1200, 900, "%",
           "Short circuit I> trip level out of range");
    // increment chains onto the row spin returns and adds a step rule with its own message; the
    // bounds 100 and 2500 and the default 900 are all multiples of 10.
    t.spin("seProtCTMB1_SC_H_TripDel", "Trip delay", 28, Width::Word, 100, 2500, 900, "ms",
           "Short circuit I> trip delay out of range")
        .increment(10, "Short circuit I> trip delay increment value not 10 mSec");
    enables(t, "checkboxCTMB1_SC_H_WarnEn", "checkboxCTMB1_SC_H_TripEn", 0, 15);

    t.on(PageUnderCurrent, " Under current or power ");
    // One bit (2) of OptionWordA; the two items stand for the bit's values 0 and 1.
    t.bitCombo("comboxProtCTMB1_MinLoadSource", "Source", OptionWordA, 2, MinLoadSourceItems);
    // The default 0 lies below the range and shows as 1.
    t.spin("seProtCTMB1_MinLoadTripDel", "Trip delay", 120, Width::Byte, 1, 200, 0, "s",
           "Minimum load trip delay out of range");
    t.spin("seProtCTMB1_MinLoadTripLev", "Under current trip level", 121, Width::Byte, 10, 99, 45, "% of MLC",
           "Minimum load IL trip level out of range");
    t.spin("seProtCTMB1_MinPowTripLev", "Under power trip level", 122, Width::Byte, 10, 99, 45, "%",
           "Minimum load CosPi trip level out of range");
    // This range and the reset delay's begin at 0, which the unit texts give a meaning; the reset
    // delay is a word reaching 65000 s.
    t.spin("seProtCTMB1_MinLoadStartupDel", "Start up delay", 123, Width::Byte, 0, 200, 0, "s, 0 = none",
           "Minimum load startup delay out of range");
    t.spin("seProtCTMB1_MinLoadResetDel", "Reset delay", 124, Width::Word, 0, 65000, 0, "s, 0 = manual reset",
           "Minimum load reset delay out of range");
    enables(t, "checkboxCTMB1_MinLoadWarnEn", "checkboxCTMB1_MinLoadTripEn", 0, 7);

    t.on(PageEarth, " Earth leakage ");
    // Earth leakage uses type bytes 132 and 133, then words at 134, 136 and 138.
    t.combo("comboxProtCTMB1_EL_TripType", "Trip type", 132, Width::Byte, TripTypeItems,
            "Earth leakage trip type out of range");
    t.combo("comboxProtCTMB1_EL_ResetType", "Reset type", 133, Width::Byte, ResetTypeItems,
            "Earth leakage reset type out of range");
    // The default 250 mA lies on the 10 mA step, and the delay defaults 100 and 1000 ms lie on the
    // 50 ms step.
    t.spin("seProtCTMB1_EL_TripLev", "Trip level", 134, Width::Word, 30, 1500, 250, "mA",
           "Earth leakage trip level out of range")
        .increment(10, "Earth leakage trip level increment value not 10 mAmp");
    t.spin("seProtCTMB1_EL_TripDel", "Trip delay", 136, Width::Word, 100, 1000, 100, "ms",
           "Earth leakage trip delay out of range")
        .increment(50, "Earth leakage trip delay increment value not 50 mSec");
    t.spin("seProtCTMB1_EL_RstDel", "Reset delay", 138, Width::Word, 100, 2000, 1000, "ms",
           "Earth leakage reset delay out of range")
        .increment(50, "Earth leakage reset delay increment value not 50 mSec");
    // Earth leakage boxes are bit 2 of word 4, while the IL zero sequence boxes below are bit 4 of
    // word 0.
    enables(t, "checkboxCTMB1_EL_WarnEn", "checkboxCTMB1_EL_TripEn", 4, 2);
    t.group(" IL Zero sequence ");
    // Same layout as earth leakage, 16 bytes further on: types at 148 and 149, words at 150, 152
    // and 154.
    t.combo("comboxProtCTMB1_IL_ZerTripType", "Trip type", 148, Width::Byte, TripTypeItems,
            "IL I0 trip type out of range");
    t.combo("comboxProtCTMB1_IL_ZerResetType", "Reset type", 149, Width::Byte, ResetTypeItems,
            "IL I0 reset type out of range");
    // Stored as a word and read whole (see the reset level); the default 250 lies above the
    // range and shows as 100.
    t.spin("seProtCTMB1_IL_ZerTripLev", "Trip level", 150, Width::Word, 20, 100, 250, "%",
           "IL I0 trip level out of range");
    t.spin("seProtCTMB1_IL_ZerTripDel", "Trip delay", 152, Width::Word, 100, 1000, 100, "ms",
           "IL I0 trip delay out of range")
        .increment(50, "IL I0 trip delay increment value not 50 mSec");
    t.spin("seProtCTMB1_IL_ZerRstDel", "Reset delay", 154, Width::Word, 100, 2000, 1000, "ms",
           "IL I0 reset delay out of range")
        .increment(50, "IL I0 reset delay increment value not 50 mSec");
    enables(t, "checkboxCTMB1_IL_ZerWarnEn", "checkboxCTMB1_IL_ZerTripEn", 0, 4);

    // Power factor limiting has a warning but no trip.
    t.on(PagePowerFactor, " Power factor limiting ");
    // Levels are bytes 338 and 339; delays are words at 340 and 342.
    t.spin("seProtCTMB1_PF_WarnLev", "Warning level", 338, Width::Byte, 10, 100, 60, "%",
           "Power factor limit warning level out of range");
    t.bitCombo("comboxProtCTMB1_PF_LeadLagWarnSel", "Warning when", OptionWordA, 9, LeadLagItems);
    t.spin("seProtCTMB1_PF_WarnDel", "Warning delay", 340, Width::Word, 0, 300, 10, "s",
           "Power factor limit warning delay out of range");
    // Only the warning word is set for this function; no trip-enable bit is given.
    t.check("checkboxCTMB1_PF_WarnEn", "Warning enabled", warnEnable(4), 8);
    t.group(" Power factor reset ");
    t.spin("seProtCTMB1_PF_ResetLev", "Reset level", 339, Width::Byte, 10, 100, 80, "%",
           "Power factor limit reset level out of range");
    t.bitCombo("comboxProtCTMB1_PF_LeadLagResetSel", "Reset when", OptionWordA, 10, LeadLagItems);
    t.spin("seProtCTMB1_PF_ResetDel", "Reset delay", 342, Width::Word, 0, 300, 5, "s",
           "Power factor limit reset delay out of range");
    // A plain option bit, bit 8 of OptionWordA, beside the lead/lag bits 9 and 10.
    t.check("checkboxCTMB1_PF_ResetEn", "Reset enabled", OptionWordA, 8);

    t.on(PageInsulation, " Insulation lockout ");
    // Insulation and starts per hour have only enable boxes: bit 3 of word 4 and bit 13 of word 5.
    enables(t, "seProtCTMB1_InsWarnEn", "seProtCTMB1_InsTripEn", 4, 3);

    t.on(PageStartsPerHour, " Starts per hour ");
    enables(t, "seProtCTMB1_StartPerHourWarnEn", "seProtCTMB1_StartPerHourTripEn", 5, 13);
}

// Index 0 of suffix ("th") serves every n outside 1 to 3: ordinal(2) is "2nd", ordinal(9) is
// "9th".
std::string ordinal(int n)
{
    static const char* const suffix[] = {"th", "st", "nd", "rd"};
    return std::to_string(n) + suffix[n >= 1 && n <= 3 ? n : 0];
}

// The warning levels of the sub-harmonic (h = 0) and harmonics 1 to 9 of one quantity.
void harmonicLevels(SettingRows& t, const std::string& quantity, uint16_t base)
{
    // Ten one-byte levels at base to base + 9: IL uses 168 to 177, VL 200 to 209.
    for (int h = 0; h <= 9; ++h) {
        // h never reaches 10 here, so hh is always "0" and one digit, "00" to "09".
        const std::string hh = (h < 10 ? "0" : "") + std::to_string(h);
        // For quantity "IL", h = 3 gives "IL 3rd harmonic warning level", and h = 0 gives "IL
        // Sub-harmonic warning level".
        const std::string caption = quantity + (h == 0 ? " Sub-harmonic" : " " + ordinal(h) + " harmonic") + " warning level";
        // Built strings pass through SettingRows::keep, as every composed text in this file does.
        // For IL, h = 3 gives the name seProtCTMB1_FundIL03_WarnLev at offset 171, range 0 to 100,
        // default 100.
        t.spin(SettingRows::keep("seProtCTMB1_Fund" + quantity + hh + "_WarnLev"), SettingRows::keep(caption),
               uint16_t(base + h), Width::Byte, 0, 100, 100, "%",
               SettingRows::keep(quantity + " fund " + std::to_string(h) + " warning level out of range"));
    }
}

// The load and the voltage distortion settings: the same controls for each quantity.
struct ThdFamily {
    const char* group;
    const char* q;       // "IL" or "VL"
    uint16_t harmonics;  // first harmonic level
    // Byte offsets of the percentage warning level, trip level and delay, and of the magnitude
    // level and delay.
    uint16_t perWarn, perTrip, perDelay, magLevel, magDelay;
    int32_t magDefault;
    const char* magUnit;
    // Index of the enable word, and the bits of the percentage and magnitude boxes in it.
    int enableWord, perBit, magBit;
};

void harmonics(SettingRows& t)
{
    // IL and VL interleave their percentage levels (232/233, 234/235), then take delay words at
    // 236 and 238. The magnitude DWords sit at 240 and 246, each followed by its delay word at 244
    // and 250. IL uses bits 10 and 6 of word 0 and VL bits 12 and 13 of word 2.
    static constexpr ThdFamily families[] = {
        {" Load THD ", "IL", 168, 232, 234, 236, 240, 244, 4, "x 0.1 A", 0, 10, 6},
        {" Voltage THD ", "VL", 200, 233, 235, 238, 246, 250, 5, "x 0.1 V AC", 2, 12, 13},
    };
    t.on(PageThd, families[0].group);
    for (const ThdFamily& f : families) {
        const std::string q = f.q;
        // replace(3, 2, q) swaps the "XX" at positions 3 and 4 of the stem: "PerXX_TripLev" with q
        // "VL" gives seProtCTMB1_THD_PerVL_TripLev.
        const auto name = [&](const char* stem) { return SettingRows::keep("seProtCTMB1_THD_" + std::string(stem).replace(3, 2, q)); };
        const auto text = [&](const std::string& what) { return SettingRows::keep(q + " THD " + what); };
        // For IL, box("Mag", "Trip") gives checkboxCTMB1_THD_IL_MagTripEn.
        const auto box = [&](const char* kind, const char* state) {
            return SettingRows::keep("checkboxCTMB1_THD_" + q + "_" + kind + state + "En");
        };
        t.group(f.group);
        // Each family starts with its ten harmonic levels, then the percentage and magnitude rows.
        harmonicLevels(t, q, f.harmonics);
        t.spin(name("PerXX_WarnLev"), text("percentage warning level"), f.perWarn, Width::Byte, 0, 100, 10, "%",
               text("percentage warning level out of range"));
        t.spin(name("PerXX_TripLev"), text("percentage trip level"), f.perTrip, Width::Byte, 0, 100, 30, "%",
               text("percentage trip level out of range"));
        t.spin(name("PerXX_TripDel"), text("percentage trip delay"), f.perDelay, Width::Word, 0, 65534, 10, "s",
               text("percentage trip delay out of range"));
        // The only DWord width in this file; its upper bound 2000000000 fits a signed 32-bit
        // value, as the int32_t default does.
        t.spin(name("MagXX_TripLev"), text("magnitude trip level"), f.magLevel, Width::DWord, 0, 2000000000,
               f.magDefault, f.magUnit, text("magnitude trip level out of range"));
        t.spin(name("MagXX_TripDel"), text("magnitude trip delay"), f.magDelay, Width::Word, 0, 65534, 10, "s",
               text("magnitude trip delay out of range"));
        enables(t, box("Per", "Warn"), box("Per", "Trip"), f.enableWord, f.perBit, "Percentage warning enabled",
                "Percentage trip enabled");
        enables(t, box("Mag", "Warn"), box("Mag", "Trip"), f.enableWord, f.magBit, "Magnitude warning enabled",
                "Magnitude trip enabled");
    }
}

} // namespace

// Builds this half's rows once and returns them in page order: CT module, thermal, voltage and
// frequency, current and earth, then harmonics.
std::span<const SettingDef> protSettingsA()
{
    // A function-local static, so the language runs this builder once, on the first call, even if
    // calls race.
    static const std::vector<SettingDef> rows = [] {
        SettingRows t;
        ctModule(t);
        thermal(t);
        voltageAndFrequency(t);
        currentAndEarth(t);
        harmonics(t);
        // take() hands over the rows the page functions added.
        return t.take();
    }();
    // The span points into the static vector, so it stays valid after return and every call sees
    // the same rows.
    return rows;
}
