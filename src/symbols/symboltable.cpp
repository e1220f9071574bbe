#include "symbols/symboltable.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmSymbolTable* frmSymbolTable = nullptr;

TfrmSymbolTable::TfrmSymbolTable(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSymbolTable");
    setWindowTitle("Symbol Table");
    auto* v = new QVBoxLayout(this);
    checkboxSymbTableUseRelDesc = new QCheckBox("User Quorvan description", this);
    checkboxSymbTableUseRelDesc->setObjectName("checkboxSymbTableUseRelDesc");
    v->addWidget(checkboxSymbTableUseRelDesc);
    stringgridSymbolTableFile = new QTableWidget(KeyCount, 2, this);
    stringgridSymbolTableFile->setObjectName("stringgridSymbolTableFile");
    stringgridSymbolTableFile->hide();
    memoSymFile = new QPlainTextEdit(this);
    memoSymFile->setObjectName("memoSymFile");
    memoSymFile->hide();
    FormCreate();
}

void TfrmSymbolTable::FormCreate()
{
    for (int r = 0; r < KeyCount; ++r)
        for (int c = 0; c < 2; ++c)
            stringgridSymbolTableFile->setItem(r, c, new QTableWidgetItem);
}
