// The internal and external communication chapters of the settings report: one procedure for
// both modules. Only the protocol block of the compiled module type is printed; with no module
// the chapter is its head and its end.
#include "core/report_kit.h"

namespace report {

using namespace kit;

namespace {

constexpr int BitNameCut = 31;
constexpr int WordNameCut = 30;

struct Module {
    const char* title;
    int base;      // first byte of the module's settings in R10 (and of its information in R03)
    int enableBit; // comms lost bit of the warning and trip enable words
};

QString dotted(const Reader& r, int last)
{
    // The highest byte holds the first octet.
    return QStringLiteral("%1.%2.%3.%4").arg(r.b(last + 3)).arg(r.b(last + 2)).arg(r.b(last + 1)).arg(r.b(last));
}

QString mac(const TRegisterImage& r03, int first)
{
    QString s;
    for (int i = 0; i < 6; ++i)
        s += QStringLiteral("%1 ").arg(r03.u8(first + i), 2, 16, QLatin1Char('0')).toUpper();
    return s;
}

QString revision(uint8_t v) { return QString::number(v >> 4) + QChar(ushort('A' + (v & 15))); }

QString deviceName(const TRegisterImage& r10, int first)
{
    QString s;
    for (int i = 0; i < 29; ++i)
        s += QChar(ushort(r10.u8(first + i)));
    // Blanks, NULs and control characters are trimmed from both ends; the line guard turns any
    // left inside the name into blanks.
    int from = 0, to = int(s.size());
    while (from < to && s.at(from).unicode() <= 32)
        ++from;
    while (to > from && s.at(to - 1).unicode() <= 32)
        --to;
    return s.mid(from, to - from);
}

QString value31(const char* lbl, const QString& v)
{
    return Line(row({31}, QLatin1String(lbl))).put(33, v).text();
}

// The rows of the protocol block of a module type 1 to 4.
QStringList protocolRows(const Input& in, const Reader& r, int B)
{
    switch (r.b(B)) {
    case 1:
        return {value31("Profibus-DP address", dec(r.b(B + 1)))};
    case 2:
        return {Line(row({31, 45, 74}, QStringLiteral("Modbus-RTU address"), QStringLiteral("Baud rate")))
                    .put(33, dec(r.b(B + 1)))
                    .put(76, enumText(r.b(B + 3), {"2400 bps", "4800 bps", "9600 bps", "19200 bps", "38400 bps", "57600 bps"}, "2400 bps"))
                    .text(),
                value31("Time out", dec(r.b(B + 2), " Sec"))};
    case 3:
        return {value31("IP address", dotted(r, B + 1)), value31("Subnet mask", dotted(r, B + 5)),
                value31("Gateway", dotted(r, B + 9)), value31("Time out", dec(r.b(B + 13), " Sec")),
                value31("MAC address", mac(in.r03, B + 44)), value31("Comms module revision", revision(in.r03.u8(B + 50)))};
    default: {
        const uint8_t st = in.r03.u8(B + 51);
        const QString status = st == 0 ? QStringLiteral("INIT")
                               : st == 1 ? QStringLiteral("PARAM NEEDED")
                               : st == 3 ? QStringLiteral("CONFIG NEEDED")
                               : st == 7 ? QStringLiteral("DATA EXCHANGE")
                                         : QStringLiteral("UNKNOWN");
        return {value31("Device name", deviceName(in.r10, B + 2)), value31("IP address", dotted(r, B + 32)),
                value31("Subnet mask", dotted(r, B + 36)), value31("Gateway", dotted(r, B + 40)),
                value31("IP config", r.fl(B + 1, 1)), value31("MAC address", mac(in.r03, B + 44)),
                value31("Comms module revision", revision(in.r03.u8(B + 50))), value31("Status", status)};
    }
    }
}

void chapter(QStringList& out, const Input& in, const Module& m)
{
    const Reader r{in};
    const int B = m.base;
    const uint8_t type = r.b(B);
    out << banner(QLatin1String(m.title), 25) << boxedEquals() << boxedBlank() << innerDash()
        << Line(row({25}, QStringLiteral("Communication module")))
               .put(27, enumText(type, {"None", "Profibus-DP", "Modbus-RTU", "Modbus/TCP", "PROFINET"}, "None"))
               .text()
        << innerDash();
    if (type >= 1 && type <= 4) {
        box(out, QStringLiteral("Connection settings"), 4, {},
            {Line(row({31, 45, 74}, QStringLiteral("Communication lost warning"), QStringLiteral("Communication lost trip")))
                 .put(33, r.fl(414, m.enableBit))
                 .put(76, r.fl(436, m.enableBit))
                 .text()});
        box(out, QStringLiteral("Communication protocol parameters"), 4, separator({31}), protocolRows(in, r, B));
        // Three grids of configuration bits (bit b beside bit b + 8), then the configuration words
        // (word n beside word n + 5); each cell the name of the whole word as a code.
        const auto grid = [&](const QString& title, const char* what, int first, int count, std::initializer_list<int> bars,
                              int at, int pairOffset, int colA, int colB, int column, int cut) {
            QStringList rows;
            for (int k = 0; k < count; ++k) {
                const int a = at + 2 * k;
                rows << Line(row(bars, QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(first + k, 2, 10, QLatin1Char('0')),
                                 QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(first + k + count, 2, 10, QLatin1Char('0'))))
                            .put(colA, r.name(column, r.w(a)), cut)
                            .put(colB, r.name(column, r.w(a + pairOffset)), cut)
                            .text();
            }
            box(out, title, 4, separator(bars), rows);
        };
        for (int w = 0; w < 3; ++w)
            grid(QStringLiteral("Configuration bits - Word %1").arg(w, 2, 10, QLatin1Char('0')), "Bit", 0, 8, {11, 45, 54},
                 B + 382 + 32 * w, 16, 13, 56, LookUpColConfBits, BitNameCut);
        grid(QStringLiteral("Configuration word"), "Word", 3, 5, {12, 45, 55}, B + 478, 10, 14, 58, LookUpColConfWords,
             WordNameCut);
    }
    endChapter(out);
}

} // namespace

void appendCommsChapters(QStringList& out, const Input& in)
{
    chapter(out, in, {"Internal communication configuration", 8000, 4});
    chapter(out, in, {"External communication configuration", 9000, 5});
}

} // namespace report
