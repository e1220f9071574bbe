#pragma once
// The logic function truth table: sixteen rows of the inputs D, C, B, A and the output Op of
// one logic function. Bit i of the function's mask is Op of the row whose inputs read i
// (A bit 0, B bit 1, C bit 2, D bit 3). A click on a row toggles its output; only OK hands
// the mask back to the spin edit it came from.
#include <QDialog>
#include <QPoint>

class QLabel;
class QPushButton;
class QTableWidget;
class TFrmMain;
class TSpinEdit;

class TfrmLogFunctionSelTable : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogFunctionSelTable(QWidget* parent = nullptr);

    QTableWidget* strGridLookUpTable = nullptr;
    QLabel* labTableFrmResult = nullptr; // hidden: the mask as decimal text, in and out
    QPushButton* Button1 = nullptr;      // "Ok", modal result 1
    QPushButton* Button2 = nullptr;      // "Cancel", modal result 2

    // The entry point of the mask buttons: places the dialog beside `mouse` (screen
    // coordinates), opens it on the spin edit's mask and, on OK only, puts the new mask into
    // the spin edit. True when OK closed it.
    bool editMask(TSpinEdit* mask, QPoint mouse);

    // The output of table row i (0-15) and the mask the table shows.
    bool output(int i) const;
    quint16 mask() const;

    void FormCreate();
    void FormShow();
    // Toggles the output of the current row and rebuilds the mask.
    void strGridLookUpTableClick();

protected:
    void showEvent(QShowEvent* e) override;
};

extern TfrmLogFunctionSelTable* frmLogFunctionSelTable;

// Opens the truth table for logic function n (1-6) on its mask spin edit `seLogLFn_Mask`,
// at the mouse; nothing happens while the window has no such spin edit.
void editLogicFunctionMask(TFrmMain& form, int n);
