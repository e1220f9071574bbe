// "Write settings to Quorvan": one compile pass over the settings pages, then, by the mode
// that started it, the error list, the settings file, nothing more (print), or the write of
// every settings block to the relay.
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>

#include "app/datahandler.h"
#include "app/error.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "core/messagetypes.h"
#include "link/comms.h"
#include "settings/compiler.h"
#include "settings/statspages.h"
#include "core/settingstable.h"
#include "widgets/controls.h"

namespace {

// Clears the save and print mode flags however the command ends, and the external-memory
// flag too unless the write to the relay was handed to the link (which needs it for the
// store command and clears it itself). A store an earlier write handed to the link and the
// relay has not yet taken is left alone, whatever this command does.
class ModeFlagsReset {
public:
    explicit ModeFlagsReset(TFrmMain* form)
        : form_(form), keepExtMem_(form->WriteToExtModClicked && FrmComms->WriteSpecialCommandBlock0)
    {
    }
    ~ModeFlagsReset()
    {
        form_->SaveToFileClicked = false;
        form_->PrintSettingsClicked = false;
        if (!keepExtMem_)
            form_->WriteToExtModClicked = false;
    }
    void writeHandedToLink() { keepExtMem_ = true; }

private:
    TFrmMain* form_;
    bool keepExtMem_;
};

} // namespace

bool settingsCompileBusy()
{
    return qv::Visible(frmProgress) || FrmComms->ReadSettingsFromRelay || FrmComms->WriteSettingsToRelay;
}

void TFrmMain::WritesettingstoQuorvan1Click()
{
    ModeFlagsReset reset(this);

    if (settingsCompileBusy())
        return;

    const bool writeMode = !SaveToFileClicked && !PrintSettingsClicked;
    if (writeMode && !FrmDataHandler->SettingsImageLoaded) {
        QMessageBox::warning(this, "Write settings to Quorvan",
                             "The settings have not been read from the Quorvan or opened from a file yet.\n"
                             "Read the settings or open a settings file first: a write now would set the "
                             "relay's settings that no page shows to zero.");
        return;
    }

    SettingsCompiler* compiler = SettingsCompiler::of(this);
    frmProgress->setWindowTitle("Compile settings for Quorvan");
    frmProgress->lblProgressDesc->setText("Compile setting ");
    frmProgress->progressbarProgressInd->setValue(0);
    frmProgress->show();
    frmMessagge->clearLines();

    const int total = compiler->stepCount();
    const SettingsCompiler::Result result =
        compiler->run(FrmDataHandler->ModbusFuncRx0x10, FrmDataHandler->ModbusFuncRx0x03, FrmDataHandler->lookUp(),
                      [total](int done) { frmProgress->progressbarProgressInd->setValue(total > 0 ? done * 100 / total : 100); });
    frmProgress->close();

    if (result.failed) {
        for (const QString& line : result.lines)
            frmMessagge->addLine(line);
        frmMessagge->exec();
        return;
    }
    if (SaveToFileClicked) {
        saveCompiledSettings();
        return;
    }
    if (PrintSettingsClicked)
        return;

    frmProgress->setWindowTitle("Write settings to Quorvan");
    frmProgress->lblProgressDesc->setText("Write setting ");
    frmProgress->progressbarProgressInd->setValue(0);
    const bool cycleWasOn = tmrMainSys->isActive();
    tmrMainSys->stop();
    for (RequestFlag flag : msg::writeBlockFlags())
        FrmComms->*flag = true;
    if (WriteToExtModClicked)
        FrmComms->WriteSpecialCommandBlock0 = true;
    FrmComms->WriteSettingsToRelay = true;
    reset.writeHandedToLink();
    statsResetHandedToLink(*this, FrmDataHandler->ModbusFuncRx0x10.u16(StatsResetMask));
    if (cycleWasOn)
        tmrMainSys->start();
    // The link moves the bar and closes the dialog when the last block is acknowledged; a
    // Cancel only hides it, the transfer goes on.
    frmProgress->ShowModal();
}
