#pragma once
// The event log view: the download of the relay's event log, one grid row per record, and
// its export. The main cycle steps the download and calls UpdateEventNumber per record.
#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TSpinEdit;
class RecordLog;

class TfrmEventView : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEventView(QWidget* parent = nullptr);

    bool DownLoadEvents = false;
    uint16_t ReqEventCount = 0;
    QPushButton* ButtonDownloadEvent;
    TSpinEdit* SpinEditAmountEventNeeded;
    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBarEventDownloadingProgress;
    QTableWidget* StrGrEventView;
    QPushButton* Button_FaultSave;

    void ButtonDownloadEventClick();
    // Shows record EnventNum and moves to the next, or ends the download after the last.
    bool UpdateEventNumber(uint16_t EnventNum);
    void Button_FaultSaveClick();

    // The download, the grid and the export behind the controls above.
    RecordLog& log() { return *log_; }

private:
    // The grid titles and widths, the controls and an idle download.
    void FormCreate();

    RecordLog* log_;
};

extern TfrmEventView* frmEventView;
