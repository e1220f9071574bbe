/*
 * Turns raw bytes of the live register image into phase currents and display texts. A CT code
 * picks a multiplier, a load level percent and a ratio scale the stored reading, and the text
 * helpers move a value to mA, A, kA or MA with one decimal. mlcCaption works the same way on
 * inputs the caller passes in, giving a power and a current text together.
 */
#include "core/currenttexts.h"

#include "core/registerimage.h"

namespace currenttexts {

static QString oneDecimal(double v) { return QString::number(v, 'f', 1); }

double ctFactor(int code)
{
    static constexpr double factors[] = {1, 5, 25, 50, 100, 300, 400};
    // Codes outside 0..6 give 1, for example 9 gives 1.0, while code 3 gives 50.
    return code >= 0 && code < 7 ? factors[code] : 1.0;
}

double phaseCurrent(const TRegisterImage& live, int k, bool model21)
{
    const double ct = ctFactor(live.u8(256));
    double scale = 1.0;
    // Example: a level byte of 80 with CT code 2 gives a scale of 0.8 × 25 = 20.
    if (live.u8(252) > 0)
        scale = live.u8(252) / 100.0 * ct; // without a load level the CT factor is not applied either
    // A zero divisor byte is taken as 1, so the ratio is never a division by zero.
    const int d = live.u8(257) == 0 ? 1 : live.u8(257);
    const double ratio = double(live.u16(258)) / d;
    // Phases k = 1..3 read the 16-bit values at 6, 8 and 10, which are stored in hundredths.
    double v = live.u16(6 + 2 * (k - 1)) / 100.0;
    if (model21)
        v = v / 10;
    return v * ratio * scale;
}

Amps ampsText(double i)
{
    // Examples: 0.5 gives "500.0" mA, 12345 gives "12.3" kA, and 1e10 or more gives "N/A" with no
    // unit.
    if (i < 1)
        return {oneDecimal(i * 1000), QStringLiteral("mA")};
    if (i < 10000)
        return {oneDecimal(i), QStringLiteral("A")};
    if (i < 10000000)
        return {oneDecimal(i / 1000), QStringLiteral("kA")};
    if (i < 10000000000.0)
        return {oneDecimal(i / 1000000), QStringLiteral("MA")};
    return {QStringLiteral("N/A"), QString()};
}

int largestPhase(double i1, double i2, double i3)
{
    // Only a strictly larger value takes over, so ties keep the earlier phase. The result is
    // 0-based.
    int k = 0;
    double best = i1;
    if (i2 > best) {
        best = i2;
        k = 1;
    }
    if (i3 > best)
        k = 2;
    return k;
}

QString neutralText(const TRegisterImage& live, bool model21)
{
    // Outside model 21 this is always "0.0".
    return oneDecimal(model21 ? live.u16(14) / 10.0 : 0.0);
}

QString mlcCaption(const MlcInputs& in)
{
    const double ct = ctFactor(in.ctCode);
    double level = 1.0;
    if (in.levelSet)
        level = in.levelPercent / 100 * ct;
    const double ratio = in.primary / in.secondary;
    const double p = 1.7321 * in.lineVoltage * ratio * level * 0.765;
    const double i = level * ratio;

    QString power;
    // The switch to milli units here happens below 0.1, not below 1 as in ampsText, so a current
    // of 0.5 reads "0.5 A" here and "500.0 mA" there.
    if (p < 0.1)
        power = oneDecimal(p * 1000) + QStringLiteral(" mW @ ");
    else if (p < 10000)
        power = oneDecimal(p) + QStringLiteral(" W @ ");
    else if (p < 10000000)
        power = oneDecimal(p / 1000) + QStringLiteral(" kW @ ");
    else if (p < 10000000000.0)
        power = oneDecimal(p / 1000000) + QStringLiteral(" MW @ ");
    else
        power = QStringLiteral("N/A @ ");

    QString current;
    if (i < 0.1)
        current = oneDecimal(i * 1000) + QStringLiteral(" mA");
    else if (i < 10000)
        current = oneDecimal(i) + QStringLiteral(" A");
    else if (i < 10000000)
        current = oneDecimal(i / 1000) + QStringLiteral(" kA");
    else if (i < 10000000000.0)
        current = oneDecimal(i / 1000000) + QStringLiteral(" MA");
    else
        current = QStringLiteral("N/A");
    return power + current;
}

} // namespace currenttexts
