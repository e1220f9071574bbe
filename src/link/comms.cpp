#include "link/comms.h"

#include <QTimer>

TFrmComms* FrmComms = nullptr;

TFrmComms::TFrmComms(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmComms");
    setWindowTitle("Comms");
    tmrCommsMainCycle = new QTimer(this);
    tmrCommsMainCycle->setObjectName("tmrCommsMainCycle");
    tmrCommsMainCycle->setInterval(10);
}

TFrmComms::~TFrmComms() = default;

bool TFrmComms::Connected() const { return false; }

void TFrmComms::setConnected(bool) {}
