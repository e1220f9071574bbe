#include "records/eventview.h"

#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/datahandler.h"

TfrmEventView* frmEventView = nullptr;

TfrmEventView::TfrmEventView(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmEventView");
    setWindowTitle("Events");
    auto* v = new QVBoxLayout(this);
    SpinEditAmountEventNeeded = new QSpinBox(this);
    SpinEditAmountEventNeeded->setObjectName("SpinEditAmountEventNeeded");
    SpinEditAmountEventNeeded->setRange(1, 940);
    ButtonDownloadEvent = new QPushButton("Download", this);
    ButtonDownloadEvent->setObjectName("ButtonDownloadEvent");
    v->addWidget(SpinEditAmountEventNeeded);
    v->addWidget(ButtonDownloadEvent);
    connect(ButtonDownloadEvent, &QPushButton::clicked, this, &TfrmEventView::ButtonDownloadEventClick);
}

void TfrmEventView::ButtonDownloadEventClick()
{
    ProgressMax = SpinEditAmountEventNeeded->value();
    for (auto& r : FrmDataHandler->EventRecordData)
        r = TEventRecord{};
    ReqEventCount = 1;
    DownLoadEvents = true;
}

bool TfrmEventView::UpdateEventNumber(uint16_t)
{
    if (ReqEventCount == 0) {
        DownLoadEvents = false;
        return false;
    }
    if (ReqEventCount < ProgressMax)
        ++ReqEventCount;
    else
        ReqEventCount = 0;
    return false;
}
