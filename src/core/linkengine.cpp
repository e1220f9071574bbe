#include "core/linkengine.h"

#include <algorithm>
#include <cstring>

#include "core/crc16.h"

namespace {

constexpr uint8_t SlaveAddress = 0x0A;
constexpr int RxWrap = 500;           // the receive index runs 0..499
constexpr int RxLimit = 500;          // more bytes than this since a request: start over
constexpr int IdentReplyLength = 45;
constexpr int WriteEchoLength = 8;
constexpr int ExceptionLength = 5;

uint8_t hi(uint16_t v) { return uint8_t(v >> 8); }
uint8_t lo(uint16_t v) { return uint8_t(v & 0xFF); }
uint8_t valueOr0(const uint8_t* p) { return p ? *p : 0; }

} // namespace

void LinkEngine::InitComms()
{
    Comms_GetDeviceID = true;
    Comms_TxBuffLength = 0;
    Comms_WaitForRx = 0;
    Comms_RxBufWrPtr = 0;
    Comms_RX_CharRecieved = 0;
    Comms_ExpectedRX_Function = 0;
    Comms_CRC_RX_CharRecieved = 0;
    Comms_RetryCount = RetryLimit;
    Comms_TxBuffer.fill(0);
    Comms_RxBuffer.fill(0);
    Comms_Que.fill(0);
    Comms_QueRdPtr = 0;
    Comms_QueWrPtr = 0;
    Comms_MessTypeFromQueue = 0;
    SpecialCommandByteSent = 0;
    refused_.clear();
    clearRequestFlags();
    lowerExtMemRequests(true);
    events_.clear();
}

// ---------------------------------------------------------------- request queue

bool LinkEngine::AddMessQue(CommsMessType MessTypeToAdd)
{
    if (!msg::find(MessTypeToAdd) || refusedOnThisConnection(MessTypeToAdd))
        return false;
    bool someEmpty = false;
    for (int i = 0; i < QueueSlots; ++i) {
        if (Comms_Que[i] == MessTypeToAdd)
            return false;
        if (Comms_Que[i] == 0)
            someEmpty = true;
    }
    if (!someEmpty)
        return false;
    // The slot at the write position is free in a ring served in order; should it ever
    // hold a code, the next free slot takes the new one rather than losing that code.
    while (Comms_Que[Comms_QueWrPtr] != 0)
        Comms_QueWrPtr = uint8_t((Comms_QueWrPtr + 1) % QueueSlots);
    Comms_Que[Comms_QueWrPtr] = MessTypeToAdd;
    Comms_QueWrPtr = uint8_t((Comms_QueWrPtr + 1) % QueueSlots);
    return true;
}

int LinkEngine::queuedCount() const
{
    return int(std::count_if(Comms_Que.begin(), Comms_Que.begin() + QueueSlots, [](uint16_t c) { return c != 0; }));
}

void LinkEngine::removeHead()
{
    // The head is the request in flight: the read position does not move while it waits.
    if (Comms_Que[Comms_QueRdPtr] != Comms_MessTypeFromQueue)
        return;
    Comms_Que[Comms_QueRdPtr] = 0;
    Comms_QueRdPtr = uint8_t((Comms_QueRdPtr + 1) % QueueSlots);
}

// ---------------------------------------------------------------- transmit side

uint16_t LinkEngine::CalcTxBufCRC() const
{
    return crc16Modbus(Comms_TxBuffer.data(), std::min<std::size_t>(Comms_TxBuffLength, BufferSize));
}

uint16_t LinkEngine::CalcRxBufCRC() const
{
    return crc16Modbus(Comms_RxBuffer.data(), std::min<std::size_t>(Comms_CRC_RX_CharRecieved, BufferSize));
}

void LinkEngine::buildIdentification()
{
    const uint8_t frame[] = {SlaveAddress, 0x2B, 0x0E, 0x01, 0x00};
    std::copy(std::begin(frame), std::end(frame), Comms_TxBuffer.begin());
    Comms_TxBuffLength = 5;
    Comms_ExpectedRX_Function = 0x2B;
    const uint16_t crc = CalcTxBufCRC();
    Comms_TxBuffer[5] = lo(crc);
    Comms_TxBuffer[6] = hi(crc);
    Comms_WaitForRx = IdentReplyWait;
}

bool LinkEngine::extMemReadPending() const
{
    return (bindings_.readAllFromExtMod && *bindings_.readAllFromExtMod)
        || (bindings_.readPartialFromExtMod && *bindings_.readPartialFromExtMod);
}

uint8_t LinkEngine::specialCommandByte() const
{
    auto set = [](const bool* f) { return f && *f; };
    if (set(bindings_.writeToExtMod))
        return msg::SpecialStoreToExtMem;
    if (set(bindings_.readAllFromExtMod))
        return msg::SpecialReadAllFromExtMem;
    if (set(bindings_.readPartialFromExtMod))
        return msg::SpecialReadPartFromExtMem;
    return 0;
}

void LinkEngine::buildFrame(const MessTypeDef& def)
{
    uint8_t* f = Comms_TxBuffer.data();
    f[0] = SlaveAddress;
    f[1] = def.function;
    f[2] = hi(def.start);
    f[3] = lo(def.start);
    f[4] = hi(def.registers);
    f[5] = lo(def.registers);
    std::size_t length = 6;
    if (def.function == 0x10) {
        const std::size_t n = def.byteCount();
        f[6] = uint8_t(n);
        uint8_t* data = f + 7;
        std::fill(data, data + n, 0);
        switch (def.source) {
        case MessSource::HoldingWrite:
            if (bindings_.holdingWrite && def.imageOffset() + n <= TRegisterImage::Size)
                std::copy_n(bindings_.holdingWrite->data() + def.imageOffset(), n, data);
            break;
        case MessSource::Simulator: {
            const std::size_t from = std::size_t(def.start - msg::SimulatorFirstRegister) * 2;
            if (bindings_.simRegister && from + n <= bindings_.simRegisterSize)
                std::copy_n(bindings_.simRegister + from, n, data);
            break;
        }
        case MessSource::Command:
            switch (def.code) {
            case msg::ResetFault:
                data[0] = 0x01;
                break;
            case msg::FaultRecordRequest:
            case msg::EventRecordRequest: {
                const uint16_t* count =
                    def.code == msg::FaultRecordRequest ? bindings_.reqFaultCount : bindings_.reqEventCount;
                const uint16_t v = count ? *count : 0;
                data[0] = lo(v);
                data[1] = hi(v);
                break;
            }
            case msg::ClockWrite:
                data[0] = valueOr0(bindings_.clockDay);
                data[1] = valueOr0(bindings_.clockMonth);
                data[2] = valueOr0(bindings_.clockYear);
                data[6] = valueOr0(bindings_.clockMinutes);
                data[7] = valueOr0(bindings_.clockHour);
                data[8] = 0x01;
                break;
            case msg::ThermalCapacityReset:
                data[1] = 0x64;
                break;
            case msg::SpecialCommand:
                SpecialCommandByteSent = specialCommandByte();
                data[0] = SpecialCommandByteSent;
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
        length = 7 + n;
    }
    Comms_TxBuffLength = uint16_t(length);
    Comms_ExpectedRX_Function = def.function;
    const uint16_t crc = CalcTxBufCRC();
    f[length] = lo(crc);
    f[length + 1] = hi(crc);
    Comms_WaitForRx = uint16_t(def.replyWait());
}

void LinkEngine::BuildMessFromQue()
{
    Comms_MessTypeFromQueue = Comms_Que[Comms_QueRdPtr];
    if (const MessTypeDef* def = msg::find(Comms_MessTypeFromQueue)) {
        buildFrame(*def);
        return;
    }
    // Nothing to send at the head. Move on only when something waits further round the
    // ring; an empty ring keeps its read position, so the next code added goes out next.
    if (queuedCount() > 0)
        Comms_QueRdPtr = uint8_t((Comms_QueRdPtr + 1) % QueueSlots);
    Comms_TxBuffLength = 0;
}

void LinkEngine::resetReception()
{
    Comms_RxBufWrPtr = 0;
    Comms_RX_CharRecieved = 0;
    Comms_CRC_RX_CharRecieved = 0;
    std::fill_n(Comms_RxBuffer.begin(), 6, 0);
}

LinkEngine::TickResult LinkEngine::tick(bool portOpen, bool holdTransmit, bool relayBusy, bool lineActive)
{
    TickResult r;
    if (portOpen && Comms_WaitForRx == 0) {
        if (!holdTransmit) {
            if (Comms_GetDeviceID) {
                buildIdentification();
            } else {
                BuildMessFromQue();
                r.builtFromQueue = true;
            }
            if (Comms_TxBuffLength > 0) {
                resetReception();
                Comms_TxBuffLength = uint16_t(Comms_TxBuffLength + 2);
                r.sent = true;
                // One transmission more without a valid reply so far.
                if (Comms_RetryCount > 0)
                    --Comms_RetryCount;
            }
        }
        // The relay loads its external memory and the line is silent on purpose: no
        // transmission goes unanswered meanwhile. The full read after it counts as usual.
        if (relayBusy)
            Comms_RetryCount = RetryLimit;
    }
    if (Comms_WaitForRx > 0) {
        // The wait runs out only on ticks that brought no new byte.
        if (Comms_RX_CharRecieved == LastRxCharCount && !lineActive)
            --Comms_WaitForRx;
        else
            LastRxCharCount = Comms_RX_CharRecieved;
    }
    r.linkLost = portOpen && Comms_WaitForRx == 0 && Comms_RetryCount == 0;
    return r;
}

// ---------------------------------------------------------------- receive side

void LinkEngine::feed(const uint8_t* data, std::size_t count)
{
    if (Comms_ExpectedRX_Function == 0)
        return;  // nothing asked yet: whatever comes is dropped
    for (std::size_t i = 0; i < count; ++i) {
        Comms_RxBuffer[Comms_RxBufWrPtr] = data[i];
        ++Comms_RX_CharRecieved;
        Comms_RxBufWrPtr = uint16_t((Comms_RxBufWrPtr + 1) % RxWrap);
        if (Comms_RX_CharRecieved > RxLimit) {
            // Far more than any reply: start over; the request will be sent again.
            Comms_RxBufWrPtr = 0;
            Comms_RX_CharRecieved = 0;
            Comms_CRC_RX_CharRecieved = 0;
            Comms_RxBuffer.fill(0);
            return;
        }
    }
    recognise();
}

// How the bytes from `pos` on fit the request in flight. `length` gets the frame length
// once it is known.
LinkEngine::Fit LinkEngine::fitAt(int pos, int held, int* length) const
{
    const uint8_t* rx = Comms_RxBuffer.data() + pos;
    const int n = held - pos;
    if (n < 1)
        return Fit::Incomplete;
    if (rx[0] != SlaveAddress)
        return Fit::Unfit;
    if (n < 2)
        return Fit::Incomplete;
    const uint8_t expected = Comms_ExpectedRX_Function;
    Fit kind = Fit::Reply;
    int frameLength = 0;
    if (rx[1] == uint8_t(expected | ExceptionFlag)) {
        kind = Fit::Exception;
        frameLength = ExceptionLength;
    } else if (rx[1] != expected) {
        return Fit::Unfit;
    } else {
        const MessTypeDef* def = Comms_GetDeviceID ? nullptr : msg::find(Comms_MessTypeFromQueue);
        switch (expected) {
        case 0x03:
        case 0x04:
            if (n < 3)
                return Fit::Incomplete;
            // Only the length the request asked for: a late answer to another request with
            // another length is not this reply.
            if (!def || def->function != expected || rx[2] != def->byteCount())
                return Fit::Unfit;
            frameLength = rx[2] + 5;
            break;
        case 0x10:
            frameLength = WriteEchoLength;
            if (n >= 6 && (!def || rx[2] != hi(def->start) || rx[3] != lo(def->start)
                           || rx[4] != hi(def->registers) || rx[5] != lo(def->registers)))
                return Fit::Unfit;
            break;
        case 0x2B:
            frameLength = IdentReplyLength;
            if (n >= 3 && rx[2] != 0x0E)
                return Fit::Unfit;
            break;
        default:
            return Fit::Unfit;
        }
    }
    *length = frameLength;
    if (n < frameLength)
        return Fit::Incomplete;
    if (crc16Modbus(rx, std::size_t(frameLength)) != 0)
        return Fit::Unfit;
    return kind;
}

int LinkEngine::bytesAwaited() const
{
    if (Comms_ExpectedRX_Function == 0 || Comms_WaitForRx == 0)
        return 1;
    const int held = std::min<int>(Comms_RX_CharRecieved, RxLimit);
    if (held == 0) {
        if (Comms_GetDeviceID)
            return IdentReplyLength;
        const MessTypeDef* def = msg::find(Comms_MessTypeFromQueue);
        if (!def)
            return 1;
        return def->function == 0x10 ? WriteEchoLength : int(def->byteCount()) + 5;
    }
    int length = 0;
    if (fitAt(0, held, &length) == Fit::Incomplete && length > held)
        return length - held;
    return 1;
}

// Drops the first `count` received bytes: the rest moves to the front of the buffer.
void LinkEngine::shiftReception(int count)
{
    const int held = std::min<int>(Comms_RX_CharRecieved, RxLimit);
    count = std::min(count, held);
    uint8_t* rx = Comms_RxBuffer.data();
    std::memmove(rx, rx + count, std::size_t(held - count));
    std::fill(rx + (held - count), rx + held, 0);
    Comms_RX_CharRecieved = uint16_t(held - count);
    Comms_RxBufWrPtr = uint16_t(Comms_RX_CharRecieved % RxWrap);
}

void LinkEngine::recognise()
{
    for (;;) {
        const int held = std::min<int>(Comms_RX_CharRecieved, RxLimit);
        if (held == 0 || Comms_ExpectedRX_Function == 0)
            return;
        int length = 0;
        const Fit fit = fitAt(0, held, &length);
        if (fit == Fit::Unfit) {
            // Not the start of this reply (noise, a damaged or foreign frame): resynchronise
            // on the next slave address.
            int next = 1;
            while (next < held && Comms_RxBuffer[next] != SlaveAddress)
                ++next;
            shiftReception(next);
            continue;
        }
        if (fit == Fit::Incomplete) {
            // What looks like the start may be noise that holds a slave address: a sound
            // reply further on is taken rather than waited past.
            int later = 1;
            int laterLength = 0;
            for (; later < held; ++later) {
                if (Comms_RxBuffer[later] != SlaveAddress)
                    continue;
                const Fit f = fitAt(later, held, &laterLength);
                if (f == Fit::Reply || f == Fit::Exception)
                    break;
            }
            if (later >= held)
                return;  // wait for more
            shiftReception(later);
            continue;
        }
        Comms_CRC_RX_CharRecieved = uint16_t(length);
        if (fit == Fit::Exception)
            takeException(Comms_RxBuffer[2]);
        else
            takeReply();
        return;
    }
}

void LinkEngine::takeReply()
{
    const uint8_t* rx = Comms_RxBuffer.data();
    post(LinkEvent::FrameTaken);
    Comms_RetryCount = RetryLimit;
    switch (rx[1]) {
    case 0x03:
    case 0x04:
        takeRead(rx[1]);
        break;
    case 0x10:
        takeWrite();
        break;
    default:
        takeIdentification();
        break;
    }
    finishReply();
}

// The reply to the request in flight has been taken: whatever else comes before the next
// request is not taken (a duplicate of the reply, a late answer).
void LinkEngine::finishReply()
{
    Comms_WaitForRx = 0;
    Comms_ExpectedRX_Function = 0;
    Comms_RxBufWrPtr = 0;
    Comms_RX_CharRecieved = 0;
    Comms_RxBuffer.fill(0);
}

void LinkEngine::takeException(uint8_t exception)
{
    if (exception == 5 || exception == 6) {
        // Acknowledge, busy: the relay will answer later. The request times out and goes
        // again, counting a retry as silence does.
        shiftReception(ExceptionLength);
        return;
    }
    post(LinkEvent::FrameTaken);
    Comms_RetryCount = RetryLimit;
    if (Comms_GetDeviceID) {
        post(LinkEvent::IdentificationRefused, 0, exception);
        finishReply();
        return;
    }
    const CommsMessType code = Comms_MessTypeFromQueue;
    const MessTypeDef* def = msg::find(code);
    bool ended = false;
    if (def) {
        const bool asked = def->request && this->*(def->request);
        if (asked) {
            auto inList = [&](std::span<const RequestFlag> flags) {
                return std::find(flags.begin(), flags.end(), def->request) != flags.end();
            };
            if (ReadSettingsFromRelay && inList(msg::readBlockFlags()))
                ended = endRead();
            else if (WriteSettingsToRelay && inList(msg::writeBlockFlags()))
                ended = endWrite();
            this->*(def->request) = false;
        }
        if (code == msg::SpecialCommand) {
            // Neither the store nor the read from the external memory will happen.
            lowerExtMemRequests(true);
        }
        // What the cycle asks for by itself on every tick is not asked again.
        const bool cyclic = def->source == MessSource::InputRead || def->source == MessSource::Simulator
            || (code == msg::IntCommsBlock0 && !asked);
        if (cyclic)
            refused_.push_back(code);
        removeHead();
    }
    post(LinkEvent::Refused, code, exception, ended);
    finishReply();
}

// Lowers the flags of a transfer and takes their codes out of the ring, so that nothing of
// it goes out any more.
void LinkEngine::dropRequests(std::span<const RequestFlag> flags)
{
    for (RequestFlag f : flags)
        this->*f = false;
    for (int i = 0; i < QueueSlots; ++i) {
        const MessTypeDef* def = msg::find(Comms_Que[i]);
        if (def && def->request && std::find(flags.begin(), flags.end(), def->request) != flags.end())
            Comms_Que[i] = 0;
    }
}

bool LinkEngine::endRead()
{
    if (!ReadSettingsFromRelay)
        return false;
    dropRequests(msg::readBlockFlags());
    finishRead();
    return true;
}

void LinkEngine::finishRead()
{
    // The read that follows a read-from-external-memory command ends that command. A read
    // that ends before the relay has taken the command is not that read: the command and
    // the read after it are still to come.
    if (!WriteSpecialCommandBlock0)
        lowerExtMemRequests(false);
    ReadSettingsFromRelay = false;
}

void LinkEngine::lowerExtMemRequests(bool store)
{
    for (bool* f : {bindings_.readAllFromExtMod, bindings_.readPartialFromExtMod, store ? bindings_.writeToExtMod : nullptr})
        if (f)
            *f = false;
}

bool LinkEngine::endWrite()
{
    if (!WriteSettingsToRelay)
        return false;
    dropRequests(msg::writeBlockFlags());
    WriteSettingsToRelay = false;
    // A store of a write that did not complete would keep half new settings.
    if (bindings_.writeToExtMod && *bindings_.writeToExtMod) {
        *bindings_.writeToExtMod = false;
        WriteSpecialCommandBlock0 = extMemReadPending();
    }
    return true;
}

bool LinkEngine::endTransfer()
{
    const bool read = endRead();
    const bool write = endWrite();
    return read || write;
}

bool LinkEngine::refusedOnThisConnection(CommsMessType code) const
{
    return std::find(refused_.begin(), refused_.end(), code) != refused_.end();
}

// The frame fits the request in flight (its function and length, or the echoed start and
// count): the reply is taken. The buffer is cleared after it by finishReply.
void LinkEngine::takeRead(uint8_t function)
{
    const uint8_t* rx = Comms_RxBuffer.data();
    const MessTypeDef* def = msg::find(Comms_MessTypeFromQueue);
    if (function == 0x03) {
        if (def->request)
            this->*(def->request) = false;
        if (def->arrival && bindings_.arrivals)
            bindings_.arrivals->*(def->arrival) = true;
    }
    TRegisterImage* image = function == 0x03 ? bindings_.holdingRead : bindings_.inputRead;
    const std::size_t n = def->byteCount();  // equals the frame's byte count
    if (image && def->imageOffset() + n <= TRegisterImage::Size)
        std::copy_n(rx + 3, n, image->data() + def->imageOffset());
    removeHead();
    if (function == 0x03) {
        raiseCompleteGroups();
        if (ReadSettingsFromRelay)
            readProgress();
    }
}

void LinkEngine::takeWrite()
{
    const MessTypeDef* def = msg::find(Comms_MessTypeFromQueue);
    bool served = true;
    if (def->code == msg::SpecialCommand) {
        if (bindings_.writeToExtMod)
            *bindings_.writeToExtMod = false;
        // A store went out while a read from the external memory was asked for: the
        // store comes first, the read command still has to follow it.
        served = !(SpecialCommandByteSent == msg::SpecialStoreToExtMem && extMemReadPending());
    }
    if (def->request && served)
        this->*(def->request) = false;
    removeHead();
    if (def->code == msg::SpecialCommand)
        post(LinkEvent::SpecialCommandDone, SpecialCommandByteSent);
    if (WriteSettingsToRelay)
        writeProgress();
}

void LinkEngine::takeIdentification()
{
    const uint8_t* rx = Comms_RxBuffer.data();
    RelayIdentity id;
    std::copy_n(rx + 10, id.name.size(), id.name.begin());
    std::copy_n(rx + 26, id.revision.size(), id.revision.begin());
    const uint16_t c0 = id.revision[0], c1 = id.revision[1], c2 = id.revision[2];
    id.revisionWord = uint16_t(uint16_t(uint16_t(uint16_t(c0 - 48) * 10) + uint16_t(c1 - 48)) * 256);
    id.revisionWord = uint16_t(id.revisionWord | uint16_t(c2 - 65));
    // The product id as decimal text, ending early at a zero byte; blanks around it are
    // allowed, anything else makes it 0.
    int first = 19, last = 19;
    while (last < 24 && rx[last] != 0)
        ++last;
    while (first < last && rx[first] == ' ')
        ++first;
    while (last > first && rx[last - 1] == ' ')
        --last;
    uint32_t value = 0;
    bool ok = first < last;
    for (int i = first; ok && i < last; ++i) {
        if (rx[i] < '0' || rx[i] > '9')
            ok = false;
        else
            value = value * 10 + uint32_t(rx[i] - '0');
    }
    id.productId = ok && value <= 0xFFFF ? uint16_t(value) : 0;
    identity = id;
    if (id.productId == 19 || id.productId == 20 || id.productId == 21) {
        Comms_GetDeviceID = false;
        post(LinkEvent::Identified);
    } else {
        post(LinkEvent::IdentityRefused);
    }
}

void LinkEngine::raiseCompleteGroups()
{
    BlockArrivalFlags* a = bindings_.arrivals;
    if (!a)
        return;
    for (const msg::SettingGroup& g : msg::groups()) {
        bool all = true;
        for (int i = 0; i < g.memberCount; ++i)
            all = all && a->*(g.members[i]);
        if (all && !(a->*(g.complete)))
            a->*(g.complete) = true;
    }
}

void LinkEngine::readProgress()
{
    int cleared = 0;
    for (RequestFlag f : msg::readBlockFlags())
        cleared += !(this->*f);
    const int position = cleared * 100 / int(msg::readBlockFlags().size());
    if (position >= 100)
        finishRead();
    post(LinkEvent::ReadProgress, position);
}

void LinkEngine::writeProgress()
{
    int cleared = 0;
    for (RequestFlag f : msg::writeBlockFlags())
        cleared += !(this->*f);
    const int position = cleared * 100 / int(msg::writeBlockFlags().size());
    if (position >= 100)
        WriteSettingsToRelay = false;
    post(LinkEvent::WriteProgress, position);
}

std::vector<LinkEvent> LinkEngine::takeEvents()
{
    std::vector<LinkEvent> out;
    out.swap(events_);
    return out;
}
