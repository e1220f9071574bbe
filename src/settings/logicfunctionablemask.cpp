#include "settings/logicfunctionablemask.h"

TfrmLogFunctionSelTable* frmLogFunctionSelTable = nullptr;

TfrmLogFunctionSelTable::TfrmLogFunctionSelTable(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmLogFunctionSelTable");
    setWindowTitle("Logic Function");
}
