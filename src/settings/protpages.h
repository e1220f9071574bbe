#pragma once
// The protection settings pages: their layout and the hand-written parts of their decoder.
// The rows themselves are the tables of core/prot_settings_a.cpp and core/prot_settings_b.cpp;
// TFrmMain::UpdateProtSettingPages (protpages.cpp) loads every row of both by its idiom and
// then runs the model rules of each page family.
#include <cstdint>

class TFrmMain;

// Lays the protection pages out; called once while the main window builds its pages.
void buildProtSettingPages(TFrmMain& form);

// Hand-written parts per page family. `prepare` runs before the generic layout (to make
// special group boxes or controls the layout then reuses by caption or name), `finish` after
// it (special layouts, extra labels); the model rules run at the end of every decoder call.
// Family A (settings/protpages_a.cpp): CT module and thermal, voltage and frequency, current,
// earth, power factor and harmonics pages.
void prepareProtPagesA(TFrmMain& form);
void finishProtPagesA(TFrmMain& form);
void applyProtModelRulesA(TFrmMain& form, uint16_t productId, uint16_t productRevWord);
// Family B (settings/protpages_b.cpp): stall, speed switch, monitors, breaker, user trips,
// trip reset, enables, zone interlock and ANSI 77 pages.
void prepareProtPagesB(TFrmMain& form);
void finishProtPagesB(TFrmMain& form);
void applyProtModelRulesB(TFrmMain& form, uint16_t productId, uint16_t productRevWord);
