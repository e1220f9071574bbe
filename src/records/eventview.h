#pragma once
// The event log view and the state of its download, which the main cycle steps.
#include <QDialog>
#include <cstdint>

class QPushButton;
class QSpinBox;

class TfrmEventView : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEventView(QWidget* parent = nullptr);

    bool DownLoadEvents = false;
    uint16_t ReqEventCount = 0;
    int ProgressMax = 0;
    QPushButton* ButtonDownloadEvent;
    QSpinBox* SpinEditAmountEventNeeded;

    void ButtonDownloadEventClick();
    // Shows record EnventNum and moves to the next, or ends the download after the last.
    bool UpdateEventNumber(uint16_t EnventNum);
};

extern TfrmEventView* frmEventView;
