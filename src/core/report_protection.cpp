// The PROTECTION CONFIGURATION chapter of the settings report: CTMB module, ANSI functions,
// RTD modules, tele metering, user trips, reset mask, demands, zone interlock exceptions and
// harmonic distortion, in report order.
#include "core/expansionsettings.h"
#include "core/format.h"
#include "core/lookuptable.h"
#include "core/report.h"
#include "core/report_kit.h"

namespace report {

using kit::settingRow;
using qv::fmt::decPad;

namespace {

// Where a label, its colon and its value stand in one half of a row.
struct Half {
    int label, colon, value;
};
constexpr Half StdA{2, 23, 25};
constexpr Half ShortA{2, 11, 13};
constexpr Half B47{47, 68, 70};
constexpr Half B48{48, 68, 70};
constexpr Half B48v71{48, 68, 71};
constexpr Half ShortB{58, 69, 71};

// A value and the most characters it may take (-1: whole).
struct Cell {
    QString text;
    int cut = -1;
};

constexpr int SignalCut = 50;

// The image readers, with flags and signals as cells, and the row kinds of the chapter.
class Writer : public kit::Reader {
public:
    Writer(QStringList& out, const Input& input) : Reader{input}, out_(out) {}

    Cell fl(int off, int n) const { return {Reader::fl(off, n)}; }
    Cell inv(int off, int n) const { return {flag(!bit(off, n))}; }
    Cell sig(int off) const { return {Reader::sig(off), SignalCut}; }
    Cell sig(const char* name) const { return sig(settingRow(name).offset); }

    void add(const QString& line) { out_ << line; }
    void endChapter() { report::endChapter(out_); }
    void setB(Half h) { b_ = h; }

    void row(Half ha, const char* la, const Cell& va, Half hb, const char* lb, const Cell& vb)
    {
        QString t = boxedBlank();
        if (la)
            label(t, ha.label, ha.colon, QLatin1String(la));
        if (lb)
            label(t, hb.label, hb.colon, QLatin1String(lb));
        Line line(t);
        // A value stops before the label that follows it in the row.
        if (la)
            line.put(ha.value, va.text, room(ha, lb ? hb.label : LineWidth - 1, va.cut));
        if (lb)
            line.put(hb.value, vb.text, vb.cut);
        out_ << line.text();
    }
    void pair(const char* la, const Cell& va, const char* lb, const Cell& vb) { row(StdA, la, va, b_, lb, vb); }
    void left(const char* la, const Cell& va) { row(StdA, la, va, b_, nullptr, {}); }
    void right(const char* lb, const Cell& vb) { row(StdA, nullptr, {}, b_, lb, vb); }
    void shortPair(const char* la, const Cell& va, const char* lb, const Cell& vb)
    {
        row(ShortA, la, va, ShortB, lb, vb);
    }
    void mixedPair(const char* la, const Cell& va, const char* lb, const Cell& vb)
    {
        row(StdA, la, va, ShortB, lb, vb);
    }
    // A section of sub-sections: its banners, a dash rule and a blank, the sub-sections (each
    // closing with its own blank) and a dash rule.
    template <class F>
    void sections(std::initializer_list<std::pair<const char*, int>> banners, F body)
    {
        for (const auto& [title, col] : banners)
            add(banner(QLatin1String(title), col));
        add(boxedDash());
        add(boxedBlank());
        body();
        add(boxedDash());
    }
    // A section: its banners, a dash rule and a blank, the body, a blank and a dash rule.
    template <class F>
    void section(std::initializer_list<std::pair<const char*, int>> banners, F body)
    {
        sections(banners, [&] {
            body();
            add(boxedBlank());
        });
    }
    // A sub-section: its heading, a blank, the body and a blank.
    template <class F>
    void sub(const char* title, int col, F body)
    {
        add(subHeading(QLatin1String(title), col));
        add(boxedBlank());
        body();
        add(boxedBlank());
    }
private:
    static int room(Half h, int next, int cut)
    {
        const int space = next - h.value - 1; // one blank before the next label
        return cut < 0 ? space : std::min(cut, space);
    }

    QStringList& out_;
    Half b_ = B47;
};

Cell cat(QString s) { return {std::move(s)}; }

void ctmbAndVoltHz(Writer& r)
{
    r.add(banner(QStringLiteral("PROTECTION CONFIGURATION"), 33));
    r.add(boxedEquals());
    r.add(banner(QStringLiteral("CTMB module settings"), 35));
    r.add(boxedDash());
    {
        // The power estimate, centred; a caption too long for the frame is cut to 85 characters.
        const QString caption = r.in.mlcCaption.left(85);
        r.add(Line(boxedBlank()).put(43 - int(caption.size()) / 2, caption).text());
    }
    r.setB(B47);
    r.pair("MLC 1", cat(dec(r.v("seProtCTMB1_MLC1_Lev"), " %")), "MLC 2", cat(dec(r.v("seProtCTMB1_MLC2_Lev"), " %")));
    const SettingDef* ct = &settingRow("comboxProtCTMB1_CT_Modal");
    const unsigned model = r.b(ct->offset);
    r.pair("CTMB modal", cat(QLatin1String(model < ct->items.size() ? ct->items[model] : ct->items[0])), "CT ratio",
           cat(dec(r.v("seProtCTMB1_PrimRatio")) + QStringLiteral(" : ") + dec(r.v("seProtCTMB1_SecRatio"))));
    r.pair("Voltage line input", cat(dec(r.v("seProtCTMB1_LineVoltageLev"), " VAC")), "VT ratio",
           cat(dec(r.v("seProtCTMB1_VT_PrimRatio")) + QStringLiteral(" : ") + dec(r.v("seProtCTMB1_VT_SecRatio"))));
    r.left("Volt. line frequency", cat(QLatin1String(r.v("comboxProtCTMB1_LineFreq") == 1 ? "60 Hz" : "50 Hz")));
    r.add(boxedBlank());
    r.add(boxedDash());

    r.section({{"ANSI 24 volt per hertz / over fluxing", 26}}, [&] {
        r.pair("Maximum trip level", cat(dec(r.v("seProtCTMB1_VoltHzMaxTripLev"), " x0.1 V/Hz")), "Minimum trip level",
               cat(dec(r.v("seProtCTMB1_VoltHzMinTripLev"), " x0.1 V/Hz")));
        r.pair("Maximum trip delay", cat(dec(r.v("seProtCTMB1_VoltHzMaxTripDel"), " Sec")), "Minimum trip delay", cat(dec(r.v("seProtCTMB1_VoltHzMinTripDel"), " Sec")));
        r.pair("Maximum warning", r.fl(400, 6), "Minimum warning", r.fl(400, 5));
        r.pair("Maximum trip", r.fl(422, 6), "Minimum trip", r.fl(422, 5));
    });
}

// RTD channel n (1-12): its 2-bit code in the type (base 6000) or connection (base 6004) field.
int rtdCode(const Writer& r, int base, int n)
{
    return n <= 4 ? (r.b(base) >> (2 * (n - 1))) & 3 : (r.w(base + 2) >> (2 * (n - 5))) & 3;
}

Cell rtdLevel(const Writer& r, int n, rtd::Level level)
{
    const int type = rtdCode(r, 6000, n);
    return cat(QString::number(rtd::levelValue(type, r.b(rtd::levelOffset(n, level))))
               + QLatin1String(type < 2 ? " Deg C" : " Ohm"));
}

// The rows of one RTD module, channels first to first + count - 1; its type and level rows
// pair channel a with channel a + partner.
void rtdModule(Writer& r, int first, int count, int partner, int connectedBit, int lossBit)
{
    r.pair("Module connected", cat(QLatin1String(r.bit(390, connectedBit) ? "True" : "False")), "Comms loss warning",
           r.fl(414, lossBit));
    r.right("Comms loss trip", r.fl(436, lossBit));
    static const char* const kinds[] = {"short", "low", "high", "open"};
    for (int n = first; n < first + count; ++n) {
        const int warn = 408 + 2 * ((n - 1) / 4), s = 4 * ((n - 1) % 4);
        const QString nn = decPad(n, 2);
        for (int k = 0; k < 4; ++k) {
            const QByteArray la = (nn + ' ' + kinds[k] + " warning").toLatin1();
            const QByteArray lb = (nn + ' ' + kinds[k] + " trip").toLatin1();
            r.pair(la.constData(), r.fl(warn, s + k), lb.constData(), r.fl(warn + 22, s + k));
        }
    }
    static const char* const types[] = {"PT100", "PT1000", "PTC", "NTC"};
    static const char* const conns[] = {"Motor winding", "Motor wind & preload", "Bearing", "Thermostat"};
    for (int a = first; a < first + partner; ++a) {
        const int c = a + partner;
        const QString aa = decPad(a, 2);
        const QString cc = decPad(c, 2);
        auto rowOf = [&](const char* what, const Cell& va, const Cell& vb) {
            const QByteArray la = (aa + ' ' + what).toLatin1(), lb = (cc + ' ' + what).toLatin1();
            r.pair(la.constData(), va, lb.constData(), vb);
        };
        rowOf("type", cat(types[rtdCode(r, 6000, a)]), cat(types[rtdCode(r, 6000, c)]));
        rowOf("connection", cat(conns[rtdCode(r, 6004, a)]), cat(conns[rtdCode(r, 6004, c)]));
        rowOf("high trip level", rtdLevel(r, a, rtd::Level::HighTrip), rtdLevel(r, c, rtd::Level::HighTrip));
        rowOf("high warn level", rtdLevel(r, a, rtd::Level::HighWarn), rtdLevel(r, c, rtd::Level::HighWarn));
        rowOf("low warn level", rtdLevel(r, a, rtd::Level::LowWarn), rtdLevel(r, c, rtd::Level::LowWarn));
        rowOf("low trip level", rtdLevel(r, a, rtd::Level::LowTrip), rtdLevel(r, c, rtd::Level::LowTrip));
        rowOf("trip delay", cat(dec(r.b(6055 + a), " Sec")), cat(dec(r.b(6055 + c), " Sec")));
    }
}

void rtd(Writer& r)
{
    r.setB(B47);
    r.sections({{"ANSI 26 thermostat", 35}, {"ANSI 38 bearing protection", 31}, {"ANSI 49T machine thermal protection (RTD part)", 21}},
               [&] {
                   r.sub("RTD 4 module", 38, [&] { rtdModule(r, 1, 4, 2, 4, 7); });
                   r.sub("RTD 8 module", 38, [&] { rtdModule(r, 5, 8, 4, 5, 8); });
               });
}

void voltageAndCurrent(Writer& r)
{
    r.setB(B48);
    r.section({{"ANSI 27 under voltage", 35}}, [&] {
        r.left("Trip level", cat(dec(r.v("seProtCTMB1_UnderVoltTripLev"), " %")));
        r.pair("Warning", r.fl(400, 1), "Trip", r.fl(422, 1));
        r.pair("Warning without IL", r.fl(394, 6), "Trip without IL", r.fl(394, 7));
    });
    r.section({{"ANSI 37 phase under current / power", 27}}, [&] {
        r.pair("Min. load source", cat(QLatin1String(r.bit(392, 2) ? "Power" : "Load")), "Current trip level",
               cat(dec(r.v("seProtCTMB1_MinLoadTripLev"), " %")));
        r.pair("Power trip level", cat(dec(r.v("seProtCTMB1_MinPowTripLev"), " %")), "Startup delay", cat(dec(r.v("seProtCTMB1_MinLoadStartupDel"), " Sec")));
        r.pair("Trip delay", cat(dec(r.v("seProtCTMB1_MinLoadTripDel"), " Sec")), "Restart time",
               cat(r.v("seProtCTMB1_MinLoadResetDel") == 0 ? QStringLiteral("Manual") : dec(r.v("seProtCTMB1_MinLoadResetDel"), " Sec")));
        r.pair("Warning", r.fl(396, 7), "Trip", r.fl(418, 7));
    });
    r.sections({{"ANSI 46 phase negative sequence / unbalance", 23}}, [&] {
        r.sub("Unbalance", 40, [&] {
            r.pair("Trip level", cat(dec(r.v("seProtCTMB1_UnbalTripLev"), " %")), "Trip delay", cat(dec(r.v("seProtCTMB1_UnbalTripDel"), " Sec")));
            r.pair("Warning", r.fl(396, 0), "Trip", r.fl(418, 0));
        });
        r.sub("I2 negative sequence", 34, [&] {
            r.pair("Trip level", cat(dec(r.v("seProtCTMB1_NegSeqTripLev"), " %")), "Trip delay", cat(dec(r.v("seProtCTMB1_NegSeqTripDel"), " Sec")));
            r.pair("Warning", r.fl(396, 3), "Trip", r.fl(418, 3));
        });
        r.sub("Single phase", 38, [&] { r.pair("Warning", r.fl(396, 1), "Trip", r.fl(418, 1)); });
    });
    r.sections({{"ANSI 47 phase sequence voltage or phase-balance overvoltage", 12}}, [&] {
        r.sub("Voltage symmetry", 36, [&] {
            r.pair("Trip level", cat(dec(r.v("seProtCTMB1_VoltSymTripLev"), " %")), "Trip delay", cat(dec(r.v("seProtCTMB1_VoltSymTripDel"), " Sec")));
            r.pair("Warning", r.fl(400, 2), "Trip", r.fl(422, 2));
        });
        r.sub("Voltage phase rotation", 33, [&] {
            r.left("Connection BWR", r.fl(392, 6));
            r.pair("Warning", r.fl(400, 8), "Trip", r.fl(422, 8));
        });
    });
}

Cell resetType(unsigned v)
{
    return cat(enumText(v, {"Manual", "Instantaneous", "Delayed", "Curve"}, "Manual"));
}
Cell earthTripType(unsigned v)
{
    return cat(enumText(v,
                        {"INST ANSI 50G", "IDMT ANSI 51G", "IEC NINV ANSI 51G", "IEC VINV ANSI 51G",
                         "IEC LINV ANSI 51G", "IEC EINV ANSI 51G", "ANSI MINV ANSI 51G", "ANSI VINV ANSI 51G",
                         "ANSI EINV ANSI 51G", "Thermal flat ANSI 51G", "IT ANSI 51G", "I2T ANSI 51G",
                         "I4T ANSI 51G"},
                        "INST ANSI 50G"));
}

void thermalToStall(Writer& r)
{
    r.setB(B48);
    r.section({{"ANSI 49 machine or transformer thermal", 25}, {"ANSI 49T machine thermal protection (TC part)", 22}},
              [&] {
                  r.pair("Curve selection",
                         cat(enumText(r.v("comboxProtCTMB1_TC_Curve"),
                                      {"IEC60255-8 ANSI 49", "DEFT ANSI 51P", "IEC NINV ANSI 51P", "IEC VINV ANSI 51P",
                                       "IEC LINV ANSI 51P", "IEC EINV ANSI 51P", "ANSI MINV ANSI 51P",
                                       "ANSI VINV ANSI 51P", "ANSI EINV ANSI 51P", "Thermal flat ANSI 51P",
                                       "IT ANSI 51P", "I2T ANSI 51P", "I4T ANSI 51P"},
                                      "IEC60255-8 ANSI 49")),
                         "Reset type", resetType(r.b(11)));
                  r.left("Reset level", cat(dec(r.v("seProtCTMB1_ResetLevel"), " %")));
                  r.pair("Time del. 1 trip time", cat(dec(r.v("seProtCTMB1_TC1_TripTime"), " x0.1 Sec")), "Time del. 1 rst time",
                         cat(dec(r.v("seProtCTMB1_TC1_ResetTime"), " x0.1 Sec")));
                  r.pair("Time del. 2 trip time", cat(dec(r.v("seProtCTMB1_TC2_TripTime"), " x0.1 Sec")), "Time del. 2 rst time",
                         cat(dec(r.v("seProtCTMB1_TC2_ResetTime"), " x0.1 Sec")));
              });
    r.sections({{"ANSI 50BF breaker failure", 31}}, [&] {
        r.sub("Breaker wear", 38, [&] {
            r.pair("Number normal oper", cat(signedDec(r.v("seProtCTMB1_BW_MaxNumNorOpp"))), "Max. amp normal oper",
                   cat(dec(r.v("seProtCTMB1_BW_MaxAmpNorOpp"), " Amps")));
            r.pair("Number rapture oper", cat(dec(r.v("seProtCTMB1_BW_MaxNumRapOpp"))), "Max. amp raptur oper",
                   cat(signedDec(r.v("seProtCTMB1_BW_MaxAmpRapOpp"), " Amps")));
            r.pair("Warning level", cat(dec(r.v("seProtCTMB1_BW_WearWarnLev"))), "Trip level", cat(dec(r.v("seProtCTMB1_BW_WearTripLev"))));
            r.pair("Warning", r.fl(406, 12), "Trip", r.fl(428, 12));
        });
        r.sub("Breaker fault", 37, [&] {
            r.left("Auxiliary type", cat(enumText(r.v("comboxProtCTMB1_BF_AuxType"), {"None", "N/O", "N/C", "N/O & N/C"}, "None")));
            r.left("N/O input", r.sig("comboxProtCTMB1_BF_NO_Input"));
            r.left("N/C input", r.sig("comboxProtCTMB1_BF_NC_Input"));
        });
        r.sub("Breaker time measurement", 32, [&] {
            r.pair("MCCB slow time", cat(dec(r.v("seProtCTMB1_BT_MCCB_SlowTime"), " mSec")), "Main slow time", cat(dec(r.v("seProtCTMB1_BT_MainSlowTime"), " mSec")));
            r.pair("MCCB warning", r.fl(394, 4), "Main warning", r.fl(394, 5));
        });
    });
    r.sections({{"ANSI 50G ground instantaneous overcurrent", 23}, {"ANSI 51G timed ground instantaneous overcurrent", 20}},
               [&] {
                   auto earth = [&](int base, const char* unit, int warnWord, int bitNo) {
                       r.pair("Trip type", earthTripType(r.b(base)), "Trip level", cat(dec(r.w(base + 2), unit)));
                       r.pair("Trip delay", cat(dec(r.w(base + 4), " mSec")), "Reset type", resetType(r.b(base + 1)));
                       r.left("Reset delay", cat(dec(r.w(base + 6), " mSec")));
                       r.pair("Warning", r.fl(warnWord, bitNo), "Trip", r.fl(warnWord + 22, bitNo));
                   };
                   r.sub("Earth leakage", 37, [&] { earth(132, " mAmp", 404, 2); });
                   r.sub("IL zero sequence", 36, [&] { earth(148, " %", 396, 4); });
               });
    r.section({{"ANSI 50P Phase instantaneous overcurrent", 24}}, [&] {
        r.pair("I> trip level", cat(dec(r.v("seProtCTMB1_SC_H_TripLev"), " %")), "I>> trip level", cat(dec(r.v("seProtCTMB1_SC_HH_TripLev"), " %")));
        r.pair("I> trip delay", cat(dec(r.v("seProtCTMB1_SC_H_TripDel"), " mSec")), "I>> trip delay", cat(dec(r.v("seProtCTMB1_SC_HH_TripDel"), " mSec")));
        r.pair("I> warning", r.fl(396, 15), "I>> warning", r.fl(396, 8));
        r.pair("I> trip", r.fl(418, 15), "I>> trip", r.fl(418, 8));
    });
    r.sections({{"ANSI 51LR lock rotor during running", 27}, {"ANSI 51LS lock rotor during startup", 27}}, [&] {
        r.sub("Running stall", 37, [&] {
            r.pair("Trip level", cat(dec(r.v("seProtCTMB1_RunStallTripLev"), " %")), "Star up delay", cat(dec(r.v("seProtCTMB1_RunStallStartUpDel"), " Sec")));
            r.left("Trip delay", cat(dec(r.v("seProtCTMB1_RunStallTripDel"), " mSec")));
            r.pair("Warning", r.fl(396, 9), "Trip", r.fl(418, 9));
        });
        r.sub("Vectorial stall", 36, [&] { r.pair("Warning", r.fl(396, 11), "Trip", r.fl(418, 11)); });
        for (int n = 0; n < 2; ++n) {
            r.sub(n == 0 ? "Speed switch 1" : "Speed switch 2", 37, [&] {
                r.left("Source", r.sig(286 + 4 * n));
                r.pair("Type", cat(QLatin1String(r.b(288 + 4 * n) == 0 ? "Zero switch" : "Run switch")), "Trip delay",
                       cat(dec(r.w(294 + 2 * n), " mSec")));
                r.pair("Warning", r.fl(406, n), "Trip", r.fl(428, n));
            });
        }
    });
}

void powerFactorToMonitors(Writer& r)
{
    r.setB(B48);
    r.section({{"ANSI 55 power factor limiting", 29}}, [&] {
        r.pair("Warning level", cat(dec(r.v("seProtCTMB1_PF_WarnLev"), " %")), "Warning delay", cat(dec(r.v("seProtCTMB1_PF_WarnDel"), " Sec")));
        r.pair("Reset level", cat(dec(r.v("seProtCTMB1_PF_ResetLev"), " %")), "Reset delay", cat(dec(r.v("seProtCTMB1_PF_ResetDel"), " Sec")));
        auto leadLag = [&](int n) { return cat(QLatin1String(r.bit(392, n) ? "VL lead IL" : "VL lag IL")); };
        r.pair("Lead lag warning", leadLag(9), "Lead lag reset", leadLag(10));
        r.pair("Warning", r.fl(404, 8), "Reset", r.fl(392, 8));
    });
    r.section({{"ANSI 59 over voltage", 34}}, [&] {
        r.left("Trip level", cat(dec(r.v("seProtCTMB1_OverVoltTripLev"), " %")));
        r.pair("Warning", r.fl(400, 0), "Trip", r.fl(422, 0));
    });
    r.section({{"ANSI 64 insulation lockout", 31}}, [&] { r.pair("Warning", r.fl(404, 3), "Trip", r.fl(426, 3)); });
    r.section({{"ANSI 66 notching or jogging / starts per hour", 22}}, [&] {
        r.pair("Starts per hour", cat(dec(r.v("seStartStartPerHrLim"))), "Consecutive starts", cat(dec(r.v("seStartConsecStart"))));
        r.pair("Warning", r.fl(406, 13), "Trip", r.fl(428, 13));
    });
    r.sections({{"ANSI 74TC trip circuit / control circuit monitor", 20}}, [&] {
        r.sub("Contol contact monitor", 33, [&] {
            r.shortPair("Input", r.sig("comboxProtCTMB1_MC_Input"), "Trip delay", cat(dec(r.b(254), " x0.1 Sec")));
            r.shortPair("Warning", r.fl(406, 10), "Trip", r.fl(428, 10));
        });
        r.sub("MCCB monitor", 38, [&] {
            r.shortPair("Input", r.sig("comboxProtCTMB1_MCCB_Input"), "Trip delay", cat(dec(r.b(258), " x0.1 Sec")));
            r.shortPair("Warning", r.fl(406, 11), "Trip", r.fl(428, 11));
        });
    });
}

void teleMetering(Writer& r)
{
    r.setB(B48);
    r.section({{"ANSI 77OU tele metering over and under", 25}}, [&] {
        r.left("Channel source",
               cat(enumText(r.v("comboxProt_ANSI77_ChannelSourceSelection"), {"None", "Internal communication", "External communication"}, "None")));
        r.pair("Start-up over delay", cat(dec(r.v("seProtCTMB1_ANSI77O_StartUpDelay"), " Sec")), "Start-up under delay",
               cat(dec(r.v("seProtCTMB1_ANSI77U_StartUpDelay"), " Sec")));
        r.add(boxedBlank());
        const QString edge = QStringLiteral("| ") + QString(87, QLatin1Char('-')) + QStringLiteral("  |");
        const QString rule = QStringLiteral(
            "| |-------------------------------------|-----------|-----------|-----------|-----------|  |");
        static const char* const numeric[] = {"High, high threshold",     "High, high warn. and trip del. (Sec)",
                                              "High threshold",           "High warning delay (Sec)",
                                              "Low threshold",            "Low warning delay (Sec)",
                                              "Low, low threshold",       "Low, low warn. and trip del. (Sec)"};
        struct FlagRow {
            const char* label;
            int word, odd;
        };
        static const FlagRow flags[] = {{"High, high trip", 12020, 0}, {"High, high warning", 12016, 0},
                                        {"High warning", 12018, 0},    {"Low warning", 12018, 1},
                                        {"Low, low warning", 12016, 1}, {"Low, low trip", 12020, 1}};
        QString cells = QString(LineWidth, QLatin1Char(' '));
        for (int c : {0, 2, 40, 52, 64, 76, 88, 91})
            cells[c] = QLatin1Char('|');
        r.add(edge);
        for (int block = 0; block < 2; ++block) {
            if (block == 1)
                r.add(rule);
            QString head = QStringLiteral("| | Parameter                           | Channel 1 | Channel 2 | Channel 3 | "
                                          "Channel 4 |  |");
            if (block == 1)
                for (int k = 4; k >= 1; --k)
                    head.replace(QStringLiteral("Channel %1").arg(k), QStringLiteral("Channel %1").arg(k + 4));
            r.add(head);
            r.add(rule);
            auto tableRow = [&](const char* lab, auto value) {
                Line line(cells);
                line.put(4, QLatin1String(lab), 36);
                for (int k = 0; k < 4; ++k)
                    line.put(42 + 12 * k, value(4 * block + k + 1), 10);
                r.add(line.text());
            };
            for (int p = 0; p < 8; ++p)
                tableRow(numeric[p], [&](int c) { return dec(r.w(12026 + 16 * (c - 1) + 2 * p)); });
            for (const FlagRow& f : flags)
                tableRow(f.label, [&](int c) { return flag(r.bit(f.word, 2 * (c - 1) + f.odd)); });
        }
        r.add(edge);
    });
}

void frequencyToUserTrips(Writer& r)
{
    r.setB(B48);
    r.section({{"ANSI 81O over frequency", 32}}, [&] {
        r.left("High trip level", cat(dec(r.v("seProtCTMB1_FreqHighTripLev"), " Hz")));
        r.pair("Warning", r.fl(400, 4), "Trip", r.fl(422, 4));
    });
    r.section({{"ANSI 81R rate of frequency change", 28}}, [&] {
        r.pair("Trip level", cat(dec(r.v("seProtCTMB1_ROFOC_TripLev"), " x0.1 Hz/s")), "Trip delay", cat(dec(r.v("seProtCTMB1_ROFOC_TripDel"), " Sec")));
        r.pair("Type", cat(enumText(r.v("comboxProtCTMB1_ROFOC_Type"), {"Positive incline", "Negative incline", "Absolute"}, "Positive incline")),
               "Sample time interval", cat(dec(r.v("seProtCTMB1_ROFOC_SampleIntDel"), " x0.1 Sec")));
        r.pair("Warning", r.fl(400, 7), "Trip", r.fl(422, 7));
    });
    r.section({{"ANSI 81U under frequency", 31}}, [&] {
        r.left("Low trip level", cat(dec(r.v("seProtCTMB1_FreqLowTripLev"), " Hz")));
        r.pair("Warning", r.fl(400, 3), "Trip", r.fl(422, 3));
    });
    r.section({{"ANSI LOP loss of power", 32}}, [&] {
        r.left("Trip delay", cat(dec(r.v("seProtCTMB1_LOP_TripDelay"), " Sec")));
        r.pair("Warning", r.fl(402, 11), "Trip", r.fl(424, 11));
    });
    r.sections({{"User custom trip", 36}}, [&] {
        for (int n = 1; n <= 4; ++n) {
            const QByteArray title = QByteArray("User trip ") + QByteArray::number(n);
            r.sub(title.constData(), 39, [&] {
                r.shortPair("Input", r.sig(352 + 2 * (n - 1)), "Trip delay", cat(dec(r.b(360 + n - 1), " Sec")));
                r.left("Signal active low", r.fl(394, n - 1));
                r.mixedPair("Warning", r.fl(414, n - 1), "Trip", r.fl(436, n - 1));
            });
        }
    });
}

// A pair of flag-word cells: label, word index (-1: none) and bit.
struct MaskRow {
    const char* la;
    int wa, ba;
    const char* lb;
    int wb, bb;
};

// Reset-not-allowed rows of the reset-trip mask (words of bytes 366 + 2w).
const MaskRow ResetMaskRows[] = {
    {"Over current", 0, 0, "VL THD magnitude", 2, 13},       {"IL unbalance", 0, 1, "Voltage not present", 3, 9},
    {"IL single phase", 0, 2, "Earth leakage", 4, 2},        {"IL I2 neg. sequence", 0, 4, "Earth fault", 4, 3},
    {"IL I0 zero sequence", 0, 5, "Insulantion lockout", 4, 4}, {"IL THD magnatude", 0, 7, "Speed sw 1 RS or LS", 5, 0},
    {"IL minimum load", 0, 8, "Speed sw 2 RS or LS", 5, 1},  {"Short circuit", 0, 9, "Contact monitor", 6, 0},
    {"Running stall", 0, 10, "MCCB monitor", 6, 1},          {"IL THD percentage", 0, 11, "IO exp comms lost", 6, 2},
    {"Vectorial stall", 0, 12, "RTD 4 comms lost", 6, 3},    {"Unauthorized load", 0, 13, "Int comms comm lost", 6, 4},
    {"Watt demand exceeded", 1, 12, "4 to 20mA comm lost", 6, 5},
    {"VAr demand exceeded", 1, 13, "Ext comms comms lost", 6, 7},
    {"VA demand exceeded", 1, 14, "CTMB1 conn fail", 6, 8},  {"IL demand exceeded", 1, 15, "Frozen contact", 6, 11},
    {"Over voltage", 2, 0, "Breaker wear", 6, 12},           {"Under voltage", 2, 1, "Lockout active", 6, 13},
    {"Boltage symmetry", 2, 2, "Emergency stop", 6, 14},     {"VL under frequency", 2, 3, "RTD 8 comms lost", 6, 15},
    {"VL over frequency", 2, 4, "Analog input 1 high", 7, 0}, {"Minimum Volt/Hz", 2, 5, "Analog input 1 low", 7, 1},
    {"Maximum Volt/Hz", 2, 6, "Analog input 2 high", 7, 2},  {"ROFOC", 2, 7, "Analog input 2 low", 7, 3},
    {"Voltage ph. rotation", 2, 8, "Analog output 1 high", 7, 4},
    {"VL THD percentage", 2, 12, "Analog output 1 low", 7, 5},
    {"Starts per hour", 9, 0, "Analog output 2 high", 7, 6}, {"Execution fault", 9, 1, "Analog output 2 low", 7, 7},
    {"Feedback fault", 9, 2, "RTD 01 high", 7, 8},           {"Load setting fault", 9, 3, "RTD 01 low", 7, 9},
    {"Custom trip 1", 9, 4, "RTD 02 high", 7, 10},           {"Custom trip 2", 9, 5, "RTD 02 low", 7, 11},
    {"Custom trip 3", 9, 6, "RTD 03 high", 7, 12},           {"Custom trip 4", 9, 7, "RTD 03 low", 7, 13},
    {"Watt peak demand exc", 3, 11, "RTD 04 high", 7, 14},   {"VAr peak demand exc", 3, 12, "RTD 04 low", 7, 15},
    {"VA peak demand exc", 3, 13, "RTD 05 high", 8, 0},      {"IL peak demand exc", 3, 14, "RTD 05 low", 8, 1},
    {"ANSI77O ch1 hi, hi", 11, 0, "RTD 06 high", 8, 2},      {"ANSI77U ch1 lo, lo", 11, 1, "RTD 06 low", 8, 3},
    {"ANSI77O ch2 hi, hi", 11, 2, "RTD 07 high", 8, 4},      {"ANSI77U ch2 lo, lo", 11, 3, "RTD 07 low", 8, 5},
    {"ANSI77O ch3 hi, hi", 11, 4, "RTD 08 high", 8, 6},      {"ANSI77U ch3 lo, lo", 11, 5, "RTD 08 low", 8, 7},
    {"ANSI77O ch4 hi, hi", 11, 6, "RTD 09 high", 8, 8},      {"ANSI77U ch4 lo, lo", 11, 7, "RTD 09 low", 8, 9},
    {"ANSI77O ch5 hi, hi", 11, 8, "RTD 10 high", 8, 10},     {"ANSI77U ch5 lo, lo", 11, 9, "RTD 10 low", 8, 11},
    {"ANSI77O ch6 hi, hi", 11, 10, "RTD 11 high", 8, 12},    {"ANSI77U ch6 lo, lo", 11, 11, "RTD 11 low", 8, 13},
    {"ANSI77O ch7 hi, hi", 11, 12, "RTD 12 high", 8, 14},    {"ANSI77U ch7 lo, lo", 11, 13, "RTD 12 low", 8, 15},
    {"ANSI77O ch8 hi, hi", 11, 14, nullptr, -1, 0},          {"ANSI77U ch8 lo, lo", 11, 15, nullptr, -1, 0},
};

// Zone interlock rows (words of bytes 440 + 2w, a clear bit printing "Enabled").
const MaskRow ZoneRows[] = {
    {"Over current", 0, 0, "Earth leakage", 4, 2},            {"IL unbalance", 0, 1, "Earth fault", 4, 3},
    {"IL single phase", 0, 2, "Insulation lockout", 4, 4},    {"I2 negative sequence", 0, 4, "Speed sw 1 RS and LS", 5, 0},
    {"I0 zero sequence", 0, 5, "Speed sw 2 RS and LS", 5, 1}, {"IL THD magnitude", 0, 7, "Contact monitor", 6, 0},
    {"IL minimum load", 0, 8, "MCCB monitor", 6, 1},          {"Short circuit", 0, 9, "IO comms loss", 6, 2},
    {"Running stall", 0, 10, "RTD 4 comms loss", 6, 3},      {"IL THD percentage", 0, 11, "Int comms. comm loss", 6, 4},
    {"Vectorial stall", 0, 12, "4 to 20mA comms loss", 6, 5}, {"Unauthorized load", 0, 13, "Ext comms. comm loss", 6, 7},
    {"Watt demand exceeded", 1, 12, "CTMB disconnected", 6, 8}, {"VAr demand exceeded", 1, 13, "Frozen contact", 6, 11},
    {"VA demand exceeded", 1, 14, "Breaker wear", 6, 12},     {"Current demand exc", 1, 15, "Lock out", 6, 13},
    {"Over voltage", 2, 0, "Emergency stop", 6, 14},          {"Under voltage", 2, 1, "RTD 8 comms loss", 6, 15},
    {"Voltage symmetry", 2, 2, "Anal input 1 high", 7, 0},    {"VL under frequency", 2, 3, "Anal input 1 low", 7, 1},
    {"VL over frequency", 2, 4, "Anal input 2 high", 7, 2},   {"Minimum Volt/Hz", 2, 5, "Anal input 2 low", 7, 3},
    {"Maximum Volt/Hz", 2, 6, "Anal output 1 high", 7, 4},    {"ROFOC", 2, 7, "Anal output 1 low", 7, 5},
    {"VL phase rotation", 2, 8, "Anal output 2 high", 7, 6},  {"VL THD percentage", 2, 12, "Anal output 2 low", 7, 7},
    {"VL THD magnitude", 2, 13, "Starts per hour", 9, 0},     {"Voltage not present", 3, 9, "Execution fault", 9, 1},
    {"ANSI77O ch 1 hi, hi", 11, 0, "Feedback fault", 9, 2},   {"ANSI77U ch 1 lo, lo", 11, 1, "Load setting error", 9, 3},
    {"ANSI77O ch 2 hi, hi", 11, 2, "Custom trip 1", 9, 4},    {"ANSI77U ch 2 lo, lo", 11, 3, "Custom trip 2", 9, 5},
    {"ANSI77O ch 3 hi, hi", 11, 4, "Custom trip 3", 9, 6},    {"ANSI77U ch 3 lo, lo", 11, 5, "Custom trip 4", 9, 7},
    {"ANSI77O ch 4 hi, hi", 11, 6, "RTD 01 high", 7, 8},      {"ANSI77U ch 4 lo, lo", 11, 7, "RTD 01 low", 7, 9},
    {"ANSI77O ch 5 hi, hi", 11, 8, "RTD 02 high", 7, 10},     {"ANSI77U ch 5 lo, lo", 11, 9, "RTD 02 low", 7, 11},
    {"ANSI77O ch 6 hi, hi", 11, 10, "RTD 03 high", 7, 12},    {"ANSI77U ch 6 lo, lo", 11, 11, "RTD 03 low", 7, 13},
    {"ANSI77O ch 7 hi, hi", 11, 12, "RTD 04 high", 7, 14},    {"ANSI77U ch 7 lo, lo", 11, 13, "RTD 04 low", 7, 15},
    {"ANSI77O ch 8 hi, hi", 11, 14, nullptr, -1, 0},          {"ANSI77U ch 8 lo, lo", 11, 15, nullptr, -1, 0},
    {"RTD 05 high", 8, 0, "RTD 09 high", 8, 8},               {"RTD 05 low", 8, 1, "RTD 09 low", 8, 9},
    {"RTD 06 high", 8, 2, "RTD 10 high", 8, 10},              {"RTD 06 low", 8, 3, "RTD 10 low", 8, 11},
    {"RTD 07 high", 8, 4, "RTD 11 high", 8, 12},              {"RTD 07 low", 8, 5, "RTD 11 low", 8, 13},
    {"RTD 08 high", 8, 6, "RTD 12 high", 8, 14},              {"RTD 08 low", 8, 7, "RTD 12 low", 8, 15},
};

template <std::size_t N>
void maskRows(Writer& r, const MaskRow (&rows)[N], int base, bool inverted)
{
    auto cell = [&](int word, int n) { return inverted ? r.inv(base + 2 * word, n) : r.fl(base + 2 * word, n); };
    for (const MaskRow& m : rows) {
        if (m.wb < 0)
            r.left(m.la, cell(m.wa, m.ba));
        else
            r.pair(m.la, cell(m.wa, m.ba), m.lb, cell(m.wb, m.bb));
    }
}

void masks(Writer& r)
{
    r.setB(B48v71);
    r.sections({{"User custom reset mask", 33}}, [&] {
        r.sub("Reset signals", 38, [&] {
            r.left("External input", r.sig("comboxProt_ExtResetInp"));
            r.left("Internal comms input", r.sig("comboxProt_IntCommsResetInp"));
            r.left("External comms input", r.sig("comboxProt_ExtCommsResetInp"));
        });
        r.sub("Reset not allowed", 35, [&] { maskRows(r, ResetMaskRows, 366, false); });
    });
    r.section({{"Demands", 40}}, [&] {
        static const char* const labels[][2] = {
            {"kWatt demand warning", "kWatt demand trip"},     {"kVAr demand warning", "kVAr demand trip"},
            {"kVA demand warning", "kVA demand trip"},         {"IL demand warning", "IL demand trip"},
            {"kWatt peak dem warn", "kWatt peak dem trip"},    {"kVAr peak demand warn", "kVAr peak dem trip"},
            {"kVA peak demand warn", "kVA peak demand trip"},  {"IL peak demand warn", "IL peak demand trip"}};
        for (int k = 0; k < 8; ++k)
            r.pair(labels[k][0], r.fl(398, 7 + k), labels[k][1], r.fl(420, 7 + k));
    });
    r.section({{"Zone interlock blocked exceptions", 28}}, [&] {
        r.left("Input", r.sig("comboxProtBlockProtInpSig"));
        maskRows(r, ZoneRows, 440, true);
    });
}

void harmonics(Writer& r)
{
    r.add(banner(QStringLiteral("Total harmonic destortion"), 32));
    r.add(boxedDash());
    r.add(boxedBlank());
    r.add(innerDash());
    r.add(QStringLiteral(
        "| | Parameter              | Load THD                     | Voltage THD                  | |"));
    r.add(QStringLiteral(
        "| |------------------------|------------------------------|------------------------------| |"));
    const QString cells = kit::framed({27, 58}, QLatin1Char(' '));
    auto row = [&](const QString& lab, const QString& load, const QString& volt) {
        r.add(Line(cells).put(4, lab, 22).put(29, load, 28).put(60, volt, 28).text());
    };
    static const char* const names[] = {"Sub-harmonic", "1st harmonic", "2nd harmonic", "3rd harmonic", "4th harmonic",
                                        "5th harmonic", "6th harmonic", "7th harmonic", "8th harmonic", "9th harmonic"};
    for (int n = 0; n < 10; ++n)
        row(QLatin1String(names[n]) + QStringLiteral(" warning"), dec(r.b(168 + n), " %"), dec(r.b(200 + n), " %"));
    row(QStringLiteral("THD per warn level"), dec(r.v("seProtCTMB1_THD_PerIL_WarnLev"), " %"), dec(r.v("seProtCTMB1_THD_PerVL_WarnLev"), " %"));
    row(QStringLiteral("THD per trip level"), dec(r.v("seProtCTMB1_THD_PerIL_TripLev"), " %"), dec(r.v("seProtCTMB1_THD_PerVL_TripLev"), " %"));
    row(QStringLiteral("THD per trip delay"), dec(r.v("seProtCTMB1_THD_PerIL_TripDel"), " Sec"), dec(r.v("seProtCTMB1_THD_PerVL_TripDel"), " Sec"));
    row(QStringLiteral("THD per warning"), flag(r.bit(396, 10)), flag(r.bit(400, 12)));
    row(QStringLiteral("THD per trip"), flag(r.bit(418, 10)), flag(r.bit(422, 12)));
    row(QStringLiteral("THD mag trip level"), signedDec(r.v("seProtCTMB1_THD_MagIL_TripLev"), " x 0.1 Amp"),
        signedDec(r.v("seProtCTMB1_THD_MagVL_TripLev"), " x 0.1 VAC"));
    row(QStringLiteral("THD mag trip delay"), dec(r.v("seProtCTMB1_THD_MagIL_TripDel"), " Sec"), dec(r.v("seProtCTMB1_THD_MagVL_TripDel"), " Sec"));
    row(QStringLiteral("THD mag warning"), flag(r.bit(396, 6)), flag(r.bit(400, 13)));
    row(QStringLiteral("THD mag trip"), flag(r.bit(418, 6)), flag(r.bit(422, 13)));
    r.add(innerDash());
    r.endChapter();
}

} // namespace

void appendProtectionChapter(QStringList& out, const Input& in)
{
    Writer r(out, in);
    ctmbAndVoltHz(r);
    rtd(r);
    voltageAndCurrent(r);
    thermalToStall(r);
    powerFactorToMonitors(r);
    teleMetering(r);
    frequencyToUserTrips(r);
    masks(r);
    harmonics(r);
}

} // namespace report
