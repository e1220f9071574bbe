#pragma once
// The link form: the port selection dialog and the owner of the serial port, the request
// queue and the link cycle.
#include <QDialog>

#include "core/flags.h"

class QTimer;

class TFrmComms : public QDialog, public BlockRequestFlags {
    Q_OBJECT
public:
    explicit TFrmComms(QWidget* parent = nullptr);
    ~TFrmComms() override;

    QTimer* tmrCommsMainCycle;

    // The port component's Connected state: setting it opens or closes the port.
    bool Connected() const;
    void setConnected(bool on);
};

extern TFrmComms* FrmComms;
