#pragma once
// The simulator: the simulation register image the link sends to the relay and its controls.
#include <QDialog>
#include <array>
#include <cstdint>

class TLed;
class TSwitch;

class TfrmSimulator : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSimulator(QWidget* parent = nullptr);

    // Register 18000 + k at bytes 2k and 2k + 1, low byte first; bytes 0 to 175 are used.
    std::array<uint8_t, 2001> SimRegister{};
    TSwitch* swrocketSimActSim;
    TLed* ledSimLoadPresent;
    TLed* ledSimVoltPresent;
    TLed* ledSimAlarm;
    TLed* ledSimTrip;
    // Index of the name "None" among the simulator bit names, looked up at creation.
    int NoneItemIndex = -1;

private:
    void FormCreate();
};

extern TfrmSimulator* frmSimulator;
