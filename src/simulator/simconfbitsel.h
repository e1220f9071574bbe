/*
 * Declares the bit-selection pick-list dialog, a TPickListDialog whose combo box lists the trigger
 * input names, and its shared global pointer.
 */
#pragma once
#include "app/picklistdialog.h"
#include "widgets/controls.h"

class TfrmSimConfigBitSel : public TPickListDialog {
    Q_OBJECT
public:
    explicit TfrmSimConfigBitSel(QWidget* parent = nullptr)
        : TPickListDialog("frmSimConfigBitSel", "Configuriable bit selection", "ComboBoxSimConfBitSel", parent) {}
    TComboBox* ComboBoxSimConfBitSel = combo();
};

extern TfrmSimConfigBitSel* frmSimConfigBitSel;
