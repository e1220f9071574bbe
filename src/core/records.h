#pragma once
// The relay's event and fault log records as downloaded, one slot per record number, field
// by field in the relay's own byte layout: a record is copied in from the read window byte
// for byte and its fields are read in place, on any host.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

// A 16-bit word as the relay stores it: low byte first, at any address.
struct RecordWord {
    std::array<uint8_t, 2> b{};
    constexpr operator uint16_t() const { return uint16_t(b[0] | (b[1] << 8)); }
    constexpr RecordWord& operator=(uint16_t v)
    {
        b = {uint8_t(v & 0xFF), uint8_t(v >> 8)};
        return *this;
    }
};

// Twelve flag words in the shared function layout (bit b of word w names one function).
using RecordFlagWords = std::array<RecordWord, 12>;

struct TEventRecord {
    uint8_t Day = 0;         // day of month
    uint8_t Month = 0;
    uint8_t Year = 0;        // two digits
    uint8_t NotUsed3 = 0;
    uint8_t Hundredths = 0;  // of a second
    uint8_t Seconds = 0;
    uint8_t Minutes = 0;
    uint8_t Hours = 0;
    RecordFlagWords AlarmFlags{};  // alarm functions active
    RecordFlagWords TripFlags{};   // trip functions active
    RecordWord RunningHours;
    RecordWord MaximumLoad;
    RecordWord MinimumVoltage;
    RecordWord TimeToClear;
    RecordWord RecuringCounter;
    RecordWord EventType;  // bits 0-14 the event code; bit 15: produced by the relay's simulation
};

struct TFaultRecord {
    uint8_t Day = 0;
    uint8_t Month = 0;
    uint8_t Year = 0;
    uint8_t NotUsed3 = 0;
    uint8_t Hundredths = 0;
    uint8_t Seconds = 0;
    uint8_t Minutes = 0;
    uint8_t Hours = 0;
    RecordFlagWords TripFlags{};  // the trip functions that caused the fault
    RecordWord RunningHours;
    RecordWord MaximumLoad;
    RecordWord MinimumVoltage;
    RecordWord TimeToClear;
    RecordWord RecuringCounter;
    uint8_t NotUsed42 = 0;  // not carried by the relay's read window
};

static_assert(sizeof(TEventRecord) == 68 && sizeof(TFaultRecord) == 43);
static_assert(offsetof(TEventRecord, AlarmFlags) == 8 && offsetof(TEventRecord, TripFlags) == 32
              && offsetof(TEventRecord, RunningHours) == 56 && offsetof(TEventRecord, EventType) == 66);
static_assert(offsetof(TFaultRecord, TripFlags) == 8 && offsetof(TFaultRecord, RunningHours) == 32
              && offsetof(TFaultRecord, RecuringCounter) == 40 && offsetof(TFaultRecord, NotUsed42) == 42);
static_assert(std::is_trivially_copyable_v<TEventRecord> && std::is_trivially_copyable_v<TFaultRecord>);

// A record's bytes as the relay sends them.
template <typename Record>
std::span<const uint8_t, sizeof(Record)> recordBytes(const Record& r)
{
    return std::span<const uint8_t, sizeof(Record)>(reinterpret_cast<const uint8_t*>(&r), sizeof(Record));
}
// The first `count` bytes of a record from the relay's bytes; the rest keep their value.
template <typename Record>
void setRecordBytes(Record& r, const uint8_t* bytes, std::size_t count = sizeof(Record))
{
    std::memcpy(&r, bytes, count < sizeof(Record) ? count : sizeof(Record));
}

constexpr int EventRecordSlots = 941; // slot n holds event number n
constexpr int FaultRecordSlots = 37;  // slot n holds fault number n
