#include "records/faultsview.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "link/comms.h"

TFrmFaultView* FrmFaultView = nullptr;

TFrmFaultView::TFrmFaultView(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmFaultView");
    setWindowTitle("Faults");
    auto* v = new QVBoxLayout(this);
    SpinEditAmountFaultNeeded = new QSpinBox(this);
    SpinEditAmountFaultNeeded->setObjectName("SpinEditAmountFaultNeeded");
    SpinEditAmountFaultNeeded->setRange(1, 36);
    ButtonDownloadFault = new QPushButton("Download", this);
    ButtonDownloadFault->setObjectName("ButtonDownloadFault");
    butFaultClearFaults = new QPushButton("Clear faults", this);
    butFaultClearFaults->setObjectName("butFaultClearFaults");
    v->addWidget(SpinEditAmountFaultNeeded);
    v->addWidget(ButtonDownloadFault);
    v->addWidget(butFaultClearFaults);
    connect(ButtonDownloadFault, &QPushButton::clicked, this, &TFrmFaultView::ButtonDownloadFaultClick);
    connect(butFaultClearFaults, &QPushButton::clicked, this, &TFrmFaultView::butFaultClearFaultsClick);
}

void TFrmFaultView::butFaultClearFaultsClick()
{
    const auto answer = QMessageBox::warning(this, "Warning", "Press ok to erase the fault record in the Quorvan relay",
                                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer == QMessageBox::Ok)
        FrmComms->WriteResetFaultBlock = true;
}

void TFrmFaultView::ButtonDownloadFaultClick()
{
    ProgressMax = SpinEditAmountFaultNeeded->value();
    ReqFaultCount = 1;
    DownLoadFaults = true;
}

bool TFrmFaultView::UpdateFaultNumber(uint16_t)
{
    if (ReqFaultCount == 0) {
        DownLoadFaults = false;
        return false;
    }
    if (ReqFaultCount < ProgressMax)
        ++ReqFaultCount;
    else
        ReqFaultCount = 0;
    return false;
}
