// The recorder's channels and sampling without its window: activation from ticked items,
// the 50 ms step driven by hand with its own clock and port state, the break a port pause
// leaves, the visible window and the ring buffers' wrap.
#include <QTest>
#include <QDateTime>
#include <cmath>
#include <numeric>

#include "core/recsession.h"

namespace {

std::vector<bool> ticks(std::initializer_list<int> items)
{
    std::vector<bool> t(606);
    for (int i : items)
        t[std::size_t(i)] = true;
    return t;
}

// Each channel's value is its item number, so a test can tell the channels apart.
struct Source {
    int calls = 0;
    double operator()(int item)
    {
        ++calls;
        return item;
    }
};

} // namespace

class TestRecSession : public QObject {
    Q_OBJECT
private slots:
    void activation_data();
    void activation();
    void reactivationStartsEmpty();
    void samplingFollowsPortAndState();
    void portPauseLeavesABreak();
    void ringWrapsAndWindowFinds();
    void clockNeverStepsBack();
};

void TestRecSession::activation_data()
{
    QTest::addColumn<std::vector<bool>>("ticked");
    QTest::addColumn<std::vector<int>>("channels");
    QTest::addColumn<int>("ring");
    QTest::newRow("5, 2, 600 in item order") << ticks({5, 2, 600}) << std::vector<int>{2, 5, 600} << 333333;
    QTest::newRow("one item") << ticks({605}) << std::vector<int>{605} << 1000000;
    QTest::newRow("nothing ticked") << ticks({}) << std::vector<int>{} << 0;
    std::vector<int> all(606);
    std::iota(all.begin(), all.end(), 0);
    QTest::newRow("all 606") << std::vector<bool>(606, true) << all << 1650;
}

void TestRecSession::activation()
{
    QFETCH(std::vector<bool>, ticked);
    QFETCH(std::vector<int>, channels);
    QFETCH(int, ring);
    RecorderSession s;
    s.activate(ticked);
    QCOMPARE(s.channelCount(), int(channels.size()));
    QCOMPARE(int(s.AmountOfChannelsChecked), int(channels.size()));
    QCOMPARE(s.RecorderActivated, !channels.empty());
    QCOMPARE(int(s.ringSize()), ring);
    for (int ch = 0; ch < s.channelCount(); ++ch) {
        QCOMPARE(s.channelItem(ch), channels[std::size_t(ch)]);
        QCOMPARE(int(s.channel(ch).capacity()), ring);
    }
    QCOMPARE(int(s.ActValLookUpTable[channels.size()]), 0);
    // An idle session samples nothing.
    Source src;
    QCOMPARE(s.sample(0, true, std::ref(src)), !channels.empty());
}

void TestRecSession::reactivationStartsEmpty()
{
    RecorderSession s;
    Source src;
    s.activate(ticks({1, 2}));
    for (int t = 0; t < 5; ++t)
        s.sample(t * 50, true, std::ref(src));
    s.deactivate();
    QVERIFY(!s.RecorderActivated);
    QCOMPARE(int(s.AmountOfChannelsChecked), 0);
    QCOMPARE(int(s.ActValLookUpTable[0]), 0);
    // The channels, their items and samples of a stopped recording stay shown.
    QCOMPARE(s.channelCount(), 2);
    QCOMPARE(s.channelItem(0), 1);
    QCOMPARE(s.channelItem(1), 2);
    QCOMPARE(int(s.stamps().size()), 5);
    QVERIFY(s.activate(ticks({7})));
    QCOMPARE(s.channelCount(), 1);
    QCOMPARE(s.channelItem(0), 7);
    QCOMPARE(int(s.stamps().size()), 0);
    QCOMPARE(int(s.channel(0).size()), 0);
    s.sample(1000, true, std::ref(src));
    s.deactivate();
    // An activation with nothing ticked changes nothing: the last recording stays whole.
    QVERIFY(!s.activate(ticks({})));
    QVERIFY(!s.RecorderActivated);
    QCOMPARE(s.channelCount(), 1);
    QCOMPARE(s.channelItem(0), 7);
    QCOMPARE(int(s.stamps().size()), 1);
    QCOMPARE(s.current(0), 7.0);
}

void TestRecSession::samplingFollowsPortAndState()
{
    RecorderSession s;
    Source src;
    QVERIFY(!s.sample(0, true, std::ref(src))); // never activated
    s.activate(ticks({3, 9}));
    QVERIFY(s.sample(1000, true, std::ref(src)));
    QVERIFY(s.sample(1050, true, std::ref(src)));
    QCOMPARE(int(s.stamps().size()), 2);
    QCOMPARE(s.stamps()[0], 1000);
    QCOMPARE(s.stamps()[1], 1050);
    QCOMPARE(s.channel(0)[1], 3.0);
    QCOMPARE(s.channel(1)[1], 9.0);
    QCOMPARE(s.current(1), 9.0);
    s.deactivate();
    QVERIFY(!s.sample(1100, true, std::ref(src)));
    QCOMPARE(int(s.stamps().size()), 2);
}

void TestRecSession::portPauseLeavesABreak()
{
    RecorderSession s;
    Source src;
    s.activate(ticks({4}));
    // A pause before the first sample leaves nothing to break.
    QVERIFY(!s.sample(0, false, std::ref(src)));
    qint64 t = 50;
    for (; t <= 200; t += 50)
        QVERIFY(s.sample(t, true, std::ref(src)));
    // Ten seconds with the port closed: no samples.
    const qint64 pause = t;
    for (; t < pause + 10000; t += 50)
        QVERIFY(!s.sample(t, false, std::ref(src)));
    QCOMPARE(int(s.stamps().size()), 4);
    QVERIFY(s.sample(t, true, std::ref(src)));
    QVERIFY(s.sample(t + 50, true, std::ref(src)));
    // One break, stamped when the port closed, then the samples after the pause.
    QCOMPARE(int(s.stamps().size()), 7);
    QCOMPARE(s.stamps()[4], pause);
    QVERIFY(RecorderSession::isBreak(s.channel(0)[4]));
    QCOMPARE(s.stamps()[5], t);
    QCOMPARE(s.channel(0)[5], 4.0);
    QCOMPARE(s.current(0), 4.0);
    for (std::size_t i = 1; i < s.stamps().size(); ++i)
        QVERIFY(s.stamps()[i] >= s.stamps()[i - 1]);
}

void TestRecSession::ringWrapsAndWindowFinds()
{
    RingBuffer<int> r(3);
    for (int v = 1; v <= 5; ++v)
        r.push(v);
    QCOMPARE(int(r.size()), 3);
    QCOMPARE(r[0], 3);
    QCOMPARE(r[2], 5);
    QCOMPARE(r.back(), 5);

    // All 606 channels: the 1,651st sample drops the first of every channel.
    RecorderSession s;
    s.activate(std::vector<bool>(606, true));
    Source src;
    for (int i = 0; i < 1651; ++i)
        s.sample(qint64(i) * 50, true, std::ref(src));
    QCOMPARE(int(s.stamps().size()), 1650);
    QCOMPARE(s.stamps()[0], 50);
    QCOMPARE(int(s.channel(605).size()), 1650);
    QCOMPARE(s.channel(605)[0], 605.0);

    // The visible window starts at the first stamp not before its start, across the wrap.
    QCOMPARE(s.window(0), std::make_pair(std::size_t(0), std::size_t(1650)));
    QCOMPARE(s.window(60000), std::make_pair(std::size_t(1199), std::size_t(1650)));
    QCOMPARE(s.window(60001), std::make_pair(std::size_t(1200), std::size_t(1650)));
    QCOMPARE(s.window(1'000'000), std::make_pair(std::size_t(1650), std::size_t(1650)));
}

void TestRecSession::clockNeverStepsBack()
{
    RecorderClock c;
    qint64 last = c.nowMs();
    QVERIFY(std::abs(last - QDateTime::currentMSecsSinceEpoch()) < 60000);
    for (int i = 0; i < 1000; ++i) {
        const qint64 now = c.nowMs();
        QVERIFY(now >= last);
        last = now;
    }
}

QTEST_GUILESS_MAIN(TestRecSession)
#include "tst_recsession.moc"
