#pragma once
// The settings groups of the starter, the RTD modules, the analog module and the I/O
// expansion module: their rows (one per control, as for the protection group) and the RTD
// sensor-type rules, which a row cannot hold because they change a level's range, step,
// unit and stored byte with the type chosen for its channel.
#include <span>
#include <string>
#include <vector>

#include "core/settingdef.h"
#include "core/settingstable.h"

// Rows of each group, in the order their page decoder loads them.
std::span<const SettingDef> starterSettings();  // bytes 4000-4087 (and the ANSI 66 page's two limits)
std::span<const SettingDef> rtdSettings();      // bytes 6000-6067
std::span<const SettingDef> analogSettings();   // bytes 6100-6147
std::span<const SettingDef> ioModuleSettings(); // bytes 6200-6239
// The four groups' rows together.
const std::vector<SettingDef>& expansionSettings();

// A group's byte range and the bytes of it that no row reads.
struct SettingGroupBytes {
    const char* name;
    ByteRange range;
    std::span<const SettingDef> (*rows)();
    std::span<const ByteRange> unread;
};
std::span<const SettingGroupBytes> expansionGroups();

namespace rtd {

constexpr int Channels = 12;
enum class Level { HighTrip, HighWarn, LowWarn, LowTrip };
constexpr Level Levels[] = {Level::HighTrip, Level::HighWarn, Level::LowWarn, Level::LowTrip};

// Control names of channel n (1..12): "comboxRTD4_RTD1_Type", "seRTD8_RTD5_HighTripLev", ...
std::string typeName(int n);
std::string connectionName(int n);
std::string levelName(int n, Level level);
std::string delayName(int n);
std::string unitLabelName(int n, Level level); // "labRTD4_RTD1_HighTripLev"
// The channel of an RTD control's name, 0 when it names none.
int channelOf(const char* controlName);
// Byte of a level in the settings image.
int levelOffset(int n, Level level);

// What a sensor type (type combo index) makes of its channel's four level edits.
struct TypeRule {
    bool known = false;     // an index without a type (-1, nothing chosen) changes nothing
    int min = 0, max = 0;   // range of all four levels
    int step = 1;           // spin step, and the multiple a level must be
    int maxLength = 0;      // characters a level may take
    const char* unit = "";  // text of the four unit labels
    bool enabled(Level l) const;
    // The value a level is set to when its side is unused by the type (PTC lows, NTC highs).
    bool forced(Level l, int* value) const;
    int index = -1;
};
TypeRule typeRule(int typeIndex);
// The limits the compile pass tests a level against: those of the type chosen now (nothing
// chosen counts as degrees, as the stored byte does).
TypeRule compileRule(int typeIndex);
// The stored byte of a level value, and the level value of a stored byte.
int levelByte(int typeIndex, int value);
int levelValue(int typeIndex, int byte);
// The value shown (red) for a stored level the type cannot take.
int levelDefault(int typeIndex, Level level);

} // namespace rtd
