#pragma once
// The relay status bits a state-sequence trigger can wait for: number -> the main window's
// status LED and the live-image bit it shows. Numbers not listed read as 0.
#include <QString>
#include <cstdint>
#include <span>

namespace sim {

struct StatusBit {
    uint16_t number;
    QString led;        // objectName of the main window's LED
    uint16_t liveByte;  // the bit of ModbusFuncRx0x04 the LED shows
    uint8_t bit;
};

// The 511 listed numbers in ascending order.
std::span<const StatusBit> statusBits();
// The entry of a number, or nullptr when it is not listed (0 included).
const StatusBit* findStatusBit(uint16_t number);

} // namespace sim
