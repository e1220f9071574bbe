// Pages and decoders of the starter, RTD, analog module and I/O module groups.
#include "settings/expansionpages.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QGridLayout>
#include <array>
#include <map>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/expansionsettings.h"
#include "core/protblock.h"
#include "cycle/livelayout.h"
#include "settings/compiler.h"
#include "settings/decode.h"
#include "settings/pagebuilder.h"
#include "settings/settingcontrols.h"
#include "widgets/controls.h"
#include "widgets/led.h"

namespace {

// The group box a row stands in, after the layout.
QGroupBox* boxOf(TFrmMain& form, const char* controlName)
{
    QWidget* w = SettingControls::of(&form).widget(controlName);
    return w ? qobject_cast<QGroupBox*>(w->parentWidget()) : nullptr;
}

void nameBox(TFrmMain& form, const char* controlName, const QString& boxName)
{
    if (QGroupBox* box = boxOf(form, controlName))
        box->setObjectName(boxName);
}

// The controls of one RTD channel, looked up once.
struct RtdChannel {
    TComboBox* type = nullptr;
    std::array<TSpinEdit*, 4> level{};
    std::array<QLabel*, 4> unit{};
};

// Channel n's controls, looked up on the first call for a window.
const RtdChannel& rtdChannel(TFrmMain& form, int n)
{
    static QPointer<TFrmMain> owner;
    static std::array<RtdChannel, rtd::Channels> channels;
    if (owner != &form) {
        owner = &form;
        SettingControls& controls = SettingControls::of(&form);
        for (int k = 1; k <= rtd::Channels; ++k) {
            RtdChannel& c = channels[std::size_t(k - 1)];
            c.type = controls.get<TComboBox>(rtd::typeName(k).c_str());
            for (rtd::Level l : rtd::Levels) {
                c.level[std::size_t(l)] = controls.get<TSpinEdit>(rtd::levelName(k, l).c_str());
                c.unit[std::size_t(l)] = controls.get<QLabel>(rtd::unitLabelName(k, l).c_str());
            }
        }
    }
    return channels[std::size_t(n - 1)];
}

// Lays the rows of each of their group boxes out across the box: every line of controls
// under a line of their captions, each control followed by its unit. `lineOf` gives a row's
// line in its box.
void layoutAcross(TFrmMain& form, std::span<const SettingDef> rows, int (*lineOf)(const SettingDef&))
{
    const ExistingControls existing(&form);
    QGroupBox* box = nullptr;
    const char* group = nullptr;
    std::map<int, QGridLayout*> lines; // each line its own grid: its columns fit its controls
    std::map<int, int> nextColumn;
    for (const SettingDef& d : rows) {
        if (!box || d.group != group) {
            group = d.group;
            box = settingGroupBox(form.page(QString::fromLatin1(d.page)), QString::fromUtf8(d.group));
            lines.clear();
            nextColumn.clear();
        }
        const int line = lineOf(d);
        QGridLayout*& grid = lines[line];
        if (!grid) {
            grid = new QGridLayout;
            grid->setHorizontalSpacing(4);
            grid->setVerticalSpacing(1);
            qobject_cast<QGridLayout*>(box->layout())->addLayout(grid, line, 0, Qt::AlignLeft);
        }
        const int column = nextColumn[line];
        nextColumn[line] += 2;
        QWidget* control = existingControl(&form, d.name);
        if (control)
            control->setParent(box);
        else
            control = createSettingControl(d, box);
        if (auto* picker = qobject_cast<QComboBox*>(control); picker && d.kind == SettingKind::Lookup) {
            picker->setMinimumContentsLength(18);
            picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        }
        auto* caption = new QLabel(QString::fromUtf8(d.caption), box);
        caption->setObjectName(captionLabelName(d.name));
        caption->setBuddy(control);
        grid->addWidget(caption, 0, column, 1, 2);
        grid->addWidget(control, 1, column);
        if (d.unit && *d.unit) {
            auto* unit = new QLabel(QString::fromUtf8(d.unit), box);
            unit->setObjectName(unitLabelName(d.name));
            grid->addWidget(unit, 1, column + 1);
            grid->setColumnMinimumWidth(column + 1, unit->sizeHint().width() + 6);
        }
        control->show();
    }
    SettingControls::rescanOf(&form);
}

// RTD channel: type, connection and trip delay, then the four levels.
int rtdLine(const SettingDef& d) { return d.kind == SettingKind::Spin && (d.flags & SettingFlag::SensorLevel) ? 1 : 0; }

// Analog channel: the high levels and trip delay, then the low levels and offset; output
// control: type and source, then the limits and the rate of change.
int analogLine(const SettingDef& d)
{
    const QByteArray name(d.name);
    return name.contains("_Lo") || name.endsWith("_Offset") || name.endsWith("Limit") || name.contains("_ROC_") ? 1 : 0;
}

// Sets a box's run of check boxes in `columns` columns.
void checksInColumns(QGroupBox* box, int columns)
{
    auto* grid = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
    if (!grid)
        return;
    const auto checks = box->findChildren<TCheckBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* run = new QGridLayout;
    run->setHorizontalSpacing(12);
    run->setVerticalSpacing(3);
    const int perColumn = int((checks.size() + columns - 1) / columns);
    for (int i = 0; i < int(checks.size()); ++i) {
        grid->removeWidget(checks[i]);
        run->addWidget(checks[i], i % perColumn, i / perColumn);
    }
    grid->addLayout(run, grid->rowCount(), 0, 1, -1);
}

} // namespace

void applyRtdTypeRule(TFrmMain& form, int n)
{
    const RtdChannel& c = rtdChannel(form, n);
    if (!c.type)
        return;
    const rtd::TypeRule rule = rtd::typeRule(c.type->currentIndex());
    if (!rule.known)
        return;
    for (rtd::Level l : rtd::Levels) {
        TSpinEdit* e = c.level[std::size_t(l)];
        if (!e)
            continue;
        e->setEnabled(rule.enabled(l));
        e->setSingleStep(rule.step);
        e->setMaxLength(rule.maxLength);
        // The new range keeps the value, brought within it.
        if (e->MinValue() != rule.min || e->MaxValue() != rule.max)
            e->setBounds(rule.min, rule.max);
        int forced = 0;
        if (rule.forced(l, &forced))
            e->setValueClamped(forced);
        if (QLabel* unit = c.unit[std::size_t(l)]; unit && unit->text() != QLatin1String(rule.unit))
            unit->setText(QString::fromLatin1(rule.unit));
    }
}

void buildExpansionSettingPages(TFrmMain& form)
{
    layoutSettingRows(&form, expansionSettings(),
                      [&form](const char* name) { return form.page(QString::fromLatin1(name)); });
    SettingControls& controls = SettingControls::of(&form);
    // The RTD and analog channels are laid out across their boxes, so the pages fit the window.
    layoutAcross(form, rtdSettings(), rtdLine);
    layoutAcross(form, analogSettings(), analogLine);
    checksInColumns(boxOf(form, "checkboxAna1_InpWarnEn"), 2);
    // The starter page's 28 signal pickers: narrower lists, so the page fits with its
    // invert boxes labelled as on every other page.
    for (const SettingDef& d : starterSettings())
        if (d.kind == SettingKind::Signal)
            narrowPickList(controls.get<QComboBox>(d.name), 9);
    // Relays 5 to 8 keep room for their LED and description.
    {
        const ExistingControls existing(&form);
        for (const SettingDef& d : ioModuleSettings())
            if (d.kind == SettingKind::Signal)
                compactSignalRow(&form, d);
    }
    // The page areas flow their boxes again now that the boxes laid out here are full.
    for (const char* page : {"panRTD4_Config", "panRTD8_Config", protpage::PageAnalog, "panStarterConfig"})
        if (QWidget* p = form.page(QString::fromLatin1(page)))
            if (auto* any = p->findChild<QGroupBox*>())
                settingGroupBox(p, any->title());
    // Every control of the groups exists now: look them up once, at start.
    for (auto group : {starterSettings(), rtdSettings(), analogSettings(), ioModuleSettings()})
        controls.bind(group);

    // The designed names of the boxes and labels the layout made.
    for (int n = 1; n <= rtd::Channels; ++n) {
        nameBox(form, rtd::typeName(n).c_str(), QStringLiteral("groupboxProtRTD%1").arg(n));
        for (rtd::Level l : rtd::Levels)
            if (auto* unit = controls.get<QLabel>(qPrintable(unitLabelName(rtd::levelName(n, l).c_str()))))
                unit->setObjectName(QString::fromStdString(rtd::unitLabelName(n, l)));
    }
    static const char* const analogBoxes[][2] = {
        {"seAnaConfAnaIn1_HiTripLev", "groupboxAnaIn1"},
        {"seAnaConfAnaIn2_HiTripLev", "groupboxAnaIn2"},
        {"seAnaConfAnaOut1_HiTripLev", "groupboxAnaOut1"},
        {"seAnaConfAnaOut2_HiTripLev", "groupboxAnaOut2"},
    };
    for (const auto& b : analogBoxes)
        nameBox(form, b[0], QString::fromLatin1(b[1]));
    // The feeder switching box is hidden as designed; its controls are loaded and compiled.
    if (QGroupBox* feeder = boxOf(form, "seStartVoltDiff"))
        feeder->hide();

    // The state of relays 5 to 8, mirrored from the live relay LEDs, beside each relay's
    // signal, and after it the user's description of the relay.
    for (int n = 5; n <= 8; ++n) {
        const QString name = QStringLiteral("ledIO_ModRel%1_State").arg(n);
        QWidget* picker = controls.widget(qPrintable(QStringLiteral("comboxIO_ModRel%1_InpSig").arg(n)));
        if (!picker || form.findChild<TLed*>(name))
            continue;
        auto* led = new TLed(picker->parentWidget(), live::Aqua);
        led->setObjectName(name);
        led->setToolTip(QStringLiteral("Relay %1 state").arg(n));
        placeBeside(picker, led);
        placeDescription(picker, QStringLiteral("labelLogSetIOModRelay%1Desc").arg(n));
    }

    // The sensor-type handlers run when the user picks a type.
    static void (TFrmMain::*const handlers[rtd::Channels])() = {
        &TFrmMain::comboxRTD4_RTD1_TypeChange,  &TFrmMain::comboxRTD4_RTD2_TypeChange,
        &TFrmMain::comboxRTD4_RTD3_TypeChange,  &TFrmMain::comboxRTD4_RTD4_TypeChange,
        &TFrmMain::comboxRTD8_RTD5_TypeChange,  &TFrmMain::comboxRTD8_RTD6_TypeChange,
        &TFrmMain::comboxRTD8_RTD7_TypeChange,  &TFrmMain::comboxRTD8_RTD8_TypeChange,
        &TFrmMain::comboxRTD8_RTD9_TypeChange,  &TFrmMain::comboxRTD8_RTD10_TypeChange,
        &TFrmMain::comboxRTD8_RTD11_TypeChange, &TFrmMain::comboxRTD8_RTD12_TypeChange,
    };
    for (int n = 1; n <= rtd::Channels; ++n)
        if (auto* type = controls.get<TComboBox>(rtd::typeName(n).c_str()))
            QObject::connect(type, &TComboBox::Change, &form, handlers[n - 1]);
}

void TFrmMain::comboxRTD4_RTD1_TypeChange() { applyRtdTypeRule(*this, 1); }
void TFrmMain::comboxRTD4_RTD2_TypeChange() { applyRtdTypeRule(*this, 2); }
void TFrmMain::comboxRTD4_RTD3_TypeChange() { applyRtdTypeRule(*this, 3); }
void TFrmMain::comboxRTD4_RTD4_TypeChange() { applyRtdTypeRule(*this, 4); }
void TFrmMain::comboxRTD8_RTD5_TypeChange() { applyRtdTypeRule(*this, 5); }
void TFrmMain::comboxRTD8_RTD6_TypeChange() { applyRtdTypeRule(*this, 6); }
void TFrmMain::comboxRTD8_RTD7_TypeChange() { applyRtdTypeRule(*this, 7); }
void TFrmMain::comboxRTD8_RTD8_TypeChange() { applyRtdTypeRule(*this, 8); }
void TFrmMain::comboxRTD8_RTD9_TypeChange() { applyRtdTypeRule(*this, 9); }
void TFrmMain::comboxRTD8_RTD10_TypeChange() { applyRtdTypeRule(*this, 10); }
void TFrmMain::comboxRTD8_RTD11_TypeChange() { applyRtdTypeRule(*this, 11); }
void TFrmMain::comboxRTD8_RTD12_TypeChange() { applyRtdTypeRule(*this, 12); }

void TFrmMain::UpdateStarterSettingPage() { decodeGroup(this, starterSettings()); }

void TFrmMain::UpdateAnaSettingPage() { decodeGroup(this, analogSettings()); }

void TFrmMain::UpdateIO_ModSettingPage() { decodeGroup(this, ioModuleSettings()); }

void TFrmMain::UpdateRTD_SettingPage()
{
    if (!FrmDataHandler)
        return;
    const TRegisterImage& img = FrmDataHandler->ModbusFuncRx0x03;
    // Types, connections and trip delays by their rows (the levels are left to the rule below).
    decodeGroup(this, rtdSettings());
    // Each channel's type decides the range its levels are read against: the rule runs
    // before the levels are loaded.
    for (int n = 1; n <= rtd::Channels; ++n) {
        applyRtdTypeRule(*this, n);
        const RtdChannel& c = rtdChannel(*this, n);
        const int type = c.type ? c.type->currentIndex() : -1;
        const rtd::TypeRule rule = rtd::typeRule(type);
        if (!rule.known)
            continue;
        for (rtd::Level l : rtd::Levels) {
            TSpinEdit* e = c.level[std::size_t(l)];
            if (!e)
                continue;
            int forced = 0;
            if (rule.forced(l, &forced)) {
                // Set by the type (the rule above), never from the image: a red left by an
                // earlier read goes.
                qv::setColour(e, qv::Colour::Normal);
                continue;
            }
            idiom::spin(e, rtd::levelValue(type, img.u8(std::size_t(rtd::levelOffset(n, l)))),
                        rtd::levelDefault(type, l), false, rule.step);
        }
    }
}

void compile::sensorLevel(Context& c, const SettingDef& row, TSpinEdit* box, const QComboBox* type)
{
    // Judged by the type chosen now, whatever limits the edit happens to hold.
    const int index = type ? type->currentIndex() : -1;
    const rtd::TypeRule rule = rtd::compileRule(index);
    const std::optional<qint64> v = box->textNumber();
    if (!v || *v < rule.min || *v > rule.max) {
        c.fail(box, firstLine(row));
        return;
    }
    // Ohm levels are kept in tens: a value between the tens would be cut, so it is refused.
    if (*v % rule.step != 0) {
        c.fail(box, secondLine(row));
        return;
    }
    c.store(row.offset, 1, quint64(rtd::levelByte(index, int(*v))));
    c.pass(box);
}
