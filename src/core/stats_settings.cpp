// Statistics rows (bytes 10002-10079: the reset request, the demand interval, the demand
// levels and trip delays) and calibration rows (bytes 32004-32015, shown only: the relay
// reports them and nothing writes them back).
#include <string>

#include "core/protblock.h"
#include "core/settingrows.h"
#include "core/settingstable.h"

namespace {

constexpr const char* StatsPage = "panStatisticConfig";
constexpr const char* CalPage = "panCalibration";

constexpr const char* IntervalItems[] = {"1 Sec",  "4 Sec",    "16 Sec",   "64 Sec", "4 Min",   "17 Min",
                                         "1 Hour", "4 Hours", "18 Hours", "3 Days", "12 Days", "48 Days"};

// The eight demand values in image order: the control's stem, the caption, the unit, the
// stem of its compile lines and whether it is a current (10..500000 A) or a power value.
struct Demand {
    const char* stem;
    const char* caption;
    const char* unit;
    const char* line;
    bool current;
};
constexpr Demand Demands[] = {
    {"kW_", "kW demand", "kW", "kWatt", false},
    {"kVAr", "kVAr demand", "kVAr", "kVAr", false},
    {"kVA_", "kVA demand", "kVA", "kVA", false},
    {"Current", "Current demand", "A", "Current", true},
    {"kW_Peak", "kW peak demand", "kW", "kWatt peak", false},
    {"kVArPeak", "kVAr peak demand", "kVAr", "kVAr peak", false},
    {"kVA_Peak", "kVA peak demand", "kVA", "kVA peak", false},
    {"CurrentPeak", "Current peak demand", "A", "Current peak", true},
};

const char* keep(const std::string& s) { return SettingRows::keep(s); }

void demandLevel(SettingRows& t, const Demand& d, const char* kind, uint16_t offset, const char* caption)
{
    t.spin(keep(std::string("seStatistic_") + d.stem + "Demand" + kind + "Lev"), caption, offset, Width::DWord,
           d.current ? 10 : 1, d.current ? 500000 : 400000000, 400, d.unit,
           keep(std::string(d.line) + " demand " + (kind[0] == 'W' ? "warning" : "trip") + " level out of range"));
}

void statistics(SettingRows& t)
{
    // The reset request, register 5001: a bit per box. The breaker wear box stands on the
    // breaker page, made there by its page layout.
    t.on(StatsPage, " Reset statistics ");
    t.check("checkboxStatisticResetDemands", "Reset demands", StatsResetMask, 0);
    t.check("checkboxStatisticResetMaximums", "Reset maximums", StatsResetMask, 1);
    t.check("checkboxStatisticResetMinimums", "Reset minimums", StatsResetMask, 2);
    t.check("checkboxStatisticResetStartCounters", "Reset start counters", StatsResetMask, 3);
    t.check("checkboxStatisticResetMaxTC_Used", "Reset maximum TC used", StatsResetMask, 4);
    t.check("checkboxStatisticResetTripCounter", "Reset trip counter", StatsResetMask, 5);
    t.check("checkboxStatisticResetHourCounter", "Reset hour counter", StatsResetMask, 6);
    t.check("checkboxStatisticResetPowerUpCounter", "Reset power up counter", StatsResetMask, 7);
    t.check("checkboxStatisticResetConsumptionCounter", "Reset consumption counters", StatsResetMask, 8);
    t.on(protpage::PageBreaker, " Breaker wear ");
    t.check("checkboxCTMB1_BW_ResetOppCount", "Reset number of operation to maximum", StatsResetMask, 9)
        .flag(SettingFlag::NoLayout);

    t.on(StatsPage, " Demand time interval ");
    t.combo("comboxStatisticTimeIntervalSel", "Demand time interval", 10004, Width::Byte, IntervalItems,
            "Demand duration window out of range");

    t.group(" Warning levels ");
    for (int k = 0; k < 8; ++k)
        demandLevel(t, Demands[k], "Warn", uint16_t(10008 + 4 * k), Demands[k].caption);

    // Each trip level with its delay, as the page lists them.
    t.group(" Trip levels and time ");
    for (int k = 0; k < 8; ++k) {
        const Demand& d = Demands[k];
        demandLevel(t, d, "Trip", uint16_t(10040 + 4 * k), keep(std::string(d.caption) + " trip level"));
        t.spin(keep(std::string("seStatistic_") + d.stem + "DemandTripDel"), keep(std::string(d.caption) + " trip delay"),
               uint16_t(10072 + k), Width::Byte, 0, 60, 60, "min",
               keep(std::string(d.line) + " demand trip delay out of range"));
        // The delays go in pairs, one progress step each.
        if (k % 2 == 1)
            t.flag(SettingFlag::JoinStep);
    }
}

void calibration(SettingRows& t)
{
    // Two boxes of the same caption: the second is laid out under a name of its own and
    // takes the shared caption afterwards (statspages.cpp).
    t.on(CalPage, CalCodeGroup);
    t.layoutOnly(SettingKind::Spin, "seditCal_Password", "Code", 0, 9999, 0);
    t.layoutOnly(SettingKind::Check, "checkboxCal_RstEventRec", "Reset event record");
    t.on(CalPage, CalFactorGroup);
    struct Factor {
        const char* name;
        const char* caption;
        int fallback;
    };
    static constexpr Factor factors[] = {
        {"seditCal_IL1", "IL1 calibration factor", 100}, {"seditCal_IL2", "IL2 calibration factor", 100},
        {"seditCal_IL3", "IL3 calibration factor", 0},   {"seditCal_VL1", "VL1 calibration factor", 0},
        {"seditCal_VL2", "VL2 calibration factor", 0},   {"seditCal_VL3", "VL3 calibration factor", 0},
        {"seditCal_EL", "EL calibration factor", 0},
    };
    for (int k = 0; k < 7; ++k)
        t.spin(factors[k].name, factors[k].caption, uint16_t(32004 + k), Width::Byte, 50, 150, factors[k].fallback, "",
               nullptr)
            .flag(SettingFlag::DecodeOnly);
    t.spin("seditCal_SerialNum", "Serial number", 32012, Width::DWord, 0, 99999999, 0, "", nullptr)
        .flag(SettingFlag::DecodeOnly);
}

} // namespace

std::span<const SettingDef> statisticsSettings()
{
    static const std::vector<SettingDef> rows = [] {
        SettingRows t;
        statistics(t);
        return t.take();
    }();
    return rows;
}

std::span<const SettingDef> calibrationSettings()
{
    static const std::vector<SettingDef> rows = [] {
        SettingRows t;
        calibration(t);
        return t.take();
    }();
    return rows;
}
