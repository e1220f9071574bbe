// The simulator window: its linked controls, the image its 10 ms tick packs, the sequence
// editor and runner driven tick by tick, the sequence file, and the registers the relay
// emulator receives.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/simstatusbits.h"
#include "simulator/simconfbitsel.h"
#include "simulator/simulator.h"
#include "support/forms.h"
#include "support/layoutcheck.h"
#include "support/relaylink.h"
#include "widgets/controls.h"
#include "widgets/led.h"
#include "widgets/switch.h"

namespace {

uint16_t word(int at) { return uint16_t(frmSimulator->SimRegister[std::size_t(at)] | frmSimulator->SimRegister[std::size_t(at) + 1] << 8); }

void ticks(int n)
{
    for (int i = 0; i < n; ++i)
        frmSimulator->SimSysTmrTimer();
}

void setCell(int row, int column, const QString& text)
{
    frmSimulator->stringgridSimStateSteps->item(row - 1, column)->setText(text);
}

} // namespace

class TestSimulator : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> forms;

private slots:
    void init()
    {
        forms = std::make_unique<FormsFixture>();
        frmSimulator->SimSysTmr->stop();  // the test ticks by hand
    }
    void cleanup() { forms.reset(); }

    void windowAndLinkedControls();
    void cycleRestsWhileOffAndClosed();
    void tickPacksThePanel();
    void rmsPatternDrivesTheLoad();
    void editorAddInsertDelete();
    void delaysAreBounded();
    void layoutAtEverySize();
    void sequenceRunsTickByTick();
    void badCellsStopTheRun();
    void sequenceFile();
    void relayReceivesTheRegisters();
};

void TestSimulator::windowAndLinkedControls()
{
    TfrmSimulator* f = frmSimulator;
    // The design's size is the least; the texts of this platform may need more.
    QVERIFY(f->minimumSize().width() >= 1115 && f->minimumSize().height() >= 545);
    QVERIFY(f->SimSysTmr->interval() == 10);
    for (const char* name : {"sliderSimIL1", "spineditSimVL3", "switchledSimIntFI15", "ledSimRelay8", "switchrockerANSI77_Act",
                             "spineditSimRMS_Step4_IL3", "stringgridSimStateTriggerLog", "buttonStateSeqLoad"})
        QVERIFY2(f->findChild<QWidget*>(name), name);
    // Linked load sliders: 250 typed into IL2 moves all three.
    f->spineditSimIL[1]->setValueClamped(250);
    f->spineditSimILChange(1);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(f->sliderSimIL[std::size_t(n)]->Position(), 250.0);
        QCOMPARE(f->spineditSimIL[std::size_t(n)]->Value(), 250);
    }
    f->checkboxSimLinkIL_Bars->setCheckedSilently(false);
    f->spineditSimIL[0]->setValueClamped(10);
    f->spineditSimILChange(0);
    QCOMPARE(f->sliderSimIL[1]->Position(), 250.0);
    // "Max. Vphase" sets the line maximum and the sliders' end; it stops where a register does.
    QCOMPARE(f->spineditSimVoltPhMax->MaxValue(), 65535);
    QCOMPARE(f->spineditSimVL[0]->MaxValue(), 65535);
    for (auto [v, text] : {std::pair{100, "173 VAC"}, {63, "109 VAC"}, {400, "693 VAC"}}) {
        f->spineditSimVoltPhMax->setValueClamped(v);
        f->spineditSimVoltPhMaxChange();
        QCOMPARE(f->labelSimVL_LineMax->text(), QString(text));
        QCOMPARE(f->sliderSimVL[2]->PositionMax(), double(v));
    }
    f->sliderSimVL[2]->setPosition(230);
    f->sliderSimVLPositionChange(2);
    for (int n = 0; n < 3; ++n) {
        QCOMPARE(f->labelSimVL_LineCurrent[std::size_t(n)]->text(), QString("398 VAC"));
        QCOMPARE(f->spineditSimVL[std::size_t(n)]->Value(), 230);
    }
    // Visibility: the state sequence covers the groups; ANSI 77 only for model 19 from 02A.
    f->show();
    QVERIFY(!f->groupboxSimANSI77->isVisible());
    f->checkboxSimEnableStateSeq->click();
    QVERIFY(f->groupboxSimStateSeq->isVisible());
    f->checkboxSimEnableStateSeq->click();
    QVERIFY(!f->groupboxSimStateSeq->isVisible());
    f->resize(1400, 800);
    QTRY_COMPARE(f->sliderSimIL[0]->height(), f->spineditSimIL[0]->y() - 23);
    QCOMPARE(f->spineditSimIL[0]->y(), 432 + 800 - f->minimumSize().height());
    QCOMPARE(f->sliderSimVL[0]->height(), f->spineditSimVL[0]->y() - 103);
}

// Off with its window closed, a tick has nothing to change: the cycle rests, and comes
// back when the simulator is switched on or its window opens.
void TestSimulator::cycleRestsWhileOffAndClosed()
{
    TfrmSimulator* f = frmSimulator;
    f->hide();
    f->SimSysTmr->start();
    ticks(1);
    QVERIFY(!f->SimSysTmr->isActive());
    f->swrocketSimActSim->setActive(true);
    QVERIFY(f->SimSysTmr->isActive());
    QCOMPARE(word(0), 0x0001);  // packed at once, not a tick later
    ticks(1);
    QVERIFY(f->SimSysTmr->isActive());  // on, it runs with the window closed
    f->swrocketSimActSim->setActive(false);
    ticks(1);
    QVERIFY(!f->SimSysTmr->isActive());
    QCOMPARE(word(0), 0);  // the image is cleared before the cycle rests
    f->show();
    QVERIFY(f->SimSysTmr->isActive());
    f->hide();
}

void TestSimulator::tickPacksThePanel()
{
    TfrmSimulator* f = frmSimulator;
    f->SimRegister[160] = 7;
    ticks(1);
    for (int i = 0; i < 160; ++i)
        QCOMPARE(f->SimRegister[std::size_t(i)], uint8_t(0));
    QCOMPARE(f->SimRegister[160], uint8_t(7));  // off: the tele meter channels stay
    QVERIFY(!f->buttonStateSeqRunOnce->isEnabled());

    f->swrocketSimActSim->setActive(true);
    f->swrocketSimVoltAct->setActive(true);
    f->switchrockerSimIntFI_Act->setActive(true);
    f->switchledSimIntFI[0]->setActive(true);
    f->switchledSimIntFI[7]->setActive(true);   // FI 08: external, its group off
    f->sliderSimIL[0]->setPosition(12.5);
    f->sliderSimVL[1]->setPosition(13.5);
    f->spineditSimIntCommsWord[0]->setValueClamped(99);
    f->switchrockerIntCommsWordAct->setActive(true);
    ticks(1);
    QCOMPARE(word(0), 0x0001 | 0x0002 | 0x0800);
    QCOMPARE(word(2), 0x0004);
    QCOMPARE(word(12), 12);
    QCOMPARE(word(38), 14);
    QCOMPARE(word(124), 0x0001);
    QCOMPARE(word(148), 0);       // "Hold value" is ticked at start
    QVERIFY(f->buttonStateSeqRunOnce->isEnabled());
    f->checkboxSimHoldIntCommsWord->setCheckedSilently(false);
    ticks(1);
    QCOMPARE(word(148), 99);
    // A trip cuts the load (its box is ticked at start) and nothing else.
    f->ledSimTrip->setActive(true);
    ticks(1);
    QCOMPARE(word(12), 0);
    QCOMPARE(word(148), 99);
    QCOMPARE(word(0), 0x0803);
    f->ledSimTrip->setActive(false);
    f->swrocketSimActSim->setActive(false);
    ticks(1);
    QCOMPARE(word(0), 0);
    QCOMPARE(word(148), 0);
}

void TestSimulator::rmsPatternDrivesTheLoad()
{
    TfrmSimulator* f = frmSimulator;
    f->swrocketSimActSim->setActive(true);
    f->butSimRMS_Switch->click();
    ticks(1);
    QCOMPARE(f->butSimRMS_Switch->text(), QString("Manual"));
    QVERIFY(!f->spineditSimIL[0]->isEnabled());
    const int delays[4] = {2, 0, 3, 0};
    for (int k = 0; k < 4; ++k) {
        f->spineditSimRMS_DelStep[std::size_t(k)]->setValueClamped(delays[k]);
        for (int n = 0; n < 3; ++n)
            f->spineditSimRMS_Step[std::size_t(k)][std::size_t(n)]->setValueClamped(100 * (k + 1) + n);
    }
    f->switchrockerSimRMS_Act->setActive(true);
    ticks(1);
    QCOMPARE(word(12), 100);
    QCOMPARE(word(16), 102);
    QVERIFY(!f->checkboxSimLinkIL_Bars->isChecked());
    QCOMPARE(f->labelSimRMS_Step->text(), QString("Step 1"));
    ticks(201);
    QCOMPARE(f->labelSimRMS_Step->text(), QString("Step 3"));
    QCOMPARE(word(12), 300);
    QCOMPARE(f->spineditSimIL[1]->Value(), 301);
    QCOMPARE(f->labelSimRMSCalUsed->text(), QString("RMS TC used %1 %").arg(qRound(std::sqrt((2.0 * 102 * 102 + 3.0 * 302 * 302) / 5))));
    // Hiding the group stops the pattern and sets the load to 0.
    f->butSimRMS_Switch->click();
    ticks(1);
    QVERIFY(!f->switchrockerSimRMS_Act->Active());
    QCOMPARE(f->labelSimRMS_Step->text(), QString("Step 1"));
    QCOMPARE(word(12), 0);
}

void TestSimulator::editorAddInsertDelete()
{
    TfrmSimulator* f = frmSimulator;
    QTableWidget* g = f->stringgridSimStateSteps;
    QCOMPARE(f->stepCount(), 1);
    f->buttonStateSeqAddClick();
    f->buttonStateSeqAddClick();
    for (int c = 1; c <= 3; ++c)
        setCell(1, c, QString::number(c));
    f->StateSeqSteps[2].TimeDelay = 22;
    g->setCurrentCell(0, 2);
    f->buttonStateSeqInsertClick();
    QCOMPARE(f->stepCount(), 4);
    QStringList row1;
    for (int c = 1; c <= 4; ++c) {
        row1 << g->item(0, c)->text();
        QCOMPARE(g->horizontalHeaderItem(c)->text(), QString::number(c));
    }
    QCOMPARE(row1, (QStringList{"1", "0", "2", "3"}));
    QCOMPARE(f->StateSeqSteps[3].TimeDelay, 22);
    g->setCurrentCell(0, 1);
    f->buttonStateSeqDeleteClick();
    QCOMPARE(g->item(0, 1)->text(), QString("0"));
    QCOMPARE(f->stepCount(), 3);
    QCOMPARE(f->labelSimCurrentStep->text(), QString("Step 1 of 3"));
    while (f->stepCount() < 49)
        f->buttonStateSeqAddClick();
    // The buttons as the user clicks them: the labels follow, and a full sequence says why
    // Add and Insert do nothing.
    f->show();
    f->checkboxSimEnableStateSeq->click();
    QTest::mouseClick(f->buttonStateSeqAdd, Qt::LeftButton);
    QCOMPARE(f->stepCount(), 50);
    QCOMPARE(f->labelSimCurrentStep->text(), QString("Step 1 of 50"));
    QVERIFY(!f->cellMessage() || !f->cellMessage()->isVisible());
    for (QPushButton* b : {f->buttonStateSeqAdd, f->buttonStateSeqInsert}) {
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(f->stepCount(), 50);
        QVERIFY(f->cellMessage() && f->cellMessage()->isVisible());
        QCOMPARE(f->cellMessage()->text(), QString("The sequence holds 50 steps, the most it can hold: delete a step first."));
        f->cellMessage()->close();
    }
    QTest::mouseClick(f->buttonStateSeqDelete, Qt::LeftButton);
    QCOMPARE(f->labelSimCurrentStep->text(), QString("Step 1 of 49"));
    QTest::mouseClick(f->buttonStateSeqInsert, Qt::LeftButton);
    QCOMPARE(f->labelSimCurrentStep->text(), QString("Step 1 of 50"));
    // The condition cell cycles X, 0, 1, X.
    for (const char* c : {"0", "1", "X"}) {
        f->stringgridSimStateTriggerLogDblClick(1, 1);
        QCOMPARE(f->stringgridSimStateTriggerLog->item(0, 1)->text(), QString(c));
    }
}

void TestSimulator::delaysAreBounded()
{
    TfrmSimulator* f = frmSimulator;
    f->show();
    f->checkboxSimEnableStateSeq->click();
    TSpinEdit* d = f->spineditSimStateSeqTimeDelay;
    QVERIFY(d->isVisible());
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    // Typed text stays as typed until the field is left; then the value comes within what a
    // step holds, and the record holds what the spin edit shows.
    auto typeAndLeave = [d](const char* keys) {
        d->setFocus();
        QTest::keyClick(d, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(d, keys);
        QTest::keyClick(d, Qt::Key_Tab);  // on to the next control
    };
    typeAndLeave("250");
    QCOMPARE(d->text(), QString("250"));
    QCOMPARE(f->StateSeqSteps[1].TimeDelay, 250);
    typeAndLeave("-250");
    QCOMPARE(d->text(), QString("0"));
    QCOMPARE(f->StateSeqSteps[1].TimeDelay, 0);
    d->setFocus();
    QTest::keyClick(d, Qt::Key_Down);
    QCOMPARE(d->text(), QString("0"));
    QCOMPARE(f->StateSeqSteps[1].TimeDelay, 0);
    // No more than a step holds.
    typeAndLeave("99999999999");
    QCOMPARE(d->text(), QString::number(seq::MaxDelay));
    QCOMPARE(f->StateSeqSteps[1].TimeDelay, seq::MaxDelay);
    // A record loaded with a negative delay shows and holds 0.
    seq::Step s = seq::newStep(f->NoneItemIndex);
    s.rec.TimeDelay = -40;
    s.rec.PostDelay = -1;
    f->setSequence({s});
    QCOMPARE(f->StateSeqSteps[1].TimeDelay, 0);
    QCOMPARE(f->StateSeqSteps[1].PostDelay, 0);
    QCOMPARE(d->text(), QString("0"));
}

void TestSimulator::layoutAtEverySize()
{
    TfrmSimulator* f = frmSimulator;
    const QString shots = qEnvironmentVariable("QV_SHOTS");
    FrmDataHandler->ProductId = 19;  // the ANSI 77 group shows
    FrmDataHandler->ProductRevWord = 0x200;
    f->show();
    QStringList all;
    for (const char* view : {"values", "rms", "sequence"}) {
        if (view == QString("rms"))
            QTest::mouseClick(f->butSimRMS_Switch, Qt::LeftButton);
        if (view == QString("sequence"))
            f->checkboxSimEnableStateSeq->click();
        for (const QSize size : {f->minimumSize(), QSize(1300, 700), QSize(1600, 1000)}) {
            f->resize(size);
            QApplication::processEvents();
            if (!shots.isEmpty())
                f->grab().save(QStringLiteral("%1/simulator-%2-%3x%4.png").arg(shots, view).arg(size.width()).arg(size.height()));
            const QStringList problems = layoutProblems(f);
            if (!problems.isEmpty())
                all << QStringLiteral("%1 at %2 x %3:").arg(view).arg(size.width()).arg(size.height()) << problems;
        }
    }
    for (const QString& line : all)
        qWarning().noquote() << line;  // the message of a failure is cut short
    QVERIFY2(all.isEmpty(), "texts cut or controls over each other (listed above)");
}

void TestSimulator::sequenceRunsTickByTick()
{
    TfrmSimulator* f = frmSimulator;
    f->swrocketSimActSim->setActive(true);
    f->swrocketSimVoltAct->setActive(true);
    f->buttonStateSeqAddClick();
    setCell(1, 1, "111");
    setCell(4, 1, "230");
    setCell(1, 2, "222");
    // Step 1 leaves after 95 ms; step 2 when status bit "Load present" is set.
    f->StateSeqSteps[1].TimeDelayAct = 1;
    f->StateSeqSteps[1].TimeDelay = 95;
    f->StateSeqSteps[2].TrigAct = 1;
    f->StateSeqSteps[2].TrigAnd = 1;
    const int loadPresent = frmSimConfigBitSel->ComboBoxSimConfBitSel->findText("Load present");
    QVERIFY(loadPresent >= 0);
    f->StateSeqSteps[2].Trig[0] = {int16_t(loadPresent), 2};
    ticks(1);
    f->buttonStateSeqRunOnce->click();
    QVERIFY(f->StateSeqRunner.running());
    QVERIFY(!f->buttonStateSeqSave->isEnabled());
    QVERIFY(!f->buttonStateSeqLoad->isEnabled());
    QVERIFY(!f->stringgridSimStateSteps->isEnabled());
    ticks(9);
    QCOMPARE(word(12), 111);
    QCOMPARE(word(36), 230);
    QCOMPARE(f->labelSimCurrentStep->text(), QString("Step 1 of 2"));
    ticks(1);
    QCOMPARE(f->labelSimCurrentStep->text(), QString("Step 2 of 2"));
    QCOMPARE(f->TriggerNumberLookUp[0], uint16_t(FrmDataHandler->lookUp().codeOf(6, "Load present")));
    ticks(50);
    QCOMPARE(word(12), 222);
    QCOMPARE(f->labelSimTimeInStep->text(), QString("Time in step mSec : 490"));
    QCOMPARE(f->labelSimTotalTimeInSeq->text(), QString("Total time mSec : 590"));
    // The trigger's status LED of the main window lights: the single run ends.
    const sim::StatusBit* bit = sim::findStatusBit(f->TriggerNumberLookUp[0]);
    QVERIFY(bit);
    TLed* led = FrmMain->findChild<TLed*>(bit->led);
    QVERIFY2(led, qPrintable(bit->led));
    led->setActive(true);
    ticks(1);
    QVERIFY(!f->StateSeqRunner.running());
    QCOMPARE(f->sliderSimIL[0]->Position(), 0.0);
    QCOMPARE(f->labelSimCurrentStep->text(), QString("Step 1 of 2"));
    QVERIFY(f->buttonStateSeqSave->isEnabled());
    QVERIFY(!f->buttonSimStateSeqStop->isEnabled());
    led->setActive(false);

    // A loop comes back to step 1; switching the simulator off stops it.
    f->buttonStateSeqRunLoop->click();
    ticks(10);
    led->setActive(true);
    ticks(1);
    QCOMPARE(f->StateSeqRunner.StateSeqCurrentStep, 0);
    QVERIFY(f->StateSeqRunner.running());
    f->swrocketSimActSim->setActive(false);
    ticks(1);
    QVERIFY(!f->StateSeqRunner.running());
    QVERIFY(!f->buttonStateSeqRunLoop->isEnabled());
    QVERIFY(f->buttonStateSeqAdd->isEnabled());
    led->setActive(false);
    // The labels keep the run's last figures until the sequence changes.
    QVERIFY(f->labelSimTotalTimeInSeq->text() != "Total time mSec : 0");
    f->buttonStateSeqAdd->click();
    QCOMPARE(f->labelSimCurrentStep->text(), QString("Step 1 of 3"));
    QCOMPARE(f->labelSimTimeInStep->text(), QString("Time in step mSec : 0"));
    QCOMPARE(f->labelSimTotalTimeInSeq->text(), QString("Total time mSec : 0"));
}

void TestSimulator::badCellsStopTheRun()
{
    TfrmSimulator* f = frmSimulator;
    f->swrocketSimActSim->setActive(true);
    ticks(1);
    f->buttonStateSeqAddClick();
    setCell(9, 2, "12 %");   // an edit is caught at once
    QVERIFY(f->cellMessage() && f->cellMessage()->isVisible());
    QCOMPARE(f->cellMessage()->text(),
             QString("Step 2, row \"Int. Comms. word 0 (DEC)\": \"12 %\" is not a whole number from 0 to 65535."));
    f->cellMessage()->close();
    f->buttonStateSeqRunOnce->click();   // and again at the start, which does not happen
    QVERIFY(!f->StateSeqRunner.running());
    QVERIFY(f->cellMessage()->isVisible());
    f->cellMessage()->close();
    setCell(9, 2, "70000");
    QVERIFY(f->cellMessage()->text().contains("\"70000\""));
    f->cellMessage()->close();
    setCell(9, 2, "65535");
    QVERIFY(!f->cellMessage()->isVisible());
    f->buttonStateSeqRunOnce->click();
    QVERIFY(f->StateSeqRunner.running());
    ticks(100);
    QVERIFY(!f->cellMessage()->isVisible());
}

void TestSimulator::sequenceFile()
{
    TfrmSimulator* f = frmSimulator;
    QTemporaryDir dir;
    f->buttonStateSeqAddClick();
    f->buttonStateSeqAddClick();
    setCell(5, 3, "4242");
    f->StateSeqSteps[2].TimeDelay = 1234;
    const std::vector<seq::Step> before = f->sequence();
    QCOMPARE(f->saveSequence(dir.filePath("a")), QString());
    QVERIFY(QFile::exists(dir.filePath("a.seq")));
    // A refused file changes nothing.
    QFile bad(dir.filePath("bad.seq"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(seq::write(before, {}).replace("1234", "12x4"));
    bad.close();
    while (f->stepCount() > 1)
        f->buttonStateSeqDeleteClick();
    const std::vector<seq::Step> one = f->sequence();
    QVERIFY(f->openSequence(dir.filePath("bad.seq")).contains("\"Time delay mSec\" of step 2"));
    QVERIFY(f->sequence() == one);
    QVERIFY(!f->openSequence(dir.filePath("missing.seq")).isEmpty());
    QCOMPARE(f->labelSimCurrentStep->text(), QString("Step 1 of 1"));
    QCOMPARE(f->openSequence(dir.filePath("a.seq")), QString());
    QVERIFY(f->sequence() == before);
    QCOMPARE(f->stringgridSimStateSteps->currentColumn(), 1);
    QCOMPARE(f->labelSimCurrentStep->text(), QString("Step 1 of 3"));
    QVERIFY(f->memoSeqSim->toPlainText().startsWith(QString(80, '-') + "\n|"));

    // A trigger input beyond the list, 40000 here, is reported and shown empty.
    QFile far(dir.filePath("far.seq"));
    QVERIFY(far.open(QIODevice::WriteOnly));
    seq::Step s = seq::newStep(f->NoneItemIndex);
    s.rec.Trig[1].Input = 4000;
    far.write(seq::write({s}, {}).replace("4000  ", "40000 "));
    far.close();
    QString warning;
    QCOMPARE(f->openSequence(dir.filePath("far.seq"), &warning), QString());
    QCOMPARE(warning, QString("1 trigger input(s) of the file lie beyond the trigger list; they are shown empty and do "
                              "not trigger."));
    QCOMPARE(f->StateSeqSteps[1].Trig[1].Input, int16_t(-1));
    QCOMPARE(f->stringgridSimStateTriggerLog->item(1, 0)->text(), QString());

    // Save writes only what the file opens again.
    f->stringgridSimStateSteps->item(0, 1)->setText("1|2");
    if (f->cellMessage())
        f->cellMessage()->close();
    QCOMPARE(f->saveSequence(dir.filePath("b.seq")),
             QString("Step 1, row \"IL1 %\": the text holds a \"|\" or a control character; nothing was saved."));
    QVERIFY(!QFile::exists(dir.filePath("b.seq")));
}

void TestSimulator::relayReceivesTheRegisters()
{
    forms.reset();
    RelayLinkFixture fx;
    fx.emulator.setIdentity("Quorvan", "00019", "02A");  // the longer block with the tele meters
    QVERIFY(fx.connect());
    TfrmSimulator* f = frmSimulator;
    f->swrocketSimActSim->setActive(true);
    f->spineditSimIL[0]->setValueClamped(321);
    f->spineditSimILChange(0);
    f->switchrockerSimFreqLevAct->setActive(true);
    f->spineditSimFreqLev->setValueClamped(499);
    f->switchrockerANSI77_Act->setActive(true);
    f->checkboxSimHoldANSI77_TeleMeterLevels->setCheckedSilently(false);
    f->spineditSimANSI77_Channel[7]->setValueClamped(4321);
    QTRY_VERIFY_WITH_TIMEOUT(fx.emulator.simulatorRegisters() ==
                                 QByteArray(reinterpret_cast<const char*>(f->SimRegister.data()), 176) &&
                             word(12) == 321,
                             10000);
    const QByteArray got = fx.emulator.simulatorRegisters();
    QCOMPARE(uint8_t(got[56]) | uint8_t(got[57]) << 8, 499);
    QCOMPARE(uint8_t(got[174]) | uint8_t(got[175]) << 8, 4321);
    f->show();
    QVERIFY(f->groupboxSimANSI77->isVisible());
    // The port closes: the simulator switches off and the relay gets activation word 0 no more.
    fx.disconnect();
    QVERIFY(!f->swrocketSimActSim->Active());
    QTRY_COMPARE(word(0), 0);
}

QTEST_MAIN(TestSimulator)
#include "tst_simulator.moc"
