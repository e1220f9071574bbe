#pragma once
// The logic configuration pages: their layout, the state LEDs the status LED mirror copies
// onto them, the two flag-mask pages with their page switch, and the group's decoder
// (TFrmMain::UpdateLogicSettingPages). The rows are the table of core/logic_settings.cpp.

class TFrmMain;

// Lays the logic pages out; called once while the main window builds its pages, after the
// live pages (the LED copies take the colour of the live LED they copy).
void buildLogicSettingPages(TFrmMain& form);

namespace logicpage {
struct MaskPage;
// The mask page switch: from page 1 to page 2 and back; the button pressed does not matter,
// as only the one leading to the other page is enabled.
void switchMaskPage(TFrmMain& form, const MaskPage& mask);
} // namespace logicpage
