/*
 * Gives each settings page its panel name, which the setting rows pass to SettingRows::on, and
 * gives the byte addresses of the protection-block words whose bits several pages share; words are
 * two bytes apart, so word k of a family sits at its base plus 2k.
 */
#pragma once
// The protection block as the rows and the page layouts share it: the page panels its
// settings stand on and the words whose bits several pages show.
#include <cstdint>

namespace protpage {

inline constexpr const char* PageAnalog = "panAnalogModuleConfig";
inline constexpr const char* PageAnsi50N = "panProtCTMB_ANSI50N";
inline constexpr const char* PageAnsi77 = "panProtCTMB_ANSI77";
inline constexpr const char* PageBreaker = "panProtCTMB_ANSI50BF";
inline constexpr const char* PageCtModule = "panProtCTMB_Setting";
inline constexpr const char* PageDemands = "panProtDemandsEn";
inline constexpr const char* PageEarth = "panProtCTMB_ANSI50G";
inline constexpr const char* PageExtComms = "panExtComms";
inline constexpr const char* PageInsulation = "panProtCTMB_ANSI64";
inline constexpr const char* PageIntComms = "panIntComms";
inline constexpr const char* PageIoExp = "panIO_ModInpRelConf";
inline constexpr const char* PageLossOfPower = "panProtCTMB_ANSILOP";
inline constexpr const char* PageMonitor = "panProtCTMB_ANSI74TC";
inline constexpr const char* PageOverFreq = "panProtCTMB_ANSI81O";
inline constexpr const char* PageOverVolt = "panProtCTMB_ANSI59";
inline constexpr const char* PagePowerFactor = "panProtCTMB_ANSI55";
inline constexpr const char* PageRateOfFreq = "panProtCTMB_ANSI81R";
inline constexpr const char* PageRelayMap = "panLogicRelayMapFunctions";
inline constexpr const char* PageReset = "panProtCTMB_UserResetMask";
inline constexpr const char* PageRtdEnables = "panProtRTD_WarnTripEn";
inline constexpr const char* PageShortCircuit = "panProtCTMB_ANSI50P";
inline constexpr const char* PageStall = "panProtCTMB_ANSI51";
inline constexpr const char* PageStartsPerHour = "panProtCTMB_ANSI66";
inline constexpr const char* PageThd = "panProtTHD_Setting";
inline constexpr const char* PageThermal = "panProtCTMB_ANSI51P";
inline constexpr const char* PageUnbalance = "panProtCTMB_ANSI46";
inline constexpr const char* PageUnderCurrent = "panProtCTMB_ANSI37";
inline constexpr const char* PageUnderFreq = "panProtCTMB_ANSI81U";
inline constexpr const char* PageUnderVolt = "panProtCTMB_ANSI27";
inline constexpr const char* PageUserInd = "panLogicUserInd";
inline constexpr const char* PageUserTrip = "panProtCTMB_UserTrip";
inline constexpr const char* PageVoltPerHz = "panProtCTMB_ANSI24";
inline constexpr const char* PageVoltSym = "panProtCTMB_ANSI47";
inline constexpr const char* PageZone = "panProtBlockProtection";


// Words of the protection block.
inline constexpr uint16_t ResetMaskBase = 366;  // TFlagWords layout, word k at +2k
// The reset mask takes words 0 to 11 (366 to 388), which covers flag word 11 used by the ANSI 77
// group; the module and option words follow it directly at 390, 392 and 394.
inline constexpr uint16_t ModuleWord = 390;
inline constexpr uint16_t OptionWordA = 392;
inline constexpr uint16_t OptionWordB = 394;
// 418 - 396 leaves room for eleven warning enable words, 0 to 10, before the trip words start;
// trip word 10 ends at 438, just below ZoneBase.
inline constexpr uint16_t WarnEnableBase = 396; // enable word k at +2k (a layout of its own)
inline constexpr uint16_t TripEnableBase = 418;
// The zone words also span 12 words, 440 to 462, so the reset signal rows that start at 464 lie
// just past them.
inline constexpr uint16_t ZoneBase = 440;       // TFlagWords layout, shown inverted
// The ANSI 77 rows use offsets from this base: enable words at +0, +2 and +4, start-up delays at
// +6 and +8, channel words from +10 to +136, and the channel source at +138.
inline constexpr uint16_t Ansi77Base = 12016;

// warnEnable(7) is 396 + 14 = 410, the warning word of RTD channels 5 to 8; tripEnable(9) is 418 +
// 18 = 436.
constexpr uint16_t warnEnable(int k) { return uint16_t(WarnEnableBase + 2 * k); }
constexpr uint16_t tripEnable(int k) { return uint16_t(TripEnableBase + 2 * k); }

} // namespace protpage
