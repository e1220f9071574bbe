// The lookup table and the pick lists as the data handler fills them from the list files.
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringListModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/picklists.h"
#include "settings/confbitsel.h"
#include "simulator/simconfbitsel.h"
#include "support/forms.h"
#include "widgets/controls.h"

static void writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    QFile f(dir.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

static TComboBox* list(const char* name) { return FrmMain->findChild<TComboBox*>(name); }

class TestPickLists : public QObject {
    Q_OBJECT
private slots:
    void allPickListsExistAndShareOneModelPerList()
    {
        FormsFixture forms;
        int found = 0;
        for (const PickListDef& def : PickLists) {
            QComboBox* box = nullptr;
            if (QString(def.owner).startsWith("pan"))
                box = list(def.name);
            else
                box = FrmMain->findChild<QComboBox*>(def.name);
            QVERIFY2(box, def.name);
            QCOMPARE(box->model(), FrmDataHandler->pickListModel(def.column));
            QVERIFY(box->count() > 0);
            QCOMPARE(box->currentIndex(), 0);
            ++found;
        }
        QCOMPARE(found, 105);
    }

    void listsFillFromTheFiles()
    {
        QTemporaryDir dir;
        writeFile(dir, "DropDown01 EN.dat", "00000 None\r\n00001 trip\r\n\r\n00003 Alarm\r\n00004 Trip\r\n00005 Alarm\r\n");
        writeFile(dir, "DropDown03 EN.dat", "00000 None\n00001 Relay healthy\n");
        FormsFixture forms(dir.path());

        // Column 1: alphabetical without regard to case, duplicates twice, blank line skipped.
        TComboBox* box = list("comboxLogLF1_InpA_Sig");
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        QCOMPARE(items, (QStringList{"Alarm", "Alarm", "None", "trip", "Trip"}));
        QCOMPARE(box->currentText(), QString("Alarm"));
        QCOMPARE(box->IndexOf("TRIP"), 3);

        const LookupTable& t = FrmDataHandler->lookUp();
        QCOMPARE(t.name(1, 2), QString());
        QCOMPARE(t.name(1, 3), QString("Alarm"));
        QCOMPARE(FrmDataHandler->strgridLookUpTables->model()->rowCount(), 65537);
        QCOMPARE(FrmDataHandler->strgridLookUpTables->model()->index(65536, 0).data().toString(), QString("65535"));
        QCOMPARE(FrmDataHandler->strgridLookUpTables->model()->index(4, 1).data().toString(), QString("Alarm"));

        // Missing files leave their lists empty, with no text and no selection.
        QCOMPARE(frmConfigBitSel->ComboBoxConfBitSel->count(), 0);
        QCOMPARE(frmConfigBitSel->ComboBoxConfBitSel->currentIndex(), -1);
        QCOMPARE(frmConfigBitSel->ComboBoxConfBitSel->currentText(), QString());
        QCOMPARE(list("comboxLogComp1_InputPtr")->count(), 0);

        // The debug memo keeps the lines of the sixth file.
        QCOMPARE(FrmDataHandler->memDropDown01File->toPlainText(), QString("00000 None\n00001 Relay healthy"));
        QCOMPARE(frmSimConfigBitSel->ComboBoxSimConfBitSel->count(), 2);
    }

    void typedTextNeverBecomesAnItem()
    {
        FormsFixture forms;
        TComboBox* box = list("comboxLogRel1_InpSig");
        const int before = box->count();
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, "Not a signal");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->count(), before);
        QCOMPARE(FrmDataHandler->pickListModel(1)->rowCount(), before);
    }

    void noListFilesAtAll()
    {
        QTemporaryDir dir;
        FormsFixture forms(dir.path());
        for (const PickListDef& def : PickLists) {
            auto* box = FrmMain->findChild<QComboBox*>(def.name);
            QVERIFY(box);
            QCOMPARE(box->count(), 0);
            QCOMPARE(box->currentText(), QString());
        }
        QVERIFY(FrmDataHandler->memDropDown01File->toPlainText().isEmpty());
    }
};

QTEST_MAIN(TestPickLists)
#include "tst_picklists.moc"
