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

#include "app/datahandler.h"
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

// Mask boxes per column inside a mask group box before it opens another column, and the
// height a column of mask group boxes may take on a mask page at the window's minimum size.
constexpr int MaskRowsPerColumn = 12;
constexpr int MaskColumnHeight = 470;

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

    TLed* make(const QString& name, QWidget* parent) const
    {
        if (auto* existing = qobject_cast<TLed*>(existingControl(form_, name.toLatin1().constData())))
            return existing;
        auto* source = qobject_cast<TLed*>(existingControl(form_, sources_.value(name).toLatin1().constData()));
        auto* led = new TLed(parent, source ? source->onColour() : live::Aqua);
        led->setObjectName(name);
        led->setToolTip(name);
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

    // The comparators' seven band lamps, in a row under the limits.
    static const char* const bands[][2] = {{"HiHi", "High high"}, {"Hi", "High"},     {"HiLo", "High low"},
                                           {"Between", "Between"}, {"LoHi", "Low high"}, {"Lo", "Low"},
                                           {"LoLo", "Low low"}};
    for (int c = 1; c <= 2; ++c) {
        QGroupBox* box = boxOf(control(QStringLiteral("seLogComp%1_LoLoLimit").arg(c)));
        auto* g = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
        if (!g)
            continue;
        auto* lamps = new QGridLayout;
        lamps->setHorizontalSpacing(6);
        lamps->setVerticalSpacing(1);
        for (int i = 0; i < 7; ++i) {
            TLed* led = leds.make(QStringLiteral("ledLogComp%1_%2").arg(c).arg(QLatin1String(bands[i][0])), box);
            auto* label = new QLabel(QString::fromLatin1(bands[i][1]), box);
            label->setObjectName(QStringLiteral("cap_") + led->objectName());
            lamps->addWidget(led, 0, i, Qt::AlignHCenter);
            lamps->addWidget(label, 1, i, Qt::AlignHCenter);
        }
        g->addLayout(lamps, g->rowCount(), 0, 1, -1);
    }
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

    // The rows of this page's boxes, in table order, by page and group box.
    struct Group {
        const char* caption;
        std::vector<const SettingDef*> rows;
    };
    std::vector<Group> groups[2];
    const std::string suffix = m.suffix;
    for (const SettingDef& d : logicSettings()) {
        if (QByteArray(d.page) != m.page || d.kind != SettingKind::Check)
            continue;
        const int p = QByteArray(d.group) == maskGroupCaption(FlagWords::Group::Ansi77) ? 1 : 0;
        auto& list = groups[p];
        auto g = std::find_if(list.begin(), list.end(), [&](const Group& x) { return QByteArray(x.caption) == d.group; });
        if (g == list.end())
            g = list.insert(list.end(), Group{d.group, {}});
        g->rows.push_back(&d);
    }

    for (int p = 0; p < 2; ++p) {
        auto* pageBox = new QGroupBox(QString::fromLatin1(m.caption), page);
        pageBox->setObjectName(QString::fromLatin1(m.pageBox[p]));
        auto* columns = new QHBoxLayout(pageBox);
        columns->setContentsMargins(6, 4, 6, 4);
        columns->setSpacing(8);
        QVBoxLayout* column = nullptr;
        int used = 0;
        for (const Group& g : groups[p]) {
            auto* box = new QGroupBox(QString::fromLatin1(g.caption), pageBox);
            auto* grid = new QGridLayout(box);
            grid->setContentsMargins(6, 2, 6, 2);
            grid->setHorizontalSpacing(4);
            grid->setVerticalSpacing(1);
            const int n = int(g.rows.size());
            const int cols = (n + MaskRowsPerColumn - 1) / MaskRowsPerColumn;
            const int perCol = (n + cols - 1) / cols;
            int i = 0;
            for (const SettingDef* d : g.rows) {
                auto* check = qobject_cast<TCheckBox*>(existingControl(&form, d->name));
                if (!check) {
                    check = qobject_cast<TCheckBox*>(createSettingControl(*d, box));
                } else {
                    check->setParent(box);
                }
                // A hidden box keeps its LED hidden with it.
                const std::string name = d->name;
                const QString ledName = QStringLiteral("ledLog") +
                                        QString::fromStdString(name.substr(11, name.size() - 11 - suffix.size())) +
                                        QString::fromLatin1(m.suffix);
                const bool mirrored = std::any_of(statusLedMirrorPairs().begin(), statusLedMirrorPairs().end(),
                                                  [&](const MirrorPair& mp) { return mp.copy == ledName; });
                TLed* led = mirrored ? leds.make(ledName, box) : nullptr;
                const int r = i % perCol, c = 2 * (i / perCol);
                if (led)
                    grid->addWidget(led, r, c, Qt::AlignVCenter);
                grid->addWidget(check, r, c + 1);
                if (d->flags & SettingFlag::Hidden) {
                    check->hide();
                    if (led)
                        led->hide();
                } else {
                    ++i;
                }
            }
            const int h = box->sizeHint().height();
            if (!column || (used > 0 && used + h > MaskColumnHeight)) {
                if (column)
                    column->addStretch(1);
                column = new QVBoxLayout;
                column->setSpacing(4);
                columns->addLayout(column);
                used = 0;
            }
            column->addWidget(box);
            used += h + 4;
        }
        if (column)
            column->addStretch(1);
        columns->addStretch(1);
        outer->addWidget(pageBox, 1);
        if (p == 1)
            pageBox->hide();
    }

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
        placeStateLeds(form, leds);
        for (const MaskPage& m : MaskPages)
            buildMaskPage(form, m, leds);
    }
    // Every control of the group exists now: look them up once, at start.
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

void TFrmMain::UpdateLogicSettingPages()
{
    if (!FrmDataHandler)
        return;
    const TFrmDataHandler& data = *FrmDataHandler;
    decodeRows(SettingControls::of(this).bind(logicSettings()), data.ModbusFuncRx0x03, data.lookUp());
}
