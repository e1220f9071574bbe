// The live current and power texts and the ANSI 50N model view, run by the main cycle on
// every tick whether the port is open or not.
#include <QLabel>
#include <QPointer>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/currenttexts.h"
#include "widgets/controls.h"
#include "widgets/livememo.h"
#include "widgets/lookupmisses.h"

namespace {

// The controls the texts go to, found once per main window.
struct Targets {
    // Held through QPointer, so once the window is destroyed the cache no longer matches and the
    // controls are looked up again.
    QPointer<TFrmMain> form;
    TLiveMemo* phaseValue[3] = {};
    QLabel* phaseUnit[3] = {};
    TLiveMemo* neutral = nullptr;
    QLabel* maxLoadCaption = nullptr;
    TLiveMemo* maxLoadValue = nullptr;
    TSpinEdit* mlcLevel[2] = {};
    QLabel* mlcEstimate[2] = {};
    TComboBox* ctModal = nullptr;
    TSpinEdit* primRatio = nullptr;
    TSpinEdit* secRatio = nullptr;
    TSpinEdit* lineVoltage = nullptr;
    QWidget* ansi50NLabel = nullptr;
    QWidget* ansi50NCurve = nullptr;
    QWidget* ansi50NNeutral = nullptr;
};

// The cache is static and tied to one window. On the first call for a window, every pointer is
// cleared and each control is found again by object name. A control that is not found stays null
// and is reported through qv::noteIfMissing, and every use below checks for null.
Targets& targets(TFrmMain* form)
{
    static Targets t;
    if (t.form == form)
        return t;
    t = Targets{};
    t.form = form;
    // The searched class comes from the pointer's own type, so findChild returns a control only if
    // it is of exactly that class.
    auto find = [form](auto*& ptr, const QString& name) {
        ptr = qv::noteIfMissing(form->findChild<std::remove_reference_t<decltype(*ptr)>*>(name), name);
    };
    for (int k = 0; k < 3; ++k) {
        find(t.phaseValue[k], QStringLiteral("memActIL%1Amp").arg(k + 1));
        find(t.phaseUnit[k], QStringLiteral("labIActIL%1Amp").arg(k + 1));
    }
    find(t.neutral, "memActILN_Per");
    find(t.maxLoadCaption, "labelSwitchActAmps");
    find(t.maxLoadValue, "memStartFlag_IL_Amp");
    find(t.mlcLevel[0], "seProtCTMB1_MLC1_Lev");
    find(t.mlcLevel[1], "seProtCTMB1_MLC2_Lev");
    find(t.mlcEstimate[0], "labProtCTMB1_ConfigMLC1_kWCalc");
    find(t.mlcEstimate[1], "labProtCTMB1_ConfigMLC2_kWCalc");
    find(t.ctModal, "comboxProtCTMB1_CT_Modal");
    find(t.primRatio, "seProtCTMB1_PrimRatio");
    find(t.secRatio, "seProtCTMB1_SecRatio");
    find(t.lineVoltage, "seProtCTMB1_LineVoltageLev");
    find(t.ansi50NLabel, "LabPanANSI50N_NotQuorvanCore");
    find(t.ansi50NCurve, "GrpBox_panANSI50N_ILN_Curve");
    find(t.ansi50NNeutral, "GrpBox_panANSI50N_ILN_CTMB1");
    return t;
}

void setLabel(QLabel* l, const QString& text)
{
    // The text is compared first, so the label is not reset on every tick when nothing has
    // changed.
    if (l && l->text() != text)
        l->setText(text);
}

void setMemo(TLiveMemo* m, const QString& text)
{
    if (m)
        m->setText(text);
}

QString memoText(const TLiveMemo* m) { return m ? m->text() : QString(); }
QString labelText(const QLabel* l) { return l ? l->text() : QString(); }

// A spin edit counts when its text is not empty and its value is above 0.
bool counts(const TSpinEdit* e, double& out)
{
    // On false the output is left unchanged, so the default in MlcInputs applies for a missing,
    // empty or non-positive control.
    if (!e || e->cleanText().isEmpty() || e->Value() <= 0)
        return false;
    out = e->Value();
    return true;
}

} // namespace

// The phase texts need the data handler. The MLC estimates come only from settings controls, so
// they are refreshed even without it.
void TFrmMain::UpdateCurrentAndPowerTexts()
{
    Targets& t = targets(this);
    const bool model21 = FrmDataHandler && FrmDataHandler->ProductId == 21;
    if (FrmDataHandler) {
        const TRegisterImage& live = FrmDataHandler->ModbusFuncRx0x04;
        double amps[3];
        for (int k = 0; k < 3; ++k) {
            amps[k] = currenttexts::phaseCurrent(live, k + 1, model21);
            const currenttexts::Amps a = currenttexts::ampsText(amps[k]);
            setMemo(t.phaseValue[k], a.value);
            // When the unit text is empty, the unit label keeps its previous text.
            if (!a.unit.isEmpty())
                setLabel(t.phaseUnit[k], a.unit);
        }
        setMemo(t.neutral, currenttexts::neutralText(live, model21));
        // Read back from the controls: a phase showing "N/A" brings the unit left from before.
        const int k = currenttexts::largestPhase(amps[0], amps[1], amps[2]);
        setLabel(t.maxLoadCaption, QStringLiteral("Max. Load ") + labelText(t.phaseUnit[k]));
        setMemo(t.maxLoadValue, memoText(t.phaseValue[k]));
    }

    currenttexts::MlcInputs in;
    // -1 stands for a missing CT combo box.
    in.ctCode = t.ctModal ? t.ctModal->ItemIndex() : -1;
    counts(t.primRatio, in.primary);
    counts(t.secRatio, in.secondary);
    counts(t.lineVoltage, in.lineVoltage);
    // The same inputs serve both levels and only the level fields change. When the second level
    // does not count, levelSet is false, while levelPercent keeps the first level's value.
    for (int n = 0; n < 2; ++n) {
        in.levelSet = counts(t.mlcLevel[n], in.levelPercent);
        setLabel(t.mlcEstimate[n], currenttexts::mlcCaption(in));
    }
}

// Does nothing unless the data handler and all three controls exist. Only one control's visibility
// is tested, so the controls are switched only when the view is in the other state, not on every
// tick.
void TFrmMain::UpdateANSI50N_ModelView()
{
    Targets& t = targets(this);
    if (!t.ansi50NLabel || !t.ansi50NCurve || !t.ansi50NNeutral || !FrmDataHandler)
        return;
    // One control decides; the three are switched together.
    if (FrmDataHandler->ProductId == 21) {
        if (qv::Visible(t.ansi50NLabel)) {
            t.ansi50NLabel->hide();
            t.ansi50NCurve->show();
            t.ansi50NNeutral->show();
        }
    } else if (qv::Visible(t.ansi50NCurve)) {
        t.ansi50NLabel->show();
        t.ansi50NCurve->hide();
        t.ansi50NNeutral->hide();
    }
}
