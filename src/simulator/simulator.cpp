#include "simulator/simulator.h"

#include <QGridLayout>
#include <QLabel>

#include "simulator/simconfbitsel.h"
#include "widgets/controls.h"
#include "widgets/led.h"
#include "widgets/switch.h"

TfrmSimulator* frmSimulator = nullptr;

TfrmSimulator::TfrmSimulator(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSimulator");
    setWindowTitle("Simulator");
    auto* grid = new QGridLayout(this);
    swrocketSimActSim = new TSwitch("Simulation", this);
    swrocketSimActSim->setObjectName("swrocketSimActSim");
    grid->addWidget(swrocketSimActSim, 0, 0, 1, 2);
    auto led = [&](const char* name, const char* caption, int row, QColor colour) {
        auto* l = new TLed(this, colour);
        l->setObjectName(name);
        grid->addWidget(l, row, 0);
        grid->addWidget(new QLabel(caption, this), row, 1);
        return l;
    };
    ledSimLoadPresent = led("ledSimLoadPresent", "Load present", 1, QColor(0, 220, 0));
    ledSimVoltPresent = led("ledSimVoltPresent", "Voltage present", 2, QColor(0, 220, 0));
    ledSimAlarm = led("ledSimAlarm", "Alarm", 3, QColor(255, 200, 0));
    ledSimTrip = led("ledSimTrip", "Trip", 4, QColor(255, 0, 0));
    FormCreate();
}

void TfrmSimulator::FormCreate()
{
    SimRegister.fill(0);
    if (frmSimConfigBitSel)
        NoneItemIndex = frmSimConfigBitSel->ComboBoxSimConfBitSel->IndexOf("None");
}
