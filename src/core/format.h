#pragma once
// Number texts of the live pages and the report. Every text uses "." as the decimal
// separator, whatever the platform's locale says, and all arithmetic is exact integer
// arithmetic, so a value prints the same on every machine.
//
// The two rounding rules:
//  - a scaled value printed with a fixed number of decimals ("%0:0.1f", "%0:0.2f") rounds
//    half away from zero: 69.25 -> "69.3", -0.05 -> "-0.1";
//  - a value rounded to a whole number (the line voltage in integer form) rounds half to
//    even: 692.5 -> 692, 693.5 -> 694.
#include <QString>
#include <cstdint>

namespace qv::fmt {

// The integer in decimal, without leading zeros ("%d").
QString dec(int64_t v);

// The integer with at least `digits` digits, zero padded ("%0:0.2d", "%0:0.8d");
// a negative value keeps its sign in front of the digits: -5 with 2 digits gives "-05".
QString decPad(int64_t v, int digits);

// num / den with exactly `decimals` decimals, rounded half away from zero; den > 0.
QString scaled(int64_t num, int64_t den, int decimals);

// num / den rounded to the nearest integer, ties to even; den > 0.
int64_t roundHalfEven(int64_t num, int64_t den);

inline QString tenths(int64_t v) { return scaled(v, 10, 1); }
inline QString hundredths(int64_t v) { return scaled(v, 100, 2); }

} // namespace qv::fmt
