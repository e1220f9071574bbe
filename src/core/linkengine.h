#pragma once
// The relay link without the port: the request queue, the request builder, the reply
// handler and the link-tick bookkeeping (reply wait, retries, loss of link). It is fed
// with the bytes the port received (`feed`) and driven by link ticks (`tick`); what it
// wants sent stands in Comms_TxBuffer after a tick, and what the window has to show
// (activity, progress, identity, a lost link) comes out as events. It knows nothing of
// the serial port or of widgets, so tests and the fuzz target drive it byte by byte.
//
// Where the link departs from the plain tick-counting scheme:
//  - the retry count falls by one per transmission only: a healthy link with nothing
//    to send is never declared lost; it drops after 10 transmissions without a valid reply
//    (held at 10 only while the line is kept silent for the relay to load its external
//    memory);
//  - the reply is found in the stream: bytes in front of it (line noise) are skipped, and
//    only a frame that fits the request in flight (function, byte count or echoed block)
//    is taken; once taken, nothing more is taken until the next request;
//  - an exception reply is an answer: codes 1 to 4 drop the request (a full read or write
//    it belongs to ends there) and say so; 5 (acknowledge) and 6 (busy) let the request
//    time out and go again. A live poll or simulator write the relay refuses is not asked
//    for again on the same connection;
//  - the read position never wanders through an empty ring, and a queued code is never
//    overwritten by a new one;
//  - only codes of the message table are queued;
//  - a read from the external memory asked for while a store is pending goes out after the
//    store, and a full read that ends before the relay has taken the read command does not
//    count as the read that follows it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/flags.h"
#include "core/messagetypes.h"
#include "core/registerimage.h"

// What the link reads and writes outside itself. Any pointer may be null: a missing source
// reads as zeros, a missing target is left alone.
struct LinkBindings {
    TRegisterImage* holdingRead = nullptr;        // replies to 0x03 requests
    TRegisterImage* inputRead = nullptr;          // replies to 0x04 requests
    const TRegisterImage* holdingWrite = nullptr; // data of the block writes
    const uint8_t* simRegister = nullptr;         // data of the simulator writes
    std::size_t simRegisterSize = 0;
    const uint16_t* reqEventCount = nullptr;      // data of the event record request
    const uint16_t* reqFaultCount = nullptr;      // data of the fault record request
    // The clock bytes, in the order they go out: day, month, year, minutes, hour.
    const uint8_t* clockDay = nullptr;
    const uint8_t* clockMonth = nullptr;
    const uint8_t* clockYear = nullptr;
    const uint8_t* clockMinutes = nullptr;
    const uint8_t* clockHour = nullptr;
    BlockArrivalFlags* arrivals = nullptr;
    bool* writeToExtMod = nullptr;                // store in the external memory pending
    bool* readAllFromExtMod = nullptr;            // read all from the external memory pending
    bool* readPartialFromExtMod = nullptr;        // partial read from the external memory pending
};

struct LinkEvent {
    enum Kind : uint8_t {
        FrameTaken,       // a frame with a sound CRC was taken (the activity bar steps)
        Identified,       // the relay's identity was accepted
        IdentityRefused,  // an identity the tool does not serve: the port must close
        ReadProgress,     // value = bar position of a full read (100 = done)
        WriteProgress,    // value = bar position of a full write (100 = done)
        SpecialCommandDone, // value = the command byte the relay echoed
        Refused,          // value = the code refused, detail = the exception code (1 to 4);
                          // ended = the full read or write it belonged to ended with it
        IdentificationRefused, // detail = the exception code: the port must close
    };
    Kind kind;
    int value = 0;
    int detail = 0;
    bool ended = false;
};

// The relay identity as the last identification reply gave it.
struct RelayIdentity {
    std::array<uint8_t, 7> name{};
    std::array<uint8_t, 3> revision{};
    uint16_t revisionWord = 0;
    uint16_t productId = 0;
};

class LinkEngine : public BlockRequestFlags {
public:
    static constexpr int QueueSlots = 200;
    static constexpr int BufferSize = 501;
    static constexpr int RetryLimit = 10;
    static constexpr int IdentReplyWait = 20;

    LinkEngine() = default;
    explicit LinkEngine(const LinkBindings& b) : bindings_(b) {}
    void setBindings(const LinkBindings& b) { bindings_ = b; }
    const LinkBindings& bindings() const { return bindings_; }

    // --- link state, as the link form shows it ---
    std::array<uint16_t, QueueSlots + 1> Comms_Que{};  // 0 = empty; slot 200 is never used
    uint8_t Comms_QueRdPtr = 0;
    uint8_t Comms_QueWrPtr = 0;
    std::array<uint8_t, BufferSize> Comms_TxBuffer{};
    std::array<uint8_t, BufferSize> Comms_RxBuffer{};
    uint16_t Comms_RxBufWrPtr = 0;
    uint16_t Comms_TxBuffLength = 0;     // built length without CRC; the sent length after a tick
    uint16_t Comms_WaitForRx = 0;        // link ticks still to wait for the reply; 0 = none awaited
    uint16_t Comms_RX_CharRecieved = 0;  // bytes received and not yet consumed since the last request
    uint8_t Comms_ExpectedRX_Function = 0; // 0: received bytes are dropped
    uint8_t Comms_RetryCount = RetryLimit;
    uint16_t Comms_CRC_RX_CharRecieved = 0;
    bool Comms_GetDeviceID = true;
    CommsMessType Comms_MessTypeFromQueue = 0;
    uint16_t LastRxCharCount = 0;        // the received count seen at the previous tick

    RelayIdentity identity;
    uint8_t SpecialCommandByteSent = 0;  // command byte of the last special command built

    static constexpr uint8_t ExceptionFlag = 0x80;

    // A new connection: identification first, empty queue and buffers, nothing asked for.
    void InitComms();
    // The port closed: the next open identifies the relay again.
    void AfterClose() { Comms_GetDeviceID = true; }

    // Adds a code unless it is already queued, the ring is full or the code is unknown.
    bool AddMessQue(CommsMessType MessTypeToAdd);
    int queuedCount() const;

    struct TickResult {
        bool sent = false;          // Comms_TxBuffer[0 .. Comms_TxBuffLength) is to be written
        bool builtFromQueue = false; // a queue request was built (its code: Comms_MessTypeFromQueue)
        bool linkLost = false;      // 10 transmissions without a valid reply: close the port
    };
    // One link tick. With `holdTransmit` nothing new goes out (the line is kept silent)
    // but a reply still in flight is waited for as usual; `relayBusy` says the line is
    // silent because the relay is loading its external memory, so no retry is counted.
    // `lineActive`: bytes came in on the line since the last tick that the port has not
    // handed over yet; they hold the reply wait as received bytes do.
    TickResult tick(bool portOpen, bool holdTransmit = false, bool relayBusy = false, bool lineActive = false);

    // How many more bytes the reply in flight needs before it can be taken (at least 1).
    int bytesAwaited() const;

    // Ends a full read or write that cannot complete (the port closed): its request flags
    // are lowered, and so are those of a store or a read of the external memory tied to it.
    // True when one was running.
    bool endTransfer();
    // Codes the relay refused on this connection and that are not queued again.
    bool refusedOnThisConnection(CommsMessType code) const;

    // One receive event: the bytes the port delivered together.
    void feed(const uint8_t* data, std::size_t count);

    // Events since the last call, oldest first.
    std::vector<LinkEvent> takeEvents();
    bool hasEvents() const { return !events_.empty(); }

    uint16_t CalcTxBufCRC() const;
    uint16_t CalcRxBufCRC() const;

    // Builds the request of the queue head into Comms_TxBuffer (nothing for an empty head).
    void BuildMessFromQue();

private:
    void buildIdentification();
    void buildFrame(const MessTypeDef& def);
    uint8_t specialCommandByte() const;
    bool extMemReadPending() const;
    void resetReception();
    void removeHead();
    void recognise();
    enum class Fit : uint8_t { Incomplete, Unfit, Reply, Exception };
    Fit fitAt(int pos, int held, int* length) const;
    void shiftReception(int count);
    void takeException(uint8_t exception);
    void takeReply();
    void finishReply();
    void dropRequests(std::span<const RequestFlag> flags);
    bool endRead();
    bool endWrite();
    // A full read is over: its flag, and the external-memory read it served, are lowered.
    void finishRead();
    // Lowers the bound external-memory requests: the reads, and with `store` the store.
    void lowerExtMemRequests(bool store);
    void takeRead(uint8_t function);
    void takeWrite();
    void takeIdentification();
    void raiseCompleteGroups();
    void readProgress();
    void writeProgress();
    void post(LinkEvent::Kind k, int value = 0, int detail = 0, bool ended = false)
    {
        events_.push_back({k, value, detail, ended});
    }

    LinkBindings bindings_;
    std::vector<LinkEvent> events_;
    std::vector<CommsMessType> refused_;
};
