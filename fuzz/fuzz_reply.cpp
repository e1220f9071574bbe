// Fuzz target: the link's reply handler fed arbitrary byte streams while any transaction
// (or the identification) is in flight, interleaved with link ticks. The input is a script:
//   byte 0       which request is in flight (0: identification, else a row of the table)
//   byte 1       mode bits (full read / full write running, external-memory modes)
//   then ops     0x00-0xBF  feed the next (op % 64) + 1 bytes as one receive event
//                0xC0-0xDF  feed a frame: slave address, the expected function, the next
//                           (op % 32) * 8 bytes, and a sound CRC, so CRC-valid paths are reached
//                0xE0-0xEF  (op % 16) + 1 link ticks
//                0xF0-0xFF  queue the code of the next byte's table row
// After every op the link's indices must lie inside their buffers and the ring.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/crc16.h"
#include "core/linkengine.h"
#include "core/messagetypes.h"

namespace {

struct World {
    TRegisterImage rx03, rx04, tx10;
    uint8_t sim[2001] = {};
    uint16_t events = 1, faults = 1;
    uint8_t clock[5] = {1, 2, 3, 4, 5};
    BlockArrivalFlags arrived;
    bool toExt = false, readAll = false, readPart = false;
};

World& world()
{
    static World* w = new World;
    return *w;
}

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void checkInvariants(const LinkEngine& l)
{
    check(l.Comms_RxBufWrPtr < 500);
    check(l.Comms_RX_CharRecieved <= 500);
    check(l.Comms_CRC_RX_CharRecieved < LinkEngine::BufferSize);
    check(l.Comms_TxBuffLength <= 7 + 100 + 2);
    check(l.Comms_QueRdPtr < LinkEngine::QueueSlots);
    check(l.Comms_QueWrPtr < LinkEngine::QueueSlots);
    check(l.Comms_Que[LinkEngine::QueueSlots] == 0);
    check(l.Comms_RetryCount <= LinkEngine::RetryLimit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    World& w = world();
    w.toExt = w.readAll = w.readPart = false;
    w.arrived = {};

    LinkEngine link;
    LinkBindings b;
    b.holdingRead = &w.rx03;
    b.inputRead = &w.rx04;
    b.holdingWrite = &w.tx10;
    b.simRegister = w.sim;
    b.simRegisterSize = sizeof w.sim;
    b.reqEventCount = &w.events;
    b.reqFaultCount = &w.faults;
    b.clockDay = &w.clock[0];
    b.clockMonth = &w.clock[1];
    b.clockYear = &w.clock[2];
    b.clockMinutes = &w.clock[3];
    b.clockHour = &w.clock[4];
    b.arrivals = &w.arrived;
    b.writeToExtMod = &w.toExt;
    b.readAllFromExtMod = &w.readAll;
    b.readPartialFromExtMod = &w.readPart;
    link.setBindings(b);
    link.InitComms();

    const auto table = msg::all();
    const uint8_t which = data[0];
    const uint8_t mode = data[1];
    link.ReadSettingsFromRelay = mode & 1;
    link.WriteSettingsToRelay = mode & 2;
    w.readAll = mode & 4;
    w.readPart = mode & 8;
    w.toExt = mode & 16;
    if (mode & 32) {
        for (RequestFlag f : msg::readBlockFlags())
            link.*f = true;
        for (RequestFlag f : msg::writeBlockFlags())
            link.*f = true;
    }
    if (which != 0) {
        link.Comms_GetDeviceID = false;
        link.AddMessQue(table[(which - 1) % table.size()].code);
    }
    link.tick(true);  // the request goes out; replies are now expected
    checkInvariants(link);

    size_t i = 2;
    while (i < size) {
        const uint8_t op = data[i++];
        if (op < 0xC0) {
            const size_t n = std::min<size_t>(op % 64 + 1, size - i);
            link.feed(data + i, n);
            i += n;
        } else if (op < 0xE0) {
            const size_t n = std::min<size_t>(size_t(op % 32) * 8, size - i);
            std::vector<uint8_t> frame{0x0A, link.Comms_ExpectedRX_Function};
            frame.insert(frame.end(), data + i, data + i + n);
            i += n;
            const uint16_t crc = crc16Modbus(frame.data(), frame.size());
            frame.push_back(uint8_t(crc & 0xFF));
            frame.push_back(uint8_t(crc >> 8));
            link.feed(frame.data(), frame.size());
        } else if (op < 0xF0) {
            for (int t = 0; t <= op % 16; ++t)
                link.tick(true);
        } else if (i < size) {
            link.AddMessQue(table[data[i++] % table.size()].code);
        }
        link.takeEvents();
        checkInvariants(link);
    }
    return 0;
}
