#pragma once
// What the live page updaters share: the tick's view of the relay, and the two kinds of
// binding every page is made of (an LED showing one bit, a box showing one field).
#include <QString>
#include <cstdint>
#include <vector>

#include "core/livemap.h"
#include "core/registerimage.h"
#include "widgets/led.h"
#include "widgets/livememo.h"

struct LiveInput {
    const TRegisterImage& img;  // ModbusFuncRx0x04
    uint16_t productId = 0;
    uint16_t productRevWord = 0;
    bool portOpen = false;
};

namespace live {

// An LED lit by bit `bit` of the 16-bit word at byte `offset`.
struct BitLed {
    TLed* led;
    uint16_t offset;
    uint8_t bit;
};

// Sets each LED to its bit while the port is open, dark while it is closed.
inline void setBits(const std::vector<BitLed>& leds, const TRegisterImage& img, bool open)
{
    if (open) {
        for (const BitLed& b : leds)
            b.led->setActive((img.u16(b.offset) >> b.bit) & 1u);
    } else {
        for (const BitLed& b : leds)
            b.led->setActive(false);
    }
}

// A reading box showing one field of the live map.
struct FieldText {
    TLiveMemo* memo;
    ActValRegisterMap::Field field;
};

} // namespace live
