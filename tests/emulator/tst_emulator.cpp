// The relay emulator seen from the wire: a small client of our own opens the
// emulator's pty with QSerialPort, sends raw frames and checks the bytes that come back.
#include "relayemulator.h"
#include "relayframe.h"

#include <QSerialPort>
#include <QSignalSpy>
#include <QtTest>

using namespace relayemu;
using Fault = RelayEmulator::Fault;
using Command = RelayEmulator::Command;

namespace {

// A bare Modbus master: one request, then whatever arrives.
class Client
{
public:
    explicit Client(const QString &path)
    {
        port.setPortName(path);
        port.setBaudRate(QSerialPort::Baud19200);
        port.setDataBits(QSerialPort::Data8);
        port.setParity(QSerialPort::NoParity);
        port.setStopBits(QSerialPort::OneStop);
        port.setFlowControl(QSerialPort::NoFlowControl);
        QObject::connect(&port, &QSerialPort::readyRead, [this] { rx += port.readAll(); });
        // A vanished line keeps reporting ResourceError until the port is closed.
        QObject::connect(&port, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
            if (e == QSerialPort::NoError)
                return;
            errors.append(e);
            if (e == QSerialPort::ResourceError)
                QMetaObject::invokeMethod(&port, &QSerialPort::close, Qt::QueuedConnection);
        });
    }
    bool open() { return port.open(QIODevice::ReadWrite); }

    // Sends `frame` and waits for `expected` bytes (or, with 0, lets the line stay quiet).
    QByteArray transact(const QByteArray &frame, int expected)
    {
        rx.clear();
        port.write(frame);
        if (expected > 0)
            (void)QTest::qWaitFor([&] { return rx.size() >= expected; }, 5000);
        QTest::qWait(expected > 0 ? 30 : 300);  // anything surplus, or the silence
        return rx;
    }

    QSerialPort port;
    QByteArray rx;
    QList<QSerialPort::SerialPortError> errors;
};

QByteArray imageBytes(const TRegisterImage &img, int firstRegister, int registers)
{
    return QByteArray(reinterpret_cast<const char *>(img.data()) + 2 * firstRegister, 2 * registers);
}

void fillDistinct(TRegisterImage &img, int salt)
{
    for (std::size_t o = 0; o < TRegisterImage::Size; ++o)
        img[o] = uint8_t((o * 31 + (o >> 8) * 7 + salt) & 0xFF);
}

QByteArray readReply(quint8 function, const QByteArray &data)
{
    QByteArray f;
    f.append(char(kSlaveAddress));
    f.append(char(function));
    f.append(char(data.size()));
    f.append(data);
    return withCrc(f);
}

QByteArray writeEcho(quint16 start, quint16 count)
{
    return withCrc(QByteArray::fromHex("0a10") + QByteArray(1, char(start >> 8)) + QByteArray(1, char(start & 0xFF))
                   + QByteArray(1, char(count >> 8)) + QByteArray(1, char(count & 0xFF)));
}

} // namespace

class TestEmulator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void frameHelpers();
    void identificationReply_data();
    void identificationReply();
    void readReturnsImageBytes_data();
    void readReturnsImageBytes();
    void writeLandsInImage_data();
    void writeLandsInImage();
    void recordWindows_data();
    void recordWindows();
    void commandRegisters();
    void externalMemory();
    void faults_data();
    void faults();
    void faultSelection();
    void backToBackRequests();
    void pacedReplies();
    void restartGivesFreshLine();

private:
    RelayEmulator *emu = nullptr;
    Client *client = nullptr;
};

void TestEmulator::init()
{
    emu = new RelayEmulator;
    const QString path = emu->start();
    QVERIFY2(!path.isEmpty(), qPrintable(emu->errorString()));
    client = new Client(path);
    QVERIFY2(client->open(), qPrintable(client->port.errorString()));
}

void TestEmulator::cleanup()
{
    delete client;
    client = nullptr;
    delete emu;
    emu = nullptr;
}

void TestEmulator::frameHelpers()
{
    // The frames the tool is known to send, as bytes on the wire.
    QCOMPARE(identificationRequest().toHex(), QByteArray("0a2b0e0100d5b6"));
    QCOMPARE(readRequest(0x03, 0, 125).toHex(), QByteArray("0a030000007d8490"));
    QCOMPARE(readRequest(0x04, 0, 125).toHex(), QByteArray("0a040000007d3150"));
    QCOMPARE(readRequest(0x03, 16002, 6).toHex(), QByteArray("0a033e8200066973"));
    QCOMPARE(writeRequest(15000, QByteArray::fromHex("0064")).toHex(), QByteArray("0a103a9800010200645290"));
    QCOMPARE(writeEcho(15000, 1).toHex(), QByteArray("0a103a9800018d85"));
    QVERIFY(crcOk(QByteArray::fromHex("0a8302b133")));
    QCOMPARE(replyFrameLength(QByteArray::fromHex("0a03")), 0);
    QCOMPARE(replyFrameLength(QByteArray::fromHex("0a03fa")), 255);
    QCOMPARE(replyFrameLength(QByteArray::fromHex("0a83")), 5);
}

void TestEmulator::identificationReply_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("id");
    QTest::addColumn<QByteArray>("revision");
    QTest::addColumn<QByteArray>("nameField");
    QTest::addColumn<QByteArray>("idField");
    QTest::addColumn<QByteArray>("revField");

    QTest::newRow("default") << QByteArray() << QByteArray() << QByteArray()
                             << QByteArray("Quorvan") << QByteArray("00019") << QByteArray("01B");
    QTest::newRow("model 21, rev 02A") << QByteArray("Quorvan") << QByteArray("00021") << QByteArray("02A")
                                       << QByteArray("Quorvan") << QByteArray("00021") << QByteArray("02A");
    QTest::newRow("refused id") << QByteArray("Quorvan") << QByteArray("00007") << QByteArray("01B")
                                << QByteArray("Quorvan") << QByteArray("00007") << QByteArray("01B");
    QTest::newRow("letters as id") << QByteArray("Quorvan") << QByteArray("ABCDE") << QByteArray("01A")
                                   << QByteArray("Quorvan") << QByteArray("ABCDE") << QByteArray("01A");
    QTest::newRow("short and long texts keep the layout")
        << QByteArray("Relay") << QByteArray("000200") << QByteArray("1")
        << QByteArray("Relay  ") << QByteArray("00020") << QByteArray("1  ");
}

void TestEmulator::identificationReply()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, id);
    QFETCH(QByteArray, revision);
    QFETCH(QByteArray, nameField);
    QFETCH(QByteArray, idField);
    QFETCH(QByteArray, revField);
    if (!name.isEmpty())
        emu->setIdentity(name, id, revision);

    const QByteArray r = client->transact(identificationRequest(), 45);
    QCOMPARE(r.size(), 45);
    QVERIFY(crcOk(r));
    // MEI 0x0E, basic id code, conformity, no more, next 0, three objects: 0 (7), 1 (5), 2 (17).
    QCOMPARE(r.left(10).toHex(), QByteArray("0a2b0e01010000030007"));
    QCOMPARE(r.mid(17, 2).toHex(), QByteArray("0105"));
    QCOMPARE(r.mid(24, 2).toHex(), QByteArray("0211"));
    QCOMPARE(r.mid(10, 7), nameField);
    QCOMPARE(r.mid(19, 5), idField);
    QCOMPARE(r.mid(26, 3), revField);

    QCOMPARE(emu->requestCount(0x2B), 1);
}

void TestEmulator::readReturnsImageBytes_data()
{
    QTest::addColumn<int>("function");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");

    QTest::newRow("0x03 protection block 0") << 0x03 << 0 << 125;
    QTest::newRow("0x03 protection block 1") << 0x03 << 125 << 111;
    QTest::newRow("0x03 int comms block 2") << 0x03 << 4247 << 2;
    QTest::newRow("0x03 calibration") << 0x03 << 16002 << 6;
    QTest::newRow("0x03 last register") << 0x03 << 32767 << 1;
    QTest::newRow("0x04 poll 1") << 0x04 << 0 << 125;
    QTest::newRow("0x04 poll 5") << 0x04 << 374 << 80;
    QTest::newRow("0x04 poll 7") << 0x04 << 1123 << 7;
}

void TestEmulator::readReturnsImageBytes()
{
    QFETCH(int, function);
    QFETCH(int, start);
    QFETCH(int, count);
    fillDistinct(emu->holdingImage(), 1);
    fillDistinct(emu->inputImage(), 2);
    const TRegisterImage &img = function == 0x03 ? emu->holdingImage() : emu->inputImage();

    const QByteArray expected = readReply(quint8(function), imageBytes(img, start, count));
    const QByteArray r = client->transact(readRequest(quint8(function), quint16(start), quint16(count)),
                                          int(expected.size()));
    QCOMPARE(r.toHex(), expected.toHex());
    QCOMPARE(emu->requests().last().function, quint8(function));
    QCOMPARE(emu->requests().last().start, quint16(start));
    QCOMPARE(emu->requests().last().count, quint16(count));
}

void TestEmulator::writeLandsInImage_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");

    QTest::newRow("protection block 0") << 0 << 50;
    QTest::newRow("description block 0") << 9001 << 49;
    QTest::newRow("simulator 9004") << 18056 << 32;
    QTest::newRow("one register") << 100 << 1;
}

void TestEmulator::writeLandsInImage()
{
    QFETCH(int, start);
    QFETCH(int, count);
    QByteArray data;
    for (int i = 0; i < 2 * count; ++i)
        data.append(char((i * 13 + start) & 0xFF));
    // The registers on either side of the block, where the image has them (block 0 has
    // none before it).
    auto beside = [&] {
        const TRegisterImage &img = emu->holdingImage();
        QByteArray b = start > 0 ? imageBytes(img, start - 1, 1) : QByteArray();
        if (start + count < RelayEmulator::kRegisters)
            b += imageBytes(img, start + count, 1);
        return b;
    };
    const QByteArray before = beside();

    const QByteArray r = client->transact(writeRequest(quint16(start), data), 8);
    QCOMPARE(r.toHex(), writeEcho(quint16(start), quint16(count)).toHex());
    QCOMPARE(imageBytes(emu->holdingImage(), start, count).toHex(), data.toHex());
    // Nothing beside the block moved.
    QCOMPARE(beside(), before);

    const RelayEmulator::Request req = emu->requests().last();
    QCOMPARE(req.function, quint8(0x10));
    QCOMPARE(req.start, quint16(start));
    QCOMPARE(req.count, quint16(count));
    QCOMPARE(req.data.toHex(), data.toHex());
    QCOMPARE(req.fault, Fault::None);
}

void TestEmulator::recordWindows_data()
{
    QTest::addColumn<int>("requestRegister");
    QTest::addColumn<int>("windowRegisters");
    QTest::addColumn<int>("number");
    QTest::addColumn<QByteArray>("record");

    const QByteArray custom = QByteArray(68, '\x5a');
    QTest::newRow("event 1") << 7000 << 36 << 1 << RelayEmulator::patternEventRecord(1);
    QTest::newRow("event 940") << 7000 << 36 << 940 << RelayEmulator::patternEventRecord(940);
    QTest::newRow("event set by the test") << 7000 << 36 << 17 << custom;
    QTest::newRow("event beyond the log") << 7000 << 36 << 941 << QByteArray(68, '\0');
    QTest::newRow("event 0 ends a download") << 7000 << 36 << 0 << QByteArray(68, '\0');
    // The fault window carries bytes 0 to 41 of the 43-byte record.
    QTest::newRow("fault 1") << 6501 << 23 << 1 << RelayEmulator::patternFaultRecord(1).left(42);
    QTest::newRow("fault 36") << 6501 << 23 << 36 << RelayEmulator::patternFaultRecord(36).left(42);
    QTest::newRow("fault beyond the log") << 6501 << 23 << 37 << QByteArray(42, '\0');
}

void TestEmulator::recordWindows()
{
    QFETCH(int, requestRegister);
    QFETCH(int, windowRegisters);
    QFETCH(int, number);
    QFETCH(QByteArray, record);
    emu->setEventRecord(17, QByteArray(68, '\x5a'));
    QSignalSpy commands(emu, &RelayEmulator::commandExecuted);

    const QByteArray n = QByteArray(1, char(number & 0xFF)) + QByteArray(1, char(number >> 8));
    QCOMPARE(client->transact(writeRequest(quint16(requestRegister), n), 8).size(), 8);
    QCOMPARE(commands.size(), 1);
    QCOMPARE(commands.at(0).at(1).toInt(), number);

    const QByteArray expected = readReply(0x03, n + n + record);
    QCOMPARE(int(expected.size()), 5 + 2 * windowRegisters);
    const QByteArray r = client->transact(readRequest(0x03, quint16(requestRegister), quint16(windowRegisters)),
                                          int(expected.size()));
    QCOMPARE(r.toHex(), expected.toHex());
}

void TestEmulator::commandRegisters()
{
    emu->inputImage().setU8(13, 37);

    // Relay clock: day, month, year, 0, 0, 0, minutes, hour, 1, 0.
    client->transact(writeRequest(8500, QByteArray::fromHex("09031a000000050e0100")), 8);
    QCOMPARE(emu->commandCount(Command::ClockSet), 1);
    const RelayEmulator::Clock c = emu->lastClock();
    QVERIFY(c.valid);
    QCOMPARE(QList<int>({c.day, c.month, c.year, c.hour, c.minute}), QList<int>({9, 3, 26, 14, 5}));
    // The live clock bytes follow: day, month, year at 360-362; seconds, minutes, hours at 365-367.
    QCOMPARE(imageBytes(emu->inputImage(), 180, 4).toHex(), QByteArray("09031a000000050e"));

    // Thermal capacity reset: all capacity left again.
    client->transact(writeRequest(15000, QByteArray::fromHex("0064")), 8);
    QCOMPARE(emu->commandCount(Command::ThermalReset), 1);
    QCOMPARE(emu->inputImage().u8(13), uint8_t(100));

    // Fault reset empties the fault log.
    QVERIFY(emu->faultRecord(1) != QByteArray(43, '\0'));
    client->transact(writeRequest(6500, QByteArray::fromHex("0100")), 8);
    QCOMPARE(emu->commandCount(Command::FaultReset), 1);
    QCOMPARE(emu->faultCount(), 0);
    QCOMPARE(emu->faultRecord(1), QByteArray(43, '\0'));

    // Simulator registers 18000-18005 (message type 9000).
    const QByteArray sim = QByteArray::fromHex("0102030405060708090a0b0c");
    client->transact(writeRequest(18000, sim), 8);
    QCOMPARE(emu->commandCount(Command::SimulatorWrite), 1);
    QCOMPARE(emu->simulatorRegisters().left(12), sim);

    // A plain settings write sets off nothing.
    client->transact(writeRequest(0, QByteArray(100, '\x01')), 8);
    QCOMPARE(emu->commandCount(Command::SpecialCommand), 0);
    QCOMPARE(emu->commandCount(Command::EventRecordRequest), 0);
}

void TestEmulator::externalMemory()
{
    emu->fillSettings(RelayEmulator::Pattern::Counting);
    const QByteArray original = imageBytes(emu->holdingImage(), 0, 125);

    // 1: store the settings in the external memory.
    client->transact(writeRequest(15500, QByteArray::fromHex("0100")), 8);
    QCOMPARE(imageBytes(emu->externalMemoryImage(), 0, 125), original);
    QCOMPARE(imageBytes(emu->externalMemoryImage(), 9000, 119), imageBytes(emu->holdingImage(), 9000, 119));
    // The calibration block is the relay's own and is not stored.
    QCOMPARE(imageBytes(emu->externalMemoryImage(), 16002, 6), QByteArray(12, '\0'));

    // 4: partial read back restores protection, logic and starter only.
    emu->fillSettings(RelayEmulator::Pattern::Zero);
    client->transact(writeRequest(15500, QByteArray::fromHex("0400")), 8);
    QCOMPARE(imageBytes(emu->holdingImage(), 0, 125), original);
    QCOMPARE(imageBytes(emu->holdingImage(), 9000, 119), QByteArray(238, '\0'));

    // 2: read everything back.
    client->transact(writeRequest(15500, QByteArray::fromHex("0200")), 8);
    QCOMPARE(imageBytes(emu->holdingImage(), 9000, 119), imageBytes(emu->externalMemoryImage(), 9000, 119));
    QVERIFY(imageBytes(emu->holdingImage(), 9000, 119) != QByteArray(238, '\0'));

    QCOMPARE(emu->specialCommands(), QList<int>({1, 4, 2}));
}

void TestEmulator::faults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<bool>("write");

    // Each fault once on a read and once on a write, so that both frame shapes are damaged.
    const Fault all[] = {Fault::Silence, Fault::DropReply, Fault::Exception, Fault::BadCrc, Fault::WrongSlave,
                         Fault::WrongByteCount, Fault::Truncate, Fault::Noise, Fault::CloseLine};
    for (Fault f : all) {
        const QByteArray name = QVariant::fromValue(f).toString().toLatin1();
        QTest::newRow((name + " read").constData()) << f << false;
        QTest::newRow((name + " write").constData()) << f << true;
    }
}

void TestEmulator::faults()
{
    QFETCH(Fault, fault);
    QFETCH(bool, write);
    fillDistinct(emu->holdingImage(), 3);
    QSignalSpy closed(emu, &RelayEmulator::lineClosed);

    const QByteArray data(8, '\x77');
    const QByteArray request = write ? writeRequest(2000, data) : readRequest(0x03, 2000, 44);
    const QByteArray good = write ? writeEcho(2000, 4) : readReply(0x03, imageBytes(emu->holdingImage(), 2000, 44));
    const QByteArray before = imageBytes(emu->holdingImage(), 2000, 4);
    const quint8 function = write ? 0x10 : 0x03;

    emu->injectFault(fault);
    const bool expectSilence = fault == Fault::Silence || fault == Fault::DropReply;
    const int wait = expectSilence ? 0 : fault == Fault::Exception ? 5
                   : fault == Fault::Truncate || fault == Fault::CloseLine ? int(good.size() / 2)
                   : fault == Fault::Noise ? int(good.size() + 3)
                   : fault == Fault::WrongByteCount && !write ? int(good.size() - 2)
                   : int(good.size());
    const QByteArray r = client->transact(request, wait);
    QCOMPARE(emu->requests().last().fault, fault);
    QCOMPARE(emu->pendingFaults(), 0);

    switch (fault) {
    case Fault::Silence:
    case Fault::DropReply:
        QVERIFY(r.isEmpty());
        break;
    case Fault::Exception:
        QCOMPARE(r.toHex(), withCrc(QByteArray::fromHex("0a") + QByteArray(1, char(function | 0x80))
                                    + QByteArray::fromHex("02")).toHex());
        break;
    case Fault::BadCrc:
        QCOMPARE(r.size(), good.size());
        QCOMPARE(r.chopped(1), good.chopped(1));
        QVERIFY(!crcOk(r));
        break;
    case Fault::WrongSlave:
        QCOMPARE(r.size(), good.size());
        QCOMPARE(quint8(r[0]), quint8(11));
        QCOMPARE(r.mid(1, r.size() - 3), good.mid(1, good.size() - 3));
        QVERIFY(crcOk(r));
        break;
    case Fault::WrongByteCount:
        QVERIFY(crcOk(r));
        if (write) {
            QCOMPARE(r.left(6).toHex(), QByteArray("0a1007d00005"));
        } else {
            QCOMPARE(quint8(r[2]), quint8(86));
            QCOMPARE(r.size(), good.size() - 2);
            QCOMPARE(r.mid(3, 86), good.mid(3, 86));
        }
        break;
    case Fault::Truncate:
        QCOMPARE(r, good.left(good.size() / 2));
        QVERIFY(emu->isLineOpen());
        break;
    case Fault::Noise:
        QCOMPARE(r.toHex(), (QByteArray::fromHex("00ff55") + good).toHex());
        QVERIFY(!r.left(3).contains(char(kSlaveAddress)));
        break;
    case Fault::CloseLine:
        QVERIFY(r.size() <= good.size() / 2);
        QCOMPARE(r, good.left(r.size()));
        QTRY_COMPARE(closed.size(), 1);
        QVERIFY(!emu->isLineOpen());
        QVERIFY(emu->isRunning());
        // The tool's side sees the port fail (and, like the tool, closes it then).
        QTRY_VERIFY(client->errors.contains(QSerialPort::ResourceError));
        QTRY_VERIFY(!client->port.isOpen());
        return;
    default:
        QFAIL("fault without a check");
    }

    // Silence and exceptions leave a write undone; every other fault hits the reply only.
    const bool executed = !(fault == Fault::Silence || fault == Fault::Exception);
    if (write)
        QCOMPARE(imageBytes(emu->holdingImage(), 2000, 4), executed ? data : before);

    // The fault was for one reply: the same request is answered soundly again.
    QCOMPARE(client->transact(request, int(good.size())).toHex(), good.toHex());
    QCOMPARE(emu->requests().last().fault, Fault::None);
    QCOMPARE(closed.size(), 0);
}

void TestEmulator::faultSelection()
{
    // Two bad CRCs for writes only; reads pass untouched in between.
    emu->injectFault(Fault::BadCrc, 2, 0x10);
    const QByteArray w = writeRequest(100, QByteArray(4, '\x11'));
    const QByteArray rd = readRequest(0x04, 0, 10);
    QVERIFY(crcOk(client->transact(rd, 25)));
    QVERIFY(!crcOk(client->transact(w, 8)));
    QVERIFY(crcOk(client->transact(rd, 25)));
    QVERIFY(!crcOk(client->transact(w, 8)));
    QVERIFY(crcOk(client->transact(w, 8)));

    // Only the identification request, until cleared.
    emu->injectFault(Fault::Silence, -1, 0x2B);
    QVERIFY(client->transact(identificationRequest(), 0).isEmpty());
    QVERIFY(client->transact(identificationRequest(), 0).isEmpty());
    QVERIFY(crcOk(client->transact(rd, 25)));
    QCOMPARE(emu->pendingFaults(), 1);
    emu->clearFaults();
    QCOMPARE(client->transact(identificationRequest(), 45).size(), 45);

    // By first register: the event window read, not the fault window read.
    emu->injectFault(Fault::Exception, 1, 0x03, 7000);
    QCOMPARE(client->transact(readRequest(0x03, 6501, 23), 51).size(), 51);
    QCOMPARE(client->transact(readRequest(0x03, 7000, 36), 5).toHex(), QByteArray("0a8302b133"));
}

void TestEmulator::backToBackRequests()
{
    // The Modbus server finds frame ends by silence (3.5 characters); pty writes arrive at
    // once. Requests sent as fast as the replies come back are all answered.
    fillDistinct(emu->holdingImage(), 4);
    fillDistinct(emu->inputImage(), 5);
    const int counts[] = {125, 1, 63, 7, 124, 2};
    for (int i = 0; i < 60; ++i) {
        const int count = counts[i % 6];
        const quint8 function = (i % 2) ? 0x04 : 0x03;
        const int start = (i * 97) % 20000;
        const TRegisterImage &img = function == 0x03 ? emu->holdingImage() : emu->inputImage();
        const QByteArray expected = readReply(function, imageBytes(img, start, count));
        client->rx.clear();
        client->port.write(readRequest(function, quint16(start), quint16(count)));
        QVERIFY(QTest::qWaitFor([&] { return client->rx.size() >= expected.size(); }, 5000));
        QCOMPARE(client->rx.toHex(), expected.toHex());
    }
    QCOMPARE(emu->requestCount(), 60);

    // A stray piece of a frame (a write cut short), then after a pause a whole request:
    // the piece is dropped as a frame of its own and the request is answered.
    const QByteArray req = writeRequest(300, QByteArray::fromHex("a1a2a3a4"));
    client->rx.clear();
    client->port.write(req.left(5));
    QTest::qWait(50);
    client->port.write(req);
    QVERIFY(QTest::qWaitFor([&] { return client->rx.size() >= 8; }, 5000));
    QCOMPARE(client->rx.toHex(), writeEcho(300, 2).toHex());
    QCOMPARE(imageBytes(emu->holdingImage(), 300, 2).toHex(), QByteArray("a1a2a3a4"));
}

void TestEmulator::pacedReplies()
{
    // Paced delivery changes the timing, never the bytes.
    emu->setPacing(true);
    emu->setWireCapture(true);
    fillDistinct(emu->holdingImage(), 6);
    const QByteArray expected = readReply(0x03, imageBytes(emu->holdingImage(), 0, 125));
    QCOMPARE(client->transact(readRequest(0x03, 0, 125), 255).toHex(), expected.toHex());
    QCOMPARE(client->transact(identificationRequest(), 45).size(), 45);

    // Bytes the relay sends unasked, then a reply, arrive in order.
    client->rx.clear();
    emu->sendRaw(QByteArray::fromHex("ffee"));
    client->port.write(readRequest(0x03, 0, 1));
    QVERIFY(QTest::qWaitFor([&] { return client->rx.size() >= 9; }, 5000));
    QCOMPARE(client->rx.left(2).toHex(), QByteArray("ffee"));
    QVERIFY(crcOk(client->rx.mid(2)));

    QCOMPARE(emu->wireFromTool(), readRequest(0x03, 0, 125) + identificationRequest() + readRequest(0x03, 0, 1));
    QVERIFY(emu->wireToTool().startsWith(expected));

    // A slow trickle after a late start still carries the same frame.
    emu->setPacing(true, 2'000'000);
    emu->setReplyDelay(30);
    QCOMPARE(client->transact(readRequest(0x03, 0, 10), 25).toHex(),
             readReply(0x03, imageBytes(emu->holdingImage(), 0, 10)).toHex());
}

void TestEmulator::restartGivesFreshLine()
{
    client->transact(writeRequest(10, QByteArray::fromHex("1234")), 8);
    emu->injectFault(Fault::CloseLine);
    client->transact(readRequest(0x03, 0, 10), 5);
    QTRY_VERIFY(!emu->isLineOpen());

    emu->stop();
    const QString path = emu->start();
    QVERIFY(!path.isEmpty());
    delete client;
    client = new Client(path);
    QVERIFY(client->open());
    // The register images outlive the line.
    QCOMPARE(client->transact(readRequest(0x03, 10, 1), 7).toHex(),
             readReply(0x03, QByteArray::fromHex("1234")).toHex());
}

QTEST_GUILESS_MAIN(TestEmulator)
#include "tst_emulator.moc"
