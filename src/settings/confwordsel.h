/*
 * A pick-list dialog for choosing a configurable word, reachable through one global pointer.
 */
#pragma once
#include "app/picklistdialog.h"
#include "widgets/controls.h"

class TfrmConfigWordSel : public TPickListDialog {
    Q_OBJECT
public:
    explicit TfrmConfigWordSel(QWidget* parent = nullptr)
        : TPickListDialog("frmConfigWordSel", "Configuriable word selection", "ComboBoxConfWordSel", parent) {}
    /* Filled from combo() after the base class has been constructed. */
    TComboBox* ComboBoxConfWordSel = combo();
};

extern TfrmConfigWordSel* frmConfigWordSel;
