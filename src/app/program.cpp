/*
 * Sets the lifetime of the program's forms. ProgramMain creates the application object, then
 * CreateForms builds every form with the main window as its parent and starts the main window's
 * cycle once all of them exist. After the event loop returns, DestroyForms stops that cycle,
 * deletes the main window and with it the other forms, and resets every global pointer to null.
 */
#include "app/program.h"

#include <QApplication>

#include "app/datahandler.h"
#include "app/error.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "link/comms.h"
#include "recorder/recorder.h"
#include "records/eventview.h"
#include "records/faultsview.h"
#include "report/printsettings.h"
#include "settings/confbitsel.h"
#include "settings/confwordsel.h"
#include "settings/logicfunctionablemask.h"
#include "simulator/simconfbitsel.h"
#include "simulator/simulator.h"
#include "symbols/symboltable.h"

void CreateForms()
{
    FrmMain = new TFrmMain;
    FrmComms = new TFrmComms(FrmMain);
    frmConfigBitSel = new TfrmConfigBitSel(FrmMain);
    frmConfigWordSel = new TfrmConfigWordSel(FrmMain);
    frmSimConfigBitSel = new TfrmSimConfigBitSel(FrmMain);
    FrmDataHandler = new TFrmDataHandler(FrmMain);
    frmProgress = new TfrmProgress(FrmMain);
    frmMessagge = new TfrmMessagge(FrmMain);
    frmSimulator = new TfrmSimulator(FrmMain);
    frmLogFunctionSelTable = new TfrmLogFunctionSelTable(FrmMain);
    frmEventView = new TfrmEventView(FrmMain);
    FrmFaultView = new TFrmFaultView(FrmMain);
    frmSymbolTable = new TfrmSymbolTable(FrmMain);
    frmRecorder = new TfrmRecorder(FrmMain);
    frmPrintSettings = new TfrmPrintSettings(FrmMain);
    // The cycle starts last, so every form it might reach already exists.
    FrmMain->startCycle();
}

void DestroyForms()
{
    if (!FrmMain)
        return;
    // The cycle is stopped before any form is deleted.
    FrmMain->stopCycle();
    // The other forms are children of the main window and go with it.
    delete FrmMain;
    // With every pointer null again, nothing points at a deleted form, and a second call returns
    // at the check above.
    FrmMain = nullptr;
    FrmComms = nullptr;
    frmConfigBitSel = nullptr;
    frmConfigWordSel = nullptr;
    frmSimConfigBitSel = nullptr;
    FrmDataHandler = nullptr;
    frmProgress = nullptr;
    frmMessagge = nullptr;
    frmSimulator = nullptr;
    frmLogFunctionSelTable = nullptr;
    frmEventView = nullptr;
    FrmFaultView = nullptr;
    frmSymbolTable = nullptr;
    frmRecorder = nullptr;
    frmPrintSettings = nullptr;
}

int ProgramMain(int argc, char** argv)
{
    // The application object must exist before any widget is created, so it comes before
    // CreateForms.
    QApplication app(argc, argv);
    // The task bar text. No display name: the platform would append it to every caption.
    QApplication::setApplicationName("Quorvan");
    CreateForms();
    FrmMain->show();
    const int rc = app.exec();
    DestroyForms();
    return rc;
}
