// The symbol table dialog: the store, the category view with its edits, and the File menu's
// export and import of symbol files.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/mainform.h"
#include "core/symbolfile.h"
#include "support/dialogs.h"
#include "support/forms.h"
#include "symbols/symboltable.h"

namespace {

QTableWidget* view() { return frmSymbolTable->stringgridSymbTable; }
QString label(int row) { return view()->item(row, 0)->text(); }
QString shown(int row) { return view()->item(row, 1)->text(); }
bool editable(int row, int col) { return view()->item(row, col)->flags() & Qt::ItemIsEditable; }
void choose(int entry) { frmSymbolTable->comboboxSymTableFilter->setCurrentIndex(entry); }

// Types text into a view cell key by key, as the user does.
void typeInto(int row, const QString& text)
{
    frmSymbolTable->show();
    view()->setCurrentCell(row, 1);
    view()->editItem(view()->item(row, 1));
    QLineEdit* editor = nullptr; // the open editor (closed ones may linger until deleted)
    for (QLineEdit* e : view()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSymbolTable : public QObject {
    Q_OBJECT
private slots:
    // At start: the keys in the store, empty descriptions, the "All" outline.
    void start()
    {
        FormsFixture forms;
        QTableWidget* store = frmSymbolTable->stringgridSymbolTableFile;
        QCOMPARE(store->rowCount(), 160);
        for (int r = 0; r < 160; ++r) {
            QCOMPARE(store->item(r, 0)->text(), symbols::keys()[r]);
            QVERIFY(store->item(r, 1)->text().isEmpty());
        }
        QCOMPARE(view()->rowCount(), 183);
        QCOMPARE(label(0), QStringLiteral("Field inputs"));
        QCOMPARE(shown(0), QStringLiteral(" "));
        QCOMPARE(label(1), QStringLiteral("+ FI1"));
        QCOMPARE(shown(1), QString());
        QCOMPARE(label(114), QStringLiteral("RTC"));
        QCOMPARE(label(182), QStringLiteral("+ 08"));
        QVERIFY(editable(0, 1) && !editable(0, 0));
        QCOMPARE(frmSymbolTable->comboboxSymTableFilter->count(), 18);
    }

    // Each category shows its part of the outline, the first row fixed; every described row
    // shows its own store row.
    void categories_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("row");       // a view row that shows...
        QTest::addColumn<int>("storeRow");  // ...this store row
        QTest::newRow("Field inputs") << 1 << 16 << "Field inputs" << 3 << 2;
        QTest::newRow("Relay outputs") << 2 << 9 << "Relay outputs" << 8 << 22;
        QTest::newRow("- Table") << 4 << 37 << "Logic functions" << 36 << 52;
        QTest::newRow("- Timer") << 5 << 7 << "Timers" << 6 << 58;
        QTest::newRow("- Counter") << 6 << 9 << "Counters" << 8 << 66;
        QTest::newRow("- Latch") << 7 << 7 << "Latches" << 1 << 67;
        QTest::newRow("- Pulse generator") << 8 << 3 << "Pulse generator" << 2 << 74;
        QTest::newRow("- Comparator") << 9 << 19 << "Comparators" << 18 << 92;
        QTest::newRow("- Reset") << 10 << 7 << "Resets" << 6 << 98;
        QTest::newRow("- RTC") << 11 << 2 << "RTC" << 1 << 99;
        QTest::newRow("Int. comms") << 12 << 17 << "Internal PLC control bits" << 16 << 115;
        QTest::newRow("Ext. comms") << 13 << 17 << "External PLC control bits" << 1 << 116;
        QTest::newRow("User custom trip") << 14 << 5 << "User custom trips" << 4 << 135;
        QTest::newRow("RTD") << 15 << 13 << "RTD" << 12 << 147;
        QTest::newRow("Analog 4-20mA") << 16 << 7 << "Analog" << 6 << 151;
        QTest::newRow("Tele meter") << 17 << 9 << "Tele meter" << 8 << 159;
    }
    void categories()
    {
        QFETCH(int, entry);
        QFETCH(int, rows);
        QFETCH(QString, first);
        QFETCH(int, row);
        QFETCH(int, storeRow);
        FormsFixture forms;
        frmSymbolTable->memoSymFile.clear();
        for (int r = 0; r < 160; ++r)
            frmSymbolTable->memoSymFile << symbols::keys()[r] + QString::number(r);
        QVERIFY(frmSymbolTable->ImportSymbolTableToFile());
        choose(entry);
        QCOMPARE(view()->rowCount(), rows);
        QCOMPARE(label(0), first);
        QVERIFY(!editable(0, 1));
        QCOMPARE(shown(row), QString::number(storeRow));
    }

    // The store follows every keystroke of a described cell; headings and the "Logic "
    // choice keep nothing typed.
    void edits()
    {
        FormsFixture forms;
        choose(1);
        typeInto(3, "Pump");
        QCOMPARE(frmSymbolTable->description(2), QStringLiteral("Pump"));
        typeInto(3, "P");
        QCOMPARE(frmSymbolTable->description(2), QStringLiteral("P")); // from the first keystroke
        choose(0);
        QCOMPARE(shown(3), QStringLiteral("P"));

        typeInto(27, "lost"); // "++ Logic function 1 inputs", a heading
        for (int r = 0; r < 160; ++r)
            QCOMPARE(frmSymbolTable->description(r), r == 2 ? QStringLiteral("P") : QString());
        choose(3); // "Logic ": the rows stay, the first one fixed, edits not kept
        QCOMPARE(view()->rowCount(), 183);
        QCOMPARE(shown(27), QStringLiteral("lost"));
        QVERIFY(!editable(0, 1));
        typeInto(1, "also lost");
        QVERIFY(frmSymbolTable->description(0).isEmpty());
        choose(0);
        QCOMPARE(shown(27), QStringLiteral(" "));
        QVERIFY(shown(1).isEmpty());
        frmSymbolTable->hide();
    }

    // Export writes the store as a symbol file; import reads it back and rebuilds the view;
    // a file without any key changes nothing and says so.
    void exportImport()
    {
        FormsFixture forms;
        QTemporaryDir dir;
        choose(0);
        typeInto(114, " clock ");
        typeInto(1, "Start [RTC]");
        frmSymbolTable->hide();
        const std::vector<QString> described = frmSymbolTable->descriptions();
        {
            DialogScript user;
            user.choose(dir.filePath("names"));
            FrmMain->Exportsymbols1Click();
            QCOMPARE(user.seen.size(), 1);
            QCOMPARE(user.seen[0].text, QStringLiteral("Symbol table (*.sym)"));
        }
        const QByteArray file = fileBytes(dir.filePath("names.sym"));
        QCOMPARE(file, symbols::writeFile(described));

        frmSymbolTable->memoSymFile = symbols::exportLines(std::vector<QString>(160, "x"));
        QVERIFY(frmSymbolTable->ImportSymbolTableToFile());
        frmSymbolTable->comboboxSymTableFilterChange();
        {
            DialogScript user;
            user.choose(dir.filePath("names.sym"));
            FrmMain->Importsymbols1Click();
            QVERIFY(user.messages().isEmpty());
        }
        QVERIFY(frmSymbolTable->descriptions() == described);
        QCOMPARE(shown(114), QStringLiteral(" clock "));

        QFile other(dir.filePath("other.sym"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("no keys here\r\n");
        other.close();
        {
            DialogScript user;
            user.choose(other.fileName());
            FrmMain->Importsymbols1Click();
            QCOMPARE(user.messages().size(), 1);
            QVERIFY(user.messages()[0].startsWith("Import symbols: "));
        }
        QVERIFY(frmSymbolTable->descriptions() == described);
    }
};

QTEST_MAIN(TestSymbolTable)
#include "tst_symboltable.moc"
