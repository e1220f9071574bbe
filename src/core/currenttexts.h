#pragma once
// The live current texts and the MLC power estimates: amperes and watts with an automatic
// unit, computed in double precision from the input registers or the CT module settings.
#include <QString>
#include <cstdint>

struct TRegisterImage;

namespace currenttexts {

// CT factor of a CT module type code ("NC 1" ... "NC 400"); any other code gives 1.
double ctFactor(int code);

// Phase current k (1..3) in amperes from the input-register image.
double phaseCurrent(const TRegisterImage& live, int k, bool model21);

// The value text and unit of a current; at 10,000,000,000 A and above the value is "N/A"
// and the unit is empty (the unit label keeps what it shows).
struct Amps {
    QString value;
    QString unit;
};
Amps ampsText(double amps);

// Index (0..2) of the largest of three currents; ties go to the lowest phase.
int largestPhase(double i1, double i2, double i3);

// Neutral current text: the tenths at bytes 14-15 for model 21, else "0.0".
QString neutralText(const TRegisterImage& live, bool model21);

// MLC estimate from the page settings (each already defaulted: level in %, CT code, primary,
// secondary, line voltage); the caption "<power> @ <current>".
struct MlcInputs {
    bool levelSet = false;   // without a level, the level counts as 1.0 (and no CT factor)
    double levelPercent = 0;
    int ctCode = -1;         // item index of the CT modal list (-1: none selected)
    double primary = 1, secondary = 1, lineVoltage = 1;
};
QString mlcCaption(const MlcInputs& in);

} // namespace currenttexts
