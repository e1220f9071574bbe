// Description text rows (bytes 18002-18589): the unit ID, the unit description and an
// 8-character name for each field input, relay output, tele-meter channel and comms bit.
// Every field is blank-filled before its text when compiled; the rows stand in page order
// (the image has the external comms bits before the internal ones).
#include <string>

#include "core/settingrows.h"
#include "core/settingstable.h"

namespace {

constexpr const char* DescPage = "panDescConfig";

const char* keep(const std::string& s) { return SettingRows::keep(s); }

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

void field(SettingRows& t, const char* name, const char* caption, uint16_t offset, int length)
{
    t.text(name, caption, offset, length).flag(SettingFlag::SpaceFill);
}

// A family of 8-character fields named `prefix` + two digits + "_Desc", numbered from
// `first`; `shown` of them are on the page, the rest hidden with their captions.
void family(SettingRows& t, const char* group, const std::string& prefix, uint16_t base, int count, int first,
            int captionFirst, int shown)
{
    t.group(group);
    for (int k = 0; k < count; ++k) {
        field(t, keep(prefix + twoDigits(first + k) + "_Desc"), keep(twoDigits(captionFirst + k)), uint16_t(base + 8 * k),
              8);
        if (k >= shown)
            t.flag(SettingFlag::Hidden);
    }
}

} // namespace

std::span<const SettingDef> descriptionSettings()
{
    static const std::vector<SettingDef> rows = [] {
        SettingRows t;
        t.on(DescPage, " Description field ");
        field(t, "edDescUnitID", "Unit ID", 18002, 8);
        field(t, "edDescUnitDescription", "Quorvan description", 18010, 12);
        family(t, " Field input description ", "edDescFieldInput", 18022, 15, 1, 1, 15);
        family(t, " Relay output description ", "edDescRelayOutput", 18142, 8, 1, 1, 8);
        // Only the first eight tele-meter texts are shown (rows "01" to "08"); the hidden
        // eight are loaded and compiled all the same.
        family(t, " Tele meter description ", "edDescGOT_Bit", 18206, 16, 0, 1, 8);
        family(t, " Int. comms. bit description ", "edDescIntCommsBit", 18462, 16, 0, 0, 16);
        family(t, " Ext. comms. bit description ", "edDescExtCommsBit", 18334, 16, 0, 0, 16);
        return t.take();
    }();
    return rows;
}
