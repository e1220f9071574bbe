// The LOGIC CONFIGURATION chapter of the settings report: truth tables and inputs of the six
// logic functions, timers, clock window, counters, latches, pulse generator, thermal capacity
// warning, field input delays, relay outputs, alarm and trip flag masks, comparators and LEDs.
#include "core/format.h"
#include "core/report_kit.h"

namespace report {

using namespace kit;
using qv::fmt::decPad;

namespace {

constexpr int TwoBoxCut = 30;
constexpr int WideCut = 50;

void open(QStringList& out, const char* title, int col)
{
    out << banner(QLatin1String(title), col) << boxedDash() << boxedBlank();
}

void close(QStringList& out) { out << boxedBlank() << boxedDash(); }

// A standard left or pair row: label A from 2 (':' at 23, value from 25); label B from bLabel
// (':' at 68, value from bValue).
QString pairRow(const char* la, const QString& va, const char* lb = nullptr, const QString& vb = {},
                int bLabel = 48, int bValue = 71)
{
    QString t = boxedBlank();
    label(t, 2, 23, QLatin1String(la));
    if (lb)
        label(t, bLabel, 68, QLatin1String(lb));
    Line l(t);
    l.put(25, va, lb ? bLabel - 26 : -1);
    if (lb)
        l.put(bValue, vb);
    return l.text();
}

const QString& twoBoxRule()
{
    static const QString s = tpl("| -------------------------------------------  ------------------------------------------- |");
    return s;
}

const QString& twoBoxSep()
{
    static const QString s = tpl("| |---------|-------------------------------|  |---------|-------------------------------| |");
    return s;
}

QString twoBoxRow(const char* lbl, const QString& a, const QString& b, int cut = TwoBoxCut)
{
    QString t = tpl("| |         |                               |  |         |                               | |");
    Line l(t);
    l.put(4, QLatin1String(lbl)).put(49, QLatin1String(lbl));
    return l.put(14, a, cut).put(59, b, cut).text();
}

void logicTables(QStringList& out, const Reader& r)
{
    open(out, "Logic tables", 38);
    const QString rule = tpl("|           ==============================================================                 |");
    out << rule
        << tpl("|          || In4 | In3 | In2 | In1 || T1Q | T2Q | T3Q | T4Q | T5Q | T6Q ||                |")
        << tpl("|          ||=====|=====|=====|=====||=====|=====|=====|=====|=====|=====||                |");
    const QString data = tpl("|          ||  0  |  0  |  0  |  0  ||     |     |     |     |     |     ||                |");
    const QString sep = tpl("|          ||-----|-----|-----|-----||-----|-----|-----|-----|-----|-----||                |");
    for (int k = 0; k < 16; ++k) {
        QString t = data;
        for (int i = 0; i < 4; ++i) // In4..In1 show bits 3..0 of k
            t[15 + 6 * i] = QLatin1Char((k >> (3 - i)) & 1 ? '1' : '0');
        Line l(t);
        for (int n = 0; n < 6; ++n)
            l.put(40 + 6 * n, r.bit(2000 + 10 * n, k) ? QStringLiteral("1") : QStringLiteral("0"));
        out << l.text();
        if (k < 15)
            out << sep;
    }
    out << rule << boxedBlank();
    for (int p = 0; p < 3; ++p) {
        QString head = tpl("| | Table 1 | Signal                        |  | Table 2 | Signal                        | |");
        head[10] = QChar(ushort('1' + 2 * p));
        head[55] = QChar(ushort('2' + 2 * p));
        out << twoBoxRule() << head;
        for (int i = 0; i < 4; ++i) {
            const QByteArray input = "Input " + QByteArray::number(i + 1);
            out << twoBoxSep() << twoBoxRow(input.constData(), r.sig(2002 + 20 * p + 2 * i), r.sig(2012 + 20 * p + 2 * i));
        }
        out << twoBoxRule() << boxedBlank();
    }
    out << boxedDash();
}

QString timerType(uint8_t v)
{
    return enumText(v, {"ON delay", "Latch ON delay", "Latch OFF delay", "ON pulse"}, "ON delay");
}

void blocks(QStringList& out, const Reader& r)
{
    open(out, "Timers", 41);
    out << twoBoxRule()
        << tpl("| |                 Timer 1                 |  |                 Timer 2                 | |")
        << twoBoxSep() << twoBoxRow("Type", timerType(r.b(2066)), timerType(r.b(2067)))
        << twoBoxSep() << twoBoxRow("Start", r.sig(2060), r.sig(2068))
        << twoBoxSep() << twoBoxRow("Reset", r.sig(2062), r.sig(2070))
        << twoBoxSep() << twoBoxRow("Time out", dec(r.v("seLogTmrA_ResetTimeOut"), " x0.1 Sec"), dec(r.v("seLogTmrB_ResetTimeOut"), " x0.1 Sec"))
        << twoBoxRule();
    close(out);

    open(out, "START AND STOP TIME", 34);
    const auto clock = [&](const char* hour, const char* minute) {
        return decPad(r.v(hour), 2) + QLatin1Char(':') + decPad(r.v(minute), 2);
    };
    out << Line(tpl("| Start time...............:                                                               |")).put(29, clock("seLogRTC_StartHr", "seLogRTC_StartMin")).text()
        << Line(tpl("| Stop time................:                                                               |")).put(29, clock("seLogRTC_StopHr", "seLogRTC_StopMin")).text();
    close(out);

    open(out, "Counters", 40);
    out << twoBoxRule()
        << tpl("| |               Counter 1                 |  |               Counter 2                 | |")
        << twoBoxSep() << twoBoxRow("Up", r.sig(2080), r.sig(2088))
        << twoBoxSep() << twoBoxRow("Down", r.sig(2082), r.sig(2090))
        << twoBoxSep() << twoBoxRow("Reset", r.sig(2084), r.sig(2092))
        << twoBoxSep() << twoBoxRow("Limit", dec(r.v("seLogCntrA_Limit")), dec(r.v("seLogCntrB_Limit")))
        << twoBoxRule();
    close(out);

    open(out, "Latches", 40);
    out << twoBoxRule()
        << tpl("| |                Latch 1                  |  |                Latch 2                  | |")
        << twoBoxSep() << twoBoxRow("Set", r.sig(2094), r.sig(2098))
        << twoBoxSep() << twoBoxRow("Reset", r.sig(2096), r.sig(2100))
        << twoBoxRule();
    close(out);

    open(out, "Pulse generator", 35);
    out << Line(pairRow("Input signal", {})).put(25, r.sig(2102), WideCut).text()
        << pairRow("Duty cycle", dec(r.v("seLogPulseGenDutyCyc"), " %")) << pairRow("Period", dec(r.v("seLogPulseGenPeriod"), " Min"));
    close(out);

    open(out, "Thermal capacity warning", 31);
    out << pairRow("High level", dec(r.v("comboxLogTC_WarnHiLev"), " %"))
        << pairRow("High, high level", dec(r.v("comboxLogTC_WarnHiHiLev"), " %"));
    close(out);

    open(out, "Internal field input delay", 30);
    const QString fiRule = tpl("| -------------------------------------------                                              |");
    const QString fiSep = tpl("| |---------------|------------|------------|                                              |");
    out << fiRule << tpl("| |               | On delay   | Off delay  |                                              |") << fiSep;
    for (int n = 1; n <= 7; ++n) {
        QString t = tpl("| | Field input 1 |            |            |                                              |");
        t[16] = QChar(ushort('0' + n));
        const QByteArray stem = "seLogFieldInput0" + QByteArray::number(n);
        out << Line(t).put(20, dec(r.v(stem + "_OnDel"), " mSec")).put(33, dec(r.v(stem + "_OffDel"), " mSec")).text();
        if (n < 7)
            out << fiSep;
    }
    out << fiRule;
    close(out);

    open(out, "Internal relay output configuration", 26);
    const QString relSep = tpl("| |---------|----------------------------------------------------------------------------| |");
    const uint16_t cfg = r.w(392);
    const QString relay1 = !(cfg & 0x20) ? QStringLiteral("Logic")
                                         : QStringLiteral("Main trip") + QLatin1String(cfg & 0x10 ? " + Fail safe" : " + Non fail safe");
    out << innerDash() << tpl("| | Rel par | Value                                                                      | |") << relSep
        << Line(tpl("| | 1 confi |                                                                            | |")).put(14, relay1).text();
    for (int n = 1; n <= 4; ++n) {
        QString t = tpl("| | 1 input |                                                                            | |");
        t[4] = QChar(ushort('0' + n));
        out << relSep << Line(t).put(14, r.sig(2156 + 2 * (n - 1)), WideCut).text();
    }
    out << innerDash();
    close(out);
}

// One printed bit of a flag mask: the word's offset within the mask and the bit.
struct MaskBit {
    const char* label;
    int word, bit;
};
struct MaskRow {
    MaskBit a, b; // b.label null: a left row
};

const QVector<MaskRow>& maskRows()
{
    static const QVector<MaskRow> rows = [] {
        QVector<MaskRow> v = {
            {{"IL overload", 0, 0}, {"THD I magnitude", 0, 7}},
            {{"THD I percentage", 0, 11}, {"kWatt demand exceed", 1, 12}},
            {{"kVAr demand exceed", 1, 13}, {"kVA demand exceed", 1, 14}},
            {{"IL demand exceed", 1, 15}, {"IL minimum load", 0, 8}},
            {{"IL unbalance", 0, 1}, {"IL single phase", 0, 2}},
            {{"I2 negative sequence", 0, 4}, {"I0 zero sequence", 0, 5}},
            {{"Short circuit", 0, 9}, {"Running stall", 0, 10}},
            {{"Vectorial stall", 0, 12}, {"kWatt peak demand", 3, 11}},
            {{"kVAr peak demand", 3, 12}, {"kVA peak demand", 3, 13}},
            {{"IL peak demand", 3, 14}, {nullptr, 0, 0}},
            {{"THD V magnitude", 2, 13}, {"THD V percentage", 2, 12}},
            {{"Minimum Volt/Hz", 2, 5}, {"Maximum Volt/Hz", 2, 6}},
            {{"Under voltage", 2, 1}, {"Voltage symmetry", 2, 2}},
            {{"Volt. phase rotation", 2, 8}, {"Over voltage", 2, 0}},
            {{"VL over frequency", 2, 4}, {"ROFOC", 2, 7}},
            {{"VL under frequency", 2, 3}, {"LOP Voltage loss", 3, 9}},
            {{"Earth leakage", 4, 2}, {"Earth fault", 4, 3}},
            {{"Insulation failure", 4, 4}, {nullptr, 0, 0}},
            {{"Unauthorized load", 0, 13}, {"Breaker wear", 6, 12}},
            {{"Lockout active", 6, 13}, {"Emergency stop", 6, 14}},
            {{"Starts per hour", 9, 0}, {"Execution fault", 9, 1}},
            {{"Feedback fault", 9, 2}, {"Speed switch 1", 5, 0}},
            {{"Speed switch 2", 5, 1}, {"Trip monitor", 6, 0}},
            {{"MCCB monitor", 6, 1}, {nullptr, 0, 0}},
            {{"IO expander discon", 6, 2}, {"RTD 04 disconnected", 6, 3}},
            {{"Int Comm disconnected", 6, 4}, {"4 to 20mA discon", 6, 5}},
            {{"Ext Comm disconnected", 6, 7}, {"CTMB disconnected", 6, 8}},
            {{"Frozen contact", 6, 11}, {"Load settings error", 9, 3}},
            {{"RTD 08 disconnected", 6, 15}, {nullptr, 0, 0}},
            {{"Custom trip 1", 9, 4}, {"Custom trip 2", 9, 5}},
            {{"Custom trip 3", 9, 6}, {"Custom trip 4", 9, 7}},
        };
        // RTD 1-12 high/low (words 7 bits 8-15, then word 8), 4-20 mA limits, ANSI 77 channels.
        static const char* const rtd[] = {"RTD 1 high", "RTD 1 low", "RTD 2 high", "RTD 2 low", "RTD 3 high", "RTD 3 low",
                                          "RTD 4 high", "RTD 4 low", "RTD 5 high", "RTD 5 low", "RTD 6 high", "RTD 6 low",
                                          "RTD 7 high", "RTD 7 low", "RTD 8 high", "RTD 8 low", "RTD 9 high", "RTD 9 low",
                                          "RTD 10 high", "RTD 10 low", "RTD 11 high", "RTD 11 low", "RTD 12 high", "RTD 12 low"};
        for (int i = 0; i < 24; i += 2) {
            const int bit = 8 + i;
            v.push_back({{rtd[i], 7 + bit / 16, bit % 16}, {rtd[i + 1], 7 + (bit + 1) / 16, (bit + 1) % 16}});
        }
        static const char* const ma[] = {"4to20 input 1 high", "4to20 input 1 low", "4to20 input 2 high", "4to20 input 2 low",
                                         "4to20 output 1 high", "4to20 output 1 low", "4to20 output 2 high", "4to20 output 2 low"};
        for (int i = 0; i < 8; i += 2)
            v.push_back({{ma[i], 7, i}, {ma[i + 1], 7, i + 1}});
        static const char* const ch[] = {"ANSI77 Ch1 high, high", "ANSI77 Ch1 low, low", "ANSI77 Ch2 high, high", "ANSI77 Ch2 low, low",
                                         "ANSI77 Ch3 high, high", "ANSI77 Ch3 low, low", "ANSI77 Ch4 high, high", "ANSI77 Ch4 low, low",
                                         "ANSI77 Ch5 high, high", "ANSI77 Ch5 low, low", "ANSI77 Ch6 high, high", "ANSI77 Ch6 low, low",
                                         "ANSI77 Ch7 high, high", "ANSI77 Ch7 low, low", "ANSI77 Ch8 high, high", "ANSI77 Ch8 low, low"};
        for (int i = 0; i < 16; i += 2)
            v.push_back({{ch[i], 11, i}, {ch[i + 1], 11, i + 1}});
        return v;
    }();
    return rows;
}

void flagMask(QStringList& out, const Reader& r, const char* title, int col, int base)
{
    open(out, title, col);
    for (const MaskRow& m : maskRows()) {
        const QString a = r.fl(base + 2 * m.a.word, m.a.bit);
        out << (m.b.label ? pairRow(m.a.label, a, m.b.label, r.fl(base + 2 * m.b.word, m.b.bit)) : pairRow(m.a.label, a));
    }
    close(out);
}

void comparatorsAndLeds(QStringList& out, const Reader& r)
{
    open(out, "Logic comparators", 36);
    const QString boxRule = tpl("|      -----------------------------------------------------------------------------       |");
    for (int n = 0; n < 2; ++n) {
        const int base = 2106 + 10 * n;
        const QByteArray comp = "seLogComp" + QByteArray::number(n + 1);
        QString title = tpl("|      |                               Comparator 1                                |       |");
        title[50] = QChar(ushort('1' + n));
        out << boxRule << title << tpl("|      | --------------------------------------------------------------------------|       |")
            << Line(tpl("|      | Input signal     |                                                        |       |"))
                   .put(28, r.name(LookUpColAnaInp, r.w(base)), WideCut)
                   .text()
            << tpl("|      |------------------|--------------------------------------------------------|       |")
            << Line(tpl("|      | Limit high, high |                  | Limit high, low  |                  |       |"))
                   .put(28, dec(r.v(comp + "_HiHiLimit")))
                   .put(66, dec(r.v(comp + "_HiLoLimit")))
                   .text()
            << tpl("|      |------------------|------------------|------------------|------------------|       |")
            << Line(tpl("|      | Limit low, high  |                  | Limit low, low   |                  |       |"))
                   .put(28, dec(r.v(comp + "_LoHiLimit")))
                   .put(66, dec(r.v(comp + "_LoLoLimit")))
                   .text()
            << boxRule << boxedBlank();
    }
    out << boxedDash();

    open(out, "LED assignment", 36);
    out << Line(tpl("| Trip indication control.:                                                                |"))
               .put(28, r.bit(394, 8) ? QStringLiteral("Logic") : QStringLiteral("Protection"), WideCut)
               .text();
    for (int n = 1; n <= 6; ++n) {
        QString t = tpl("| Indication 1..:                                                                          |");
        t[13] = QChar(ushort('0' + n));
        out << Line(t).put(18, r.sig(2212 + 2 * (n - 1)), WideCut).text();
    }
    out << boxedDash();
    endChapter(out);
}

} // namespace

void appendLogicChapter(QStringList& out, const Input& in)
{
    const Reader r{in};
    out << banner(QStringLiteral("LOGIC CONFIGURATION"), 34) << boxedEquals();
    logicTables(out, r);
    blocks(out, r);
    flagMask(out, r, "Logic alarm flag mask", 32, 2164);
    flagMask(out, r, "Logic trip flag mask", 33, 2188);
    comparatorsAndLeds(out, r);
}

} // namespace report
