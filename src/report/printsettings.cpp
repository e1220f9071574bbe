#include "report/printsettings.h"

TfrmPrintSettings* frmPrintSettings = nullptr;

TfrmPrintSettings::TfrmPrintSettings(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPrintSettings");
    setWindowTitle("frmPrintSettings");
}
