#include "recorder/recorder.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/recitems.h"
#include "link/comms.h"
#include "widgets/led.h"

TfrmRecorder* frmRecorder = nullptr;

namespace {

QString legendText(const char* item, double v)
{
    return std::isnan(v) ? QString::fromLatin1(item) : QStringLiteral("%1  %2").arg(QLatin1String(item)).arg(v, 0, 'f', 2);
}

} // namespace

TfrmRecorder::TfrmRecorder(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmRecorder");
    setWindowTitle("Recorder");
    resize(844, 577);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    iPlot_ActRec = new QCustomPlot(Panel1);
    iPlot_ActRec->setObjectName("iPlot_ActRec");
    auto* plotLayout = new QVBoxLayout(Panel1);
    plotLayout->setContentsMargins(0, 0, 0, 0);
    plotLayout->addWidget(iPlot_ActRec);

    checklistboxRecItemsToRecSel = new QListWidget(this);
    checklistboxRecItemsToRecSel->setObjectName("checklistboxRecItemsToRecSel");
    checklistboxRecItemsToRecSel->setFixedWidth(249);
    for (const RecItems::Item& it : RecItems::items()) {
        auto* row = new QListWidgetItem(QString::fromLatin1(it.text), checklistboxRecItemsToRecSel);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    auto button = [&](const char* name, const char* text, int width) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(name);
        b->setFixedSize(width, 25);
        b->setAutoDefault(false);
        return b;
    };
    butRecSelAll = button("butRecSelAll", "Select all", 105);
    butRecDeselAll = button("butRecDeselAll", "Deselect all", 105);
    Button_ActRecActivate = button("Button_ActRecActivate", "Activate channels", 121);
    Button_ActRecDeActivate = button("Button_ActRecDeActivate", "Deactivate channels", 121);
    Button_ActRecDeActivate->setEnabled(false);

    // The plot takes what the fixed-width column leaves, as the anchored layout does.
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(23);
    buttons->setVerticalSpacing(7);
    buttons->addWidget(butRecSelAll, 0, 0);
    buttons->addWidget(Button_ActRecActivate, 0, 1);
    buttons->addWidget(butRecDeselAll, 1, 0);
    buttons->addWidget(Button_ActRecDeActivate, 1, 1);
    auto* side = new QVBoxLayout;
    side->setSpacing(7);
    side->addWidget(checklistboxRecItemsToRecSel, 1);
    side->addLayout(buttons);
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(8, 8, 19, 8);
    top->setSpacing(7);
    top->addWidget(Panel1, 1);
    top->addLayout(side);

    connect(butRecSelAll, &QPushButton::clicked, this, &TfrmRecorder::butRecSelAllClick);
    connect(butRecDeselAll, &QPushButton::clicked, this, &TfrmRecorder::butRecDeselAllClick);
    connect(Button_ActRecActivate, &QPushButton::clicked, this, &TfrmRecorder::Button_ActRecActivateClick);
    connect(Button_ActRecDeActivate, &QPushButton::clicked, this, &TfrmRecorder::Button_ActRecDeActivateClick);

    // Plot: a five-minute date-time axis in local time, an auto-scaling Y axis with two
    // decimals, grid lines and a legend of the channels' titles and current values.
    QCustomPlot* p = iPlot_ActRec;
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeFormat("hh:mm:ss");
    ticker->setDateTimeSpec(Qt::LocalTime);
    p->xAxis->setTicker(ticker);
    p->xAxis->setLabel("X-Axis 1");
    p->yAxis->setLabel("Y-Axis 1");
    p->yAxis->setNumberFormat("f");
    p->yAxis->setNumberPrecision(2);
    p->xAxis->grid()->setVisible(true);
    p->yAxis->grid()->setVisible(true);
    p->yAxis->setRange(0, 100);
    p->legend->setVisible(true);
    // New samples come in on the right; the legend keeps to the left.
    p->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    p->setNoAntialiasingOnDrag(true);
    p->setNotAntialiasedElements(QCP::aeAll);
    // The template channel the first activation removes.
    p->addGraph()->setName("Channel 1");

    tmrRecSystem = new QTimer(this);
    tmrRecSystem->setObjectName("tmrRecSystem");
    tmrRecSystem->setInterval(SampleIntervalMs);
    connect(tmrRecSystem, &QTimer::timeout, this, &TfrmRecorder::tmrRecSystemTimer);
    tmrRecPlot = new QTimer(this);
    tmrRecPlot->setObjectName("tmrRecPlot");
    tmrRecPlot->setInterval(RedrawIntervalMs);
    connect(tmrRecPlot, &QTimer::timeout, this, [this] {
        if (isVisible() && Session.RecorderActivated)
            redrawPlot();
    });

    clock_ = [this] { return defaultClock_.nowMs(); };
    portOpen_ = [] { return FrmComms && FrmComms->Connected(); };
    FormCreate();
    const double nowS = double(clock_()) / 1000.0;
    p->xAxis->setRange(nowS - RecorderSession::WindowMs / 1000.0, nowS);
    // The timers run while channels are recorded; without them a tick has nothing to do.
}

void TfrmRecorder::FormCreate() { Session.deactivate(); }

bool TfrmRecorder::alarmLedLit() const
{
    if (!alarmLed_ && FrmMain)
        alarmLed_ = FrmMain->findChild<TLed*>("ledActAlarmAct");
    return alarmLed_ && alarmLed_->Active();
}

double TfrmRecorder::LookUpRecValue(uint16_t RecItem) const
{
    if (RecItem >= RecItems::Count || !FrmDataHandler)
        return 0.0;
    const RecItems::Item& it = RecItems::items()[RecItem];
    const bool alarm = it.kind == RecItems::Kind::Summary && alarmLedLit();
    return RecItems::value(it, {FrmDataHandler->ModbusFuncRx0x04, FrmDataHandler->ProductId, alarm});
}

void TfrmRecorder::butRecSelAllClick()
{
    for (int i = 0; i < checklistboxRecItemsToRecSel->count(); ++i)
        checklistboxRecItemsToRecSel->item(i)->setCheckState(Qt::Checked);
}

void TfrmRecorder::butRecDeselAllClick()
{
    for (int i = 0; i < checklistboxRecItemsToRecSel->count(); ++i)
        checklistboxRecItemsToRecSel->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmRecorder::setActiveControls(bool active)
{
    Button_ActRecActivate->setEnabled(!active);
    checklistboxRecItemsToRecSel->setEnabled(!active);
    butRecSelAll->setEnabled(!active);
    butRecDeselAll->setEnabled(!active);
    Button_ActRecDeActivate->setEnabled(active);
}

void TfrmRecorder::Button_ActRecActivateClick()
{
    std::vector<bool> ticked(std::size_t(checklistboxRecItemsToRecSel->count()));
    for (int i = 0; i < checklistboxRecItemsToRecSel->count(); ++i)
        ticked[std::size_t(i)] = checklistboxRecItemsToRecSel->item(i)->checkState() == Qt::Checked;
    Session.activate(ticked);

    QCustomPlot* p = iPlot_ActRec;
    p->clearGraphs();
    shownValues_.assign(std::size_t(Session.channelCount()), std::nan(""));
    for (int ch = 0; ch < Session.channelCount(); ++ch) {
        QCPGraph* g = p->addGraph();
        g->setName(QString::fromLatin1(RecItems::items()[Session.channelItem(ch)].text));
        g->setPen(QPen(QColor::fromHsv((ch * 47) % 360, 230, 200)));
        g->setAdaptiveSampling(true);
    }
    redrawPlot();
    if (Session.RecorderActivated) {
        setActiveControls(true);
        tmrRecSystem->start();
        tmrRecPlot->start();
    }
}

void TfrmRecorder::Button_ActRecDeActivateClick()
{
    Session.deactivate();
    tmrRecSystem->stop();
    tmrRecPlot->stop();
    setActiveControls(false);
    if (isVisible())
        redrawPlot(); // the axis comes to rest at the last sample
}

void TfrmRecorder::tmrRecSystemTimer()
{
    if (!Session.RecorderActivated)
        return;
    Session.sample(clock_(), portOpen_(), [this](int item) { return LookUpRecValue(uint16_t(item)); });
}

void TfrmRecorder::redrawPlot()
{
    QCustomPlot* p = iPlot_ActRec;
    const RingBuffer<qint64>& stamps = Session.stamps();
    // While recording the axis follows the clock, so it scrolls on through a pause; after a
    // deactivation it stays at the last sample.
    qint64 endMs = Session.RecorderActivated || stamps.empty() ? clock_() : stamps.back();
    if (!stamps.empty())
        endMs = std::max(endMs, stamps.back());
    const qint64 fromMs = endMs - RecorderSession::WindowMs;
    const auto [first, last] = Session.window(fromMs);

    double lo = INFINITY, hi = -INFINITY;
    QVector<QCPGraphData> pts;
    for (int ch = 0; ch < Session.channelCount() && ch < p->graphCount(); ++ch) {
        const RingBuffer<double>& c = Session.channel(ch);
        pts.resize(qsizetype(last - first));
        for (std::size_t i = first; i < last; ++i) {
            const double v = c[i];
            pts[qsizetype(i - first)] = QCPGraphData(double(stamps[i]) / 1000.0, v);
            if (!std::isnan(v)) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
        QCPGraph* g = p->graph(ch);
        g->data()->set(pts, true);
        const double now = Session.current(ch);
        double& shown = shownValues_[std::size_t(ch)];
        if (!(now == shown || (std::isnan(now) && std::isnan(shown)))) {
            shown = now;
            g->setName(legendText(RecItems::items()[Session.channelItem(ch)].text, now));
        }
    }
    p->xAxis->setRange(double(fromMs) / 1000.0, double(endMs) / 1000.0);
    if (lo <= hi) {
        const double margin = hi > lo ? (hi - lo) * 0.05 : std::max(1.0, std::abs(hi) * 0.05);
        p->yAxis->setRange(lo - margin, hi + margin);
    }
    p->replot();
}

void TfrmRecorder::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Session.channelCount() > 0)
        redrawPlot();
}
