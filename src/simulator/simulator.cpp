/*
 * Builds and runs the simulator dialog, which turns the panel's switches, sliders and value fields
 * into a simulated register image on a 10 ms timer. The constructor builds the state-sequence part
 * first, because placeGroups, reached at the end of buildValueGroups, positions panDummy,
 * groupboxSimStateSeq and memoSeqSim. placeGroups grows the design layout to fit the texts and
 * records base geometries, and FormResize stretches from those. Each SimSysTmrTimer tick does
 * several things in order: it mirrors input and relay lamps, drives the load sliders from the
 * running step or the RMS pattern, and packs the panel into SimRegister through sim::pack. It then
 * advances StateSeqRunner. When the simulator is off and hidden the timer stops, and wakeCycle
 * restarts it.
 */
#include "simulator/simulator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTimer>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "link/comms.h"
#include "link/comport.h"
#include "simulator/simconfbitsel.h"
#include "widgets/controls.h"
#include "widgets/led.h"
#include "widgets/switch.h"

// Global handle to the dialog; it starts null, so readers must check it before use.
TfrmSimulator* frmSimulator = nullptr;

namespace {

// Design client size in pixels: the least window size, and the base that placeGroups grows from.
constexpr int DesignWidth = 1115, DesignHeight = 545;
// The largest value a register holds: the voltage controls stop there.
constexpr int RegisterMax = 65535;

// Lamp colours: green for inputs, relays and presence, amber for the alarm lamp, red for the trip
// lamp.
const QColor Green(0, 220, 0), Amber(255, 200, 0), Red(255, 0, 0);

// Skips setText when the text is unchanged, so labels refreshed on every 10 ms tick are not
// repainted needlessly.
void setTextIfChanged(QLabel* l, const QString& text)
{
    if (l->text() != text)
        l->setText(text);
}

// Line voltage from phase voltage is the phase value times 1.7321 (the square root of three),
// rounded by sim::roundEven; for example 100 gives 173.21, shown as "173 VAC".
QString lineVoltage(double phase) { return QString::number(sim::roundEven(phase * 1.7321)) + " VAC"; }

// Creates a named spin edit with its bounds and the most characters it accepts, and sets its
// starting value through setValueClamped.
TSpinEdit* spin(QWidget* parent, const QString& name, int min, int max, int maxLength, int value = 0)
{
    auto* s = new TSpinEdit(parent);
    s->setObjectName(name);
    s->setBounds(min, max);
    s->setMaxLength(maxLength);
    s->setValueClamped(value);
    return s;
}

// Sets the starting state with setCheckedSilently; the handlers are connected only after these
// helpers return.
TCheckBox* check(QWidget* parent, const QString& name, const QString& text, bool on = false)
{
    auto* c = new TCheckBox(text, parent);
    c->setObjectName(name);
    c->setCheckedSilently(on);
    return c;
}

// Rockers default to the caption "Activate"; the field-input rockers pass their own "FI nn"
// captions.
TSwitch* rocker(QWidget* parent, const QString& name, const QString& text = "Activate")
{
    auto* s = new TSwitch(text, parent);
    s->setObjectName(name);
    return s;
}

QGroupBox* group(QWidget* parent, const QString& name, const QString& caption, QRect at)
{
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setGeometry(at);
    return g;
}

TLed* led(QWidget* parent, const QString& name, QColor colour)
{
    auto* l = new TLed(parent, colour);
    l->setObjectName(name);
    return l;
}

// Hands the spin edit's parsed text to the simulation as a sim::Entry; the parse can come back
// empty, as the change handlers' early returns show.
sim::Entry entry(const TSpinEdit* s) { return s->textNumber(); }

using Handler = void (TfrmSimulator::*)();
// Per-column slot tables: index n holds the slot for column n + 1, so the building loops can
// connect each column's control to its own slot.
constexpr std::array<Handler, 3> ILChange{&TfrmSimulator::spineditSimIL1Change, &TfrmSimulator::spineditSimIL2Change,
                                          &TfrmSimulator::spineditSimIL3Change};
constexpr std::array<Handler, 3> ILPositionChange{&TfrmSimulator::sliderSimIL1PositionChange,
                                                  &TfrmSimulator::sliderSimIL2PositionChange,
                                                  &TfrmSimulator::sliderSimIL3PositionChange};
constexpr std::array<Handler, 3> VLChange{&TfrmSimulator::spineditSimVL1Change, &TfrmSimulator::spineditSimVL2Change,
                                          &TfrmSimulator::spineditSimVL3Change};
constexpr std::array<Handler, 3> VLPositionChange{&TfrmSimulator::sliderSimVL1PositionChange,
                                                  &TfrmSimulator::sliderSimVL2PositionChange,
                                                  &TfrmSimulator::sliderSimVL3PositionChange};

} // namespace

TfrmSimulator::TfrmSimulator(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSimulator");
    setWindowTitle("Simulator");
    resize(DesignWidth, DesignHeight);
    // The outer size never goes below 1131 x 584 (the frame takes 16 x 39 of it), nor below
    // what the texts need (see placeGroups).
    setMinimumSize(DesignWidth, DesignHeight);
    // The 8 pt font is set before any control exists, so the children inherit it and placeGroups
    // measures size hints in that font.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    // Must run before buildValueGroups, which ends in placeGroups and positions widgets this call
    // creates.
    buildStateSequence();
    buildValueGroups();
    SimSysTmr = new QTimer(this);
    SimSysTmr->setObjectName("SimSysTmr");
    // The 10 ms period drives SimSysTmrTimer, and the run times and RMS seconds are counted in
    // those ticks.
    SimSysTmr->setInterval(10);
    connect(SimSysTmr, &QTimer::timeout, this, &TfrmSimulator::SimSysTmrTimer);
    // FormResize does nothing until this flag is set, so resizes made while building, including
    // the one at the end of placeGroups, leave the controls where placeGroups put them.
    built_ = true;
    FormCreate();
    // The timer starts last, after FormCreate has cleared the register image and the RMS and
    // sequence state.
    SimSysTmr->start();
}

// Creates every value control at its design position and connects its handlers; placeGroups,
// called at the end, widens and shifts them to fit the texts.
void TfrmSimulator::buildValueGroups()
{
    // Load.
    groupboxSimLoad = group(this, "groupboxSimLoad", " Load % ", {16, 8, 225, 513});
    // Three load columns on a 64-pixel pitch, at x 16, 80 and 144; slider and spin edit share the
    // range 0 to 1200.
    for (int n = 0; n < 3; ++n) {
        auto* s = new TSlider(groupboxSimLoad);
        s->setObjectName(QStringLiteral("sliderSimIL%1").arg(n + 1));
        s->setPositionMax(1200);
        s->setTickInterval(100);
        s->setGeometry(16 + 64 * n, 16, 57, 409);
        sliderSimIL[std::size_t(n)] = s;
        auto* e = spin(groupboxSimLoad, QStringLiteral("spineditSimIL%1").arg(n + 1), 0, 1200, 4);
        e->setGeometry(16 + 64 * n, 432, 57, 22);
        spineditSimIL[std::size_t(n)] = e;
        auto* l = new QLabel(QStringLiteral("IL%1").arg(n + 1), groupboxSimLoad);
        l->setGeometry(32 + 64 * n, 456, 30, 16);
        connect(e, &TSpinEdit::Change, this, ILChange[std::size_t(n)]);
        connect(s, &TSlider::PositionChange, this, ILPositionChange[std::size_t(n)]);
    }
    // Linking and switch-off on trip both start checked for the load group.
    checkboxSimLinkIL_Bars = check(groupboxSimLoad, "checkboxSimLinkIL_Bars", "Link load sliders", true);
    checkboxSimLinkIL_Bars->setGeometry(16, 474, 130, 18);
    checkboxSimSwitchOffLoadOnTrip =
        check(groupboxSimLoad, "checkboxSimSwitchOffLoadOnTrip", "Switch off on trip", true);
    checkboxSimSwitchOffLoadOnTrip->setGeometry(16, 492, 130, 18);
    butSimRMS_Switch = new QPushButton("RMS", groupboxSimLoad);
    butSimRMS_Switch->setObjectName("butSimRMS_Switch");
    butSimRMS_Switch->setGeometry(150, 480, 65, 25);

    // RMS pattern, over the load sliders.
    groupboxSimLoadSeq = group(groupboxSimLoad, "groupboxSimLoadSeq", " RMS pattern ", {8, 16, 209, 409});
    // Grid rows: headings in row 0, the four pattern steps in rows 1 to 4, Reset and the rocker in
    // row 5, and three status labels in rows 6 to 8. Row 9 stretches, so the rows stay packed at
    // the top of the 409-pixel box.
    auto* rg = new QGridLayout(groupboxSimLoadSeq);
    const char* heads[] = {"Del (Sec)", "IL1", "IL2", "IL3"};
    for (int c = 0; c < 4; ++c)
        rg->addWidget(new QLabel(heads[c], groupboxSimLoadSeq), 0, c);
    for (int k = 0; k < 4; ++k) {
        // Each step row pairs a delay of 0 to 3600 seconds with three load values of 0 to 1200.
        auto* d = spin(groupboxSimLoadSeq, QStringLiteral("spineditSimRMS_DelStep%1").arg(k + 1), 0, 3600, 4);
        spineditSimRMS_DelStep[std::size_t(k)] = d;
        rg->addWidget(d, k + 1, 0);
        connect(d, &TSpinEdit::Change, this, &TfrmSimulator::spineditSimIL1Change);
        for (int n = 0; n < 3; ++n) {
            auto* c = spin(groupboxSimLoadSeq, QStringLiteral("spineditSimRMS_Step%1_IL%2").arg(k + 1).arg(n + 1), 0,
                           1200, 4);
            spineditSimRMS_Step[std::size_t(k)][std::size_t(n)] = c;
            rg->addWidget(c, k + 1, n + 1);
            connect(c, &TSpinEdit::Change, this, &TfrmSimulator::spineditSimIL1Change);
        }
    }
    buttonSimResetRMS_Steps = new QPushButton("Reset", groupboxSimLoadSeq);
    buttonSimResetRMS_Steps->setObjectName("buttonSimResetRMS_Steps");
    rg->addWidget(buttonSimResetRMS_Steps, 5, 0, 1, 2);
    switchrockerSimRMS_Act = rocker(groupboxSimLoadSeq, "switchrockerSimRMS_Act");
    rg->addWidget(switchrockerSimRMS_Act, 5, 2, 1, 2);
    labelSimRMS_Step = new QLabel("Step 0 ", groupboxSimLoadSeq);
    labelSimRMS_Step->setObjectName("labelSimRMS_Step");
    labelSimRMS_TimeInStep = new QLabel("Time 0 Sec", groupboxSimLoadSeq);
    labelSimRMS_TimeInStep->setObjectName("labelSimRMS_TimeInStep");
    labelSimRMSCalUsed = new QLabel("RMS TC used 0 %", groupboxSimLoadSeq);
    labelSimRMSCalUsed->setObjectName("labelSimRMSCalUsed");
    rg->addWidget(labelSimRMS_Step, 6, 0, 1, 4);
    rg->addWidget(labelSimRMS_TimeInStep, 7, 0, 1, 4);
    rg->addWidget(labelSimRMSCalUsed, 8, 0, 1, 4);
    rg->setRowStretch(9, 1);
    // The pattern starts hidden; butSimRMS_SwitchClick swaps it with the load sliders.
    groupboxSimLoadSeq->hide();
    connect(butSimRMS_Switch, &QPushButton::clicked, this, &TfrmSimulator::butSimRMS_SwitchClick);
    connect(buttonSimResetRMS_Steps, &QPushButton::clicked, this, &TfrmSimulator::buttonSimResetRMS_StepsClick);
    connect(switchrockerSimRMS_Act, &TSwitch::Change, this, &TfrmSimulator::switchrockerSimRMS_ActChange);

    // Voltage.
    groupboxSimVolt = group(this, "groupboxSimVolt", " Voltage phase VAC ", {248, 8, 225, 513});
    auto* vmaxLabel = new QLabel("Max. Vphase", groupboxSimVolt);
    vmaxLabel->setGeometry(16, 18, 72, 16);
    // Phase maximum field, from 63 up to the register limit, starting at 100; its change handler
    // sets the three sliders' maximum.
    spineditSimVoltPhMax = spin(groupboxSimVolt, "spineditSimVoltPhMax", 63, RegisterMax, 6, 100);
    spineditSimVoltPhMax->setToolTip("63 - 17300 VAC phase");
    spineditSimVoltPhMax->setGeometry(92, 16, 80, 22);
    auto* lineMax = new QLabel("Max. Vline : ", groupboxSimVolt);
    lineMax->setGeometry(16, 44, 70, 16);
    labelSimVL_LineMax = new QLabel("58 VAC", groupboxSimVolt);
    labelSimVL_LineMax->setObjectName("labelSimVL_LineMax");
    labelSimVL_LineMax->setGeometry(90, 44, 90, 16);
    connect(spineditSimVoltPhMax, &TSpinEdit::Change, this, &TfrmSimulator::spineditSimVoltPhMaxChange);
    // Voltage columns use the same 64-pixel pitch as the load. The sliders start at y 96, below
    // the line-voltage labels at y 72, so they are 80 pixels shorter than the load sliders.
    for (int n = 0; n < 3; ++n) {
        auto* l = new QLabel("0 VAC", groupboxSimVolt);
        l->setObjectName(QStringLiteral("labelSimVL%1_LineCurrent").arg(n + 1));
        l->setGeometry(16 + 64 * n, 72, 60, 16);
        labelSimVL_LineCurrent[std::size_t(n)] = l;
        auto* s = new TSlider(groupboxSimVolt);
        s->setObjectName(QStringLiteral("sliderSimVL%1").arg(n + 1));
        s->setPositionMax(100);
        s->setGeometry(16 + 64 * n, 96, 57, 329);
        sliderSimVL[std::size_t(n)] = s;
        auto* e = spin(groupboxSimVolt, QStringLiteral("spineditSimVL%1").arg(n + 1), 0, RegisterMax, 6);
        e->setGeometry(16 + 64 * n, 432, 57, 22);
        spineditSimVL[std::size_t(n)] = e;
        auto* cap = new QLabel(QStringLiteral("VL%1 ph").arg(n + 1), groupboxSimVolt);
        cap->setGeometry(24 + 64 * n, 456, 45, 16);
        connect(e, &TSpinEdit::Change, this, VLChange[std::size_t(n)]);
        connect(s, &TSlider::PositionChange, this, VLPositionChange[std::size_t(n)]);
    }
    checkboxSimLinkVL_Bars = check(groupboxSimVolt, "checkboxSimLinkVL_Bars", "Link voltage sliders", true);
    checkboxSimLinkVL_Bars->setGeometry(16, 474, 130, 18);
    checkboxSimSwitchOffVoltOnTrip = check(groupboxSimVolt, "checkboxSimSwitchOffVoltOnTrip", "Switch off on trip");
    checkboxSimSwitchOffVoltOnTrip->setGeometry(16, 492, 130, 18);
    swrocketSimVoltAct = rocker(groupboxSimVolt, "swrocketSimVoltAct");
    swrocketSimVoltAct->setGeometry(150, 480, 65, 25);

    // A small group: its value controls in a row, then the rocker and its check boxes.
    auto smallGroup = [&](const QString& name, const QString& caption, QRect at, const QList<TSpinEdit*>& spins,
                          const QStringList& captions, TSwitch*& act, const QString& actName, TCheckBox*& off,
                          const QString& offName, TCheckBox** hold = nullptr, const QString& holdName = {}) {
        // Moves the given spin edits into a new group and lays them out, followed by the rocker,
        // the switch-off box and, if requested, a hold box. perRow is 2 for more than three
        // values, otherwise 1. For ANSI77's eight channels that gives rows 0 to 3, with next = (8
        // + 2 - 1) / 2 = 4, so the rocker goes in row 4, switch-off in row 5 and hold in row 6.
        auto* g = group(this, name, caption, at);
        auto* gl = new QGridLayout(g);
        gl->setContentsMargins(4, 2, 4, 2);
        gl->setSpacing(1);
        const int perRow = spins.size() > 3 ? 2 : 1;
        for (int i = 0; i < spins.size(); ++i) {
            // The spin edits were created with the dialog as parent and are reparented into their
            // group here.
            spins[i]->setParent(g);
            auto* row = new QWidget(g);
            auto* rl = new QHBoxLayout(row);
            rl->setContentsMargins(0, 0, 0, 0);
            // QStringList::value gives an empty string past the end, so single-value groups, which
            // pass no captions, get no label.
            if (!captions.value(i).isEmpty())
                rl->addWidget(new QLabel(captions[i], row));
            rl->addWidget(spins[i], 1);
            gl->addWidget(row, i / perRow, i % perRow);
        }
        const int next = (int(spins.size()) + perRow - 1) / perRow;
        act = rocker(g, actName);
        gl->addWidget(act, next, 0, 1, perRow);
        off = check(g, offName, "Switch off on trip");
        gl->addWidget(off, next + 1, 0, 1, perRow);
        if (hold) {
            *hold = check(g, holdName, "Hold value", true);
            gl->addWidget(*hold, next + 2, 0, 1, perRow);
        }
        return g;
    };
    spineditSimPowLevl = spin(this, "spineditSimPowLevl", 0, 100, 3);
    smallGroup("groupboxSimPow", " CosPi % ", {480, 8, 129, 97}, {spineditSimPowLevl}, {}, switchrockerSimPowAct,
               "switchrockerSimPowAct", checkboxSimSwitchOffPowLevOnTrip, "checkboxSimSwitchOffPowLevOnTrip");
    spineditSimFreqLev = spin(this, "spineditSimFreqLev", 0, 1000, 4);
    smallGroup("groupboxSimFreq", " Frequency x 0.1 Hz ", {615, 8, 129, 97}, {spineditSimFreqLev}, {},
               switchrockerSimFreqLevAct, "switchrockerSimFreqLevAct", checkboxSimFreqLevOffOnTrip,
               "checkboxSimFreqLevOffOnTrip");
    spineditSimEL_Lev = spin(this, "spineditSimEL_Lev", 0, 3000, 4);
    smallGroup("groupboxSimEL", " Earth leakage mA ", {750, 8, 137, 97}, {spineditSimEL_Lev}, {},
               switchrockerSimEL_Lev, "switchrockerSimEL_Lev", checkboxSimEL_LevOffOnTrip,
               "checkboxSimEL_LevOffOnTrip");
    // Creates count spin edits of 0 to 65535 named with a 0-based index, such as
    // spineditSimIntCommsWord0 to spineditSimIntCommsWord2.
    auto words = [&](const QString& stem, int count) {
        QList<TSpinEdit*> l;
        for (int i = 0; i < count; ++i)
            l << spin(this, stem.arg(i), 0, 65535, 5);
        return l;
    };
    const QList<TSpinEdit*> ic = words("spineditSimIntCommsWord%1", 3);
    smallGroup("groupboxSimIntComms", " Int Comms Word Input ", {480, 111, 129, 137}, ic, {"0", "1", "2"},
               switchrockerIntCommsWordAct, "switchrockerIntCommsWordAct", checkboxSimIntCommsWordOffOnTrip,
               "checkboxSimIntCommsWordOffOnTrip", &checkboxSimHoldIntCommsWord, "checkboxSimHoldIntCommsWord");
    const QList<TSpinEdit*> ec = words("spineditSimExtCommsWord%1", 3);
    smallGroup("groupboxSimExtComms", " Ext Comms Word Input ", {614, 111, 129, 137}, ec, {"0", "1", "2"},
               switchrockerExtCommsWordAct, "switchrockerExtCommsWordAct", checkboxSimExtCommsWordOffOnTrip,
               "checkboxSimExtCommsWordOffOnTrip", &checkboxSimHoldExtCommsWord, "checkboxSimHoldExtCommsWord");
    const QList<TSpinEdit*> sq{spin(this, "spineditSimPosSeqLev", 0, 100, 3), spin(this, "spineditSimNegSeqLev", 0, 100, 3),
                               spin(this, "spineditSimZerSeqLev", 0, 100, 3)};
    smallGroup("groupboxSimI_Seq", " IL Sequence ", {750, 111, 137, 137}, sq, {"I1", "I2", "I0"},
               switchrockerSimI_SeqLev, "switchrockerSimI_SeqLev", checkboxSimI_SeqLevOffOnTrip,
               "checkboxSimI_SeqLevOffOnTrip");
    const QList<TSpinEdit*> got = words("spineditSimGOT_Word%1", 3);
    groupboxSimGOT = smallGroup("groupboxSimGOT", " GOT Word input  ", {619, 241, 137, 137}, got, {"0", "1", "2"},
                                switchrockerGOT_WordAct, "switchrockerGOT_WordAct", checkboxSimGOT_WordOffOnTrip,
                                "checkboxSimGOT_WordOffOnTrip", &checkboxSimHoldGOT_Word, "checkboxSimHoldGOT_Word");
    // The GOT group starts hidden, and placeGroups only moves it.
    groupboxSimGOT->hide();
    QList<TSpinEdit*> ch;
    QStringList chCaps;
    for (int c = 1; c <= 8; ++c) {
        ch << spin(this, QStringLiteral("spineditSimANSI77_Channel%1").arg(c), 0, 65535, 5);
        chCaps << QStringLiteral("Ch %1").arg(c);
    }
    // Whether the ANSI77 group shows is decided in applyVisibility.
    groupboxSimANSI77 = smallGroup("groupboxSimANSI77", " ANSI77 ", {893, 8, 161, 257}, ch, chCaps,
                                   switchrockerANSI77_Act, "switchrockerANSI77_Act",
                                   checkboxSimANSI77_TeleMeterLevelsOffOnTrip,
                                   "checkboxSimANSI77_TeleMeterLevelsOffOnTrip",
                                   &checkboxSimHoldANSI77_TeleMeterLevels, "checkboxSimHoldANSI77_TeleMeterLevels");
    // Two analog inputs, 0 to 250 in tenths of a milliampere, that is 0 to 25.0 mA; the group
    // starts hidden.
    const QList<TSpinEdit*> ana{spin(this, "spineditSimAnaInp1Lev", 0, 250, 3), spin(this, "spineditSimAnaInp2Lev", 0, 250, 3)};
    groupboxSimAnaInp = smallGroup("groupboxSimAnaInp", " 4to20 mA Input x 0.1 mA ", {935, 271, 161, 105}, ana,
                                   {"1", "2"}, switchrockerSimAnaInpLev, "switchrockerSimAnaInpLev",
                                   checkboxSimAnaInpOffOnTrip, "checkboxSimAnaInpOffOnTrip");
    groupboxSimAnaInp->hide();
    // Copies the created edits into the member arrays that readPanel reads; the list order fixes
    // which word or channel each edit stands for.
    for (int i = 0; i < 3; ++i) {
        spineditSimIntCommsWord[std::size_t(i)] = ic[i];
        spineditSimExtCommsWord[std::size_t(i)] = ec[i];
        spineditSimSeqLev[std::size_t(i)] = sq[i];
        spineditSimGOT_Word[std::size_t(i)] = got[i];
    }
    for (int c = 0; c < 8; ++c)
        spineditSimANSI77_Channel[std::size_t(c)] = ch[c];
    spineditSimAnaInpLev = {ana[0], ana[1]};

    // Relay status and field inputs.
    auto* relays = group(this, "groupboxSimRelayStatus", " Relay status ", {480, 314, 449, 39});
    // Eight relay lamps on a 54-pixel pitch, each with its number beside it; SimSysTmrTimer lights
    // them.
    for (int n = 0; n < 8; ++n) {
        ledSimRelay[std::size_t(n)] = led(relays, QStringLiteral("ledSimRelay%1").arg(n + 1), Green);
        ledSimRelay[std::size_t(n)]->setGeometry(16 + 54 * n, 18, 16, 12);
        (new QLabel(QString::number(n + 1), relays))->setGeometry(36 + 54 * n, 16, 12, 16);
    }
    auto fiGroup = [&](const QString& name, const QString& caption, int top, int first, int last, TSwitch*& act,
                       const QString& actName, TCheckBox*& off, const QString& offName) {
        // Builds one field-input group with rockers and lamps numbered first to last. Both calls
        // fill the shared 15-entry arrays at index n - 1: the internal inputs 1 to 7 go to indices
        // 0 to 6, the external inputs 8 to 15 to indices 7 to 14. x steps 42 pixels per input.
        auto* g = group(this, name, caption, {480, top, 449, 81});
        for (int n = first; n <= last; ++n) {
            const int x = 8 + 42 * (n - first);
            auto* s = rocker(g, QStringLiteral("switchledSimIntFI%1").arg(n, 2, 10, QChar('0')),
                             QStringLiteral("FI %1").arg(n, 2, 10, QChar('0')));
            s->setGeometry(x, 18, 40, 24);
            switchledSimIntFI[std::size_t(n - 1)] = s;
            auto* l = led(g, QStringLiteral("ledSimIntFI%1").arg(n, 2, 10, QChar('0')), Green);
            l->setGeometry(x + 12, 48, 16, 12);
            ledSimIntFI[std::size_t(n - 1)] = l;
        }
        act = rocker(g, actName);
        act->setGeometry(348, 16, 93, 24);
        off = check(g, offName, "Switch off on trip");
        off->setGeometry(348, 46, 100, 30);
    };
    fiGroup("groupboxSimExtFI", " External Field inputs ", 352, 8, 15, switchrockerSimExtFI_Act,
            "switchrockerSimExtFI_Act", checkboxSimSwitchOffExtFI_OnTrip, "checkboxSimSwitchOffExtFI_OnTrip");
    fiGroup("groupboxSimIntFI", " Internal Field inputs ", 440, 1, 7, switchrockerSimIntFI_Act,
            "switchrockerSimIntFI_Act", checkboxSimSwitchOffIntFI_OnTrip, "checkboxSimSwitchOffIntFI_OnTrip");

    // Simulator panel, anchored to the bottom right.
    auto* panel = new QWidget(this);
    // placeGroups and FormResize find this panel by its object name.
    panel->setObjectName("panSimulator");
    panel->setGeometry(936, 376, 161, 145);
    auto* pl = new QGridLayout(panel);
    swrocketSimActSim = rocker(panel, "swrocketSimActSim", "Activate");
    // Switching the simulator on restarts the timer if it has been resting.
    connect(swrocketSimActSim, &TSwitch::Change, this, [this] {
        if (swrocketSimActSim->Active())
            wakeCycle();
    });
    pl->addWidget(new QLabel("Simulator", panel), 0, 0, 1, 2);
    pl->addWidget(swrocketSimActSim, 1, 0, 1, 2);
    // Places one panel lamp with its caption at the given grid cell and returns the lamp.
    auto panelLed = [&](const char* name, const char* caption, int row, int col, QColor colour) {
        auto* l = led(panel, name, colour);
        auto* box = new QWidget(panel);
        auto* bl = new QHBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->addWidget(l);
        bl->addWidget(new QLabel(caption, box));
        pl->addWidget(box, row, col);
        return l;
    };
    ledSimLoadPresent = panelLed("ledSimLoadPresent", "LOAD", 2, 0, Green);
    ledSimVoltPresent = panelLed("ledSimVoltPresent", "VOLT", 2, 1, Green);
    ledSimAlarm = panelLed("ledSimAlarm", "ALARM", 3, 0, Amber);
    ledSimTrip = panelLed("ledSimTrip", "TRIP", 3, 1, Red);
    // The controls under the sliders keep their distance to the bottom of their group.
    for (QGroupBox* g : {groupboxSimLoad, groupboxSimVolt})
        for (QWidget* w : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->y() >= 432)
                bottomAnchored_.push_back({w, w->y()});
    checkboxSimEnableStateSeq = check(panel, "checkboxSimEnableStateSeq", "Show state sequence");
    pl->addWidget(checkboxSimEnableStateSeq, 4, 0, 1, 2);
    // Only user clicks are connected, so the box's starting state takes effect through
    // applyVisibility in FormCreate.
    connect(checkboxSimEnableStateSeq, &TCheckBox::Click, this, &TfrmSimulator::checkboxSimEnableStateSeqClick);
    // Runs after bottomAnchored_ is filled. placeGroups changes only the x positions and widths of
    // those controls, never their tops, so the recorded tops stay valid for FormResize.
    placeGroups();
}

// The design's positions and sizes are the least ones: wherever a text or a value needs more
// room on this platform, the control grows and what stands to its right moves along. The
// window's least size follows, and FormResize stretches from there.
void TfrmSimulator::placeGroups()
{
    // The width is the largest of the design value and the widget's two size hints; heightOf does
    // the same for heights.
    auto widthOf = [](QWidget* w, int least) {
        return std::max({least, w->sizeHint().width(), w->minimumSizeHint().width()});
    };
    auto heightOf = [](QWidget* w, int least) {
        return std::max({least, w->sizeHint().height(), w->minimumSizeHint().height()});
    };
    // Looks up groups by the object names given when they were built.
    auto byName = [this](const char* name) { return findChild<QWidget*>(name); };

    // Load and voltage: three columns of slider and spin edit, then the check boxes with the
    // button or rocker beside them.
    int spinWidth = 57;
    // The widest of the six spin edits sets the column pitch, which is at least 64 pixels. For
    // example, a hint of 70 gives a pitch of 77 and columns at x 16, 93 and 170.
    for (std::size_t n = 0; n < 3; ++n)
        spinWidth = std::max({spinWidth, spineditSimIL[n]->sizeHint().width(), spineditSimVL[n]->sizeHint().width()});
    const int pitch = std::max(64, spinWidth + 7);
    auto columns = [&](QGroupBox* g, const std::array<TSlider*, 3>& sliders, const std::array<TSpinEdit*, 3>& spins,
                       QCheckBox* link, QCheckBox* off, QWidget* side) {
        for (int n = 0; n < 3; ++n) {
            const int x = 16 + pitch * n;
            sliders[std::size_t(n)]->move(x, sliders[std::size_t(n)]->y());
            spins[std::size_t(n)]->setGeometry(x, 432, spinWidth, 22);
        }
        // The column is found from the label's design x at the old 64-pixel pitch, so it runs on
        // labels still at their design places. For example, IL2's caption at x 96 gives (96 - 16)
        // / 64 = 1. Labels at y 432 or below and the per-column line-voltage labels are centred on
        // their column; the rest only widen.
        for (QLabel* l : g->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            // The captions under and the line voltages over each column, centred on it.
            const int n = std::clamp((l->x() - 16) / 64, 0, 2);
            const int w = std::max(l->width(), l->sizeHint().width());
            if (l->y() >= 432 || (l->objectName().startsWith("labelSimVL") && l->objectName().endsWith("_LineCurrent")))
                l->setGeometry(16 + pitch * n + (spinWidth - w) / 2, l->y(), w, l->height());
            else
                l->resize(w, l->height());
        }
        // Both check boxes get the wider of their needs, at least 130. The button or rocker then
        // sits 6 pixels to their right, but never left of x 150.
        const int boxes = std::max(widthOf(link, 130), widthOf(off, 130));
        link->resize(boxes, link->height());
        off->resize(boxes, off->height());
        side->move(std::max(150, 16 + boxes + 6), side->y());
        // The group is as wide as the widest of: 225, three columns with 16-pixel margins, or the
        // side control plus 10. With a pitch of 64 and spins of 57 that is 16 + 128 + 57 + 16 =
        // 217, so 225 wins.
        const int need = std::max({225, 16 + 2 * pitch + spinWidth + 16, side->x() + side->width() + 10});
        g->resize(need, g->height());
    };
    columns(groupboxSimLoad, sliderSimIL, spineditSimIL, checkboxSimLinkIL_Bars, checkboxSimSwitchOffLoadOnTrip,
            butSimRMS_Switch);
    columns(groupboxSimVolt, sliderSimVL, spineditSimVL, checkboxSimLinkVL_Bars, checkboxSimSwitchOffVoltOnTrip,
            swrocketSimVoltAct);
    // The RMS pattern takes the sliders' place (they are hidden while it shows).
    const int rmsWidth = widthOf(groupboxSimLoadSeq, 209);
    // The pattern sits at x 8 inside the load group, so the group must be at least the pattern's
    // width plus 16.
    groupboxSimLoadSeq->setGeometry(8, 16, rmsWidth, std::max(409, groupboxSimLoadSeq->sizeHint().height()));
    groupboxSimLoad->resize(std::max(groupboxSimLoad->width(), rmsWidth + 16), groupboxSimLoad->height());
    // The voltage group follows 8 pixels to the right of wherever the load group now ends.
    groupboxSimVolt->move(groupboxSimLoad->geometry().right() + 8, 8);

    // The small groups in three columns of two, then ANSI 77; the relay status and field
    // inputs under the first three columns.
    const int left = groupboxSimVolt->geometry().right() + 8;
    // Three columns of two small groups, top and bottom; each column takes the width of its wider
    // group.
    const std::array<std::array<QWidget*, 2>, 3> cols{{{byName("groupboxSimPow"), byName("groupboxSimIntComms")},
                                                       {byName("groupboxSimFreq"), byName("groupboxSimExtComms")},
                                                       {byName("groupboxSimEL"), byName("groupboxSimI_Seq")}}};
    const std::array<int, 3> leastWidth{129, 129, 137};
    // The bottom row starts 6 pixels under the tallest top group and never above y 111. With
    // design heights of 97 that is 8 + 97 + 6 = 111.
    int top2 = 111;
    for (const auto& c : cols)
        top2 = std::max(top2, 8 + heightOf(c[0], 97) + 6);
    int x = left;
    for (std::size_t k = 0; k < 3; ++k) {
        const int w = std::max(widthOf(cols[k][0], leastWidth[k]), widthOf(cols[k][1], leastWidth[k]));
        cols[k][0]->setGeometry(x, 8, w, heightOf(cols[k][0], 97));
        cols[k][1]->setGeometry(x, top2, w, heightOf(cols[k][1], 137));
        x += w + 6;
    }
    QWidget* relays = byName("groupboxSimRelayStatus");
    QWidget* extFi = byName("groupboxSimExtFI");
    QWidget* intFi = byName("groupboxSimIntFI");
    // The status and field-input strip spans the three columns, at least 449 pixels, and widens
    // further if a switch-off box at x 348 needs more room plus 8.
    int fiWidth = std::max(449, x - 6 - left);
    for (TCheckBox* off : {checkboxSimSwitchOffExtFI_OnTrip, checkboxSimSwitchOffIntFI_OnTrip}) {
        off->resize(widthOf(off, 100), off->height());
        fiWidth = std::max(fiWidth, off->x() + off->width() + 8);
    }
    // The relay strip goes 6 pixels under the lower small groups, the external inputs 2 pixels
    // under it, and the internal inputs 6 pixels under those. Each keeps its design top as the
    // least.
    int below = 8;
    for (const auto& c : cols)
        below = std::max(below, c[1]->geometry().bottom() + 1);
    relays->setGeometry(left, std::max(314, below + 6), fiWidth, 39);
    extFi->setGeometry(left, std::max(352, relays->geometry().bottom() + 2), fiWidth, 81);
    intFi->setGeometry(left, std::max(440, extFi->geometry().bottom() + 6), fiWidth, 81);
    // The state-sequence cover spans from x 16 to this right edge, at least 913 wide, over the
    // load, voltage and middle groups.
    const int right = std::max(x - 6, left + fiWidth);
    panDummy->setGeometry(16, 8, std::max(913, right - 16), 513);
    groupboxSimStateSeq->setGeometry(panDummy->geometry());

    // ANSI77 and the analog inputs under it stand right of the middle block, never left of x 893.
    const int ansiLeft = std::max(893, right + 6);
    groupboxSimANSI77->setGeometry(ansiLeft, 8, widthOf(groupboxSimANSI77, 161), heightOf(groupboxSimANSI77, 257));
    groupboxSimAnaInp->setGeometry(ansiLeft, groupboxSimANSI77->geometry().bottom() + 6,
                                   widthOf(groupboxSimAnaInp, 161), heightOf(groupboxSimAnaInp, 105));
    // The GOT group lines up with the bottom group of the middle column.
    groupboxSimGOT->move(cols[1][1]->x(), 241);
    QWidget* panel = byName("panSimulator");
    // The simulator panel and the sequence memo keep at least their design x of 936.
    panel->setGeometry(std::max(936, right + 7), 376, widthOf(panel, 161), heightOf(panel, 145));
    memoSeqSim->move(std::max(936, right + 7), 16);

    // The window fits the rightmost and lowest groups with margins. At the design layout the
    // internal field inputs end at 440 + 81 - 1 = 520, and 520 + 25 = 545 equals DesignHeight.
    const int width = std::max({DesignWidth, groupboxSimANSI77->geometry().right() + 18, panel->geometry().right() + 18});
    const int height = std::max({DesignHeight, intFi->geometry().bottom() + 25, panel->geometry().bottom() + 25});
    // These base geometries are the state that FormResize adds the growth to.
    base_ = {width, height};
    baseLoad_ = groupboxSimLoad->geometry();
    baseVolt_ = groupboxSimVolt->geometry();
    baseSeq_ = groupboxSimStateSeq->geometry();
    basePanel_ = panel->geometry();
    setMinimumSize(base_);
    resize(base_);
}

void TfrmSimulator::FormCreate()
{
    SimRMS.reset();
    // Clears the first 160 bytes of the register image.
    std::fill(SimRegister.begin(), SimRegister.begin() + 160, uint8_t(0));
    // Without the bit-selection form, NoneItemIndex keeps the value it already has.
    if (frmSimConfigBitSel)
        NoneItemIndex = frmSimConfigBitSel->ComboBoxSimConfBitSel->IndexOf("None");
    // The sequence starts as a single step using the "None" item index.
    setSequence({seq::newStep(NoneItemIndex)});
    StateSeqRunner.stop();
    applyVisibility();
}

void TfrmSimulator::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    FormResize();
}

// Moves everything by how far the window exceeds the base size from placeGroups, so repeated
// resizes never add up.
void TfrmSimulator::FormResize()
{
    // Anchors: the load and voltage groups stretch down, the state sequence both ways, the
    // simulator panel keeps its distance to the bottom right corner.
    if (!built_)
        return;
    // Growth is clamped at zero, so a window at or below its base size shows the base layout.
    const int dw = std::max(0, width() - base_.width()), dh = std::max(0, height() - base_.height());
    groupboxSimLoad->resize(baseLoad_.width(), baseLoad_.height() + dh);
    groupboxSimVolt->resize(baseVolt_.width(), baseVolt_.height() + dh);
    panDummy->setGeometry(baseSeq_.adjusted(0, 0, dw, dh));
    groupboxSimStateSeq->setGeometry(baseSeq_.adjusted(0, 0, dw, dh));
    if (auto* panel = findChild<QWidget*>("panSimulator"))
        panel->move(basePanel_.topLeft() + QPoint(dw, dh));
    // Controls under the sliders move down by the same growth from their recorded design tops.
    for (const auto& [w, top] : bottomAnchored_)
        w->move(w->x(), top + dh);
    // Slider heights run to 7 pixels above the spin edits. At dh 0 the spin edits stand at y 432,
    // which gives 432 - 103 = 329 for voltage (top at 96) and 432 - 23 = 409 for load (top at 16),
    // the design heights.
    for (int n = 0; n < 3; ++n) {
        sliderSimVL[std::size_t(n)]->resize(57, spineditSimVL[0]->y() - 103);
        sliderSimIL[std::size_t(n)]->resize(57, spineditSimIL[0]->y() - 23);
    }
}

void TfrmSimulator::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

// Opening the window also restarts a resting cycle and refreshes it at once.
void TfrmSimulator::FormShow()
{
    applyVisibility();
    wakeCycle();
}

void TfrmSimulator::butSimRMS_SwitchClick()
{
    // The pattern view takes the load sliders' place; the spin edits under them stay.
    const bool show = groupboxSimLoadSeq->isHidden();
    // While the pattern shows, the load spin edits are disabled by the timer tick, and the
    // button's label switches between "RMS" and "Manual".
    groupboxSimLoadSeq->setVisible(show);
    for (TSlider* s : sliderSimIL)
        s->setVisible(!show);
}

void TfrmSimulator::buttonSimResetRMS_StepsClick() { SimRMS.reset(); }

void TfrmSimulator::checkboxSimEnableStateSeqClick() { applyVisibility(); }

void TfrmSimulator::applyVisibility()
{
    // With the state sequence shown, its cover and group are raised above the value groups, and
    // ANSI77 is hidden.
    if (checkboxSimEnableStateSeq->isChecked()) {
        panDummy->show();
        groupboxSimStateSeq->show();
        panDummy->raise();
        groupboxSimStateSeq->raise();
        groupboxSimANSI77->hide();
    } else {
        panDummy->hide();
        groupboxSimStateSeq->hide();
        panDummy->lower();
        groupboxSimStateSeq->lower();
        // Otherwise ANSI77 shows only when the data handler exists and reports the product id and
        // revision range tested here.
        const bool longBlock =
            FrmDataHandler && FrmDataHandler->ProductId == 19 && FrmDataHandler->ProductRevWord > 0x1FF;
        groupboxSimANSI77->setVisible(longBlock);
    }
}

// Load sliders and spin edits follow each other; with "Link load sliders" all three move.
void TfrmSimulator::spineditSimILChange(int n)
{
    // Text that does not parse leaves everything as it is.
    const auto v = spineditSimIL[std::size_t(n)]->textNumber();
    if (!v)
        return;
    sliderSimIL[std::size_t(n)]->setPosition(double(*v));
    if (!checkboxSimLinkIL_Bars->isChecked())
        return;
    for (int o = 0; o < 3; ++o)
        if (o != n) {
            // Linked columns copy the slider's position, as set by the slider, and the typed
            // value.
            sliderSimIL[std::size_t(o)]->setPosition(sliderSimIL[std::size_t(n)]->Position());
            spineditSimIL[std::size_t(o)]->setValueClamped(*v);
        }
}

// The spin edit takes the slider position rounded by sim::roundEven; linked columns copy the
// position and the resulting value.
void TfrmSimulator::sliderSimILPositionChange(int n)
{
    const double p = sliderSimIL[std::size_t(n)]->Position();
    spineditSimIL[std::size_t(n)]->setValueClamped(sim::roundEven(p));
    if (!checkboxSimLinkIL_Bars->isChecked())
        return;
    for (int o = 0; o < 3; ++o)
        if (o != n) {
            sliderSimIL[std::size_t(o)]->setPosition(p);
            spineditSimIL[std::size_t(o)]->setValueClamped(spineditSimIL[std::size_t(n)]->Value());
        }
}

// Shows column n's line voltage from its slider position. With linking on, every other column
// copies the slider, the spin value and the label text.
void TfrmSimulator::setLineLabel(int n)
{
    setTextIfChanged(labelSimVL_LineCurrent[std::size_t(n)], lineVoltage(sliderSimVL[std::size_t(n)]->Position()));
    if (!checkboxSimLinkVL_Bars->isChecked())
        return;
    for (int o = 0; o < 3; ++o)
        if (o != n) {
            sliderSimVL[std::size_t(o)]->setPosition(sliderSimVL[std::size_t(n)]->Position());
            spineditSimVL[std::size_t(o)]->setValueClamped(spineditSimVL[std::size_t(n)]->Value());
            setTextIfChanged(labelSimVL_LineCurrent[std::size_t(o)], labelSimVL_LineCurrent[std::size_t(n)]->text());
        }
}

// Rounds the slider position into the spin edit, then updates the label and the linked columns.
void TfrmSimulator::sliderSimVLPositionChange(int n)
{
    spineditSimVL[std::size_t(n)]->setValueClamped(sim::roundEven(sliderSimVL[std::size_t(n)]->Position()));
    setLineLabel(n);
}

// A parsed value moves the slider, and the label then follows the slider's position.
void TfrmSimulator::spineditSimVLChange(int n)
{
    const auto v = spineditSimVL[std::size_t(n)]->textNumber();
    if (!v)
        return;
    sliderSimVL[std::size_t(n)]->setPosition(double(*v));
    setLineLabel(n);
}

void TfrmSimulator::spineditSimVoltPhMaxChange()
{
    const auto v = spineditSimVoltPhMax->textNumber();
    if (!v)
        return;
    // The value is first clamped to 63 to 65535. For example, 230 shows a line maximum of 398.38,
    // displayed as "398 VAC", and becomes the maximum of all three voltage sliders.
    const qint64 max = spineditSimVoltPhMax->clamped(*v);
    setTextIfChanged(labelSimVL_LineMax, lineVoltage(double(max)));
    for (TSlider* s : sliderSimVL)
        s->setPositionMax(double(max));
}

// Switching the pattern on changes nothing here. Switching it off returns all three load columns
// to 0.
void TfrmSimulator::switchrockerSimRMS_ActChange()
{
    if (switchrockerSimRMS_Act->Active())
        return;
    for (int n = 0; n < 3; ++n) {
        sliderSimIL[std::size_t(n)]->setPosition(0);
        spineditSimIL[std::size_t(n)]->setValueClamped(0);
    }
}

// Collects the whole panel as one sim::PanelState for sim::pack.
sim::PanelState TfrmSimulator::readPanel() const
{
    sim::PanelState p;
    p.simOn = swrocketSimActSim->Active();
    // The load group has no rocker of its own, so it is always active, with only its switch-off
    // flag taken from the panel.
    p.load = {true, checkboxSimSwitchOffLoadOnTrip->isChecked()};
    auto g = [](const TSwitch* act, const TCheckBox* off) { return sim::Group{act->Active(), off->isChecked()}; };
    p.volt = g(swrocketSimVoltAct, checkboxSimSwitchOffVoltOnTrip);
    p.intFi = g(switchrockerSimIntFI_Act, checkboxSimSwitchOffIntFI_OnTrip);
    p.extFi = g(switchrockerSimExtFI_Act, checkboxSimSwitchOffExtFI_OnTrip);
    p.pow = g(switchrockerSimPowAct, checkboxSimSwitchOffPowLevOnTrip);
    p.earthLeak = g(switchrockerSimEL_Lev, checkboxSimEL_LevOffOnTrip);
    p.freq = g(switchrockerSimFreqLevAct, checkboxSimFreqLevOffOnTrip);
    p.seqCurrents = g(switchrockerSimI_SeqLev, checkboxSimI_SeqLevOffOnTrip);
    p.anaInp = g(switchrockerSimAnaInpLev, checkboxSimAnaInpOffOnTrip);
    p.intComms = g(switchrockerIntCommsWordAct, checkboxSimIntCommsWordOffOnTrip);
    p.extComms = g(switchrockerExtCommsWordAct, checkboxSimExtCommsWordOffOnTrip);
    p.ansi77 = g(switchrockerANSI77_Act, checkboxSimANSI77_TeleMeterLevelsOffOnTrip);
    p.gotActive = switchrockerGOT_WordAct->Active();
    p.holdIntComms = checkboxSimHoldIntCommsWord->isChecked();
    p.holdExtComms = checkboxSimHoldExtCommsWord->isChecked();
    p.holdAnsi77 = checkboxSimHoldANSI77_TeleMeterLevels->isChecked();
    for (std::size_t n = 0; n < 3; ++n) {
        p.loadSliders[n] = sliderSimIL[n]->Position();
        p.voltSliders[n] = sliderSimVL[n]->Position();
        p.seqValues[n] = entry(spineditSimSeqLev[n]);
        p.intCommsWords[n] = entry(spineditSimIntCommsWord[n]);
        p.extCommsWords[n] = entry(spineditSimExtCommsWord[n]);
    }
    // Switch index n sets bit n, so FI 01 is bit 0 and FI 15 is bit 14. FI 01 and FI 08 on
    // together give 0x0081.
    for (std::size_t n = 0; n < 15; ++n)
        if (switchledSimIntFI[n]->Active())
            p.fieldSwitches |= uint16_t(1u << n);
    p.powerFactor = entry(spineditSimPowLevl);
    p.earthLeakage = entry(spineditSimEL_Lev);
    p.frequency = entry(spineditSimFreqLev);
    p.anaInputs = {entry(spineditSimAnaInpLev[0]), entry(spineditSimAnaInpLev[1])};
    for (std::size_t c = 0; c < 8; ++c)
        p.ansi77Channels[c] = entry(spineditSimANSI77_Channel[c]);
    return p;
}

// A main-window lamp, when found, gives the state directly. Otherwise the bit is read from the
// function 0x04 receive buffer.
bool TfrmSimulator::liveBit(const TLed* source, int byte, int bit) const
{
    if (source)
        return source->Active();
    // A status LED the main window does not have reads the bit it would show, dark while
    // the port is closed.
    if (!FrmDataHandler || !FrmComms || !FrmComms->ComPort1->Connected())
        return false;
    // For example, byte 337 with bit 2 gives (u8(337) >> 2) & 1.
    return (FrmDataHandler->ModbusFuncRx0x04.u8(std::size_t(byte)) >> bit) & 1u;
}

void TfrmSimulator::resolveSources()
{
    // The lookup runs once, on the first tick that finds the main window. Lamps not found then
    // stay null for good, and liveBit falls back to the buffer for them.
    if (sourcesResolved_ || !FrmMain)
        return;
    sourcesResolved_ = true;
    // Inputs 1 to 7 use the ledTopInput names. Inputs 8 to 15 use two-digit ledStartFlag_Input
    // names, such as ledStartFlag_Input08.
    for (int n = 1; n <= 15; ++n)
        inputSources_[std::size_t(n - 1)] = FrmMain->findChild<TLed*>(
            n <= 7 ? QStringLiteral("ledTopInput%1").arg(n) : QStringLiteral("ledStartFlag_Input%1").arg(n, 2, 10, QChar('0')));
    // Relays 1 to 4 use ledTopRelay and relays 5 to 8 use ledStartFlag_Relay.
    for (int n = 1; n <= 8; ++n)
        relaySources_[std::size_t(n - 1)] = FrmMain->findChild<TLed*>(
            n <= 4 ? QStringLiteral("ledTopRelay%1").arg(n) : QStringLiteral("ledStartFlag_Relay%1").arg(n));
}

// One cycle, every 10 ms: it refreshes the lamp mirrors and the pattern view, sets the load
// sliders, packs the image, advances the run and updates the labels, in that order.
void TfrmSimulator::SimSysTmrTimer()
{
    // 1. Mirrors of the field inputs and relays.
    resolveSources();
    // Input n + 1 reads byte 336 + n / 8, bit n % 8. Input 1 is byte 336 bit 0, and input 9 is
    // byte 337 bit 0.
    for (int n = 0; n < 15; ++n)
        ledSimIntFI[std::size_t(n)]->setActive(liveBit(inputSources_[std::size_t(n)], 336 + n / 8, n % 8));
    // Relay n + 1 reads bit n of byte 338.
    for (int n = 0; n < 8; ++n)
        ledSimRelay[std::size_t(n)]->setActive(liveBit(relaySources_[std::size_t(n)], 338, n));

    // 2. The RMS pattern view.
    const bool rmsShown = !groupboxSimLoadSeq->isHidden();
    // The button names the view it switches to, and the load spin edits are locked while the
    // pattern drives them.
    if (butSimRMS_Switch->text() != (rmsShown ? "Manual" : "RMS"))
        butSimRMS_Switch->setText(rmsShown ? "Manual" : "RMS");
    for (TSpinEdit* s : spineditSimIL)
        s->setEnabled(!rmsShown);
    // With the pattern hidden, its counters reset and its rocker goes off, so it cannot run
    // unseen.
    if (!rmsShown) {
        SimRMS.reset();
        switchrockerSimRMS_Act->setActive(false);
    }

    // The pattern's delays and currents are read fresh each tick, for the pattern's own tick and
    // for the percentage label.
    sim::RmsSteps rmsSteps;
    for (std::size_t k = 0; k < 4; ++k) {
        rmsSteps.delay[k] = entry(spineditSimRMS_DelStep[k]);
        for (std::size_t n = 0; n < 3; ++n)
            rmsSteps.current[k][n] = entry(spineditSimRMS_Step[k][n]);
    }

    // The trip lamp read here is the one sim::pack is told about on this tick.
    const bool on = swrocketSimActSim->Active();
    const bool tripped = ledSimTrip->Active();
    const sim::StepValues* step = nullptr;
    if (on) {
        // 3. Pack the panel, or the running step.
        if (StateSeqRunner.running() && StateSeqRunner.StateSeqCurrentStep < int(runValues_.size()))
            step = &runValues_[std::size_t(StateSeqRunner.StateSeqCurrentStep)];
        // After a trip with "Switch off on trip" checked, the load sliders are left as they are on
        // this tick.
        if (!(tripped && checkboxSimSwitchOffLoadOnTrip->isChecked())) {
            // A running step takes precedence over the pattern. The pattern is reset, and linking
            // is turned off so the three columns can take different values.
            if (step) {
                SimRMS.reset();
                if (checkboxSimLinkIL_Bars->isChecked())
                    checkboxSimLinkIL_Bars->setCheckedSilently(false);
                for (std::size_t n = 0; n < 3; ++n)
                    sliderSimIL[n]->setPosition(double((*step)[n]));
            } else {
                setEditing(false);
                if (switchrockerSimRMS_Act->Active()) {
                    if (checkboxSimLinkIL_Bars->isChecked())
                        checkboxSimLinkIL_Bars->setCheckedSilently(false);
                    // The pattern's tick gives up to three currents, and only the phases it
                    // returns are written.
                    const auto currents = SimRMS.tick(rmsSteps);
                    for (std::size_t n = 0; n < 3; ++n)
                        if (currents[n]) {
                            sliderSimIL[n]->setPosition(double(*currents[n]));
                            spineditSimIL[n]->setValueClamped(*currents[n]);
                        }
                } else {
                    SimRMS.reset();
                }
            }
        }
    } else {
        // 4. Switched off: the run stops, the editor is free again; a run waits for the switch.
        StateSeqRunner.stop();
        // A run stops when the simulator is switched off and does not resume by itself.
        setEditing(false, false);
    }
    // While off, pack only clears the image: the panel need not be read.
    sim::pack(on ? readPanel() : sim::PanelState{}, tripped, step, std::span<uint8_t, sim::ImageBytes>(SimRegister.data(), sim::ImageBytes));

    // 5. The runner.
    if (on && StateSeqRunner.running()) {
        // The times are shown before the tick that may advance them.
        showRunTimes();
        // Grid columns are 1-based for steps, so step index k is column k + 1.
        const int col = StateSeqRunner.StateSeqCurrentStep + 1;
        // The runner advances under the current step's rule and the step count, asking
        // SimCeckLookUpTable for each value it needs to test.
        const auto ev = StateSeqRunner.tick(ruleOf(col), stepCount(), [this](uint16_t n) { return SimCeckLookUpTable(n); });
        // On a new or restarted step, the grid's cell for that step is selected and its click
        // handler runs, so the editor shows the active step.
        if (ev == sim::SeqRunner::Event::NextStep || ev == sim::SeqRunner::Event::Restarted) {
            stringgridSimStateSteps->setCurrentCell(0, StateSeqRunner.StateSeqCurrentStep + 1);
            stringgridSimStateStepsClick();
        } else if (ev == sim::SeqRunner::Event::Finished) {
            stopActions();
        }
        // Guards the step label against an index that has run past the last step.
        if (StateSeqRunner.StateSeqCurrentStep < stepCount())
            showRunStep();
    }

    // 6. The RMS labels.
    setTextIfChanged(labelSimRMS_Step, "Step " + QString::number(SimRMS.SimRMS_Step + 1));
    // The step label is 1-based; the time is SimRMS_Cntr in seconds, and the used share comes from
    // sim::rmsUsed over the four steps.
    setTextIfChanged(labelSimRMS_TimeInStep, "Time " + QString::number(SimRMS.SimRMS_Cntr) + " Sec");
    setTextIfChanged(labelSimRMSCalUsed, "RMS TC used " + QString::number(sim::rmsUsed(rmsSteps)) + " %");

    // Off, with its window closed, the simulator has nothing left to change: the image is
    // zero and all a tick would refresh is hidden. The cycle rests until the window opens
    // or the simulator is switched on.
    if (!on && !isVisible() && SimSysTmr->isActive()) {
        // Stopping the timer and setting cycleResting_ together is what lets wakeCycle tell that a
        // restart is needed.
        SimSysTmr->stop();
        cycleResting_ = true;
    }
}

// Does nothing while the cycle runs. Otherwise it restarts the timer and runs one tick at once.
void TfrmSimulator::wakeCycle()
{
    if (!cycleResting_)
        return;
    cycleResting_ = false;
    SimSysTmr->start();
    SimSysTmrTimer();  // what the window shows is current before it is painted
}

// Shows the 1-based step, such as "Step 3 of 5".
void TfrmSimulator::showRunStep()
{
    setTextIfChanged(labelSimCurrentStep,
                     QStringLiteral("Step %1 of %2").arg(StateSeqRunner.StateSeqCurrentStep + 1).arg(stepCount()));
}

// Shows the runner's millisecond counters for the step and the whole sequence.
void TfrmSimulator::showRunTimes()
{
    setTextIfChanged(labelSimTimeInStep, "Time in step mSec : " + QString::number(StateSeqRunner.TimeInStep));
    setTextIfChanged(labelSimTotalTimeInSeq, "Total time mSec : " + QString::number(StateSeqRunner.TotalTimeInSeq));
}

// Refreshes both run labels together.
void TfrmSimulator::showRunLabels()
{
    showRunStep();
    showRunTimes();
}
