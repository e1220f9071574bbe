/*
 * A pick-list dialog for choosing a configurable bit, reachable through one global pointer.
 */
#pragma once
#include "app/picklistdialog.h"
#include "widgets/controls.h"

class TfrmConfigBitSel : public TPickListDialog {
    Q_OBJECT
public:
    explicit TfrmConfigBitSel(QWidget* parent = nullptr)
        : TPickListDialog("frmConfigBitSel", "Configuriable bit selection", "ComboBoxConfBitSel", parent) {}
    /* Filled from combo() after the base class has been constructed. */
    TComboBox* ComboBoxConfBitSel = combo();
};

extern TfrmConfigBitSel* frmConfigBitSel;
