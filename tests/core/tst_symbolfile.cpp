// The symbol file: its 160 keys, the round trip of every description, the import rules and
// the 8-bit character set with its line ends; text files are replaced only when written whole.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "core/symbolfile.h"
#include "core/textfile.h"
#include "support/filesizelimit.h"

namespace {

std::vector<QString> sample()
{
    std::vector<QString> d(symbols::KeyCount);
    for (int r = 0; r < symbols::KeyCount; ++r)
        d[r] = QStringLiteral("desc %1").arg(r);
    d[0] = QString();                       // bare key
    d[1] = QStringLiteral(" ");             // one blank
    d[2] = QStringLiteral("  both ends  "); // blanks kept
    d[3] = QStringLiteral("see [RTC] and [TELECH 8]"); // other keys inside, before their own lines
    d[4] = QStringLiteral("Motor \u20AC 5\u00B0C \u00E9\u00FF"); // Windows-1252 characters
    d[5] = QStringLiteral("[Field input 1]");
    return d;
}

} // namespace

class TestSymbolFile : public QObject {
    Q_OBJECT
private slots:
    void keysInRowOrder()
    {
        const QStringList& k = symbols::keys();
        QCOMPARE(k.size(), 160);
        QCOMPARE(k.front(), QStringLiteral("[Field input 1]"));
        QCOMPARE(k[23], QStringLiteral("[Logic table 1]"));
        QCOMPARE(k[62], QStringLiteral("[Counter A reset count input]"));
        QCOMPARE(k[79], QStringLiteral("[Comparator 1 high low]"));
        QCOMPARE(k[99], QStringLiteral("[RTC]"));
        QCOMPARE(k[100], QStringLiteral("[Internal PLC control bit 00]"));
        QCOMPARE(k[116], QStringLiteral("[External PLC control bit 00]"));
        QCOMPARE(k[135], QStringLiteral("[User custom trip 4]"));
        QCOMPARE(k[151], QStringLiteral("[ANAOUT 2]"));
        QCOMPARE(k.back(), QStringLiteral("[TELECH 8]"));
        // No key stands inside another, so a search for one never finds another.
        for (int a = 0; a < 160; ++a)
            for (int b = 0; b < 160; ++b)
                QVERIFY2(a == b || !k[a].contains(k[b]), qPrintable(k[a] + " holds " + k[b]));
    }

    // Written and read back, every description returns exactly; the file is 160 CR LF lines.
    void roundTrip()
    {
        const std::vector<QString> d = sample();
        const QByteArray file = symbols::writeFile(d);
        QCOMPARE(file.count("\r\n"), 160);
        QVERIFY(file.startsWith("[Field input 1]\r\n[Field input 2] \r\n"));
        QVERIFY(file.contains("[Field input 5]Motor \x80 5\xB0" "C \xE9\xFF\r\n"));
        QVERIFY(file.endsWith("[TELECH 8]desc 159\r\n"));
        const auto back = symbols::readFile(file);
        QVERIFY(back.has_value());
        QCOMPARE(*back, d);
        // The same with LF or CR line ends and without a final line end.
        QByteArray lf = file;
        lf.replace("\r\n", "\n");
        QCOMPARE(*symbols::readFile(lf), d);
        QByteArray cr = file;
        cr.replace("\r\n", "\r");
        cr.chop(1);
        QCOMPARE(*symbols::readFile(cr), d);
    }

    // Import rules, one case a row: the lines and the descriptions of a few rows.
    void importRules_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("missing key gets one blank, bare key the empty text")
            << QStringList{"[RTC]"} << QList<int>{99, 0} << QStringList{"", " "};
        QTest::newRow("any order") << QStringList{"[TELECH 8]last", "[Field input 1]first"} << QList<int>{0, 159}
                                   << QStringList{"first", "last"};
        QTest::newRow("duplicate lines: the first wins")
            << QStringList{"[RTC]one", "[RTC]two"} << QList<int>{99} << QStringList{"one"};
        QTest::newRow("another key's text in an earlier description does not take its place")
            << QStringList{"[Field input 1]wired to [RTC] output", "[RTC]clock"} << QList<int>{0, 99}
            << QStringList{"wired to [RTC] output", "clock"};
        QTest::newRow("a key not at a line's start: the text after it")
            << QStringList{"x[RTC]abc"} << QList<int>{99} << QStringList{"abc"};
        QTest::newRow("own line beats a looser match on an earlier line")
            << QStringList{"  [RTD 1]loose", "[RTD 1]own"} << QList<int>{136} << QStringList{"own"};
        QTest::newRow("matching is case-sensitive")
            << QStringList{"[rtc]lower", "[Field input 1]x"} << QList<int>{99} << QStringList{" "};
        QTest::newRow("a key that ends where another longer one starts")
            << QStringList{"[RTD 10]ten", "[RTD 1]one"} << QList<int>{136, 145} << QStringList{"one", "ten"};
        // A line that starts with a key belongs to that key alone.
        QTest::newRow("a key found only inside another key's line gets one blank")
            << QStringList{"[Field input 1]wired to [RTC] output"} << QList<int>{0, 99}
            << QStringList{"wired to [RTC] output", " "};
        QTest::newRow("two keys at a line's start: the line is the first one's")
            << QStringList{"[Logic table 1][Timer A]x", "[Timer B]y"} << QList<int>{23, 53, 56}
            << QStringList{"[Timer A]x", " ", "y"};
        QTest::newRow("a key inside another key's line takes a later line of no key that holds it")
            << QStringList{"[Field input 1]see [RTC]", "note: [RTC]clock [RTC]"} << QList<int>{0, 99}
            << QStringList{"see [RTC]", "clock [RTC]"};
        QTest::newRow("a bracket that opens no key: the line is no key's")
            << QStringList{"[[RTC]a", "[Foo][RTD 2]b", "[Field input 1"} << QList<int>{99, 137, 0}
            << QStringList{"a", "b", " "};
    }
    void importRules()
    {
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, rows);
        QFETCH(QStringList, expected);
        const auto d = symbols::importLines(lines);
        QVERIFY(d.has_value());
        QCOMPARE(int(d->size()), 160);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE((*d)[rows[i]], expected[i]);
        // A file keeps only the lines that can give a description, and they give the same.
        const QStringList kept = symbols::keyLines(textfile::joinLines(lines));
        QVERIFY(kept.size() <= lines.size());
        QCOMPARE(symbols::importLines(kept), d);
    }

    // A text with none of the keys gives nothing to import.
    void noKeyNoImport()
    {
        QVERIFY(!symbols::importLines({}).has_value());
        QVERIFY(!symbols::importLines({"Field input 1", "RTC]", "[rtc]"}).has_value());
        QVERIFY(!symbols::readFile("just some text\r\nand more\r\n").has_value());
    }

    // Every byte reads as one character and writes back as the same byte; a character outside
    // the set writes as '?'. A UTF-8 signature makes the file read as UTF-8.
    void characterSet()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        const QString text = textfile::fromWindows1252(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(text[0x80], QChar(0x20AC));
        QCOMPARE(text[0x81], QChar(0x81));
        QCOMPARE(text[0xE9], QChar(0xE9));
        QCOMPARE(textfile::toWindows1252(text), all);
        QCOMPARE(textfile::toWindows1252(u"a\u4E2Db"), QByteArray("a?b"));
        // What a user may type: every printable character the set holds as itself.
        int typable = 0;
        for (char16_t c = 0; c < 0xFFFF; ++c)
            if (textfile::storable(c)) {
                ++typable;
                QCOMPARE(textfile::fromWindows1252(textfile::toWindows1252(QString(QChar(c)))), QString(QChar(c)));
            }
        QCOMPARE(typable, 95 + 96 + 27);
        for (char16_t c : {u'\t', u'\n', u'\x7F', u'\x81', u'\x9D', u'?'})
            QCOMPARE(textfile::storable(c), c == u'?');
        const auto d = symbols::readFile("\xEF\xBB\xBF[RTC]\xE2\x82\xAC 5\r\n");
        QVERIFY(d.has_value());
        QCOMPARE((*d)[99], QStringLiteral("\u20AC 5"));
        // A UTF-8 file can bring what the set cannot hold: a save names the first such
        // character (a surrogate pair whole) instead of writing '?'.
        for (const auto& [text, first] : std::initializer_list<std::pair<QString, QString>>{
                 {QStringLiteral("Pump \u20AC? \x81"), QString()},
                 {QStringLiteral("Motor \u03A9 \u4E2D"), QStringLiteral("\u03A9")},
                 {QString::fromUtf8("Fan \xF0\x9F\x94\xA5"), QString::fromUtf8("\xF0\x9F\x94\xA5")}})
            QCOMPARE(textfile::firstUnwritable(text), first);
        std::vector<QString> desc(symbols::KeyCount, QStringLiteral(" "));
        QVERIFY(!symbols::unwritable(desc, "symbol file"));
        desc[99] = QStringLiteral("Clock \u03A9");
        QCOMPARE(*symbols::unwritable(desc, "symbol file"),
                 QStringLiteral("The description of [RTC] holds \"\u03A9\", which a symbol file cannot store. "
                                "Change it in the symbol table, then save again."));
    }

    // A file far beyond any the tool reads is refused before it is read, and says why; one
    // just within the limit reads.
    void tooLargeRefused()
    {
        QTemporaryDir dir;
        QFile big(dir.filePath("big.sym"));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.write("[RTC]x\r\n") == 8);
        QVERIFY(big.resize(textfile::MaxReadSize + 1)); // sparse: nothing is written
        big.close();
        QString why;
        QVERIFY(!textfile::readAll(big.fileName(), &why).has_value());
        QCOMPARE(why, QStringLiteral("The file is larger than 64 MB, far larger than any settings, symbol or sequence "
                                     "file: it is not one of them, and it is not read."));

        QVERIFY(big.resize(textfile::MaxReadSize));
        why.clear();
        const auto bytes = textfile::readAll(big.fileName(), &why);
        QVERIFY2(bytes.has_value(), qPrintable(why));
        QCOMPARE(bytes->size(), textfile::MaxReadSize);
    }

    // A write the disk cuts short (a file smaller than the write buffer included) fails with
    // the reason and leaves the old file whole, with no partial file beside it.
    void shortWriteKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.txt");
        QString why;
        QVERIFY(textfile::writeAll(path, "old\r\n", &why));

        bool written;
        {
            const FileSizeLimit limit(600);
            written = textfile::writeAll(path, QByteArray(4000, 'x'), &why);
        }
        QVERIFY(!written);
        QVERIFY(!why.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.txt"});
    }
};

QTEST_GUILESS_MAIN(TestSymbolFile)
#include "tst_symbolfile.moc"
