#include "records/eventview.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "app/datahandler.h"
#include "core/recordrows.h"
#include "link/comms.h"
#include "records/recordlog.h"
#include "widgets/controls.h"

TfrmEventView* frmEventView = nullptr;

namespace {

const RecordLog::Design EventDesign{
    {"ButtonDownloadEvent", "SpinEditAmountEventNeeded", "ProgressBarEventDownloadingProgress", "StrGrEventView",
     "Button_FaultSave", "SaveDialogEvens"},
    "Event ", "event", &qv::records::eventTitles(), 150, "Retrive Events", 940, 940, "Event file|*.xls",
    // Register 7000 (request), 7001 (record number), 7002-7035 (the record).
    {14000, 14002, 14004, msg::EventRecordRequest, msg::ReadEventWindow, EventRecordSlots},
};

} // namespace

TfrmEventView::TfrmEventView(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmEventView");
    setWindowTitle("Events");
    FormCreate();
    resize(844, 577);
}

void TfrmEventView::FormCreate()
{
    DownLoadEvents = false;
    ReqEventCount = 0;
    log_ = new RecordLog(this, DownLoadEvents, ReqEventCount, EventDesign);
    ButtonDownloadEvent = log_->download;
    SpinEditAmountEventNeeded = log_->amount;
    SpinEditAmountEventNeeded->setToolTip("1 - 940 events");
    Label1 = log_->label1;
    Label2 = log_->label2;
    Label2->hide();
    ProgressBarEventDownloadingProgress = log_->bar;
    StrGrEventView = log_->grid;
    Button_FaultSave = log_->save;
    log_->deliver = [this](uint16_t n, const uint8_t* window) {
        setRecordBytes(FrmDataHandler->EventRecordData[n], window);
        UpdateEventNumber(n);
    };
    connect(ButtonDownloadEvent, &QPushButton::clicked, this, &TfrmEventView::ButtonDownloadEventClick);
}

void TfrmEventView::ButtonDownloadEventClick()
{
    for (auto& r : FrmDataHandler->EventRecordData)
        r = TEventRecord{};
    log_->start();
}

bool TfrmEventView::UpdateEventNumber(uint16_t EnventNum)
{
    if (ReqEventCount == 0) {
        log_->complete();
        return false;
    }
    log_->setRow(EnventNum, qv::records::eventRow(EnventNum, FrmDataHandler->EventRecordData[EnventNum]));
    log_->advance();
    return false;
}

void TfrmEventView::Button_FaultSaveClick() { log_->saveClicked(); }
