#include "records/faultsview.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "app/datahandler.h"
#include "core/recordrows.h"
#include "link/comms.h"
#include "records/recordlog.h"
#include "widgets/controls.h"

TFrmFaultView* FrmFaultView = nullptr;

namespace {

constexpr int FaultAmountMax = 36;
// The window carries bytes 0 to 41 of a fault record; the record's last byte is not sent.
constexpr std::size_t FaultWindowBytes = 42;

const RecordLog::Design FaultDesign{
    {"ButtonDownloadFault", "SpinEditAmountFaultNeeded", "ProgressBarFaultDownloadingProgress", "StrGrFaultView",
     "Button_Save", "SaveDialog_Faults"},
    "Fault ", "fault", &qv::records::faultTitles(), 122, "Retrieve Faults", FaultAmountMax, 1, "Faults|*.xls",
    // Register 6501 (request), 6502 (record number), 6503-6523 (the record).
    {13002, 13004, 13006, msg::FaultRecordRequest, msg::ReadFaultWindow, FaultRecordSlots},
};

} // namespace

TFrmFaultView::TFrmFaultView(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmFaultView");
    setWindowTitle("Faults");
    FormCreate();
    resize(803, 590);
}

void TFrmFaultView::FormCreate()
{
    ReqFaultCount = 0;
    DownLoadFaults = false;
    log_ = new RecordLog(this, DownLoadFaults, ReqFaultCount, FaultDesign);
    StrGrFaultView = log_->grid;
    ButtonDownloadFault = log_->download;
    SpinEditAmountFaultNeeded = log_->amount;
    Label1 = log_->label1;
    Label2 = log_->label2;
    ProgressBarFaultDownloadingProgress = log_->bar;
    Button_Save = log_->save;
    butFaultClearFaults = new QPushButton("Clear Quorvan fault record", this);
    butFaultClearFaults->setObjectName("butFaultClearFaults");
    butFaultClearFaults->setEnabled(false);
    butFaultClearFaults->setMinimumHeight(25);
    butFaultClearFaults->setAutoDefault(false);
    log_->saveRow->insertWidget(0, butFaultClearFaults);
    log_->deliver = [this](uint16_t n, const uint8_t* window) {
        TFaultRecord& rec = FrmDataHandler->FaultRecordData[n];
        setRecordBytes(rec, window, FaultWindowBytes);
        rec.NotUsed42 = 0;  // not in the window: never what the image holds behind it
        UpdateFaultNumber(n);
    };
    connect(ButtonDownloadFault, &QPushButton::clicked, this, &TFrmFaultView::ButtonDownloadFaultClick);
    connect(butFaultClearFaults, &QPushButton::clicked, this, &TFrmFaultView::butFaultClearFaultsClick);
    // The count field's own rule runs on the text as the user left it, before the field
    // brings its value within its limits.
    connect(SpinEditAmountFaultNeeded, &TSpinEdit::Exit, this, &TFrmFaultView::SpinEditAmountFaultNeededExit);
}

void TFrmFaultView::SpinEditAmountFaultNeededExit()
{
    TSpinEdit* field = SpinEditAmountFaultNeeded;
    // Other text that is not a number reads as the minimum, as in every spin edit.
    field->setValueClamped(field->text().trimmed().isEmpty() ? FaultAmountMax : field->Value());
}

void TFrmFaultView::butFaultClearFaultsClick()
{
    QMessageBox box(QMessageBox::NoIcon, "Warning", "Press ok to erase the fault record in the Quorvan relay",
                    QMessageBox::Ok | QMessageBox::Cancel, this);
    if (box.exec() == QMessageBox::Ok)
        FrmComms->WriteResetFaultBlock = true;
}

void TFrmFaultView::ButtonDownloadFaultClick() { log_->start(); }

bool TFrmFaultView::UpdateFaultNumber(uint16_t FaultNum)
{
    if (ReqFaultCount == 0) {
        log_->complete();
        return false;
    }
    log_->setRow(FaultNum, qv::records::faultRow(FaultNum, FrmDataHandler->FaultRecordData[FaultNum]));
    log_->advance();
    return false;
}

void TFrmFaultView::Button_SaveClick() { log_->saveClicked(); }
