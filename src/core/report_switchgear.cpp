// The Switchgear controller chapter of the settings report: the starter type, the control
// signals of every box, the button types, the slider limits and the starter timers.
#include "core/report_kit.h"

namespace report {

using namespace kit;

namespace {

constexpr int SignalCut = 28;

QString pairRow(const char* la, const char* lb)
{
    // Label A from 4 in a field ending at the bar at 14, label B from 47 ending at the bar at 57.
    QString t = tpl("| |           |                              |           |                               | |");
    Line l(t);
    l.put(4, QLatin1String(la)).put(47, QLatin1String(lb));
    return l.text();
}

const QString& signalSep()
{
    static const QString s = tpl("| |-----------|------------------------------|-----------|-------------------------------| |");
    return s;
}

QString signalPair(const Reader& r, const char* la, int a, const char* lb, int b)
{
    return Line(pairRow(la, lb)).put(16, r.sig(a), SignalCut).put(59, r.sig(b), SignalCut).text();
}

QString buttonType(unsigned field)
{
    return enumText(field, {"Push button", "Hold till start", "Latch button"}, "Push button");
}

QString timerRow(const char* la, const QString& a, const char* lb, const QString& b)
{
    QString t = tpl("| |                           |              |                             |             | |");
    Line l(t);
    l.put(4, QLatin1String(la)).put(47, QLatin1String(lb));
    return l.put(32, a).put(78, b).text();
}

} // namespace

void appendSwitchgearChapter(QStringList& out, const Input& in)
{
    const Reader r{in};
    out << banner(QStringLiteral("Switchgear controller"), 33) << boxedEquals() << boxedBlank() << innerDash()
        << Line(tpl("| | Switchgear type |                                                                    | |"))
               .put(22, enumText(r.b(4000),
                                 {"Protection Relay", "DOL Starter", "DOL Reversal Starter", "Star Delta Starter",
                                  "Star Delta Reversal", "Dahlander Starter", "Dahlander Reversal", "Pole-Changing",
                                  "Pole-Changing Reversal", "Soft Starter", "Reversal Soft Starter", "OCB DOL Starter"},
                                 "Protection Relay"))
               .text()
        << innerDash() << boxedBlank();

    const auto box = [&](const char* title, auto body) {
        out << innerDash() << boxTitle(QLatin1String(title)) << titleRule();
        body();
        out << innerDash() << boxedBlank();
    };
    box("Global control", [&] { out << signalPair(r, "Emg. Stop", 4006, "Lockout", 4008); });
    box("Feedback signals", [&] { out << signalPair(r, "Forward", 4010, "Reverse", 4012); });
    box("Starter control selection", [&] { out << signalPair(r, "Sel. lsb", 4016, "Sel. msb", 4018); });
    const char* const groups[] = {"Local start input", "Remote start input", "Auto start input"};
    for (int g = 0; g < 3; ++g) {
        box(groups[g], [&] {
            const int base = 4020 + 12 * g;
            out << Line(tpl("| | But type  |                                                                          | |"))
                       .put(16, buttonType((r.b(4002) >> (2 * g)) & 3))
                       .text()
                << tpl("| |-----------|--------------------------------------------------------------------------| |")
                << signalPair(r, "Fast fwd", base, "Slow fwd", base + 2) << signalSep()
                << signalPair(r, "Fast rev", base + 4, "Slow rev", base + 6) << signalSep()
                << signalPair(r, "Interlock", base + 8, "Stop", base + 10);
        });
    }
    box("Slider control", [&] {
        out << signalPair(r, "Op far lim", 4076, "Open limit", 4078) << signalSep()
            << signalPair(r, "Cl far lim", 4080, "Close lim", 4082) << signalSep()
            << Line(pairRow("Op max tmr", "Cl max tmr")).put(16, dec(r.v("seStartOpenMaxTime"), " x0.1 Sec")).put(59, dec(r.v("seStartCloseMaxTime"), " x0.1 Sec")).text();
    });
    const QString timerSep = tpl("| |---------------------------|--------------|-----------------------------|-------------| |");
    out << innerDash() << boxTitle(QStringLiteral("Timers")) << titleRule()
        << timerRow("Unauthorized load", dec(r.v("seStartUnauthLoad"), " mSec"), "Pre-start timer", dec(r.v("seStartPreStartWarnTmr"), " Sec")) << timerSep
        << timerRow("Execution time", dec(r.v("seStartExeTime"), " Sec"), "Feedback time", dec(r.v("seStartFeedTime"), " mSec")) << timerSep
        << timerRow("Backspin time", dec(r.v("seStartBackSpinTime"), " Sec"), "DC brake time", dec(r.v("seStartDC_BreakTime"), " mSec")) << timerSep
        << timerRow("Restart time", dec(r.v("seStartRestartTime"), " Sec"), "Start maximum time", dec(r.v("seStartStarMaxTime"), " Sec"))
        << tpl("| |---------------------------|----------------------------------------------------------| |")
        << Line(tpl("| | Transition time           |                                                          | |")).put(32, dec(r.v("seStartTransitionTime"), " mSec")).text()
        << boxedDash();
    endChapter(out);
}

} // namespace report
