// The recorder form: the check list and its buttons, activation onto the plot, sampling by
// the form's own step with a clock and port state of the test's choosing (also while the
// form is hidden), the plot's visible window, the legend, the summary alarm item and the
// View menu.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <qcustomplot.h>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/recitems.h"
#include "recorder/recorder.h"
#include "support/dialogs.h"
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
    static QStringList legendTexts()
    {
        QStringList out;
        for (int i = 0; i < frmRecorder->legend->count(); ++i)
            out << frmRecorder->legend->item(i)->text();
        return out;
    }
    static QString itemText(int item) { return QString::fromLatin1(RecItems::items()[std::size_t(item)].text); }

private slots:
    void initTestCase()
    {
        forms = new FormsFixture;
        frmRecorder->setClock([this] { return now; });
        frmRecorder->setPortState([this] { return portOpen; });
    }
    void cleanupTestCase() { delete forms; }

    void listAndButtons();
    void axisShowsThePresentBeforeRecording();
    void activationBuildsChannels();
    void legendKeepsTitlesAndRecordingOutlivesEmptyActivation();
    void legendOfAllChannelsStaysInPlotArea();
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

// Shown before any recording, the time axis ends at the present and moves on with it.
void TestRecorder::axisShowsThePresentBeforeRecording()
{
    TfrmRecorder* f = frmRecorder;
    QCOMPARE(legendTexts(), QStringList{"Channel 1"});
    now = 1'800'000'000'000;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(f->iPlot_ActRec->xAxis->range().upper, now / 1000.0);
    QCOMPARE(f->iPlot_ActRec->xAxis->range().size(), 300.0);
    QVERIFY(f->tmrRecPlot->isActive());
    now += 60'000;
    QTRY_COMPARE(f->iPlot_ActRec->xAxis->range().upper, now / 1000.0);
    f->hide();
    QVERIFY(!f->tmrRecPlot->isActive());
}

void TestRecorder::activationBuildsChannels()
{
    TfrmRecorder* f = frmRecorder;
    tick({600, 5, 2});
    f->Button_ActRecActivate->click();
    QVERIFY(f->RecorderActivated);
    QCOMPARE(int(f->AmountOfChannelsChecked), 3);
    QCOMPARE(f->iPlot_ActRec->graphCount(), 3);
    const int items[] = {2, 5, 600};
    for (int ch = 0; ch < 3; ++ch)
        QCOMPARE(f->iPlot_ActRec->graph(ch)->name(), itemText(items[ch]));
    QCOMPARE(legendTexts(), (QStringList{itemText(2), itemText(5), itemText(600)}));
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

// A stopped recording keeps its channels' titles through every redraw until the next
// activation, and Activate pressed with nothing ticked says so and keeps the recording.
void TestRecorder::legendKeepsTitlesAndRecordingOutlivesEmptyActivation()
{
    TfrmRecorder* f = frmRecorder;
    TRegisterImage& live = FrmDataHandler->ModbusFuncRx0x04;
    live.clear();
    live.setU16(140, 87); // item 109: 0.87
    tick({109, 2, 600});
    portOpen = true;
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QTest::mouseClick(f->Button_ActRecActivate, Qt::LeftButton);
    QVERIFY(f->RecorderActivated);
    f->tmrRecSystem->stop(); // the test steps the sampling itself
    step(10);
    QTest::mouseClick(f->Button_ActRecDeActivate, Qt::LeftButton);
    QVERIFY(!f->RecorderActivated);
    const QStringList titled{itemText(2) + "  0.00", itemText(109) + "  0.87", itemText(600) + "  0.00"};
    f->redrawPlot();
    QCOMPARE(legendTexts(), titled);
    f->hide();
    f->show(); // showing redraws
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QCOMPARE(legendTexts(), titled);
    QCOMPARE(f->iPlot_ActRec->graph(1)->name(), itemText(109));

    QTest::mouseClick(f->butRecDeselAll, Qt::LeftButton);
    DialogScript user;
    QTest::mouseClick(f->Button_ActRecActivate, Qt::LeftButton);
    QCOMPARE(user.messages(),
             QStringList{"Recorder: No value is ticked. Tick the values to record, then press \"Activate channels\"."});
    QVERIFY(!f->RecorderActivated);
    QVERIFY(f->Button_ActRecActivate->isEnabled() && f->checklistboxRecItemsToRecSel->isEnabled());
    QVERIFY(!f->Button_ActRecDeActivate->isEnabled());
    QCOMPARE(f->iPlot_ActRec->graphCount(), 3);
    QCOMPARE(f->iPlot_ActRec->graph(1)->data()->size(), 10);
    QCOMPARE(f->Session.stamps().size(), std::size_t(10));
    f->redrawPlot();
    QCOMPARE(legendTexts(), titled);
    f->hide();
}

// All 606 channels: the legend stays inside the plot area and scrolls, at the form's
// default size, at its least size and at 1600 x 1000.
void TestRecorder::legendOfAllChannelsStaysInPlotArea()
{
    TfrmRecorder* f = frmRecorder;
    f->resize(844, 577);
    f->show();
    QVERIFY(QTest::qWaitForWindowExposed(f));
    QTest::mouseClick(f->butRecSelAll, Qt::LeftButton);
    QTest::mouseClick(f->Button_ActRecActivate, Qt::LeftButton);
    f->tmrRecSystem->stop();
    step(3);
    QCOMPARE(f->legend->count(), 606);
    for (const QSize size : {QSize(844, 577), f->minimumSizeHint(), QSize(1600, 1000)}) {
        f->resize(size);
        QTest::qWait(20);
        f->redrawPlot();
        const QRect area = f->iPlot_ActRec->axisRect()->rect();
        QVERIFY2(area.contains(f->legend->geometry()), qPrintable(QStringLiteral("at %1 x %2").arg(size.width()).arg(size.height())));
        QVERIFY(f->legend->isVisible());
        QVERIFY(f->legend->verticalScrollBar()->isVisible());
        QVERIFY(f->legend->verticalScrollBar()->maximum() > 0);
    }
    f->legend->scrollToBottom();
    QVERIFY(f->legend->item(605)->text().startsWith(itemText(605)));
    QTest::mouseClick(f->Button_ActRecDeActivate, Qt::LeftButton);
    f->resize(844, 577);
    f->hide();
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
    QCOMPARE(legendTexts().at(0), itemText(109) + "  0.87");
    QCOMPARE(legendTexts().at(1), itemText(111) + "  -20.00");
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
