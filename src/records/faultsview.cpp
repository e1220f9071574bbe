#include "records/faultsview.h"

#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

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
