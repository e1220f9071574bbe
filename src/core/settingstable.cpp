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
    const auto& rows = protectionSettings();
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const SettingDef& d) { return name == d.name; });
    return it == rows.end() ? nullptr : &*it;
}
