#pragma once
// The three live flag pages: logic flags (panLogFlags), warning, alarm and trip flags
// (panActWarnAlrmTrip) and the switchgear starter flags (panStarterFlags).
#include <utility>
#include <vector>

#include "cycle/livebits.h"

class QWidget;
namespace live { class Registry; }

class LiveLogicFlagsPage {
public:
    void build(live::Registry& r, QWidget* panel);
    void update(const LiveInput& in);

private:
    std::vector<live::BitLed> bits_;
    TLiveMemo* counterA_ = nullptr;
    TLiveMemo* counterB_ = nullptr;
};

class LiveWarnAlarmTripPage {
public:
    void build(live::Registry& r, QWidget* panel);
    void update(const LiveInput& in);

private:
    std::vector<live::BitLed> bits_; // 357 LEDs
    QWidget* ansi77Box_ = nullptr;   // groupboxPanActWarnAlarm_ANSI77
};

class LiveStarterFlagsPage {
public:
    void build(live::Registry& r, QWidget* panel);
    // Wires the readings and LEDs it copies from the summary and the warning pages.
    void link(const live::Registry& r);
    void update(const LiveInput& in, uint16_t vtSelLineInp);

private:
    std::vector<live::BitLed> bits_; // 38 LEDs of the starter words
    std::vector<std::pair<TLiveMemo*, TLiveMemo*>> textCopies_; // (target, source)
    std::vector<std::pair<TLed*, TLed*>> ledCopies_;            // (target, source)
    TLiveMemo* maxPhase_ = nullptr; // memStartFlag_V_MaxPhase
};
