#pragma once
// The simulator without its window: the panel state packed into the 176 bytes of the
// simulation registers (18000-18087), the RMS load pattern and the state-sequence runner.
// The form reads its controls into these values once per 10 ms tick and calls in here.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

namespace sim {

inline constexpr int ImageBytes = 176;
inline constexpr int StepRows = 28;

// A spin edit's value; empty when its text is empty (the image keeps its last value).
using Entry = std::optional<int64_t>;

// One step's 28 grid rows (row r at index r - 1), already read as numbers.
using StepValues = std::array<int64_t, StepRows>;

// A value group with its activation rocker and its "Switch off on trip" box.
struct Group {
    bool active = false;
    bool offOnTrip = false;
};

struct PanelState {
    bool simOn = false;
    Group load{true, true};      // no rocker: always on while the simulator is on
    Group volt, intFi, extFi, pow, earthLeak, freq, seqCurrents, anaInp, intComms, extComms, ansi77;
    bool gotActive = false;       // only its activation bit reaches the image
    bool holdIntComms = true, holdExtComms = true, holdAnsi77 = true;
    std::array<double, 3> loadSliders{};   // IL1..IL3 in %
    std::array<double, 3> voltSliders{};   // VL1..VL3 in VAC
    uint16_t fieldSwitches = 0;            // bit n - 1 = FI n (1..15)
    Entry powerFactor, earthLeakage, frequency;
    std::array<Entry, 3> seqValues{};      // I1, I2, I0
    std::array<Entry, 2> anaInputs{};      // 4-20 mA inputs 1 and 2
    std::array<Entry, 3> intCommsWords{}, extCommsWords{};
    std::array<Entry, 8> ansi77Channels{};
};

// Activation words 1 and 2 from the rockers.
uint16_t activationWord1(const PanelState& p);
uint16_t activationWord2(const PanelState& p);

// A value as its 16-bit register holds it: below 0 gives 0, above 65535 gives 65535.
uint16_t saturate16(int64_t v);
// Rounds a slider position to the nearest integer, halves to the even neighbour.
int64_t roundEven(double v);

// One tick's packing into image[0..175]. While the simulator is off, bytes 0-159 are cleared
// and the ANSI 77 channels (160-175) keep their values. `step` is the running step's values,
// or nullptr when no sequence runs. `tripped` is the relay's trip state.
void pack(const PanelState& p, bool tripped, const StepValues* step, std::span<uint8_t, ImageBytes> image);

// The RMS load pattern: four steps of a delay in seconds and three phase currents.
struct RmsSteps {
    std::array<Entry, 4> delay{};
    std::array<std::array<Entry, 3>, 4> current{};
};

struct RmsPattern {
    uint8_t SimRMS_Step = 0;      // 0..3
    uint16_t SimRMS_Cntr = 0;     // whole pattern seconds spent in the step
    uint16_t SimRMS_SecTick = 0;  // ticks counted toward the next pattern second

    void reset() { SimRMS_Step = 0, SimRMS_Cntr = 0, SimRMS_SecTick = 0; }
    // One 10 ms tick of the running pattern; returns the active step's currents to set
    // (empty entries leave their phase alone).
    std::array<Entry, 3> tick(const RmsSteps& s);
};

// The time-weighted RMS of the cycle's largest phase currents, rounded halves to even.
int64_t rmsUsed(const RmsSteps& s);

// The rule for leaving one step, with its triggers already turned into status-bit numbers.
struct StepRule {
    bool timeDelayAct = false;
    int64_t timeDelay = 0;
    bool trigAct = false;
    bool trigAnd = false;
    std::array<uint16_t, 5> number{};     // 0: no trigger (neutral)
    std::array<uint16_t, 5> condition{};  // 0 "X" (neutral), 1 "0", 2 "1"
};

// Whether a step is left on this tick; status(n) is 1 when status bit n is set.
bool stepLeft(const StepRule& rule, int64_t timeInStep, const std::function<int(uint16_t)>& status);

// The state-sequence runner, ticked once per 10 ms while a sequence runs. Its fields are the
// run state the simulator window keeps; start, stop and tick change them together (at most
// one run flag is set).
struct SeqRunner {
    enum class Mode { Idle, Once, Loop };
    enum class Event { None, NextStep, Restarted, Finished };

    bool StateSeqRunOnceAct = false;
    bool StateSeqRunLoopAct = false;
    int StateSeqCurrentStep = 0;  // 0-based
    // Milliseconds; 64 bits so a loop left running for years cannot wrap them.
    int64_t TimeInStep = 0;
    int64_t TotalTimeInSeq = 0;

    Mode mode() const { return StateSeqRunOnceAct ? Mode::Once : StateSeqRunLoopAct ? Mode::Loop : Mode::Idle; }
    bool running() const { return StateSeqRunOnceAct || StateSeqRunLoopAct; }

    void start(Mode m);
    void stop();
    // One tick: counts the time (the labels show the values before the count), tests the
    // running step's rule and moves on. stepCount is the number of steps (1..50).
    Event tick(const StepRule& rule, int stepCount, const std::function<int(uint16_t)>& status);
};

} // namespace sim
