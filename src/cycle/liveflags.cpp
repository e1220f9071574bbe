/*
 * Builds the logic flags, warning/alarm/trip and starter flags pages and refreshes them on every
 * tick. Each build() lays out columns of group boxes with the livelayout helpers, registers every
 * named widget in the Registry, and records each LED that reads a relay word in bits_ as (LED,
 * byte offset, bit). Each update() hands bits_ to setBits, which lights those LEDs from the
 * register image while the port is open and darkens them when it is closed. LEDs created without a
 * bits vector are not driven by setBits. On the starter page, link() pairs them with LEDs of the
 * summary and warning pages by object name, so link belongs after every page's build and before
 * the first update.
 */
#include "cycle/liveflags.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/flagwords.h"
#include "cycle/livelayout.h"
#include "widgets/controls.h"

namespace M = ActValRegisterMap;
using namespace live;

namespace {

// Pads to two digits, so 5 gives "05" and 12 gives "12". The input and control-bit object names
// depend on this, for example "ledLF_PanInput05".
QString num2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A row of one LED with its caption and, where the signal descriptions write one, a
// description label.
TLed* ledRow(Registry& r, Box& b, std::vector<BitLed>* bits, const QString& caption, const QString& name,
             QColor colour, uint16_t word, int bit, const QString& desc = {})
{
    // The group box becomes the parent of every widget in the row.
    QWidget* p = box(b);
    TLed* l = led(r, p, name, colour);
    // A null bits vector means setBits never drives this LED and the word and bit arguments are
    // ignored. Its state then has to come from a copy made elsewhere.
    if (bits)
        bits->push_back({l, word, uint8_t(bit)});
    QLabel* d = nullptr;
    // desc is the object name of an empty label, not its text. The label starts blank and is
    // registered so that other code can find it by name. The minimum width keeps space for the
    // text before it is filled.
    if (!desc.isEmpty()) {
        d = label(r, p, QString(), desc);
        d->setMinimumWidth(60);
    }
    // Cells are LED, caption, description. When there is no description, the null third cell
    // leaves that grid column empty.
    addRow(b, {l, label(r, p, caption), d});
    return l;
}

// A box of sixteen control-bit LEDs "Bit 00" ... "Bit 15".
void bitBox(Registry& r, QVBoxLayout* col, const QString& caption, const QString& ledFormat,
            const QString& descFormat, QColor colour = Aqua)
{
    // Offset 0 and bit 0 are placeholders, since no bits vector is passed. For example, k = 3 with
    // "ledLF_PanIntBits%1" names the LED "ledLF_PanIntBits03". An empty descFormat leaves out the
    // description labels.
    Box b = addBox(col, caption);
    for (int k = 0; k < 16; ++k)
        ledRow(r, b, nullptr, QStringLiteral("Bit %1").arg(num2(k)), ledFormat.arg(num2(k)), colour, 0, 0,
               descFormat.isEmpty() ? QString() : descFormat.arg(num2(k)));
}

// The two boxes of digital input and relay output LEDs, with their description labels.
void ioBoxes(Registry& r, QVBoxLayout* col, const char* outputsCaption, const QString& inputLed,
             const QString& inputDesc, const QString& relayLed, const QString& relayDesc)
{
    // Inputs take two-digit numbers but relays take plain ones, so input 7 is "…Input07" and relay
    // 7 is "…Relay7". The link() lookups on the starter page use the same scheme.
    Box inputs = addBox(col, " Input Status ");
    for (int n = 1; n <= 15; ++n)
        ledRow(r, inputs, nullptr, QStringLiteral("Input %1").arg(n), inputLed.arg(num2(n)), Aqua, 0, 0,
               inputDesc.arg(num2(n)));
    Box outputs = addBox(col, outputsCaption);
    for (int n = 1; n <= 8; ++n)
        ledRow(r, outputs, nullptr, QStringLiteral("Relay %1").arg(n), relayLed.arg(n), Aqua, 0, 0, relayDesc.arg(n));
}

} // namespace

// ---------------------------------------------------------------- logic flags page

void LiveLogicFlagsPage::build(Registry& r, QWidget* panel)
{
    QHBoxLayout* columns = pageColumns(panel);
    // Byte offsets of the relay outputs, logic outputs and comparator words, which most LEDs on
    // this page read.
    const uint16_t rel = M::RelayOutputs.offset, out = M::LogicOutputs.offset, cmp = M::ComparatorBits.offset;

    QVBoxLayout* c1 = addColumn(columns);
    Box lf = addBox(c1, " Logic functions ");
    // LF n reads bit 7 + n of the relay outputs word, so LF 1 is bit 8 and LF 6 is bit 13. The
    // latches below take the remaining bits 14 and 15.
    for (int n = 1; n <= 6; ++n)
        ledRow(r, lf, &bits_, QStringLiteral("LF %1").arg(n), QStringLiteral("ledLF_PanLF%1").arg(n), Aqua, rel, 7 + n,
               QStringLiteral("labLF_PanLF%1Desc").arg(n));
    Box latches = addBox(c1, " Latches ");
    ledRow(r, latches, &bits_, "Latch A", "ledLF_PanLatchA", Aqua, rel, 14, "labLF_PanLatchADesc");
    ledRow(r, latches, &bits_, "Latch B", "ledLF_PanLatchB", Aqua, rel, 15, "labLF_PanLatchBDesc");
    Box counters = addBox(c1, " Counters ");
    // Counter A reads bit 0 and counter B bit 1 of the logic outputs word. Each counter also gets
    // a row holding a count reading and a blank limit label named "…CountDesc".
    for (int k = 0; k < 2; ++k) {
        const QString c = k == 0 ? "A" : "B";
        ledRow(r, counters, &bits_, "Cntr " + c, "ledLF_PanCounter" + c, Aqua, out, k,
               "labLF_PanCounter" + c + "Desc");
        QWidget* p = box(counters);
        TLiveMemo* m = memo(r, p, "memLF_PanCounter" + c + "Count");
        (k == 0 ? counterA_ : counterB_) = m;
        QLabel* limit = label(r, p, QString(), "labLF_PanCounter" + c + "CountDesc");
        addRow(counters, {label(r, p, "Count"), m, limit});
    }
    Box rtc = addBox(c1, " RTC ");
    ledRow(r, rtc, &bits_, "Output", "ledLF_PanRTC_Output", Aqua, out, 2, "labLF_PanRTC_OutputDesc");
    Box status = addBox(c1, " Status output ");
    // Unlike the other rows, this LED reads the mask status word, and it has no description label.
    ledRow(r, status, &bits_, "Output", "ledLF_PanStatusReportOutput", Aqua, M::MaskStatusWord.offset, 2);
    Box pulse = addBox(c1, "Pulse generator ");
    ledRow(r, pulse, &bits_, "Output", "ledLF_PanPulseGen", Aqua, out, 5, "labLF_PanPulseGenDesc");
    Box timers = addBox(c1, " Timers ");
    ledRow(r, timers, &bits_, "Tmr A", "ledLF_PanTimerA", Aqua, out, 6, "labLF_PanTimerADesc");
    ledRow(r, timers, &bits_, "Tmr B", "ledLF_PanTimerB", Aqua, out, 8, "labLF_PanTimerBDesc");

    QVBoxLayout* c2 = addColumn(columns);
    Box resets = addBox(c2, " Reset inputs ");
    // The reset inputs take bits 9 to 15 of the logic outputs word. The thermal capacity auto
    // reset takes bit 7. The last two rows have no description label.
    ledRow(r, resets, &bits_, "MMI", "ledLF_PanResetMMI", Aqua, out, 9, "labLF_PanResetMMIDesc");
    ledRow(r, resets, &bits_, "Ext. Co", "ledLF_PanResetExtComms", Aqua, out, 10, "labLF_PanResetExtCommsDesc");
    ledRow(r, resets, &bits_, "Int. Co", "ledLF_PanResetIntComms", Aqua, out, 11, "labLF_PanResetIntCommsDesc");
    ledRow(r, resets, &bits_, "FI", "ledLF_PanResetFieldInput", Aqua, out, 12, "labLF_PanResetFieldInputDesc");
    ledRow(r, resets, &bits_, "Min IL.", "ledLF_PanResetMinLoad", Aqua, out, 13, "labLF_PanResetMinLoadDesc");
    ledRow(r, resets, &bits_, "Rst But", "ledLF_PanResetButton", Aqua, out, 14, "labLF_PanResetButtonDesc");
    ledRow(r, resets, &bits_, "GOT", "ledLF_PanResetGOT_Term", Aqua, out, 15);
    ledRow(r, resets, &bits_, "TC rst", "ledLF_PanTC_AutoReset", Aqua, out, 7);
    Box comps = addBox(c2, " Comparators ");
    // The two tables differ only at index 3. The LED name uses "B", while the caption and the
    // description label name use "Bet".
    static const char* const flags[] = {"HH", "H", "HL", "B", "LH", "L", "LL"};
    static const char* const captions[] = {"HH", "H", "HL", "Bet", "LH", "L", "LL"};
    for (int c = 1; c <= 2; ++c) {
        // The heading spans three grid columns. Bumping comps.row by hand puts the comparator's
        // LED rows below it.
        QLabel* head = label(r, box(comps), QStringLiteral("Comparator %1").arg(c), QStringLiteral("labelActComp%1").arg(c));
        comps.grid->addWidget(head, comps.row++, 0, 1, 3);
        // Comparator c uses bits (c - 1) * 8 + i, so comparator 1 has bits 0 to 6 and comparator 2
        // has bits 8 to 14. The flag comes before the number in the name: c = 2, i = 3 gives
        // "ledLF_PanCompB2", caption "C2 Bet" and label "labelActComp2_Bet".
        for (int i = 0; i < 7; ++i)
            ledRow(r, comps, &bits_, QStringLiteral("C%1 %2").arg(c).arg(captions[i]),
                   QStringLiteral("ledLF_PanComp%1%2").arg(flags[i]).arg(c), Aqua, cmp, (c - 1) * 8 + i,
                   QStringLiteral("labelActComp%1_%2").arg(c).arg(captions[i]));
    }
    Box tc = addBox(c2, " Thermal capasity ");
    // The thermal capacity flags take bits 15 and 7, the two bits of the comparator word that the
    // comparators leave free.
    ledRow(r, tc, &bits_, "TC HH", "ledLF_PanTC_CapHH", Aqua, cmp, 15);
    ledRow(r, tc, &bits_, "TC H", "ledLF_PanTC_CapH", Aqua, cmp, 7);

    // Copies of the summary page's inputs, outputs and control bits (status LED mirror).
    QVBoxLayout* c3 = addColumn(columns);
    ioBoxes(r, c3, " Output Status ", "ledLF_PanInput%1", "labelLogActInput%1", "ledLF_PanRelay%1",
            "labelLogActRelay%1");
    QVBoxLayout* c4 = addColumn(columns);
    bitBox(r, c4, "Internal PLC control bits ", "ledLF_PanIntBits%1", "labelLogActIntCommsWord%1");
    bitBox(r, c4, "External PLC control bits ", "ledLF_PanExtBits%1", "labelLogActExtCommsWord%1");
    QVBoxLayout* c5 = addColumn(columns);
    // The GOT control bits box gets an empty description format, so it has no description labels.
    bitBox(r, c5, " GOT control bits ", "ledLF_PanHMI_Bits%1", {});
    // The trailing stretch keeps the columns packed to the left when the window is wider.
    columns->addStretch(1);
}

// With the port closed, every LED goes dark and both counters read "0" rather than keeping their
// last values.
void LiveLogicFlagsPage::update(const LiveInput& in)
{
    setBits(bits_, in.img, in.portOpen);
    if (in.portOpen) {
        counterA_->setText(M::text(in.img, M::CounterACount));
        counterB_->setText(M::text(in.img, M::CounterBCount));
    } else {
        counterA_->setText(QStringLiteral("0"));
        counterB_->setText(QStringLiteral("0"));
    }
}

// ---------------------------------------------------------------- warning, alarm and trip page

void LiveWarnAlarmTripPage::build(Registry& r, QWidget* panel)
{
    using FlagWords::Group;
    QHBoxLayout* columns = pageColumns(panel);
    // Four columns of function boxes, balanced so that the page fits the window's minimum
    // size; the ANSI 77 box, on the relays that have it, stands under the voltage box.
    QVBoxLayout* cols[4];
    // addColumn appends at the end of the row, so the four columns must exist before the stretch
    // is added after them.
    for (auto& c : cols)
        c = addColumn(columns);
    columns->addStretch(1);

    // The header row leaves its first cell empty above the captions, then heads the warning, alarm
    // and trip columns. The ANSI 77 box gets a fourth heading for its single-level warnings.
    auto header = [&](Box& b, bool ansi77) {
        QWidget* p = box(b);
        auto head = [&](const char* t) {
            QLabel* l = label(r, p, t);
            l->setAlignment(Qt::AlignCenter);
            return l;
        };
        if (ansi77)
            addRow(b, {nullptr, head("W"), head("A"), head("T"), head("H/L")});
        else
            addRow(b, {nullptr, head("W"), head("A"), head("T")});
    };
    // Only the ANSI 77 box is given an object name, so the presence of a name is what selects the
    // four-heading header.
    auto makeBox = [&](int col, const char* caption, const char* name = nullptr) {
        Box b = addBox(cols[col], caption, name ? QString::fromLatin1(name) : QString());
        header(b, name != nullptr);
        return b;
    };
    Box load = makeBox(0, " Load ");
    Box system = makeBox(0, " System ");
    Box voltage = makeBox(1, " Voltage ");
    Box ansi77 = makeBox(1, " ANSI 77 ", "groupboxPanActWarnAlarm_ANSI77");
    Box switchgear = makeBox(2, " Switchgear controller ");
    Box analog = makeBox(2, " Ana 4 to 20mA ");
    Box rtd = makeBox(3, " RTD ");
    Box custom = makeBox(3, " Custom trips ");
    Box earth = makeBox(3, " Earth ");
    // The ANSI 77 box starts hidden. update() shows it on each tick where the product qualifies.
    ansi77Box_ = ansi77.box;
    ansi77Box_->hide();

    // Status rows with a warning LED only.
    const uint16_t st = M::StatusWord.offset, sg = M::SwitchgearStatusWord.offset;
    // Unlike ledRow, the caption comes first and the LED second. These LEDs go straight into bits_
    // ahead of the flag-word LEDs.
    auto statusRow = [&](Box& b, const char* caption, const char* name, QColor colour, uint16_t word, int bit) {
        QWidget* p = box(b);
        TLed* l = led(r, p, name, colour);
        bits_.push_back({l, word, uint8_t(bit)});
        addRow(b, {label(r, p, caption), l});
    };
    statusRow(switchgear, "Shunt fault", "ledWAT_ShuntFaultWarn", Yellow, st, 5);
    statusRow(switchgear, "Prestart warning", "ledWAT_PrestartWarningWarn", Aqua, st, 6);
    statusRow(switchgear, "Feedback forward", "ledWAT_FeedbackFwdActWarn", Aqua, st, 7);
    statusRow(switchgear, "Feedback reverse", "ledWAT_FeedbackRevActWarn", Aqua, st, 8);
    statusRow(switchgear, "Running forward fast", "ledWAT_RunFwdFastWarn", Aqua, st, 9);
    statusRow(switchgear, "Running forward slow", "ledWAT_RunFwdSlowWarn", Aqua, st, 10);
    statusRow(switchgear, "Running reverse slow", "ledWAT_RunRevSlowWarn", Aqua, st, 11);
    statusRow(switchgear, "Running reverse fast", "ledWAT_RunRevFastWarn", Aqua, st, 12);
    statusRow(switchgear, "Stop active", "ledWAT_StopActiveWarn", Red, st, 13);
    statusRow(switchgear, "Interlock active", "ledWAT_InterlockActiveWarn", Red, st, 14);
    statusRow(switchgear, "Switchgear ready", "ledWAT_SwitchGearReadyWarn", Aqua, st, 15);
    // All status rows are added before the flag-word loop, so they come first in their boxes. This
    // one sits in the voltage box rather than the switchgear box.
    statusRow(voltage, "Volt. leads load", "ledWAT_VoltLeadLoadWarn", Aqua, sg, 0);
    statusRow(switchgear, "MCCB sluggish", "ledWAT_MCCB_SluggishWarn", Yellow, sg, 1);
    statusRow(switchgear, "Main contact sluggish", "ledWAT_MainContactSluggishWarn", Yellow, sg, 2);
    statusRow(switchgear, "Switchgear start-up", "ledWAT_SwitchGearStartupWarn", Aqua, sg, 3);
    statusRow(switchgear, "Switchgear running", "ledWAT_SwitchGearRunningWarn", Aqua, sg, 4);
    statusRow(switchgear, "Switchgear stopped", "ledWAT_SwitchGearStoppedWarn", Aqua, sg, 5);

    // One row per function of the flag words: warning, alarm and trip LED.
    std::vector<BitLed> warn, alarm, trip;
    for (const FlagWords::Function& f : FlagWords::functions()) {
        if (!FlagWords::hasLeds(f))
            continue;
        Box* b = nullptr;
        // Each flag-word group maps to exactly one of the nine boxes created above.
        switch (f.group) {
        case Group::Load: b = &load; break;
        case Group::System: b = &system; break;
        case Group::Voltage: b = &voltage; break;
        case Group::Switchgear: b = &switchgear; break;
        case Group::Analog: b = &analog; break;
        case Group::Rtd: b = &rtd; break;
        case Group::CustomTrips: b = &custom; break;
        case Group::Earth: b = &earth; break;
        case Group::Ansi77: b = &ansi77; break;
        }
        QWidget* p = box(*b);
        // Flag words are 16 bits wide, so word index k sits at byte base + 2k. For example, k = 3
        // lies 6 bytes past the warning, alarm or trip base.
        const int k = f.word;
        TLed* w = nullptr;
        // ANSI 77 rows have no warning LED in the flag-word warning block. Their warning column
        // holds the two-level warning built below.
        if (!FlagWords::isAnsi77(f)) {
            w = led(r, p, FlagWords::warnLed(f), Aqua);
            warn.push_back({w, uint16_t(FlagWords::LiveWarningBase + 2 * k), f.bit});
        }
        TLed* a = led(r, p, FlagWords::alarmLed(f), Yellow);
        alarm.push_back({a, uint16_t(FlagWords::LiveAlarmBase + 2 * k), f.bit});
        TLed* t = led(r, p, FlagWords::tripLed(f), Red);
        // The trip bit comes from liveTripBit rather than f.bit, so it can differ from the alarm
        // bit of the same function.
        trip.push_back({t, uint16_t(FlagWords::LiveTripBase + 2 * k), uint8_t(FlagWords::liveTripBit(f))});
        QLabel* cap = label(r, p, f.caption, FlagWords::rowLabel(f));
        if (FlagWords::isAnsi77(f)) {
            // The ANSI 77 rows also carry the channel's single-level warnings, and the
            // high-high / low-low warnings in the warning column.
            const int c = f.bit / 2 + 1;
            const bool over = f.bit % 2 == 0;
            // Channels 1 to 4 share one warning word and channels 5 to 8 the other, each channel
            // taking a nibble that starts at bit j. For over, hi-hi is bit j and hi is j + 1. For
            // under, lo-lo is j + 3 and lo is j + 2. Channel 6 under gives j = 4, so lo-lo is bit
            // 7 and lo is bit 6.
            const uint16_t word = c <= 4 ? M::Ansi77Warnings1to4.offset : M::Ansi77Warnings5to8.offset;
            const int j = 4 * ((c - 1) % 4);
            const QString stem = QStringLiteral("ledWAT_ANSI77%1_Ch%2").arg(over ? "O" : "U").arg(c);
            TLed* twoLevel = led(r, p, stem + (over ? "HiHiWrn" : "LoLoWrn"), Aqua);
            TLed* oneLevel = led(r, p, stem + (over ? "HiWrn" : "LoWrn"), Aqua);
            warn.push_back({twoLevel, word, uint8_t(over ? j : j + 3)});
            warn.push_back({oneLevel, word, uint8_t(over ? j + 1 : j + 2)});
            // Cells are caption, two-level warning, alarm, trip, then the one-level warning under
            // the "H/L" heading.
            addRow(*b, {cap, twoLevel, a, t, oneLevel});
        } else {
            addRow(*b, {cap, w, a, t});
        }
    }
    // The status-row LEDs come first in bits_, followed by all warnings, all alarms and all trips.
    for (auto* v : {&warn, &alarm, &trip})
        bits_.insert(bits_.end(), v->begin(), v->end());
}

void LiveWarnAlarmTripPage::update(const LiveInput& in)
{
    setBits(bits_, in.img, in.portOpen);
    // The ANSI 77 box is visible only for product 19 with a revision word of 0x200 or more,
    // whether or not the port is open.
    qv::setVisible(ansi77Box_, in.productId == 19 && in.productRevWord > 0x1FF);
}

// ---------------------------------------------------------------- starter flags page

void LiveStarterFlagsPage::build(Registry& r, QWidget* panel)
{
    QHBoxLayout* columns = pageColumns(panel);
    // Byte offsets of the starter flags, the local/remote command word and the auto command word.
    const uint16_t sf = M::StarterFlags.offset, lr = M::LocalRemoteCommands.offset, au = M::AutoCommands.offset;

    QVBoxLayout* c1 = addColumn(columns);
    Box loc = addBox(c1, " Switchgear control location ");
    ledRow(r, loc, &bits_, "Loc. sel. lsb bit", "ledStartFlagPanSelLSB", Aqua, sf, 0);
    ledRow(r, loc, &bits_, "Loc. sel. msb bit", "ledStartFlagPanSelMSB", Aqua, sf, 1);
    Box pre = addBox(c1, " Pre-start warning ");
    ledRow(r, pre, &bits_, "Pre-start active", "ledStartFlagPanPreStartAct", Aqua, sf, 5);
    ledRow(r, pre, &bits_, "Pre-start complete", "ledStartFlagPanPreStartComplete", Aqua, sf, 13);
    Box ctl = addBox(c1, " Switchgear controller status ");
    ledRow(r, ctl, &bits_, "Ready", "ledStartFlag_SwGearReady", Aqua, sf, 4);
    // The alarm and trip LEDs are not added to bits_. link() copies them from the warning page's
    // LEDs. They are placed in a small container so that both share one grid cell, side by side
    // with no margins.
    auto alarmTrip = [&](const char* caption, const char* alarm, const char* trip) {
        QWidget* p = box(ctl);
        TLed* a = led(r, p, alarm, Yellow);
        TLed* t = led(r, p, trip, Red);
        auto* pair = new QWidget(p);
        auto* h = new QHBoxLayout(pair);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        h->addWidget(a);
        h->addWidget(t);
        a->setParent(pair);
        t->setParent(pair);
        addRow(ctl, {pair, label(r, p, caption)});
    };
    alarmTrip("Execution flag", "ledStartFlag_ExeAlarm", "ledStartFlag_ExeTrip");
    alarmTrip("Feedback flag", "ledStartFlag_FeedAlarm", "ledStartFlag_FeedTrip");
    alarmTrip("Unauthorized current", "ledStartFlag_UnauthorizedLoadAlarm", "ledStartFlag_UnauthorizedLoadTrip");
    ledRow(r, ctl, &bits_, "Backspin active", "ledStartFlag_BackSpinActive", Aqua, sf, 6);
    ledRow(r, ctl, &bits_, "DC brake active", "ledStartFlag_DC_BrakeActive", Aqua, sf, 8);
    ledRow(r, ctl, &bits_, "Transition active", "ledStartFlag_TransitionActive", Aqua, sf, 7);
    ledRow(r, ctl, &bits_, "Star active", "ledStartFlag_StarActive", Aqua, sf, 14);
    ledRow(r, ctl, &bits_, "Lockout active", "ledStartFlag_LockOutActive", Red, sf, 12);
    ledRow(r, ctl, &bits_, "Emergency stop active", "ledStartFlag_EmergencyStopActive", Red, sf, 11);
    ledRow(r, ctl, &bits_, "Any interlock active", "ledStartFlag_AnyIntActive", Red, sf, 10);
    ledRow(r, ctl, &bits_, "Any stop active", "ledStartFlag_AnyStopActive", Red, sf, 9);
    Box fb = addBox(c1, " Feedback signals ");
    ledRow(r, fb, &bits_, "Forward signal", "ledStartFlag_FeedbackFwd", Aqua, sf, 2);
    ledRow(r, fb, &bits_, "Reverse signal", "ledStartFlag_FeedbackRev", Aqua, sf, 3);

    QVBoxLayout* c2 = addColumn(columns);
    Box motors = addBox(c2, " Switchgear output status ");
    // Motor n status reads bit n of the motor status word, for n = 0 to 4.
    for (int n = 0; n <= 4; ++n)
        ledRow(r, motors, &bits_, QStringLiteral("Motor %1 status").arg(n), QStringLiteral("ledStartFlag_Motor%1Status").arg(n),
               Aqua, M::MotorStatus.offset, n);
    // Entries 2 and 3, interlock and stop, are shown in red. The rest are aqua.
    static const char* const cmdCaptions[] = {"Fast forward active", "Slow forward active", "Interlock active",
                                              "Stop active",         "Slow reverse active", "Fast reverse active"};
    static const char* const cmdNames[] = {"FastFwdAct", "SlowFwdAct", "IntAct", "StopAct", "SlowRevAct", "FastRevAct"};
    // Each box takes six consecutive bits from firstBit. For example, prefix "Rem" with i = 0
    // names "ledStartFlag_RemFastFwdAct".
    auto commands = [&](const char* caption, const char* prefix, uint16_t word, int firstBit) {
        Box b = addBox(c2, caption);
        for (int i = 0; i < 6; ++i)
            ledRow(r, b, &bits_, cmdCaptions[i], QStringLiteral("ledStartFlag_%1%2").arg(prefix, cmdNames[i]),
                   (i == 2 || i == 3) ? Red : Aqua, word, firstBit + i);
    };
    // Local and remote share one word: local uses bits 0 to 5 and remote bits 6 to 11. Auto uses
    // bits 0 to 5 of its own word.
    commands(" Local signals ", "Loc", lr, 0);
    commands(" Remote signals ", "Rem", lr, 6);
    commands(" Auto signals ", "Auto", au, 0);

    QVBoxLayout* c3 = addColumn(columns);
    Box info = addBox(c3, " Switch gear info ");
    // The caption widget is passed in so that a row can use a named caption label. Readings start
    // at "0", and the amps reading starts at "0.0".
    auto infoRow = [&](QWidget* caption, const char* name, const QString& initial = QStringLiteral("0")) {
        TLiveMemo* m = memo(r, box(info), name, initial);
        addRow(info, {caption, m});
        return m;
    };
    infoRow(label(r, box(info), "Max. load %"), "memStartFlag_IL_Per");
    infoRow(label(r, box(info), "Max. Load A", "labelSwitchActAmps"), "memStartFlag_IL_Amp", "0.0");
    infoRow(label(r, box(info), "Unbalance"), "memStartFlag_Unbalance");
    infoRow(label(r, box(info), "Max. Volt. Line"), "memStartFlag_V_MaxLine");
    // Kept because update() formats this reading itself rather than copying it.
    maxPhase_ = infoRow(label(r, box(info), "Max. Volt. Ph."), "memStartFlag_V_MaxPhase");
    infoRow(label(r, box(info), "Volt. Sym. %"), "memStartFlag_V_SymPer");
    infoRow(label(r, box(info), "Earth leakage"), "memStartFlag_EarthLeakLev");
    infoRow(label(r, box(info), "Volt. Line Freq."), "memStartFlag_VoltLineFreqLev");
    Box status = addBox(c3, " Status ");
    // Copies of the summary's status LEDs: aqua, but yellow for the alarm and red for the
    // trip states.
    ledRow(r, status, nullptr, "Load activation level", "ledStartFlagLoadActivation", Aqua, 0, 0);
    ledRow(r, status, nullptr, "Volt activation level", "ledStartFlagVoltActivation", Aqua, 0, 0);
    ledRow(r, status, nullptr, "Alarm flag active", "ledStartFlagAlarmAct", Yellow, 0, 0);
    ledRow(r, status, nullptr, "Trip flag active", "ledStartFlagTripAct", Red, 0, 0);
    ledRow(r, status, nullptr, "Mask alarm flag active", "ledStartFlagMaskAlarmAct", Yellow, 0, 0);
    ledRow(r, status, nullptr, "Mask trip flag active", "ledStartFlagMaskTripAct", Red, 0, 0);
    // This box and the I/O and PLC control-bit boxes below are not driven by setBits. link() pairs
    // them with the summary page's LEDs.
    bitBox(r, c3, " GOT control bits ", "ledStartFlagHMI_Bit%1", {});

    QVBoxLayout* c4 = addColumn(columns);
    ioBoxes(r, c4, " Input Status ", "ledStartFlag_Input%1", "labelSwitchActInput%1", "ledStartFlag_Relay%1",
            "labelSwitchActRelay%1");
    QVBoxLayout* c5 = addColumn(columns);
    bitBox(r, c5, "Internal PLC control bits ", "ledStartFlag_PanIntBits%1", "labelSwitchActIntCommsWord%1");
    bitBox(r, c5, "External PLC control bits ", "ledStartFlag_PanExtBits%1", "labelSwitchActExtCommsWord%1");
    columns->addStretch(1);
}

void LiveStarterFlagsPage::link(const Registry& r)
{
    // Each entry is (target on this page, source on the summary page). The text is copied on every
    // tick.
    static const char* const texts[][2] = {
        {"memStartFlag_IL_Per", "memTop_IL_Max"},
        {"memStartFlag_Unbalance", "memActI_Unbal"},
        {"memStartFlag_V_SymPer", "memActVoltSymLev"},
        {"memStartFlag_EarthLeakLev", "memActEarthLeakageLevel"},
        {"memStartFlag_VoltLineFreqLev", "memAchLineFreq"},
    };
    for (const auto& t : texts)
        textCopies_.emplace_back(r.get<TLiveMemo>(t[0]), r.get<TLiveMemo>(t[1]));

    // Target comes first, matching the (target, source) order that update() unpacks.
    auto copy = [&](const QString& target, const QString& source) {
        ledCopies_.emplace_back(r.get<TLed>(target), r.get<TLed>(source));
    };
    // Relays use plain numbers and inputs two-digit ones, matching the names from ioBoxes. For
    // example, input 3 copies "ledActFieldInput03Stat" to "ledStartFlag_Input03".
    for (int n = 1; n <= 8; ++n)
        copy(QStringLiteral("ledStartFlag_Relay%1").arg(n), QStringLiteral("ledActRelay%1Stat").arg(n));
    for (int n = 1; n <= 15; ++n)
        copy(QStringLiteral("ledStartFlag_Input%1").arg(num2(n)), QStringLiteral("ledActFieldInput%1Stat").arg(num2(n)));
    // Three copies for each of the 16 bits gives 48. Together with 8 relays, 15 inputs and the 6
    // alarm/trip LEDs, there are 77 LED copies in all.
    for (int b = 0; b < 16; ++b) {
        copy(QStringLiteral("ledStartFlagHMI_Bit%1").arg(num2(b)), QStringLiteral("ledActHMI_Bit%1").arg(num2(b)));
        copy(QStringLiteral("ledStartFlag_PanIntBits%1").arg(num2(b)), QStringLiteral("ledActIntComms_Bit%1").arg(num2(b)));
        copy(QStringLiteral("ledStartFlag_PanExtBits%1").arg(num2(b)), QStringLiteral("ledActExtComms_Bit%1").arg(num2(b)));
    }
    // These sources belong to the warning, alarm and trip page, which must therefore be built
    // before link().
    copy("ledStartFlag_ExeAlarm", "ledWAT_ExecutionFaultAlarm");
    copy("ledStartFlag_ExeTrip", "ledWAT_ExecutionFaultTrip");
    copy("ledStartFlag_FeedAlarm", "ledWAT_FeedbackFaultAlarm");
    copy("ledStartFlag_FeedTrip", "ledWAT_FeedbackFaultTrip");
    copy("ledStartFlag_UnauthorizedLoadAlarm", "ledWAT_UnauthorizedLoadAlarm");
    copy("ledStartFlag_UnauthorizedLoadTrip", "ledWAT_UnauthorizedLoadTrip");
}

// The copies read their sources' current state. If the summary and warning pages are updated after
// this page within a tick, the copies show the previous tick's values.
void LiveStarterFlagsPage::update(const LiveInput& in, uint16_t vtSelLineInp)
{
    setBits(bits_, in.img, in.portOpen);
    // Copies of what the summary and warning pages show in this same tick.
    for (const auto& [target, source] : textCopies_)
        target->setText(source->text());
    // Formatted from the image using the product id and the VT line selection, and written whether
    // or not the port is open.
    maxPhase_->setText(M::text(in.img, M::HighestPhaseVoltage, {in.productId, vtSelLineInp}));
    for (const auto& [target, source] : ledCopies_)
        target->setActive(source->Active());
}
