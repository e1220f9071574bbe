/*
 * Packs a panel state into the 176-byte simulation image once per tick, steps the RMS load
 * pattern, and decides when a state sequence leaves its step. pack writes words low byte first
 * through put16 and, for each value group, writes zero, a step row or the spin edit.
 * SeqRunner::tick passes the running step's rule to stepLeft.
 */
#include "core/simulation.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

void put16(std::span<uint8_t, ImageBytes> img, int at, uint16_t v)
{
    // 0x1234 at 12 puts 0x34 in byte 12 and 0x12 in byte 13.
    img[std::size_t(at)] = uint8_t(v & 0xFF);
    img[std::size_t(at) + 1] = uint8_t(v >> 8);
}

void putEntry(std::span<uint8_t, ImageBytes> img, int at, const Entry& e)
{
    // An empty entry writes nothing, so the image keeps its value from an earlier tick.
    if (e)
        put16(img, at, saturate16(*e));
}

bool cutOff(const Group& g, bool tripped) { return !g.active || (tripped && g.offOnTrip); }

// A group of consecutive words: zeros when cut off, else the step rows while a sequence
// runs, else the spin edits unless "Hold value" is ticked.
template <std::size_t N>
void packWords(std::span<uint8_t, ImageBytes> img, int at, const Group& g, bool tripped, const StepValues* step,
               int firstRow, const std::array<Entry, N>& entries, bool hold = false)
{
    for (std::size_t i = 0; i < N; ++i) {
        // Word i goes at at + 2i and takes step row firstRow + i; with hold set and no step
        // running, its bytes are left as they were.
        const int o = at + 2 * int(i);
        if (cutOff(g, tripped))
            put16(img, o, 0);
        else if (step)
            put16(img, o, saturate16((*step)[std::size_t(firstRow - 1) + i]));
        else if (!hold)
            putEntry(img, o, entries[i]);
    }
}

} // namespace

uint16_t saturate16(int64_t v) { return uint16_t(std::clamp<int64_t>(v, 0, 0xFFFF)); }

int64_t roundEven(double v)
{
    // std::nearbyint rounds with the default mode: to nearest, ties to even.
    const double r = std::nearbyint(v);
    // NaN is the only value not equal to itself; it gives 0.
    if (!(r == r))
        return 0;
    // The clamp keeps the value inside the int64 range before the cast; 2.5 gives 2 and 3.5 gives
    // 4.
    return int64_t(std::clamp(r, -9.0e15, 9.0e15));
}

uint16_t activationWord1(const PanelState& p)
{
    uint16_t w = p.simOn ? 0x0001 : 0;
    w |= p.volt.active ? 0x0002 : 0;
    w |= p.earthLeak.active ? 0x0004 : 0;
    w |= p.pow.active ? 0x0020 : 0;
    w |= p.seqCurrents.active ? 0x0100 : 0;
    w |= p.freq.active ? 0x0400 : 0;
    w |= p.intFi.active ? 0x0800 : 0;
    w |= p.extFi.active ? 0x1000 : 0;
    w |= p.anaInp.active ? 0x8000 : 0;
    return w;
}

uint16_t activationWord2(const PanelState& p)
{
    uint16_t w = p.gotActive ? 0x0002 : 0;
    w |= p.intComms.active ? 0x0004 : 0;
    w |= p.extComms.active ? 0x0008 : 0;
    w |= p.ansi77.active ? 0x0010 : 0;
    return w;
}

void pack(const PanelState& p, bool tripped, const StepValues* step, std::span<uint8_t, ImageBytes> img)
{
    if (!p.simOn) {
        std::fill(img.begin(), img.begin() + 160, uint8_t(0));
        return;
    }
    // Dereferences step, so it is called only where step has been checked as non-null.
    auto row = [&](int r) { return (*step)[std::size_t(r - 1)]; };

    put16(img, 0, activationWord1(p));
    put16(img, 2, activationWord2(p));

    // Load: the sliders (which the form has set from the step while a sequence runs).
    for (int n = 0; n < 3; ++n) {
        // Load has no rocker test: only a trip with offOnTrip set zeroes it.
        const bool off = tripped && p.load.offOnTrip;
        // A step's load goes through the slider, which ends at 1200.
        const int64_t v = step ? std::clamp<int64_t>(row(1 + n), 0, 1200) : roundEven(p.loadSliders[std::size_t(n)]);
        put16(img, 12 + 2 * n, off ? 0 : saturate16(v));
    }
    // Voltages.
    for (int n = 0; n < 3; ++n) {
        const int64_t v = step ? row(4 + n) : roundEven(p.voltSliders[std::size_t(n)]);
        put16(img, 36 + 2 * n, cutOff(p.volt, tripped) ? 0 : saturate16(v));
    }
    // Field inputs: internal FI01-FI07 at bits 0-6, external FI08-FI15 at bits 7-14. A step's
    // row 8 holds FI08 in its bit 0, placed like the switches.
    uint16_t fi = 0;
    if (!cutOff(p.intFi, tripped))
        fi |= uint16_t((step ? uint16_t(saturate16(row(7))) : p.fieldSwitches) & 0x007F);
    if (!cutOff(p.extFi, tripped)) {
        // A step row 8 of 0x05 shifts to 0x0280, which sets FI08 and FI10; row 7 keeps only its
        // low seven bits, FI01-FI07.
        const uint16_t ext = step ? uint16_t((saturate16(row(8)) & 0xFF) << 7) : uint16_t(p.fieldSwitches & 0x7F80);
        fi |= ext;
    }
    put16(img, 124, fi);

    // Power factor goes at byte 34 from row 15, earth leakage at 58 from row 19, frequency at 56
    // from row 20, and the sequence currents at 20-25 from rows 16-18.
    packWords(img, 34, p.pow, tripped, step, 15, std::array<Entry, 1>{p.powerFactor});
    packWords(img, 58, p.earthLeak, tripped, step, 19, std::array<Entry, 1>{p.earthLeakage});
    packWords(img, 56, p.freq, tripped, step, 20, std::array<Entry, 1>{p.frequency});
    packWords(img, 20, p.seqCurrents, tripped, step, 16, p.seqValues);

    // 4-20 mA inputs, one byte each, from the spin edits also while a sequence runs.
    for (int n = 0; n < 2; ++n) {
        const Entry& e = p.anaInputs[std::size_t(n)];
        if (cutOff(p.anaInp, tripped))
            img[std::size_t(138 + n)] = 0;
        else if (e)
            img[std::size_t(138 + n)] = uint8_t(std::clamp<int64_t>(*e, 0, 0xFF));
    }
    std::fill(img.begin() + 142, img.begin() + 148, uint8_t(0));

    // The comms words at 148-159 take rows 9-14; the eight ANSI 77 channels at 160-175 take rows
    // 21-28.
    packWords(img, 148, p.intComms, tripped, step, 9, p.intCommsWords, p.holdIntComms);
    packWords(img, 154, p.extComms, tripped, step, 12, p.extCommsWords, p.holdExtComms);
    packWords(img, 160, p.ansi77, tripped, step, 21, p.ansi77Channels, p.holdAnsi77);
}

std::array<Entry, 3> RmsPattern::tick(const RmsSteps& s)
{
    // SecTick counts 0 through 100, so the step logic below runs on every 101st call.
    if (SimRMS_SecTick <= 99) {
        ++SimRMS_SecTick;
    } else {
        SimRMS_SecTick = 0;
        const Entry& d = s.delay[SimRMS_Step];
        if (d) {
            // With delay 3, the first two pattern seconds raise Cntr to 1 and then 2, and the
            // third moves the step; an empty delay never moves it here.
            if (int64_t(SimRMS_Cntr) < *d - 1) {
                ++SimRMS_Cntr;
            } else {
                SimRMS_Step = uint8_t((SimRMS_Step + 1) % 4);
                SimRMS_Cntr = 0;
            }
        }
        // Steps with delay 0 are passed over, each test once and in order.
        for (int k = 0; k < 4; ++k) {
            const Entry& dk = s.delay[std::size_t(k)];
            // If step 3 has delay 0 and is passed over to step 0, a zero delay at step 0 is not
            // tested until the next pattern second.
            if (dk && *dk == 0 && SimRMS_Step == k)
                SimRMS_Step = uint8_t((k + 1) % 4);
        }
    }
    return s.current[SimRMS_Step];
}

int64_t rmsUsed(const RmsSteps& s)
{
    double sum = 0, q = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        int64_t m = 0;
        for (const Entry& c : s.current[k])
            if (c)
                m = std::max(m, *c);
        const double d = s.delay[k] ? double(*s.delay[k]) : 0.0;
        sum += d;
        // Delays 2 and 2 with largest currents 100 and 0 give q = 20000 and sum = 4, so sqrt(5000)
        // rounds to 71; delays summing to 0 or less give 0.
        q += d * double(m) * double(m);
    }
    if (sum <= 0)
        return 0;
    return roundEven(std::sqrt(q / sum));
}

bool stepLeft(const StepRule& rule, int64_t timeInStep, const std::function<int(uint16_t)>& status)
{
    // The test is strict: with a delay of 500, the step is left when TimeInStep reaches 510.
    if (rule.timeDelayAct && rule.timeDelay < timeInStep)
        return true;
    if (!rule.trigAct)
        return false;
    bool allNeutral = true, anyFalse = false, anyTrue = false;
    for (std::size_t r = 0; r < 5; ++r) {
        const uint16_t cond = rule.condition[r];
        // A row is neutral when its condition is 0 or above 2, or when its number is 0.
        if (cond == 0 || cond > 2 || rule.number[r] == 0)
            continue;
        allNeutral = false;
        const bool holds = status(rule.number[r]) == int(cond - 1);
        (holds ? anyTrue : anyFalse) = true;
    }
    // With triggers on and every row neutral, the step is left on the first test.
    if (allNeutral)
        return true;
    // AND leaves when no row fails; OR leaves when at least one row holds.
    return rule.trigAnd ? !anyFalse : anyTrue;
}

void SeqRunner::start(Mode m)
{
    StateSeqRunOnceAct = m == Mode::Once;
    StateSeqRunLoopAct = m == Mode::Loop;
    StateSeqCurrentStep = 0;
    TimeInStep = 0;
    TotalTimeInSeq = 0;
}

void SeqRunner::stop() { start(Mode::Idle); }

SeqRunner::Event SeqRunner::tick(const StepRule& rule, int stepCount, const std::function<int(uint16_t)>& status)
{
    if (!running())
        return Event::None;
    // The time is counted before the test, so a step's first test sees 10 ms.
    TimeInStep += 10;
    TotalTimeInSeq += 10;
    if (!stepLeft(rule, TimeInStep, status))
        return Event::None;
    ++StateSeqCurrentStep;
    TimeInStep = 0;
    if (StateSeqCurrentStep < stepCount)
        return Event::NextStep;
    if (StateSeqRunOnceAct) {
        stop();
        return Event::Finished;
    }
    // A loop goes back to step 0 while TotalTimeInSeq keeps counting; a single run ends through
    // stop, which resets the step and both counters.
    StateSeqCurrentStep = 0;
    return Event::Restarted;
}

} // namespace sim
