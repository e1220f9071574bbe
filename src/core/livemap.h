#pragma once
// ActValRegisterMap: the layout of the live input registers as the link copies them into
// FrmDataHandler->ModbusFuncRx0x04. Every reader of the live image (the live pages, the
// current texts, the recorder, the report) reads it through these fields and these rules,
// so a field is described once: where it lies, how wide it is, how it is scaled and which
// unit its page shows beside it.
#include <QString>
#include <cstdint>
#include <span>

#include "core/registerimage.h"

namespace ActValRegisterMap {

enum class Width : uint8_t { U8, U16, S32 };

enum class Scale : uint8_t {
    Raw,         // the integer in decimal
    Tenths,      // value / 10 with one decimal
    Hundredths,  // value / 100 with two decimals
    RuleA,       // per-cent currents and angles: tenths from model 21 on, else raw
    RuleB,       // phase voltages: tenths for model 21 on a VT input level below 8000, else raw
    LineRuleB,   // the highest phase voltage as a line value (times 1.7321), rule B
    ThermalUsed, // thermal capacity left; shown as 100 minus the byte
    Rtd,         // RTD channel: degrees or ohms by the channel's sensor type
    Revision,    // firmware revision byte: "01c"
    Serial,      // serial number, at least eight digits
    Bits,        // a word of status bits
    Code,        // a code the texts look up elsewhere (CT module type)
    Spectrum,    // base of a harmonic spectrum: bar i is the low byte of the register at base + 2i
};

struct Field {
    uint16_t offset; // byte offset in the live image
    Width width;
    Scale scale;
    const char* unit; // the unit label of its page ("" when it has none)
    const char* name; // short name for lists (recorder, report)
};

// What the model-dependent rules need to know about the connected relay.
struct Model {
    uint16_t productId = 0;
    uint16_t vtSelLineInp = 0; // VT01_SelLineInp, the selected VT line input level
};

// --- measured values (poll 1) ---
inline constexpr Field HighestLoad{4, Width::U16, Scale::RuleA, "Max. load %", "IL max %"};
inline constexpr Field LoadIL1{6, Width::U16, Scale::RuleA, " % ", "IL1 %"};
inline constexpr Field LoadIL2{8, Width::U16, Scale::RuleA, " % ", "IL2 %"};
inline constexpr Field LoadIL3{10, Width::U16, Scale::RuleA, " % ", "IL3 %"};
inline constexpr Field CurrentUnbalance{12, Width::U8, Scale::Raw, " % ", "I unbalance"};
inline constexpr Field ThermalCapLeft{13, Width::U8, Scale::ThermalUsed, " % ", "TC used"};
inline constexpr Field NeutralCurrent{14, Width::U16, Scale::Tenths, " % ", "ILN"};
inline constexpr Field PosSeqCurrent{16, Width::U16, Scale::Raw, "", "I1 pos. seq."};
inline constexpr Field NegSeqCurrent{18, Width::U16, Scale::Raw, "", "I2 neg. seq."};
inline constexpr Field ZeroSeqCurrent{20, Width::U16, Scale::Raw, " % ", "I0 zero seq."};
inline constexpr Field AngleIL1toIL2{22, Width::U16, Scale::RuleA, "Deg.", "IL1 to IL2"};
inline constexpr Field AngleIL2toIL3{24, Width::U16, Scale::RuleA, "Deg.", "IL2 to IL3"};
inline constexpr Field AngleIL3toIL1{26, Width::U16, Scale::RuleA, "Deg.", "IL3 to IL1"};
inline constexpr Field AngleVL1toIL1{28, Width::U16, Scale::RuleA, "Deg.", "VL1 to IL1"};
inline constexpr Field AngleVL2toIL2{30, Width::U16, Scale::RuleA, "Deg.", "VL2 to IL2"};
inline constexpr Field AngleVL3toIL3{32, Width::U16, Scale::RuleA, "Deg.", "VL3 to IL3"};
inline constexpr Field HighestPhaseVoltage{70, Width::U16, Scale::RuleB, "VAC", "VL max"};
inline constexpr Field HighestLineVoltage{70, Width::U16, Scale::LineRuleB, "VAC", "VL max line"};
inline constexpr Field VoltageVL1{72, Width::U16, Scale::RuleB, "VAC", "VL1"};
inline constexpr Field VoltageVL2{74, Width::U16, Scale::RuleB, "VAC", "VL2"};
inline constexpr Field VoltageVL3{76, Width::U16, Scale::RuleB, "VAC", "VL3"};
inline constexpr Field VoltageSymmetry{80, Width::U16, Scale::Raw, " % ", "V symmetry"};
inline constexpr Field LineFrequency{82, Width::U16, Scale::Tenths, "Hz", "Line freq."};
inline constexpr Field VtSelLineInput{84, Width::U16, Scale::Raw, "", "VT line input"};
inline constexpr Field AngleVL1toVL2{86, Width::U16, Scale::RuleA, "Deg.", "VL1 to VL2"};
inline constexpr Field AngleVL2toVL3{88, Width::U16, Scale::RuleA, "Deg.", "VL2 to VL3"};
inline constexpr Field AngleVL3toVL1{90, Width::U16, Scale::RuleA, "Deg.", "VL3 to VL1"};
inline constexpr Field PosSeqVoltage{92, Width::U16, Scale::Raw, " % ", "V1 pos. seq."};
inline constexpr Field NegSeqVoltage{94, Width::U16, Scale::Raw, " % ", "V2 neg. seq."};
inline constexpr Field ZeroSeqVoltage{96, Width::U16, Scale::Raw, " % ", "V0 zero seq."};
inline constexpr Field VoltsPerHertz{98, Width::U16, Scale::Tenths, "V/Hz", "Volt/Hz"};
inline constexpr Field Rofoc{100, Width::U16, Scale::Tenths, "Df/Dt", "ROFOC"};
inline constexpr Field PowerFactor{140, Width::U16, Scale::Hundredths, "", "CosPhi"};
inline constexpr Field EarthLeakage{142, Width::U16, Scale::Raw, "mAmp", "Earth leakage"};
inline constexpr Field InsulationLevel{146, Width::U16, Scale::Raw, "kOhm", "Insulation"};

// --- status words (poll 1) ---
inline constexpr Field StatusWord{148, Width::U16, Scale::Bits, "", "Status"};
inline constexpr Field MaskStatusWord{150, Width::U16, Scale::Bits, "", "Mask status"};
inline constexpr Field SwitchgearStatusWord{154, Width::U16, Scale::Bits, "", "Switchgear status"};
// Harmonic-high flags of IL1, IL2, IL3, VL1, VL2, VL3: one word each, 4 bytes apart.
inline constexpr Field HarmonicHighIL1{156, Width::U16, Scale::Bits, "", "IL1 harm. high"};
inline constexpr uint16_t HarmonicHighStride = 4;
// The twelve TFlagWords words of each kind (see core/flagwords.h).
inline constexpr Field LiveWarningWords{180, Width::U16, Scale::Bits, "", "Warning words"};
inline constexpr Field LiveAlarmWords{204, Width::U16, Scale::Bits, "", "Alarm words"};
inline constexpr Field LiveTripWords{228, Width::U16, Scale::Bits, "", "Trip words"};

// --- poll 2 and 3 ---
inline constexpr Field ActiveLoadLevel{252, Width::U8, Scale::Raw, " % ", "Load level"};
inline constexpr Field CtModuleType{256, Width::U8, Scale::Code, "", "CT module"};
inline constexpr Field CtSecondaryRatio{257, Width::U8, Scale::Raw, "", "CT secondary"};
inline constexpr Field CtPrimaryRatio{258, Width::U16, Scale::Raw, "", "CT primary"};
inline constexpr Field AnaIn1{294, Width::U8, Scale::Tenths, "mA", "Ana in 1"};
inline constexpr Field AnaIn2{295, Width::U8, Scale::Tenths, "mA", "Ana in 2"};
inline constexpr Field AnaOut1{296, Width::U8, Scale::Tenths, "mA", "Ana out 1"};
inline constexpr Field AnaOut2{297, Width::U8, Scale::Tenths, "mA", "Ana out 2"};
// RTD channel n (1 to 12) lies at byte RtdChannelBase + n.
inline constexpr uint16_t RtdChannelBase = 297;
inline constexpr int RtdChannels = 12;
inline constexpr Field HmiBits{318, Width::U16, Scale::Bits, "", "GOT bits"};
inline constexpr Field IntPlcBits{324, Width::U16, Scale::Bits, "", "Int. PLC bits"};
inline constexpr Field ExtPlcBits{330, Width::U16, Scale::Bits, "", "Ext. PLC bits"};
inline constexpr Field FieldInputs{336, Width::U16, Scale::Bits, "", "Field inputs"};
inline constexpr Field RelayOutputs{338, Width::U16, Scale::Bits, "", "Relays, LF, latches"};
inline constexpr Field LogicOutputs{340, Width::U16, Scale::Bits, "", "Logic outputs"};
inline constexpr Field ComparatorBits{342, Width::U16, Scale::Bits, "", "Comparators"};
inline constexpr Field CounterACount{346, Width::U16, Scale::Raw, "", "Counter A"};
inline constexpr Field CounterBCount{348, Width::U16, Scale::Raw, "", "Counter B"};
inline constexpr Field StarterFlags{350, Width::U16, Scale::Bits, "", "Starter flags"};
inline constexpr Field LocalRemoteCommands{352, Width::U16, Scale::Bits, "", "Local/remote cmds"};
inline constexpr Field AutoCommands{354, Width::U16, Scale::Bits, "", "Auto cmds"};
inline constexpr Field MotorStatus{356, Width::U16, Scale::Bits, "", "Motor status"};
inline constexpr Field ClockDay{360, Width::U8, Scale::Raw, "", "Day"};
inline constexpr Field ClockMonth{361, Width::U8, Scale::Raw, "", "Month"};
inline constexpr Field ClockYear{362, Width::U8, Scale::Raw, "", "Year"};
inline constexpr Field ClockSeconds{365, Width::U8, Scale::Raw, "", "Seconds"};
inline constexpr Field ClockMinutes{366, Width::U8, Scale::Raw, "", "Minutes"};
inline constexpr Field ClockHours{367, Width::U8, Scale::Raw, "", "Hours"};
inline constexpr Field FirmwareRevision{370, Width::U8, Scale::Revision, "", "Revision"};
inline constexpr Field SerialNumber{372, Width::S32, Scale::Serial, "", "Ser. No."};
inline constexpr Field Ansi77Warnings1to4{376, Width::U16, Scale::Bits, "", "ANSI 77 warn 1-4"};
inline constexpr Field Ansi77Warnings5to8{378, Width::U16, Scale::Bits, "", "ANSI 77 warn 5-8"};
// Tele meter channel n (1 to 8) at TeleMeterBase + 2 (n - 1), raw.
inline constexpr uint16_t TeleMeterBase = 380;
inline constexpr int TeleMeterChannels = 8;

// --- poll 4 and 5: harmonic distortion ---
inline constexpr Field ThdIL1{500, Width::U16, Scale::Raw, " % ", "THD IL1"};
inline constexpr Field ThdIL2{502, Width::U16, Scale::Raw, " % ", "THD IL2"};
inline constexpr Field ThdIL3{504, Width::U16, Scale::Raw, " % ", "THD IL3"};
inline constexpr Field ThdCurrent{506, Width::U16, Scale::Raw, " % ", "THD I"};
inline constexpr Field ThdCurrentMag{508, Width::S32, Scale::Tenths, " Amp ", "THD I mag."};
inline constexpr Field ThdVL1{512, Width::U16, Scale::Raw, " % ", "THD VL1"};
inline constexpr Field ThdVL2{514, Width::U16, Scale::Raw, " % ", "THD VL2"};
inline constexpr Field ThdVL3{516, Width::U16, Scale::Raw, " % ", "THD VL3"};
inline constexpr Field ThdVoltage{518, Width::U16, Scale::Raw, " % ", "THD V"};
inline constexpr Field ThdVoltageMag{520, Width::S32, Scale::Tenths, " VAC", "THD V mag."};
inline constexpr Field SpectrumIL1{524, Width::U8, Scale::Spectrum, "", "IL1 spectrum"};
inline constexpr Field SpectrumIL2{588, Width::U8, Scale::Spectrum, "", "IL2 spectrum"};
inline constexpr Field SpectrumIL3{652, Width::U8, Scale::Spectrum, "", "IL3 spectrum"};
inline constexpr Field SpectrumVL1{716, Width::U8, Scale::Spectrum, "", "VL1 spectrum"};
inline constexpr Field SpectrumVL2{780, Width::U8, Scale::Spectrum, "", "VL2 spectrum"};
inline constexpr Field SpectrumVL3{844, Width::U8, Scale::Spectrum, "", "VL3 spectrum"};
inline constexpr int SpectrumBarsRead = 10;

// --- poll 6 and 7: statistics ---
inline constexpr Field StatStarts{2000, Width::U16, Scale::Raw, "", "Starts"};
inline constexpr Field StatSuccessfulStarts{2002, Width::U16, Scale::Raw, "", "Successful starts"};
inline constexpr Field StatMaxTcLast10{2006, Width::U8, Scale::Raw, "%", "Max TC 10 starts"};
inline constexpr Field StatLastTc{2007, Width::U8, Scale::Raw, "%", "Last TC at start"};
inline constexpr Field StatLoadDuringStart{2008, Width::U16, Scale::Raw, "%", "Load at start"};
inline constexpr Field StatI1Max{2010, Width::U8, Scale::Raw, "%", "I1 run max"};
inline constexpr Field StatI1Min{2012, Width::U8, Scale::Raw, "%", "I1 run min"};
inline constexpr Field StatI2Max{2014, Width::U8, Scale::Raw, "%", "I2 run max"};
inline constexpr Field StatI2Min{2016, Width::U8, Scale::Raw, "%", "I2 run min"};
inline constexpr Field StatIL1Max{2020, Width::S32, Scale::Tenths, "Amps", "IL1 run max"};
inline constexpr Field StatIL1Dem{2024, Width::S32, Scale::Tenths, "Amps", "IL1 run demand"};
inline constexpr Field StatIL1Min{2028, Width::S32, Scale::Tenths, "Amps", "IL1 run min"};
inline constexpr Field StatIL2Max{2032, Width::S32, Scale::Tenths, "Amps", "IL2 run max"};
inline constexpr Field StatIL2Dem{2036, Width::S32, Scale::Tenths, "Amps", "IL2 run demand"};
inline constexpr Field StatIL2Min{2040, Width::S32, Scale::Tenths, "Amps", "IL2 run min"};
inline constexpr Field StatIL3Max{2044, Width::S32, Scale::Tenths, "Amps", "IL3 run max"};
inline constexpr Field StatIL3Dem{2048, Width::S32, Scale::Tenths, "Amps", "IL3 run demand"};
inline constexpr Field StatIL3Min{2052, Width::S32, Scale::Tenths, "Amps", "IL3 run min"};
inline constexpr Field StatI2divI1Max{2060, Width::U8, Scale::Raw, "%", "I2/I1 max"};
inline constexpr Field StatI2divI1Min{2062, Width::U8, Scale::Raw, "%", "I2/I1 min"};
inline constexpr Field StatVL1Max{2064, Width::U16, Scale::Raw, "VAC", "VL1 run max"};
inline constexpr Field StatVL1Min{2066, Width::U16, Scale::Raw, "VAC", "VL1 run min"};
inline constexpr Field StatVL2Max{2068, Width::U16, Scale::Raw, "VAC", "VL2 run max"};
inline constexpr Field StatVL2Min{2070, Width::U16, Scale::Raw, "VAC", "VL2 run min"};
inline constexpr Field StatVL3Max{2072, Width::U16, Scale::Raw, "VAC", "VL3 run max"};
inline constexpr Field StatVL3Min{2074, Width::U16, Scale::Raw, "VAC", "VL3 run min"};
inline constexpr Field StatV2divV1Max{2080, Width::U8, Scale::Raw, "%", "V2/V1 max"};
inline constexpr Field StatV2divV1Min{2082, Width::U8, Scale::Raw, "%", "V2/V1 min"};
inline constexpr Field StatFreqMax{2084, Width::U16, Scale::Tenths, "Hz", "Freq. max"};
inline constexpr Field StatFreqMin{2086, Width::U16, Scale::Tenths, "Hz", "Freq. min"};
inline constexpr Field StatV1Max{2088, Width::U8, Scale::Raw, "%", "V1 run max"};
inline constexpr Field StatV1Min{2090, Width::U8, Scale::Raw, "%", "V1 run min"};
inline constexpr Field StatV2Max{2092, Width::U8, Scale::Raw, "%", "V2 run max"};
inline constexpr Field StatV2Min{2094, Width::U8, Scale::Raw, "%", "V2 run min"};
inline constexpr Field StatVoltPerHzMax{2100, Width::U16, Scale::Tenths, "Volt/Hz", "Volt/Hz max"};
inline constexpr Field StatVoltPerHzMin{2102, Width::U16, Scale::Tenths, "Volt/Hz", "Volt/Hz min"};
inline constexpr Field StatTripCounter{2104, Width::U16, Scale::Raw, "", "Trip counter"};
inline constexpr Field StatAuxOnHours{2106, Width::U16, Scale::Raw, "", "Aux. powered"};
inline constexpr Field StatDispPfMax{2108, Width::U8, Scale::Hundredths, "CosPi", "Disp. PF max"};
inline constexpr Field StatDispPfMin{2110, Width::U8, Scale::Hundredths, "CosPi", "Disp. PF min"};
inline constexpr Field StatKvaMax{2124, Width::S32, Scale::Tenths, "kVA", "kVA max"};
inline constexpr Field StatKvaDem{2128, Width::S32, Scale::Tenths, "kVA", "kVA demand"};
inline constexpr Field StatKvaMin{2132, Width::S32, Scale::Tenths, "kVA", "kVA min"};
inline constexpr Field StatKwMax{2136, Width::S32, Scale::Tenths, "kWatt", "kW max"};
inline constexpr Field StatKwDem{2140, Width::S32, Scale::Tenths, "kW", "kW demand"};
inline constexpr Field StatKwMin{2144, Width::S32, Scale::Tenths, "kWatt", "kW min"};
inline constexpr Field StatKvarMax{2148, Width::S32, Scale::Tenths, "kVAr", "kVAr max"};
inline constexpr Field StatKvarDem{2152, Width::S32, Scale::Tenths, "kVAr", "kVAr demand"};
inline constexpr Field StatKvarMin{2156, Width::S32, Scale::Tenths, "kVAr", "kVAr min"};
inline constexpr Field StatLoadRunHours{2160, Width::S32, Scale::Tenths, "Hours", "Load running"};
inline constexpr Field StatLoadRunOnLoadHours{2164, Width::S32, Scale::Tenths, "Hours", "Running on load"};
inline constexpr Field StatAvailableHours{2168, Width::S32, Scale::Tenths, "Hours", "Available"};
inline constexpr Field StatKvaConsumed{2172, Width::S32, Scale::Tenths, "kVA.h", "kVA.h"};
inline constexpr Field StatKwConsumed{2176, Width::S32, Scale::Tenths, "kW.h", "kW.h"};

// Every named field above, in image order of the polls.
std::span<const Field> allFields();

// --- readers ---

// The stored value: unsigned for one and two bytes, signed for four.
int64_t raw(const TRegisterImage& img, const Field& f);

// The value as its page shows it. An Rtd field reads as a platinum channel here (pages that
// know the channel's sensor type use rtdText); Bits, Code and Spectrum fields print their
// raw value.
QString text(const TRegisterImage& img, const Field& f, const Model& m = {});

// The text a page shows for the field while the port is closed, by its format:
// "0", "0.0" or "0.00".
QString zeroText(const Field& f);

// --- the rules, for readers that hold the value already ---
// Rule A: per-cent currents and angles.
bool ruleAOneDecimal(uint16_t productId);
QString ruleA(uint16_t value, uint16_t productId);
// Rule B: phase voltages, and the line value of the highest phase voltage.
bool ruleBOneDecimal(const Model& m);
QString ruleB(uint16_t value, const Model& m);
QString lineRuleB(uint16_t value, const Model& m);
// Thermal capacity used: 100 minus the thermal capacity left.
QString thermalUsed(uint8_t left);
// Firmware revision and serial number.
QString revisionText(uint8_t b);
QString serialText(int32_t v);
// RTD channel n (1 to 12): the field, and its text and unit for the channel's sensor type
// (type index 0 or 1, or no selection, are the platinum types in degrees, 2 or more ohms).
Field rtdChannel(int n);
bool rtdInDegrees(int typeIndex);
int32_t rtdValue(uint8_t b, int typeIndex);
QString rtdText(uint8_t b, int typeIndex);
const char* rtdUnit(int typeIndex);
// Tele meter channel n (1 to 8).
Field teleMeterChannel(int n);
// Bar i of a spectrum: the low byte of the register at base + 2i.
uint8_t spectrumBar(const TRegisterImage& img, const Field& spectrum, int i);
// The summary alarm and trip states: any byte of the twelve live alarm (trip) words set.
bool anyAlarm(const TRegisterImage& img);
bool anyTrip(const TRegisterImage& img);

} // namespace ActValRegisterMap
