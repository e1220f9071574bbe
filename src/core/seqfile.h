#pragma once
// State sequences: the step model and the ".seq" file, framed fixed-column text with one block
// per step and a legend of the trigger pick list at its end.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace seq {

inline constexpr int Rows = 28;
inline constexpr int MaxSteps = 50;

// The longest text a step cell can hold: the value column of a file line, columns 41 to 76.
inline constexpr int CellChars = 36;
// The time delay and post delay of a step, in milliseconds.
inline constexpr int32_t MinDelay = 0;
inline constexpr int32_t MaxDelay = INT32_MAX;
// The trigger input that names no item; a file holds it as 65535.
inline constexpr uint16_t NoInput = 0xFFFF;

struct TStateTrig {
    int16_t Input = -1;      // position in the sorted trigger pick list, -1: none
    uint16_t Condition = 0;  // 0 "X", 1 "0", 2 "1"
    bool operator==(const TStateTrig&) const = default;
};

struct TStateSeqStep {
    uint8_t TimeDelayAct = 0;
    int32_t TimeDelay = 0;  // MinDelay to MaxDelay
    uint8_t TrigAct = 0;
    uint8_t TrigAnd = 0;
    std::array<TStateTrig, 6> Trig{};
    uint8_t PostDelayAct = 0;
    int32_t PostDelay = 0;  // MinDelay to MaxDelay
    bool operator==(const TStateSeqStep&) const = default;
};

struct Step {
    std::array<QString, Rows> cells;
    TStateSeqStep rec;
    bool operator==(const Step&) const = default;
};

// The 28 row names of the step grid, row 1 first.
const QStringList& rowNames();
// A fresh step: cells "0", every trigger on the pick-list position of "None".
Step newStep(int noneIndex);
// The condition's text in the trigger grid and the file: "X", "0", "1".
QString conditionText(uint16_t condition);
// Why a cell's text cannot stand in a file's value column ("" when it can): too long, or a
// frame "|" or a control character in it.
QString cellTextProblem(const QString& text);

// The file's bytes for steps 1..n and the pick list in its sorted order (CR LF lines).
QByteArray write(const std::vector<Step>& steps, const QStringList& pickList);

struct ReadResult {
    std::vector<Step> steps;  // empty when the file was refused
    QString error;            // why it was refused, naming the line
    int droppedInputs = 0;    // trigger inputs beyond the pick list, shown empty
};
// Reads a whole file before anything changes, and refuses it whole, naming the line, unless
// every line before the trigger legend is a frame line, a step title in order (at most 50) or
// one of a step's 44 value lines in the file's columns, each step holds all 44 once, every
// flag is TRUE or FALSE and every number lies in its range. pickCount is the size of the
// current pick list (inputs at or beyond it become -1 and are counted); noneIndex the position
// of "None" in it.
ReadResult read(QByteArrayView bytes, int pickCount, int noneIndex);

} // namespace seq
