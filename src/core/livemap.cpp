#include "core/livemap.h"

#include <array>

#include "core/format.h"

namespace ActValRegisterMap {

namespace {
const std::array kAll{
    HighestLoad,
    LoadIL1,
    LoadIL2,
    LoadIL3,
    CurrentUnbalance,
    ThermalCapLeft,
    NeutralCurrent,
    PosSeqCurrent,
    NegSeqCurrent,
    ZeroSeqCurrent,
    AngleIL1toIL2,
    AngleIL2toIL3,
    AngleIL3toIL1,
    AngleVL1toIL1,
    AngleVL2toIL2,
    AngleVL3toIL3,
    HighestPhaseVoltage,
    HighestLineVoltage,
    VoltageVL1,
    VoltageVL2,
    VoltageVL3,
    VoltageSymmetry,
    LineFrequency,
    VtSelLineInput,
    AngleVL1toVL2,
    AngleVL2toVL3,
    AngleVL3toVL1,
    PosSeqVoltage,
    NegSeqVoltage,
    ZeroSeqVoltage,
    VoltsPerHertz,
    Rofoc,
    PowerFactor,
    EarthLeakage,
    InsulationLevel,
    StatusWord,
    MaskStatusWord,
    SwitchgearStatusWord,
    HarmonicHighIL1,
    LiveWarningWords,
    LiveAlarmWords,
    LiveTripWords,
    ActiveLoadLevel,
    CtModuleType,
    CtSecondaryRatio,
    CtPrimaryRatio,
    AnaIn1,
    AnaIn2,
    AnaOut1,
    AnaOut2,
    HmiBits,
    IntPlcBits,
    ExtPlcBits,
    FieldInputs,
    RelayOutputs,
    LogicOutputs,
    ComparatorBits,
    CounterACount,
    CounterBCount,
    StarterFlags,
    LocalRemoteCommands,
    AutoCommands,
    MotorStatus,
    ClockDay,
    ClockMonth,
    ClockYear,
    ClockSeconds,
    ClockMinutes,
    ClockHours,
    FirmwareRevision,
    SerialNumber,
    Ansi77Warnings1to4,
    Ansi77Warnings5to8,
    ThdIL1,
    ThdIL2,
    ThdIL3,
    ThdCurrent,
    ThdCurrentMag,
    ThdVL1,
    ThdVL2,
    ThdVL3,
    ThdVoltage,
    ThdVoltageMag,
    SpectrumIL1,
    SpectrumIL2,
    SpectrumIL3,
    SpectrumVL1,
    SpectrumVL2,
    SpectrumVL3,
    StatStarts,
    StatSuccessfulStarts,
    StatMaxTcLast10,
    StatLastTc,
    StatLoadDuringStart,
    StatI1Max,
    StatI1Min,
    StatI2Max,
    StatI2Min,
    StatIL1Max,
    StatIL1Dem,
    StatIL1Min,
    StatIL2Max,
    StatIL2Dem,
    StatIL2Min,
    StatIL3Max,
    StatIL3Dem,
    StatIL3Min,
    StatI2divI1Max,
    StatI2divI1Min,
    StatVL1Max,
    StatVL1Min,
    StatVL2Max,
    StatVL2Min,
    StatVL3Max,
    StatVL3Min,
    StatV2divV1Max,
    StatV2divV1Min,
    StatFreqMax,
    StatFreqMin,
    StatV1Max,
    StatV1Min,
    StatV2Max,
    StatV2Min,
    StatVoltPerHzMax,
    StatVoltPerHzMin,
    StatTripCounter,
    StatAuxOnHours,
    StatDispPfMax,
    StatDispPfMin,
    StatKvaMax,
    StatKvaDem,
    StatKvaMin,
    StatKwMax,
    StatKwDem,
    StatKwMin,
    StatKvarMax,
    StatKvarDem,
    StatKvarMin,
    StatLoadRunHours,
    StatLoadRunOnLoadHours,
    StatAvailableHours,
    StatKvaConsumed,
    StatKwConsumed,
};
} // namespace

std::span<const Field> allFields() { return kAll; }

int64_t raw(const TRegisterImage& img, const Field& f)
{
    switch (f.width) {
    case Width::U8:
        return img.u8(f.offset);
    case Width::U16:
        return img.u16(f.offset);
    case Width::S32:
        return int32_t(img.u32(f.offset));
    }
    return 0;
}

bool ruleAOneDecimal(uint16_t productId) { return productId > 20; }

QString ruleA(uint16_t value, uint16_t productId)
{
    return ruleAOneDecimal(productId) ? qv::fmt::tenths(value) : qv::fmt::dec(value);
}

bool ruleBOneDecimal(const Model& m) { return m.vtSelLineInp < 8000 && m.productId > 20; }

QString ruleB(uint16_t value, const Model& m)
{
    return ruleBOneDecimal(m) ? qv::fmt::tenths(value) : qv::fmt::dec(value);
}

// The line value is the phase value times 1.7321, worked out exactly as value * 17321 / 10000.
QString lineRuleB(uint16_t value, const Model& m)
{
    const int64_t product = int64_t(value) * 17321; // ten-thousandths of the line value
    if (ruleBOneDecimal(m))
        return qv::fmt::scaled(product, 100000, 1);
    // Whole volts, ties to even. Phase values above 37,836 give line values beyond 65,535;
    // they are shown as they are, not folded into 16 bits.
    return qv::fmt::dec(qv::fmt::roundHalfEven(product, 10000));
}

// The relay never reports more than 100 % left; should it do so, the page shows the
// negative difference rather than a number folded into 16 bits.
QString thermalUsed(uint8_t left) { return qv::fmt::dec(100 - int(left)); }

QString revisionText(uint8_t b)
{
    return qv::fmt::decPad(b >> 4, 2) + QChar(u'a' + (b & 0x0F));
}

QString serialText(int32_t v) { return qv::fmt::decPad(v, 8); }

Field rtdChannel(int n)
{
    return Field{uint16_t(RtdChannelBase + n), Width::U8, Scale::Rtd, "DegC / Ohm", "RTD"};
}

bool rtdInDegrees(int typeIndex) { return typeIndex < 2; }

int32_t rtdValue(uint8_t b, int typeIndex)
{
    return rtdInDegrees(typeIndex) ? int32_t(b) - 30 : int32_t(b) * 10;
}

QString rtdText(uint8_t b, int typeIndex) { return qv::fmt::dec(rtdValue(b, typeIndex)); }

const char* rtdUnit(int typeIndex) { return rtdInDegrees(typeIndex) ? "DegC" : "Ohm"; }

Field teleMeterChannel(int n)
{
    return Field{uint16_t(TeleMeterBase + 2 * (n - 1)), Width::U16, Scale::Raw, "", "Tele meter"};
}

uint8_t spectrumBar(const TRegisterImage& img, const Field& spectrum, int i)
{
    return img.u8(spectrum.offset + 2 * i);
}

static bool anyByte(const TRegisterImage& img, uint16_t from, uint16_t count)
{
    for (uint16_t i = 0; i < count; ++i)
        if (img[from + i])
            return true;
    return false;
}

bool anyAlarm(const TRegisterImage& img) { return anyByte(img, LiveAlarmWords.offset, 24); }

bool anyTrip(const TRegisterImage& img) { return anyByte(img, LiveTripWords.offset, 24); }

QString text(const TRegisterImage& img, const Field& f, const Model& m)
{
    const int64_t v = raw(img, f);
    switch (f.scale) {
    case Scale::Tenths:
        return qv::fmt::tenths(v);
    case Scale::Hundredths:
        return qv::fmt::hundredths(v);
    case Scale::RuleA:
        return ruleA(uint16_t(v), m.productId);
    case Scale::RuleB:
        return ruleB(uint16_t(v), m);
    case Scale::LineRuleB:
        return lineRuleB(uint16_t(v), m);
    case Scale::ThermalUsed:
        return thermalUsed(uint8_t(v));
    case Scale::Rtd:
        return rtdText(uint8_t(v), 0);
    case Scale::Revision:
        return revisionText(uint8_t(v));
    case Scale::Serial:
        return serialText(int32_t(v));
    case Scale::Raw:
    case Scale::Bits:
    case Scale::Code:
    case Scale::Spectrum:
        break;
    }
    return qv::fmt::dec(v);
}

QString zeroText(const Field& f)
{
    switch (f.scale) {
    case Scale::Tenths:
        return QStringLiteral("0.0");
    case Scale::Hundredths:
        return QStringLiteral("0.00");
    default:
        return QStringLiteral("0");
    }
}

} // namespace ActValRegisterMap
