#pragma once
// The relay's event and fault log records as downloaded: packed byte layouts, one slot per
// record number. The field layout is decoded by the record views.
#include <array>
#include <cstdint>

struct TEventRecord {
    std::array<uint8_t, 68> bytes{};
};
struct TFaultRecord {
    std::array<uint8_t, 43> bytes{};
};
static_assert(sizeof(TEventRecord) == 68 && sizeof(TFaultRecord) == 43);

constexpr int EventRecordSlots = 941; // slot n holds event number n
constexpr int FaultRecordSlots = 37;  // slot n holds fault number n
