#include "settings/statspages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "app/mainform.h"
#include "core/messagetypes.h"
#include "core/settingstable.h"
#include "link/comms.h"
#include "settings/compiler.h"
#include "settings/decode.h"
#include "settings/pagebuilder.h"
#include "settings/settingcontrols.h"
#include "widgets/controls.h"

namespace {

// Characters an 8-character field shows without scrolling.
constexpr int TextFieldChars = 12;

void fitTextEdits(SettingControls& controls, std::span<const SettingDef> rows)
{
    for (const SettingDef& d : rows) {
        auto* e = controls.get<QLineEdit>(d.name);
        if (!e)
            continue;
        const int chars = d.length > 8 ? d.length + 4 : TextFieldChars;
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('W')) * chars / 2 + 16);
    }
}

} // namespace

void buildStatsAndDescPages(TFrmMain& form)
{
    auto pageOf = [&form](const char* name) { return form.page(QString::fromLatin1(name)); };
    layoutSettingRows(&form, statisticsSettings(), pageOf);
    layoutSettingRows(&form, calibrationSettings(), pageOf);
    layoutSettingRows(&form, descriptionSettings(), pageOf);
    SettingControls& controls = SettingControls::of(&form);

    // Before anything is read the delays show 10 minutes (a stored value out of range shows 60).
    for (const SettingDef& d : statisticsSettings())
        if (d.kind == SettingKind::Spin && d.readWidth == Width::Byte)
            if (auto* e = controls.get<TSpinEdit>(d.name))
                e->setValueClamped(10);

    // The calibration page: both boxes carry one caption; the factors get their " 0 " labels.
    if (QWidget* page = form.page("panCalibration")) {
        QGroupBox* factors = settingGroupBox(page, QString::fromLatin1(CalFactorGroup));
        factors->setTitle(QString::fromLatin1(CalCodeGroup));
        for (const char* n : {"IL1", "IL2", "IL3", "VL1", "VL2", "VL3", "EL"}) {
            QWidget* e = controls.widget(("seditCal_" + QByteArray(n)).constData());
            if (!e)
                continue;
            auto* label = new QLabel(QStringLiteral(" 0 "), factors);
            label->setObjectName(QStringLiteral("lblCal_") + QLatin1String(n));
            placeBeside(e, label);
        }
    }
    fitTextEdits(controls, descriptionSettings());

    controls.bind(statisticsSettings());
    controls.bind(calibrationSettings());
    controls.bind(descriptionSettings());
}

void TFrmMain::UpdateStatsSettingPage() { decodeGroup(this, statisticsSettings()); }

void TFrmMain::UpdateCalibrationPage() { decodeGroup(this, calibrationSettings()); }

void TFrmMain::UpdateDescSettingPage() { decodeGroup(this, descriptionSettings()); }

// ---------------------------------------------------------------- compile side

std::span<const compile::Extra> compile::statisticsExtras()
{
    // Bytes 10005-10007 are no setting of the page: the relay's own, written back as read.
    static constexpr Extra extras[] = {{Extra::Kind::Copy, 10005, 3, 0, true}};
    return extras;
}

void compile::statsResetRequest(TRegisterImage& write)
{
    const quint16 mask = write.u16(StatsResetMask) & StatsResetBits;
    write.setU16(StatsResetPrefixAt, mask ? StatsResetPrefixWord : 0);
    write.setU16(StatsResetMask, mask);
}

// ---------------------------------------------------------------- one-shot reset

namespace {

// The reset boxes a write handed to the link asked for, until the relay takes the block.
class StatsResetOneShot : public QObject {
public:
    static StatsResetOneShot& of(TFrmMain& form)
    {
        if (auto* s = form.findChild<StatsResetOneShot*>("qvStatsResetOneShot", Qt::FindDirectChildrenOnly))
            return *s;
        return *new StatsResetOneShot(form);
    }

    void arm(quint16 mask)
    {
        pending_ = mask;
        if (FrmComms && !watched_) {
            watched_ = FrmComms;
            connect(FrmComms, &TFrmComms::replyTaken, this, [this](CommsMessType code) { replyTaken(code); });
        }
    }

private:
    explicit StatsResetOneShot(TFrmMain& form) : QObject(&form), form_(form)
    {
        setObjectName("qvStatsResetOneShot");
    }

    void replyTaken(CommsMessType code)
    {
        const MessTypeDef* def = msg::find(code);
        if (!pending_ || !def || def->request != &BlockRequestFlags::WriteStatSettingBlock0)
            return;
        // The relay has the request: untick what asked for it (a box ticked since stays).
        SettingControls& controls = SettingControls::of(&form_);
        for (const SettingDef& d : statisticsSettings())
            if (d.kind == SettingKind::Check && d.offset == StatsResetMask && (pending_ >> d.bit) & 1u)
                if (auto* box = controls.get<TCheckBox>(d.name))
                    box->setCheckedSilently(false);
        pending_ = 0;
    }

    TFrmMain& form_;
    quint16 pending_ = 0;
    QPointer<TFrmComms> watched_;
};

} // namespace

void statsResetHandedToLink(TFrmMain& form, quint16 mask)
{
    StatsResetOneShot::of(form).arm(mask & StatsResetBits);
}
