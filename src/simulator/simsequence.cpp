// The simulator's state-sequence editor: the step grid and its records, the trigger grid,
// the run buttons and the sequence file.
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/simstatusbits.h"
#include "core/textfile.h"
#include "simulator/simconfbitsel.h"
#include "simulator/simulator.h"
#include "widgets/controls.h"
#include "widgets/filedialog.h"
#include "widgets/led.h"
#include "widgets/stringgrid.h"
#include "widgets/switch.h"

namespace {

// Creates a push button owned by parent and gives it an object name, like every other control
// built on this page.
QPushButton* button(QWidget* parent, const char* name, const char* text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

// Add and Insert fill %1 with seq::MaxSteps when the grid already holds that many step columns.
const QString FullMessage = QStringLiteral("The sequence holds %1 steps, the most it can hold: delete a step first.");

// The range a step row's value must lie in to reach its register unchanged.
std::pair<qint64, qint64> rowRange(int row)
{
    // Rows are numbered from 1, as cellProblem and checkCells pass them. Rows 7 and 8 each have
    // their own limit, rows 1 to 3 share one, and every other row takes the full unsigned 16-bit
    // span. For example, "1500" fails on row 2 but passes on row 5.
    if (row == 7)
        return {0, 127};
    if (row == 8)
        return {0, 255};
    if (row <= 3)
        return {0, 1200};
    return {0, 65535};
}

// Why a step cell cannot be sent ("" when it can), naming the step and the row.
QString cellProblem(int column, int row, const QString& text, int64_t* value = nullptr)
{
    // toLongLong fails on empty or fractional text, so that text gets the same message as an
    // out-of-range number.
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    const auto [lo, hi] = rowRange(row);
    // The value is written only on success, so on failure the caller's slot keeps its zero. For
    // example, row 8 with "300" is above 255 and returns the message naming the range 0 to 255.
    if (ok && n >= lo && n <= hi) {
        if (value)
            *value = n;
        return {};
    }
    // column is the grid column, which is also the step number because column 0 holds the row
    // names. rowNames is indexed from 0, hence row - 1.
    return QStringLiteral("Step %1, row \"%2\": \"%3\" is not a whole number from %4 to %5.")
        .arg(column)
        .arg(seq::rowNames()[row - 1], text)
        .arg(lo)
        .arg(hi);
}

} // namespace

// Builds the state-sequence group and wires each control to its handler. The group holds a grid
// whose column 0 names the rows and whose further columns are each one step. Beside it sit a
// trigger box that edits the record of the selected step, the run and edit buttons, and the run
// labels. panDummy takes the same geometry as the group, and the file memo starts hidden.
void TfrmSimulator::buildStateSequence()
{
    panDummy = new QWidget(this);
    panDummy->setObjectName("panDummy");
    panDummy->setAutoFillBackground(true);
    panDummy->setGeometry(16, 8, 913, 513);
    groupboxSimStateSeq = new QGroupBox(" State sequence ", this);
    groupboxSimStateSeq->setObjectName("groupboxSimStateSeq");
    groupboxSimStateSeq->setAutoFillBackground(true);
    groupboxSimStateSeq->setGeometry(16, 8, 913, 513);
    auto* layout = new QGridLayout(groupboxSimStateSeq);

    // The grid starts with the name column plus one step column, so stepCount() is 1 from the
    // start.
    stringgridSimStateSteps = new QTableWidget(seq::Rows, 2, groupboxSimStateSeq);
    stringgridSimStateSteps->setObjectName("stringgridSimStateSteps");
    stringgridSimStateSteps->setItemDelegate(new TStringGridEditor(stringgridSimStateSteps, nullptr, seq::CellChars));
    stringgridSimStateSteps->verticalHeader()->hide();
    stringgridSimStateSteps->horizontalHeader()->setDefaultSectionSize(130);
    stringgridSimStateSteps->setColumnWidth(0, 170);
    stringgridSimStateSteps->verticalHeader()->setDefaultSectionSize(18);
    stringgridSimStateSteps->setHorizontalHeaderItem(0, new QTableWidgetItem("Name"));
    for (int r = 0; r < seq::Rows; ++r) {
        auto* it = new QTableWidgetItem(seq::rowNames()[r]);
        // Name cells are only enabled, not selectable or editable; stringgridSimStateStepsClick
        // also moves any selection off column 0.
        it->setFlags(Qt::ItemIsEnabled);
        stringgridSimStateSteps->setItem(r, 0, it);
    }
    layout->addWidget(stringgridSimStateSteps, 0, 0, 3, 1);
    layout->setColumnStretch(0, 1);
    // Every change of current cell, by mouse or keys, loads the trigger box from the record of the
    // new column.
    connect(stringgridSimStateSteps, &QTableWidget::currentCellChanged, this,
            [this] { stringgridSimStateStepsClick(); });
    // cellEdited skips the fills made by setColumnCells through fillingGrid_, so only typed text
    // is checked.
    connect(stringgridSimStateSteps, &QTableWidget::cellChanged, this, &TfrmSimulator::cellEdited);

    groupboxSimStateNextState = new QGroupBox(" State trigger ", groupboxSimStateSeq);
    groupboxSimStateNextState->setObjectName("groupboxSimStateNextState");
    auto* tl = new QGridLayout(groupboxSimStateNextState);
    checkboxSimStateSeqTimeDelay = new TCheckBox("Time delay", groupboxSimStateNextState);
    checkboxSimStateSeqTimeDelay->setObjectName("checkboxSimStateSeqTimeDelay");
    spineditSimStateSeqTimeDelay = new TSpinEdit(groupboxSimStateNextState);
    spineditSimStateSeqTimeDelay->setObjectName("spineditSimStateSeqTimeDelay");
    // Both delay spin edits share the seq::MinDelay to seq::MaxDelay bounds; setSequence also
    // raises loaded delays to at least MinDelay.
    spineditSimStateSeqTimeDelay->setBounds(seq::MinDelay, seq::MaxDelay);
    tl->addWidget(checkboxSimStateSeqTimeDelay, 0, 0);
    tl->addWidget(spineditSimStateSeqTimeDelay, 0, 1);
    tl->addWidget(new QLabel("mSec", groupboxSimStateNextState), 0, 2);
    checkboxSimStateSeqTrig = new TCheckBox("Binary trigger", groupboxSimStateNextState);
    checkboxSimStateSeqTrig->setObjectName("checkboxSimStateSeqTrig");
    tl->addWidget(checkboxSimStateSeqTrig, 1, 0, 1, 3);
    auto* logic = new QGroupBox("Binary trigger ", groupboxSimStateNextState);
    auto* ll = new QGridLayout(logic);
    ll->addWidget(new QLabel("Trigger logic :", logic), 0, 0);
    radiobuttonSimStateTrigAnd = new QRadioButton("And", logic);
    radiobuttonSimStateTrigAnd->setObjectName("radiobuttonSimStateTrigAnd");
    // And is checked by default; both radios share the logic box as parent, so Qt keeps them
    // mutually exclusive.
    radiobuttonSimStateTrigAnd->setChecked(true);
    radiobuttonSimStateTrigOr = new QRadioButton("Or", logic);
    radiobuttonSimStateTrigOr->setObjectName("radiobuttonSimStateTrigOr");
    ll->addWidget(radiobuttonSimStateTrigAnd, 0, 1);
    ll->addWidget(radiobuttonSimStateTrigOr, 0, 2);
    // Five trigger rows match the five Trig entries of a step record and the five
    // TriggerNumberLookUp slots; no edit triggers are set, so cells change only through the
    // double-click handler.
    stringgridSimStateTriggerLog = new QTableWidget(5, 2, logic);
    stringgridSimStateTriggerLog->setObjectName("stringgridSimStateTriggerLog");
    stringgridSimStateTriggerLog->setHorizontalHeaderLabels({"Trigger", "0/1/X"});
    stringgridSimStateTriggerLog->verticalHeader()->hide();
    stringgridSimStateTriggerLog->setColumnWidth(0, 170);
    stringgridSimStateTriggerLog->setColumnWidth(1, 60);
    stringgridSimStateTriggerLog->verticalHeader()->setDefaultSectionSize(20);
    stringgridSimStateTriggerLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stringgridSimStateTriggerLog->setMinimumHeight(130);
    for (int r = 0; r < 5; ++r) {
        stringgridSimStateTriggerLog->setItem(r, 0, new QTableWidgetItem("None"));
        stringgridSimStateTriggerLog->setItem(r, 1, new QTableWidgetItem("X"));
    }
    ll->addWidget(stringgridSimStateTriggerLog, 1, 0, 1, 3);
    tl->addWidget(logic, 2, 0, 1, 3);
    checkboxSimStateTrigAfterDel = new TCheckBox("Post time delay", groupboxSimStateNextState);
    checkboxSimStateTrigAfterDel->setObjectName("checkboxSimStateTrigAfterDel");
    spineditSimStateTrigAfterDel = new TSpinEdit(groupboxSimStateNextState);
    spineditSimStateTrigAfterDel->setObjectName("spineditSimStateTrigAfterDel");
    spineditSimStateTrigAfterDel->setBounds(seq::MinDelay, seq::MaxDelay);
    // The post-delay controls are built and connected but start hidden; their handlers still write
    // PostDelayAct and PostDelay when they fire.
    checkboxSimStateTrigAfterDel->hide();
    spineditSimStateTrigAfterDel->hide();
    tl->addWidget(checkboxSimStateTrigAfterDel, 3, 0);
    tl->addWidget(spineditSimStateTrigAfterDel, 3, 1);
    layout->addWidget(groupboxSimStateNextState, 0, 1);

    auto* buttons = new QWidget(groupboxSimStateSeq);
    auto* bl = new QGridLayout(buttons);
    bl->setContentsMargins(0, 0, 0, 0);
    buttonStateSeqRunOnce = button(buttons, "buttonStateSeqRunOnce", "Run once");
    buttonStateSeqRunLoop = button(buttons, "buttonStateSeqRunLoop", "Run loop");
    buttonSimStateSeqStop = button(buttons, "buttonSimStateSeqStop", "Stop");
    buttonStateSeqAdd = button(buttons, "buttonStateSeqAdd", "Add");
    buttonStateSeqInsert = button(buttons, "buttonStateSeqInsert", "Insert");
    buttonStateSeqDelete = button(buttons, "buttonStateSeqDelete", "Delete");
    buttonStateSeqSave = button(buttons, "buttonStateSeqSave", "Save");
    buttonStateSeqLoad = button(buttons, "buttonStateSeqLoad", "Open");
    const QList<QPushButton*> order{buttonStateSeqRunOnce, buttonStateSeqRunLoop, buttonSimStateSeqStop,
                                    buttonStateSeqAdd,     buttonStateSeqInsert,  buttonStateSeqDelete,
                                    buttonStateSeqSave,    buttonStateSeqLoad};
    // Puts three buttons to a row: index i goes to row i/3, column i%3. For example, Delete (index
    // 5) lands in row 1, column 2.
    for (int i = 0; i < order.size(); ++i)
        bl->addWidget(order[i], i / 3, i % 3);
    // The run and stop buttons start disabled; only setEditing changes their state afterwards.
    for (QPushButton* b : {buttonStateSeqRunOnce, buttonStateSeqRunLoop, buttonSimStateSeqStop})
        b->setEnabled(false);
    layout->addWidget(buttons, 1, 1);
    auto* labels = new QWidget(groupboxSimStateSeq);
    auto* lv = new QVBoxLayout(labels);
    lv->setContentsMargins(0, 0, 0, 0);
    // The starting texts match the single step the grid begins with; showRunLabels rewrites them.
    labelSimCurrentStep = new QLabel("Step 1 of 1", labels);
    labelSimCurrentStep->setObjectName("labelSimCurrentStep");
    labelSimTimeInStep = new QLabel("Time in step mSec : 0", labels);
    labelSimTimeInStep->setObjectName("labelSimTimeInStep");
    labelSimTotalTimeInSeq = new QLabel("Total time mSec : 0", labels);
    labelSimTotalTimeInSeq->setObjectName("labelSimTotalTimeInSeq");
    for (QLabel* l : {labelSimCurrentStep, labelSimTimeInStep, labelSimTotalTimeInSeq})
        lv->addWidget(l);
    lv->addWidget(new QLabel("On manual select which values are simulated.", labels));
    lv->addStretch(1);
    layout->addWidget(labels, 2, 1);

    // The memo receives the raw text of the last saved or opened sequence file; it is read-only
    // and starts hidden.
    memoSeqSim = new QPlainTextEdit(this);
    memoSeqSim->setObjectName("memoSeqSim");
    memoSeqSim->setGeometry(936, 16, 185, 89);
    memoSeqSim->setReadOnly(true);
    memoSeqSim->hide();

    connect(checkboxSimStateSeqTimeDelay, &TCheckBox::Click, this, &TfrmSimulator::checkboxSimStateSeqTimeDelayClick);
    connect(spineditSimStateSeqTimeDelay, &TSpinEdit::Change, this, &TfrmSimulator::spineditSimStateSeqTimeDelayChange);
    connect(checkboxSimStateSeqTrig, &TCheckBox::Click, this, &TfrmSimulator::checkboxSimStateSeqTrigClick);
    // Both radios call the same handler, which stores whether And is checked, so a click on either
    // records the current choice.
    for (QRadioButton* r : {radiobuttonSimStateTrigAnd, radiobuttonSimStateTrigOr})
        connect(r, &QRadioButton::clicked, this, &TfrmSimulator::radiobuttonSimStateTrigAndClick);
    connect(checkboxSimStateTrigAfterDel, &TCheckBox::Click, this, &TfrmSimulator::checkboxSimStateTrigAfterDelClick);
    connect(spineditSimStateTrigAfterDel, &TSpinEdit::Change, this, &TfrmSimulator::spineditSimStateTrigAfterDelChange);
    // Moves the picker to the cursor position, 65 pixels higher but never above y 0, then passes
    // the handler the 1-based row it expects.
    connect(stringgridSimStateTriggerLog, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (frmSimConfigBitSel) {
            const QPoint p = QCursor::pos();
            frmSimConfigBitSel->move(p.x(), std::max(0, p.y() - 65));
        }
        stringgridSimStateTriggerLogDblClick(row + 1, column);
    });
    connect(buttonStateSeqAdd, &QPushButton::clicked, this, &TfrmSimulator::buttonStateSeqAddClick);
    connect(buttonStateSeqInsert, &QPushButton::clicked, this, &TfrmSimulator::buttonStateSeqInsertClick);
    connect(buttonStateSeqDelete, &QPushButton::clicked, this, &TfrmSimulator::buttonStateSeqDeleteClick);
    connect(buttonStateSeqRunOnce, &QPushButton::clicked, this, &TfrmSimulator::buttonStateSeqRunOnceClick);
    connect(buttonStateSeqRunLoop, &QPushButton::clicked, this, &TfrmSimulator::buttonStateSeqRunLoopClick);
    connect(buttonSimStateSeqStop, &QPushButton::clicked, this, &TfrmSimulator::buttonSimStateSeqStopClick);
    connect(buttonStateSeqSave, &QPushButton::clicked, this, &TfrmSimulator::buttonStateSeqSaveClick);
    connect(buttonStateSeqLoad, &QPushButton::clicked, this, &TfrmSimulator::buttonStateSeqLoadClick);
}

// StateSeqSteps is indexed by grid column. The clamp sends a current column of -1 or 0 to step 1
// and never goes past MaxSteps, so index 0 is never returned.
seq::TStateSeqStep& TfrmSimulator::selectedRecord()
{
    return StateSeqSteps[std::size_t(std::clamp(stringgridSimStateSteps->currentColumn(), 1, seq::MaxSteps))];
}

void TfrmSimulator::checkboxSimStateSeqTimeDelayClick()
{
    // Each trigger-box handler writes straight into the record of the current column, so the
    // record always matches the box for the step shown.
    selectedRecord().TimeDelayAct = checkboxSimStateSeqTimeDelay->isChecked();
}

// textNumber gives no value when the text is not a number; 0 is then stored, otherwise the number
// clamped to the spin edit's bounds.
void TfrmSimulator::spineditSimStateSeqTimeDelayChange()
{
    const auto v = spineditSimStateSeqTimeDelay->textNumber();
    selectedRecord().TimeDelay = int32_t(v ? spineditSimStateSeqTimeDelay->clamped(*v) : 0);
}

// Same pattern as the time-delay box: the tick is copied into TrigAct of the current step.
void TfrmSimulator::checkboxSimStateSeqTrigClick() { selectedRecord().TrigAct = checkboxSimStateSeqTrig->isChecked(); }

void TfrmSimulator::radiobuttonSimStateTrigAndClick()
{
    selectedRecord().TrigAnd = radiobuttonSimStateTrigAnd->isChecked();
}

void TfrmSimulator::checkboxSimStateTrigAfterDelClick()
{
    selectedRecord().PostDelayAct = checkboxSimStateTrigAfterDel->isChecked();
}

void TfrmSimulator::spineditSimStateTrigAfterDelChange()
{
    const auto v = spineditSimStateTrigAfterDel->textNumber();
    // Same rule as the time delay: text that is not a number stores 0, anything else is clamped
    // first.
    selectedRecord().PostDelay = int32_t(v ? spineditSimStateTrigAfterDel->clamped(*v) : 0);
}

// Column 0 holds the names, so a grid of three columns holds two steps.
int TfrmSimulator::stepCount() const { return stringgridSimStateSteps->columnCount() - 1; }

// Returns the picker's items in order, so a trigger's Input is a position in this list. The list
// is empty when no picker exists.
QStringList TfrmSimulator::pickList() const
{
    QStringList l;
    if (frmSimConfigBitSel)
        for (int i = 0; i < frmSimConfigBitSel->ComboBoxSimConfBitSel->count(); ++i)
            l << frmSimConfigBitSel->ComboBoxSimConfBitSel->itemText(i);
    return l;
}

// Missing items read as empty strings, so every column yields exactly seq::Rows texts.
std::array<QString, seq::Rows> TfrmSimulator::columnCells(int column) const
{
    std::array<QString, seq::Rows> cells;
    for (int r = 0; r < seq::Rows; ++r) {
        const QTableWidgetItem* it = stringgridSimStateSteps->item(r, column);
        cells[std::size_t(r)] = it ? it->text() : QString();
    }
    return cells;
}

// fillingGrid_ stays set across the whole fill so cellEdited never checks half-written columns.
// The header shows the column number, which is the step number. Items are created only where none
// exist yet.
void TfrmSimulator::setColumnCells(int column, const std::array<QString, seq::Rows>& cells)
{
    fillingGrid_ = true;
    stringgridSimStateSteps->setHorizontalHeaderItem(column, new QTableWidgetItem(QString::number(column)));
    for (int r = 0; r < seq::Rows; ++r) {
        QTableWidgetItem* it = stringgridSimStateSteps->item(r, column);
        if (!it)
            stringgridSimStateSteps->setItem(r, column, new QTableWidgetItem(cells[std::size_t(r)]));
        else
            it->setText(cells[std::size_t(r)]);
    }
    fillingGrid_ = false;
}

// Pairs each step column's cells with its record, step 1 first; StateSeqSteps index 0 is never
// included.
std::vector<seq::Step> TfrmSimulator::sequence() const
{
    std::vector<seq::Step> steps;
    for (int c = 1; c <= stepCount(); ++c)
        steps.push_back({columnCells(c), StateSeqSteps[std::size_t(c)]});
    return steps;
}

// Shows at least one and at most MaxSteps steps. An empty list gives one fresh step, and a longer
// list is cut at MaxSteps. Loaded delays below MinDelay are raised to it.
void TfrmSimulator::setSequence(const std::vector<seq::Step>& steps)
{
    const int n = std::clamp(int(steps.size()), 1, seq::MaxSteps);
    stringgridSimStateSteps->setColumnCount(n + 1);
    for (int c = 1; c <= n; ++c) {
        // c passes steps.size() only when steps is empty, since n is then 1; that is the one case
        // where newStep supplies the step.
        const seq::Step& s = std::size_t(c) <= steps.size() ? steps[std::size_t(c - 1)] : seq::newStep(NoneItemIndex);
        setColumnCells(c, s.cells);
        seq::TStateSeqStep& rec = StateSeqSteps[std::size_t(c)];
        rec = s.rec;
        rec.TimeDelay = std::max(rec.TimeDelay, seq::MinDelay);
        rec.PostDelay = std::max(rec.PostDelay, seq::MinDelay);
    }
    // If the current cell is already (0, 1), setCurrentCell emits nothing. Clearing
    // SelectedColumnLast makes the explicit click call below reload step 1 anyway.
    SelectedColumnLast = 0;
    stringgridSimStateSteps->setCurrentCell(0, 1);
    stringgridSimStateStepsClick();
    showRunLabels();
}

// Loads the step controls and trigger grid from the record of the current column. A selection on
// the name column, or none, is moved to column 1 with signals blocked so this handler is not
// re-entered. The call does nothing when that column is already shown, so callers clear
// SelectedColumnLast to force a reload.
void TfrmSimulator::stringgridSimStateStepsClick()
{
    int col = stringgridSimStateSteps->currentColumn();
    if (col < 1) {
        col = 1;
        const QSignalBlocker b(stringgridSimStateSteps);
        stringgridSimStateSteps->setCurrentCell(std::max(0, stringgridSimStateSteps->currentRow()), 1);
    }
    if (col == SelectedColumnLast)
        return;
    SelectedColumnLast = col;
    seq::TStateSeqStep& r = StateSeqSteps[std::size_t(col)];
    checkboxSimStateSeqTimeDelay->setCheckedSilently(r.TimeDelayAct);
    spineditSimStateSeqTimeDelay->setValueClamped(r.TimeDelay);
    checkboxSimStateSeqTrig->setCheckedSilently(r.TrigAct);
    (r.TrigAnd ? radiobuttonSimStateTrigAnd : radiobuttonSimStateTrigOr)->setChecked(true);
    checkboxSimStateTrigAfterDel->setCheckedSilently(r.PostDelayAct);
    spineditSimStateTrigAfterDel->setValueClamped(r.PostDelay);
    const QComboBox* picks = frmSimConfigBitSel ? frmSimConfigBitSel->ComboBoxSimConfBitSel : nullptr;
    for (int row = 0; row < 5; ++row) {
        seq::TStateTrig& t = r.Trig[std::size_t(row)];
        // A condition above 2 is reset to 0 in the record itself, so from here on it holds only
        // the three values conditionText is given.
        if (t.Condition > 2)
            t.Condition = 0;
        // An Input outside the picker's list, or no picker at all, shows an empty name, which the
        // lookup below treats as no trigger.
        const QString name = picks && t.Input >= 0 && t.Input < picks->count() ? picks->itemText(t.Input) : QString();
        stringgridSimStateTriggerLog->item(row, 0)->setText(name);
        stringgridSimStateTriggerLog->item(row, 1)->setText(seq::conditionText(t.Condition));
        // The status-bit number behind the name; "None" and unknown names are no trigger.
        int code = -1;
        if (!name.isEmpty() && name != "None" && FrmDataHandler) {
            code = FrmDataHandler->lookUp().codeOf(LookUpColSimTrig, name);
            // Both a negative code and a code above 0x7FFF end up stored as 0 by the max below.
            if (code > 0x7FFF)
                code = -1;
        }
        // These numbers belong to the shown step only; ruleOf reads them, so they must be reloaded
        // whenever the selected step or its triggers change.
        TriggerNumberLookUp[std::size_t(row)] = uint16_t(std::max(code, 0));
    }
}

// Edits a trigger row of the selected step; row is 1-based, from 1 to 5, and nothing happens while
// a run is active. Column 0 opens the picker preset to the cell's text and stores the chosen name
// and its index, and a null pick changes nothing. Column 1 cycles the condition.
void TfrmSimulator::stringgridSimStateTriggerLogDblClick(int row, int column)
{
    if (row < 1 || row > 5 || StateSeqRunner.running())
        return;
    const int col = std::clamp(stringgridSimStateSteps->currentColumn(), 1, seq::MaxSteps);
    seq::TStateTrig& t = StateSeqSteps[std::size_t(col)].Trig[std::size_t(row - 1)];
    QTableWidgetItem* cell = stringgridSimStateTriggerLog->item(row - 1, column);
    if (column == 0) {
        if (!frmSimConfigBitSel)
            return;
        const QString chosen = frmSimConfigBitSel->pick(cell->text());
        if (chosen.isNull())
            return;
        cell->setText(chosen);
        // findText gives -1 for a name not in the list, and the next reload then shows that row
        // empty.
        t.Input = int16_t(frmSimConfigBitSel->ComboBoxSimConfBitSel->findText(chosen, Qt::MatchExactly));
    } else if (column == 1) {
        // The condition cycles 0, 1, 2 and back to 0; for example, 2 becomes 0.
        t.Condition = t.Condition < 2 ? uint16_t(t.Condition + 1) : uint16_t(0);
        cell->setText(seq::conditionText(t.Condition));
    }
    // The run start and every step change reload the numbers; keep them right meanwhile.
    SelectedColumnLast = 0;
    stringgridSimStateStepsClick();
}

// Appends a fresh step after the last one. The current column stays where it was, and the cleared
// SelectedColumnLast forces its controls to reload.
void TfrmSimulator::buttonStateSeqAddClick()
{
    if (stepCount() >= seq::MaxSteps) {
        showCellMessage(FullMessage.arg(seq::MaxSteps));
        return;
    }
    // With three steps, columns 1 to 3 are in use, so the new step goes to column 4 and the grid
    // grows to five columns.
    const int c = stepCount() + 1;
    stringgridSimStateSteps->setColumnCount(c + 1);
    const seq::Step s = seq::newStep(NoneItemIndex);
    setColumnCells(c, s.cells);
    StateSeqSteps[std::size_t(c)] = s.rec;
    SelectedColumnLast = 0;
    stringgridSimStateStepsClick();
    showRunLabels();
}

void TfrmSimulator::buttonStateSeqInsertClick()
{
    if (stepCount() >= seq::MaxSteps) {
        showCellMessage(FullMessage.arg(seq::MaxSteps));
        return;
    }
    // The new step takes the current column, and that column and those to its right shift one
    // place right. Copying runs from the end backward, so nothing is overwritten before it has
    // moved. Example: with two steps and column 1 current, column 2 goes to 3, column 1 goes to 2,
    // and the new step lands in 1.
    const int p = std::max(1, stringgridSimStateSteps->currentColumn());
    const int last = stepCount() + 1;
    stringgridSimStateSteps->setColumnCount(last + 1);
    for (int c = last; c > p; --c) {
        setColumnCells(c, columnCells(c - 1));
        StateSeqSteps[std::size_t(c)] = StateSeqSteps[std::size_t(c - 1)];
    }
    const seq::Step s = seq::newStep(NoneItemIndex);
    setColumnCells(p, s.cells);
    StateSeqSteps[std::size_t(p)] = s.rec;
    spineditSimStateSeqTimeDelay->setValueClamped(0);
    SelectedColumnLast = 0;
    stringgridSimStateStepsClick();
    showRunLabels();
}

// Removes the current step by copying each later column one place left and then dropping the last
// column. The only remaining step is never deleted. Example: with three steps and column 2
// current, column 3 moves to 2 and two steps remain.
void TfrmSimulator::buttonStateSeqDeleteClick()
{
    if (stepCount() <= 1)
        return;
    const int p = std::max(1, stringgridSimStateSteps->currentColumn());
    for (int c = p; c < stepCount(); ++c) {
        setColumnCells(c, columnCells(c + 1));
        StateSeqSteps[std::size_t(c)] = StateSeqSteps[std::size_t(c + 1)];
    }
    // stepCount() still counts the old last column here, so using it as the new column count drops
    // exactly one column.
    stringgridSimStateSteps->setColumnCount(stepCount());
    SelectedColumnLast = 0;
    stringgridSimStateStepsClick();
    showRunLabels();
}

// Checks every step, first step first and row by row, and stops at the first bad cell with its
// message. values is filled only when every cell passes, with one StepValues per step in step
// order.
QString TfrmSimulator::checkCells(std::vector<sim::StepValues>* values) const
{
    std::vector<sim::StepValues> out;
    for (int c = 1; c <= stepCount(); ++c) {
        sim::StepValues v{};
        const auto cells = columnCells(c);
        for (int r = 1; r <= seq::Rows; ++r) {
            const QString problem = cellProblem(c, r, cells[std::size_t(r - 1)], &v[std::size_t(r - 1)]);
            if (!problem.isEmpty())
                return problem;
        }
        out.push_back(v);
    }
    if (values)
        *values = std::move(out);
    return {};
}

void TfrmSimulator::showCellMessage(const QString& text)
{
    // One message at a time, and it does not hold up the 10 ms cycle.
    if (!cellMessage_) {
        // The box is created once and reused; each later call only replaces its text and opens it
        // again.
        cellMessage_ = new QMessageBox(QMessageBox::Warning, "Simulator", text, QMessageBox::Ok, this);
        cellMessage_->setObjectName("messageSimStateSeqCell");
        cellMessage_->setWindowModality(Qt::WindowModal);
    }
    cellMessage_->setText(text);
    cellMessage_->open();
}

void TfrmSimulator::cellEdited(int row, int column)
{
    // Row is 0-based here while cellProblem takes 1-based rows, hence row + 1 below; the name
    // column and grid fills are skipped.
    if (fillingGrid_ || column < 1)
        return;
    const QTableWidgetItem* it = stringgridSimStateSteps->item(row, column);
    // An empty cell is being typed into; the run start checks it again.
    if (!it || it->text().isEmpty())
        return;
    const QString problem = cellProblem(column, row + 1, it->text());
    if (!problem.isEmpty())
        showCellMessage(problem);
}

// While running, all editing controls and both file buttons are disabled and only Stop is enabled.
// Once stopped, the run buttons also need canRun.
void TfrmSimulator::setEditing(bool running, bool canRun)
{
    for (QWidget* w : std::initializer_list<QWidget*>{groupboxSimStateNextState, stringgridSimStateSteps,
                                                       buttonStateSeqAdd, buttonStateSeqInsert, buttonStateSeqDelete,
                                                       buttonStateSeqSave, buttonStateSeqLoad})
        w->setEnabled(!running);
    buttonStateSeqRunOnce->setEnabled(!running && canRun);
    buttonStateSeqRunLoop->setEnabled(!running && canRun);
    buttonSimStateSeqStop->setEnabled(running);
}

// Starts only when the simulation switch is active and nothing is running yet. The checked values
// go into runValues_. The selection then moves to step 1 and its trigger numbers and delay are
// reloaded, because ruleOf reads them from the shown step.
void TfrmSimulator::runStart(sim::SeqRunner::Mode mode)
{
    if (!swrocketSimActSim->Active() || StateSeqRunner.running())
        return;
    // Every cell is read once, here: a bad one stops the start with one message.
    const QString problem = checkCells(&runValues_);
    if (!problem.isEmpty()) {
        showCellMessage(problem);
        return;
    }
    SelectedColumnLast = 0;
    // The row is kept and the column set to 1; since this may emit nothing, the cleared
    // SelectedColumnLast and the explicit call below do the reload.
    stringgridSimStateSteps->setCurrentCell(std::max(0, stringgridSimStateSteps->currentRow()), 1);
    stringgridSimStateStepsClick();
    StateSeqRunner.start(mode);
    setEditing(true);
}

void TfrmSimulator::buttonStateSeqRunOnceClick() { runStart(sim::SeqRunner::Mode::Once); }
void TfrmSimulator::buttonStateSeqRunLoopClick() { runStart(sim::SeqRunner::Mode::Loop); }

// Stops the runner, re-enables editing, and sets the first three sliders of both sliderSimIL and
// sliderSimVL to 0.
void TfrmSimulator::stopActions()
{
    StateSeqRunner.stop();
    setEditing(false);
    for (std::size_t n = 0; n < 3; ++n) {
        sliderSimIL[n]->setPosition(0);
        sliderSimVL[n]->setPosition(0);
    }
}

void TfrmSimulator::buttonSimStateSeqStopClick() { stopActions(); }

// Builds the rule the runner applies for a column. Activation flags, the And/Or choice and the
// five conditions come from the step record. The trigger numbers come from TriggerNumberLookUp,
// which holds those of the shown step. The column is clamped to 1 through MaxSteps.
sim::StepRule TfrmSimulator::ruleOf(int column) const
{
    const seq::TStateSeqStep& r = StateSeqSteps[std::size_t(std::clamp(column, 1, seq::MaxSteps))];
    sim::StepRule rule;
    rule.timeDelayAct = r.TimeDelayAct;
    // The step controls show the running step, so its delay is read from them.
    rule.timeDelay = spineditSimStateSeqTimeDelay->textNumber().value_or(0);
    rule.trigAct = r.TrigAct;
    rule.trigAnd = r.TrigAnd != 0;
    for (std::size_t k = 0; k < 5; ++k) {
        rule.number[k] = TriggerNumberLookUp[k];
        rule.condition[k] = r.Trig[k].Condition;
    }
    return rule;
}

// Returns 1 when the status bit with this number is set, and 0 when it is clear or the number has
// no status-bit entry. The main window is searched by name for each number's LED once, and the
// result, null included, is cached in statusLeds_ so later calls skip the search.
uint16_t TfrmSimulator::SimCeckLookUpTable(uint16_t number)
{
    const sim::StatusBit* b = sim::findStatusBit(number);
    if (!b)
        return 0;
    auto it = statusLeds_.find(number);
    if (it == statusLeds_.end())
        it = statusLeds_.insert(number, FrmMain ? FrmMain->findChild<TLed*>(b->led) : nullptr);
    return liveBit(it.value(), b->liveByte, b->bit) ? 1 : 0;
}

// Adds .seq when the path has no suffix. The whole save is refused if any cell text fails
// seq::cellTextProblem, and the first bad step (1-based) and row are reported. An empty return
// means success.
QString TfrmSimulator::saveSequence(QString path)
{
    if (QFileInfo(path).suffix().isEmpty())
        path += ".seq";
    const std::vector<seq::Step> steps = sequence();
    // Only what the file's columns hold is written, so the file opens as it was saved.
    for (std::size_t s = 0; s < steps.size(); ++s)
        for (int r = 0; r < seq::Rows; ++r) {
            const QString problem = seq::cellTextProblem(steps[s].cells[std::size_t(r)]);
            if (!problem.isEmpty())
                return QStringLiteral("Step %1, row \"%2\": the text %3; nothing was saved.")
                    .arg(s + 1)
                    .arg(seq::rowNames()[r], problem);
        }
    const QByteArray bytes = seq::write(steps, pickList());
    // The memo is filled before the write, so it shows the text even when writing the file fails.
    memoSeqSim->setPlainText(textfile::readLines(bytes).join('\n'));
    QString why;
    if (!textfile::writeAll(path, bytes, &why))
        return why;
    return {};
}

// Reads the file, shows its text in the memo, and parses it against the current pick-list size. A
// read or parse error is returned and leaves the grid untouched. On success the steps replace the
// grid, and the count of trigger inputs lying beyond the list becomes the warning.
QString TfrmSimulator::openSequence(const QString& path, QString* warning)
{
    QString why;
    const auto bytes = textfile::readAll(path, &why);
    if (!bytes)
        return why;
    memoSeqSim->setPlainText(textfile::readLines(*bytes).join('\n'));
    const seq::ReadResult r = seq::read(*bytes, int(pickList().size()), NoneItemIndex);
    if (!r.error.isEmpty())
        return r.error;
    setSequence(r.steps);
    if (warning && r.droppedInputs > 0)
        *warning = QStringLiteral("%1 trigger input(s) of the file lie beyond the trigger list; they are shown empty "
                                  "and do not trigger.")
                       .arg(r.droppedInputs);
    return {};
}

void TfrmSimulator::buttonStateSeqSaveClick()
{
    if (StateSeqRunner.running() || !FrmMain)
        return;
    // The save dialog belongs to the main window, so its filter index is set on every use; a
    // failed save is reported with the path.
    FrmMain->SaveDialog1->FilterIndex = 2;
    if (!FrmMain->SaveDialog1->Execute())
        return;
    const QString why = saveSequence(FrmMain->SaveDialog1->FileName);
    if (!why.isEmpty())
        showFileError(this, TFileDialog::Mode::Save, FrmMain->SaveDialog1->FileName, why);
}

void TfrmSimulator::buttonStateSeqLoadClick()
{
    // Opening is refused during a run, like saving, because setSequence rewrites the records the
    // runner reads.
    if (StateSeqRunner.running() || !FrmMain)
        return;
    FrmMain->OpenDialog1->FilterIndex = 2;
    if (!FrmMain->OpenDialog1->Execute())
        return;
    QString warning;
    const QString why = openSequence(FrmMain->OpenDialog1->FileName, &warning);
    // A file error takes precedence; the dropped-input warning is shown only when the open
    // succeeded.
    if (!why.isEmpty())
        QMessageBox::warning(this, "Open", why);
    else if (!warning.isEmpty())
        QMessageBox::warning(this, "Open", warning);
}
