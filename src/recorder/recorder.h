#pragma once
// The recorder form: a check list of the recordable items, four buttons and a time plot.
// Activated channels are sampled every 50 ms while the port is open, also while the form is
// hidden; the plot redraws the visible five minutes from its own, slower timer. The legend
// (each channel's title and current value) is a list inside the plot area that scrolls when
// the channels outnumber its height.
#include <QDialog>
#include <functional>

#include "core/recsession.h"

class QCustomPlot;
class QFrame;
class QListWidget;
class QHideEvent;
class QPushButton;
class QTimer;
class TLed;

class TfrmRecorder : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRecorder(QWidget* parent = nullptr);

    QFrame* Panel1;
    QCustomPlot* iPlot_ActRec;
    QListWidget* checklistboxRecItemsToRecSel;
    QPushButton* butRecSelAll;
    QPushButton* butRecDeselAll;
    QPushButton* Button_ActRecActivate;
    QPushButton* Button_ActRecDeActivate;
    QTimer* tmrRecSystem;
    QTimer* tmrRecPlot; // redraws the plot a few times a second while it is shown
    QListWidget* legend; // the channels' titles and current values, inside the plot area

    // The channels, their rings and the sampling state.
    RecorderSession Session;
    const uint16_t& AmountOfChannelsChecked = Session.AmountOfChannelsChecked;
    const bool& RecorderActivated = Session.RecorderActivated;

    double LookUpRecValue(uint16_t RecItem) const;

    void butRecSelAllClick();
    void butRecDeselAllClick();
    void Button_ActRecActivateClick();
    void Button_ActRecDeActivateClick();
    void tmrRecSystemTimer();
    // Hands the visible window of every channel to the plot and redraws it.
    void redrawPlot();

    // Where the time stamps and the port state come from (a test or bench sets its own).
    void setClock(std::function<qint64()> clock) { clock_ = std::move(clock); }
    void setPortState(std::function<bool()> open) { portOpen_ = std::move(open); }

    static constexpr int SampleIntervalMs = 50;
    static constexpr int RedrawIntervalMs = 250;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void FormCreate();
    void setActiveControls(bool active);
    bool alarmLedLit() const;
    // One legend entry per plot channel, titled by the channel's name.
    void buildLegend();
    // Keeps the legend in the top left corner of the plot area, no larger than the area.
    void placeLegend();
    // The plot timer runs while channels are recorded, and while the form is shown before
    // the first recording, so the time axis shows the present.
    void updatePlotTimer();

    RecorderClock defaultClock_;
    std::function<qint64()> clock_;
    std::function<bool()> portOpen_;
    mutable TLed* alarmLed_ = nullptr;
    std::vector<double> shownValues_; // the legend's current values, rewritten only on change
    int legendWidth_ = 0;             // the legend's width for its longest title and a value
};

extern TfrmRecorder* frmRecorder;
