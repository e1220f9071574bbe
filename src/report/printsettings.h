#pragma once
#include <QDialog>

class TfrmPrintSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrintSettings(QWidget* parent = nullptr);
};

extern TfrmPrintSettings* frmPrintSettings;
