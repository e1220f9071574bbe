#include "core/format.h"

#include <cstdlib>

namespace qv::fmt {

QString dec(int64_t v) { return QString::number(qlonglong(v)); }

QString decPad(int64_t v, int digits)
{
    const bool negative = v < 0;
    // Work on the magnitude as unsigned so that the most negative value survives.
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    QString s = QString::number(qulonglong(mag));
    if (s.size() < digits)
        s.prepend(QString(digits - s.size(), QLatin1Char('0')));
    if (negative)
        s.prepend(QLatin1Char('-'));
    return s;
}

static int64_t pow10(int n)
{
    int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QString scaled(int64_t num, int64_t den, int decimals)
{
    const bool negative = num < 0;
    const uint64_t mag = negative ? uint64_t(0) - uint64_t(num) : uint64_t(num);
    // mag / den in units of 10^-decimals, rounded half away from zero:
    // floor((2 * mag * 10^d + den) / (2 * den)). The values here are at most 32-bit
    // magnitudes times a few decimal digits, far inside 64 bits.
    const uint64_t p = uint64_t(pow10(decimals));
    const uint64_t d = uint64_t(den);
    const uint64_t units = (2 * mag * p + d) / (2 * d);
    const uint64_t whole = units / p;
    const uint64_t frac = units % p;
    QString s;
    if (negative && units != 0)
        s += QLatin1Char('-');
    s += QString::number(qulonglong(whole));
    if (decimals > 0) {
        s += QLatin1Char('.');
        QString f = QString::number(qulonglong(frac));
        if (f.size() < decimals)
            f.prepend(QString(decimals - f.size(), QLatin1Char('0')));
        s += f;
    }
    return s;
}

int64_t roundHalfEven(int64_t num, int64_t den)
{
    int64_t q = num / den;
    int64_t r = num % den;
    // Bring the remainder to the sign of the divisor so that q is the floor.
    if (r < 0) {
        r += den;
        --q;
    }
    const int64_t twice = 2 * r;
    if (twice > den || (twice == den && (q & 1)))
        ++q;
    return q;
}

} // namespace qv::fmt
