/*
 * Holds the fixed tables behind the message-type header and hands them out as spans over static
 * arrays, so callers read them in place and nothing here changes after start. Table has one row
 * per transaction code. ReadFlags and WriteFlags list the request flags of the 21 read rows and 34
 * write rows that carry one. Order pairs each of those flags, plus three command flags, with the
 * code of the row naming that same flag, e.g. {ReadProtSettingBlock0, 50} and row 50. Groups
 * gathers the arrival flags of the 21 read rows into twelve sets, and each static_assert pins an
 * array's length, so a new row means a new count.
 */
#include "core/messagetypes.h"

#include <algorithm>
#include <array>

namespace msg {
namespace {

using B = BlockRequestFlags;
using A = BlockArrivalFlags;
// Short names for the sources used by runs of rows; holding reads and writes spell MessSource out.
// The seven input rows meet end to start in places: row 1 ends where rows 2 and 3 start (0 + 125 =
// 125), row 4 ends where row 5 starts (250 + 124 = 374), and rows 6 and 7 meet at 1123.
constexpr MessSource In = MessSource::InputRead;
// Command rows write one register, except the clock write with five (8500 to 8504). The fault and
// event record requests write registers 6501 and 7000, the first registers of window reads 94 (23
// registers) and 95 (36). Only ResetFault, ClockWrite and SpecialCommand carry a request flag, and
// only those three commands appear in Order.
constexpr MessSource Cmd = MessSource::Command;
// Simulator rows run from register 18000 (SimulatorFirstRegister): 18000 + 6 = 18006, + 25 =
// 18031, + 25 = 18056, where both 9003 and 9004 start, sending 24 and 32 registers; none carries a
// flag or block name.
constexpr MessSource Sim = MessSource::Simulator;

// clang-format off
const MessTypeDef Table[] = {
    // Live polls (input registers).
    {1, 0x04, 0, 125, In, nullptr, nullptr, nullptr},
    {2, 0x04, 125, 63, In, nullptr, nullptr, nullptr},
    {3, 0x04, 125, 73, In, nullptr, nullptr, nullptr},
    {4, 0x04, 250, 124, In, nullptr, nullptr, nullptr},
    {5, 0x04, 374, 80, In, nullptr, nullptr, nullptr},
    {6, 0x04, 1000, 123, In, nullptr, nullptr, nullptr},
    {7, 0x04, 1123, 7, In, nullptr, nullptr, nullptr},
    // Block reads (holding registers); 94 and 95 are the fault and event record windows.
    {50, 0x03, 0, 125, MessSource::HoldingRead, &B::ReadProtSettingBlock0, &A::UpdateProtSetBlock0, "protection block 0"},
    {51, 0x03, 125, 111, MessSource::HoldingRead, &B::ReadProtSettingBlock1, &A::UpdateProtSetBlock1, "protection block 1"},
    {60, 0x03, 1000, 112, MessSource::HoldingRead, &B::ReadLogSettingBlock0, &A::UpdateProtLogBlock0, "logic block 0"},
    {70, 0x03, 2000, 44, MessSource::HoldingRead, &B::ReadStartSettingBlock0, &A::UpdateStartLogBlock0, "starter block"},
    {72, 0x03, 3000, 34, MessSource::HoldingRead, &B::ReadRTD_SettingBlock0, &A::UpdateRTD_SettingBlock0, "RTD block"},
    {74, 0x03, 3050, 24, MessSource::HoldingRead, &B::ReadAnaSettingBlock0, &A::UpdateAnaSettingBlock0, "Analogue 4 to 20 mA block"},
    {76, 0x03, 3100, 20, MessSource::HoldingRead, &B::ReadIO_ModSettingBlock0, &A::UpdateIO_ModSettingBlock0, "IO expander block"},
    {80, 0x03, 4000, 124, MessSource::HoldingRead, &B::ReadIntCommsSettingBlock0, &A::UpdateIntCommsBlock0, "internal communication block 0"},
    {81, 0x03, 4124, 123, MessSource::HoldingRead, &B::ReadIntCommsSettingBlock1, &A::UpdateIntCommsBlock1, "internal communication block 1"},
    {82, 0x03, 4247, 2, MessSource::HoldingRead, &B::ReadIntCommsSettingBlock2, &A::UpdateIntCommsBlock2, "internal communication block 2"},
    {85, 0x03, 4500, 122, MessSource::HoldingRead, &B::ReadExtCommsSettingBlock0, &A::UpdateExtCommsBlock0, "external communication block 0"},
    {86, 0x03, 4622, 121, MessSource::HoldingRead, &B::ReadExtCommsSettingBlock1, &A::UpdateExtCommsBlock1, "external communication block 1"},
    {87, 0x03, 4743, 6, MessSource::HoldingRead, &B::ReadExtCommsSettingBlock2, &A::UpdateExtCommsBlock2, "external communication block 2"},
    {90, 0x03, 5000, 40, MessSource::HoldingRead, &B::ReadStatsSettingBlock0, &A::UpdateStatsSettingBlock0, "statistic block"},
    {92, 0x03, 6008, 70, MessSource::HoldingRead, &B::ReadProtSettingBlockA0, &A::UpdateProtSetBlockA0, "protection block A0"},
    {94, 0x03, 6501, 23, MessSource::HoldingRead, nullptr, nullptr, nullptr},
    {95, 0x03, 7000, 36, MessSource::HoldingRead, nullptr, nullptr, nullptr},
    {180, 0x03, 9000, 119, MessSource::HoldingRead, &B::ReadDescSettingBlock0, &A::UpdateDescSettingBlock0, "description block 0"},
    {181, 0x03, 9119, 116, MessSource::HoldingRead, &B::ReadDescSettingBlock1, &A::UpdateDescSettingBlock1, "description block 1"},
    {182, 0x03, 9235, 60, MessSource::HoldingRead, &B::ReadDescSettingBlock2, &A::UpdateDescSettingBlock2, "description block 2"},
    {190, 0x03, 10000, 120, MessSource::HoldingRead, &B::ReadGOT_CommsSettingBlock0, &A::UpdateGOT_CommsBlock0, "Communication block 0"},
    {191, 0x03, 10120, 4, MessSource::HoldingRead, &B::ReadGOT_CommsSettingBlock1, &A::UpdateGOT_CommsBlock1, "Communication block 1"},
    {200, 0x03, 16002, 6, MessSource::HoldingRead, &B::ReadCalibrationBlock0, &A::UpdateCalibrationBlock0, "Calibration block 0"},
    // Block writes from the write image.
    {1000, 0x10, 0, 50, MessSource::HoldingWrite, &B::WriteProtSettingBlock0, nullptr, "protection block 0"},
    {1001, 0x10, 50, 50, MessSource::HoldingWrite, &B::WriteProtSettingBlock1, nullptr, "protection block 1"},
    {1002, 0x10, 100, 50, MessSource::HoldingWrite, &B::WriteProtSettingBlock2, nullptr, "protection block 2"},
    {1003, 0x10, 150, 50, MessSource::HoldingWrite, &B::WriteProtSettingBlock3, nullptr, "protection block 3"},
    {1004, 0x10, 200, 36, MessSource::HoldingWrite, &B::WriteProtSettingBlock4, nullptr, "protection block 4"},
    {1020, 0x10, 1000, 50, MessSource::HoldingWrite, &B::WriteLogSettingBlock0, nullptr, "logic block 0"},
    {1021, 0x10, 1050, 50, MessSource::HoldingWrite, &B::WriteLogSettingBlock1, nullptr, "logic block 1"},
    {1022, 0x10, 1100, 12, MessSource::HoldingWrite, &B::WriteLogSettingBlock2, nullptr, "logic block 2"},
    {1040, 0x10, 2000, 44, MessSource::HoldingWrite, &B::WriteStartSettingBlock0, nullptr, "starter block"},
    {1050, 0x10, 3000, 34, MessSource::HoldingWrite, &B::WriteRTD_SettingBlock0, nullptr, "RTD block"},
    {1055, 0x10, 3050, 24, MessSource::HoldingWrite, &B::WriteAnaSettingBlock0, nullptr, "Analogue 4 to 20 mA block"},
    {1060, 0x10, 3100, 20, MessSource::HoldingWrite, &B::WriteIO_ExpSettingBlock0, nullptr, "IO expander block"},
    {1100, 0x10, 4000, 50, MessSource::HoldingWrite, &B::WriteIntCommsSettingBlock0, nullptr, "internal communication block 0"},
    {1101, 0x10, 4050, 50, MessSource::HoldingWrite, &B::WriteIntCommsSettingBlock1, nullptr, "internal communication block 1"},
    {1102, 0x10, 4100, 50, MessSource::HoldingWrite, &B::WriteIntCommsSettingBlock2, nullptr, "internal communication block 2"},
    {1103, 0x10, 4150, 50, MessSource::HoldingWrite, &B::WriteIntCommsSettingBlock3, nullptr, "internal communication block 3"},
    {1104, 0x10, 4200, 49, MessSource::HoldingWrite, &B::WriteIntCommsSettingBlock4, nullptr, "internal communication block 4"},
    {1110, 0x10, 4500, 50, MessSource::HoldingWrite, &B::WriteExtCommsSettingBlock0, nullptr, "external communication block 0"},
    {1111, 0x10, 4550, 50, MessSource::HoldingWrite, &B::WriteExtCommsSettingBlock1, nullptr, "external communication block 1"},
    {1112, 0x10, 4600, 50, MessSource::HoldingWrite, &B::WriteExtCommsSettingBlock2, nullptr, "external communication block 2"},
    {1113, 0x10, 4650, 50, MessSource::HoldingWrite, &B::WriteExtCommsSettingBlock3, nullptr, "external communication block 3"},
    {1114, 0x10, 4700, 49, MessSource::HoldingWrite, &B::WriteExtCommsSettingBlock4, nullptr, "external communication block 4"},
    {1150, 0x10, 5000, 40, MessSource::HoldingWrite, &B::WriteStatSettingBlock0, nullptr, "statistic block"},
    {1160, 0x10, 6008, 50, MessSource::HoldingWrite, &B::WriteProtSettingBlockA0, nullptr, "protection block A0"},
    {1161, 0x10, 6058, 20, MessSource::HoldingWrite, &B::WriteProtSettingBlockA1, nullptr, "protection block A1"},
    {3000, 0x10, 9001, 49, MessSource::HoldingWrite, &B::WriteDescSettingBlock0, nullptr, "description block 0"},
    {3001, 0x10, 9050, 50, MessSource::HoldingWrite, &B::WriteDescSettingBlock1, nullptr, "description block 1"},
    {3002, 0x10, 9100, 50, MessSource::HoldingWrite, &B::WriteDescSettingBlock2, nullptr, "description block 2"},
    {3003, 0x10, 9150, 50, MessSource::HoldingWrite, &B::WriteDescSettingBlock3, nullptr, "description block 3"},
    {3004, 0x10, 9200, 50, MessSource::HoldingWrite, &B::WriteDescSettingBlock4, nullptr, "description block 4"},
    {3005, 0x10, 9250, 45, MessSource::HoldingWrite, &B::WriteDescSettingBlock5, nullptr, "description block 5"},
    {3050, 0x10, 10000, 50, MessSource::HoldingWrite, &B::WriteGOT_CommsSettingBlock0, nullptr, "Communication block 0"},
    {3051, 0x10, 10050, 50, MessSource::HoldingWrite, &B::WriteGOT_CommsSettingBlock1, nullptr, "Communication block 1"},
    {3052, 0x10, 10100, 24, MessSource::HoldingWrite, &B::WriteGOT_CommsSettingBlock2, nullptr, "Communication block 2"},
    // Commands.
    {ResetFault, 0x10, 6500, 1, Cmd, &B::WriteResetFaultBlock, nullptr, nullptr},
    {FaultRecordRequest, 0x10, 6501, 1, Cmd, nullptr, nullptr, nullptr},
    {EventRecordRequest, 0x10, 7000, 1, Cmd, nullptr, nullptr, nullptr},
    {ClockWrite, 0x10, 8500, 5, Cmd, &B::WriteRTC_SettingBlock0, nullptr, nullptr},
    {ThermalCapacityReset, 0x10, 15000, 1, Cmd, nullptr, nullptr, nullptr},
    {SpecialCommand, 0x10, 15500, 1, Cmd, &B::WriteSpecialCommandBlock0, nullptr, nullptr},
    // Simulator writes; 9003 and 9004 start at the same register, by relay model.
    {9000, 0x10, 18000, 6, Sim, nullptr, nullptr, nullptr},
    {9001, 0x10, 18006, 25, Sim, nullptr, nullptr, nullptr},
    {9002, 0x10, 18031, 25, Sim, nullptr, nullptr, nullptr},
    {9003, 0x10, 18056, 24, Sim, nullptr, nullptr, nullptr},
    {9004, 0x10, 18056, 32, Sim, nullptr, nullptr, nullptr},
};
// clang-format on

static_assert(std::size(Table) == 75);

// Request flag of every block-read row, one per row. The order differs from Order, where
// protection block A0 follows the statistics block instead of coming third.
const RequestFlag ReadFlags[] = {
    &B::ReadProtSettingBlock0, &B::ReadProtSettingBlock1, &B::ReadProtSettingBlockA0,
    &B::ReadLogSettingBlock0, &B::ReadStartSettingBlock0, &B::ReadRTD_SettingBlock0,
    &B::ReadAnaSettingBlock0, &B::ReadIO_ModSettingBlock0, &B::ReadIntCommsSettingBlock0,
    &B::ReadIntCommsSettingBlock1, &B::ReadIntCommsSettingBlock2, &B::ReadExtCommsSettingBlock0,
    &B::ReadExtCommsSettingBlock1, &B::ReadExtCommsSettingBlock2, &B::ReadStatsSettingBlock0,
    &B::ReadDescSettingBlock0, &B::ReadDescSettingBlock1, &B::ReadDescSettingBlock2,
    &B::ReadGOT_CommsSettingBlock0, &B::ReadGOT_CommsSettingBlock1, &B::ReadCalibrationBlock0,
};
// Pins the count at 21, the number of read rows in Table with a request flag; adding such a row
// changes both.
static_assert(std::size(ReadFlags) == 21);

// Request flags of every block-write row, in ascending register order. Each write set covers the
// registers of the matching read set in smaller pieces: protection writes 1000 to 1004 cover 4 ×
// 50 + 36 = 236 registers, as reads 50 and 51 do (125 + 111); internal comms writes end at 4200 +
// 49 = 4249, where read 82 ends (4247 + 2); description writes run from 9001 to 9294, while reads
// 180 to 182 start at 9000.
const RequestFlag WriteFlags[] = {
    &B::WriteProtSettingBlock0, &B::WriteProtSettingBlock1, &B::WriteProtSettingBlock2,
    &B::WriteProtSettingBlock3, &B::WriteProtSettingBlock4, &B::WriteProtSettingBlockA0,
    &B::WriteProtSettingBlockA1, &B::WriteLogSettingBlock0, &B::WriteLogSettingBlock1,
    &B::WriteLogSettingBlock2, &B::WriteStartSettingBlock0, &B::WriteRTD_SettingBlock0,
    &B::WriteAnaSettingBlock0, &B::WriteIO_ExpSettingBlock0, &B::WriteIntCommsSettingBlock0,
    &B::WriteIntCommsSettingBlock1, &B::WriteIntCommsSettingBlock2, &B::WriteIntCommsSettingBlock3,
    &B::WriteIntCommsSettingBlock4, &B::WriteExtCommsSettingBlock0, &B::WriteExtCommsSettingBlock1,
    &B::WriteExtCommsSettingBlock2, &B::WriteExtCommsSettingBlock3, &B::WriteExtCommsSettingBlock4,
    &B::WriteStatSettingBlock0, &B::WriteDescSettingBlock0, &B::WriteDescSettingBlock1,
    &B::WriteDescSettingBlock2, &B::WriteDescSettingBlock3, &B::WriteDescSettingBlock4,
    &B::WriteDescSettingBlock5, &B::WriteGOT_CommsSettingBlock0, &B::WriteGOT_CommsSettingBlock1,
    &B::WriteGOT_CommsSettingBlock2,
};
// 34 = 5 protection + 3 logic + 4 single blocks (starter, RTD, analogue, IO) + 5 internal + 5
// external comms + 1 statistics + 2 protection A + 6 description + 3 GOT comms.
static_assert(std::size(WriteFlags) == 34);

// The fixed order of the main cycle: reads with protection block A0 after the statistics,
// then the writes with the fault reset between the statistics write and protection A0/A1,
// the clock, the descriptions, the GOT comms blocks and last the special command, so a
// store to the external memory follows every block it is to store.
const QueuedFlag Order[] = {
    {&B::ReadProtSettingBlock0, 50}, {&B::ReadProtSettingBlock1, 51}, {&B::ReadLogSettingBlock0, 60},
    {&B::ReadStartSettingBlock0, 70}, {&B::ReadRTD_SettingBlock0, 72}, {&B::ReadAnaSettingBlock0, 74},
    {&B::ReadIO_ModSettingBlock0, 76}, {&B::ReadIntCommsSettingBlock0, 80}, {&B::ReadIntCommsSettingBlock1, 81},
    {&B::ReadIntCommsSettingBlock2, 82}, {&B::ReadExtCommsSettingBlock0, 85}, {&B::ReadExtCommsSettingBlock1, 86},
    {&B::ReadExtCommsSettingBlock2, 87}, {&B::ReadStatsSettingBlock0, 90}, {&B::ReadProtSettingBlockA0, 92},
    {&B::ReadDescSettingBlock0, 180}, {&B::ReadDescSettingBlock1, 181}, {&B::ReadDescSettingBlock2, 182},
    {&B::ReadGOT_CommsSettingBlock0, 190}, {&B::ReadGOT_CommsSettingBlock1, 191}, {&B::ReadCalibrationBlock0, 200},
    {&B::WriteProtSettingBlock0, 1000}, {&B::WriteProtSettingBlock1, 1001}, {&B::WriteProtSettingBlock2, 1002},
    {&B::WriteProtSettingBlock3, 1003}, {&B::WriteProtSettingBlock4, 1004}, {&B::WriteLogSettingBlock0, 1020},
    {&B::WriteLogSettingBlock1, 1021}, {&B::WriteLogSettingBlock2, 1022}, {&B::WriteStartSettingBlock0, 1040},
    {&B::WriteRTD_SettingBlock0, 1050}, {&B::WriteAnaSettingBlock0, 1055}, {&B::WriteIO_ExpSettingBlock0, 1060},
    {&B::WriteIntCommsSettingBlock0, 1100}, {&B::WriteIntCommsSettingBlock1, 1101},
    {&B::WriteIntCommsSettingBlock2, 1102}, {&B::WriteIntCommsSettingBlock3, 1103},
    {&B::WriteIntCommsSettingBlock4, 1104}, {&B::WriteExtCommsSettingBlock0, 1110},
    {&B::WriteExtCommsSettingBlock1, 1111}, {&B::WriteExtCommsSettingBlock2, 1112},
    {&B::WriteExtCommsSettingBlock3, 1113}, {&B::WriteExtCommsSettingBlock4, 1114},
    {&B::WriteStatSettingBlock0, 1150}, {&B::WriteResetFaultBlock, ResetFault},
    {&B::WriteProtSettingBlockA0, 1160}, {&B::WriteProtSettingBlockA1, 1161},
    {&B::WriteRTC_SettingBlock0, ClockWrite}, {&B::WriteDescSettingBlock0, 3000},
    {&B::WriteDescSettingBlock1, 3001}, {&B::WriteDescSettingBlock2, 3002}, {&B::WriteDescSettingBlock3, 3003},
    {&B::WriteDescSettingBlock4, 3004}, {&B::WriteDescSettingBlock5, 3005},
    {&B::WriteGOT_CommsSettingBlock0, 3050}, {&B::WriteGOT_CommsSettingBlock1, 3051},
    {&B::WriteGOT_CommsSettingBlock2, 3052}, {&B::WriteSpecialCommandBlock0, SpecialCommand},
};
// 58 = the 21 reads, the 34 writes and the three flagged commands, each flag once, with every read
// placed before every write.
static_assert(std::size(Order) == 58);

// Each entry holds the arrival flag of the whole group, the arrival flags of its member read rows
// and how many members are used; members left out of an initialiser become nullptr by aggregate
// initialisation. Together the twelve groups name all 21 read arrival flags, each once
// (3+1+1+1+1+1+3+3+1+3+2+1 = 21), and no complete flag appears in a Table row.
const SettingGroup Groups[] = {
    {&A::UpdateProtSetComplete, {&A::UpdateProtSetBlock0, &A::UpdateProtSetBlock1, &A::UpdateProtSetBlockA0}, 3},
    {&A::UpdateProtLogComplete, {&A::UpdateProtLogBlock0}, 1},
    {&A::UpdateStartLogComplete, {&A::UpdateStartLogBlock0}, 1},
    {&A::UpdateRTD_SettingComplete, {&A::UpdateRTD_SettingBlock0}, 1},
    {&A::UpdateAnaSettingComplete, {&A::UpdateAnaSettingBlock0}, 1},
    {&A::UpdateIO_ModSettingComplete, {&A::UpdateIO_ModSettingBlock0}, 1},
    {&A::UpdateIntCommsSetComplete, {&A::UpdateIntCommsBlock0, &A::UpdateIntCommsBlock1, &A::UpdateIntCommsBlock2}, 3},
    {&A::UpdateExtCommsSetComplete, {&A::UpdateExtCommsBlock0, &A::UpdateExtCommsBlock1, &A::UpdateExtCommsBlock2}, 3},
    {&A::UpdateStatsSettingComplete, {&A::UpdateStatsSettingBlock0}, 1},
    {&A::UpdateDescSettingComplete, {&A::UpdateDescSettingBlock0, &A::UpdateDescSettingBlock1, &A::UpdateDescSettingBlock2}, 3},
    {&A::UpdateGOT_CommsSetComplete, {&A::UpdateGOT_CommsBlock0, &A::UpdateGOT_CommsBlock1}, 2},
    {&A::UpdateCalibrationComplete, {&A::UpdateCalibrationBlock0}, 1},
};

} // namespace

// The span covers the whole array and the rows live for the whole program, so pointers into it
// stay valid.
std::span<const MessTypeDef> all() { return Table; }

// Returns the address of the row inside Table. No two rows share a code, so the first match is the
// only one.
const MessTypeDef* find(CommsMessType code)
{
    // 75 rows: a linear scan costs less than the frame it serves.
    for (const MessTypeDef& d : Table)
        if (d.code == code)
            return &d;
    // Nothing is logged or thrown; the null pointer is the only sign of an unknown code.
    return nullptr;
}

// Spans over static arrays: no copy and no allocation on any call.
std::span<const RequestFlag> readBlockFlags() { return ReadFlags; }
// Same order as the write rows of Table.
std::span<const RequestFlag> writeBlockFlags() { return WriteFlags; }
// Position in Order, not the code value, sets precedence: ResetFault (1198) comes after code 1150
// and before 1160.
std::span<const QueuedFlag> queueOrder() { return Order; }
// The twelve groups in declaration order, protection settings first.
std::span<const SettingGroup> groups() { return Groups; }

} // namespace msg
