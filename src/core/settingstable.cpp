/*
 * Builds the combined protection table and a name index over the row tables on first use, and
 * keeps the protection group's byte ranges as constant tables. The index holds pointers into the
 * tables the other functions return.
 */
#include "core/settingstable.h"

#include <algorithm>
#include <unordered_map>

#include "core/expansionsettings.h"

const std::vector<SettingDef>& protectionSettings()
{
    // Built on the first call: the rows of protSettingsA, then those of protSettingsB.
    static const std::vector<SettingDef> rows = [] {
        std::vector<SettingDef> all;
        for (auto part : {protSettingsA(), protSettingsB()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return rows;
}

const SettingDef* findSetting(std::string_view name)
{
    // Indexed once; a name is looked up in the tables in this order.
    static const std::unordered_map<std::string_view, const SettingDef*> rows = [] {
        std::unordered_map<std::string_view, const SettingDef*> index;
        // emplace keeps the first row added for a name, so a name found in two tables resolves to
        // the earlier table's row.
        const auto add = [&index](const auto& table) {
            for (const SettingDef& d : table)
                index.emplace(d.name, &d);
        };
        add(protectionSettings());
        add(logicSettings());
        add(expansionSettings());
        add(statisticsSettings());
        return index;
    }();
    const auto it = rows.find(name);
    return it == rows.end() ? nullptr : it->second;
}

std::span<const ByteRange> protectionGroupRanges()
{
    // The first range spans bytes 0 to 471 (235 * 2 + 1).
    static constexpr ByteRange ranges[] = {{0, 235 * 2 + 1}, {12016, 12155}};
    return ranges;
}

std::span<const ByteRange> protectionUnreadBytes()
{
    static constexpr ByteRange unread[] = {
        {30, 59},   {72, 73},   {84, 111},  {113, 119}, {127, 127}, {140, 147}, {156, 167},
        {178, 199}, {210, 231}, {298, 337}, {344, 351}, {386, 387}, {416, 417}, {438, 439},
        {460, 461},
    };
    return unread;
}
