// Hand-written parts of the protection pages of family A: the neutral settings box of the CT
// module page and its model rule, and the MLC estimate labels beside the MLC levels.
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>

#include "app/mainform.h"
#include "core/protblock.h"
#include "settings/decode.h"
#include "settings/pagebuilder.h"
#include "settings/protpages.h"
#include "settings/settingcontrols.h"

namespace {

using namespace protpage;
constexpr const char* NeutralBoxName = "gb_CTMB1_Conf_IN";
constexpr const char* NeutralBoxCaption = " CTMB1 50N/50N Neutral settings ";
} // namespace

void prepareProtPagesA(TFrmMain&) {}

void finishProtPagesA(TFrmMain& form)
{
    // The neutral settings box stands on the CT module page below the load and voltage
    // settings, hidden until a model 21 relay is read.
    if (QWidget* page = form.page(PageCtModule)) {
        QGroupBox* box = settingGroupBox(page, QString::fromLatin1(NeutralBoxCaption));
        box->setObjectName(NeutralBoxName);
        box->hide();
    }

    // The CT module page's boxes stand in one frame.
    if (QWidget* page = form.page(PageCtModule))
        framePage(page, QStringLiteral(" CTMB configuration "))->setObjectName(QStringLiteral("%1_frame").arg(PageCtModule));

    // The power and current estimates of the two MLC levels, beside their spin edits.
    static const char* const estimates[][2] = {
        {"seProtCTMB1_MLC1_Lev", "labProtCTMB1_ConfigMLC1_kWCalc"},
        {"seProtCTMB1_MLC2_Lev", "labProtCTMB1_ConfigMLC2_kWCalc"},
    };
    for (const auto& e : estimates) {
        QWidget* level = form.findChild<QWidget*>(e[0]);
        if (!level || form.findChild<QLabel*>(e[1]))
            continue;
        auto* label = new QLabel(QStringLiteral("0 kWatt"), level->parentWidget());
        label->setObjectName(e[1]);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("000.0 kW @ 0000.0 kA")));
        placeBeside(level, label);
    }

    // The ANSI 50N page: a note for relays without neutral current protection, and the two
    // neutral boxes the model view shows in its place on model 21 (hidden at start).
    if (QWidget* page = form.page(PageAnsi50N); page && !form.findChild<QLabel*>("LabPanANSI50N_NotQuorvanCore")) {
        auto* note = new QLabel(QStringLiteral("NOT A Quorvan Core FEATURE."));
        note->setObjectName("LabPanANSI50N_NotQuorvanCore");
        QFont f = note->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 4);
        note->setFont(f);
        note->setAlignment(Qt::AlignCenter);
        QGroupBox* curve = settingGroupBox(page, QStringLiteral(" ANSI 50N/51N TInstand/Timed curve "));
        curve->setObjectName("GrpBox_panANSI50N_ILN_Curve");
        curve->setMinimumSize(300, 120);
        curve->hide();
        QGroupBox* neutral = settingGroupBox(page, QStringLiteral(" CTMB1 50N/50N Neutral settings "));
        neutral->setObjectName("GrpBox_panANSI50N_ILN_CTMB1");
        neutral->setMinimumSize(300, 120);
        neutral->hide();
        // The note stands above the boxes, outside the columns of group boxes.
        auto* l = qobject_cast<QBoxLayout*>(page->layout());
        if (l) {
            note->setParent(page);
            l->insertWidget(0, note);
        } else {
            note->setParent(page);
            note->setGeometry(16, 16, 500, 40);
        }
    }
}

void applyProtModelRulesA(TFrmMain& form, uint16_t productId, uint16_t)
{
    // The neutral settings exist on model 21 only; other models leave the box as it is.
    QWidget* box = SettingControls::of(&form).widget(NeutralBoxName);
    if (!box)
        return;
    QWidget* const set[] = {box};
    switch (productId) {
    case 19:
    case 20: showSet(set, false); break;
    case 21: showSet(set, true); break;
    default: break;
    }
}
