// File > Open and File > Save on the real window: what a save writes and an open restores,
// the files an open refuses without changing anything, a failed save, the overwrite question
// and the refusal during a relay transfer.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "core/symbolfile.h"
#include "core/textfile.h"
#include "link/comms.h"
#include "support/dialogs.h"
#include "support/filesizelimit.h"
#include "support/forms.h"
#include "support/settingsimage.h"
#include "symbols/symboltable.h"
#include "widgets/controls.h"

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& b)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
}

// What every settings control of the window shows.
QStringList pageState()
{
    QStringList s;
    for (QSpinBox* b : FrmMain->findChildren<QSpinBox*>())
        s << b->objectName() + '=' + b->text() + (qv::isRed(b) ? "!" : "");
    for (QComboBox* b : FrmMain->findChildren<QComboBox*>())
        s << b->objectName() + '=' + b->currentText() + (qv::isRed(b) ? "!" : "");
    for (QAbstractButton* b : FrmMain->findChildren<QAbstractButton*>())
        if (b->isCheckable())
            s << b->objectName() + '=' + (b->isChecked() ? "1" : "0");
    return s;
}

void setDescriptions(const std::vector<QString>& d)
{
    frmSymbolTable->memoSymFile = symbols::exportLines(d);
    QVERIFY(frmSymbolTable->ImportSymbolTableToFile());
}

std::vector<QString> someDescriptions(const QString& tag)
{
    std::vector<QString> d(symbols::KeyCount);
    for (int r = 0; r < symbols::KeyCount; ++r)
        d[r] = r % 3 ? QStringLiteral("%1 %2").arg(tag).arg(r) : QString();
    d[7] = QStringLiteral(" Pump \u20AC\u00E9 ");
    return d;
}

} // namespace

class TestSettingsFileCommands : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Pages loaded from a random image and described symbols, saved to `name`.
    void saveSample(const QString& name, quint32 seed)
    {
        const ProtectionImage p = randomProtectionImage(seed, FrmDataHandler->lookUp());
        FrmDataHandler->ModbusFuncRx0x03 = p.read;
        FrmDataHandler->SettingsImageLoaded = true;
        FrmMain->UpdateProtSettingPages();
        setDescriptions(someDescriptions("saved"));
        QFile::remove(path(name));
        DialogScript user;
        user.choose(path(name));
        FrmMain->Save1Click();
        QStringList seen;
        for (const DialogScript::Seen& s : user.seen)
            seen << s.kind + '/' + s.title + '/' + s.text;
        const bool written = QFile::exists(path(name)) || QFile::exists(path(name + ".set"));
        QVERIFY2(user.messages().isEmpty() && written, qPrintable(seen.join('\n')));
    }

private slots:
    // Save writes the compiled image and the symbol lines; Open brings both back byte for
    // byte; saving again after the open gives the identical file.
    void saveOpenRoundTrip()
    {
        FormsFixture forms;
        saveSample("a.set", 12);
        const QByteArray a = fileBytes(path("a.set"));
        const TRegisterImage compiled = FrmDataHandler->ModbusFuncRx0x10;
        const std::vector<QString> described = frmSymbolTable->descriptions();
        QCOMPARE(a.count("\r\n"), 65538 + 160);
        QVERIFY(a.startsWith("00019\r\n00001\r\n"));
        QVERIFY(a.endsWith("\r\n[TELECH 7]saved 158\r\n[TELECH 8]\r\n"));
        QVERIFY(a.contains("\r\n[Field input 8] Pump \x80\xE9 \r\n"));

        // Elsewhere in between: other settings read, other descriptions.
        FrmDataHandler->ModbusFuncRx0x03 = randomProtectionImage(99, FrmDataHandler->lookUp()).read;
        FrmMain->UpdateProtSettingPages();
        setDescriptions(someDescriptions("other"));
        FrmDataHandler->SettingsImageLoaded = false;

        {
            DialogScript user;
            user.choose(path("a.set"));
            FrmMain->Open1Click();
            QVERIFY2(user.messages().isEmpty(), qPrintable(user.messages().join('\n')));
        }
        QVERIFY(FrmDataHandler->ModbusFuncRx0x03.bytes == compiled.bytes);
        QVERIFY(FrmDataHandler->ModbusFuncRx0x10.bytes == compiled.bytes); // an open compiles nothing
        QVERIFY(frmSymbolTable->descriptions() == described);
        QVERIFY(FrmDataHandler->SettingsImageLoaded);
        QVERIFY(!frmProgress->isVisible());

        DialogScript again;
        again.choose(path("b.set"));
        FrmMain->Save1Click();
        QCOMPARE(fileBytes(path("b.set")), a);
    }

    // Files an open refuses: one message, and the images, pages and symbols stay as they were.
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        const QString refused = "Error: Not an Quorvan file setting file";
        QTest::newRow("65,537 lines") << "short" << refused;
        QTest::newRow("empty file") << "empty" << refused;
        QTest::newRow("wrong header") << "header" << refused;
        QTest::newRow("header not a number") << "headerText" << refused;
        QTest::newRow("byte line not a number, LF ends")
            << "badByte" << refused + "\n\nLine 40003 is not a number: \"4x\"";
        QTest::newRow("text file of symbols") << "symbols" << refused;
        QTest::newRow("far too large")
            << "large"
            << "Error: Cannot open \"" + path("bad.set") +
                   "\":\nThe file is larger than 64 MB, far larger than any settings, symbol or sequence file: it is "
                   "not one of them, and it is not read.";
    }
    void refusedFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        FormsFixture forms;
        saveSample("good.set", 5);
        QByteArray bytes = fileBytes(path("good.set"));
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast();
        if (kind == "short")
            bytes = lines.mid(0, 65537).join('\n') + '\n';
        else if (kind == "empty")
            bytes.clear();
        else if (kind == "header")
            bytes.replace(0, 5, "00020");
        else if (kind == "headerText")
            bytes.replace(0, 5, "Quorv");
        else if (kind == "badByte") {
            lines[40002] = "4x";
            bytes = lines.join('\n') + '\n';
            bytes.replace("\r", "");
        } else if (kind == "symbols")
            bytes = lines.mid(65538).join('\n');
        writeBytes(path("bad.set"), bytes);
        if (kind == "large") {
            // A good file with a tail of 64 MB of nothing (sparse, so nothing is written).
            QFile f(path("bad.set"));
            QVERIFY(f.resize(textfile::MaxReadSize + 1));
        }

        // Something to lose: a read image, the pages from it, descriptions.
        FrmDataHandler->ModbusFuncRx0x03 = randomProtectionImage(77, FrmDataHandler->lookUp()).read;
        FrmMain->UpdateProtSettingPages();
        setDescriptions(someDescriptions("kept"));
        FrmDataHandler->SettingsImageLoaded = false;
        const TRegisterImage read = FrmDataHandler->ModbusFuncRx0x03;
        const TRegisterImage write = FrmDataHandler->ModbusFuncRx0x10;
        const QStringList pages = pageState();
        const std::vector<QString> described = frmSymbolTable->descriptions();

        DialogScript user;
        user.choose(path("bad.set"));
        FrmMain->Open1Click();
        QCOMPARE(user.messages(), QStringList{message});
        QVERIFY(FrmDataHandler->ModbusFuncRx0x03.bytes == read.bytes);
        QVERIFY(FrmDataHandler->ModbusFuncRx0x10.bytes == write.bytes);
        QCOMPARE(pageState(), pages);
        QVERIFY(frmSymbolTable->descriptions() == described);
        QVERIFY(!FrmDataHandler->SettingsImageLoaded);
        QVERIFY(!frmProgress->isVisible());
    }

    // A settings file replaces the whole symbol set: a file of exactly 65,538 lines, or one
    // whose tail names no key, loads and leaves every description one blank.
    void noSymbolLines_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::newRow("no tail") << QByteArray();
        QTest::newRow("a tail without keys") << QByteArray("notes\n[rtc]lower case\n");
    }
    void noSymbolLines()
    {
        QFETCH(QByteArray, tail);
        FormsFixture forms;
        saveSample("full.set", 8);
        QList<QByteArray> lines = fileBytes(path("full.set")).split('\n');
        writeBytes(path("bare.set"), lines.mid(0, 65538).join('\n') + '\n' + tail);
        setDescriptions(someDescriptions("kept"));
        FrmDataHandler->ModbusFuncRx0x03.clear();
        DialogScript user;
        user.choose(path("bare.set"));
        FrmMain->Open1Click();
        QVERIFY(user.messages().isEmpty());
        QVERIFY(FrmDataHandler->ModbusFuncRx0x03.bytes == FrmDataHandler->ModbusFuncRx0x10.bytes);
        QVERIFY(frmSymbolTable->descriptions() == std::vector<QString>(160, " "));
        // The view shows the blanks too.
        QCOMPARE(frmSymbolTable->stringgridSymbTable->item(1, 1)->text(), QStringLiteral(" "));
    }

    // A save that cannot be completed says why and leaves the old file whole.
    void failedSave()
    {
        FormsFixture forms;
        saveSample("keep.set", 3);
        const QByteArray old = fileBytes(path("keep.set"));
        setDescriptions(someDescriptions("newer"));

        DialogScript user;
        user.choose(path("keep.set")).answer(QMessageBox::Yes);
        {
            // The disk fills up part-way (also for a user the folder's rights do not stop).
            const FileSizeLimit limit(64 * 1024);
            FrmMain->Save1Click();
        }
        QCOMPARE(user.messages().size(), 2); // replace it? then the failure
        QVERIFY(user.messages()[1].startsWith("Error: Cannot save \"" + path("keep.set") + "\":\n"));
        QCOMPARE(fileBytes(path("keep.set")), old);
        QCOMPARE(QDir(dir_.path()).entryList({"keep.set*"}, QDir::Files), QStringList{"keep.set"});
        QVERIFY(!frmProgress->isVisible());

        if (geteuid() != 0) {
            QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
            DialogScript again;
            again.choose(path("keep.set")).answer(QMessageBox::Yes);
            FrmMain->Save1Click();
            QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QCOMPARE(again.messages().size(), 2);
            QCOMPARE(fileBytes(path("keep.set")), old);
        }
    }

    // The save dialog asks before replacing a file; "No" keeps it. The dialogs offer the
    // settings files first and add ".set" to a name typed without an extension.
    void dialogs()
    {
        FormsFixture forms;
        saveSample("plain", 4);
        QVERIFY(!QFile::exists(path("plain")));
        QVERIFY(QFile::exists(path("plain.set")));
        const QByteArray old = fileBytes(path("plain.set"));
        setDescriptions(someDescriptions("newer"));
        DialogScript user;
        user.choose(path("plain.set")).answer(QMessageBox::No).choose(QString());
        FrmMain->Save1Click();
        QCOMPARE(fileBytes(path("plain.set")), old);
        QCOMPARE(user.seen.size(), 3);
        QCOMPARE(user.seen[0].text, QStringLiteral("Settings file (*.set)"));
        QVERIFY(user.seen[1].text.contains("already exists"));
    }

    // While a relay transfer runs, Open and Save say so and do nothing.
    void refusedDuringTransfer()
    {
        FormsFixture forms;
        saveSample("t.set", 6);
        const QByteArray old = fileBytes(path("t.set"));
        const TRegisterImage read = FrmDataHandler->ModbusFuncRx0x03;
        for (bool* running : {&FrmComms->ReadSettingsFromRelay, &FrmComms->WriteSettingsToRelay}) {
            *running = true;
            DialogScript user;
            user.choose(path("t.set"));
            FrmMain->Open1Click();
            FrmMain->Save1Click();
            *running = false;
            QCOMPARE(user.messages().size(), 2);
            QVERIFY(user.messages()[0].startsWith("Open: A transfer with the Quorvan is running."));
            QVERIFY(user.messages()[1].startsWith("Save: A transfer with the Quorvan is running."));
            QCOMPARE(user.seen.size(), 2); // no file dialog
            QVERIFY(!FrmMain->SaveToFileClicked);
        }
        QVERIFY(FrmDataHandler->ModbusFuncRx0x03.bytes == read.bytes);
        QCOMPARE(fileBytes(path("t.set")), old);
    }
};

QTEST_MAIN(TestSettingsFileCommands)
#include "tst_settingsfile.moc"
