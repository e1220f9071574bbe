// The navigation tree: which page panels each node shows and how the page area is captioned.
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
