// The navigation tree: which page panels each node shows and how the page area is captioned.
#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <QTreeWidget>

#include "app/mainform.h"
#include "core/navtree.h"
#include "support/forms.h"
#include "widgets/controls.h"

static QTreeWidgetItem* nodeAt(const QStringList& path)
{
    QTreeWidgetItem* item = nullptr;
    for (const QString& text : path) {
        QTreeWidgetItem* next = nullptr;
        const int n = item ? item->childCount() : FrmMain->trviewNavTab->topLevelItemCount();
        for (int i = 0; i < n && !next; ++i) {
            QTreeWidgetItem* c = item ? item->child(i) : FrmMain->trviewNavTab->topLevelItem(i);
            if (c->text(0) == text)
                next = c;
        }
        if (!next)
            return nullptr;
        item = next;
    }
    return item;
}

static QStringList shownPanels()
{
    QStringList out;
    for (const char* name : PagePanels)
        if (qv::Visible(FrmMain->page(name)))
            out << name;
    return out;
}

static void click(QTreeWidgetItem* item)
{
    QTreeWidget* tree = FrmMain->trviewNavTab;
    tree->scrollToItem(item);
    // Click on the node's text near its left end: long texts run past the tree's width.
    const QRect r = tree->visualItemRect(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(std::max(r.left(), 0) + 8, r.center().y()));
}

class TestNavigation : public QObject {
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

    void treeHasItsNodes()
    {
        int count = 0;
        for (QTreeWidgetItemIterator it(FrmMain->trviewNavTab); *it; ++it)
            ++count;
        QCOMPARE(count, 75);
        QCOMPARE(FrmMain->pages().size(), 94);
        QCOMPARE(FrmMain->trviewNavTab->editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void startShowsTheSummaryPage()
    {
        QCOMPARE(FrmMain->trviewNavTab->currentItem()->text(0), QString("CTMB and inputs"));
        QCOMPARE(shownPanels(), QStringList{"panActSummary"});
        QCOMPARE(FrmMain->GroupBoxBase->title(), QString(" Actual values -> CTMB and inputs "));
        QCOMPARE(FrmMain->CurrentSelectedTreeName, QString("CTMB and inputs"));
        QCOMPARE(FrmMain->CurrentParentTreeName, QString("Actual values"));
        QCOMPARE(FrmMain->CurrentChildTreeName, QString("None"));
    }

    void switchShowsTheNodesPanels_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<QString>("caption");
        QTest::newRow("root group") << QStringList{"Protection configuration"} << QStringList{}
                                    << " Protection configuration ";
        QTest::newRow("root page") << QStringList{"Calibration"} << QStringList{"panCalibration"} << " Calibration ";
        QTest::newRow("level 1") << QStringList{"Logic configuration", "Comparator"} << QStringList{"panLogicComp"}
                                 << " Logic configuration -> Comparator ";
        QTest::newRow("inner blanks")
            << QStringList{"Protection configuration", "ANSI 24   Volt per Hertz / Over fluxing"}
            << QStringList{"panProtCTMB_ANSI24"}
            << " Protection configuration -> ANSI 24   Volt per Hertz / Over fluxing ";
        QTest::newRow("group node with RTD children")
            << QStringList{"Protection configuration", "ANSI 26   Thermostat"} << QStringList{}
            << " Protection configuration -> ANSI 26   Thermostat ";
        QTest::newRow("level 2 under ANSI 26")
            << QStringList{"Protection configuration", "ANSI 26   Thermostat", "RTD 4 Type and level"}
            << QStringList{"panRTD4_Config"}
            << " Protection configuration -> ANSI 26   Thermostat -> RTD 4 Type and level ";
        QTest::newRow("same text under ANSI 38")
            << QStringList{"Protection configuration", "ANSI 38   Bearing protection", "RTD 4 Type and level"}
            << QStringList{"panRTD4_Config"}
            << " Protection configuration -> ANSI 38   Bearing protection -> RTD 4 Type and level ";
        QTest::newRow("shared thermal panel")
            << QStringList{"Protection configuration", "ANSI 49T  Machine thermal protection (RTD)", "Thermal"}
            << QStringList{"panProtCTMB_ANSI51P"}
            << " Protection configuration -> ANSI 49T  Machine thermal protection (RTD) -> Thermal ";
        QTest::newRow("ground shares the earth panel")
            << QStringList{"Protection configuration", "ANSI 51G  Timed ground instataneous overcurrent"}
            << QStringList{"panProtCTMB_ANSI50G"}
            << " Protection configuration -> ANSI 51G  Timed ground instataneous overcurrent ";
        QTest::newRow("last root") << QStringList{"Descriptions"} << QStringList{"panDescConfig"} << " Descriptions ";
    }
    void switchShowsTheNodesPanels()
    {
        QFETCH(QStringList, path);
        QFETCH(QStringList, panels);
        QFETCH(QString, caption);
        QTreeWidgetItem* item = nodeAt(path);
        QVERIFY(item);
        click(item);
        QCOMPARE(shownPanels(), panels);
        QCOMPARE(FrmMain->GroupBoxBase->title(), caption);
        QCOMPARE(FrmMain->CurrentSelectedTreeName, path.last());
    }

    void stallBoxesFollowTheirNodes()
    {
        QWidget* lr = FrmMain->findChild<QWidget*>("groupboxANSI51LR");
        QWidget* ls = FrmMain->findChild<QWidget*>("groupboxANSI51LS");
        const QString prot = "Protection configuration";
        click(nodeAt({prot, "ANSI 51LR Lock rotor during running"}));
        QCOMPARE(shownPanels(), QStringList{"panProtCTMB_ANSI51"});
        QVERIFY(qv::Visible(lr) && !qv::Visible(ls));
        click(nodeAt({prot, "ANSI 51P  Phase timed overcurrent"}));
        click(nodeAt({prot, "ANSI 51LS Lock rotor during startup"}));
        QVERIFY(!qv::Visible(lr) && qv::Visible(ls));
        click(nodeAt({prot, "ANSI 51LR Lock rotor during running"}));
        QVERIFY(qv::Visible(lr) && !qv::Visible(ls));
    }

    // The page follows the tree's current node when the keyboard moves it: (node to start
    // from, keys pressed on the tree, node reached, panels shown, caption).
    void keysMoveThePage_data()
    {
        QTest::addColumn<QStringList>("from");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<QString>("caption");
        const QString prot = "Protection configuration";
        QTest::newRow("down to the next node")
            << QStringList{"Logic configuration", "Timer"} << QList<int>{Qt::Key_Down}
            << QStringList{"Logic configuration", "RTC start and stop"} << QStringList{"panLogicRTC_Functions"}
            << " Logic configuration -> RTC start and stop ";
        QTest::newRow("up twice")
            << QStringList{"Logic configuration", "Latch"} << QList<int>{Qt::Key_Up, Qt::Key_Up}
            << QStringList{"Logic configuration", "RTC start and stop"} << QStringList{"panLogicRTC_Functions"}
            << " Logic configuration -> RTC start and stop ";
        QTest::newRow("down onto a group node empties the page")
            << QStringList{prot, "ANSI 24   Volt per Hertz / Over fluxing"} << QList<int>{Qt::Key_Down}
            << QStringList{prot, "ANSI 26   Thermostat"} << QStringList{}
            << " Protection configuration -> ANSI 26   Thermostat ";
        QTest::newRow("right opens, down enters the group")
            << QStringList{prot, "ANSI 38   Bearing protection"} << QList<int>{Qt::Key_Right, Qt::Key_Down}
            << QStringList{prot, "ANSI 38   Bearing protection", "RTD 4 + 8 Enable / Disable"}
            << QStringList{"panProtRTD_WarnTripEn"}
            << " Protection configuration -> ANSI 38   Bearing protection -> RTD 4 + 8 Enable / Disable ";
        QTest::newRow("left goes up to the parent")
            << QStringList{prot, "ANSI 49T  Machine thermal protection (RTD)", "Thermal"} << QList<int>{Qt::Key_Left}
            << QStringList{prot, "ANSI 49T  Machine thermal protection (RTD)"} << QStringList{}
            << " Protection configuration -> ANSI 49T  Machine thermal protection (RTD) ";
        QTest::newRow("end goes to the last root")
            << QStringList{"Descriptions"} << QList<int>{Qt::Key_End} << QStringList{"Calibration"}
            << QStringList{"panCalibration"} << " Calibration ";
        QTest::newRow("home goes to the first root")
            << QStringList{"Internal communication module"} << QList<int>{Qt::Key_Home}
            << QStringList{"Actual values"} << QStringList{} << " Actual values ";
    }
    void keysMoveThePage()
    {
        QFETCH(QStringList, from);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, to);
        QFETCH(QStringList, panels);
        QFETCH(QString, caption);
        QTreeWidget* tree = FrmMain->trviewNavTab;
        QTreeWidgetItem* start = nodeAt(from);
        QVERIFY(start);
        tree->collapseAll(); // clicking opens the node's ancestors
        click(start);
        QCOMPARE(tree->currentItem(), start);
        tree->setFocus();
        for (int key : keys)
            QTest::keyClick(tree, Qt::Key(key));
        QCOMPARE(tree->currentItem(), nodeAt(to));
        QCOMPARE(shownPanels(), panels);
        QCOMPARE(FrmMain->GroupBoxBase->title(), caption);
        QCOMPARE(FrmMain->CurrentSelectedTreeName, to.last());
    }

    // Typing a node's first letters moves to it, and the page with it.
    void typingFindsANode()
    {
        QTreeWidget* tree = FrmMain->trviewNavTab;
        click(nodeAt({"Actual values", "CTMB and inputs"}));
        tree->setFocus();
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(tree, "Exp");
        QCOMPARE(tree->currentItem()->text(0), QString("Expander module readings"));
        QCOMPARE(shownPanels(), QStringList{"panExpActValues"});
    }

    void clickingTheSelectedNodeChangesNothing()
    {
        QTreeWidgetItem* item = nodeAt({"Logic configuration", "Latch"});
        click(item);
        QCOMPARE(shownPanels(), QStringList{"panLogicLatchFunctions"});
        // Something else shows a page behind the tree's back; a repeated click leaves it alone.
        FrmMain->page("panLogicComp")->show();
        click(item);
        QCOMPARE(shownPanels(), (QStringList{"panLogicLatchFunctions", "panLogicComp"}));
        FrmMain->page("panLogicComp")->hide();
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
