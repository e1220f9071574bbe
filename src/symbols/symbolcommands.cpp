// File menu "Export symbols" and "Import symbols": the symbol table as a file of its own.
#include <QMessageBox>

#include "app/mainform.h"
#include "core/symbolfile.h"
#include "core/textfile.h"
#include "symbols/symboltable.h"
#include "widgets/filedialog.h"

namespace {
// The filter index both file dialogs are set to before they open, so the symbol file entry is the
// one offered.
constexpr int SymbolFilter = 3;
}

void TFrmMain::Exportsymbols1Click()
{
    SaveDialog1->FilterIndex = SymbolFilter;
    if (!SaveDialog1->Execute())
        return;
    // Nothing is written when the descriptions cannot go into a symbol file; the reason is shown
    // instead. Otherwise the table's export lines are filled first and then joined and written in
    // one go.
    if (const auto why = symbols::unwritable(frmSymbolTable->descriptions(), QStringLiteral("symbol file"))) {
        QMessageBox::warning(this, "Export symbols", *why);
        return;
    }
    frmSymbolTable->ExportSymbolTableToFile();
    QString why;
    if (!textfile::writeAll(SaveDialog1->FileName, textfile::joinLines(frmSymbolTable->memoSymFile), &why))
        showFileError(this, TFileDialog::Mode::Save, SaveDialog1->FileName, why);
}

void TFrmMain::Importsymbols1Click()
{
    OpenDialog1->FilterIndex = SymbolFilter;
    if (OpenDialog1->Execute())
        importSymbolFile(this, OpenDialog1->FileName);
}

// memoSymFile takes the file's key lines before the import is tried. A refused import returns
// before any store cell is written, and the view is rebuilt only on success, so that it shows the
// new descriptions.
bool importSymbolFile(QWidget* parent, const QString& path)
{
    QString why;
    const std::optional<QByteArray> bytes = textfile::readAll(path, &why);
    if (!bytes) {
        showFileError(parent, TFileDialog::Mode::Open, path, why);
        return false;
    }
    frmSymbolTable->memoSymFile = symbols::keyLines(*bytes);
    if (!frmSymbolTable->ImportSymbolTableToFile()) {
        QMessageBox::warning(parent, "Import symbols",
                             QStringLiteral("\"%1\" holds none of the symbol keys: the symbol table is left as it was.")
                                 .arg(path));
        return false;
    }
    frmSymbolTable->comboboxSymTableFilterChange();
    return true;
}
