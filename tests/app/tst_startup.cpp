// Start-up: the fifteen forms, the main window's frame and its state at start.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QProgressBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/datahandler.h"
#include "app/error.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "link/comms.h"
#include "recorder/recorder.h"
#include "records/eventview.h"
#include "records/faultsview.h"
#include "report/printsettings.h"
#include "settings/compiler.h"
#include "settings/confbitsel.h"
#include "settings/confwordsel.h"
#include "settings/logicfunctionablemask.h"
#include "simulator/simconfbitsel.h"
#include "simulator/simulator.h"
#include "support/forms.h"
#include "symbols/symboltable.h"
#include "widgets/lookupmisses.h"
#include "cycle/livepages.h"

class TestStartup : public QObject {
    Q_OBJECT
    FormsFixture* forms = nullptr;

private slots:
    void initTestCase()
    {
        forms = new FormsFixture;
        FrmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
    }
    void cleanupTestCase() { delete forms; }

    void onlyTheMainWindowIsShown()
    {
        const QList<QWidget*> forms = {FrmComms, frmConfigBitSel, frmConfigWordSel, frmSimConfigBitSel,
                                       FrmDataHandler, frmProgress, frmMessagge, frmSimulator,
                                       frmLogFunctionSelTable, frmEventView, FrmFaultView, frmSymbolTable,
                                       frmRecorder, frmPrintSettings};
        for (QWidget* f : forms) {
            QVERIFY(f);
            QVERIFY2(!f->isVisible(), qPrintable(f->objectName()));
        }
        QVERIFY(FrmMain->isVisible());
        QCOMPARE(QApplication::applicationDisplayName().isEmpty(), false);
        QCOMPARE(FrmMain->windowTitle(), QString("FrmMain"));
        QCOMPARE(FrmMain->frmCaptionProductStr, QString("Quorvan v01B-03"));
        QVERIFY(FrmMain->trviewNavTab->hasFocus());
    }

    // The data handler fills the selection dialogs' lists, so it must come after them; the
    // simulator finds "None" among the simulator bits, so it must come after the data handler.
    void creationOrderCarriesItsDependencies()
    {
        QVERIFY(frmConfigBitSel->ComboBoxConfBitSel->count() > 0);
        QVERIFY(frmConfigWordSel->ComboBoxConfWordSel->count() > 0);
        QVERIFY(frmSimConfigBitSel->ComboBoxSimConfBitSel->count() > 0);
        QVERIFY(frmSimulator->NoneItemIndex >= 0);
        QCOMPARE(frmSimConfigBitSel->ComboBoxSimConfBitSel->itemText(frmSimulator->NoneItemIndex),
                 QString("None"));
    }

    void menusAndButtonsAtStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        const char* on[] = {"Open1", "Save1", "Exportsymbols1", "Importsymbols1", "Print1", "Printsetup1",
                            "Exit1", "menCommsSetup", "menConnect", "Events1", "Faults1", "Symboltable1",
                            "Datahandler1", "SpeedButton1", "SpeedButton2", "SpeedButton3", "sbutCommsSetup",
                            "sbutCommsCon"};
        const char* off[] = {"menCommsDis", "ReadsettingsfromQuorvan1", "WritesettingstoQuorvan1",
                             "WritesettingstoQuorvanandMem1", "ReadsettingsfromExtMemComplete1",
                             "ReatsettingsfromExtMemPartial1", "menubarSimulator", "Recorder1",
                             "sbutCommsDis", "speedButReadSettings", "speedButWriteSettings"};
        for (const char* n : on)
            QTest::newRow(n) << QString(n) << true;
        for (const char* n : off)
            QTest::newRow(n) << QString(n) << false;
    }
    void menusAndButtonsAtStart()
    {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        if (auto* a = FrmMain->findChild<QAction*>(name))
            QCOMPARE(a->isEnabled(), enabled);
        else if (auto* b = FrmMain->findChild<QToolButton*>(name))
            QCOMPARE(b->isEnabled(), enabled);
        else
            QFAIL("no such menu item or button");
    }

    void menuTextsAndKeys()
    {
        QCOMPARE(FrmMain->menCommsSetup->text(), QString("&Communcation Setup"));
        QCOMPARE(FrmMain->WritesettingstoQuorvanandMem1->text(), QString("Write set to Quorvan and Ext. &Mem"));
        QCOMPARE(FrmMain->menCommsSetup->shortcut(), QKeySequence(Qt::Key_F5));
        QCOMPARE(FrmMain->menConnect->shortcut(), QKeySequence(Qt::Key_F6));
        QCOMPARE(FrmMain->menCommsDis->shortcut(), QKeySequence(Qt::Key_F7));
        QVERIFY(!FrmMain->Debug1->isVisible());
        QVERIFY(FrmMain->Datahandler1->isEnabled());
        QCOMPARE(FrmMain->speedButReadSettings->toolTip(), QString("Read settings from Quorvan"));
        QVERIFY(FrmMain->findChild<QWidget*>("ledbarCommsActive"));
        QCOMPARE(FrmMain->panSumTop->width(), 752);
    }

    void windowKeepsItsMinimumSize()
    {
        const QSize frame = FrmMain->frameGeometry().size() - FrmMain->geometry().size();
        FrmMain->resize(800, 500);
        QApplication::processEvents();
        QVERIFY(FrmMain->frameGeometry().width() >= 1192);
        QVERIFY(FrmMain->frameGeometry().height() >= 734);
        FrmMain->resize(1400 - frame.width(), 600);
        QApplication::processEvents();
        QCOMPARE(FrmMain->frameGeometry().width(), 1400);
        QVERIFY(FrmMain->frameGeometry().height() >= 734);
    }

    void dataHandlerAtStart()
    {
        QCOMPARE(FrmDataHandler->EventRecordData.size(), size_t(941));
        QCOMPARE(FrmDataHandler->FaultRecordData.size(), size_t(37));
        QCOMPARE(FrmDataHandler->ProductId, uint16_t(0));
        QCOMPARE(FrmDataHandler->windowTitle(), QString("Data Handler"));
        // Opening the port clears the identity but keeps the revision word.
        FrmDataHandler->ProductId = 20;
        FrmDataHandler->ProductRevWord = 0x201;
        FrmDataHandler->ProductName.fill(u'Q');
        FrmDataHandler->ReconnectVarSetDefaults();
        QCOMPARE(FrmDataHandler->ProductId, uint16_t(0));
        QCOMPARE(FrmDataHandler->ProductName[0], char16_t(0));
        QCOMPARE(FrmDataHandler->ProductRevWord, uint16_t(0x201));
        FrmDataHandler->ProductRevWord = 0;
    }

    void progressAndErrorDialogs()
    {
        QVERIFY(!(frmProgress->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(frmProgress->windowFlags() & Qt::WindowSystemMenuHint));
        QCOMPARE(frmProgress->progressbarProgressInd->maximum(), 100);
        frmMessagge->clearLines();
        frmMessagge->addLine("first");
        frmMessagge->addLine("second");
        QCOMPARE(frmMessagge->lines(), (QStringList{"first", "second"}));
        frmMessagge->clearLines();
        QVERIFY(frmMessagge->lines().isEmpty());
    }

    // Every control that the main cycle, the live pages and the compiler look up by name
    // stands in the real window. Runs last: the tick rewrites the caption.
    void everyControlLookedUpByNameExists()
    {
        FrmMain->tmrMainSysTimer();  // the cycle and the live pages look their controls up
        QStringList missing = qv::missingControls();
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
        QCOMPARE(FrmMain->livePages->mirror().unresolved(), std::size_t(0));
        QCOMPARE(SettingsCompiler::of(FrmMain)->missingControls(), QStringList());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
