// The settings file commands: "Open" loads a settings file into the read image, the pages and
// the symbol table; "Save" compiles the pages and, when every item passes, writes the image
// just compiled and the symbol lines.
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "core/settingsfile.h"
#include "core/symbolfile.h"
#include "core/textfile.h"
#include "link/comms.h"
#include "settings/compiler.h"
#include "settings/settingsfile.h"
#include "symbols/symboltable.h"
#include "widgets/controls.h"
#include "widgets/filedialog.h"

namespace {

constexpr int SettingsFilter = 1;
const char* const NotSettingsFile = "Not an Quorvan file setting file";

// The progress dialog, shown without being modal and closed however the command ends.
class ProgressShown {
public:
    ProgressShown(const QString& caption, const QString& desc)
    {
        frmProgress->setWindowTitle(caption);
        step(desc);
        frmProgress->show();
    }
    ~ProgressShown() { frmProgress->close(); }
    void step(const QString& desc)
    {
        frmProgress->lblProgressDesc->setText(desc);
        bar(0);
    }
    void bar(int percent) { frmProgress->progressbarProgressInd->setValue(percent); }
};

// A read or write of all settings, or another command with the progress dialog up: a
// settings file must not be loaded or saved under it.
bool refusedWhileBusy(QWidget* parent, const QString& command)
{
    if (!settingsCompileBusy())
        return false;
    QMessageBox::warning(parent, command,
                         "A transfer with the Quorvan is running. Wait until it has finished, then try again.");
    return true;
}

} // namespace

void TFrmMain::Open1Click()
{
    if (refusedWhileBusy(this, "Open"))
        return;
    OpenDialog1->FilterIndex = SettingsFilter;
    if (OpenDialog1->Execute())
        openSettingsFile(this, OpenDialog1->FileName);
}

bool openSettingsFile(TFrmMain* form, const QString& path)
{
    QString why;
    const std::optional<QByteArray> bytes = textfile::readAll(path, &why);
    if (!bytes) {
        showFileError(form, TFileDialog::Mode::Open, path, why);
        return false;
    }
    // Taken apart whole before anything changes.
    settingsfile::ReadResult file = settingsfile::read(*bytes);
    if (file.status == settingsfile::ReadResult::Status::NotSettingsFile) {
        QMessageBox::critical(form, "Error", NotSettingsFile);
        return false;
    }
    if (file.status == settingsfile::ReadResult::Status::BadByteLine) {
        QMessageBox::critical(form, "Error",
                              QStringLiteral("%1\n\nLine %2 is not a number: \"%3\"")
                                  .arg(NotSettingsFile)
                                  .arg(file.line + 1)
                                  .arg(QString::fromLatin1(file.lineText)));
        return false;
    }

    ProgressShown progress("Loading from file", "Loading settings to file");
    TRegisterImage& read = FrmDataHandler->ModbusFuncRx0x03;
    read = *file.content.image;
    progress.bar(100);
    FrmDataHandler->SettingsImageLoaded = true;
    progress.step("Loading settings to file");
    frmSymbolTable->memoSymFile = std::move(file.content.symbolLines);
    progress.bar(100);

    // Every page but the calibration page, which keeps what it showed.
    form->UpdateProtSettingPages();
    form->UpdateLogicSettingPages();
    form->UpdateStarterSettingPage();
    form->UpdateRTD_SettingPage();
    form->UpdateAnaSettingPage();
    form->UpdateIO_ModSettingPage();
    form->UpdateIntCommsSettingPage();
    form->UpdateExtCommsSettingPage();
    form->ClearGOT_CommsSettingImage();
    form->UpdateStatsSettingPage();
    form->UpdateDescSettingPage();

    // The file's descriptions replace the whole set: a tail that names no key blanks them all.
    frmSymbolTable->ImportSymbolTableToFile(TfrmSymbolTable::NoKeys::Blank);
    frmSymbolTable->comboboxSymTableFilterChange();
    return true;
}

void TFrmMain::Save1Click()
{
    if (refusedWhileBusy(this, "Save"))
        return;
    SaveToFileClicked = true;
    WritesettingstoQuorvan1Click();
}

void saveCompiledSettings()
{
    TFrmMain* form = FrmMain;
    form->SaveDialog1->FilterIndex = SettingsFilter;
    if (form->SaveDialog1->Execute())
        writeSettingsFile(form, form->SaveDialog1->FileName);
}

bool writeSettingsFile(TFrmMain* form, const QString& path)
{
    // A description a file cannot hold would be written as '?': nothing is written then.
    if (const auto why = symbols::unwritable(frmSymbolTable->descriptions(), QStringLiteral("settings file"))) {
        QMessageBox::warning(form, "Save", *why);
        return false;
    }
    QByteArray bytes;
    {
        ProgressShown progress("Saving to file", "Saving settings to file");
        frmSymbolTable->ExportSymbolTableToFile();
        bytes = settingsfile::write(FrmDataHandler->ModbusFuncRx0x10, frmSymbolTable->memoSymFile);
        progress.bar(100);
        progress.step("Saving symbol to file");
        progress.bar(100);
    }
    QString why;
    if (textfile::writeAll(path, bytes, &why))
        return true;
    showFileError(form, TFileDialog::Mode::Save, path, why);
    return false;
}
