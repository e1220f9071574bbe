// The recorder form: the check list and its buttons, activation onto the plot, sampling by
// the form's own step with a clock and port state of the test's choosing (also while the
// form is hidden), the plot's visible window, the summary alarm item and the View menu.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <qcustomplot.h>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/recitems.h"
#include "recorder/recorder.h"
#include "support/forms.h"
#include "widgets/led.h"

class TestRecorder : public QObject {
    Q_OBJECT
    FormsFixture* forms = nullptr;
    qint64 now = 0;
    bool portOpen = true;

    void tick(std::initializer_list<int> items)
    {
        frmRecorder->butRecDeselAll->click();
        for (int i : items)
            frmRecorder->checklistboxRecItemsToRecSel->item(i)->setCheckState(Qt::Checked);
    }
    void step(int n)
    {
        for (int i = 0; i < n; ++i, now += 50)
            frmRecorder->tmrRecSystemTimer();
    }

private slots:
    void initTestCase()
    {
        forms = new FormsFixture;
        frmRecorder->setClock([this] { return now; });
        frmRecorder->setPortState([this] { return portOpen; });
    }
    void cleanupTestCase() { delete forms; }

    void listAndButtons();
    void activationBuildsChannels();
    void samplesWhileHiddenAndPaused();
    void alarmItemFollowsIndicator();
    void viewMenuShowsForm();
};

void TestRecorder::listAndButtons()
{
    TfrmRecorder* f = frmRecorder;
    QCOMPARE(f->findChild<QTimer*>("tmrRecSystem")->interval(), 50);
    QVERIFY(!f->findChild<QTimer*>("tmrRecSystem")->isActive()); // nothing is recorded yet
    QListWidget* list = f->checklistboxRecItemsToRecSel;
    QCOMPARE(list->count(), 606);
    QCOMPARE(list->item(111)->text(), QString(" TC used level %"));
    QVERIFY(!f->Button_ActRecDeActivate->isEnabled());
    QCOMPARE(f->iPlot_ActRec->graphCount(), 1); // the template channel
    f->butRecSelAll->click();
    for (int i = 0; i < 606; ++i)
        QCOMPARE(list->item(i)->checkState(), Qt::Checked);
    f->butRecDeselAll->click();
    for (int i = 0; i < 606; ++i)
        QCOMPARE(list->item(i)->checkState(), Qt::Unchecked);
}

void TestRecorder::activationBuildsChannels()
{
    TfrmRecorder* f = frmRecorder;
    // Nothing ticked: the template goes, no channel comes, the recorder stays idle.
    tick({});
    f->Button_ActRecActivate->click();
    QCOMPARE(f->iPlot_ActRec->graphCount(), 0);
    QVERIFY(!f->RecorderActivated);
    QVERIFY(f->Button_ActRecActivate->isEnabled());

    tick({600, 5, 2});
    f->Button_ActRecActivate->click();
    QVERIFY(f->RecorderActivated);
    QCOMPARE(int(f->AmountOfChannelsChecked), 3);
    QCOMPARE(f->iPlot_ActRec->graphCount(), 3);
    const int items[] = {2, 5, 600};
    for (int ch = 0; ch < 3; ++ch)
        QVERIFY(f->iPlot_ActRec->graph(ch)->name().startsWith(RecItems::items()[std::size_t(items[ch])].text));
    QCOMPARE(int(f->Session.ringSize()), 333333);
    QVERIFY(!f->Button_ActRecActivate->isEnabled());
    QVERIFY(!f->checklistboxRecItemsToRecSel->isEnabled());
    QVERIFY(!f->butRecSelAll->isEnabled());
    QVERIFY(!f->butRecDeselAll->isEnabled());
    QVERIFY(f->Button_ActRecDeActivate->isEnabled());
    QVERIFY(f->tmrRecSystem->isActive() && f->tmrRecPlot->isActive());

    f->Button_ActRecDeActivate->click();
    QVERIFY(!f->RecorderActivated);
    QVERIFY(!f->tmrRecSystem->isActive() && !f->tmrRecPlot->isActive());
    QVERIFY(f->Button_ActRecActivate->isEnabled());
    QVERIFY(f->checklistboxRecItemsToRecSel->isEnabled());
    QVERIFY(!f->Button_ActRecDeActivate->isEnabled());
    QCOMPARE(f->iPlot_ActRec->graphCount(), 3); // the last channels stay shown
}

void TestRecorder::samplesWhileHiddenAndPaused()
{
    TfrmRecorder* f = frmRecorder;
    f->hide();
    TRegisterImage& live = FrmDataHandler->ModbusFuncRx0x04;
    live.clear();
    live.setU16(140, 87);    // cos phi 0.87
    live.setU8(13, 120);     // thermal capacity byte above 100
    live.setBit(148, 1, true); // volt present
    FrmDataHandler->ProductId = 19;
    tick({109, 111, 334});
    now = 1'700'000'000'000;
    portOpen = true;
    f->Button_ActRecActivate->click();
    f->tmrRecSystem->stop(); // the test steps the sampling itself
    step(20);
    portOpen = false;
    step(200); // ten seconds with the port closed
    portOpen = true;
    step(10);
    const RecorderSession& s = f->Session;
    QCOMPARE(int(s.stamps().size()), 20 + 1 + 10);
    QCOMPARE(s.current(0), 0.87);
    QCOMPARE(s.current(1), -20.0);
    QCOMPARE(s.current(2), 1.0);
    QVERIFY(std::isnan(s.channel(0)[20]));

    // Shown, the plot gets the visible window with the break in it, and the legend the
    // current values.
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    f->redrawPlot();
    QCPGraph* g = f->iPlot_ActRec->graph(0);
    QCOMPARE(g->data()->size(), 31);
    QVERIFY(std::isnan((g->data()->begin() + 20)->value));
    QVERIFY(g->name().endsWith("0.87"));
    QVERIFY(f->iPlot_ActRec->graph(1)->name().endsWith("-20.00"));
    const QCPRange x = f->iPlot_ActRec->xAxis->range();
    QCOMPARE(x.size(), 300.0);
    QVERIFY(f->iPlot_ActRec->yAxis->range().contains(-20.0));
    QVERIFY(f->iPlot_ActRec->yAxis->range().upper < 3.0);
    f->Button_ActRecDeActivate->click();
    f->hide();
}

void TestRecorder::alarmItemFollowsIndicator()
{
    TLed* led = FrmMain->findChild<TLed*>("ledActAlarmAct");
    QVERIFY(led);
    led->setActive(true);
    QCOMPARE(frmRecorder->LookUpRecValue(100), 1.0);
    led->setActive(false);
    QCOMPARE(frmRecorder->LookUpRecValue(100), 0.0);
    QCOMPARE(frmRecorder->LookUpRecValue(606), 0.0);
}

void TestRecorder::viewMenuShowsForm()
{
    FrmMain->Recorder1->setEnabled(true);
    FrmMain->Recorder1->trigger();
    QVERIFY(frmRecorder->isVisible());
    tick({0});
    frmRecorder->Button_ActRecActivate->click();
    frmRecorder->close();
    QVERIFY(!frmRecorder->isVisible());
    QVERIFY(frmRecorder->tmrRecSystem->isActive()); // recording goes on with the window closed
    frmRecorder->Button_ActRecDeActivate->click();
}

QTEST_MAIN(TestRecorder)
#include "tst_recorder.moc"
