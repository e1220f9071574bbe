#pragma once
// The fault log view and the state of its download, which the main cycle steps.
#include <QDialog>
#include <cstdint>

class QPushButton;
class QSpinBox;

class TFrmFaultView : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFaultView(QWidget* parent = nullptr);

    bool DownLoadFaults = false;
    uint16_t ReqFaultCount = 0;
    int ProgressMax = 0;
    QPushButton* ButtonDownloadFault;
    QSpinBox* SpinEditAmountFaultNeeded;
    QPushButton* butFaultClearFaults;

    void ButtonDownloadFaultClick();
    // Asks for confirmation, then has the link erase the relay's fault record.
    void butFaultClearFaultsClick();
    // Shows record FaultNum and moves to the next, or ends the download after the last.
    bool UpdateFaultNumber(uint16_t FaultNum);
};

extern TFrmFaultView* FrmFaultView;
