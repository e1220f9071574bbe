// The logic configuration pages. The generic layout places every row but the flag-mask
// boxes; this file adds what a row cannot say: the state LEDs beside the elements they
// show, the comparators' band lamps, and the two flag-mask pages, whose boxes stand in
// two page group boxes that share one place and are switched by the page's own buttons.
#include "settings/logicpages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "app/mainform.h"
#include "core/logicblock.h"
#include "core/settingstable.h"
#include "cycle/ledmirror.h"
#include "cycle/livelayout.h"
#include "settings/decode.h"
#include "settings/pagebuilder.h"
#include "settings/settingcontrols.h"
#include "widgets/controls.h"
#include "widgets/led.h"

namespace {

using namespace logicpage;

QString pageText(int page) { return QStringLiteral("Page %1 of 2").arg(page); }

// The LED copies of the status LED mirror, made on their pages in the colour of the live
// LED they copy (the mirror only switches them on and off).
class LedMaker {
public:
    explicit LedMaker(QWidget* form) : form_(form)
    {
        for (const MirrorPair& p : statusLedMirrorPairs())
            if (p.panel)
                sources_.insert(p.copy, p.source);
    }

    bool isCopy(const QString& name) const { return sources_.contains(name); }

    TLed* make(const QString& name, QWidget* parent) const
    {
        if (auto* existing = qobject_cast<TLed*>(existingControl(form_, name.toLatin1().constData())))
            return existing;
        auto* source = qobject_cast<TLed*>(existingControl(form_, sources_.value(name).toLatin1().constData()));
        auto* led = new TLed(parent, source ? source->onColour() : live::Aqua);
        led->setObjectName(name);
        return led;
    }

private:
    QWidget* form_;
    QHash<QString, QString> sources_;
};

QGroupBox* boxOf(QWidget* control) { return control ? qobject_cast<QGroupBox*>(control->parentWidget()) : nullptr; }

// A caption and an LED as the last row of the group box that holds `control`.
void ledRowBelow(QWidget* control, TLed* led, const QString& caption)
{
    QGroupBox* box = boxOf(control);
    auto* g = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
    if (!g)
        return;
    const int r = g->rowCount();
    auto* label = new QLabel(caption, box);
    label->setObjectName(QStringLiteral("cap_") + led->objectName());
    led->setParent(box);
    g->addWidget(label, r, 0);
    g->addWidget(led, r, 1, Qt::AlignLeft | Qt::AlignVCenter);
}

void placeStateLeds(TFrmMain& form, const LedMaker& leds)
{
    auto control = [&form](const QString& name) { return existingControl(&form, name.toLatin1().constData()); };
    struct Below {
        const char* control; // a control of the element's group box
        const char* led;
        const char* caption;
    };
    static const Below below[] = {
        {"seLogLF1_Mask", "ledLogLF1_State", "Output"},       {"seLogLF2_Mask", "ledLogLF2_State", "Output"},
        {"seLogLF3_Mask", "ledLogLF3_State", "Output"},       {"seLogLF4_Mask", "ledLogLF4_State", "Output"},
        {"seLogLF5_Mask", "ledLogLF5_State", "Output"},       {"seLogLF6_Mask", "ledLogLF6_State", "Output"},
        {"seLogTmrA_ResetTimeOut", "ledLogTmrA_State", "Output"},
        {"seLogTmrB_ResetTimeOut", "ledLogTmrB_State", "Output"},
        {"seLogRTC_StopMin", "ledLogRTC_State", "Output"},
        {"seLogCntrA_Limit", "ledLogCntrA_State", "Output"},   {"seLogCntrB_Limit", "ledLogCntrB_State", "Output"},
        {"comboxLogLatchA_ResetSig", "ledLogLatchA_State", "Output"},
        {"comboxLogLatchB_ResetSig", "ledLogLatchB_State", "Output"},
        {"seLogPulseGenPeriod", "ledLogPulseGen_State", "Output"},
    };
    for (const Below& b : below)
        if (QWidget* c = control(QString::fromLatin1(b.control)))
            ledRowBelow(c, leds.make(QString::fromLatin1(b.led), boxOf(c)), QString::fromLatin1(b.caption));

    // Beside the control they belong to: the warning levels and the relays.
    static const char* const beside[][2] = {
        {"comboxLogTC_WarnHiLev", "ledLogTC_WarnHiLevState"}, {"comboxLogTC_WarnHiHiLev", "ledLogTC_WarnHiHiLevState"},
        {"comboxLogRel1_InpSig", "ledLogRel1_State"},         {"comboxLogRel2_InpSig", "ledLogRel2_State"},
        {"comboxLogRel3_InpSig", "ledLogRel3_State"},         {"comboxLogRel4_InpSig", "ledLogRel4_State"},
    };
    for (const auto& b : beside)
        if (QWidget* c = control(QString::fromLatin1(b[0])))
            placeBeside(c, leds.make(QString::fromLatin1(b[1]), boxOf(c)));

    // The clock window: each minute beside its hour, as the time reads.
    static const char* const clock[][2] = {{"seLogRTC_StartHr", "seLogRTC_StartMin"},
                                           {"seLogRTC_StopHr", "seLogRTC_StopMin"}};
    for (const auto& pair : clock) {
        QWidget* hour = control(QString::fromLatin1(pair[0]));
        QWidget* minute = control(QString::fromLatin1(pair[1]));
        QWidget* unit = control(unitLabelName(pair[1]));
        QGroupBox* box = boxOf(hour);
        auto* g = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
        if (!g || !minute || !unit)
            continue;
        int row, col, rowSpan, colSpan;
        g->getItemPosition(g->indexOf(hour), &row, &col, &rowSpan, &colSpan);
        g->addWidget(minute, row, 4);
        g->addWidget(unit, row, 5);
    }

    // The comparators' seven band lamps under the limits, one line each: the lamp, its
    // caption and the user's description of that flag.
    struct Band {
        const char* led;
        const char* caption;
        const char* flag; // of the description label
    };
    static const Band bands[] = {{"HiHi", "High high", "HH"}, {"Hi", "High", "H"},       {"HiLo", "High low", "HL"},
                                 {"Between", "Between", "Bet"}, {"LoHi", "Low high", "LH"}, {"Lo", "Low", "L"},
                                 {"LoLo", "Low low", "LL"}};
    for (int c = 1; c <= 2; ++c) {
        QGroupBox* box = boxOf(control(QStringLiteral("seLogComp%1_LoLoLimit").arg(c)));
        auto* g = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
        if (!g)
            continue;
        auto* lamps = new QGridLayout;
        lamps->setHorizontalSpacing(6);
        lamps->setVerticalSpacing(1);
        int line = 0;
        for (const Band& b : bands) {
            TLed* led = leds.make(QStringLiteral("ledLogComp%1_%2").arg(c).arg(QLatin1String(b.led)), box);
            auto* caption = new QLabel(QString::fromLatin1(b.caption), box);
            caption->setObjectName(QStringLiteral("cap_") + led->objectName());
            auto* description = new QLabel(box);
            description->setObjectName(QStringLiteral("labelLogComp%1_%2").arg(c).arg(QLatin1String(b.flag)));
            lamps->addWidget(led, line, 0, Qt::AlignVCenter);
            lamps->addWidget(caption, line, 1);
            lamps->addWidget(description, line++, 2);
        }
        lamps->setColumnStretch(2, 1);
        g->addLayout(lamps, g->rowCount(), 0, 1, -1);
    }
}

// The names the signal descriptions find the element boxes by: the box that holds the
// first control named here.
void nameElementBoxes(TFrmMain& form)
{
    for (int n = 1; n <= 6; ++n)
        nameBoxOf(&form, qPrintable(QStringLiteral("seLogLF%1_Mask").arg(n)), QStringLiteral("groupboxLogLF%1").arg(n));
    static const char* const boxes[][2] = {
        {"seLogTmrA_ResetTimeOut", "groupboxLogTmrA"}, {"seLogTmrB_ResetTimeOut", "groupboxLogTmrB"},
        {"seLogRTC_StartHr", "groupboxLogRTC"},        {"seLogCntrA_Limit", "groupboxLogCounterA"},
        {"seLogCntrB_Limit", "groupboxLogCounterB"},   {"comboxLogLatchA_SetSig", "groupboxLogLatchA"},
        {"comboxLogLatchB_SetSig", "groupboxLogLatchB"}, {"seLogPulseGenDutyCyc", "groupboxLogPulseGen"},
        {"comboxLogComp1_InputPtr", "groupboxLogComp1"}, {"comboxLogComp2_InputPtr", "groupboxLogComp2"},
    };
    for (const auto& b : boxes)
        nameBoxOf(&form, b[0], QString::fromLatin1(b[1]));
}

// The description label of each input signal, beside its pick list (after the relay
// LEDs on the relay map page).
void placeInputDescriptions(TFrmMain& form)
{
    std::vector<std::pair<QString, QString>> beside; // pick list, description label
    for (int n = 1; n <= 6; ++n)
        for (QChar x : {'A', 'B', 'C', 'D'})
            beside.emplace_back(QStringLiteral("comboxLogLF%1_Inp%2_Sig").arg(n).arg(x),
                                QStringLiteral("labelLogLF%1Input%2").arg(n).arg(x));
    for (const QString x : {"A", "B"}) {
        beside.emplace_back("comboxLogTmr" + x + "_StartSig", "labelLogTmr" + x + "Start");
        beside.emplace_back("comboxLogTmr" + x + "_ResetSig", "labelLogTmr" + x + "Reset");
        beside.emplace_back("comboxLogCntr" + x + "_CountUpSig", "labelLogCntr" + x + "Up");
        beside.emplace_back("comboxLogCntr" + x + "_CountDownSig", "labelLogCntr" + x + "Down");
        beside.emplace_back("comboxLogCntr" + x + "_ResetCountSig", "labelLogCntr" + x + "Reset");
        beside.emplace_back("comboxLogLatch" + x + "_SetSig", "labelLogLatch" + x + "Set");
        beside.emplace_back("comboxLogLatch" + x + "_ResetSig", "labelLogLatch" + x + "Reset");
    }
    beside.emplace_back("comboxLogPulseGenInpSig", "labelLogPulseGenInp");
    for (int c = 1; c <= 2; ++c)
        beside.emplace_back(QStringLiteral("comboxLogComp%1_InputPtr").arg(c), QStringLiteral("labelLogComp%1_Inp").arg(c));
    for (int n = 1; n <= 4; ++n)
        beside.emplace_back(QStringLiteral("comboxLogRel%1_InpSig").arg(n),
                            QStringLiteral("labelLogSetIntRelConfRelay%1Desc").arg(n));
    for (const auto& [picker, label] : beside)
        if (QWidget* c = existingControl(&form, picker.toLatin1().constData()))
            placeDescription(c, label);
}

// One flag-mask page: the boxes of page 1 and of page 2 each in their own page group box,
// in group boxes by function group, every box with its LED copy beside it; below them the
// "<<" button, the page indicator and the ">>" button.
void buildMaskPage(TFrmMain& form, const MaskPage& m, const LedMaker& leds)
{
    QWidget* page = form.page(QString::fromLatin1(m.page));
    if (!page || existingControl(&form, m.pageBox[0]))
        return;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->setSpacing(4);

    // Where each group box stands: its page, its column on that page, and the columns of
    // boxes inside it. Four columns fill page 1 at the window's minimum size.
    using G = FlagWords::Group;
    struct Place {
        G group;
        int page, column, innerColumns;
    };
    static constexpr Place places[] = {
        {G::Load, 0, 0, 1},   {G::Voltage, 0, 1, 1}, {G::Earth, 0, 1, 1}, {G::CustomTrips, 0, 1, 1},
        {G::Switchgear, 0, 2, 1}, {G::System, 0, 2, 1}, {G::Analog, 0, 3, 2}, {G::Rtd, 0, 3, 2},
        {G::Ansi77, 1, 0, 2},
    };

    QVBoxLayout* columns[2][4] = {};
    for (int p = 0; p < 2; ++p) {
        auto* pageBox = new QGroupBox(QString::fromLatin1(m.caption), page);
        pageBox->setObjectName(QString::fromLatin1(m.pageBox[p]));
        auto* row = new QHBoxLayout(pageBox);
        row->setContentsMargins(6, 4, 6, 4);
        row->setSpacing(8);
        for (int c = 0; c < (p == 0 ? 4 : 1); ++c) {
            columns[p][c] = new QVBoxLayout;
            columns[p][c]->setSpacing(4);
            row->addLayout(columns[p][c]);
        }
        row->addStretch(1);
        outer->addWidget(pageBox, 1);
        if (p == 1)
            pageBox->hide();
    }

    for (const Place& place : places) {
        const char* caption = maskGroupCaption(place.group);
        std::vector<const SettingDef*> rows;
        for (const SettingDef& d : logicSettings())
            if (QByteArray(d.page) == m.page && d.kind == SettingKind::Check && QByteArray(d.group) == caption)
                rows.push_back(&d);
        QVBoxLayout* column = columns[place.page][place.column];
        auto* box = new QGroupBox(QString::fromLatin1(caption), column->parentWidget());
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(6, 2, 6, 2);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(0);
        int shown = 0;
        for (const SettingDef* d : rows)
            shown += (d->flags & SettingFlag::Hidden) ? 0 : 1;
        const int perColumn = (shown + place.innerColumns - 1) / place.innerColumns;
        int i = 0;
        for (const SettingDef* d : rows) {
            auto* check = qobject_cast<TCheckBox*>(existingControl(&form, d->name));
            if (check)
                check->setParent(box);
            else
                check = qobject_cast<TCheckBox*>(createSettingControl(*d, box));
            // The LED copy of the box's function ("checkboxLog" + stem + suffix).
            const QByteArray name(d->name);
            const QString ledName = QStringLiteral("ledLog") +
                                    QString::fromLatin1(name.mid(11, name.size() - 11 - int(qstrlen(m.suffix)))) +
                                    QString::fromLatin1(m.suffix);
            TLed* led = leds.isCopy(ledName) ? leds.make(ledName, box) : nullptr;
            const int r = i % perColumn, c = 2 * (i / perColumn);
            if (led)
                grid->addWidget(led, r, c, Qt::AlignVCenter);
            grid->addWidget(check, r, c + 1);
            if (d->flags & SettingFlag::Hidden) {
                // A hidden box keeps its LED hidden with it.
                check->hide();
                if (led)
                    led->hide();
            } else {
                ++i;
            }
        }
        column->addWidget(box);
    }
    for (auto& pageColumns : columns)
        for (QVBoxLayout* c : pageColumns)
            if (c)
                c->addStretch(1);

    auto* nav = new QHBoxLayout;
    auto* prev = new QPushButton(QStringLiteral("<<"), page);
    prev->setObjectName(QString::fromLatin1(m.prev));
    prev->setEnabled(false);
    auto* indicator = new QLabel(pageText(1), page);
    indicator->setObjectName(QString::fromLatin1(m.indicator));
    auto* next = new QPushButton(QStringLiteral(">>"), page);
    next->setObjectName(QString::fromLatin1(m.next));
    nav->addStretch(1);
    nav->addWidget(prev);
    nav->addWidget(indicator);
    nav->addWidget(next);
    nav->addStretch(1);
    outer->addLayout(nav);

    const bool alarm = m.base == AlarmMaskBase;
    for (QPushButton* b : {prev, next})
        QObject::connect(b, &QPushButton::clicked, &form, alarm ? &TFrmMain::butPanAlarmMask_NextPageClickClick
                                                                 : &TFrmMain::butPanTripMask_NextPageClick);
}

} // namespace

void buildLogicSettingPages(TFrmMain& form)
{
    layoutSettingRows(&form, logicSettings(), [&form](const char* name) { return form.page(QString::fromLatin1(name)); });
    {
        const ExistingControls existing(&form);
        const LedMaker leds(&form);
        // Each signal's description follows its invert box, which goes without text as designed.
        for (const SettingDef& d : logicSettings())
            if (d.kind == SettingKind::Signal && d.invertName)
                compactSignalRow(&form, d);
        placeStateLeds(form, leds);
        placeInputDescriptions(form);
        nameElementBoxes(form);
        for (const MaskPage& m : MaskPages)
            buildMaskPage(form, m, leds);
    }
    // Every control of the group exists now: look them up once, at start.
    SettingControls::of(&form).rescan();
    SettingControls::of(&form).bind(logicSettings());
}

void logicpage::switchMaskPage(TFrmMain& form, const MaskPage& m)
{
    SettingControls& controls = SettingControls::of(&form);
    QWidget* page1 = controls.widget(m.pageBox[0]);
    QWidget* page2 = controls.widget(m.pageBox[1]);
    QWidget* prev = controls.widget(m.prev);
    QWidget* next = controls.widget(m.next);
    auto* indicator = controls.get<QLabel>(m.indicator);
    if (!page1 || !page2 || !prev || !next || !indicator)
        return;
    const bool toSecond = qv::Visible(page1);
    page1->setVisible(!toSecond);
    next->setEnabled(!toSecond);
    page2->setVisible(toSecond);
    prev->setEnabled(toSecond);
    indicator->setText(pageText(toSecond ? 2 : 1));
}

void TFrmMain::butPanAlarmMask_NextPageClickClick() { logicpage::switchMaskPage(*this, MaskPages[0]); }
void TFrmMain::butPanTripMask_NextPageClick() { logicpage::switchMaskPage(*this, MaskPages[1]); }

void TFrmMain::UpdateLogicSettingPages() { decodeGroup(this, logicSettings()); }
