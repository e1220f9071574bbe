#include "core/settingstable.h"

#include <algorithm>

const std::vector<SettingDef>& protectionSettings()
{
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
    for (const auto* rows : {&protectionSettings(), &logicSettings()}) {
        const auto it = std::find_if(rows->begin(), rows->end(), [&](const SettingDef& d) { return name == d.name; });
        if (it != rows->end())
            return &*it;
    }
    return nullptr;
}

std::span<const ByteRange> protectionGroupRanges()
{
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
