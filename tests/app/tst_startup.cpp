// Start-up: the fifteen forms, the main window's frame and its state at start.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollBar>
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
#include "support/layoutcheck.h"
#include "symbols/symboltable.h"
#include "widgets/lookupmisses.h"
#include "cycle/livepages.h"
#include "core/navtree.h"
#include "widgets/controls.h"

#include <QDir>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>

namespace {

// The forms the program creates besides the main window, with their instance names. The
// report form is never shown and is left out.
struct FormRef {
    const char* name;
    QWidget* (*get)();
};
const FormRef OtherForms[] = {
    {"FrmComms", [] { return static_cast<QWidget*>(FrmComms); }},
    {"frmConfigBitSel", [] { return static_cast<QWidget*>(frmConfigBitSel); }},
    {"frmConfigWordSel", [] { return static_cast<QWidget*>(frmConfigWordSel); }},
    {"frmSimConfigBitSel", [] { return static_cast<QWidget*>(frmSimConfigBitSel); }},
    {"FrmDataHandler", [] { return static_cast<QWidget*>(FrmDataHandler); }},
    {"frmProgress", [] { return static_cast<QWidget*>(frmProgress); }},
    {"frmMessagge", [] { return static_cast<QWidget*>(frmMessagge); }},
    {"frmSimulator", [] { return static_cast<QWidget*>(frmSimulator); }},
    {"frmLogFunctionSelTable", [] { return static_cast<QWidget*>(frmLogFunctionSelTable); }},
    {"frmEventView", [] { return static_cast<QWidget*>(frmEventView); }},
    {"FrmFaultView", [] { return static_cast<QWidget*>(FrmFaultView); }},
    {"frmSymbolTable", [] { return static_cast<QWidget*>(frmSymbolTable); }},
    {"frmRecorder", [] { return static_cast<QWidget*>(frmRecorder); }},
};

QWidget* otherForm(const QString& name)
{
    for (const FormRef& f : OtherForms)
        if (name == QLatin1String(f.name))
            return f.get();
    return nullptr;
}

// The node at the end of a path of node texts.
QTreeWidgetItem* navNode(const QStringList& path)
{
    QTreeWidget* tree = FrmMain->trviewNavTab;
    QTreeWidgetItem* item = nullptr;
    for (const QString& text : path) {
        QTreeWidgetItem* next = nullptr;
        const int n = item ? item->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < n && !next; ++i) {
            QTreeWidgetItem* c = item ? item->child(i) : tree->topLevelItem(i);
            if (c->text(0) == text)
                next = c;
        }
        item = next;
        if (!item)
            break;
    }
    return item;
}

// Saves a picture of the window when QV_SHOT_DIR names a folder.
void shoot(QWidget* w, const QString& row)
{
    const QString dir = QString::fromLocal8Bit(qgetenv("QV_SHOT_DIR"));
    if (dir.isEmpty())
        return;
    QString file = row;
    file.replace(QRegularExpression("[^A-Za-z0-9_.-]+"), "_");
    w->grab().save(QDir(dir).filePath(file + ".png"));
}

// Chooses an item of a list by keys, as a user does: the list takes the focus, Home goes to
// the first item and Down steps on.
void chooseByKeys(TComboBox* box, int index)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
    FormsFixture* forms = nullptr;
    QHash<QString, QSize> openedSize;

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
        const QSize least = FrmMain->frameGeometry().size();
        QVERIFY(least.width() >= 1192);
        QCOMPARE(least.height(), 734);
        // Wider than the designed 1192 as far as the tree's longest node needs: the page area
        // keeps the width it has beside a tree of the designed 200.
        QVERIFY(least.width() >= 1192 - 200 + FrmMain->navTreeWidth() + FrmMain->splitNavPage->handleWidth());
        FrmMain->resize(least.width() + 100 - frame.width(), 600);
        QApplication::processEvents();
        QCOMPARE(FrmMain->frameGeometry().width(), least.width() + 100);
        QCOMPARE(FrmMain->frameGeometry().height(), 734);
    }

    // The tree starts wide enough for its longest node at any window size; the page area
    // takes the rest.
    void treeShowsItsLongestNode()
    {
        QTreeWidget* tree = FrmMain->trviewNavTab;
        for (QSize size : {FrmMain->minimumSize(), QSize(1600, 1000)}) {
            FrmMain->resize(size);
            QApplication::processEvents();
            QCOMPARE(tree->width(), FrmMain->navTreeWidth());
            QCOMPARE(FrmMain->panBase->mapTo(FrmMain->centralWidget(), FrmMain->panBase->rect().topRight()).x(),
                     FrmMain->centralWidget()->width() - 1);
        }
        tree->expandAll();
        QApplication::processEvents();
        QStringList cut;
        for (const LayoutFault& f : layoutFaults(FrmMain))
            if (f.widget.startsWith("trviewNavTab"))
                cut << f.describe();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
        QVERIFY(!tree->horizontalScrollBar()->isVisible());
        // A user may make the tree narrower; then its long nodes are cut, and seen to be.
        const QList<int> sizes = FrmMain->splitNavPage->sizes();
        FrmMain->splitNavPage->setSizes({200, sizes[0] + sizes[1] - 200});
        QApplication::processEvents();
        QCOMPARE(tree->width(), 200);
        bool seen = false;
        for (const LayoutFault& f : layoutFaults(FrmMain))
            seen = seen || f.text == "ANSI 46   Phase negative sequence / unbalance";
        QVERIFY(seen);
        FrmMain->splitNavPage->setSizes(sizes);
    }

    // The checker itself, on a small window of known faults.
    void checkerFindsWhatIsCut()
    {
        QWidget w;
        w.resize(300, 200);
        auto* label = new QLabel("A caption far too long for its place", &w);
        label->setObjectName("narrowLabel");
        label->setGeometry(5, 5, 60, 20);
        auto* fits = new QLabel("Fits", &w);
        fits->setObjectName("fitsLabel");
        fits->setGeometry(5, 30, 80, 20);
        auto* box = new QCheckBox("Switch off on trip", &w);
        box->setObjectName("narrowBox");
        box->setGeometry(5, 55, 60, 20);
        auto* a = new QPushButton("A", &w);
        a->setObjectName("buttonA");
        a->setGeometry(100, 30, 80, 25);
        auto* b = new QPushButton("B", &w);
        b->setObjectName("buttonB");
        b->setGeometry(150, 40, 80, 25);
        auto* out = new QPushButton("Out", &w);
        out->setObjectName("outside");
        out->setGeometry(250, 170, 80, 25);
        auto* group = new QGroupBox(" A group box title wider than its box ", &w);
        group->setObjectName("narrowGroup");
        group->setGeometry(5, 100, 90, 60);
        // Covered whole by an opaque panel above it: hidden from the user, not judged.
        auto* hidden = new QLabel("Hidden under the panel, and far too long", &w);
        hidden->setGeometry(110, 110, 40, 20);
        auto* panel = new QWidget(&w);
        panel->setAutoFillBackground(true);
        panel->setGeometry(105, 105, 60, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList found;
        for (const LayoutFault& f : layoutFaults(&w))
            found << QString("%1 %2").arg(int(f.kind)).arg(f.widget);
        found.sort();
        QCOMPARE(found, (QStringList{"0 narrowBox", "0 narrowGroup", "0 narrowLabel", "1 outside", "2 buttonA"}));
    }

    // Every page of the main window, reached through the tree, at the window's minimum size
    // and at 1600 x 1000: no text wider than its widget, no control past its parent's edge,
    // no two controls over each other. A variant sets the state a page shows more in.
    void everyPageReadsWhole_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("variant");
        const QList<QPair<QString, QSize>> sizes = {{"minimum", QSize()}, {"1600x1000", QSize(1600, 1000)}};
        const char* path[3] = {};
        for (const NavNodeDef& n : NavTree) {
            path[n.level] = n.text;
            QStringList p;
            for (int l = 0; l <= n.level; ++l)
                p << QString::fromLatin1(path[l]);
            QList<QString> variants = {QString()};
            if (p.last() == "Internal communication module")
                variants = {"type 1", "type 2", "type 3 continuous", "type 4 continuous"};
            else if (p.last() == "External communication module")
                variants = {"type 1", "type 2", "type 3"};
            for (const QString& v : variants)
                for (const auto& [sizeName, size] : sizes)
                    QTest::addRow("%s%s @ %s", qPrintable(p.join(" / ")),
                                  qPrintable(v.isEmpty() ? QString() : " [" + v + "]"), qPrintable(sizeName))
                        << p << size << v;
        }
    }
    void everyPageReadsWhole()
    {
        QFETCH(QStringList, path);
        QFETCH(QSize, size);
        QFETCH(QString, variant);
        FrmMain->show();
        FrmMain->trviewNavTab->expandAll();
        QTreeWidgetItem* node = navNode(path);
        QVERIFY(node);
        FrmMain->trviewNavTab->setCurrentItem(node);
        if (variant.startsWith("type ")) {
            const bool internal = path.last().startsWith("Internal");
            auto* type = FrmMain->findChild<TComboBox*>(internal ? "comboxIntCommsType" : "comboxExtCommsType");
            chooseByKeys(type, variant.section(' ', 1, 1).toInt());
            // Continuous reading shows the module's own texts, at their longest.
            const bool on = variant.endsWith("continuous");
            FrmMain->findChild<QWidget*>("cbIntCommsEnContRead")->setVisible(on);
            for (const char* prefix : {"IntCommModbusTCP_", "IntCommPROFINET_"})
                for (const char* part : {"MAC", "Rev", "Status"}) {
                    auto* edit = FrmMain->findChild<QLineEdit*>(QString("edit") + prefix + part);
                    auto* label = FrmMain->findChild<QWidget*>(QString("lab") + prefix + part);
                    if (!edit)
                        continue;
                    edit->setText(QString(part) == "MAC" ? "DD DD DD DD DD DD " : QString(part) == "Rev" ? "15P" : "UNKNOWN 255");
                    edit->setVisible(on);
                    label->setVisible(on);
                }
        }
        FrmMain->resize(size.isValid() ? size : FrmMain->minimumSize());
        QApplication::processEvents();
        shoot(FrmMain, QTest::currentDataTag());
        const QStringList problems = layoutProblems(FrmMain);
        for (const QString& p : problems)
            qWarning("%s", qPrintable(p)); // every one, where a failure message would be cut short
        QVERIFY2(problems.isEmpty(), qPrintable(QString("%1 layout faults").arg(problems.size())));
    }

    // Every other form the program creates, at its least size and at the size it opens with.
    void everyFormReadsWhole_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("least");
        QTest::addColumn<QString>("variant");
        for (const FormRef& f : OtherForms) {
            QList<QString> variants = {QString()};
            if (QByteArray(f.name) == "frmSimulator")
                variants << "sequence editor" << "RMS pattern";
            for (const QString& v : variants)
                for (bool least : {true, false})
                    QTest::addRow("%s%s @ %s", f.name, qPrintable(v.isEmpty() ? QString() : " [" + v + "]"),
                                  least ? "minimum" : "default")
                        << QString(f.name) << least << v;
        }
    }
    void everyFormReadsWhole()
    {
        QFETCH(QString, form);
        QFETCH(bool, least);
        QFETCH(QString, variant);
        QWidget* f = otherForm(form);
        QVERIFY(f);
        if (!openedSize.contains(form)) {
            // The size the form opens with, before anything resized it.
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
            openedSize.insert(form, f->size());
        }
        f->show();
        // A variant is a state the user switches on with a click, and off again after.
        static const QHash<QString, QString> switches = {{"sequence editor", "checkboxSimEnableStateSeq"},
                                                         {"RMS pattern", "butSimRMS_Switch"}};
        QAbstractButton* switched = nullptr;
        if (!variant.isEmpty()) {
            switched = f->findChild<QAbstractButton*>(switches.value(variant));
            QVERIFY(switched);
            QTest::mouseClick(switched, Qt::LeftButton, {}, QPoint(6, switched->height() / 2));
        }
        QSize target = openedSize.value(form);
        if (least) {
            target = f->minimumSize();
            if (target.isEmpty() && f->minimumSizeHint().isValid())
                target = f->minimumSizeHint();
        }
        f->resize(target);
        QApplication::processEvents();
        shoot(f, QTest::currentDataTag());
        const QStringList problems = layoutProblems(f);
        if (switched)
            QTest::mouseClick(switched, Qt::LeftButton, {}, QPoint(6, switched->height() / 2));
        f->hide();
        for (const QString& p : problems)
            qWarning("%s", qPrintable(p)); // every one, where a failure message would be cut short
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("%1 layout faults at %2x%3")
                                                    .arg(problems.size())
                                                    .arg(target.width())
                                                    .arg(target.height())));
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
