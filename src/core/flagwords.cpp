#include "core/flagwords.h"

#include <cstring>

TFlagWords TFlagWords::read(const TRegisterImage& img, std::size_t base)
{
    TFlagWords f;
    for (int k = 0; k < Count; ++k)
        f.w[std::size_t(k)] = img.u16(base + 2 * std::size_t(k));
    return f;
}

namespace FlagWords {

namespace {
using G = Group;

constexpr Function kFunctions[] = {
    // word 0: load
    {0, 0, "Overload", "ledWAT_Overload", "CTMB1_OC_", G::Load},
    {0, 1, "Unbalance", "ledWAT_Unbalance", "CTMB1_IL_Unba", G::Load},
    {0, 2, "Single phase", "ledWAT_SinglePhase", "CTMB1_IL_SinglePhase", G::Load},
    {0, 3, "", nullptr, nullptr, G::Load}, // positive sequence load: recorded only
    {0, 4, "Negative sequence load", "ledWAT_NegSeqLoad", "CTMB1_IL_NegSeq", G::Load},
    {0, 5, "Zero sequence load", "ledWAT_ZerSeqLoad", "CTMB1_IL_ZeroSeq", G::Load},
    {0, 7, "THD I magnitude", "ledWAT_THD_I_Mag", "CTMB1_IL_THD_Mag", G::Load},
    {0, 8, "Minimum load", "ledWAT_MinimumLoad", "CTMB1_MinLoad", G::Load},
    {0, 9, "Short circuit", "ledWAT_ShortCircuit", "CTMB1_SC_", G::Load},
    {0, 10, "Running stall", "ledWAT_RunStall", "CTMB1_RS_", G::Load},
    {0, 11, "THD I percentage", "ledWAT_THD_I_Per", "CTMB1_IL_THD_Per", G::Load},
    {0, 12, "Vectorial stall", "ledWAT_VectStall", "CTMB1_VectStall", G::Load},
    {0, 13, "Unauthorized load", "ledWAT_UnauthorizedLoad", "CTMB1_UnauthLoad", G::Load},
    // word 1: demands
    {1, 12, "kWatt demand exceeded", "ledWATkWattDemExceeded", "CTMB1_kWattDemExc", G::Load},
    {1, 13, "kVAr demand exceeded", "ledWATkVArDemExceeded", "CTMB1_kVArDemExc", G::Load},
    {1, 14, "kVA demand exceeded", "ledWATkVA_DemExceeded", "CTMB1_kVA_DemExc", G::Load},
    {1, 15, "Current demand exceeded", "ledWAT_CurrentDemExceeded", "CTMB1_LoadDemExc", G::Load},
    // word 2: voltage
    {2, 0, "Over voltage", "ledWAT_OverVoltage", "CTMB1_OV_", G::Voltage},
    {2, 1, "Under voltage", "ledWAT_UnderVoltage", "CTMB1_UV_", G::Voltage},
    {2, 2, "Voltage symmetry", "ledWAT_VoltageSymmetry", "CTMB1_VoltSym", G::Voltage},
    {2, 3, "Under frequency", "ledWAT_UnderFreq", "CTMB1_UnderFreq", G::Voltage},
    {2, 4, "Over frequency", "ledWAT_OverFreq", "CTMB1_OverFreq", G::Voltage},
    {2, 5, "Minimum Volt/Hz", "ledWAT_VoltPerHzMin", "CTMB1_MinVoltPerHz", G::Voltage},
    {2, 6, "Maximum Volt/Hz", "ledWAT_VoltPerHzMax", "CTMB1_MaxVoltPerHz", G::Voltage},
    {2, 7, "ROFOC", "ledWAT_ROFOC_", "CTMB1_ROFOC_", G::Voltage},
    {2, 8, "Volt. phase rotation", "ledWAT_VoltPhaseRot", "CTMB1_VoltPhaseRot", G::Voltage},
    {2, 12, "THD V percentage", "ledWAT_THD_V_Per", "CTMB1_THD_V_Per", G::Voltage},
    {2, 13, "THD V magnitude", "ledWAT_THD_V_Mag", "CTMB1_THD_V_Mag", G::Voltage},
    // word 3: loss of potential and peak demands
    {3, 9, "LOP Volt. loss", "ledWAT_LOP", "CTMB1_LOP_", G::Voltage},
    {3, 11, "kWatt peak demand", "ledWATkWattPeakDemExceeded", "CTMB1_kWattPeakDemExc", G::Load},
    {3, 12, "kVAr peak demand", "ledWATkVArPeakDemExceeded", "CTMB1_kVArPeakDemExc", G::Load},
    {3, 13, "kVA peak demand", "ledWATkVA_PeakDemExceeded", "CTMB1_kVA_PeakDemExc", G::Load},
    {3, 14, "Current peak demand", "ledWAT_CurrentPeakDemExceeded", "CTMB1_IL_PeakDemExc", G::Load},
    // word 4: earth
    {4, 2, "Earth leakage", "ledWAT_EarthLeakage", "_EarthLeak", G::Earth},
    {4, 3, "Earh fault", "ledWAT_EarthFault", "_EarthFault", G::Earth},
    {4, 4, "Insulation failure", "ledWAT_InsulationFail", "_InsLockOut", G::Earth},
    // word 5: speed switches
    {5, 0, "Speed switch 1", "ledWAT_SpeedSwitch1", "SW1_", G::Load},
    {5, 1, "Speed switch 2", "ledWAT_SpeedSwitch2", "SW2_", G::Load},
    // word 6: monitors and modules
    {6, 0, "Trip monitor", "ledWAT_TripMonitor", "TripMon", G::Switchgear},
    {6, 1, "MCCB monitor", "ledWAT_MCCBMonitor", "MCCB_Mon", G::Switchgear},
    {6, 2, "IO expander disconnect", "ledWAT_IO_ExpDisc", "IO_ExpDisc", G::System},
    {6, 3, "RTD 04 disconnect", "ledWAT_RTD04Disc", "RTD4_Disc", G::System},
    {6, 4, "Int. Comms. disconnect", "ledWAT_IntCommsDisc", "IntCommsDisc", G::System},
    {6, 5, "Ana 4 to 20mA disconnect", "ledWAT_4to20Disc", "Ana4to20mA_Disc", G::System},
    {6, 6, "MMI disconnect", "ledWAT_MMI_Disc", "MMI_Disc", G::System},
    {6, 7, "Ext. Comms. disconnect", "ledWAT_ExtCommsDisc", "ExtCommsDisc", G::System},
    {6, 8, "CTMB mod disconnect", "ledWAT_CT_ModDisc", "CT1_Disc", G::System},
    {6, 9, "CBCT Disconnect", "ledWAT_CBCT_Disc", nullptr, G::System},
    {6, 11, "Frozen contact", "ledWAT_FrozenContact", "FZ_", G::Switchgear},
    {6, 12, "Breaker wear", "labWAT_BreakerWear", "BreakerWear", G::Switchgear},
    {6, 13, "Lockout active", "ledWAT_LockoutAct", "LockOutAct", G::Switchgear},
    {6, 14, "Emergency stop active", "ledWAT_EmergencyStopAct", "EmgStopAct", G::Switchgear},
    {6, 15, "RTD 08 disconnect", "ledWAT_RTD08Disc", "RTD8_Disc", G::System},
    // word 7: analogue channels, then RTD 1 to 4
    {7, 0, "Input 1 high", "ledWAT_AnaIn1Hi", "AnaInp1_High", G::Analog},
    {7, 1, "Input 1 low", "ledWAT_AnaIn1Lo", "AnaInp1_Low", G::Analog},
    {7, 2, "Input 2 high", "ledWAT_AnaIn2Hi", "AnaInp2_High", G::Analog},
    {7, 3, "Input 2 low", "ledWAT_AnaIn2Lo", "AnaInp2_Low", G::Analog},
    {7, 4, "Output 1 high", "ledWAT_AnaOut1Hi", "AnaOut1_High", G::Analog},
    {7, 5, "Output 1 low", "ledWAT_AnaOut1Lo", "AnaOut1_Low", G::Analog},
    {7, 6, "Output 2 high", "ledWAT_AnaOut2Hi", "AnaOut2_High", G::Analog},
    {7, 7, "Output 2 low", "ledWAT_AnaOut2Lo", "AnaOut2_Low", G::Analog},
    {7, 8, "RTD 1 high", "ledWAT_RTD01Hi", "RTD01_High", G::Rtd},
    {7, 9, "RTD 1 low", "ledWAT_RTD01Lo", "RTD01_Low", G::Rtd},
    {7, 10, "RTD 2 high", "ledWAT_RTD02Hi", "RTD02_High", G::Rtd},
    {7, 11, "RTD 2 low", "ledWAT_RTD02Lo", "RTD02_Low", G::Rtd},
    {7, 12, "RTD 3 high", "ledWAT_RTD03Hi", "RTD03_High", G::Rtd},
    {7, 13, "RTD 3 low", "ledWAT_RTD03Lo", "RTD03_Low", G::Rtd},
    {7, 14, "RTD 4 high", "ledWAT_RTD04Hi", "RTD04_High", G::Rtd},
    {7, 15, "RTD 4 low", "ledWAT_RTD04Lo", "RTD04_Low", G::Rtd},
    // word 8: RTD 5 to 12
    {8, 0, "RTD 5 high", "ledWAT_RTD05Hi", "RTD05_High", G::Rtd},
    {8, 1, "RTD 5 low", "ledWAT_RTD05Lo", "RTD05_Low", G::Rtd},
    {8, 2, "RTD 6 high", "ledWAT_RTD06Hi", "RTD06_High", G::Rtd},
    {8, 3, "RTD 6 low", "ledWAT_RTD06Lo", "RTD06_Low", G::Rtd},
    {8, 4, "RTD 7 high", "ledWAT_RTD07Hi", "RTD07_High", G::Rtd},
    {8, 5, "RTD 7 low", "ledWAT_RTD07Lo", "RTD07_Low", G::Rtd},
    {8, 6, "RTD 8 high", "ledWAT_RTD08Hi", "RTD08_High", G::Rtd},
    {8, 7, "RTD 8 low", "ledWAT_RTD08Lo", "RTD08_Low", G::Rtd},
    {8, 8, "RTD 9 high", "ledWAT_RTD09Hi", "RTD09_High", G::Rtd},
    {8, 9, "RTD 9 low", "ledWAT_RTD09Lo", "RTD09_Low", G::Rtd},
    {8, 10, "RTD 10 high", "ledWAT_RTD10Hi", "RTD10_High", G::Rtd},
    {8, 11, "RTD 10 low", "ledWAT_RTD10Lo", "RTD10_Low", G::Rtd},
    {8, 12, "RTD 11 high", "ledWAT_RTD11Hi", "RTD11_High", G::Rtd},
    {8, 13, "RTD 11 low", "ledWAT_RTD11Lo", "RTD11_Low", G::Rtd},
    {8, 14, "RTD 12 high", "ledWAT_RTD12Hi", "RTD12_High", G::Rtd},
    {8, 15, "RTD 12 low", "ledWAT_RTD12Lo", "RTD12_Low", G::Rtd},
    // word 9: switchgear controller and custom trips
    {9, 0, "Starts per hour", "ledWAT_StartsPerHour", "StartPerHr", G::Switchgear},
    {9, 1, "Execution fault", "ledWAT_ExecutionFault", "ExeFault", G::Switchgear},
    {9, 2, "Feedback fault", "ledWAT_FeedbackFault", "FeedFault", G::Switchgear},
    {9, 3, "Load settings error", "ledWAT_LoadSetErr", "LoadSet", G::Switchgear, "ledWAT_LoadSetErrFault"},
    {9, 4, "Trip input 1", "ledWAT_CustTrip1", "_CustTrip1", G::CustomTrips},
    {9, 5, "Trip input 2", "ledWAT_CustTrip2", "_CustTrip2", G::CustomTrips},
    {9, 6, "Trip input 3", "ledWAT_CustTrip3", "_CustTrip3", G::CustomTrips},
    {9, 7, "Trip input 4", "ledWAT_CustTrip4", "_CustTrip4", G::CustomTrips},
    // word 11: ANSI 77 channels, over (high high) and under (low low)
    {11, 0, "Ch 1 high, high", "ledWAT_ANSI77O_Ch1HiHi", "CTMB1_ANSI77OCh1HiHi_", G::Ansi77},
    {11, 1, "Ch 1 low, low", "ledWAT_ANSI77U_Ch1LoLo", "CTMB1_ANSI77UCh1LoLo_", G::Ansi77},
    {11, 2, "Ch 2 high, high", "ledWAT_ANSI77O_Ch2HiHi", "CTMB1_ANSI77OCh2HiHi_", G::Ansi77},
    {11, 3, "Ch 2 low, low", "ledWAT_ANSI77U_Ch2LoLo", "CTMB1_ANSI77UCh2LoLo_", G::Ansi77},
    {11, 4, "Ch 3 high, high", "ledWAT_ANSI77O_Ch3HiHi", "CTMB1_ANSI77OCh3HiHi_", G::Ansi77},
    {11, 5, "Ch 3 low, low", "ledWAT_ANSI77U_Ch3LoLo", "CTMB1_ANSI77UCh3LoLo_", G::Ansi77},
    {11, 6, "Ch 4 high, high", "ledWAT_ANSI77O_Ch4HiHi", "CTMB1_ANSI77OCh4HiHi_", G::Ansi77},
    {11, 7, "Ch 4 low, low", "ledWAT_ANSI77U_Ch4LoLo", "CTMB1_ANSI77UCh4LoLo_", G::Ansi77},
    {11, 8, "Ch 5 high, high", "ledWAT_ANSI77O_Ch5HiHi", "CTMB1_ANSI77OCh5HiHi_", G::Ansi77},
    {11, 9, "Ch 5 low, low", "ledWAT_ANSI77U_Ch5LoLo", "CTMB1_ANSI77UCh5LoLo_", G::Ansi77},
    {11, 10, "Ch 6 high, high", "ledWAT_ANSI77O_Ch6HiHi", "CTMB1_ANSI77OCh6HiHi_", G::Ansi77},
    {11, 11, "Ch 6 low, low", "ledWAT_ANSI77U_Ch6LoLo", "CTMB1_ANSI77UCh6LoLo_", G::Ansi77},
    {11, 12, "Ch 7 high, high", "ledWAT_ANSI77O_Ch7HiHi", "CTMB1_ANSI77OCh7HiHi_", G::Ansi77},
    {11, 13, "Ch 7 low, low", "ledWAT_ANSI77U_Ch7LoLo", "CTMB1_ANSI77UCh7LoLo_", G::Ansi77},
    {11, 14, "Ch 8 high, high", "ledWAT_ANSI77O_Ch8HiHi", "CTMB1_ANSI77OCh8HiHi_", G::Ansi77},
    {11, 15, "Ch 8 low, low", "ledWAT_ANSI77U_Ch8LoLo", "CTMB1_ANSI77UCh8LoLo_", G::Ansi77},
};
} // namespace

std::span<const Function> functions() { return kFunctions; }

int liveTripBit(const Function& f)
{
    if (f.word == LiveTripPeakDemandWord && f.bit >= PeakDemandFirstBit
        && f.bit < PeakDemandFirstBit + PeakDemandFlags)
        return f.bit - PeakDemandFirstBit + LiveTripPeakDemandFirstBit;
    return f.bit;
}

bool hasLeds(const Function& f) { return f.led != nullptr; }

bool isAnsi77(const Function& f) { return f.group == Group::Ansi77; }

static QString ledName(const Function& f, const char* suffix)
{
    return f.led ? QLatin1String(f.led) + QLatin1String(suffix) : QString();
}

QString warnLed(const Function& f) { return isAnsi77(f) ? QString() : ledName(f, "Warn"); }

QString alarmLed(const Function& f) { return ledName(f, isAnsi77(f) ? "Af" : "Alarm"); }

QString tripLed(const Function& f)
{
    if (f.tripLed)
        return QLatin1String(f.tripLed);
    return ledName(f, isAnsi77(f) ? "Tf" : "Trip");
}

QString rowLabel(const Function& f)
{
    if (!f.led)
        return {};
    return QLatin1String("lab") + QLatin1String(f.led + 3);
}

QString alarmMaskLed(const Function& f)
{
    return f.maskStem ? QLatin1String("ledLog") + QLatin1String(f.maskStem) + QLatin1String("AlarmMaskEn")
                      : QString();
}

QString tripMaskLed(const Function& f)
{
    return f.maskStem ? QLatin1String("ledLog") + QLatin1String(f.maskStem) + QLatin1String("TripMaskEn")
                      : QString();
}

} // namespace FlagWords
