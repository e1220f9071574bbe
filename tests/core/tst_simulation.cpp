// The simulator without a window: the panel packed into the simulation registers, the RMS
// load pattern, the state-sequence runner tick by tick and the status-bit table.
#include <QTest>
#include <array>
#include <functional>
#include <set>

#include "core/flagwords.h"
#include "core/simstatusbits.h"
#include "core/simulation.h"

using Image = std::array<uint8_t, sim::ImageBytes>;

namespace {

uint16_t word(const Image& img, int at) { return uint16_t(img[std::size_t(at)] | img[std::size_t(at) + 1] << 8); }

void pack(const sim::PanelState& p, bool tripped, Image& img, const sim::StepValues* step = nullptr)
{
    sim::pack(p, tripped, step, std::span<uint8_t, sim::ImageBytes>(img.data(), img.size()));
}

// A panel with every group on and distinct values in every control.
sim::PanelState fullPanel()
{
    sim::PanelState p;
    p.simOn = true;
    for (sim::Group* g : {&p.volt, &p.intFi, &p.extFi, &p.pow, &p.earthLeak, &p.freq, &p.seqCurrents, &p.anaInp,
                          &p.intComms, &p.extComms, &p.ansi77})
        g->active = true;
    p.gotActive = true;
    p.holdIntComms = p.holdExtComms = p.holdAnsi77 = false;
    p.loadSliders = {100, 200, 300};
    p.voltSliders = {230, 231, 232};
    p.fieldSwitches = 0x7FFF;
    p.powerFactor = 85;
    p.earthLeakage = 1500;
    p.frequency = 500;
    p.seqValues = {{11, 12, 13}};
    p.anaInputs = {{40, 200}};
    p.intCommsWords = {{1, 2, 3}};
    p.extCommsWords = {{4, 5, 6}};
    for (int c = 0; c < 8; ++c)
        p.ansi77Channels[std::size_t(c)] = 1000 + c;
    return p;
}

using Words = std::vector<std::pair<int, int>>; // byte offset -> 16-bit value

} // namespace

class TestSimulation : public QObject {
    Q_OBJECT
private slots:
    void packing_data();
    void packing();
    void offClearsAllButAnsi77();
    void holdAndEmptyKeepTheImage();
    void runningStepIsPacked();
    void rmsPattern();
    void rmsUsed();
    void runnerTimeDelays();
    void runnerTriggers_data();
    void runnerTriggers();
    void runnerOnceAndLoop();
    void statusBitTable();
};

void TestSimulation::packing_data()
{
    QTest::addColumn<std::function<void(sim::PanelState&)>>("change");
    QTest::addColumn<bool>("tripped");
    QTest::addColumn<Words>("expect");

    QTest::newRow("every group on") << std::function<void(sim::PanelState&)>([](sim::PanelState&) {}) << false
        << Words{{0, 0x9D27}, {2, 0x001E}, {12, 100}, {14, 200}, {16, 300}, {20, 11}, {22, 12}, {24, 13},
                 {34, 85}, {36, 230}, {38, 231}, {40, 232}, {56, 500}, {58, 1500}, {124, 0x7FFF},
                 {138, 40 | 200 << 8}, {142, 0}, {148, 1}, {152, 3}, {154, 4}, {158, 6}, {160, 1000}, {174, 1007}};
    QTest::newRow("only the simulator on")
        << std::function<void(sim::PanelState& p)>([](sim::PanelState& p) {
               const auto loads = p.loadSliders;
               p = sim::PanelState{};
               p.simOn = true;
               p.loadSliders = loads;
           })
        << false << Words{{0, 0x0001}, {2, 0}, {12, 100}, {14, 200}, {16, 300}, {36, 0}, {124, 0}};
    QTest::newRow("internal inputs off, external on")
        << std::function<void(sim::PanelState& p)>([](sim::PanelState& p) { p.intFi.active = false; }) << false
        << Words{{124, 0x7F80}};
    QTest::newRow("external inputs off, internal on")
        << std::function<void(sim::PanelState& p)>([](sim::PanelState& p) { p.extFi.active = false; }) << false
        << Words{{124, 0x007F}};
    QTest::newRow("trip cuts only the load by default")
        << std::function<void(sim::PanelState& p)>([](sim::PanelState&) {}) << true
        << Words{{0, 0x9D27}, {12, 0}, {14, 0}, {16, 0}, {36, 230}, {58, 1500}, {160, 1000}};
    QTest::newRow("trip with every group switching off")
        << std::function<void(sim::PanelState& p)>([](sim::PanelState& p) {
               for (sim::Group* g : {&p.volt, &p.intFi, &p.extFi, &p.pow, &p.earthLeak, &p.freq, &p.seqCurrents,
                                     &p.anaInp, &p.intComms, &p.extComms, &p.ansi77})
                   g->offOnTrip = true;
           })
        << true
        << Words{{0, 0x9D27}, {2, 0x001E}, {12, 0}, {20, 0}, {34, 0}, {36, 0}, {56, 0}, {58, 0}, {124, 0},
                 {138, 0}, {148, 0}, {154, 0}, {160, 0}, {174, 0}};
    QTest::newRow("slider halves round to even")
        << std::function<void(sim::PanelState& p)>([](sim::PanelState& p) {
               p.loadSliders = {12.5, 13.5, 0.5};
               p.voltSliders = {229.5, 230.5, 1199.49};
           })
        << false << Words{{12, 12}, {14, 14}, {16, 0}, {36, 230}, {38, 230}, {40, 1199}};
    QTest::newRow("values beyond a register saturate")
        << std::function<void(sim::PanelState& p)>([](sim::PanelState& p) {
               p.voltSliders = {173000, 65536, 65535};
               p.frequency = 70000;
               p.earthLeakage = -5;
               p.anaInputs = {{300, -1}};
           })
        << false << Words{{36, 65535}, {38, 65535}, {40, 65535}, {56, 65535}, {58, 0}, {138, 255}};
}

void TestSimulation::packing()
{
    QFETCH(std::function<void(sim::PanelState&)>, change);
    QFETCH(bool, tripped);
    QFETCH(Words, expect);
    sim::PanelState p = fullPanel();
    change(p);
    Image img;
    img.fill(0xAA);
    pack(p, tripped, img);
    for (const auto& [at, v] : expect)
        QVERIFY2(word(img, at) == v, qPrintable(QStringLiteral("byte %1: %2, expected %3").arg(at).arg(word(img, at)).arg(v)));
    // Never written bytes keep what they held; 142-147 are always cleared.
    for (int at : {4, 18, 26, 42, 60, 126, 140})
        QCOMPARE(img[std::size_t(at)], uint8_t(0xAA));
    for (int at = 142; at < 148; ++at)
        QCOMPARE(img[std::size_t(at)], uint8_t(0));
}

void TestSimulation::offClearsAllButAnsi77()
{
    sim::PanelState p = fullPanel();
    Image img{};
    pack(p, false, img);
    p.simOn = false;
    pack(p, false, img);
    for (int i = 0; i < 160; ++i)
        QCOMPARE(img[std::size_t(i)], uint8_t(0));
    QCOMPARE(word(img, 160), 1000);
    QCOMPARE(word(img, 174), 1007);
}

void TestSimulation::holdAndEmptyKeepTheImage()
{
    sim::PanelState p = fullPanel();
    Image img{};
    pack(p, false, img);
    p.holdIntComms = p.holdExtComms = p.holdAnsi77 = true;
    p.intCommsWords = {{7, 7, 7}};
    p.extCommsWords = {{8, 8, 8}};
    p.ansi77Channels.fill(9);
    p.powerFactor.reset();   // emptied spin edits
    p.anaInputs[0].reset();
    pack(p, false, img);
    QCOMPARE(word(img, 148), 1);
    QCOMPARE(word(img, 154), 4);
    QCOMPARE(word(img, 160), 1000);
    QCOMPARE(word(img, 34), 85);
    QCOMPARE(img[138], uint8_t(40));
    p.holdIntComms = false;
    pack(p, false, img);
    QCOMPARE(word(img, 148), 7);
    // A group switched off still clears, hold or not.
    p.ansi77.active = false;
    pack(p, false, img);
    QCOMPARE(word(img, 160), 0);
}

void TestSimulation::runningStepIsPacked()
{
    sim::PanelState p = fullPanel();
    p.holdIntComms = true; // a running step overrides "Hold value"
    sim::StepValues s{};
    for (int r = 0; r < sim::StepRows; ++r)
        s[std::size_t(r)] = 2000 + r;
    s[6] = 0x55;   // internal FI01-FI07
    s[7] = 0x81;   // FI08 and FI15
    s[0] = 5000;   // beyond the load slider's end
    s[1] = 700;
    Image img{};
    pack(p, false, img, &s);
    QCOMPARE(word(img, 12), 1200);
    QCOMPARE(word(img, 14), 700);
    QCOMPARE(word(img, 36), 2003);
    QCOMPARE(word(img, 124), 0x55 | 0x81 << 7);
    QCOMPARE(word(img, 148), 2008);
    QCOMPARE(word(img, 158), 2013);
    QCOMPARE(word(img, 34), 2014);
    QCOMPARE(word(img, 20), 2015);
    QCOMPARE(word(img, 58), 2018);
    QCOMPARE(word(img, 56), 2019);
    QCOMPARE(word(img, 160), 2020);
    QCOMPARE(word(img, 174), 2027);
    QCOMPARE(img[138], uint8_t(40)); // the 4-20 mA inputs have no step row
}

void TestSimulation::rmsPattern()
{
    sim::RmsSteps s;
    s.delay = {{2, 0, 3, 0}};
    for (int k = 0; k < 4; ++k)
        s.current[std::size_t(k)] = {{100 * (k + 1), 10, 20}};
    sim::RmsPattern r;
    std::vector<int> stepAt;
    for (int t = 0; t < 101 * 7; ++t) {
        const auto c = r.tick(s);
        stepAt.push_back(r.SimRMS_Step);
        QCOMPARE(*c[0], 100 * (r.SimRMS_Step + 1));
    }
    // Step 1 for 2 pattern seconds (202 ticks), step 3 for 3, then step 1 again.
    QCOMPARE(stepAt[200], 0);
    QCOMPARE(stepAt[201], 2);
    QCOMPARE(stepAt[201 + 302], 2);
    QCOMPARE(stepAt[201 + 303], 0);
    QVERIFY(std::find(stepAt.begin(), stepAt.end(), 1) == stepAt.end());
    QVERIFY(std::find(stepAt.begin(), stepAt.end(), 3) == stepAt.end());

    // All delays 0: stays at step 1. An empty delay never moves on.
    r.reset();
    s.delay = {{0, 0, 0, 0}};
    for (int t = 0; t < 500; ++t)
        r.tick(s);
    QCOMPARE(r.SimRMS_Step, uint8_t(0));
    s.delay = {{std::nullopt, 1, 1, 1}};
    for (int t = 0; t < 500; ++t)
        r.tick(s);
    QCOMPARE(r.SimRMS_Step, uint8_t(0));
    // An emptied current of the active step is not passed on.
    s.current[0][1].reset();
    QVERIFY(!r.tick(s)[1]);
}

void TestSimulation::rmsUsed()
{
    sim::RmsSteps s;
    QCOMPARE(sim::rmsUsed(s), 0);
    s.delay = {{10, 10, 0, 0}};
    s.current[0] = {{100, 50, std::nullopt}};
    s.current[1] = {{std::nullopt, 200, 0}};
    s.current[2] = {{1200, 1200, 1200}}; // 0 s: no weight
    QCOMPARE(sim::rmsUsed(s), 158);
    s.delay = {{0, 0, 0, 0}};
    QCOMPARE(sim::rmsUsed(s), 0);
}

void TestSimulation::runnerTimeDelays()
{
    auto never = [](uint16_t) { return 0; };
    for (auto [delay, ticks] : {std::pair{0, 1}, {95, 10}, {100, 11}}) {
        sim::SeqRunner run;
        run.start(sim::SeqRunner::Mode::Once);
        sim::StepRule rule;
        rule.timeDelayAct = true;
        rule.timeDelay = delay;
        int t = 0;
        sim::SeqRunner::Event ev = sim::SeqRunner::Event::None;
        while (ev == sim::SeqRunner::Event::None && t < 1000) {
            ev = run.tick(rule, 2, never);
            ++t;
        }
        QCOMPARE(t, ticks);
        QCOMPARE(ev, sim::SeqRunner::Event::NextStep);
        QCOMPARE(run.StateSeqCurrentStep, 1);
        QCOMPARE(run.TimeInStep, 0);
        QCOMPARE(run.TotalTimeInSeq, 10 * ticks);
    }
    // Neither time delay nor trigger: the step is never left.
    sim::SeqRunner run;
    run.start(sim::SeqRunner::Mode::Loop);
    for (int t = 0; t < 1000; ++t)
        QCOMPARE(run.tick({}, 3, never), sim::SeqRunner::Event::None);
    QCOMPARE(run.TimeInStep, 10000);
}

void TestSimulation::runnerTriggers_data()
{
    using Rows = std::vector<std::pair<uint16_t, uint16_t>>; // number, condition
    QTest::addColumn<bool>("andLogic");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<bool>("left");
    // Status bit 10 is set, 20 is clear.
    QTest::newRow("all neutral") << true << Rows{} << true;
    QTest::newRow("and, all hold") << true << Rows{{10, 2}, {20, 1}} << true;
    QTest::newRow("and, one fails") << true << Rows{{10, 2}, {20, 2}} << false;
    QTest::newRow("and, X rows ignored") << true << Rows{{10, 2}, {20, 0}} << true;
    QTest::newRow("and, number 0 ignored") << true << Rows{{0, 2}, {10, 2}} << true;
    QTest::newRow("or, one holds") << false << Rows{{10, 1}, {20, 1}} << true;
    QTest::newRow("or, none holds") << false << Rows{{10, 1}, {20, 2}} << false;
    QTest::newRow("or, only neutral and false") << false << Rows{{0, 1}, {20, 2}} << false;
}

void TestSimulation::runnerTriggers()
{
    QFETCH(bool, andLogic);
    using Rows = std::vector<std::pair<uint16_t, uint16_t>>;
    QFETCH(Rows, rows);
    QFETCH(bool, left);
    sim::StepRule rule;
    rule.trigAct = true;
    rule.trigAnd = andLogic;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rule.number[i] = rows[i].first;
        rule.condition[i] = rows[i].second;
    }
    int asked = 0;
    auto status = [&](uint16_t n) {
        ++asked;
        return n == 10 ? 1 : 0;
    };
    QCOMPARE(sim::stepLeft(rule, 10, status), left);
    // A trigger that is not ticked is never looked at.
    rule.trigAct = false;
    asked = 0;
    QVERIFY(!sim::stepLeft(rule, 10, status));
    QCOMPARE(asked, 0);
}

void TestSimulation::runnerOnceAndLoop()
{
    auto never = [](uint16_t) { return 0; };
    sim::StepRule quick;
    quick.timeDelayAct = true;
    quick.timeDelay = 0;
    sim::SeqRunner once;
    once.start(sim::SeqRunner::Mode::Once);
    QCOMPARE(once.tick(quick, 3, never), sim::SeqRunner::Event::NextStep);
    QCOMPARE(once.tick(quick, 3, never), sim::SeqRunner::Event::NextStep);
    QCOMPARE(once.tick(quick, 3, never), sim::SeqRunner::Event::Finished);
    QVERIFY(!once.running());
    QCOMPARE(once.StateSeqCurrentStep, 0);
    QCOMPARE(once.TotalTimeInSeq, 0);
    QCOMPARE(once.tick(quick, 3, never), sim::SeqRunner::Event::None);

    // A one-step loop with delay 0 restarts on every tick; the total time keeps counting,
    // and stays exact far beyond what 32 bits of milliseconds hold.
    sim::SeqRunner loop;
    loop.start(sim::SeqRunner::Mode::Loop);
    for (int t = 1; t <= 5; ++t) {
        QCOMPARE(loop.tick(quick, 1, never), sim::SeqRunner::Event::Restarted);
        QCOMPARE(loop.TotalTimeInSeq, 10 * t);
        QCOMPARE(loop.StateSeqCurrentStep, 0);
    }
    for (int t = 0; t < 1000000; ++t)
        loop.tick(quick, 1, never);
    QCOMPARE(loop.TotalTimeInSeq, 50 + 10 * int64_t(1000000));
    static_assert(sizeof(loop.TotalTimeInSeq) == 8);
    loop.stop();
    QCOMPARE(loop.mode(), sim::SeqRunner::Mode::Idle);
}

void TestSimulation::statusBitTable()
{
    const auto t = sim::statusBits();
    QCOMPARE(int(t.size()), 511);
    std::set<uint16_t> numbers;
    for (const sim::StatusBit& b : t) {
        QVERIFY(numbers.insert(b.number).second);
        QVERIFY(b.number >= 2 && b.number <= 1058);
        QVERIFY(!b.led.isEmpty());
        QVERIFY(b.bit < 8);
        QCOMPARE(sim::findStatusBit(b.number), &b);
    }
    for (uint16_t n : {0, 1, 4, 6, 21, 56, 239, 880, 901, 904, 960, 1059, 65535})
        QVERIFY2(!sim::findStatusBit(n), qPrintable(QString::number(n)));

    // The warning, alarm and trip families follow the live flag words, one rule for all.
    for (const FlagWords::Function& f : FlagWords::functions()) {
        if (!FlagWords::hasLeds(f))
            continue;
        const int k = 16 * f.word + f.bit;
        const sim::StatusBit* a = sim::findStatusBit(uint16_t(433 + k));
        QVERIFY(a);
        QCOMPARE(a->led, FlagWords::alarmLed(f));
        QCOMPARE(int(a->liveByte) * 8 + a->bit, FlagWords::LiveAlarmBase * 8 + k);
        const sim::StatusBit* tr = sim::findStatusBit(uint16_t(625 + k));
        QCOMPARE(tr->led, FlagWords::tripLed(f));
        QCOMPARE(int(tr->liveByte) * 8 + tr->bit, FlagWords::LiveTripBase * 8 + 16 * f.word + FlagWords::liveTripBit(f));
        if (!FlagWords::isAnsi77(f)) {
            const sim::StatusBit* w = sim::findStatusBit(uint16_t(240 + k));
            QCOMPARE(w->led, FlagWords::warnLed(f));
            QCOMPARE(int(w->liveByte) * 8 + w->bit, FlagWords::LiveWarningBase * 8 + k);
        }
    }
    struct Spot { uint16_t n; const char* led; int byte, bit; };
    for (const Spot& s : {Spot{2, "ledActLoadActivation", 148, 0}, Spot{7, "labWAT_BreakerWearWarn", 193, 4},
                          Spot{17, "ledWAT_SwitchGearReadyWarn", 149, 7}, Spot{20, "ledLF_PanStatusReportOutput", 150, 2},
                          Spot{55, "ledWAT_SwitchGearStoppedWarn", 154, 5},
                          Spot{461, "ledWATkWattDemExceededAlarm", 207, 4},
                          Spot{495, "ledWAT_CurrentPeakDemExceededAlarm", 211, 6},
                          Spot{684, "ledWATkWattPeakDemExceededTrip", 235, 4},
                          Spot{772, "ledWAT_LoadSetErrFault", 246, 3}, Spot{817, "ledLF_PanHMI_Bits00", 318, 0},
                          Spot{879, "ledLF_PanInput15", 337, 6}, Spot{888, "ledLF_PanRelay8", 338, 7},
                          Spot{900, "ledLF_PanStatusReportOutput", 150, 2}, Spot{928, "ledLF_PanTC_CapHH", 343, 7},
                          Spot{959, "ledStartFlag_StarActive", 351, 6}, Spot{977, "ledStartFlag_AutoFastFwdAct", 354, 0},
                          Spot{997, "ledStartFlag_Motor4Status", 356, 4}, Spot{1026, "ledStartFlagMaskTripAct", 150, 1},
                          Spot{1058, "ledWAT_ANSI77U_Ch8LoLoWrn", 379, 7}}) {
        const sim::StatusBit* b = sim::findStatusBit(s.n);
        QVERIFY2(b, qPrintable(QString::number(s.n)));
        QCOMPARE(b->led, QString(s.led));
        QCOMPARE(int(b->liveByte), s.byte);
        QCOMPARE(int(b->bit), s.bit);
    }
}

QTEST_GUILESS_MAIN(TestSimulation)
#include "tst_simulation.moc"
