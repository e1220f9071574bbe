#pragma once
#include <QDialog>

class TfrmLogFunctionSelTable : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogFunctionSelTable(QWidget* parent = nullptr);
};

extern TfrmLogFunctionSelTable* frmLogFunctionSelTable;
