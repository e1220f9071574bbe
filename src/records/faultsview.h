#pragma once
// The fault log view: the download of the relay's fault log, one grid row per record, its
// export, and the erasing of the relay's fault record. The main cycle steps the download
// and calls UpdateFaultNumber per record.
#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TSpinEdit;
class RecordLog;

class TFrmFaultView : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFaultView(QWidget* parent = nullptr);

    bool DownLoadFaults = false;
    uint16_t ReqFaultCount = 0;
    QTableWidget* StrGrFaultView;
    QPushButton* ButtonDownloadFault;
    TSpinEdit* SpinEditAmountFaultNeeded;
    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBarFaultDownloadingProgress;
    QPushButton* Button_Save;
    QPushButton* butFaultClearFaults;

    void ButtonDownloadFaultClick();
    // Leaving the count field: an empty field asks for all 36 records.
    void SpinEditAmountFaultNeededExit();
    // Asks for confirmation, then has the link erase the relay's fault record.
    void butFaultClearFaultsClick();
    // Shows record FaultNum and moves to the next, or ends the download after the last.
    bool UpdateFaultNumber(uint16_t FaultNum);
    void Button_SaveClick();

    // The download, the grid and the export behind the controls above.
    RecordLog& log() { return *log_; }

private:
    // The grid titles and widths, the controls and an idle download.
    void FormCreate();

    RecordLog* log_;
};

extern TFrmFaultView* FrmFaultView;
