// The link without a port: request framing, the request ring and the reply handler, driven
// byte by byte and tick by tick.
#include <QTest>
#include <memory>

#include "core/crc16.h"
#include "core/linkengine.h"
#include "core/messagetypes.h"

namespace {

QByteArray withCrc(QByteArray f)
{
    const uint16_t crc = crc16Modbus(reinterpret_cast<const uint8_t*>(f.constData()), std::size_t(f.size()));
    f.append(char(crc & 0xFF));
    f.append(char(crc >> 8));
    return f;
}

// A reply to a read of `def`: `count` data bytes (its own length unless told), each byte
// `fill` or, with fill < 0, its index.
QByteArray readReply(const MessTypeDef& def, int count = -1, int fill = -1)
{
    if (count < 0)
        count = int(def.byteCount());
    QByteArray f;
    f.append(char(0x0A));
    f.append(char(def.function));
    f.append(char(count));
    for (int i = 0; i < count; ++i)
        f.append(char(fill < 0 ? i : fill));
    return withCrc(f);
}

QByteArray writeEcho(const MessTypeDef& def)
{
    QByteArray f;
    f.append(char(0x0A));
    f.append(char(0x10));
    f.append(char(def.start >> 8));
    f.append(char(def.start & 0xFF));
    f.append(char(def.registers >> 8));
    f.append(char(def.registers & 0xFF));
    return withCrc(f);
}

// An identification reply laid out as the relay sends it: 45 bytes.
QByteArray identReply(const QByteArray& name, const QByteArray& id, const QByteArray& rev)
{
    QByteArray f = QByteArray::fromHex("0a2b0e0101000003");
    auto object = [&](int objectId, QByteArray text, int width) {
        text = text.leftJustified(width, ' ', true);
        f.append(char(objectId));
        f.append(char(width));
        f.append(text);
    };
    object(0, name, 7);
    object(1, id, 5);
    object(2, rev, 17);
    return withCrc(f);
}

// The link with every image and field it reads or writes.
struct Rig {
    TRegisterImage rx03, rx04, tx10;
    std::array<uint8_t, 2001> sim{};
    uint16_t events = 0, faults = 0;
    uint8_t day = 0, month = 0, year = 0, minutes = 0, hour = 0;
    BlockArrivalFlags arrived;
    bool toExt = false, readAll = false, readPart = false;
    LinkEngine link;

    Rig()
    {
        LinkBindings b;
        b.holdingRead = &rx03;
        b.inputRead = &rx04;
        b.holdingWrite = &tx10;
        b.simRegister = sim.data();
        b.simRegisterSize = sim.size();
        b.reqEventCount = &events;
        b.reqFaultCount = &faults;
        b.clockDay = &day;
        b.clockMonth = &month;
        b.clockYear = &year;
        b.clockMinutes = &minutes;
        b.clockHour = &hour;
        b.arrivals = &arrived;
        b.writeToExtMod = &toExt;
        b.readAllFromExtMod = &readAll;
        b.readPartialFromExtMod = &readPart;
        link.setBindings(b);
        link.InitComms();
    }
    // Identified, so the queue is served.
    static std::unique_ptr<Rig> identified()
    {
        auto r = std::make_unique<Rig>();
        r->link.Comms_GetDeviceID = false;
        return r;
    }
    // One tick; the frame it sent, if any.
    QByteArray tick(bool* lost = nullptr)
    {
        const LinkEngine::TickResult t = link.tick(true);
        if (lost)
            *lost = t.linkLost;
        return t.sent ? QByteArray(reinterpret_cast<const char*>(link.Comms_TxBuffer.data()), link.Comms_TxBuffLength)
                      : QByteArray();
    }
    void feed(const QByteArray& bytes, int chunk = 0)
    {
        if (chunk <= 0)
            chunk = int(bytes.size());
        for (qsizetype i = 0; i < bytes.size(); i += chunk) {
            const QByteArray part = bytes.mid(i, chunk);
            link.feed(reinterpret_cast<const uint8_t*>(part.constData()), std::size_t(part.size()));
        }
    }
    int count(LinkEvent::Kind k)
    {
        int n = 0;
        for (const LinkEvent& e : link.takeEvents())
            n += e.kind == k;
        return n;
    }
};

const MessTypeDef& def(CommsMessType code)
{
    const MessTypeDef* d = msg::find(code);
    Q_ASSERT(d);
    return *d;
}

} // namespace

class TestLinkEngine : public QObject {
    Q_OBJECT

private slots:
    void tableHoldsEveryTransactionOnce()
    {
        QCOMPARE(msg::all().size(), std::size_t(75));
        QSet<int> codes;
        for (const MessTypeDef& d : msg::all()) {
            QVERIFY2(!codes.contains(d.code), qPrintable(QString::number(d.code)));
            codes.insert(d.code);
            // No frame can reach past an image or past the transmit buffer.
            QVERIFY(d.imageOffset() + d.byteCount() <= TRegisterImage::Size);
            QVERIFY(d.function == 0x10 ? d.registers <= 50 : d.registers <= 125);
        }
        // Every request flag of the main cycle's order names a code that serves it.
        for (const msg::QueuedFlag& q : msg::queueOrder())
            QVERIFY(def(q.code).request == q.flag);
    }

    // What goes on the wire for each kind of request.
    void requestFrames_data()
    {
        QTest::addColumn<int>("code");       // 0 = identification
        QTest::addColumn<QByteArray>("head"); // expected frame without CRC (or its first bytes)
        QTest::addColumn<int>("length");     // whole frame, CRC included
        QTest::addColumn<QByteArray>("crc"); // expected CRC bytes, or empty: only checked to be sound

        QTest::newRow("identification") << 0 << QByteArray::fromHex("0a2b0e0100") << 7 << QByteArray::fromHex("d5b6");
        QTest::newRow("read 50") << 50 << QByteArray::fromHex("0a030000007d") << 8 << QByteArray::fromHex("8490");
        QTest::newRow("live poll 1") << 1 << QByteArray::fromHex("0a040000007d") << 8 << QByteArray::fromHex("3150");
        QTest::newRow("read 200") << 200 << QByteArray::fromHex("0a033e820006") << 8 << QByteArray::fromHex("6973");
        QTest::newRow("thermal reset 4000") << 4000 << QByteArray::fromHex("0a103a9800010200 64") << 11
                                            << QByteArray::fromHex("5290");
        QTest::newRow("fault reset 1198") << 1198 << QByteArray::fromHex("0a1019640001020100") << 11
                                          << QByteArray::fromHex("5415");
        QTest::newRow("write 1000") << 1000 << QByteArray::fromHex("0a1000000032 64") << 109 << QByteArray();
        QTest::newRow("description write from 9001") << 3000 << QByteArray::fromHex("0a1023290031 62") << 107
                                                     << QByteArray();
        QTest::newRow("clock 2000") << 2000 << QByteArray::fromHex("0a102134 0005 0a 09031a000000050e0100")
                                    << 19 << QByteArray();
        QTest::newRow("event request 1200") << 1200 << QByteArray::fromHex("0a101b5800010203 02") << 11
                                            << QByteArray();
        QTest::newRow("fault request 1199") << 1199 << QByteArray::fromHex("0a10196500010224 00") << 11
                                            << QByteArray();
        QTest::newRow("simulator 9004") << 9004 << QByteArray::fromHex("0a1046880020 40") << 73 << QByteArray();
        QTest::newRow("special command, no mode") << 4010 << QByteArray::fromHex("0a103c8c0001020000") << 11
                                                  << QByteArray();
    }
    void requestFrames()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, head);
        QFETCH(int, length);
        QFETCH(QByteArray, crc);
        auto rig = Rig::identified();
        for (int i = 0; i < 65536; ++i)
            rig->tx10[i] = uint8_t(i * 7 + 1);
        for (std::size_t i = 0; i < rig->sim.size(); ++i)
            rig->sim[i] = uint8_t(255 - i);
        rig->day = 9, rig->month = 3, rig->year = 26, rig->minutes = 5, rig->hour = 14;
        rig->events = 0x0203;
        rig->faults = 0x0024;
        if (code == 0)
            rig->link.Comms_GetDeviceID = true;
        else
            QVERIFY(rig->link.AddMessQue(CommsMessType(code)));
        const QByteArray frame = rig->tick();
        QCOMPARE(frame.size(), length);
        QCOMPARE(frame.left(head.size()), head);
        QCOMPARE(crc16Modbus(reinterpret_cast<const uint8_t*>(frame.constData()), std::size_t(frame.size())),
                 uint16_t(0));
        if (!crc.isEmpty())
            QCOMPARE(frame.right(2), crc);
        // Block and simulator writes carry their image bytes unchanged, in image order.
        if (code >= 1000 && code < 1198) {
            const MessTypeDef& d = def(CommsMessType(code));
            QCOMPARE(frame.mid(7, int(d.byteCount())),
                     QByteArray(reinterpret_cast<const char*>(rig->tx10.data() + d.imageOffset()), int(d.byteCount())));
        }
        if (code == 9004)
            QCOMPARE(frame.mid(7, 64), QByteArray(reinterpret_cast<const char*>(rig->sim.data() + 112), 64));
        // The wait follows the function: 50 ticks for writes, 20 otherwise (minus this tick).
        QVERIFY(rig->link.Comms_WaitForRx >= (frame[1] == 0x10 ? 49 : 19));
    }

    void specialCommandByteFollowsTheMode_data()
    {
        QTest::addColumn<bool>("store");
        QTest::addColumn<bool>("all");
        QTest::addColumn<bool>("partial");
        QTest::addColumn<int>("byte");
        QTest::newRow("store") << true << false << false << 1;
        QTest::newRow("store wins over a read") << true << true << false << 1;
        QTest::newRow("read all") << false << true << true << 2;
        QTest::newRow("read partial") << false << false << true << 4;
    }
    void specialCommandByteFollowsTheMode()
    {
        QFETCH(bool, store);
        QFETCH(bool, all);
        QFETCH(bool, partial);
        QFETCH(int, byte);
        auto rig = Rig::identified();
        rig->toExt = store, rig->readAll = all, rig->readPart = partial;
        rig->link.AddMessQue(msg::SpecialCommand);
        QCOMPARE(int(uint8_t(rig->tick()[7])), byte);
    }

    void ringRefusesDuplicatesUnknownCodesAndOverflow()
    {
        auto rig = Rig::identified();
        LinkEngine& q = rig->link;
        QVERIFY(q.AddMessQue(50));
        QVERIFY(!q.AddMessQue(50));
        QVERIFY(!q.AddMessQue(0));
        QVERIFY(!q.AddMessQue(1234));  // no such transaction
        QCOMPARE(q.queuedCount(), 1);

        // Fill the ring with distinct codes by hand: nothing more goes in.
        q.InitComms();
        for (int i = 0; i < LinkEngine::QueueSlots; ++i)
            q.Comms_Que[i] = uint16_t(60000 + i);
        QVERIFY(!q.AddMessQue(50));
        // One slot free, but not at the write position: the new code takes the free slot
        // and no queued code is lost.
        q.Comms_Que[150] = 0;
        q.Comms_QueWrPtr = 10;
        QVERIFY(q.AddMessQue(50));
        QCOMPARE(q.Comms_Que[150], uint16_t(50));
        QCOMPARE(q.Comms_Que[10], uint16_t(60010));
        QCOMPARE(q.Comms_Que[200], uint16_t(0));
    }

    void ringWrapsAndServesInOrder()
    {
        auto rig = Rig::identified();
        LinkEngine& q = rig->link;
        q.Comms_QueRdPtr = q.Comms_QueWrPtr = 199;
        QVERIFY(q.AddMessQue(1));
        QVERIFY(q.AddMessQue(2));
        QCOMPARE(q.Comms_Que[199], uint16_t(1));
        QCOMPARE(q.Comms_Que[0], uint16_t(2));
        QCOMPARE(q.Comms_Que[200], uint16_t(0));
        QCOMPARE(int(q.Comms_QueWrPtr), 1);
        // The head goes out first and leaves only on its reply; then the code may come again.
        QCOMPARE(rig->tick().left(6), QByteArray::fromHex("0a040000007d"));
        QVERIFY(!q.AddMessQue(1));
        rig->feed(readReply(def(1)));
        QCOMPARE(q.Comms_Que[199], uint16_t(0));
        QCOMPARE(int(q.Comms_QueRdPtr), 0);
        QVERIFY(q.AddMessQue(1));
        QCOMPARE(rig->tick().left(6), QByteArray::fromHex("0a04007d003f"));
    }

    // An idle link is healthy: the read position stays put on an empty ring, the retry
    // count does not fall, and a code added later goes out on the very next tick.
    void idleLinkStaysUpAndReady()
    {
        auto rig = Rig::identified();
        bool lost = false;
        for (int i = 0; i < 500; ++i) {
            QVERIFY(rig->tick(&lost).isEmpty());
            QVERIFY(!lost);
        }
        QCOMPARE(int(rig->link.Comms_QueRdPtr), 0);
        QCOMPARE(int(rig->link.Comms_RetryCount), LinkEngine::RetryLimit);
        rig->link.AddMessQue(7);
        QVERIFY(!rig->tick().isEmpty());
    }

    // The link drops after ten transmissions without a valid reply, once the last wait has
    // run out, whatever is in flight; a read from the external memory being asked for does
    // not hold it open.
    void silentRelayDropsTheLinkAfterTenTransmissions_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("extMemRead");
        QTest::newRow("identification") << 0 << false;
        QTest::newRow("read") << 50 << false;
        QTest::newRow("write") << 1000 << false;
        QTest::newRow("external memory read pending") << 50 << true;
    }
    void silentRelayDropsTheLinkAfterTenTransmissions()
    {
        QFETCH(int, code);
        QFETCH(bool, extMemRead);
        auto rig = Rig::identified();
        rig->readAll = extMemRead;
        if (code == 0)
            rig->link.Comms_GetDeviceID = true;
        else
            rig->link.AddMessQue(CommsMessType(code));
        int sent = 0;
        bool lost = false;
        for (int t = 0; t < 2000 && !lost; ++t)
            sent += !rig->tick(&lost).isEmpty();
        QVERIFY(lost);
        QCOMPARE(sent, LinkEngine::RetryLimit);
    }

    // While the line is kept silent for the relay to load its external memory the link is
    // not lost, however long; afterwards a silent relay drops it as usual.
    void loadWaitHoldsTheLinkOnlyWhileItLasts()
    {
        auto rig = Rig::identified();
        rig->readAll = true;
        rig->link.AddMessQue(50);
        bool lost = false;
        for (int t = 0; t < 200 && rig->link.Comms_RetryCount > 1; ++t)
            rig->tick(&lost);
        QVERIFY(!lost);
        for (int t = 0; t < 2000; ++t)
            QVERIFY(!rig->link.tick(true, true, true).linkLost);
        int sent = 0;
        for (int t = 0; t < 2000 && !lost; ++t)
            sent += !rig->tick(&lost).isEmpty();
        QVERIFY(lost);
        QCOMPARE(sent, LinkEngine::RetryLimit);
    }

    void validReplyRestoresTheRetries()
    {
        auto rig = Rig::identified();
        rig->link.AddMessQue(50);
        for (int i = 0; i < 1000 && rig->link.Comms_RetryCount > 1; ++i)
            rig->tick();
        QCOMPARE(int(rig->link.Comms_RetryCount), 1);
        rig->feed(readReply(def(50)));
        QCOMPARE(int(rig->link.Comms_RetryCount), LinkEngine::RetryLimit);
    }

    void tricklingBytesHoldTheWait()
    {
        auto rig = Rig::identified();
        rig->link.AddMessQue(50);
        rig->tick();
        const QByteArray reply = readReply(def(50));
        // One byte every tick for longer than the reply wait: the request is not sent again.
        for (int i = 0; i < 100; ++i) {
            rig->feed(reply.mid(i, 1));
            QVERIFY(rig->tick().isEmpty());
        }
        rig->feed(reply.mid(100));
        QCOMPARE(rig->rx03[249], uint8_t(249));
        QVERIFY(!rig->link.ReadProtSettingBlock0);
    }

    // A read reply in pieces lands at byte 2 x register; the group flag waits for its last block.
    void readReplyLandsAndRaisesItsGroupLast()
    {
        auto rig = Rig::identified();
        LinkEngine& l = rig->link;
        l.ReadProtSettingBlock0 = l.ReadProtSettingBlock1 = l.ReadProtSettingBlockA0 = true;
        for (CommsMessType c : {50, 51, 92}) {
            l.AddMessQue(c);
            QVERIFY(!rig->tick().isEmpty());
            rig->feed(readReply(def(c), -1, 0x5A), 7);
            QCOMPARE(rig->arrived.UpdateProtSetComplete, c == 92);
        }
        QVERIFY(rig->arrived.UpdateProtSetBlock0 && rig->arrived.UpdateProtSetBlock1 && rig->arrived.UpdateProtSetBlockA0);
        QVERIFY(!l.ReadProtSettingBlock0 && !l.ReadProtSettingBlock1 && !l.ReadProtSettingBlockA0);
        QCOMPARE(rig->rx03[0], uint8_t(0x5A));
        QCOMPARE(rig->rx03[471], uint8_t(0x5A));
        QCOMPARE(rig->rx03[472], uint8_t(0));
        QCOMPARE(rig->rx03[12016], uint8_t(0x5A));
        QCOMPARE(rig->rx03[12155], uint8_t(0x5A));
        QCOMPARE(rig->rx03[12156], uint8_t(0));
        QCOMPARE(l.queuedCount(), 0);
    }

    // Replies the handler must not take: the request times out and goes again, and the
    // sound reply that follows is taken.
    void faultyReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");

        const MessTypeDef& d = def(50);
        const QByteArray good = readReply(d, -1, 0x11);
        QByteArray badCrc = good;
        badCrc[badCrc.size() - 1] = char(badCrc.back() ^ 0xFF);
        QByteArray otherSlave = good.chopped(2);
        otherSlave[0] = 0x0B;
        QTest::newRow("byte count 248") << readReply(d, 248, 0x11);
        QTest::newRow("late reply of another length") << readReply(def(51), -1, 0x11);
        QTest::newRow("bad CRC") << badCrc;
        QTest::newRow("exception: acknowledge") << withCrc(QByteArray::fromHex("0a8305"));
        QTest::newRow("exception: busy") << withCrc(QByteArray::fromHex("0a8306"));
        QTest::newRow("exception of another function") << withCrc(QByteArray::fromHex("0a8402"));
        QTest::newRow("other slave") << withCrc(otherSlave);
        QTest::newRow("truncated") << good.left(100);
        QTest::newRow("600 bytes of garbage") << QByteArray(600, char(0x0A));
    }
    void faultyReplies()
    {
        QFETCH(QByteArray, reply);
        auto rig = Rig::identified();
        rig->link.ReadProtSettingBlock0 = true;
        rig->link.AddMessQue(50);
        const QByteArray request = rig->tick();
        rig->feed(reply);
        QVERIFY(rig->link.Comms_WaitForRx > 0);
        QVERIFY(rig->link.ReadProtSettingBlock0);
        QVERIFY(!rig->arrived.UpdateProtSetBlock0);
        QCOMPARE(rig->rx03[0], uint8_t(0));
        QCOMPARE(rig->link.Comms_Que[rig->link.Comms_QueRdPtr], uint16_t(50));
        QCOMPARE(rig->count(LinkEvent::Refused), 0);
        QByteArray again;
        for (int t = 0; t < 30 && again.isEmpty(); ++t)
            again = rig->tick();
        QCOMPARE(again, request);
        rig->feed(readReply(def(50), -1, 0x22));
        QCOMPARE(rig->rx03[0], uint8_t(0x22));
        QVERIFY(!rig->link.ReadProtSettingBlock0);
    }

    // The reply is found behind whatever the line put in front of it, in one piece or byte
    // by byte; once taken, a duplicate of it is not taken again.
    void replyIsFoundBehindNoise_data()
    {
        QTest::addColumn<QByteArray>("noise");
        QTest::addColumn<int>("chunk");
        const QByteArray good = readReply(def(50), -1, 0x11);
        for (int chunk : {0, 1, 7}) {
            const QByteArray c = "in pieces of " + QByteArray::number(chunk);
            QTest::newRow("00 FF 55, " + c) << QByteArray::fromHex("00ff55") << chunk;
            QTest::newRow("a stray slave address, " + c) << QByteArray::fromHex("0a") << chunk;
            QTest::newRow("a false start that fits, " + c) << QByteArray::fromHex("0a03fa") << chunk;
            QTest::newRow("half a reply, " + c) << good.left(100) << chunk;
        }
    }
    void replyIsFoundBehindNoise()
    {
        QFETCH(QByteArray, noise);
        QFETCH(int, chunk);
        auto rig = Rig::identified();
        rig->link.ReadProtSettingBlock0 = true;
        rig->link.AddMessQue(50);
        rig->tick();
        const QByteArray good = readReply(def(50));
        rig->feed(noise + good, chunk);
        QCOMPARE(rig->link.Comms_WaitForRx, uint16_t(0));
        QVERIFY(!rig->link.ReadProtSettingBlock0);
        QCOMPARE(rig->rx03[249], uint8_t(249));
        QCOMPARE(rig->count(LinkEvent::FrameTaken), 1);
        // A duplicate before the next request is not taken for anything.
        rig->arrived.UpdateProtSetBlock0 = false;
        rig->feed(readReply(def(50), -1, 0x33));
        QVERIFY(!rig->arrived.UpdateProtSetBlock0);
        QCOMPARE(rig->rx03[0], uint8_t(0));
        QCOMPARE(rig->count(LinkEvent::FrameTaken), 0);
    }

    // An exception 1 to 4 answers the request: it is dropped, not sent again, and said. A
    // full read or write ends with it; a live poll is not asked for again on this connection.
    void exceptionRepliesDropTheRequest_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("exception");
        QTest::addColumn<bool>("ended");
        QTest::newRow("block of a full read, illegal address") << 50 << 2 << true;
        QTest::newRow("block of a full write, illegal value") << 1000 << 3 << true;
        QTest::newRow("live poll, illegal function") << 1 << 1 << false;
        QTest::newRow("thermal capacity reset, device failure") << int(msg::ThermalCapacityReset) << 4 << false;
        QTest::newRow("read from the external memory") << int(msg::SpecialCommand) << 2 << false;
    }
    void exceptionRepliesDropTheRequest()
    {
        QFETCH(int, code);
        QFETCH(int, exception);
        QFETCH(bool, ended);
        auto rig = Rig::identified();
        LinkEngine& l = rig->link;
        for (RequestFlag f : msg::readBlockFlags())
            l.*f = code < 1000;
        for (RequestFlag f : msg::writeBlockFlags())
            l.*f = code == 1000;
        l.ReadSettingsFromRelay = code == 50;
        l.WriteSettingsToRelay = code == 1000;
        rig->toExt = code == 1000;
        rig->readAll = code == msg::SpecialCommand;
        l.WriteSpecialCommandBlock0 = code == 1000 || code == msg::SpecialCommand;
        l.AddMessQue(CommsMessType(code));
        if (ended)
            l.AddMessQue(code == 50 ? 51 : 1001);  // the next block of the same transfer
        l.AddMessQue(7);  // something else waiting
        const MessTypeDef& d = def(CommsMessType(code));
        QByteArray answer = QByteArray(1, char(0x0A)) + char(d.function | 0x80) + char(exception);
        rig->feed(QByteArray::fromHex("00ff"));  // nothing in flight yet: dropped
        rig->tick();
        rig->feed(QByteArray::fromHex("55") + withCrc(answer), 2);
        QCOMPARE(l.Comms_WaitForRx, uint16_t(0));
        QCOMPARE(int(l.Comms_RetryCount), LinkEngine::RetryLimit);
        QCOMPARE(l.queuedCount(), 1);  // only what belongs to no ended transfer
        const auto events = l.takeEvents();
        const auto refused = std::find_if(events.begin(), events.end(),
                                          [](const LinkEvent& e) { return e.kind == LinkEvent::Refused; });
        QVERIFY(refused != events.end());
        QCOMPARE(refused->value, code);
        QCOMPARE(refused->detail, exception);
        QCOMPARE(refused->ended, ended);
        QVERIFY(!l.ReadSettingsFromRelay && !l.WriteSettingsToRelay);
        if (d.request)
            QVERIFY(!(l.*(d.request)));
        if (ended) {
            for (RequestFlag f : msg::readBlockFlags())
                QVERIFY(!(l.*f));
            for (RequestFlag f : msg::writeBlockFlags())
                QVERIFY(!(l.*f));
            QVERIFY(!rig->toExt && !l.WriteSpecialCommandBlock0);  // no store of half a write
        }
        QVERIFY(!rig->readAll);
        // Nothing of it is sent again: the next request is the one that was waiting. A poll
        // the relay refused is not queued again until the next connection; anything else may
        // be asked for again.
        QByteArray next;
        for (int t = 0; t < 3 && next.isEmpty(); ++t)
            next = rig->tick();
        QCOMPARE(next.left(4), QByteArray::fromHex("0a040463"));
        rig->feed(readReply(def(7)));
        for (int t = 0; t < 60; ++t)
            QVERIFY(rig->tick().isEmpty());
        QCOMPARE(l.AddMessQue(CommsMessType(code)), code != 1);
        l.InitComms();
        QVERIFY(l.AddMessQue(CommsMessType(code)));
    }

    void exceptionToTheIdentificationIsReported()
    {
        Rig rig;
        rig.tick();
        rig.feed(withCrc(QByteArray::fromHex("0aab01")));
        QVERIFY(rig.link.Comms_GetDeviceID);
        const auto events = rig.link.takeEvents();
        QVERIFY(std::any_of(events.begin(), events.end(), [](const LinkEvent& e) {
            return e.kind == LinkEvent::IdentificationRefused && e.detail == 1;
        }));
    }

    // What the port is told to wait for: the whole reply in flight, then what is left of it.
    void bytesAwaitedFollowTheReply()
    {
        auto rig = Rig::identified();
        LinkEngine& l = rig->link;
        QCOMPARE(l.bytesAwaited(), 1);  // nothing in flight
        l.AddMessQue(50);
        rig->tick();
        QCOMPARE(l.bytesAwaited(), 255);
        const QByteArray reply = readReply(def(50));
        rig->feed(QByteArray::fromHex("00ff") + reply.left(2));
        QCOMPARE(l.bytesAwaited(), 1);  // the length is not known yet
        rig->feed(reply.mid(2, 98));
        QCOMPARE(l.bytesAwaited(), 155);
        rig->feed(reply.mid(100));
        QCOMPARE(l.bytesAwaited(), 1);
        l.AddMessQue(1000);
        rig->tick();
        QCOMPARE(l.bytesAwaited(), 8);
    }

    void bytesBeforeTheFirstRequestAreDropped()
    {
        Rig rig;
        rig.feed(identReply("Quorvan", "00019", "01B"));
        QCOMPARE(int(rig.link.Comms_RX_CharRecieved), 0);
        QVERIFY(rig.link.Comms_GetDeviceID);
    }

    void recordWindowLandsWithoutFlags()
    {
        auto rig = Rig::identified();
        rig->link.AddMessQue(msg::ReadFaultWindow);
        rig->tick();
        rig->feed(readReply(def(msg::ReadFaultWindow), -1, 0x33));
        QCOMPARE(rig->rx03[13001], uint8_t(0));
        QCOMPARE(rig->rx03[13002], uint8_t(0x33));
        QCOMPARE(rig->rx03[13047], uint8_t(0x33));
        QCOMPARE(rig->rx03[13048], uint8_t(0));
        QCOMPARE(rig->count(LinkEvent::ReadProgress), 0);
    }

    void fullReadProgressEndsAtTheLastBlock()
    {
        auto rig = Rig::identified();
        LinkEngine& l = rig->link;
        rig->readAll = true;
        for (RequestFlag f : msg::readBlockFlags())
            l.*f = true;
        l.ReadSettingsFromRelay = true;
        QList<int> positions;
        for (const msg::QueuedFlag& q : msg::queueOrder()) {
            if (!(l.*(q.flag)))
                continue;
            l.AddMessQue(q.code);
            rig->tick();
            rig->feed(readReply(def(q.code)));
            for (const LinkEvent& e : l.takeEvents())
                if (e.kind == LinkEvent::ReadProgress)
                    positions << e.value;
        }
        QCOMPARE(positions.size(), 21);
        QCOMPARE(positions[19], 95);
        QCOMPARE(positions.last(), 100);
        QVERIFY(!l.ReadSettingsFromRelay);
        QVERIFY(!rig->readAll);
        // Every group is complete.
        for (const msg::SettingGroup& g : msg::groups())
            QVERIFY(rig->arrived.*(g.complete));
        QCOMPARE(rig->rx03[20247], uint8_t(7));  // last byte of code 191: its 8th byte
        QCOMPARE(rig->rx03[8497], uint8_t(3));   // last byte of code 82
    }

    void writeEchoesClearTheirFlags()
    {
        auto rig = Rig::identified();
        LinkEngine& l = rig->link;
        // The thermal capacity reset echo from the relay's own bytes.
        l.AddMessQue(msg::ThermalCapacityReset);
        rig->tick();
        rig->feed(QByteArray::fromHex("0a103a9800018d85"));
        QCOMPARE(l.queuedCount(), 0);
        // The special command's echo ends a store request too.
        rig->toExt = true;
        l.WriteSpecialCommandBlock0 = true;
        l.AddMessQue(msg::SpecialCommand);
        rig->tick();
        rig->feed(writeEcho(def(msg::SpecialCommand)));
        QVERIFY(!rig->toExt);
        QVERIFY(!l.WriteSpecialCommandBlock0);
        // An echo for another register does not match: flag and head stay.
        l.WriteRTC_SettingBlock0 = true;
        l.AddMessQue(msg::ClockWrite);
        rig->tick();
        rig->feed(writeEcho(def(msg::ThermalCapacityReset)));
        QVERIFY(l.WriteRTC_SettingBlock0);
        QCOMPARE(l.queuedCount(), 1);
    }

    // A read from the external memory asked for while a store is still to go out: the store
    // goes first, then the read command; neither replaces the other.
    void externalMemoryReadFollowsAPendingStore()
    {
        auto rig = Rig::identified();
        LinkEngine& l = rig->link;
        rig->toExt = true;
        l.WriteSpecialCommandBlock0 = true;
        rig->readAll = true;
        QList<int> sent, echoed;
        for (int i = 0; i < 4 && l.WriteSpecialCommandBlock0; ++i) {
            l.AddMessQue(msg::SpecialCommand);  // as the main cycle does while the flag is raised
            sent << uint8_t(rig->tick()[7]);
            rig->feed(writeEcho(def(msg::SpecialCommand)));
            for (const LinkEvent& e : l.takeEvents())
                if (e.kind == LinkEvent::SpecialCommandDone)
                    echoed << e.value;
        }
        QCOMPARE(sent, QList<int>({1, 2}));
        QCOMPARE(echoed, sent);
        QVERIFY(!rig->toExt);
        QVERIFY(rig->readAll);  // ended by the full read that follows the command
    }

    // A full read that ends before the relay has taken a read-from-external-memory command is
    // not the read that follows it: the command stays pending until the read after it ends.
    void externalMemoryReadIsEndedOnlyByTheReadAfterIt()
    {
        auto rig = Rig::identified();
        LinkEngine& l = rig->link;
        auto fullRead = [&] {
            for (RequestFlag f : msg::readBlockFlags())
                l.*f = true;
            l.ReadSettingsFromRelay = true;
            for (const msg::QueuedFlag& q : msg::queueOrder()) {
                if (q.code >= 1000 || !(l.*(q.flag)))
                    continue;
                l.AddMessQue(q.code);
                rig->tick();
                rig->feed(readReply(def(q.code)));
            }
            return !l.ReadSettingsFromRelay;
        };
        rig->readPart = true;
        l.WriteSpecialCommandBlock0 = true;
        QVERIFY(fullRead());
        QVERIFY(rig->readPart);
        l.AddMessQue(msg::SpecialCommand);
        QCOMPARE(int(uint8_t(rig->tick()[7])), 4);
        rig->feed(writeEcho(def(msg::SpecialCommand)));
        QVERIFY(!l.WriteSpecialCommandBlock0);
        QVERIFY(rig->readPart);
        QVERIFY(fullRead());
        QVERIFY(!rig->readPart);
    }

    void identification_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QByteArray>("rev");
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("revWord");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("19") << QByteArray("00019") << QByteArray("01B") << 19 << 257 << true;
        QTest::newRow("21, rev 02A") << QByteArray("00021") << QByteArray("02A") << 21 << 512 << true;
        QTest::newRow("22 refused") << QByteArray("00022") << QByteArray("01B") << 22 << 257 << false;
        QTest::newRow("letters") << QByteArray("ABCDE") << QByteArray("01B") << 0 << 257 << false;
    }
    void identification()
    {
        QFETCH(QByteArray, id);
        QFETCH(QByteArray, rev);
        QFETCH(int, productId);
        QFETCH(int, revWord);
        QFETCH(bool, accepted);
        Rig rig;
        QCOMPARE(rig.tick().toHex(), QByteArray("0a2b0e0100d5b6"));
        const QByteArray reply = identReply("Quorvan", id, rev);
        QCOMPARE(reply.size(), 45);
        rig.feed(reply, 5);
        QCOMPARE(int(rig.link.identity.productId), productId);
        QCOMPARE(int(rig.link.identity.revisionWord), revWord);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(rig.link.identity.name.data()), 7), QByteArray("Quorvan"));
        QCOMPARE(rig.link.Comms_GetDeviceID, !accepted);
        const auto events = rig.link.takeEvents();
        QVERIFY(std::any_of(events.begin(), events.end(), [&](const LinkEvent& e) {
            return e.kind == (accepted ? LinkEvent::Identified : LinkEvent::IdentityRefused);
        }));
        QCOMPARE(rig.link.queuedCount(), 0);
    }

    void initCommsStartsAfresh()
    {
        auto rig = Rig::identified();
        LinkEngine& l = rig->link;
        l.AddMessQue(50);
        l.ReadProtSettingBlock0 = l.WriteSettingsToRelay = l.WriteResetFaultBlock = true;
        rig->toExt = rig->readAll = rig->readPart = true;
        rig->arrived.UpdateProtSetBlock0 = true;
        rig->tick();
        l.InitComms();
        QVERIFY(l.Comms_GetDeviceID);
        QCOMPARE(l.queuedCount(), 0);
        QCOMPARE(int(l.Comms_RetryCount), LinkEngine::RetryLimit);
        QVERIFY(!l.ReadProtSettingBlock0 && !l.WriteSettingsToRelay && !l.WriteResetFaultBlock);
        QVERIFY(!rig->toExt && !rig->readAll && !rig->readPart);
        QVERIFY(rig->arrived.UpdateProtSetBlock0);  // arrival flags are the main cycle's
        QCOMPARE(rig->tick().toHex(), QByteArray("0a2b0e0100d5b6"));
    }
};

QTEST_GUILESS_MAIN(TestLinkEngine)
#include "tst_linkengine.moc"
