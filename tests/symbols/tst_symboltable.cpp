// The symbol table dialog: the store, the category view with its edits, and the File menu's
// export and import of symbol files.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/datahandler.h"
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

// The cell editor open in the view, if any (closed ones may linger until deleted).
QLineEdit* openEditor()
{
    for (QLineEdit* e : view()->findChildren<QLineEdit*>())
        if (e->isVisible())
            return e;
    return nullptr;
}

// Sends characters to a widget as typed keys.
void typeKeys(QWidget* to, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &press);
        QApplication::sendEvent(to, &release);
    }
}

// Opens the editor of a view cell as the user does: a double-click on it, then F2.
QLineEdit* startEditing(int row)
{
    frmSymbolTable->show();
    frmSymbolTable->activateWindow();
    view()->setFocus();
    view()->scrollToItem(view()->item(row, 1));
    const QPoint at = view()->visualItemRect(view()->item(row, 1)).center();
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view()->viewport(), Qt::LeftButton, {}, at);
    if (!openEditor())
        QTest::keyClick(view(), Qt::Key_F2);
    return openEditor();
}

// Types text into a view cell key by key, as the user does, in place of what it held.
void typeInto(int row, const QString& text)
{
    QLineEdit* editor = startEditing(row);
    QVERIFY(editor);
    editor->selectAll();
    typeKeys(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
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
        QVERIFY(!editable(0, 1) && !editable(0, 0) && editable(1, 1));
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

    // The store follows every keystroke of a described cell.
    void edits()
    {
        FormsFixture forms;
        choose(1);
        QLineEdit* editor = startEditing(3);
        QVERIFY(editor);
        editor->selectAll();
        typeKeys(editor, "P");
        QCOMPARE(frmSymbolTable->description(2), QStringLiteral("P")); // from the first keystroke
        typeKeys(editor, "ump");
        QCOMPARE(frmSymbolTable->description(2), QStringLiteral("Pump"));
        QTest::keyClick(editor, Qt::Key_Return);
        choose(0);
        QCOMPARE(shown(3), QStringLiteral("Pump"));
        frmSymbolTable->hide();
    }

    // A cell that shows no store row takes no typing: the headings, a category's first row,
    // and every row while "Logic " or a typed-over category is chosen. Nothing typed there is
    // shown, then lost.
    void readOnlyCells_data()
    {
        QTest::addColumn<int>("entry"); // -1: the category text typed over
        QTest::addColumn<int>("row");
        QTest::newRow("All, first heading") << 0 << 0;
        QTest::newRow("All, inner heading") << 0 << 27;
        QTest::newRow("Analog, inner heading") << 16 << 1;
        QTest::newRow("- RTC, its heading") << 11 << 0;
        QTest::newRow("Logic , a described row left on screen") << 3 << 1;
        QTest::newRow("typed-over category, a described row left on screen") << -1 << 3;
    }
    void readOnlyCells()
    {
        QFETCH(int, entry);
        QFETCH(int, row);
        FormsFixture forms;
        choose(entry < 0 ? 1 : entry);
        if (entry < 0)
            frmSymbolTable->comboboxSymTableFilter->setEditText("Field");
        const QString before = shown(row);
        QVERIFY(!startEditing(row));
        typeKeys(view(), "lost");
        QVERIFY(!openEditor());
        QCOMPARE(shown(row), before);
        QVERIFY(frmSymbolTable->descriptions() == std::vector<QString>(160));

        // A described cell of a real category still takes typing.
        choose(2);
        typeInto(1, "kept");
        QCOMPARE(frmSymbolTable->description(15), QStringLiteral("kept"));
        frmSymbolTable->hide();
    }

    // A description takes only what the files hold (Windows-1252): a character beyond it is
    // refused as it is typed or pasted, the rest goes to a symbol file and comes back as typed.
    void windows1252RoundTrip()
    {
        FormsFixture forms;
        QTemporaryDir dir;
        choose(0);
        QLineEdit* editor = startEditing(1);
        QVERIFY(editor);
        typeKeys(editor, QString::fromUtf8("Pump €5 °C éŠ™"));
        typeKeys(editor, QString::fromUtf8("Ω中	")); // refused: Greek, Chinese, a tab
        QCOMPARE(editor->text(), QString::fromUtf8("Pump €5 °C éŠ™"));
        QString pasted = editor->text() + QString::fromUtf8(" Ω");
        int pos = int(pasted.size());
        QCOMPARE(editor->validator()->validate(pasted, pos), QValidator::Invalid);
        QTest::keyClick(editor, Qt::Key_Return);
        const std::vector<QString> typed = frmSymbolTable->descriptions();
        QCOMPARE(typed[0], QString::fromUtf8("Pump €5 °C éŠ™"));
        frmSymbolTable->hide();

        DialogScript out;
        out.choose(dir.filePath("w.sym"));
        FrmMain->Exportsymbols1Click();
        const QByteArray file = fileBytes(dir.filePath("w.sym"));
        QVERIFY(file.startsWith("[Field input 1]Pump \x80" "5 \xB0" "C \xE9\x8A\x99\r\n"));
        QVERIFY(!file.contains('?'));

        frmSymbolTable->memoSymFile = symbols::exportLines(std::vector<QString>(160, "x"));
        QVERIFY(frmSymbolTable->ImportSymbolTableToFile());
        DialogScript in;
        in.choose(dir.filePath("w.sym"));
        FrmMain->Importsymbols1Click();
        QVERIFY(in.messages().isEmpty());
        QVERIFY(frmSymbolTable->descriptions() == typed);
        QCOMPARE(shown(1), typed[0]);
    }

    // A description that a UTF-8 file brought and Windows-1252 cannot hold is never written
    // as '?': export and save say which key and character, and write nothing.
    void unwritableDescriptionRefused()
    {
        FormsFixture forms;
        QTemporaryDir dir;
        QFile utf8(dir.filePath("utf8.sym"));
        QVERIFY(utf8.open(QIODevice::WriteOnly));
        utf8.write("\xEF\xBB\xBF[Field input 2]Motor \xCE\xA9 winding\r\n");
        utf8.close();
        {
            DialogScript user;
            user.choose(utf8.fileName());
            FrmMain->Importsymbols1Click();
            QVERIFY(user.messages().isEmpty());
        }
        QCOMPARE(frmSymbolTable->description(1), QStringLiteral("Motor \u03A9 winding"));
        const QString refusal = QStringLiteral("The description of [Field input 2] holds \"\u03A9\", which a %1 "
                                               "cannot store. Change it in the symbol table, then save again.");
        {
            DialogScript user;
            user.choose(dir.filePath("out.sym"));
            FrmMain->Exportsymbols1Click();
            QCOMPARE(user.messages(), QStringList{"Export symbols: " + refusal.arg("symbol file")});
        }
        FrmDataHandler->SettingsImageLoaded = true;
        {
            DialogScript user;
            user.choose(dir.filePath("out.set"));
            FrmMain->Save1Click();
            QCOMPARE(user.messages(), QStringList{"Save: " + refusal.arg("settings file")});
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"utf8.sym"});
        QCOMPARE(frmSymbolTable->description(1), QStringLiteral("Motor \u03A9 winding"));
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
