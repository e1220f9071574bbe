#pragma once
// The settings control table: every settings control of the pages as one row.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/settingdef.h"

// Rows of the protection group, by page family (one file each).
std::span<const SettingDef> protSettingsA(); // CT module and thermal, voltage and frequency, current, earth, power factor, harmonics
std::span<const SettingDef> protSettingsB(); // stall, speed switch, monitor, breaker, user trips, trip reset, enables, zone interlock, ANSI 77

// All rows of the protection group, in table order.
const std::vector<SettingDef>& protectionSettings();
// Byte ranges (first, last) of the protection group's three read blocks.
struct ByteRange {
    uint16_t first, last;
};
std::span<const ByteRange> protectionGroupRanges();
// Bytes of those ranges that no protection row reads (shown on no page).
std::span<const ByteRange> protectionUnreadBytes();

// Rows of the logic group (bytes 2000-2223), in decode order.
const std::vector<SettingDef>& logicSettings();
// The logic rows as the compile pass takes them: each section in image order, one after another.
std::vector<std::span<const SettingDef>> logicCompileSections();
std::span<const ByteRange> logicGroupRanges();
// Bytes of the logic group that no row reads (word 10 of both flag masks).
std::span<const ByteRange> logicUnreadBytes();
// Statistics rows (bytes 10002-10079), calibration rows (32004-32015, decoded only) and
// description text rows (18002-18589).
std::span<const SettingDef> statisticsSettings();
std::span<const SettingDef> calibrationSettings();
std::span<const SettingDef> descriptionSettings();
// The statistics reset mask (register 5001) and the prefix word that goes before a mask
// that asks for a reset (register 5000).
inline constexpr uint16_t StatsResetPrefixAt = 10000;
inline constexpr uint16_t StatsResetMask = 10002;
inline constexpr uint16_t StatsResetPrefixWord = 0xA55A;
inline constexpr uint16_t StatsResetBits = 0x03FF;
// The two calibration group boxes share one caption; the second is laid out under its own.
inline constexpr const char* CalCodeGroup = " Administrator tool ";
inline constexpr const char* CalFactorGroup = " Administrator tool (factors) ";

// The row of a control (protection, logic, starter and module, statistics tables), or nullptr.
const SettingDef* findSetting(std::string_view name);
