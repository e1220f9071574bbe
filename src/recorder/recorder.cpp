#include "recorder/recorder.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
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

QString legendText(const QString& title, double v)
{
    return std::isnan(v) ? title : QStringLiteral("%1  %2").arg(title).arg(v, 0, 'f', 2);
}

// The widest value a legend entry keeps room for.
constexpr double WidestValue = -888888.88;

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
    for (const RecItems::Item& it : RecItems::items()) {
        auto* row = new QListWidgetItem(QString::fromLatin1(it.text), checklistboxRecItemsToRecSel);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Unchecked);
    }
    // The designed 249 pixels at least, and room for the longest item beside its box.
    QListWidget* list = checklistboxRecItemsToRecSel;
    list->setMinimumWidth(std::max(249, list->sizeHintForColumn(0) + 2 * list->frameWidth()
                                            + list->verticalScrollBar()->sizeHint().width() + 4));
    list->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    auto button = [&](const char* name, const char* text, int width) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(name);
        b->setMinimumSize(width, 25);
        b->setAutoDefault(false);
        return b;
    };
    butRecSelAll = button("butRecSelAll", "Select all", 105);
    butRecDeselAll = button("butRecDeselAll", "Deselect all", 105);
    Button_ActRecActivate = button("Button_ActRecActivate", "Activate channels", 121);
    Button_ActRecDeActivate = button("Button_ActRecDeActivate", "Deactivate channels", 121);
    Button_ActRecDeActivate->setEnabled(false);

    // The plot takes what the item column leaves, as the anchored layout does.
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
    // Room for the time axis' labels side by side.
    Panel1->setMinimumSize(440, 300);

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
    p->setNoAntialiasingOnDrag(true);
    p->setNotAntialiasedElements(QCP::aeAll);
    // The legend: a list over the plot area's top left corner (new samples come in on the
    // right), as high as its entries or the area allows, scrolling beyond that.
    legend = new QListWidget(p);
    legend->setObjectName("iPlot_ActRecLegend");
    legend->setFocusPolicy(Qt::NoFocus);
    legend->setSelectionMode(QAbstractItemView::NoSelection);
    legend->setUniformItemSizes(true);
    legend->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    legend->setTextElideMode(Qt::ElideNone);
    legend->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(p, &QCustomPlot::afterLayout, this, &TfrmRecorder::placeLegend);
    // The template channel the first activation removes.
    p->addGraph()->setName("Channel 1");
    buildLegend();

    tmrRecSystem = new QTimer(this);
    tmrRecSystem->setObjectName("tmrRecSystem");
    tmrRecSystem->setInterval(SampleIntervalMs);
    connect(tmrRecSystem, &QTimer::timeout, this, &TfrmRecorder::tmrRecSystemTimer);
    tmrRecPlot = new QTimer(this);
    tmrRecPlot->setObjectName("tmrRecPlot");
    tmrRecPlot->setInterval(RedrawIntervalMs);
    connect(tmrRecPlot, &QTimer::timeout, this, [this] {
        if (isVisible() && (Session.RecorderActivated || Session.channelCount() == 0))
            redrawPlot();
    });

    clock_ = [this] { return defaultClock_.nowMs(); };
    portOpen_ = [] { return FrmComms && FrmComms->Connected(); };
    FormCreate();
    const double nowS = double(clock_()) / 1000.0;
    p->xAxis->setRange(nowS - RecorderSession::WindowMs / 1000.0, nowS);
    // The sampling timer runs while channels are recorded; without them a tick has nothing
    // to do.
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
    if (!Session.activate(ticked)) {
        // The last recording stays as it is.
        QMessageBox box(QMessageBox::Information, "Recorder",
                        "No value is ticked. Tick the values to record, then press \"Activate channels\".",
                        QMessageBox::Ok, this);
        box.setObjectName("recorderNothingTicked");
        box.exec();
        return;
    }

    QCustomPlot* p = iPlot_ActRec;
    p->clearGraphs();
    for (int ch = 0; ch < Session.channelCount(); ++ch) {
        QCPGraph* g = p->addGraph();
        g->setName(QString::fromLatin1(RecItems::items()[Session.channelItem(ch)].text));
        g->setPen(QPen(QColor::fromHsv((ch * 47) % 360, 230, 200)));
        g->setAdaptiveSampling(true);
    }
    buildLegend();
    setActiveControls(true);
    tmrRecSystem->start();
    updatePlotTimer();
    redrawPlot();
}

void TfrmRecorder::Button_ActRecDeActivateClick()
{
    Session.deactivate();
    tmrRecSystem->stop();
    updatePlotTimer();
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

void TfrmRecorder::buildLegend()
{
    QCustomPlot* p = iPlot_ActRec;
    legend->clear();
    const int icon = legend->fontMetrics().height() - 4;
    legend->setIconSize(QSize(icon, icon));
    for (int ch = 0; ch < p->graphCount(); ++ch) {
        QPixmap swatch(icon, icon);
        swatch.fill(p->graph(ch)->pen().color());
        // Sized once for the widest value, so the legend does not change width as values do.
        new QListWidgetItem(QIcon(swatch), legendText(p->graph(ch)->name(), WidestValue), legend);
    }
    legendWidth_ = legend->sizeHintForColumn(0) + 2 * legend->frameWidth() + 2;
    for (int ch = 0; ch < p->graphCount(); ++ch)
        legend->item(ch)->setText(p->graph(ch)->name());
    shownValues_.assign(std::size_t(p->graphCount()), std::nan(""));
    placeLegend();
}

void TfrmRecorder::placeLegend()
{
    const QRect area = iPlot_ActRec->axisRect()->rect();
    constexpr int margin = 4;
    const int rows = legend->count();
    legend->setVisible(rows > 0);
    if (rows == 0)
        return;
    const int frame = 2 * legend->frameWidth();
    int width = legendWidth_;
    int height = rows * legend->sizeHintForRow(0) + frame;
    const int maxHeight = std::max(0, area.height() - 2 * margin);
    if (height > maxHeight) {
        height = maxHeight;
        width += legend->verticalScrollBar()->sizeHint().width();
    }
    width = std::min(width, std::max(0, area.width() - 2 * margin));
    const QRect r(area.left() + margin, area.top() + margin, width, height);
    if (legend->geometry() != r)
        legend->setGeometry(r);
}

void TfrmRecorder::updatePlotTimer()
{
    const bool run = Session.RecorderActivated || (isVisible() && Session.channelCount() == 0);
    if (run && !tmrRecPlot->isActive())
        tmrRecPlot->start();
    else if (!run)
        tmrRecPlot->stop();
}

void TfrmRecorder::redrawPlot()
{
    QCustomPlot* p = iPlot_ActRec;
    const RingBuffer<qint64>& stamps = Session.stamps();
    // While recording, and before the first recording, the axis follows the clock, so it
    // shows the present and scrolls on through a pause; after a deactivation it stays at the
    // last sample.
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
            legend->item(ch)->setText(legendText(g->name(), now));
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
    updatePlotTimer();
    redrawPlot();
}

void TfrmRecorder::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    updatePlotTimer();
}
