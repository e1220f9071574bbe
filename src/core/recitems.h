#pragma once
// The 606 values the recorder can plot, in the order of its check list (the list index is
// the item index). Each row says where its value comes from: one bit of a live word (a flag,
// 1.0 or 0.0), the summary alarm indicator of the main window, a live register with its
// scale (a level), or nothing (always 0.0). The live words and registers are those of
// ActValRegisterMap, so the recorder reads the live image exactly as the live pages do.
#include <cstdint>
#include <span>

#include "core/livemap.h"
#include "core/registerimage.h"

namespace RecItems {

inline constexpr int Count = 606;

enum class Kind : uint8_t { Flag, Summary, Level, None };

enum class Scale : uint8_t {
    One,             // the register as it stands
    Tenths,          // / 10
    Hundredths,      // / 100
    ModelTenths,     // / 10 more on models above 20
    LineModelTenths, // x 1.7321 (phase to line), then / 10 more on models above 20
    ThermalUsed,     // 100 minus the thermal capacity left, signed
};

struct Item {
    const char* text; // check list entry and channel title; every text begins with a space
    Kind kind = Kind::None;
    uint16_t offset = 0; // Flag: the live word; Level: the register (ActValRegisterMap field)
    uint8_t bit = 0;     // Flag only
    ActValRegisterMap::Width width = ActValRegisterMap::Width::U16; // Level only
    Scale scale = Scale::One;                                        // Level only
};

// Every item, in item order.
std::span<const Item> items();

// What an item's value depends on besides its row.
struct Sources {
    const TRegisterImage& live; // ModbusFuncRx0x04
    uint16_t productId = 0;
    bool alarmLed = false; // the main window's summary alarm indicator is lit
};

// The current value of item i; 0.0 for an index outside the table.
double value(int i, const Sources& s);
double value(const Item& item, const Sources& s);

} // namespace RecItems
