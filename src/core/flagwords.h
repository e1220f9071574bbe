#pragma once
// TFlagWords: twelve 16-bit words in which bit b of word k always stands for the same
// protection or monitoring function. The live warning, alarm and trip words, the alarm,
// trip and reset masks, the zone-interlock words and the flag words of the event and fault
// records all use this layout; the table below is the one description of it.
//
// The one departure: in the live trip words the four peak-demand flags of word 3 sit one
// bit higher (12 to 15) than everywhere else (11 to 14). liveTripBit() applies it.
#include <QString>
#include <array>
#include <cstdint>
#include <span>

#include "core/registerimage.h"

struct TFlagWords {
    static constexpr int Count = 12;
    std::array<uint16_t, Count> w{};

    // Word k at base + 2k, low byte first.
    static TFlagWords read(const TRegisterImage& img, std::size_t base);
    bool test(int word, int bit) const { return (w[std::size_t(word)] >> bit) & 1u; }
};

namespace FlagWords {

// Byte offsets of the live words in ModbusFuncRx0x04.
inline constexpr uint16_t LiveWarningBase = 180;
inline constexpr uint16_t LiveAlarmBase = 204;
inline constexpr uint16_t LiveTripBase = 228;

// Where the live trip words keep the peak-demand flags of word 3 (kW, kVAr, kVA, current
// at 12, 13, 14, 15), against 11 to 14 in every other occurrence of the layout.
inline constexpr int LiveTripPeakDemandWord = 3;
inline constexpr int PeakDemandFirstBit = 11;
inline constexpr int LiveTripPeakDemandFirstBit = 12;
inline constexpr int PeakDemandFlags = 4;

// The box of the live warning, alarm and trip page a function's row stands in.
enum class Group : uint8_t { Load, System, Voltage, Switchgear, Analog, Rtd, CustomTrips, Earth, Ansi77 };

struct Function {
    uint8_t word;
    uint8_t bit;
    const char* caption;  // row caption on the live warning, alarm and trip page ("" if no row)
    const char* led;      // LED stem: + "Warn", "Alarm", "Trip" (ANSI 77: + "Af", "Tf"); nullptr: no LEDs
    const char* maskStem; // mask page LEDs: "ledLog" + stem + "AlarmMaskEn" / "TripMaskEn"; nullptr: none
    Group group;
    const char* tripLed = nullptr; // the trip LED where it breaks the naming rule
};

// Every function, words 0 to 9 then word 11, in word and bit order.
std::span<const Function> functions();

// The bit the function occupies in the live trip words.
int liveTripBit(const Function& f);

// LED names; empty where the function has no such LED (word 11 has no warning LEDs).
bool hasLeds(const Function& f);
bool isAnsi77(const Function& f);
QString warnLed(const Function& f);
QString alarmLed(const Function& f);
QString tripLed(const Function& f);
// The caption label beside the row ("lab" in place of "led": labWAT_RTD01Hi); the signal
// descriptions rewrite the RTD, analogue and custom trip ones.
QString rowLabel(const Function& f);
// The copies on the alarm and trip flag mask pages; empty where the function has none.
QString alarmMaskLed(const Function& f);
QString tripMaskLed(const Function& f);

} // namespace FlagWords
