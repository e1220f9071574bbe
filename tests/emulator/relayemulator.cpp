#include "relayemulator.h"

#include "ptypair.h"
#include "relayframe.h"

#include <QDateTime>
#include <QModbusDataUnit>
#include <QModbusDeviceIdentification>
#include <QModbusPdu>
#include <QModbusRtuSerialServer>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <unistd.h>

// The Qt Modbus server, serving its registers from the emulator's byte images.
class RelayModbusServer : public QModbusRtuSerialServer
{
public:
    explicit RelayModbusServer(RelayEmulator *emulator)
        : QModbusRtuSerialServer(emulator), m_emulator(emulator) {}

protected:
    bool readData(QModbusDataUnit *unit) const override { return m_emulator->readRegisters(unit); }

    bool writeData(const QModbusDataUnit &unit) override
    {
        if (!m_emulator->writeRegisters(unit))
            return false;
        emit dataWritten(unit.registerType(), unit.startAddress(), int(unit.valueCount()));
        return true;
    }

    QModbusResponse processRequest(const QModbusPdu &request) override
    {
        return m_emulator->handleRequest(request, [this](const QModbusPdu &pdu) {
            return QModbusRtuSerialServer::processRequest(pdu);
        });
    }

private:
    RelayEmulator *m_emulator;
};

namespace {

// Where the read blocks lie: (first register, registers), in the order of the block table.
const QList<QPair<int, int>> kSettingsRanges = {
    {0, 125}, {125, 111}, {1000, 112}, {2000, 44}, {3000, 34}, {3050, 24}, {3100, 20},
    {4000, 124}, {4124, 123}, {4247, 2}, {4500, 122}, {4622, 121}, {4743, 6}, {5000, 40},
    {6008, 70}, {9000, 119}, {9119, 116}, {9235, 60}, {10000, 120}, {10120, 4}, {16002, 6},
};
const int kCalibrationRange = 20;  // index of the read-only calibration block above

// What a partial read from the external memory restores: protection, logic and starter.
const QList<QPair<int, int>> kPartialRanges = {
    {0, 125}, {125, 111}, {1000, 112}, {2000, 44}, {6008, 70},
};

// Command registers and what a write that covers them sets off.
struct CommandRegister {
    quint16 first;
    quint16 registers;
    RelayEmulator::Command command;
};
const CommandRegister kCommandRegisters[] = {
    {RelayEmulator::kFaultResetRegister, 1, RelayEmulator::Command::FaultReset},
    {RelayEmulator::kFaultRequestRegister, 1, RelayEmulator::Command::FaultRecordRequest},
    {RelayEmulator::kEventRequestRegister, 1, RelayEmulator::Command::EventRecordRequest},
    {RelayEmulator::kClockRegister, 5, RelayEmulator::Command::ClockSet},
    {RelayEmulator::kThermalResetRegister, 1, RelayEmulator::Command::ThermalReset},
    {RelayEmulator::kSpecialCommandRegister, 1, RelayEmulator::Command::SpecialCommand},
    {RelayEmulator::kSimulatorRegister, RelayEmulator::kSimulatorRegisters, RelayEmulator::Command::SimulatorWrite},
};

QByteArray fitted(QByteArray text, int width)
{
    text.truncate(width);
    while (text.size() < width)
        text.append(' ');
    return text;
}

// Notifiers may be dropped from inside their own signal: disable now, delete later.
void dropNotifier(QSocketNotifier *&notifier)
{
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

bool isWireFault(RelayEmulator::Fault f)
{
    using F = RelayEmulator::Fault;
    return f == F::BadCrc || f == F::WrongSlave || f == F::WrongByteCount || f == F::Truncate
        || f == F::Noise || f == F::CloseLine;
}

} // namespace

RelayEmulator::RelayEmulator(QObject *parent)
    : QObject(parent),
      m_holding(std::make_unique<TRegisterImage>()),
      m_input(std::make_unique<TRegisterImage>()),
      m_external(std::make_unique<TRegisterImage>()),
      m_serverPty(std::make_unique<PtyPair>()),
      m_toolPty(std::make_unique<PtyPair>())
{
    qRegisterMetaType<RelayEmulator::Request>();
    m_revision = fitted("01B", kRevisionLength);
    m_time.start();
    m_paceTimer = new QTimer(this);
    m_paceTimer->setSingleShot(true);
    m_paceTimer->setTimerType(Qt::PreciseTimer);
    connect(m_paceTimer, &QTimer::timeout, this, &RelayEmulator::flushOutput);
}

RelayEmulator::~RelayEmulator()
{
    stop();
}

QString RelayEmulator::start()
{
    if (isRunning())
        return m_devicePath;
    m_error.clear();
    if (!m_serverPty->open(&m_error) || !m_toolPty->open(&m_error)) {
        stop();
        return {};
    }

    m_server = new RelayModbusServer(this);
    m_server->setServerAddress(kSlaveAddress);
    m_server->setConnectionParameter(QModbusDevice::SerialPortNameParameter, m_serverPty->slavePath());
    m_server->setConnectionParameter(QModbusDevice::SerialBaudRateParameter, QSerialPort::Baud19200);
    m_server->setConnectionParameter(QModbusDevice::SerialDataBitsParameter, QSerialPort::Data8);
    m_server->setConnectionParameter(QModbusDevice::SerialParityParameter, QSerialPort::NoParity);
    m_server->setConnectionParameter(QModbusDevice::SerialStopBitsParameter, QSerialPort::OneStop);
    applyIdentity();
    if (!m_server->connectDevice() || m_server->state() != QModbusDevice::ConnectedState) {
        m_error = QStringLiteral("Modbus server did not open %1: %2")
                      .arg(m_serverPty->slavePath(), m_server->errorString());
        stop();
        return {};
    }

    m_serverNotifier = new QSocketNotifier(m_serverPty->masterFd(), QSocketNotifier::Read, this);
    connect(m_serverNotifier, &QSocketNotifier::activated, this, &RelayEmulator::onServerReadable);
    m_toolNotifier = new QSocketNotifier(m_toolPty->masterFd(), QSocketNotifier::Read, this);
    connect(m_toolNotifier, &QSocketNotifier::activated, this, &RelayEmulator::onToolReadable);

    m_lineOpen = true;
    m_lineFree = 0;
    m_replyBytes.clear();
    m_wireFault = Fault::None;
    m_devicePath = m_toolPty->slavePath();
    return m_devicePath;
}

void RelayEmulator::stop()
{
    if (m_server) {
        m_server->disconnectDevice();
        // stop() may run inside a signal of the server's own request handling.
        m_server->deleteLater();
        m_server = nullptr;
    }
    dropNotifier(m_serverNotifier);
    dropNotifier(m_toolNotifier);
    m_paceTimer->stop();
    m_out.clear();
    m_serverPty->close();
    m_toolPty->close();
    m_lineOpen = false;
    m_devicePath.clear();
}

bool RelayEmulator::isRunning() const
{
    return m_server != nullptr;
}

bool RelayEmulator::isLineOpen() const
{
    return m_lineOpen;
}

QString RelayEmulator::devicePath() const
{
    return m_devicePath;
}

// ---- identity -------------------------------------------------------------------

void RelayEmulator::setIdentity(const QByteArray &name, const QByteArray &productId, const QByteArray &revision)
{
    m_name = fitted(name, kNameLength);
    m_productId = fitted(productId, kProductIdLength);
    m_revision = fitted(revision, kRevisionLength);
    applyIdentity();
}

void RelayEmulator::setProductId(int id)
{
    setIdentity(m_name, QByteArray::number(id).rightJustified(kProductIdLength, '0'), m_revision);
}

void RelayEmulator::applyIdentity()
{
    if (!m_server)
        return;
    QModbusDeviceIdentification id;
    id.insert(QModbusDeviceIdentification::VendorNameObjectId, m_name);
    id.insert(QModbusDeviceIdentification::ProductCodeObjectId, m_productId);
    id.insert(QModbusDeviceIdentification::MajorMinorRevisionObjectId, m_revision);
    id.setConformityLevel(QModbusDeviceIdentification::BasicConformityLevel);
    m_server->setValue(QModbusServer::DeviceIdentification, QVariant::fromValue(id));
}

// ---- images ---------------------------------------------------------------------

QByteArray RelayEmulator::holdingBytes(int firstRegister, int registers) const
{
    return QByteArray(reinterpret_cast<const char *>(m_holding->data()) + 2 * firstRegister, 2 * registers);
}

QByteArray RelayEmulator::inputBytes(int firstRegister, int registers) const
{
    return QByteArray(reinterpret_cast<const char *>(m_input->data()) + 2 * firstRegister, 2 * registers);
}

QList<QPair<int, int>> RelayEmulator::settingsRanges()
{
    return kSettingsRanges;
}

void RelayEmulator::fillSettings(Pattern pattern)
{
    TRegisterImage &img = *m_holding;
    for (const auto &[first, registers] : kSettingsRanges) {
        for (int r = first; r < first + registers; ++r) {
            const int o = 2 * r;
            switch (pattern) {
            case Pattern::Zero:
                img.setU16(o, 0);
                break;
            case Pattern::Counting:
                img.setU8(o, uint8_t((o ^ (o >> 8)) & 0xFF));
                img.setU8(o + 1, uint8_t(((o + 1) ^ ((o + 1) >> 8)) & 0xFF));
                break;
            case Pattern::Plausible:
                img.setU16(o, uint16_t(1 + r % 10));
                break;
            }
        }
    }
    if (pattern != Pattern::Plausible)
        return;
    // Field input delays and starter times: milliseconds in steps of 10.
    for (int o = 2128; o < 2156; o += 2)
        img.setU16(o, 100);
    for (int o = 6200; o < 6232; o += 2)
        img.setU16(o, 100);
    for (int o : {4014, 4060, 4064, 4074})
        img.setU16(o, 100);
    // Description texts: fixed fields of one byte per character, blank-padded.
    auto text = [&img](int offset, int width, const QByteArray &t) {
        const QByteArray f = fitted(t, width);
        for (int k = 0; k < width; ++k)
            img.setU8(offset + k, uint8_t(f[k]));
    };
    img.setU16(18000, 0);
    text(18002, 8, "EMU-0001");
    text(18010, 12, "Test bench");
    for (int n = 1; n <= 15; ++n)
        text(18022 + 8 * (n - 1), 8, "Input " + QByteArray::number(n).rightJustified(2, '0'));
    for (int n = 1; n <= 8; ++n)
        text(18142 + 8 * (n - 1), 8, "Output " + QByteArray::number(n));
    for (int n = 0; n < 16; ++n) {
        const QByteArray nn = QByteArray::number(n).rightJustified(2, '0');
        text(18206 + 8 * n, 8, "GOT " + nn);
        text(18334 + 8 * n, 8, "Ext " + nn);
        text(18462 + 8 * n, 8, "Int " + nn);
    }
}

void RelayEmulator::fillLiveValues()
{
    TRegisterImage &in = *m_input;
    in.setU16(4, 96);                         // highest phase load
    in.setU16(6, 95);
    in.setU16(8, 96);
    in.setU16(10, 94);
    in.setU8(12, 2);                          // unbalance
    in.setU8(13, 80);                         // thermal capacity left
    in.setU16(16, 95);                        // I1, I2, I0
    in.setU16(18, 2);
    in.setU16(20, 0);
    in.setU16(22, 120);
    in.setU16(24, 120);
    in.setU16(26, 120);
    in.setU16(70, 232);                       // phase voltages
    in.setU16(72, 230);
    in.setU16(74, 231);
    in.setU16(76, 232);
    in.setU16(80, 99);
    in.setU16(82, 500);                       // 50.0 Hz
    in.setU16(84, 8000);
    in.setU16(140, 86);                       // cos phi 0.86
    in.setU16(142, 12);
    in.setU16(146, 5000);
    in.setU16(148, (1u << 0) | (1u << 1) | (1u << 9) | (1u << 15));
    const QDateTime now = QDateTime::currentDateTime();
    in.setU8(360, uint8_t(now.date().day()));
    in.setU8(361, uint8_t(now.date().month()));
    in.setU8(362, uint8_t(now.date().year() % 100));
    in.setU8(365, uint8_t(now.time().second()));
    in.setU8(366, uint8_t(now.time().minute()));
    in.setU8(367, uint8_t(now.time().hour()));
    in.setU8(370, 0x12);                      // firmware revision 01c
    in.setU32(372, 12345678);                 // serial number
    for (int c = 0; c < 6; ++c)               // harmonic spectra: fundamental and a little 5th
        for (int i = 0; i < 10; ++i)
            in.setU16(524 + 64 * c + 2 * i, i == 1 ? 100 : (i == 5 ? 4 : 0));
    in.setU16(2000, 42);                      // starts
    in.setU16(2002, 41);
    in.setU16(2104, 3);                       // trips
    in.setU32(2160, 123456);                  // running hours, tenths
}

// ---- records --------------------------------------------------------------------

void RelayEmulator::setEventRecord(int number, const QByteArray &record)
{
    m_eventRecords.insert(number, record.left(kEventRecordSize).leftJustified(kEventRecordSize, '\0'));
}

void RelayEmulator::setFaultRecord(int number, const QByteArray &record)
{
    m_faultRecords.insert(number, record.left(kFaultRecordSize).leftJustified(kFaultRecordSize, '\0'));
}

QByteArray RelayEmulator::eventRecord(int number) const
{
    if (number < 1 || number > m_eventCount)
        return QByteArray(kEventRecordSize, '\0');
    return m_eventRecords.value(number, patternEventRecord(number));
}

QByteArray RelayEmulator::faultRecord(int number) const
{
    if (number < 1 || number > m_faultCount)
        return QByteArray(kFaultRecordSize, '\0');
    return m_faultRecords.value(number, patternFaultRecord(number));
}

void RelayEmulator::setEventLog(const QList<QByteArray> &records)
{
    m_eventRecords.clear();
    for (int i = 0; i < records.size(); ++i)
        setEventRecord(i + 1, records[i]);
    m_eventCount = int(records.size());
}

void RelayEmulator::setFaultLog(const QList<QByteArray> &records)
{
    m_faultRecords.clear();
    for (int i = 0; i < records.size(); ++i)
        setFaultRecord(i + 1, records[i]);
    m_faultCount = int(records.size());
}

namespace {

// The record number and the record in the window behind a request register.
void fillWindow(TRegisterImage &h, int requestRegister, int size, int number, const QByteArray &record)
{
    const QByteArray rec = record.left(size).leftJustified(size, '\0');
    h.setU16(2 * (requestRegister + 1), uint16_t(number));
    for (int k = 0; k < size; ++k)
        h.setU8(2 * (requestRegister + 2) + k, uint8_t(rec[k]));
}

} // namespace

void RelayEmulator::setEventWindow(int number, const QByteArray &record)
{
    fillWindow(*m_holding, kEventRequestRegister, kEventRecordSize, number, record);
}

void RelayEmulator::setFaultWindow(int number, const QByteArray &record)
{
    fillWindow(*m_holding, kFaultRequestRegister, kFaultRecordSize, number, record);
}

namespace {

void putWord(QByteArray &rec, int offset, int value)
{
    rec[offset] = char(value & 0xFF);
    rec[offset + 1] = char((value >> 8) & 0xFF);
}

// Date and time of record n: day, month, year, -, hundredths, seconds, minutes, hours.
void putStamp(QByteArray &rec, int n)
{
    rec[0] = char(1 + (n - 1) % 28);
    rec[1] = char(1 + (n - 1) % 12);
    rec[2] = char(24);
    rec[4] = char(n % 100);
    rec[5] = char(n % 60);
    rec[6] = char((n / 60) % 60);
    rec[7] = char((8 + n / 3600) % 24);
}

} // namespace

QByteArray RelayEmulator::patternEventRecord(int n)
{
    QByteArray rec(kEventRecordSize, '\0');
    putStamp(rec, n);
    putWord(rec, 8, 1 << (n % 16));             // alarm word 0
    putWord(rec, 32 + 2, 1 << ((n + 3) % 16));  // trip word 1
    putWord(rec, 56, 1000 + n);                 // running hours
    putWord(rec, 58, 100 + n % 50);             // maximum load
    putWord(rec, 60, 400 - n % 20);             // minimum voltage
    putWord(rec, 62, (n * 10) & 0xFFFF);        // time to clear
    putWord(rec, 64, n);                        // recurring counter = record number
    putWord(rec, 66, 1 + n % 8);                // event type
    return rec;
}

QByteArray RelayEmulator::patternFaultRecord(int n)
{
    QByteArray rec(kFaultRecordSize, '\0');
    putStamp(rec, n);
    putWord(rec, 8, 1 << (n % 16));             // trip word 0
    putWord(rec, 32, 2000 + n);
    putWord(rec, 34, 100 + n % 50);
    putWord(rec, 36, 400 - n % 20);
    putWord(rec, 38, (n * 10) & 0xFFFF);
    putWord(rec, 40, n);                        // recurring counter = record number
    return rec;
}

// ---- requests -------------------------------------------------------------------

int RelayEmulator::requestCount(int function) const
{
    return function < 0 ? m_requestTotal : m_functionCounts.value(function);
}

void RelayEmulator::clearRequests()
{
    m_requests.clear();
    m_functionCounts.clear();
    m_requestTotal = 0;
}

void RelayEmulator::injectFault(Fault fault, int replies, int function, int startRegister)
{
    if (fault == Fault::None || replies == 0)
        return;
    m_faults.append({fault, replies, function, startRegister});
}

void RelayEmulator::clearFaults()
{
    m_faults.clear();
    m_wireFault = Fault::None;
}

RelayEmulator::Fault RelayEmulator::takeFault(int function, int start)
{
    for (qsizetype i = 0; i < m_faults.size(); ++i) {
        FaultRule &rule = m_faults[i];
        if ((rule.function != 0 && rule.function != function) || (rule.start >= 0 && rule.start != start))
            continue;
        const Fault f = rule.fault;
        if (rule.remaining > 0 && --rule.remaining == 0)
            m_faults.removeAt(i);
        return f;
    }
    return Fault::None;
}

QModbusResponse RelayEmulator::handleRequest(const QModbusPdu &pdu,
                                             const std::function<QModbusResponse(const QModbusPdu &)> &process)
{
    Request r;
    r.function = quint8(pdu.functionCode());
    const QByteArray d = pdu.data();
    if (r.function == 0x2B) {
        r.start = d.size() > 2 ? quint8(d[2]) : 0;
    } else if (d.size() >= 4) {
        r.start = quint16((quint8(d[0]) << 8) | quint8(d[1]));
        r.count = quint16((quint8(d[2]) << 8) | quint8(d[3]));
        if (r.function == 0x10)
            r.data = d.mid(5);
    }
    r.fault = takeFault(r.function, r.start);
    if (m_requests.size() >= kRequestLogSize)
        m_requests.removeFirst();
    m_requests.append(r);
    m_functionCounts[r.function] += 1;
    ++m_requestTotal;
    emit requestSeen(r);

    QModbusResponse response;
    switch (r.fault) {
    case Fault::Silence:
        break;
    case Fault::Exception:
        response = QModbusExceptionResponse(pdu.functionCode(), QModbusExceptionResponse::IllegalDataAddress);
        break;
    default:
        response = process(pdu);
        if (r.fault == Fault::DropReply)
            response = QModbusResponse();
        else if (isWireFault(r.fault) && response.isValid())
            m_wireFault = r.fault;
        break;
    }
    return response;
}

bool RelayEmulator::readRegisters(QModbusDataUnit *unit) const
{
    const TRegisterImage *img = nullptr;
    if (unit->registerType() == QModbusDataUnit::HoldingRegisters)
        img = m_holding.get();
    else if (unit->registerType() == QModbusDataUnit::InputRegisters)
        img = m_input.get();
    const int first = unit->startAddress();
    const int count = int(unit->valueCount());
    if (!img || first < 0 || count < 0 || first + count > kRegisters)
        return false;
    // Qt's register values go out high byte first; the relay sends its image order.
    QList<quint16> values(count);
    for (int i = 0; i < count; ++i) {
        const int o = 2 * (first + i);
        values[i] = quint16((img->u8(o) << 8) | img->u8(o + 1));
    }
    unit->setValues(values);
    return true;
}

bool RelayEmulator::writeRegisters(const QModbusDataUnit &unit)
{
    const int first = unit.startAddress();
    const int count = int(unit.valueCount());
    if (unit.registerType() != QModbusDataUnit::HoldingRegisters || first < 0 || first + count > kRegisters)
        return false;
    for (int i = 0; i < count; ++i) {
        const quint16 v = unit.value(i);
        m_holding->setU8(2 * (first + i), uint8_t(v >> 8));
        m_holding->setU8(2 * (first + i) + 1, uint8_t(v & 0xFF));
    }
    runCommands(first, count);
    return true;
}

// ---- command registers ----------------------------------------------------------

void RelayEmulator::runCommands(int start, int count)
{
    for (const CommandRegister &c : kCommandRegisters) {
        if (start < c.first + c.registers && c.first < start + count)
            executeCommand(c.command);
    }
}

void RelayEmulator::executeCommand(Command command)
{
    TRegisterImage &h = *m_holding;
    int value = 0;
    switch (command) {
    case Command::FaultReset:
        value = h.u16(2 * kFaultResetRegister);
        if (value & 0xFF) {
            m_faultRecords.clear();
            m_faultCount = 0;
        }
        break;
    case Command::FaultRecordRequest: {
        value = h.u16(2 * kFaultRequestRegister);
        if (m_windowsFrozen)
            break;
        // A fault record's 43rd byte lies behind the window.
        fillWindow(h, kFaultRequestRegister, kFaultRecordSize, value, faultRecord(value));
        break;
    }
    case Command::EventRecordRequest: {
        value = h.u16(2 * kEventRequestRegister);
        if (m_windowsFrozen)
            break;
        fillWindow(h, kEventRequestRegister, kEventRecordSize, value, eventRecord(value));
        break;
    }
    case Command::ClockSet: {
        // day, month, year, 0, 0, 0, minutes, hour, 1, 0
        const int o = 2 * kClockRegister;
        m_clock = {h.u8(o), h.u8(o + 1), h.u8(o + 2), h.u8(o + 7), h.u8(o + 6), true};
        m_input->setU8(360, uint8_t(m_clock.day));
        m_input->setU8(361, uint8_t(m_clock.month));
        m_input->setU8(362, uint8_t(m_clock.year));
        m_input->setU8(365, 0);
        m_input->setU8(366, uint8_t(m_clock.minute));
        m_input->setU8(367, uint8_t(m_clock.hour));
        value = m_clock.hour * 100 + m_clock.minute;
        break;
    }
    case Command::ThermalReset:
        value = h.u16(2 * kThermalResetRegister);
        m_input->setU8(13, 100);                      // all thermal capacity left again
        break;
    case Command::SpecialCommand: {
        value = h.u8(2 * kSpecialCommandRegister);
        m_specialCommands.append(value);
        auto copy = [](const TRegisterImage &from, TRegisterImage &to, const QList<QPair<int, int>> &ranges) {
            for (const auto &[first, registers] : ranges)
                for (int o = 2 * first; o < 2 * (first + registers); ++o)
                    to.setU8(o, from.u8(o));
        };
        QList<QPair<int, int>> all = kSettingsRanges;
        all.removeAt(kCalibrationRange);
        if (value == 1)
            copy(h, *m_external, all);
        else if (value == 2)
            copy(*m_external, h, all);
        else if (value == 4)
            copy(*m_external, h, kPartialRanges);
        break;
    }
    case Command::SimulatorWrite:
        value = h.u16(2 * kSimulatorRegister);
        break;
    }
    m_commandCounts[int(command)] += 1;
    emit commandExecuted(command, value);
}

// ---- the line between the tool and the server ----------------------------------

namespace {

QByteArray readAll(int fd)
{
    QByteArray bytes;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            bytes.append(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;  // EAGAIN, or the other side has gone
    }
    return bytes;
}

void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // nobody reads the line: the rest is lost, as on a real wire
        }
    }
}

} // namespace

void RelayEmulator::onToolReadable()
{
    if (!m_lineOpen)
        return;
    const QByteArray bytes = readAll(m_toolPty->masterFd());
    if (bytes.isEmpty())
        return;
    if (m_capture) {
        m_fromTool.append(bytes);
        m_wireLog.append({m_time.nsecsElapsed(), true, bytes});
    }
    // The request occupies the line for its own length before the relay can answer.
    m_lineFree = qMax(m_lineFree, m_time.nsecsElapsed()) + bytes.size() * m_byteTime;
    writeAll(m_serverPty->masterFd(), bytes);
}

void RelayEmulator::onServerReadable()
{
    m_replyBytes.append(readAll(m_serverPty->masterFd()));
    // The server writes whole frames; cut them apart again to damage one reply at a time.
    while (m_replyBytes.size() >= 2) {
        int length = relayemu::replyFrameLength(m_replyBytes);
        if (length == 0)
            break;                              // header incomplete: wait for more
        if (length < 0)
            length = int(m_replyBytes.size());  // a function not framed here: pass it on
        if (m_replyBytes.size() < length)
            break;
        const QByteArray frame = m_replyBytes.left(length);
        m_replyBytes.remove(0, length);
        const Fault fault = m_wireFault;
        m_wireFault = Fault::None;
        if (!m_lineOpen)
            continue;
        deliver(damage(frame, fault), fault == Fault::CloseLine, true);
    }
}

QByteArray RelayEmulator::damage(QByteArray frame, Fault fault) const
{
    const bool exception = frame.size() > 1 && (quint8(frame[1]) & 0x80);
    switch (fault) {
    case Fault::BadCrc:
        frame[frame.size() - 1] = char(frame[frame.size() - 1] ^ 0xFF);
        return frame;
    case Fault::WrongSlave: {
        QByteArray body = frame.chopped(2);
        body[0] = char(kSlaveAddress + 1);
        return relayemu::withCrc(body);
    }
    case Fault::WrongByteCount: {
        if (exception)
            return frame;
        QByteArray body = frame.chopped(2);
        const quint8 function = quint8(body[1]);
        if ((function == 0x03 || function == 0x04) && quint8(body[2]) >= 2) {
            body[2] = char(quint8(body[2]) - 2);
            body.chop(2);
        } else if (function == 0x10) {
            const quint16 count = quint16(((quint8(body[4]) << 8) | quint8(body[5])) + 1);
            body[4] = char(count >> 8);
            body[5] = char(count & 0xFF);
        } else if (function == 0x2B && body.size() > 8) {
            int pos = 8, last = -1;
            for (int i = 0; i < quint8(body[7]) && pos + 1 < body.size(); ++i) {
                last = pos;
                pos += 2 + quint8(body[pos + 1]);
            }
            if (last >= 0 && quint8(body[last + 1]) > 0) {
                body[last + 1] = char(quint8(body[last + 1]) - 1);
                body.chop(1);
            }
        }
        return relayemu::withCrc(body);
    }
    case Fault::Truncate:
    case Fault::CloseLine:
        return frame.left(qMax<qsizetype>(1, frame.size() / 2));
    case Fault::Noise:
        return QByteArray::fromHex("00ff55") + frame;
    default:
        return frame;
    }
}

void RelayEmulator::sendRaw(const QByteArray &bytes)
{
    if (m_lineOpen)
        deliver(bytes, false, false);
}

void RelayEmulator::deliver(const QByteArray &bytes, bool closeAfter, bool reply)
{
    const qint64 now = m_time.nsecsElapsed();
    qint64 t = now + (reply ? m_replyDelay : 0);
    if (m_pacing)
        t = qMax(t, m_lineFree + 7 * m_byteTime / 2);   // 3.5 characters of silence
    if (!m_out.empty())
        t = qMax(t, m_out.back().due);
    for (const char c : bytes) {
        if (m_pacing)
            t += m_byteTime;
        m_out.push_back({t, quint8(c)});
    }
    if (m_pacing)
        m_lineFree = t;
    if (closeAfter)   // let the tool read the half frame before the line goes
        m_out.push_back({t + 50'000'000, -1});
    flushOutput();
}

void RelayEmulator::flushOutput()
{
    for (;;) {
        const qint64 now = m_time.nsecsElapsed();
        QByteArray chunk;
        bool close = false;
        while (!m_out.empty() && m_out.front().due <= now) {
            const OutByte b = m_out.front();
            m_out.pop_front();
            if (b.byte < 0) {
                close = true;
                break;
            }
            chunk.append(char(b.byte));
        }
        if (!chunk.isEmpty())
            writeToTool(chunk);
        if (close) {
            closeLine();
            return;
        }
        if (m_out.empty())
            return;
        // The bytes inside a frame may reach the tool a little late, a few at a time on the
        // timer's whole milliseconds, but the last byte queued arrives when it ends on the
        // wire: the timer stops short of it and the fraction of a millisecond left is slept.
        qint64 lastDue = m_out.front().due;
        for (auto it = m_out.rbegin(); it != m_out.rend(); ++it)
            if (it->byte >= 0) {
                lastDue = it->due;
                break;
            }
        const qint64 toFront = m_out.front().due - now;
        const qint64 toLast = lastDue - now;
        if (toLast >= 1'000'000) {
            m_paceTimer->start(int(std::min((toFront + 999'999) / 1'000'000, toLast / 1'000'000)));
            return;
        }
        if (toLast > 0)
            std::this_thread::sleep_for(std::chrono::nanoseconds(toLast));
    }
}

void RelayEmulator::writeToTool(const QByteArray &bytes)
{
    if (!m_lineOpen)
        return;
    if (m_capture) {
        m_toTool.append(bytes);
        m_wireLog.append({m_time.nsecsElapsed(), false, bytes});
    }
    writeAll(m_toolPty->masterFd(), bytes);
}

QList<qint64> RelayEmulator::turnarounds() const
{
    QList<qint64> gaps;
    for (qsizetype i = 1; i < m_wireLog.size(); ++i)
        if (m_wireLog[i].fromTool && !m_wireLog[i - 1].fromTool)
            gaps.append(m_wireLog[i].at - m_wireLog[i - 1].at);
    return gaps;
}

qint64 RelayEmulator::smallestTurnaround() const
{
    const QList<qint64> gaps = turnarounds();
    return gaps.isEmpty() ? -1 : *std::min_element(gaps.begin(), gaps.end());
}

void RelayEmulator::closeLine()
{
    if (!m_lineOpen)
        return;
    m_lineOpen = false;
    dropNotifier(m_toolNotifier);
    m_paceTimer->stop();
    m_out.clear();
    m_toolPty->close();
    emit lineClosed();
}
