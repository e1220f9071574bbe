#pragma once
// The simulator: its panel of value groups, the simulation register image the link sends to
// the relay, the RMS load pattern and the state-sequence editor and runner. The 10 ms tick
// reads the controls, leaves the deciding to core/simulation and writes bytes and labels.
#include <QDialog>
#include <QHash>
#include <QRect>
#include <array>
#include <cstdint>
#include <vector>

#include "core/seqfile.h"
#include "core/simulation.h"

class QGroupBox;
class QLabel;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;
class QWidget;
class TCheckBox;
class TLed;
class TSlider;
class TSpinEdit;
class TSwitch;

class TfrmSimulator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSimulator(QWidget* parent = nullptr);

    // Register 18000 + k at bytes 2k and 2k + 1, low byte first; bytes 0 to 175 are used.
    std::array<uint8_t, 2001> SimRegister{};

    QTimer* SimSysTmr;
    // Simulator panel.
    TSwitch* swrocketSimActSim;
    TLed* ledSimLoadPresent;
    TLed* ledSimVoltPresent;
    TLed* ledSimAlarm;
    TLed* ledSimTrip;
    TCheckBox* checkboxSimEnableStateSeq;
    // Load.
    QGroupBox* groupboxSimLoad;
    std::array<TSlider*, 3> sliderSimIL{};
    std::array<TSpinEdit*, 3> spineditSimIL{};
    TCheckBox* checkboxSimLinkIL_Bars;
    QPushButton* butSimRMS_Switch;
    TCheckBox* checkboxSimSwitchOffLoadOnTrip;
    // RMS pattern.
    QGroupBox* groupboxSimLoadSeq;
    std::array<TSpinEdit*, 4> spineditSimRMS_DelStep{};
    std::array<std::array<TSpinEdit*, 3>, 4> spineditSimRMS_Step{};
    QPushButton* buttonSimResetRMS_Steps;
    TSwitch* switchrockerSimRMS_Act;
    QLabel* labelSimRMS_Step;
    QLabel* labelSimRMS_TimeInStep;
    QLabel* labelSimRMSCalUsed;
    // Voltage.
    QGroupBox* groupboxSimVolt;
    std::array<TSlider*, 3> sliderSimVL{};
    std::array<TSpinEdit*, 3> spineditSimVL{};
    std::array<QLabel*, 3> labelSimVL_LineCurrent{};
    TSpinEdit* spineditSimVoltPhMax;
    QLabel* labelSimVL_LineMax;
    TCheckBox* checkboxSimLinkVL_Bars;
    TSwitch* swrocketSimVoltAct;
    TCheckBox* checkboxSimSwitchOffVoltOnTrip;
    // Field inputs (index n - 1 for FI n) and relays.
    std::array<TSwitch*, 15> switchledSimIntFI{};
    std::array<TLed*, 15> ledSimIntFI{};
    std::array<TLed*, 8> ledSimRelay{};
    TSwitch* switchrockerSimIntFI_Act;
    TSwitch* switchrockerSimExtFI_Act;
    TCheckBox* checkboxSimSwitchOffIntFI_OnTrip;
    TCheckBox* checkboxSimSwitchOffExtFI_OnTrip;
    // Single values.
    TSpinEdit* spineditSimPowLevl;
    TSwitch* switchrockerSimPowAct;
    TCheckBox* checkboxSimSwitchOffPowLevOnTrip;
    TSpinEdit* spineditSimEL_Lev;
    TSwitch* switchrockerSimEL_Lev;
    TCheckBox* checkboxSimEL_LevOffOnTrip;
    TSpinEdit* spineditSimFreqLev;
    TSwitch* switchrockerSimFreqLevAct;
    TCheckBox* checkboxSimFreqLevOffOnTrip;
    std::array<TSpinEdit*, 3> spineditSimSeqLev{};  // I1, I2, I0
    TSwitch* switchrockerSimI_SeqLev;
    TCheckBox* checkboxSimI_SeqLevOffOnTrip;
    QGroupBox* groupboxSimAnaInp;
    std::array<TSpinEdit*, 2> spineditSimAnaInpLev{};
    TSwitch* switchrockerSimAnaInpLev;
    TCheckBox* checkboxSimAnaInpOffOnTrip;
    // Word groups.
    std::array<TSpinEdit*, 3> spineditSimIntCommsWord{};
    TCheckBox* checkboxSimHoldIntCommsWord;
    TSwitch* switchrockerIntCommsWordAct;
    TCheckBox* checkboxSimIntCommsWordOffOnTrip;
    std::array<TSpinEdit*, 3> spineditSimExtCommsWord{};
    TCheckBox* checkboxSimHoldExtCommsWord;
    TSwitch* switchrockerExtCommsWordAct;
    TCheckBox* checkboxSimExtCommsWordOffOnTrip;
    QGroupBox* groupboxSimANSI77;
    std::array<TSpinEdit*, 8> spineditSimANSI77_Channel{};
    TCheckBox* checkboxSimHoldANSI77_TeleMeterLevels;
    TSwitch* switchrockerANSI77_Act;
    TCheckBox* checkboxSimANSI77_TeleMeterLevelsOffOnTrip;
    QGroupBox* groupboxSimGOT;
    std::array<TSpinEdit*, 3> spineditSimGOT_Word{};
    TCheckBox* checkboxSimHoldGOT_Word;
    TSwitch* switchrockerGOT_WordAct;
    TCheckBox* checkboxSimGOT_WordOffOnTrip;
    // State sequence.
    QWidget* panDummy;
    QGroupBox* groupboxSimStateSeq;
    QTableWidget* stringgridSimStateSteps;
    QTableWidget* stringgridSimStateTriggerLog;
    QGroupBox* groupboxSimStateNextState;
    TCheckBox* checkboxSimStateSeqTimeDelay;
    TSpinEdit* spineditSimStateSeqTimeDelay;
    TCheckBox* checkboxSimStateSeqTrig;
    QRadioButton* radiobuttonSimStateTrigAnd;
    QRadioButton* radiobuttonSimStateTrigOr;
    TCheckBox* checkboxSimStateTrigAfterDel;
    TSpinEdit* spineditSimStateTrigAfterDel;
    QPushButton* buttonStateSeqRunOnce;
    QPushButton* buttonStateSeqRunLoop;
    QPushButton* buttonSimStateSeqStop;
    QPushButton* buttonStateSeqAdd;
    QPushButton* buttonStateSeqInsert;
    QPushButton* buttonStateSeqDelete;
    QPushButton* buttonStateSeqSave;
    QPushButton* buttonStateSeqLoad;
    QLabel* labelSimCurrentStep;
    QLabel* labelSimTimeInStep;
    QLabel* labelSimTotalTimeInSeq;
    // Hidden: the lines of the sequence file last saved or opened.
    QPlainTextEdit* memoSeqSim;

    // Cycle state.
    sim::RmsPattern SimRMS;          // SimRMS_Step, SimRMS_Cntr, SimRMS_SecTick
    // StateSeqRunOnceAct, StateSeqRunLoopAct, StateSeqCurrentStep, TimeInStep, TotalTimeInSeq
    sim::SeqRunner StateSeqRunner;
    std::array<seq::TStateSeqStep, seq::MaxSteps + 1> StateSeqSteps{}; // by step column (1..50)
    int SelectedColumnLast = 0;
    std::array<uint16_t, 6> TriggerNumberLookUp{};
    // Index of the name "None" among the simulator bit names, looked up at creation.
    int NoneItemIndex = -1;

    // One 10 ms tick (the timer's handler).
    void SimSysTmrTimer();
    int stepCount() const;

    // Handlers. The three controls of a phase live in arrays (index n - 1 for phase n); each
    // keeps its own name as its objectName and its own handler.
    void spineditSimILChange(int n);
    void sliderSimILPositionChange(int n);
    void spineditSimVLChange(int n);
    void sliderSimVLPositionChange(int n);
    void spineditSimIL1Change() { spineditSimILChange(0); }
    void spineditSimIL2Change() { spineditSimILChange(1); }
    void spineditSimIL3Change() { spineditSimILChange(2); }
    void sliderSimIL1PositionChange() { sliderSimILPositionChange(0); }
    void sliderSimIL2PositionChange() { sliderSimILPositionChange(1); }
    void sliderSimIL3PositionChange() { sliderSimILPositionChange(2); }
    void spineditSimVL1Change() { spineditSimVLChange(0); }
    void spineditSimVL2Change() { spineditSimVLChange(1); }
    void spineditSimVL3Change() { spineditSimVLChange(2); }
    void sliderSimVL1PositionChange() { sliderSimVLPositionChange(0); }
    void sliderSimVL2PositionChange() { sliderSimVLPositionChange(1); }
    void sliderSimVL3PositionChange() { sliderSimVLPositionChange(2); }
    void spineditSimVoltPhMaxChange();
    void butSimRMS_SwitchClick();
    void buttonSimResetRMS_StepsClick();
    void switchrockerSimRMS_ActChange();
    void FormShow();
    void checkboxSimEnableStateSeqClick();
    void stringgridSimStateStepsClick();
    // The step controls' setters, each writing one field of the selected step's record.
    void checkboxSimStateSeqTimeDelayClick();
    void spineditSimStateSeqTimeDelayChange();
    void checkboxSimStateSeqTrigClick();
    void radiobuttonSimStateTrigAndClick();
    void checkboxSimStateTrigAfterDelClick();
    void spineditSimStateTrigAfterDelChange();
    void buttonStateSeqAddClick();
    void buttonStateSeqInsertClick();
    void buttonStateSeqDeleteClick();
    void buttonStateSeqRunOnceClick();
    void buttonStateSeqRunLoopClick();
    void buttonSimStateSeqStopClick();
    void buttonStateSeqSaveClick();
    void buttonStateSeqLoadClick();
    // Double click on a trigger grid cell (row 1..5, column 0 or 1).
    void stringgridSimStateTriggerLogDblClick(int row, int column);
    // 1 when the main-window LED of status bit `number` is lit, else 0.
    uint16_t SimCeckLookUpTable(uint16_t number);

    // The sequence as a file, and back; an empty text means it went well. A file that is
    // refused changes nothing.
    QString saveSequence(QString path);
    QString openSequence(const QString& path, QString* warning = nullptr);
    std::vector<seq::Step> sequence() const;
    void setSequence(const std::vector<seq::Step>& steps);
    // Why the step cells cannot run ("" when they can); fills the values on success.
    QString checkCells(std::vector<sim::StepValues>* values) const;
    // The message shown for a cell, run or editing problem (null when none was shown).
    QMessageBox* cellMessage() const { return cellMessage_; }

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Starts the cycle again when it rests (see the end of a tick).
    void wakeCycle();
    void FormCreate();
    void buildValueGroups();
    void buildStateSequence();
    void FormResize();
    void placeGroups();
    void applyVisibility();
    sim::PanelState readPanel() const;
    void setLineLabel(int n);
    void runStart(sim::SeqRunner::Mode mode);
    // "Step n of m", "Time in step" and "Total time" from the run state and the step count;
    // each label is written only when its text changes.
    void showRunLabels();
    void showRunStep();
    void showRunTimes();
    // The selected step's record (column 1 while none is selected).
    seq::TStateSeqStep& selectedRecord();
    void stopActions();
    // The run buttons are enabled only while nothing runs and canRun is set.
    void setEditing(bool running, bool canRun = true);
    void setColumnCells(int column, const std::array<QString, seq::Rows>& cells);
    std::array<QString, seq::Rows> columnCells(int column) const;
    sim::StepRule ruleOf(int column) const;
    bool liveBit(const TLed* led, int byte, int bit) const;
    void showCellMessage(const QString& text);
    void cellEdited(int row, int column);
    void resolveSources();
    QStringList pickList() const;

    bool sourcesResolved_ = false;
    bool cycleResting_ = false;  // the timer was stopped by a tick with nothing to do
    std::array<TLed*, 15> inputSources_{};
    std::array<TLed*, 8> relaySources_{};
    QHash<uint16_t, TLed*> statusLeds_;
    std::vector<sim::StepValues> runValues_;
    QMessageBox* cellMessage_ = nullptr;
    bool fillingGrid_ = false;
    bool built_ = false;
    std::vector<std::pair<QWidget*, int>> bottomAnchored_;
    // The least client size and the anchored groups' places there.
    QSize base_;
    QRect baseLoad_, baseVolt_, baseSeq_, basePanel_;
};

extern TfrmSimulator* frmSimulator;
