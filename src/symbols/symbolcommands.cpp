// File menu "Export symbols" and "Import symbols": the symbol table as a file of its own.
#include <QMessageBox>

#include "app/mainform.h"
#include "core/symbolfile.h"
#include "core/textfile.h"
#include "symbols/symboltable.h"
#include "widgets/filedialog.h"

namespace {
constexpr int SymbolFilter = 3;
}

void TFrmMain::Exportsymbols1Click()
{
    SaveDialog1->FilterIndex = SymbolFilter;
    if (!SaveDialog1->Execute())
        return;
    frmSymbolTable->ExportSymbolTableToFile();
    QString why;
    if (!textfile::writeAll(SaveDialog1->FileName, textfile::joinLines(frmSymbolTable->memoSymFile), &why))
        showFileError(this, TFileDialog::Mode::Save, SaveDialog1->FileName, why);
}

void TFrmMain::Importsymbols1Click()
{
    OpenDialog1->FilterIndex = SymbolFilter;
    if (!OpenDialog1->Execute())
        return;
    const QString path = OpenDialog1->FileName;
    QString why;
    const std::optional<QByteArray> bytes = textfile::readAll(path, &why);
    if (!bytes) {
        showFileError(this, TFileDialog::Mode::Open, path, why);
        return;
    }
    frmSymbolTable->memoSymFile = symbols::keyLines(*bytes);
    if (!frmSymbolTable->ImportSymbolTableToFile()) {
        QMessageBox::warning(this, "Import symbols",
                             QStringLiteral("\"%1\" holds none of the symbol keys: the symbol table is left as it was.")
                                 .arg(path));
        return;
    }
    frmSymbolTable->comboboxSymTableFilterChange();
}
