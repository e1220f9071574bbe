// The live current texts, the MLC estimates and the ANSI 50N model view.
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/currenttexts.h"
#include "core/registerimage.h"
#include "support/forms.h"
#include "widgets/controls.h"
#include "widgets/livememo.h"

namespace {

// Live image with the three phase words and the scale bytes.
TRegisterImage liveImage(int il1, int il2, int il3, int level, int ctCode, int sec, int prim)
{
    TRegisterImage img;
    img.setU16(6, uint16_t(il1));
    img.setU16(8, uint16_t(il2));
    img.setU16(10, uint16_t(il3));
    img.setU8(252, uint8_t(level));
    img.setU8(256, uint8_t(ctCode));
    img.setU8(257, uint8_t(sec));
    img.setU16(258, uint16_t(prim));
    return img;
}

// Returns a marker text instead of dereferencing null when no live memo has that object name, so a
// renamed control fails the comparison with the missing name shown.
QString memo(const char* name)
{
    const auto* m = FrmMain->findChild<TLiveMemo*>(name);
    return m ? m->text() : QStringLiteral("<no memo %1>").arg(name);
}
// Same lookup for labels, with a marker naming the absent label so the failed comparison points at
// it.
QString label(const char* name)
{
    const auto* l = FrmMain->findChild<QLabel*>(name);
    return l ? l->text() : QStringLiteral("<no label %1>").arg(name);
}

} // namespace

class TestCurrentTexts : public QObject {
    Q_OBJECT
private slots:
    // The rows expect word/100 times prim/sec, times a factor that depends on level and CT code.
    // With level 0, the CT code has no effect: 100/100 × 100/1 gives 100.0 A in "no level: no CT
    // factor". A secondary of 0 acts as 1: 100/100 × 3 gives 3.0 A. Model 21 gives a tenth of
    // model 19 for the same image: 500.0 against 50.0.
    void phaseCurrent_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("ctCode");
        QTest::addColumn<int>("sec");
        QTest::addColumn<int>("prim");
        QTest::addColumn<bool>("model21");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::newRow("all zero") << 0 << 0 << 0 << 0 << 0 << false << "0.0" << "mA";
        QTest::newRow("NC 5, ratio 100, model 19") << 100 << 100 << 1 << 1 << 100 << false << "500.0" << "A";
        QTest::newRow("same on model 21") << 100 << 100 << 1 << 1 << 100 << true << "50.0" << "A";
        QTest::newRow("no level: no CT factor") << 100 << 0 << 6 << 1 << 100 << false << "100.0" << "A";
        QTest::newRow("secondary 0 counts as 1") << 100 << 0 << 0 << 0 << 3 << false << "3.0" << "A";
        // 100/100 × 2/4 = 0.5 A, which is shown as 500.0 mA because it is below 1 A.
        QTest::newRow("secondary divides") << 100 << 0 << 0 << 4 << 2 << false << "500.0" << "mA";
        QTest::newRow("exactly 1 A") << 100 << 0 << 0 << 1 << 1 << false << "1.0" << "A";
        // An unknown CT code counts as 1 while the level still applies: 100/100 × 10/1 at level 50
        // gives 5.0 A.
        QTest::newRow("unknown CT code counts 1") << 100 << 50 << 9 << 1 << 10 << false << "5.0" << "A";
        QTest::newRow("kA") << 10000 << 0 << 0 << 1 << 200 << false << "20.0" << "kA";
        QTest::newRow("MA") << 65535 << 100 << 6 << 1 << 100 << false << "26.2" << "MA";
        QTest::newRow("10^10 A or more") << 65535 << 100 << 6 << 1 << 65535 << false << "N/A" << "";
    }
    void phaseCurrent()
    {
        QFETCH(int, word);
        QFETCH(int, level);
        QFETCH(int, ctCode);
        QFETCH(int, sec);
        QFETCH(int, prim);
        QFETCH(bool, model21);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        // Only phase 1 carries the row's word; phases 2 and 3 stay 0. Phase 1 is read with index
        // 1.
        const TRegisterImage img = liveImage(word, 0, 0, level, ctCode, sec, prim);
        const currenttexts::Amps a = currenttexts::ampsText(currenttexts::phaseCurrent(img, 1, model21));
        QCOMPARE(a.value, value);
        QCOMPARE(a.unit, unit);
    }

    // The range boundaries are 1 A, 10^4 A, 10^7 A and 10^10 A. "just below 1" shows 0.9999 A as
    // 999.9 mA rather than rounding up to 1000.0 mA. 9999.9 A stays in amperes, while 12345 A
    // switches to kilo.
    void ampsTextByRange_data()
    {
        QTest::addColumn<double>("amps");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::newRow("0.5 A") << 0.5 << "500.0" << "mA";
        QTest::newRow("just below 1") << 0.9999 << "999.9" << "mA";
        QTest::newRow("1 A") << 1.0 << "1.0" << "A";
        QTest::newRow("9999.9 A") << 9999.9 << "9999.9" << "A";
        QTest::newRow("12345 A") << 12345.0 << "12.3" << "kA";
        QTest::newRow("10 MA") << 1e7 << "10.0" << "MA";
        QTest::newRow("10^10 A") << 1e10 << "N/A" << "";
    }
    void ampsTextByRange()
    {
        QFETCH(double, amps);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        const currenttexts::Amps a = currenttexts::ampsText(amps);
        QCOMPARE(a.value, value);
        QCOMPARE(a.unit, unit);
    }

    // The result is a zero-based phase index. Ties go to the lower index, so "3 5 5" gives 1
    // rather than 2.
    void largestPhaseTakesTheLowestOfATie_data()
    {
        QTest::addColumn<double>("i1");
        QTest::addColumn<double>("i2");
        QTest::addColumn<double>("i3");
        QTest::addColumn<int>("phase");
        QTest::newRow("3 5 5") << 3.0 << 5.0 << 5.0 << 1;
        QTest::newRow("5 5 3") << 5.0 << 5.0 << 3.0 << 0;
        QTest::newRow("all equal") << 2.0 << 2.0 << 2.0 << 0;
        QTest::newRow("third") << 1.0 << 2.0 << 3.0 << 2;
    }
    void largestPhaseTakesTheLowestOfATie()
    {
        QFETCH(double, i1);
        QFETCH(double, i2);
        QFETCH(double, i3);
        QFETCH(int, phase);
        QCOMPARE(currenttexts::largestPhase(i1, i2, i3), phase);
    }

    // The current after "@" is level percent of primary/secondary, times the CT factor. Form
    // defaults give 10% of 1/1, which is 0.1 A. "milli" gives 10% of 1/9, which is 0.0111 A, shown
    // as 11.1 mA. With no level set, the current is 1.0 A regardless of the CT code. A ctCode of
    // -1 stands for nothing selected and uses factor 1, so level 50 gives 0.5 A.
    void mlcCaption_data()
    {
        QTest::addColumn<bool>("levelSet");
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("ctCode");
        QTest::addColumn<double>("prim");
        QTest::addColumn<double>("sec");
        QTest::addColumn<double>("volts");
        QTest::addColumn<QString>("caption");
        QTest::newRow("form defaults") << true << 10.0 << 0 << 1.0 << 1.0 << 110.0 << "14.6 W @ 0.1 A";
        QTest::newRow("largest settings") << true << 100.0 << 6 << 10000.0 << 1.0 << 11000.0 << "N/A @ 4000.0 kA";
        QTest::newRow("no level: 1.0 without CT factor") << false << 0.0 << 6 << 1.0 << 1.0 << 1.0 << "1.3 W @ 1.0 A";
        QTest::newRow("nothing selected: factor 1") << true << 50.0 << -1 << 1.0 << 1.0 << 1.0 << "0.7 W @ 0.5 A";
        QTest::newRow("milli") << true << 10.0 << 0 << 1.0 << 9.0 << 1.0 << "14.7 mW @ 11.1 mA";
        QTest::newRow("kilo and mega")
            << true << 100.0 << 5 << 10000.0 << 1.0 << 10.0 << "39.8 MW @ 3000.0 kA";
    }
    void mlcCaption()
    {
        QFETCH(bool, levelSet);
        QFETCH(double, level);
        QFETCH(int, ctCode);
        QFETCH(double, prim);
        QFETCH(double, sec);
        QFETCH(double, volts);
        QFETCH(QString, caption);
        // Every field is set from the row, so no MlcInputs default reaches the caption.
        currenttexts::MlcInputs in;
        in.levelSet = levelSet;
        in.levelPercent = level;
        in.ctCode = ctCode;
        in.primary = prim;
        in.secondary = sec;
        in.lineVoltage = volts;
        QCOMPARE(currenttexts::mlcCaption(in), caption);
    }

    // On the window: the texts land in their controls, the maximum load reads them back.
    void textsOnTheWindow()
    {
        // A product ID of 0 and an empty register image give the all-zero texts, the same as the
        // "all zero" row of phaseCurrent. The MLC1 caption matches the "form defaults" row of
        // mlcCaption.
        FormsFixture forms;
        FrmDataHandler->ProductId = 0;
        FrmDataHandler->ModbusFuncRx0x04.clear();
        FrmMain->UpdateCurrentAndPowerTexts();
        for (const char* m : {"memActIL1Amp", "memActIL2Amp", "memActIL3Amp"})
            QCOMPARE(memo(m), QString("0.0"));
        QCOMPARE(label("labIActIL1Amp"), QString("mA"));
        QCOMPARE(label("labelSwitchActAmps"), QString("Max. Load mA"));
        QCOMPARE(memo("memStartFlag_IL_Amp"), QString("0.0"));
        QCOMPARE(memo("memActILN_Per"), QString("0.0"));
        QCOMPARE(label("labProtCTMB1_ConfigMLC1_kWCalc"), QString("14.6 W @ 0.1 A"));

        // Phases 3, 5, 5 A: the second phase is the largest; model 21 divides by ten and
        // shows the neutral current.
        FrmDataHandler->ProductId = 21;
        // On model 21, 5000/100 is 50 A, divided by ten gives 5.0 A. The second phase wins over
        // the equal third phase because of the lower-index tie rule.
        FrmDataHandler->ModbusFuncRx0x04 = liveImage(3000, 5000, 5000, 0, 0, 1, 1);
        // The word at offset 14 is the neutral value: 123 is shown as 12.3.
        FrmDataHandler->ModbusFuncRx0x04.setU16(14, 123);
        FrmMain->UpdateCurrentAndPowerTexts();
        QCOMPARE(memo("memActIL2Amp"), QString("5.0"));
        QCOMPARE(label("labelSwitchActAmps"), QString("Max. Load A"));
        QCOMPARE(memo("memStartFlag_IL_Amp"), QString("5.0"));
        QCOMPARE(memo("memActILN_Per"), QString("12.3"));

        // A phase at 10^10 A or more shows "N/A" and keeps its unit from before; the maximum
        // load reads both back from the controls.
        FrmDataHandler->ProductId = 19;
        // These are the same inputs as the "10^10 A or more" row of phaseCurrent, so phase 1 has
        // no unit of its own. The "A" checked below is the unit left from the update before.
        FrmDataHandler->ModbusFuncRx0x04 = liveImage(65535, 0, 0, 100, 6, 1, 65535);
        FrmMain->UpdateCurrentAndPowerTexts();
        QCOMPARE(memo("memActIL1Amp"), QString("N/A"));
        QCOMPARE(label("labIActIL1Amp"), QString("A"));
        QCOMPARE(label("labelSwitchActAmps"), QString("Max. Load A"));
        QCOMPARE(memo("memStartFlag_IL_Amp"), QString("N/A"));

        // The MLC estimates follow the page controls; an empty text counts as the default.
        auto* level = FrmMain->findChild<TSpinEdit*>("seProtCTMB1_MLC2_Lev");
        auto* volts = FrmMain->findChild<TSpinEdit*>("seProtCTMB1_LineVoltageLev");
        // Only the MLC2 level is changed. MLC1's caption still moves from 14.6 W to 0.1 W, so the
        // line-voltage control feeds both captions.
        level->setValueClamped(100);
        // Clearing the spin edit's inner line edit leaves an empty text rather than a value, which
        // tests the empty-text path.
        volts->findChild<QLineEdit*>()->clear();
        FrmMain->UpdateCurrentAndPowerTexts();
        // This matches the mlcCaption row with level unset and 1 V, 1.0 A at 1.3 W.
        QCOMPARE(label("labProtCTMB1_ConfigMLC2_kWCalc"), QString("1.3 W @ 1.0 A"));
        QCOMPARE(label("labProtCTMB1_ConfigMLC1_kWCalc"), QString("0.1 W @ 0.1 A"));
    }

    void ansi50NModelView()
    {
        // The initial state shows the note and hides both group boxes before any product ID is set
        // by this test.
        FormsFixture forms;
        auto* note = FrmMain->findChild<QWidget*>("LabPanANSI50N_NotQuorvanCore");
        auto* curve = FrmMain->findChild<QWidget*>("GrpBox_panANSI50N_ILN_Curve");
        auto* neutral = FrmMain->findChild<QWidget*>("GrpBox_panANSI50N_ILN_CTMB1");
        QVERIFY(note && curve && neutral);
        // The curve group box must live on the ANSI 50N page, not only exist somewhere in the
        // window.
        QVERIFY(FrmMain->page("panProtCTMB_ANSI50N")->isAncestorOf(curve));
        QVERIFY(qv::Visible(note) && !qv::Visible(curve) && !qv::Visible(neutral));

        FrmDataHandler->ProductId = 21;
        FrmMain->UpdateANSI50N_ModelView();
        QVERIFY(!qv::Visible(note) && qv::Visible(curve) && qv::Visible(neutral));
        // A second call with the same product must leave the visibility unchanged, so the update
        // does not toggle.
        FrmMain->UpdateANSI50N_ModelView();
        QVERIFY(!qv::Visible(note) && qv::Visible(curve) && qv::Visible(neutral));

        FrmDataHandler->ProductId = 19;
        FrmMain->UpdateANSI50N_ModelView();
        QVERIFY(qv::Visible(note) && !qv::Visible(curve) && !qv::Visible(neutral));
        // With product 0, only the note and the curve are checked. The neutral box's state is not
        // asserted here.
        FrmDataHandler->ProductId = 0; // port open, not yet identified
        FrmMain->UpdateANSI50N_ModelView();
        QVERIFY(qv::Visible(note) && !qv::Visible(curve));
    }
};

// QTEST_MAIN creates an application object that can host the form widgets these tests build,
// unlike the GUI-less main of the symbol-file tests.
QTEST_MAIN(TestCurrentTexts)
#include "tst_currenttexts.moc"
