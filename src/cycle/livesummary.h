#pragma once
// The live summary page (panActSummary), the two readings of the tool bar strip
// (panSumTop) and the relay clock display of the clock page.
#include <QString>
#include <vector>

#include "cycle/livebits.h"

class QLineEdit;
class QWidget;
namespace live { class Registry; }

class LiveSummaryPage {
public:
    // Lays out the page and the tool bar strip (its LEDs belong to the mirror).
    void build(live::Registry& r, QWidget* panel, QWidget* toolStrip);
    // Wires the controls of other pages it writes into, once all pages exist.
    void link(const live::Registry& r, QLineEdit* rtcDate, QLineEdit* rtcTime);
    // One tick: readings, LEDs, clock and identity texts; keeps the VT line input level.
    void update(const LiveInput& in, uint16_t& vtSelLineInp);

private:
    std::vector<live::FieldText> texts_;     // table of readings: "0" while closed
    std::vector<live::BitLed> bits_;         // status LEDs
    std::vector<TLiveMemo*> teleMeters_;     // channels 1 to 8
    TLiveMemo* topLineVoltage_ = nullptr;    // memTop_VL_Max
    TLiveMemo* starterLineVoltage_ = nullptr; // memStartFlag_V_MaxLine
    TLiveMemo* date_ = nullptr;
    TLiveMemo* time_ = nullptr;
    TLiveMemo* serial_ = nullptr;
    TLiveMemo* revision_ = nullptr;
    QLineEdit* rtcDate_ = nullptr;
    QLineEdit* rtcTime_ = nullptr;
    TLed* alarm_ = nullptr;
    TLed* trip_ = nullptr;
    std::vector<QWidget*> neutralRow_;
};
