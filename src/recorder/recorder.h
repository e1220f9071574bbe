#pragma once
// The recorder form: a check list of the recordable items, four buttons and a time plot.
// Activated channels are sampled every 50 ms while the port is open, also while the form is
// hidden; the plot redraws the visible five minutes from its own, slower timer.
#include <QDialog>
#include <functional>

#include "core/recsession.h"

class QCustomPlot;
class QFrame;
class QListWidget;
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

private:
    void FormCreate();
    void setActiveControls(bool active);
    bool alarmLedLit() const;

    RecorderClock defaultClock_;
    std::function<qint64()> clock_;
    std::function<bool()> portOpen_;
    mutable TLed* alarmLed_ = nullptr;
    std::vector<double> shownValues_; // the legend's current values, rewritten only on change
};

extern TfrmRecorder* frmRecorder;
