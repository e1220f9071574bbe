// The last chapters of the settings report: statistical settings, the analog (4-20 mA) module,
// the external IO module and the description fields, which end the report.
#include "core/report_kit.h"

namespace report {

using namespace kit;

namespace {

constexpr int RelayCut = 62;
constexpr int SourceCut = 27;

// The boxed rows of the statistics tables: bars at 3, 22 and 88 (and 46, 65 with two values).
QString statsRow(const char* la, const QString& va, const char* lb = nullptr, const QString& vb = {})
{
    QString s = boxedBlank();
    s[3] = s[22] = s[88] = QLatin1Char('|');
    if (lb)
        s[46] = s[65] = QLatin1Char('|');
    Line l(s);
    l.put(5, QLatin1String(la)).put(24, va);
    if (lb)
        l.put(48, QLatin1String(lb)).put(67, vb);
    return l.text();
}

void statistics(QStringList& out, const Reader& r)
{
    const QString frame = tpl("|  --------------------------------------------------------------------------------------  |");
    const QString inner = tpl("|  |------------------------------------------------------------------------------------|  |");
    const QString single = tpl("|  |------------------|-----------------------------------------------------------------|  |");
    const QString twin = tpl("|  |------------------|-----------------------|------------------|----------------------|  |");
    // The demand values in image order, by the stems of their control rows.
    static const char* const stems[] = {"kW_", "kVAr", "kVA_", "Current", "kW_Peak", "kVArPeak", "kVA_Peak", "CurrentPeak"};
    const auto row = [&](int i, const char* field) { return r.v(QByteArray("seStatistic_") + stems[i] + field); };

    out << banner(QStringLiteral("Statistical settings"), 33) << boxedEquals() << boxedBlank() << frame
        << statsRow("Time interval", enumText(r.v("comboxStatisticTimeIntervalSel"),
                                              {"1 Second", "4 Seconds", "16 Sececonds", "64 Seconds", "4 Minutes", "17 Minutes",
                                               "1 Hour", "4 Hours", "18 Hours", "3 Days", "12 Days", "48 Days"},
                                              "1 Second"))
        << frame << boxedBlank() << frame
        << tpl("|  |                                 Warning levels                                     |  |") << inner;
    const char* const warn[] = {"kW demand level", "kVAr demand level", "kVA demand level", "IL demand level",
                                "kW peak dem lvl", "kVAr peak dem lvl", "kVA peak dem lvl", "IL peak dem lvl"};
    for (int i = 0; i < 8; ++i) {
        out << statsRow(warn[i], signedDec(row(i, "DemandWarnLev")));
        if (i < 7)
            out << single;
    }
    out << frame << boxedBlank() << frame
        << tpl("|  |                              Trip levels and time                                  |  |") << inner;
    const char* const trip[][2] = {{"kW demand level", "kW demand delay"},     {"kVAr demand level", "kVAr demand delay"},
                                   {"kVA demand level", "kVA demand delay"},   {"IL demand level", "IL demand delay"},
                                   {"kW peak dem level", "kW peak dem delay"}, {"kVAr peak dem lvl", "kVAr peak dem del"},
                                   {"kVA peak dem lvl", "kVA peak dem del"},   {"IL peak dem level", "IL peak dem delay"}};
    for (int i = 0; i < 8; ++i) {
        out << statsRow(trip[i][0], signedDec(row(i, "DemandTripLev")), trip[i][1], dec(row(i, "DemandTripDel"), " Min"));
        if (i < 7)
            out << twin;
    }
    out << frame;
    endChapter(out);
}

// A two-channel table row: bars at 29 and 59, channel 1 from 31, channel 2 from 61.
QString channels(const QString& lbl, const QString& c1, const QString& c2, int cut = -1)
{
    return Line(row({29, 59}, lbl)).put(31, c1, cut).put(61, c2, cut).text();
}

QString single29(const char* lbl, const QString& v)
{
    return Line(row({29}, QLatin1String(lbl))).put(31, v).text();
}

QString channelHeader()
{
    return Line(row({29, 59}, QStringLiteral("Parameter"))).put(31, QStringLiteral("Channel 1")).put(61, QStringLiteral("Channel 2")).text();
}

void analog(QStringList& out, const Reader& r)
{
    out << banner(QStringLiteral("Analog module configuration"), 30) << boxedEquals();
    box(out, QStringLiteral("Connection settings"), 33, separator({29}),
        {single29("4 to 20 mA connected", r.fl(390, 3)), single29("Communication lost warn", r.fl(414, 9)),
         single29("Communication lost trip", r.fl(436, 9))});
    // The level tables: high trip above high warning, low warning above low trip; enables from
    // bit 12 (inputs) and bit 14 (outputs) of the warning and trip enable words.
    const auto levels = [&](const char* channel1, const char* channel2, int enableBit) {
        const QByteArray c1 = QByteArray("seAnaConf") + channel1, c2 = QByteArray("seAnaConf") + channel2;
        const auto row = [&](const char* lbl, const char* field, const char* unit) {
            return channels(QLatin1String(lbl), dec(r.v(c1 + field), unit), dec(r.v(c2 + field), unit));
        };
        return QStringList{channelHeader(),
                           row("High trip level", "_HiTripLev", " x0.1 mAmp"),
                           row("High warning level", "_HiWarnLev", " x0.1 mAmp"),
                           row("Low warning level", "_LoWarnLev", " x0.1 mAmp"),
                           row("Low trip level", "_LoTripLev", " x0.1 mAmp"),
                           row("Trip delay", "_TripDel", " x0.1 mSec"),
                           row("Offset calibration", "_Offset", ""),
                           channels(QStringLiteral("Warning"), r.fl(404, enableBit), r.fl(404, enableBit + 1)),
                           channels(QStringLiteral("Trip"), r.fl(426, enableBit), r.fl(426, enableBit + 1))};
    };
    const QString sep = separator({29, 59});
    box(out, QStringLiteral("Analog input"), 37, sep, levels("AnaIn1", "AnaIn2", 12));
    box(out, QStringLiteral("Analog output"), 37, sep, levels("AnaOut1", "AnaOut2", 14));
    // Output control; the rate-of-change step is read as its whole register.
    const auto out1 = [&](const char* field) { return r.v(QByteArray("seAnaConfAnaOut1") + field); };
    const auto out2 = [&](const char* field) { return r.v(QByteArray("seAnaConfAnaOut2") + field); };
    const auto type = [&](const char* combo) {
        return enumText(r.v(combo), {"4 to 20 mA", "0 to 20 mA", "Bypass curve"}, "4 to 20 mA");
    };
    box(out, QStringLiteral("Analog output control"), 33, sep,
        {channelHeader(), channels(QStringLiteral("Type"), type("comboxAnaConfAnaOut1_Type"), type("comboxAnaConfAnaOut2_Type")),
         channels(QStringLiteral("Source"), r.name(LookUpColConfWords, r.v("comboxAnaConfAnaOut1_SourceInp")),
                  r.name(LookUpColConfWords, r.v("comboxAnaConfAnaOut2_SourceInp")), SourceCut),
         channels(QStringLiteral("High limit"), dec(out1("_HighLimit")), dec(out2("_HighLimit"))),
         channels(QStringLiteral("Low limit"), dec(out1("_LowLimit")), dec(out2("_LowLimit"))),
         channels(QStringLiteral("ROC time"), dec(out1("_ROC_Time"), " mSec"), dec(out2("_ROC_Time"), " mSec")),
         channels(QStringLiteral("ROC mAmp"), dec(r.w(6132), " x0.1 mAmp"), dec(r.w(6142), " x0.1 mAmp"))});
    endChapter(out);
}

void ioModule(QStringList& out, const Reader& r)
{
    out << banner(QStringLiteral("External IO module configuration"), 27) << boxedEquals();
    box(out, QStringLiteral("Connection settings"), 33, separator({29}),
        {single29("IO expander connected", r.fl(390, 1)), single29("Communication lost warn", r.fl(414, 6)),
         single29("Communication lost trip", r.fl(436, 6))});
    QStringList delays{Line(row({29, 59}, {})).put(31, QStringLiteral("On delay")).put(61, QStringLiteral("Off delay")).text()};
    for (int n = 8; n <= 15; ++n) {
        const QByteArray stem = "seIO_ModFieldInput" + QByteArray::number(n).rightJustified(2, '0');
        delays << channels(QStringLiteral("External field input %1").arg(n), dec(r.v(stem + "_OnDel"), " mSec"),
                           dec(r.v(stem + "_OffDel"), " mSec"));
    }
    box(out, QStringLiteral("External field input delay"), 30, separator({29, 59}), delays);
    QStringList relays;
    for (int k = 5; k <= 8; ++k)
        relays << Line(row({21}, QStringLiteral("External relay %1").arg(k))).put(23, r.sig(6232 + 2 * (k - 5)), RelayCut).text();
    box(out, QStringLiteral("External relay output pointer"), 28, separator({21}), relays);
    endChapter(out);
}

QString descRow(const QString& la, const QString& va, const QString& lb, const QString& vb)
{
    return Line(framed({30, 45, 46, 74}, QLatin1Char(' '))).put(4, la).put(32, va).put(48, lb).put(76, vb).text();
}

void descriptions(QStringList& out, const Reader& r)
{
    const auto txt = [&](int off) { return text(r.in.r10, off, 8); };
    const QString sep = tpl("| |---------------------------|--------------||---------------------------|--------------| |");
    out << banner(QStringLiteral("Description fields"), 34) << boxedEquals() << boxedBlank() << innerDash()
        << descRow(QStringLiteral("Unit identification"), txt(18002), QStringLiteral("Unit description"), text(r.in.r10, 18010, 12));
    for (int n = 1; n <= 8; ++n)
        out << sep << descRow(QStringLiteral("Field input %1").arg(n), txt(18022 + 8 * (n - 1)),
                              QStringLiteral("Relay output %1").arg(n), txt(18142 + 8 * (n - 1)));
    for (int m = 1; m <= 8; ++m)
        out << sep << descRow(m < 8 ? QStringLiteral("Field input %1").arg(m + 8) : QString(), m < 8 ? txt(18022 + 8 * (m + 7)) : QString(),
                              QStringLiteral("Tele meter %1").arg(m), txt(18206 + 8 * (m - 1)));
    for (int b = 0; b < 16; ++b)
        out << sep << descRow(QStringLiteral("Int. comms. bit %1").arg(b), txt(18462 + 8 * b),
                              QStringLiteral("Ext. comms. bit %1").arg(b), txt(18334 + 8 * b));
    out << innerDash() << boxedBlank() << equalsRule();
}

} // namespace

void appendStatisticsChapter(QStringList& out, const Input& in) { statistics(out, Reader{in}); }
void appendAnalogChapter(QStringList& out, const Input& in) { analog(out, Reader{in}); }
void appendIoChapter(QStringList& out, const Input& in) { ioModule(out, Reader{in}); }
void appendDescriptionChapter(QStringList& out, const Input& in) { descriptions(out, Reader{in}); }

} // namespace report
