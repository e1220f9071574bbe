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

struct Trig {
    int16_t input = -1;      // position in the sorted trigger pick list, -1: none
    uint16_t condition = 0;  // 0 "X", 1 "0", 2 "1"
    bool operator==(const Trig&) const = default;
};

struct StepRecord {
    uint8_t timeDelayAct = 0;
    int32_t timeDelay = 0;
    uint8_t trigAct = 0;
    uint8_t trigAnd = 0;
    std::array<Trig, 6> trig{};
    uint8_t postDelayAct = 0;
    int32_t postDelay = 0;
    bool operator==(const StepRecord&) const = default;
};

struct Step {
    std::array<QString, Rows> cells;
    StepRecord rec;
    bool operator==(const Step&) const = default;
};

// The 28 row names of the step grid, row 1 first.
const QStringList& rowNames();
// A fresh step: cells "0", every trigger on the pick-list position of "None".
Step newStep(int noneIndex);
// The condition's text in the trigger grid and the file: "X", "0", "1".
QString conditionText(uint16_t condition);

// The file's bytes for steps 1..n and the pick list in its sorted order (CR LF lines).
QByteArray write(const std::vector<Step>& steps, const QStringList& pickList);

struct ReadResult {
    std::vector<Step> steps;  // empty when the file was refused
    QString error;            // why it was refused, naming the line
    int droppedInputs = 0;    // trigger inputs beyond the pick list, shown empty
};
// Reads a whole file before anything changes. pickCount is the size of the current pick list
// (inputs at or beyond it become -1); noneIndex the position of "None" in it.
ReadResult read(QByteArrayView bytes, int pickCount, int noneIndex);

} // namespace seq
