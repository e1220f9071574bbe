#pragma once
// A relay on a pseudo-terminal, for the link tests, the benchmarks and hand trials.
//
// The Modbus side is Qt SerialBus's QModbusRtuSerialServer (slave 10) on one pty
// pair; a small line in the middle copies bytes between that pair and a second
// pair whose slave end the tool opens (devicePath()). The line paces the replies
// at 19200 8N1 on request and damages or drops them when a fault is injected.
//
// Register data travel low byte first on this link: the data bytes of a reply are
// the bytes of holdingImage() / inputImage() from byte 2 x register on, and a write
// lands byte for byte in holdingImage(). Everything runs on the thread that owns
// the object, driven by its event loop.
#include "core/registerimage.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class PtyPair;
class QModbusPdu;
class QModbusResponse;
class QModbusDataUnit;
class QSocketNotifier;
class QTimer;
class RelayModbusServer;

class RelayEmulator : public QObject
{
    Q_OBJECT
public:
    enum class Fault {
        None,
        Silence,        // the request is lost: not executed, no reply
        DropReply,      // the request is executed, its reply is lost
        Exception,      // not executed; exception reply (function | 0x80, code 0x02)
        BadCrc,         // the reply with its last CRC byte inverted
        WrongSlave,     // the reply as from slave 11, with a valid CRC
        WrongByteCount, // valid CRC; 0x03/0x04: one register short; 0x10: echo count + 1;
                        // 0x2B: the last object one character short
        Truncate,       // the first half of the reply, then nothing
        Noise,          // three noise bytes (00 FF 55) before the reply
        CloseLine,      // the first half of the reply, then the line closes (hang-up)
    };
    Q_ENUM(Fault)

    enum class Command {
        FaultReset,         // register 6500
        FaultRecordRequest, // register 6501: fills the fault window 6502-6523
        EventRecordRequest, // register 7000: fills the event window 7001-7035
        ClockSet,           // registers 8500-8504
        ThermalReset,       // register 15000
        SpecialCommand,     // register 15500: 1 store to, 2 read all from, 4 read part from external memory
        SimulatorWrite,     // registers 18000-18087
    };
    Q_ENUM(Command)

    enum class Pattern { Zero, Counting, Plausible };
    Q_ENUM(Pattern)

    struct Request {
        quint8 function = 0;
        quint16 start = 0;  // first register; for 0x2B the first object id
        quint16 count = 0;  // registers; 0 for 0x2B
        QByteArray data;    // 0x10: the register data bytes in frame (image) order
        Fault fault = Fault::None;
    };

    struct Clock {
        int day = 0, month = 0, year = 0, hour = 0, minute = 0;
        bool valid = false;
    };

    static constexpr int kSlaveAddress = 10;
    static constexpr int kRegisters = 32768;            // a 65,536-byte image
    static constexpr qint64 kByteNanoseconds = 520833;  // one 8N1 character at 19200 baud
    static constexpr int kNameLength = 7;
    static constexpr int kProductIdLength = 5;
    static constexpr int kRevisionLength = 17;          // makes the identification reply 45 bytes
    static constexpr int kEventRecordSize = 68;
    static constexpr int kFaultRecordSize = 43;

    static constexpr quint16 kFaultResetRegister = 6500;
    static constexpr quint16 kFaultRequestRegister = 6501;
    static constexpr quint16 kEventRequestRegister = 7000;
    static constexpr quint16 kClockRegister = 8500;
    static constexpr quint16 kThermalResetRegister = 15000;
    static constexpr quint16 kSpecialCommandRegister = 15500;
    static constexpr quint16 kSimulatorRegister = 18000;
    static constexpr int kSimulatorRegisters = 88;

    explicit RelayEmulator(QObject *parent = nullptr);
    ~RelayEmulator() override;

    // Opens the two pty pairs and the Modbus server; returns the path the tool
    // opens, or an empty text (see errorString()). A running emulator returns its
    // current path. Images, identity and records survive stop() and start().
    QString start();
    void stop();
    bool isRunning() const;
    bool isLineOpen() const;      // false after a CloseLine fault, until stop()/start()
    QString devicePath() const;
    QString errorString() const { return m_error; }

    // Identity in the device identification reply. Each text is cut or padded with
    // blanks to its field (7, 5 and 17 characters), so the reply keeps its 45 bytes.
    void setIdentity(const QByteArray &name, const QByteArray &productId, const QByteArray &revision);
    void setProductId(int id);    // five digits: 19 -> "00019"
    QByteArray productName() const { return m_name; }
    QByteArray productId() const { return m_productId; }
    QByteArray revision() const { return m_revision; }

    TRegisterImage &holdingImage() { return *m_holding; }
    const TRegisterImage &holdingImage() const { return *m_holding; }
    TRegisterImage &inputImage() { return *m_input; }
    const TRegisterImage &inputImage() const { return *m_input; }
    TRegisterImage &externalMemoryImage() { return *m_external; }
    QByteArray holdingBytes(int firstRegister, int registers) const;
    QByteArray inputBytes(int firstRegister, int registers) const;
    QByteArray simulatorRegisters() const { return holdingBytes(kSimulatorRegister, kSimulatorRegisters); }

    // Fills the settings registers (the ranges of the 21 read blocks) of the holding image.
    // Counting: byte o holds (o ^ (o >> 8)) & 0xFF, so a misplaced block shows.
    // Plausible: every register 1 + r % 10 and readable description texts.
    void fillSettings(Pattern pattern);
    // Live values that look like a motor running at nominal load, the clock set to now.
    void fillLiveValues();
    static QList<QPair<int, int>> settingsRanges();   // (first register, registers)

    // Replies leave at 19200 8N1: one byte every 520.8 us, starting 3.5 characters
    // after the request has crossed the line. A longer byte time makes a slow trickle.
    void setPacing(bool on, qint64 byteNanoseconds = kByteNanoseconds)
    {
        m_pacing = on;
        m_byteTime = byteNanoseconds > 0 ? byteNanoseconds : kByteNanoseconds;
    }
    bool pacing() const { return m_pacing; }
    // Extra time the relay takes before it starts a reply (paced or not).
    void setReplyDelay(int milliseconds) { m_replyDelay = qint64(qMax(0, milliseconds)) * 1'000'000; }

    // The next `replies` transactions (-1: all until clearFaults()) whose function
    // and first register match get `fault`; function 0 and startRegister -1 match any.
    void injectFault(Fault fault, int replies = 1, int function = 0, int startRegister = -1);
    void clearFaults();
    int pendingFaults() const { return int(m_faults.size()); }

    // Writes bytes to the tool as if they came from the line (paced like a reply).
    void sendRaw(const QByteArray &bytes);

    // Event and fault logs behind the record windows. Records not set explicitly
    // follow patternEventRecord() / patternFaultRecord(); numbers above the count
    // and record 0 read as zeros. A fault reset empties the fault log.
    void setEventRecord(int number, const QByteArray &record);
    void setFaultRecord(int number, const QByteArray &record);
    void setEventCount(int count) { m_eventCount = count; }
    void setFaultCount(int count) { m_faultCount = count; }
    int eventCount() const { return m_eventCount; }
    int faultCount() const { return m_faultCount; }
    QByteArray eventRecord(int number) const;
    QByteArray faultRecord(int number) const;
    static QByteArray patternEventRecord(int number);
    static QByteArray patternFaultRecord(int number);
    // Whole logs built from chosen records: record 1 first; the count becomes their number.
    void setEventLog(const QList<QByteArray> &records);
    void setFaultLog(const QList<QByteArray> &records);
    // Puts a record and its number into a window as an earlier request would have left it.
    void setEventWindow(int number, const QByteArray &record);
    void setFaultWindow(int number, const QByteArray &record);
    // Frozen windows take request writes but keep showing what they hold (a stuck relay).
    void setRecordWindowsFrozen(bool frozen) { m_windowsFrozen = frozen; }

    // What the tool asked for: every request addressed to slave 10 with a sound CRC.
    // The log keeps the latest kRequestLogSize requests; the counts cover them all.
    static constexpr int kRequestLogSize = 10000;
    QList<Request> requests() const { return m_requests; }
    int requestCount(int function = -1) const;
    void clearRequests();
    int commandCount(Command command) const { return m_commandCounts.value(int(command)); }
    QList<int> specialCommands() const { return m_specialCommands; }
    Clock lastClock() const { return m_clock; }

    // Raw bytes in both directions, kept while capture is on (off by default).
    void setWireCapture(bool on) { m_capture = on; }
    QByteArray wireFromTool() const { return m_fromTool; }
    QByteArray wireToTool() const { return m_toTool; }
    void clearWireCapture() { m_fromTool.clear(); m_toTool.clear(); m_wireLog.clear(); }
    // The same bytes in the order they crossed, each piece with its time (ns on the
    // emulator's clock) and direction.
    struct WireChunk {
        qint64 at = 0;
        bool fromTool = false;
        QByteArray bytes;
    };
    // Every silence between the last byte sent to the tool and the request that followed
    // it, in ns, in the order they came.
    QList<qint64> turnarounds() const;
    // The shortest of them; -1 before the first such turn of the line.
    qint64 smallestTurnaround() const;

Q_SIGNALS:
    void requestSeen(const RelayEmulator::Request &request);
    void commandExecuted(RelayEmulator::Command command, int value);
    void lineClosed();

private:
    friend class RelayModbusServer;
    struct FaultRule {
        Fault fault;
        int remaining;
        int function;
        int start;
    };
    struct OutByte {
        qint64 due;  // on m_time, in ns
        int byte;    // -1: close the line here
    };

    // Called by the Modbus server.
    QModbusResponse handleRequest(const QModbusPdu &request,
                                  const std::function<QModbusResponse(const QModbusPdu &)> &process);
    bool readRegisters(QModbusDataUnit *unit) const;
    bool writeRegisters(const QModbusDataUnit &unit);

    void applyIdentity();
    Fault takeFault(int function, int start);
    void runCommands(int start, int count);
    void executeCommand(Command command);

    void onToolReadable();
    void onServerReadable();
    QByteArray damage(QByteArray frame, Fault fault) const;
    void deliver(const QByteArray &bytes, bool closeAfter, bool reply);
    void flushOutput();
    void writeToTool(const QByteArray &bytes);
    void closeLine();

    std::unique_ptr<TRegisterImage> m_holding;
    std::unique_ptr<TRegisterImage> m_input;
    std::unique_ptr<TRegisterImage> m_external;

    std::unique_ptr<PtyPair> m_serverPty;
    std::unique_ptr<PtyPair> m_toolPty;
    RelayModbusServer *m_server = nullptr;
    QSocketNotifier *m_serverNotifier = nullptr;
    QSocketNotifier *m_toolNotifier = nullptr;
    QTimer *m_paceTimer = nullptr;
    QElapsedTimer m_time;
    QString m_devicePath;
    QString m_error;
    bool m_lineOpen = false;

    QByteArray m_name = "Quorvan";
    QByteArray m_productId = "00019";
    QByteArray m_revision;

    bool m_pacing = false;
    qint64 m_byteTime = kByteNanoseconds;
    qint64 m_replyDelay = 0;
    qint64 m_lineFree = 0;
    std::deque<OutByte> m_out;
    QByteArray m_replyBytes;
    Fault m_wireFault = Fault::None;
    QList<FaultRule> m_faults;

    QHash<int, QByteArray> m_eventRecords;
    QHash<int, QByteArray> m_faultRecords;
    int m_eventCount = 940;
    int m_faultCount = 36;
    bool m_windowsFrozen = false;

    QList<Request> m_requests;
    QHash<int, int> m_functionCounts;
    int m_requestTotal = 0;
    QHash<int, int> m_commandCounts;
    QList<int> m_specialCommands;
    Clock m_clock;

    bool m_capture = false;
    QByteArray m_fromTool;
    QByteArray m_toTool;
    QList<WireChunk> m_wireLog;
};

Q_DECLARE_METATYPE(RelayEmulator::Request)
