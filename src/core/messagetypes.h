#pragma once
// The relay transactions the tool knows, by their message-type code: what each one asks of
// the relay, where its data come from or land, which request flag it serves and which
// arrival flag its reply raises. The request builder, the reply handler, the main cycle
// and the tests all read this one table.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/flags.h"

using CommsMessType = uint16_t;

// Where the data of a transaction live.
enum class MessSource : uint8_t {
    InputRead,    // 0x04 reply into the live image
    HoldingRead,  // 0x03 reply into the read image
    HoldingWrite, // 0x10 data from the write image
    Simulator,    // 0x10 data from the simulation register image
    Command,      // 0x10 data fixed or taken from a field when the request is built
};

struct MessTypeDef {
    CommsMessType code;
    uint8_t function;        // 0x03, 0x04 or 0x10
    uint16_t start;          // first register
    uint16_t registers;      // register count
    MessSource source;
    RequestFlag request;     // served (cleared) by the reply, or nullptr
    ArrivalFlag arrival;     // raised by the reply, or nullptr
    const char* blockName;   // text after "Reading setting " / "Write setting ", or nullptr

    // Link ticks to wait for the reply.
    int replyWait() const { return function == 0x10 ? 50 : 20; }
    // First image byte and byte length of the data.
    std::size_t imageOffset() const { return std::size_t(start) * 2; }
    std::size_t byteCount() const { return std::size_t(registers) * 2; }
};

namespace msg {

// Codes with a meaning of their own outside the table rows.
constexpr CommsMessType ReadFaultWindow = 94;
constexpr CommsMessType ReadEventWindow = 95;
constexpr CommsMessType IntCommsBlock0 = 80;
constexpr CommsMessType ResetFault = 1198;
constexpr CommsMessType FaultRecordRequest = 1199;
constexpr CommsMessType EventRecordRequest = 1200;
constexpr CommsMessType ClockWrite = 2000;
constexpr CommsMessType ThermalCapacityReset = 4000;
constexpr CommsMessType SpecialCommand = 4010;
constexpr CommsMessType SimulatorBase = 9000;   // 9000 to 9004
constexpr uint16_t SimulatorFirstRegister = 18000; // register of simulation byte 0

// Command bytes of the special command.
constexpr uint8_t SpecialStoreToExtMem = 1;
constexpr uint8_t SpecialReadAllFromExtMem = 2;
constexpr uint8_t SpecialReadPartFromExtMem = 4;

// All 75 transactions, in table order (live polls, block reads, block writes, commands,
// simulator writes).
std::span<const MessTypeDef> all();
// The row of a code, or nullptr for a code the tool does not know (0 included).
const MessTypeDef* find(CommsMessType code);

// The 21 read-block flags and the 34 write-block flags that make up a full read or write.
std::span<const RequestFlag> readBlockFlags();
std::span<const RequestFlag> writeBlockFlags();

// The order in which the main cycle turns raised request flags into queue entries.
struct QueuedFlag {
    RequestFlag flag;
    CommsMessType code;
};
std::span<const QueuedFlag> queueOrder();

// A settings group: the read blocks one page decoder takes together.
struct SettingGroup {
    ArrivalFlag complete;
    ArrivalFlag members[3];  // unused entries are nullptr
    int memberCount;
};
// The twelve groups, in the order the reply handler tests them.
std::span<const SettingGroup> groups();

} // namespace msg
