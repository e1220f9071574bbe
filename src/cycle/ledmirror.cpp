/*
 * Keeps copies of status LEDs in step with their source LEDs across the window's pages. makePairs
 * lists every source and copy pair by object name, once. bind looks both up among the root's TLed
 * children. When the copy is missing and the pair names a panel, bind creates the copy with a
 * caption on that settings page, then keeps the pairs it could resolve. update only copies each
 * source's active state to its copy through the stored pointers, so bind must run first and the
 * bound widgets must still exist.
 */
#include "cycle/ledmirror.h"

#include <QHash>
#include <QLabel>
#include <QWidget>

#include "core/flagwords.h"
#include "cycle/livelayout.h"
#include "widgets/led.h"

namespace {

// Pads to two digits, so 7 gives "07".
QString num2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// One source can feed several copies; ledActAlarmAct appears in the tool bar, simulator and
// starter flags groups. Only pairs that name a panel can have their copy created by bind; the
// others need the copy to exist already.
std::vector<MirrorPair> makePairs()
{
    std::vector<MirrorPair> v;
    auto add = [&](const QString& source, const QString& copy, const char* panel = nullptr, const QString& caption = {}) {
        v.push_back({source, copy, panel, caption});
    };
    // 1-3: tool bar strip.
    add("ledActAlarmAct", "ledQuickMenBarAlarmAct");
    add("ledActTripAct", "ledQuickMenBarTripAct");
    for (int n = 1; n <= 7; ++n)
        add(QStringLiteral("ledActFieldInput%1Stat").arg(num2(n)), QStringLiteral("ledTopInput%1").arg(n));
    for (int n = 1; n <= 4; ++n)
        add(QStringLiteral("ledActRelay%1Stat").arg(n), QStringLiteral("ledTopRelay%1").arg(n));
    // 4: simulator.
    add("ledActLoadActivation", "ledSimLoadPresent");
    add("ledActVoltActivation", "ledSimVoltPresent");
    add("ledActAlarmAct", "ledSimAlarm");
    add("ledActTripAct", "ledSimTrip");
    // 5: starter flags page.
    add("ledActLoadActivation", "ledStartFlagLoadActivation");
    add("ledActVoltActivation", "ledStartFlagVoltActivation");
    add("ledActAlarmAct", "ledStartFlagAlarmAct");
    add("ledActTripAct", "ledStartFlagTripAct");
    add("ledActMaskAlarmAct", "ledStartFlagMaskAlarmAct");
    add("ledActMaskTripAct", "ledStartFlagMaskTripAct");
    // 6-10: logic flags page.
    for (int n = 1; n <= 15; ++n)
        add(QStringLiteral("ledActFieldInput%1Stat").arg(num2(n)), QStringLiteral("ledLF_PanInput%1").arg(num2(n)));
    for (int n = 1; n <= 8; ++n)
        add(QStringLiteral("ledActRelay%1Stat").arg(n), QStringLiteral("ledLF_PanRelay%1").arg(n));
    for (int b = 0; b < 16; ++b)
        add(QStringLiteral("ledActHMI_Bit%1").arg(num2(b)), QStringLiteral("ledLF_PanHMI_Bits%1").arg(num2(b)));
    for (int b = 0; b < 16; ++b)
        add(QStringLiteral("ledActIntComms_Bit%1").arg(num2(b)), QStringLiteral("ledLF_PanIntBits%1").arg(num2(b)));
    for (int b = 0; b < 16; ++b)
        add(QStringLiteral("ledActExtComms_Bit%1").arg(num2(b)), QStringLiteral("ledLF_PanExtBits%1").arg(num2(b)));
    // 11: state LEDs of the logic settings pages.
    for (int n = 1; n <= 6; ++n)
        add(QStringLiteral("ledLF_PanLF%1").arg(n), QStringLiteral("ledLogLF%1_State").arg(n), "panLogicLogicFunctions",
            QStringLiteral("LF %1").arg(n));
    add("ledLF_PanTimerA", "ledLogTmrA_State", "panLogicTimerFunctions", "Timer A");
    add("ledLF_PanTimerB", "ledLogTmrB_State", "panLogicTimerFunctions", "Timer B");
    add("ledLF_PanRTC_Output", "ledLogRTC_State", "panLogicRTC_Functions", "RTC output");
    add("ledLF_PanCounterA", "ledLogCntrA_State", "panLogicCounterFunctions", "Counter A");
    add("ledLF_PanCounterB", "ledLogCntrB_State", "panLogicCounterFunctions", "Counter B");
    add("ledLF_PanLatchA", "ledLogLatchA_State", "panLogicLatchFunctions", "Latch A");
    add("ledLF_PanLatchB", "ledLogLatchB_State", "panLogicLatchFunctions", "Latch B");
    add("ledLF_PanPulseGen", "ledLogPulseGen_State", "panLogicPulseGenFunctions", "Pulse generator");
    add("ledLF_PanTC_CapH", "ledLogTC_WarnHiLevState", "panLogicTC_WarnFunctions", "TC high");
    add("ledLF_PanTC_CapHH", "ledLogTC_WarnHiHiLevState", "panLogicTC_WarnFunctions", "TC high high");
    // 12: relay map page.
    for (int n = 1; n <= 4; ++n)
        add(QStringLiteral("ledActRelay%1Stat").arg(n), QStringLiteral("ledLogRel%1_State").arg(n),
            "panLogicRelayMapFunctions", QStringLiteral("Relay %1").arg(n));
    // 13-14: the alarm and trip flag mask pages, one LED per function of the flag words.
    for (const FlagWords::Function& f : FlagWords::functions())
        if (f.maskStem)
            add(FlagWords::alarmLed(f), FlagWords::alarmMaskLed(f), "panLogicAlarmFlagMask", f.caption);
    for (const FlagWords::Function& f : FlagWords::functions())
        if (f.maskStem)
            add(FlagWords::tripLed(f), FlagWords::tripMaskLed(f), "panLogicTripFlagMask", f.caption);
    // 15: comparator page.
    static const char* const src[] = {"HH", "H", "HL", "B", "LH", "L", "LL"};
    static const char* const dst[] = {"HiHi", "Hi", "HiLo", "Between", "LoHi", "Lo", "LoLo"};
    // For c 1 and i 0 the pair is "ledLF_PanCompHH1" to "ledLogComp1_HiHi", with the caption "C1
    // HiHi".
    for (int c = 1; c <= 2; ++c)
        for (int i = 0; i < 7; ++i)
            add(QStringLiteral("ledLF_PanComp%1%2").arg(src[i]).arg(c), QStringLiteral("ledLogComp%1_%2").arg(c).arg(dst[i]),
                "panLogicComp", QStringLiteral("C%1 %2").arg(c).arg(dst[i]));
    // 16: I/O module page (the copies stand beside the relays' signals on that page).
    for (int n = 5; n <= 8; ++n)
        add(QStringLiteral("ledActRelay%1Stat").arg(n), QStringLiteral("ledIO_ModRel%1_State").arg(n));
    return v;
}

// Uses the source's colour when the source exists. Otherwise the colour comes from the copy name's
// suffix: red for "TripMaskEn", yellow for "AlarmMaskEn", and aqua for any other.
QColor copyColour(const QString& copy, const TLed* source)
{
    if (source)
        return source->onColour();
    return copy.endsWith("TripMaskEn") ? live::Red : copy.endsWith("AlarmMaskEn") ? live::Yellow : live::Aqua;
}

} // namespace

const std::vector<MirrorPair>& statusLedMirrorPairs()
{
    static const std::vector<MirrorPair> pairs = makePairs();
    return pairs;
}

// The earlier pairs and count are cleared, so calling this again rebinds from scratch.
void StatusLedMirror::bind(QWidget* root, const std::function<QWidget*(const char* name)>& page)
{
    QHash<QString, TLed*> leds;
    for (TLed* l : root->findChildren<TLed*>())
        leds.insert(l->objectName(), l);

    // Copies placed here stand in a plain grid on their settings page, one column of
    // thirty rows after another, until that page's own layout takes them over.
    QHash<QString, int> placed;
    pairs_.clear();
    unresolved_ = 0;
    for (const MirrorPair& p : statusLedMirrorPairs()) {
        TLed* source = leds.value(p.source);
        TLed* copy = leds.value(p.copy);
        if (!copy && p.panel && page) {
            QWidget* panel = page(p.panel);
            if (panel) {
                // Counts per panel. For the 32nd copy, n is 31, giving column 1 and row 1, so x =
                // 238 and y = 26. The LED sits 2 pixels lower than its caption, which starts 22
                // pixels to the right.
                const int n = placed[QString::fromLatin1(p.panel)]++;
                const int x = 8 + (n / 30) * 230, y = 8 + (n % 30) * 18;
                copy = new TLed(panel, copyColour(p.copy, source));
                copy->setObjectName(p.copy);
                copy->move(x, y + 2);
                auto* caption = new QLabel(p.caption, panel);
                caption->move(x + 22, y);
                copy->show();
                caption->show();
                // Recorded so that a later pair naming the same copy finds it instead of creating
                // another.
                leds.insert(p.copy, copy);
            }
        }
        // A pair missing either its source or its copy is only counted and never updated.
        if (source && copy)
            pairs_.emplace_back(source, copy);
        else
            ++unresolved_;
    }
}

void StatusLedMirror::update() const
{
    for (const auto& [source, copy] : pairs_)
        copy->setActive(source->Active());
}
