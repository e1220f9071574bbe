/*
 * Builds, on the first call, the ordered list of symbol keys with the controls that show each
 * description, and turns a description into a control's caption and back under each target's rule.
 * build appends entries through small helpers: key for a symbol row, switched for rows that also
 * carry a family and the relay's description edit, and counterLimit for the two limit labels.
 * apply and shown undo each other: shown(t, apply(t, s)) gives s back under every rule, the empty
 * description included.
 */
#include "core/signaltargets.h"

namespace signaltargets {

namespace {

// Pads to two digits: n2(3) is "03", n2(12) is "12".
QString n2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

Target plain(const QString& name) { return {name, Rule::Plain, {}}; }
Target group(const QString& name, const QString& prefix) { return {name, Rule::Group, prefix}; }

std::vector<Entry> build()
{
    std::vector<Entry> out;
    auto key = [&out](int row, std::vector<Target> targets) {
        Entry e;
        e.row = row;
        e.targets = std::move(targets);
        out.push_back(std::move(e));
    };
    // Adds a key entry, then sets family and relayEdit on out.back(), which is the entry key has
    // just appended.
    auto switched = [&](int family, int row, const QString& edit, std::vector<Target> targets) {
        key(row, std::move(targets));
        out.back().family = family;
        out.back().relayEdit = edit;
    };
    // A counter limit entry has no row or family (both stay -1); its one plain target is the count
    // label, and sourceSpin names the spin edit it takes its text from.
    auto counterLimit = [&out](const char* label, const char* spin) {
        Entry e;
        e.kind = Entry::Kind::CounterLimit;
        e.sourceSpin = spin;
        e.targets = {plain(label)};
        out.push_back(std::move(e));
    };

    // Switched families: field inputs, relay outputs, internal and external PLC control bits.
    for (int n = 1; n <= 15; ++n)
        switched(0, n - 1, "edDescFieldInput" + n2(n) + "_Desc",
                 {plain("labelSwitchActInput" + n2(n)), plain("labelLogActInput" + n2(n)),
                  plain("labActFieldInput" + n2(n) + "StatDesc")});
    // Relays take rows 15-22; relays 1-4 put their fourth target on a labelLogSetIntRelConf label,
    // relays 5-8 on a labelLogSetIOMod label.
    for (int n = 1; n <= 8; ++n)
        switched(1, 14 + n, "edDescRelayOutput" + n2(n) + "_Desc",
                 {plain(QStringLiteral("labelSwitchActRelay%1").arg(n)), plain(QStringLiteral("labelLogActRelay%1").arg(n)),
                  plain(QStringLiteral("labActRelay%1StatDesc").arg(n)),
                  plain(n <= 4 ? QStringLiteral("labelLogSetIntRelConfRelay%1Desc").arg(n)
                               : QStringLiteral("labelLogSetIOModRelay%1Desc").arg(n))});
    // Side 0 is family 2 at rows 100-115, side 1 family 3 at rows 116-131; for side 1, bit 5 is
    // row 121 with edit "edDescExtCommsBit05_Desc".
    for (int side = 0; side < 2; ++side) {
        const QString w = side == 0 ? "IntComms" : "ExtComms";
        for (int b = 0; b <= 15; ++b)
            switched(2 + side, 100 + 16 * side + b, "edDesc" + w + "Bit" + n2(b) + "_Desc",
                     {plain("labelSwitchAct" + w + "Word" + n2(b)), plain("labelLogAct" + w + "Word" + n2(b)),
                      plain("labAct" + w + "_Bit" + n2(b) + "Desc")});
    }
    // The caption entry has no row and no targets; it sits after the 55 switched keys and before
    // the logic rows, and that position is its place in the pass.
    Entry caption;
    caption.kind = Entry::Kind::Caption;
    out.push_back(caption);

    // Logic elements.
    for (int t = 1; t <= 6; ++t) {
        // Each logic function takes five rows, its description and inputs A-D: function 3 is row
        // 33, with its inputs at rows 34-37.
        const int row = 23 + 5 * (t - 1);
        key(row, {plain(QStringLiteral("labLF_PanLF%1Desc").arg(t)),
                  group(QStringLiteral("groupboxLogLF%1").arg(t), QStringLiteral(" Logic Function %1 - ").arg(t))});
        for (int i = 0; i < 4; ++i)
            key(row + 1 + i, {plain(QStringLiteral("labelLogLF%1Input%2").arg(t).arg(QChar('A' + i)))});
    }
    for (int i = 0; i < 2; ++i) {
        const QString x = i == 0 ? "A" : "B";
        const int row = 53 + 3 * i;
        key(row, {plain("labLF_PanTimer" + x + "Desc"), group("groupboxLogTmr" + x, " Timer " + x + " - ")});
        key(row + 1, {plain("labelLogTmr" + x + "Start")});
        key(row + 2, {plain("labelLogTmr" + x + "Reset")});
    }
    for (int i = 0; i < 2; ++i) {
        const QString x = i == 0 ? "A" : "B";
        const int row = 59 + 4 * i;
        key(row, {plain("labLF_PanCounter" + x + "Desc"), group("groupboxLogCounter" + x, " Counter " + x + " - ")});
        key(row + 1, {plain("labelLogCntr" + x + "Up")});
        key(row + 2, {plain("labelLogCntr" + x + "Down")});
        key(row + 3, {plain("labelLogCntr" + x + "Reset")});
        counterLimit(i == 0 ? "labLF_PanCounterACountDesc" : "labLF_PanCounterBCountDesc",
                     i == 0 ? "seLogCntrA_Limit" : "seLogCntrB_Limit");
    }
    for (int i = 0; i < 2; ++i) {
        const QString x = i == 0 ? "A" : "B";
        const int row = 67 + 3 * i;
        key(row, {plain("labLF_PanLatch" + x + "Desc"), group("groupboxLogLatch" + x, " Latch " + x + " - ")});
        key(row + 1, {plain("labelLogLatch" + x + "Set")});
        key(row + 2, {plain("labelLogLatch" + x + "Reset")});
    }
    key(73, {plain("labLF_PanPulseGenDesc"), group("groupboxLogPulseGen", " Pulse generator - ")});
    key(74, {plain("labelLogPulseGenInp")});
    // Each comparator flag row names the controls of its own flag.
    for (int c = 1; c <= 2; ++c) {
        // Comparator 1 takes rows 75-83 and comparator 2 rows 84-92: the description row, the
        // input row, then one row per flag in the order HH, H, HL, Bet, LH, L, LL.
        const int row = 75 + 9 * (c - 1);
        key(row, {plain(QStringLiteral("labelActComp%1").arg(c)),
                  group(QStringLiteral("groupboxLogComp%1").arg(c), QStringLiteral(" Comparator %1 - ").arg(c))});
        key(row + 1, {plain(QStringLiteral("labelLogComp%1_Inp").arg(c))});
        int i = 2;
        for (const char* f : {"HH", "H", "HL", "Bet", "LH", "L", "LL"})
            key(row + i++, {plain(QStringLiteral("labelLogComp%1_%2").arg(c).arg(f)),
                            plain(QStringLiteral("labelActComp%1_%2").arg(c).arg(f))});
    }
    key(93, {plain("labLF_PanResetMMIDesc")});
    key(94, {plain("labelLogExtCommsReset"), plain("labLF_PanResetExtCommsDesc")});
    key(95, {plain("labelLogIntCommsReset"), plain("labLF_PanResetIntCommsDesc")});
    key(96, {plain("labelLogExtReset"), plain("labLF_PanResetFieldInputDesc")});
    key(97, {plain("labLF_PanResetMinLoadDesc")});
    key(98, {plain("labLF_PanResetButtonDesc")});
    key(99, {plain("labLF_PanRTC_OutputDesc"), group("groupboxLogRTC", " RTC start and stop - ")});

    // User trips and the limit channels.
    for (int n = 1; n <= 3; ++n)
        key(131 + n, {plain(QStringLiteral("labWAT_CustTrip%1").arg(n)),
                      group(QStringLiteral("groupboxLogUserTrip%1").arg(n), QStringLiteral(" User trip %1 - ").arg(n))});
    key(135, {plain("labWAT_CustTrip4")});
    // The first two targets of a limit channel show the description with " high" and " low" added;
    // the group box and the live value label follow.
    auto limits = [&key](int row, const QString& stem, const QString& box, const QString& prefix, const QString& live) {
        key(row, {{"labWAT_" + stem + "Hi", Rule::High, {}}, {"labWAT_" + stem + "Lo", Rule::Low, {}}, group(box, prefix),
                  plain(live)});
    };
    for (int n = 1; n <= 12; ++n)
        limits(135 + n, "RTD" + n2(n), QStringLiteral("groupboxProtRTD%1").arg(n),
               QStringLiteral(" RTD %1 channel - ").arg(n), QStringLiteral("labelExpAct_RTD%1").arg(n));
    for (int n = 1; n <= 2; ++n)
        limits(147 + n, QStringLiteral("AnaIn%1").arg(n), QStringLiteral("groupboxAnaIn%1").arg(n),
               QStringLiteral(" Analog input %1 - ").arg(n), QStringLiteral("labelExpAct_AnaIn%1").arg(n));
    for (int n = 1; n <= 2; ++n)
        limits(149 + n, QStringLiteral("AnaOut%1").arg(n), QStringLiteral("groupboxAnaOut%1").arg(n),
               QStringLiteral(" Analog output %1 - ").arg(n), QStringLiteral("labelExpAct_AnaOut%1").arg(n));

    // Tele meter channels, switched: channel n takes the relay's bit n-1 description.
    for (int n = 1; n <= 8; ++n)
        switched(4, 151 + n, "edDescGOT_Bit" + n2(n - 1) + "_Desc", {plain(QStringLiteral("labActTeleDescCh%1").arg(n))});
    // Keys cover rows 0-159, each once, but in pass order rather than row order: rows 100-131 come
    // before 23-99. Tele channel n is row 151 + n in family 4, and channel 1 uses
    // "edDescGOT_Bit00_Desc".
    return out;
}

} // namespace

const std::vector<Entry>& entries()
{
    // Built on the first call; every later call returns the same vector.
    static const std::vector<Entry> e = build();
    return e;
}

QString apply(const Target& t, const QString& s)
{
    switch (t.rule) {
    case Rule::Plain:
        return s;
    case Rule::Group:
        // With prefix " Timer A - " and description "Pump", this gives " Timer A - Pump ".
        return t.prefix + s + ' ';
    case Rule::High:
        return s + QStringLiteral(" high");
    case Rule::Low:
        return s + QStringLiteral(" low");
    }
    return s;
}

QString shown(const Target& t, const QString& caption)
{
    switch (t.rule) {
    case Rule::Plain:
        return caption;
    case Rule::High:
        // The suffix is removed by its length alone, without comparing the characters; a caption
        // of five characters or fewer (four for Low) gives an empty string.
        return caption.size() > 5 ? caption.chopped(5) : QString();
    case Rule::Low:
        return caption.size() > 4 ? caption.chopped(4) : QString();
    case Rule::Group:
        // Caption " Timer A - Pump " (16 characters) against prefix " Timer A - " (11) gives
        // mid(11, 4), which is "Pump"; a caption equal to the prefix is returned unchanged.
        if (caption.startsWith(t.prefix) && caption.endsWith(' ') && caption.size() > t.prefix.size())
            return caption.mid(t.prefix.size(), caption.size() - t.prefix.size() - 1);
        return caption;
    }
    return caption;
}

} // namespace signaltargets
