#pragma once
// The symbol table: the user's descriptions of the relay's 160 signal keys.
#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QTableWidget;

class TfrmSymbolTable : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSymbolTable(QWidget* parent = nullptr);

    static constexpr int KeyCount = 160;
    // Storage grid: column 0 the keys in their fixed order, column 1 the descriptions.
    QTableWidget* stringgridSymbolTableFile;
    QCheckBox* checkboxSymbTableUseRelDesc;
    QPlainTextEdit* memoSymFile;

private:
    void FormCreate();
};

extern TfrmSymbolTable* frmSymbolTable;
