/*
 * Builds the main window: menus, tool bar, the shared file dialogs, a splitter holding the
 * navigation tree and the page area, and a status bar. The page modules then fill the page panels,
 * and FormCreate builds the tree and selects its first child node. Each change of the tree's
 * current node hides every page panel and shows the panels that the node's NavTree row lists. The
 * window's least size comes from the widths of the tree's texts and is enforced again on every
 * resize. Closing stops the main timer and the link, then quits the program.
 */
#include "app/mainform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "app/datahandler.h"
#include "core/navtree.h"
#include "core/picklists.h"
#include "link/comms.h"
#include "recorder/recorder.h"
#include "settings/logicpages.h"
#include "settings/expansionpages.h"
#include "settings/commspages.h"
#include "settings/protpages.h"
#include "settings/statspages.h"
#include "records/eventview.h"
#include "records/faultsview.h"
#include "simulator/simulator.h"
#include "symbols/symboltable.h"
#include "widgets/controls.h"
#include "widgets/filedialog.h"
#include "widgets/led.h"

TFrmMain* FrmMain = nullptr;

// Both are outer sizes that include the window frame. The 9 subtracted below is Panel1's fixed
// width, so PageAreaLeastWidth is 1192 - 9 - 200 = 983.
static constexpr int MinOuterWidth = 1192;
static constexpr int MinOuterHeight = 734;
// The tree's designed width, the least the user can make it.
static constexpr int NavTreeLeastWidth = 200;
// This is also counted in the least window width that applyMinimumSize computes.
static constexpr int NavHandleWidth = 5;
// The page area's width and height at the designed minimum window, which every page is laid
// out to fit.
static constexpr int PageAreaLeastWidth = MinOuterWidth - 9 - NavTreeLeastWidth;
static constexpr int PageAreaLeastHeight = 631;

TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("FrmMain");
    setWindowTitle("FrmMain");
    resize(1176, 675);

    // The timer ticks every 200 ms once startCycle starts it; nothing here starts it.
    tmrMainSys = new QTimer(this);
    tmrMainSys->setObjectName("tmrMainSys");
    tmrMainSys->setInterval(200);
    connect(tmrMainSys, &QTimer::timeout, this, &TFrmMain::tmrMainSysTimer);

    buildMenus();
    buildToolBar();
    // Both dialogs share this filter of three file kinds and start on *.set.
    const QString fileFilter = "Settings file|*.set|Simulation file|*.seq|Symbol table|*.sym";
    SaveDialog1 = new TFileDialog(this, TFileDialog::Mode::Save, "SaveDialog1", fileFilter, "*.set");
    OpenDialog1 = new TFileDialog(this, TFileDialog::Mode::Open, "OpenDialog1", fileFilter, "*.set");

    auto* central = new QWidget(this);
    central->setObjectName("central");
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    Panel1 = new QWidget(central);
    Panel1->setObjectName("Panel1");
    // This fixed 9-px strip at the left is the 9 subtracted in PageAreaLeastWidth.
    Panel1->setFixedWidth(9);
    // The tree and the page area share a splitter: the tree starts as wide as its longest
    // node, the page area takes the rest, and the user may move the line between them.
    splitNavPage = new QSplitter(Qt::Horizontal, central);
    splitNavPage->setObjectName("splitNavPage");
    // Neither pane can be collapsed, so a drag stops at the tree's 200-px minimum and the page
    // area's minimum.
    splitNavPage->setChildrenCollapsible(false);
    splitNavPage->setHandleWidth(NavHandleWidth);
    trviewNavTab = new QTreeWidget(splitNavPage);
    trviewNavTab->setObjectName("trviewNavTab");
    trviewNavTab->setMinimumWidth(NavTreeLeastWidth);
    trviewNavTab->setIndentation(19);
    trviewNavTab->setHeaderHidden(true);
    trviewNavTab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A node narrower than the pane is never cut; one the user makes the pane too narrow
    // for scrolls sideways.
    trviewNavTab->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    trviewNavTab->header()->setStretchLastSection(false);
    // A click can also change the current item and so fire both signals. trviewNavTabClick returns
    // early when the node's texts are unchanged, so the page switch runs only once.
    connect(trviewNavTab, &QTreeWidget::itemClicked, this, [this] { trviewNavTabClick(); });
    // The page follows the tree's current node however it moves: mouse, arrow keys, typing.
    connect(trviewNavTab, &QTreeWidget::currentItemChanged, this, [this] { trviewNavTabClick(); });
    panBase = new QWidget(splitNavPage);
    panBase->setObjectName("panBase");
    // The page area never shrinks below the 983 x 631 that every page is laid out for.
    panBase->setMinimumSize(PageAreaLeastWidth, PageAreaLeastHeight);
    auto* baseLayout = new QGridLayout(panBase);
    baseLayout->setContentsMargins(4, 4, 4, 4);
    GroupBoxBase = new QGroupBox(panBase);
    GroupBoxBase->setObjectName("GroupBoxBase");
    baseLayout->addWidget(GroupBoxBase, 0, 0);
    splitNavPage->addWidget(trviewNavTab);
    splitNavPage->addWidget(panBase);
    // When the window is resized, all extra width goes to the page area and the tree keeps its
    // width.
    splitNavPage->setStretchFactor(0, 0);
    splitNavPage->setStretchFactor(1, 1);
    row->addWidget(Panel1);
    row->addWidget(splitNavPage, 1);
    setCentralWidget(central);

    auto* status = new QStatusBar(this);
    status->setObjectName("StatusBar1");
    status->setFixedHeight(20);
    setStatusBar(status);

    // Order matters. The pages must exist before FormCreate selects the first node and shows its
    // panels, and navTreeWidth needs the filled tree.
    buildPages();
    FormCreate();
    const int tree = navTreeWidth();
    // Example: with the window 1176 wide, Panel1 9 and a tree of 250, the page area gets max(983,
    // 1176 - 9 - 250 = 917) = 983.
    splitNavPage->setSizes({tree, std::max(PageAreaLeastWidth, width() - Panel1->width() - tree)});
    applyMinimumSize();
}

// Walks every item, expanded or not, and returns the widest text plus its indentation, margins,
// frame and scroll bar, never less than 200.
int TFrmMain::navTreeWidth() const
{
    // Every node's text after its indentation (a root is indented too: it has a branch
    // mark), with the item's text margins, the frame and room for the vertical scroll bar.
    const QFontMetrics fm = trviewNavTab->fontMetrics();
    const int margin = trviewNavTab->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, trviewNavTab) + 1;
    int widest = 0;
    for (QTreeWidgetItemIterator it(trviewNavTab); *it; ++it) {
        // A root counts as level 1, so a grandchild of a root is level 3. With indentation 19 that
        // is 57 px before its text.
        int level = 1;
        for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
            ++level;
        widest = std::max(widest, level * trviewNavTab->indentation() + fm.horizontalAdvance((*it)->text(0)) + 2 * margin);
    }
    const int chrome = 2 * trviewNavTab->frameWidth() + trviewNavTab->verticalScrollBar()->sizeHint().width();
    // The extra 4 px is slack added on top of the measured width.
    return std::max(NavTreeLeastWidth, widest + chrome + 4);
}

void TFrmMain::applyMinimumSize()
{
    // The designed least size, or more where the tree's texts need it: at the minimum the
    // tree shows its longest node and the page area keeps the width the design gives it.
    const QSize frame = frameGeometry().size() - geometry().size();
    const int content = Panel1->width() + navTreeWidth() + splitNavPage->handleWidth() + PageAreaLeastWidth;
    // Example: with a 200-px tree and no frame, the content is 9 + 200 + 5 + 983 = 1197, which
    // exceeds 1192 and so becomes the least width. The height is always 734 outer.
    minOuter_ = QSize(std::max(MinOuterWidth, content + frame.width()), MinOuterHeight);
    setMinimumSize(minOuter_ - frame);
}

TFrmMain::~TFrmMain()
{
    // The tree's last changes of current node, while it is taken down, switch no pages.
    trviewNavTab->disconnect(this);
}

void TFrmMain::buildMenus()
{
    auto* bar = menuBar();
    bar->setObjectName("MainMenu1");
    // The object name goes on both the menu and its action, so a lookup by name finds either one.
    auto menu = [&](const char* name, const char* caption) {
        QMenu* m = bar->addMenu(caption);
        m->setObjectName(name);
        m->menuAction()->setObjectName(name);
        return m;
    };
    // Each item is connected to a member handler. The link commands, Disconnect, Simulator and
    // Recorder are created disabled.
    auto item = [this](QMenu* m, const char* name, const char* caption, void (TFrmMain::*handler)(),
                       QKeySequence key = {}, bool enabled = true) {
        QAction* a = m->addAction(caption);
        a->setObjectName(name);
        a->setShortcut(key);
        a->setEnabled(enabled);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };

    QMenu* file = menu("File1", "&File");
    File1 = file->menuAction();
    Open1 = item(file, "Open1", "&Open", &TFrmMain::Open1Click);
    Save1 = item(file, "Save1", "S&ave", &TFrmMain::Save1Click);
    file->addSeparator()->setObjectName("N1");
    Exportsymbols1 = item(file, "Exportsymbols1", "Export symbols", &TFrmMain::Exportsymbols1Click);
    Importsymbols1 = item(file, "Importsymbols1", "Import symbols", &TFrmMain::Importsymbols1Click);
    file->addSeparator()->setObjectName("N3");
    Print1 = item(file, "Print1", "&Print", &TFrmMain::Print1Click);
    Printsetup1 = item(file, "Printsetup1", "Print setup", &TFrmMain::Printsetup1Click);
    file->addSeparator()->setObjectName("N2");
    Exit1 = item(file, "Exit1", "E&xit", &TFrmMain::Exit1Click);

    QMenu* options = menu("Options1", "&Options");
    Options1 = options->menuAction();
    menCommsSetup = item(options, "menCommsSetup", "&Communcation Setup", &TFrmMain::menCommsSetupClick,
                         Qt::Key_F5);
    menConnect = item(options, "menConnect", "Connect", &TFrmMain::menConnectClick, Qt::Key_F6);
    menCommsDis = item(options, "menCommsDis", "Disconnect", &TFrmMain::menCommsDisClick, Qt::Key_F7, false);
    options->addSeparator()->setObjectName("N4");
    ReadsettingsfromQuorvan1 = item(options, "ReadsettingsfromQuorvan1", "&Read settings from Quorvan",
                                    &TFrmMain::ReadsettingsfromQuorvan1Click, {}, false);
    WritesettingstoQuorvan1 = item(options, "WritesettingstoQuorvan1", "&Write settings to Quorvan",
                                   &TFrmMain::WritesettingstoQuorvan1Click, {}, false);
    WritesettingstoQuorvanandMem1 =
        item(options, "WritesettingstoQuorvanandMem1", "Write set to Quorvan and Ext. &Mem",
             &TFrmMain::WritesettingstoQuorvanandMem1Click, {}, false);
    ReadsettingsfromExtMemComplete1 =
        item(options, "ReadsettingsfromExtMemComplete1", "Read settings from Ext. Mem &All",
             &TFrmMain::ReadsettingsfromExtMemComplete1Click, {}, false);
    ReatsettingsfromExtMemPartial1 =
        item(options, "ReatsettingsfromExtMemPartial1", "Read settings from Ext. Mem &Partial",
             &TFrmMain::ReatsettingsfromExtMemPartial1Click, {}, false);

    QMenu* view = menu("menubarView", "View");
    menubarView = view->menuAction();
    menubarSimulator = item(view, "menubarSimulator", "Simulator", &TFrmMain::menubarSimulatorClick, {}, false);
    Events1 = item(view, "Events1", "Events", &TFrmMain::Events1Click);
    Faults1 = item(view, "Faults1", "Faults", &TFrmMain::Faults1Click);
    Symboltable1 = item(view, "Symboltable1", "Symbol table", &TFrmMain::Symboltable1Click);
    Recorder1 = item(view, "Recorder1", "Recorder", &TFrmMain::Recorder1Click, {}, false);

    QMenu* debug = menu("Debug1", "Debug");
    Debug1 = debug->menuAction();
    Datahandler1 = item(debug, "Datahandler1", "Datahandler", &TFrmMain::Datahandler1Click);
    // Hiding the menu's action removes the Debug menu from the bar, so Datahandler cannot be
    // reached until it is made visible.
    Debug1->setVisible(false);
}

void TFrmMain::buildToolBar()
{
    ToolBar1 = addToolBar("ToolBar1");
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    // The tool buttons call the same handlers as the matching menu items. Disconnect and the read
    // and write buttons start disabled, like their menu items.
    auto button = [this](const char* name, QStyle::StandardPixmap icon, const char* hint,
                         void (TFrmMain::*handler)(), bool enabled = true) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        b->setFixedSize(23, 24);
        b->setToolTip(hint);
        b->setEnabled(enabled);
        connect(b, &QToolButton::clicked, this, handler);
        ToolBar1->addWidget(b);
        return b;
    };
    // A separator is a blank 16-px named widget rather than a tool bar separator.
    auto separator = [this](const char* name) {
        auto* s = new QWidget(ToolBar1);
        s->setObjectName(name);
        s->setFixedWidth(16);
        ToolBar1->addWidget(s);
    };
    SpeedButton1 = button("SpeedButton1", QStyle::SP_DialogOpenButton, "", &TFrmMain::Open1Click);
    SpeedButton2 = button("SpeedButton2", QStyle::SP_DialogSaveButton, "", &TFrmMain::Save1Click);
    SpeedButton3 = button("SpeedButton3", QStyle::SP_FileDialogDetailedView, "", &TFrmMain::Print1Click);
    separator("ToolButton4");
    sbutCommsSetup = button("sbutCommsSetup", QStyle::SP_ComputerIcon, "", &TFrmMain::menCommsSetupClick);
    sbutCommsCon = button("sbutCommsCon", QStyle::SP_MediaPlay, "", &TFrmMain::menConnectClick);
    sbutCommsDis = button("sbutCommsDis", QStyle::SP_MediaStop, "", &TFrmMain::menCommsDisClick, false);
    separator("ToolButton8");
    speedButReadSettings = button("speedButReadSettings", QStyle::SP_ArrowDown, "Read settings from Quorvan",
                                  &TFrmMain::ReadsettingsfromQuorvan1Click, false);
    speedButWriteSettings = button("speedButWriteSettings", QStyle::SP_ArrowUp, "Write settings to Quorvan",
                                   &TFrmMain::WritesettingstoQuorvan1Click, false);
    separator("ToolButton12");
    ledbarCommsActive = new TLedBar(ToolBar1);
    ledbarCommsActive->setObjectName("ledbarCommsActive");
    ToolBar1->addWidget(ledbarCommsActive);
    separator("ToolButton1");
    panSumTop = new QWidget(ToolBar1);
    panSumTop->setObjectName("panSumTop");
    // The summary strip has a fixed width and is left empty here.
    panSumTop->setFixedWidth(752);
    ToolBar1->addWidget(panSumTop);
}

void TFrmMain::buildPages()
{
    auto* grid = new QGridLayout(GroupBoxBase);
    grid->setContentsMargins(7, 16, 7, 4);
    // Every page panel sits in the same grid cell, hidden, and is keyed by its name in pages_. The
    // tree's selection decides which ones show.
    for (const char* name : PagePanels) {
        auto* p = new QWidget(GroupBoxBase);
        p->setObjectName(name);
        p->setMinimumSize(0, 0);
        grid->addWidget(p, 0, 0);
        p->hide();
        pages_.insert(QString::fromLatin1(name), p);
    }
    // These panels are shown while the pages are built. The first tree selection in FormCreate
    // hides every page before showing its own.
    for (const char* name : PagePanelsVisibleInLayout)
        pages_.value(name)->show();

    // The two stall boxes of the ANSI 51 page, switched by the tree.
    QWidget* ansi51 = pages_.value("panProtCTMB_ANSI51");
    // The boxes start hidden and share the ANSI 51 page at y 8 and 216. trviewNavTabClick hides
    // the box that does not belong to the selected node.
    auto stallBox = [ansi51](const char* name, const char* caption, int y) {
        auto* b = new QGroupBox(caption, ansi51);
        b->setObjectName(name);
        b->setGeometry(8, y, 440, 200);
        b->hide();
        return b;
    };
    stallBox("groupboxANSI51LR", " Running stall ", 8);
    stallBox("groupboxANSI51LS", " Vectorial stall ", 216);

    // The pick lists of the main window stand on their pages until the page layouts take them.
    QHash<QString, int> placed;
    // Each owner page gets its own counter. Boxes fill columns of 20, each 230 px apart, starting
    // at x 460. For example, n = 19 goes to (460, 502) and n = 20 starts the next column at (690,
    // 8).
    for (const PickListDef& def : PickLists) {
        QWidget* page = pages_.value(QString::fromLatin1(def.owner));
        // A pick list whose owner is not a known page panel is not created.
        if (!page)
            continue;
        auto* box = new TComboBox(page, true);
        box->setObjectName(def.name);
        const int n = placed[def.owner]++;
        box->setGeometry(460 + (n / 20) * 230, 8 + (n % 20) * 26, 220, 22);
    }
    buildCommsGrids();
    buildCommsSettingPages(*this);
    buildProtSettingPages(*this);
    buildExpansionSettingPages(*this);
    buildStatsAndDescPages(*this);
    buildClockSettingGroup();
    buildCt2ThermalCapacityGroup();
    buildLivePages();
    buildLogicSettingPages(*this);

    // A button of the summary page that the design keeps hidden; it does nothing.
    auto* swap = new QPushButton("Swap for ext PLC bits", pages_.value("panActSummary"));
    swap->setObjectName("butCTMB1Act_SwapExtPLCForTele");
    swap->hide();
    connect(swap, &QPushButton::clicked, this, &TFrmMain::butCTMB1Act_SwapExtPLCForTeleClick);
}

void TFrmMain::buildCommsGrids()
{
    struct Grids { const char* page; const char* bits; const char* words; };
    static const Grids grids[] = {
        {"panIntComms", "strgrdIntCommsConfgBits", "strgrdIntCommsConfgWords"},
        {"panExtComms", "strgrdExtCommsConfgBits", "strgrdExtCommsConfgWords"},
        {"panGOT_Comms", "strgrdGOT_CommsConfgBits", "strgrdGOT_CommsConfgWords"},
    };
    // Every cell is given an item up front, so item(r, c) in fixed never returns null.
    auto makeGrid = [](QWidget* page, const char* name, int cols, int rows, QRect geometry) {
        auto* g = new QTableWidget(rows, cols, page);
        g->setObjectName(name);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->horizontalHeader()->setDefaultSectionSize(100);
        g->verticalHeader()->setDefaultSectionSize(20);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setGeometry(geometry);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                g->setItem(r, c, new QTableWidgetItem);
        return g;
    };
    // A fixed cell takes the button background and only the enabled flag, so it cannot be selected
    // or edited.
    auto fixed = [](QTableWidget* g, int c, int r, const QString& text) {
        QTableWidgetItem* it = g->item(r, c);
        it->setText(text);
        it->setBackground(g->palette().button());
        it->setFlags(Qt::ItemIsEnabled);
    };
    for (const Grids& gs : grids) {
        QWidget* page = pages_.value(gs.page);
        // Per comms page, the bits grid has a corner cell, headers "Word 00" to "Word 02" across
        // columns 1 to 3, and "Bit 00" to "Bit 15" down rows 1 to 16. The words grid labels its
        // rows "Word 03" to "Word 12".
        QTableWidget* bits = makeGrid(page, gs.bits, 4, 17, QRect(8, 200, 560, 360));
        QTableWidget* words = makeGrid(page, gs.words, 2, 10, QRect(580, 200, 260, 220));
        for (int c = 1; c <= 3; ++c)
            bits->setColumnWidth(c, 150);
        words->setColumnWidth(1, 150);
        for (int c = 1; c < bits->columnCount(); ++c)
            fixed(bits, c, 0, QStringLiteral("Word %1").arg(c - 1, 2, 10, QLatin1Char('0')));
        for (int r = 1; r < bits->rowCount(); ++r)
            fixed(bits, 0, r, QStringLiteral("Bit %1").arg(r - 1, 2, 10, QLatin1Char('0')));
        bits->item(0, 0)->setFlags(Qt::ItemIsEnabled);
        bits->item(0, 0)->setBackground(bits->palette().button());
        for (int r = 0; r < words->rowCount(); ++r)
            fixed(words, 0, r, QStringLiteral("Word %1").arg(r + 3, 2, 10, QLatin1Char('0')));
    }
}

void TFrmMain::FormCreate()
{
    frmCaptionProductStr = "Quorvan v01B-03";
    frmCaptionProductIDStr.clear();
    buildNavTree();
    // These lists are set to their first item. A name that matches no TComboBox in the window is
    // skipped.
    static const char* const firstItemLists[] = {
        "comboxProtCTMB1_EL_TripType", "comboxProtCTMB1_EL_ResetType", "comboxProtCTMB1_IL_ZerTripType",
        "comboxProtCTMB1_IL_ZerResetType", "comboxProtCTMB1_SpeedSwitch1Type", "comboxProtCTMB1_SpeedSwitch2Type",
        "comboxProtCTMB1_MinLoadSource", "comboxProtCTMB1_ROFOC_Type", "comboxProtCTMB1_TC_Curve",
        "comboxProtCTMB1_CT_Modal", "comboxProtCTMB1_LineFreq", "comboxProtCTMB1_BF_AuxType",
        "comboxProtCTMB1_PF_LeadLagWarnSel", "comboxProtCTMB1_PF_LeadLagResetSel", "comboxProtRelay1_Type",
        "comboxProtCTMB1_TripIndCntrl", "comboxLogTmrA_Type", "comboxLogTmrB_Type", "comboxStartStarterType",
        "comboxStartLocalButType", "comboxStartRemoteButType", "comboxStartAutoButType", "comboxRTD4_RTD1_Type",
        "comboxRTD4_RTD2_Type", "comboxRTD4_RTD3_Type", "comboxRTD4_RTD4_Type", "comboxRTD4_RTD1_Connection",
        "comboxRTD4_RTD2_Connection", "comboxRTD4_RTD3_Connection", "comboxRTD4_RTD4_Connection",
        "comboxAnaConfAnaOut1_Type", "comboxAnaConfAnaOut2_Type", "comboxProt_ANSI77_ChannelSourceSelection",
    };
    // Names are collected once into a hash rather than searched for one by one.
    QHash<QString, TComboBox*> lists;
    for (TComboBox* box : findChildren<TComboBox*>())
        lists.insert(box->objectName(), box);
    for (const char* name : firstItemLists)
        if (TComboBox* box = lists.value(QString::fromLatin1(name)))
            box->setItemIndex(0);
    SaveToFileClicked = false;
    WriteToExtModClicked = false;
    ReadAllFromExtModClicked = false;
    ReadPartialFromExtModClicked = false;
    WaitForExtModUploadClicked = false;
    PrintSettingsClicked = false;
}

void TFrmMain::buildNavTree()
{
    trviewNavTab->clear();
    // NavTree is a flat, depth-first table. last holds the latest item at each level, so a level-n
    // row becomes a child of the latest level n-1 row. Levels must run from 0 to 2, and no row may
    // skip a level.
    QTreeWidgetItem* last[3] = {nullptr, nullptr, nullptr};
    for (const NavNodeDef& n : NavTree) {
        auto* item = n.level == 0 ? new QTreeWidgetItem(trviewNavTab) : new QTreeWidgetItem(last[n.level - 1]);
        item->setText(0, QString::fromLatin1(n.text));
        item->setToolTip(0, item->text(0));
        last[n.level] = item;
    }
    // The tree must have a root with at least one child. That first child becomes the current node
    // and its root is expanded.
    QTreeWidgetItem* second = trviewNavTab->topLevelItem(0)->child(0);
    trviewNavTab->expandItem(second->parent());
    trviewNavTab->setCurrentItem(second);
    trviewNavTabClick();
}

void TFrmMain::trviewNavTabClick()
{
    QTreeWidgetItem* s = trviewNavTab->currentItem();
    if (!s)
        return;
    const QString sel = s->text(0);
    // "None" fills the ancestor names that a level 0 or level 1 node does not have.
    QString parent = "None", child = "None";
    int level = 0;
    if (QTreeWidgetItem* p = s->parent()) {
        if (QTreeWidgetItem* g = p->parent()) {
            parent = g->text(0);
            child = p->text(0);
            level = 2;
        } else {
            parent = p->text(0);
            level = 1;
        }
    }
    // Nodes are compared by their own text and their ancestors' texts, so re-selecting the same
    // node changes nothing.
    if (sel == CurrentSelectedTreeName && parent == CurrentParentTreeName && child == CurrentChildTreeName)
        return;
    CurrentSelectedTreeName = sel;
    CurrentParentTreeName = parent;
    CurrentChildTreeName = child;

    const QString arrow = " -> ";
    // Example: a level-2 node C under B under A gets the title " A -> B -> C ".
    if (level == 2)
        GroupBoxBase->setTitle(" " + parent + arrow + child + arrow + sel + " ");
    else if (level == 1)
        GroupBoxBase->setTitle(" " + parent + arrow + sel + " ");
    else
        GroupBoxBase->setTitle(" " + sel + " ");

    for (QWidget* p : std::as_const(pages_))
        p->hide();

    // Find the node's row: its own text and those of its ancestors must match the table.
    const NavNodeDef* row = nullptr;
    // path holds the texts of the latest row at each level. Matching on the ancestors as well
    // tells apart nodes that share a text under different parents, and the first matching row
    // wins. If no row matches, every page stays hidden.
    const char* path[3] = {nullptr, nullptr, nullptr};
    for (const NavNodeDef& n : NavTree) {
        path[n.level] = n.text;
        const bool match = (level == 0 && n.level == 0 && sel == n.text)
            || (level == 1 && n.level == 1 && sel == n.text && parent == path[0])
            || (level == 2 && n.level == 2 && sel == n.text && child == path[1] && parent == path[0]);
        if (match) {
            row = &n;
            break;
        }
    }
    if (!row)
        return;
    const QString text = QString::fromLatin1(row->text);
    if (text == "ANSI 51LR Lock rotor during running")
        findChild<QWidget*>("groupboxANSI51LS")->hide();
    else if (text == "ANSI 51LS Lock rotor during startup")
        findChild<QWidget*>("groupboxANSI51LR")->hide();
    // The row's panel list ends with a null entry. A name missing from pages_ is searched for
    // among all descendants, as the stall boxes are, and a name found nowhere is skipped.
    for (const char* const* name = row->panels; *name; ++name) {
        const QString n = QString::fromLatin1(*name);
        if (QWidget* w = pages_.contains(n) ? pages_.value(n) : findChild<QWidget*>(n))
            w->show();
    }
}

void TFrmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    FormShow();
}

void TFrmMain::FormShow()
{
    trviewNavTab->setFocus();
}

void TFrmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    // The window never gets smaller than its minimum outer size, width first.
    applyMinimumSize();
    // The least size is recomputed because the frame can change once the window is decorated.
    // Example: with a 16-px frame and minOuter_ 1197 wide, an outer width of 1180 resizes the
    // client to 1181.
    const QSize frame = frameGeometry().size() - geometry().size();
    QSize s = size();
    if (frameGeometry().width() < minOuter_.width())
        s.setWidth(minOuter_.width() - frame.width());
    if (frameGeometry().height() < minOuter_.height())
        s.setHeight(minOuter_.height() - frame.height());
    if (s != size())
        resize(s);
}

void TFrmMain::closeEvent(QCloseEvent* e)
{
    // The main timer and the comms cycle are stopped before the base close so that no tick runs
    // while the window closes. The comms step is skipped when FrmComms does not exist.
    tmrMainSys->stop();
    if (FrmComms) {
        FrmComms->tmrCommsMainCycle->stop();
        FrmComms->setConnected(false);
    }
    QMainWindow::closeEvent(e);
    // Closing the main window ends the program, whatever other windows are open.
    if (e->isAccepted())
        qApp->quit();
}

void TFrmMain::startCycle() { tmrMainSys->start(); }

void TFrmMain::stopCycle() { tmrMainSys->stop(); }

void TFrmMain::Exit1Click() { close(); }

void TFrmMain::menCommsSetupClick() { FrmComms->exec(); }

void TFrmMain::menConnectClick() { FrmComms->setConnected(true); }

void TFrmMain::menCommsDisClick() { FrmComms->setConnected(false); }

// Show, raise and activate bring the window to the front even when it is already open. Comms setup
// and the symbol table use exec instead and block until closed.
static void showModeless(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
}

void TFrmMain::menubarSimulatorClick() { showModeless(frmSimulator); }

void TFrmMain::Events1Click() { showModeless(frmEventView); }

void TFrmMain::Faults1Click() { showModeless(FrmFaultView); }

void TFrmMain::Symboltable1Click() { frmSymbolTable->exec(); }

void TFrmMain::Recorder1Click() { showModeless(frmRecorder); }

void TFrmMain::Datahandler1Click() { showModeless(FrmDataHandler); }
