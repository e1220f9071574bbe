// Name-list files: how lines become codes, and how the lists sort for the pick lists.
#include <QTest>

#include "core/lookuptable.h"

// The first six characters of each line are dropped whatever they hold, and each remaining line
// gives the name of the next code, counted by position in the file and not read from the prefix.
class TestNameLists : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("six-character prefix, whatever it holds")
            << QByteArray("00000 None\nabcdefTrip 1\n") << QStringList{"None", "Trip 1"};
        QTest::newRow("nothing else trimmed") << QByteArray("00000   two blanks  \n")
                                              << QStringList{"  two blanks  "};
        // "000001" is exactly six characters and "12" is shorter, so both give an empty name, and
        // "D" still lands at code 3.
        QTest::newRow("short lines are empty and keep their place")
            << QByteArray("00000 A\n000001\n12\n00003 D\n") << QStringList{"A", "", "", "D"};
        QTest::newRow("blank lines keep their place") << QByteArray("00000 A\n\n00002 C")
                                                      << QStringList{"A", "", "C"};
        QTest::newRow("duplicates stay") << QByteArray("00000 X\n00001 X\n") << QStringList{"X", "X"};
        QTest::newRow("CRLF line ends") << QByteArray("00000 A\r\n00001 B\r\n") << QStringList{"A", "B"};
        QTest::newRow("CR line ends") << QByteArray("00000 A\r00001 B\r") << QStringList{"A", "B"};
        QTest::newRow("mixed line ends") << QByteArray("00000 A\r\n00001 B\n00002 C\r00003 D")
                                         << QStringList{"A", "B", "C", "D"};
        QTest::newRow("UTF-8") << QByteArray("00000 Temp\xc3\xa9rature\n") << QStringList{u"Temp\u00e9rature"_qs};
        // The bytes 0xE9 and 0x80 are not valid UTF-8, so the whole file is read as Windows-1252,
        // where they are é and the euro sign.
        QTest::newRow("Windows-1252 when not UTF-8")
            << QByteArray("00000 Temp\xe9rature \x80\n") << QStringList{u"Temp\u00e9rature \u20ac"_qs};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void parse()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, names);
        QCOMPARE(parseNameList(file), names);
    }

    void linesPastTheLastCodeAreDropped()
    {
        QByteArray file;
        // Each line's "000000" prefix is dropped, leaving "N<i>"; the list stops at
        // LookupTable::Codes names, and the last one kept is N65535, so the three extra lines are
        // lost.
        for (int i = 0; i < LookupTable::Codes + 3; ++i)
            file += "000000N" + QByteArray::number(i) + "\n";
        const QStringList names = parseNameList(file);
        QCOMPARE(names.size(), LookupTable::Codes);
        QCOMPARE(names.last(), QString("N65535"));
    }

    void tableLooksUpByCode()
    {
        LookupTable t;
        t.setColumn(LookUpColInpSig, {"None", "", "Trip", "trip"});
        // Column 1 of the lookups is the column filled through LookUpColInpSig, and code k reads
        // the k-th name given.
        QCOMPARE(t.name(1, 0), QString("None"));
        QCOMPARE(t.name(1, 1), QString());
        QCOMPARE(t.name(1, 65535), QString());
        QCOMPARE(t.name(1, 65536), QString()); // beyond the table: no name
        QCOMPARE(t.name(2, 0), QString());
        // Code 2 holds "Trip" and code 3 holds "trip"; a search for "trip" returns 3, so letter
        // case decides.
        QCOMPARE(t.codeOf(1, "trip"), 3);       // the compiler's search is exact
        QCOMPARE(t.codeOf(1, "Missing"), -1);
        // These three checks fit rows counted from 1: row 1 shows code 00000, row 3 shows code 2
        // "Trip", and row 65536 shows code 65535.
        QCOMPARE(t.cellText(0, 1), QString("00000"));
        QCOMPARE(t.cellText(0, 65536), QString("65535"));
        QCOMPARE(t.cellText(1, 3), QString("Trip"));
    }

    void pickListsSortWithoutRegardToCase()
    {
        LookupTable t;
        // Code 2 is empty and is left out, so six codes give five sorted names.
        t.setColumn(LookUpColInpSig, {"beta", "Alpha", "", "gamma", "ALPHA", "Beta"});
        // Equal names, letter case ignored, keep their code order.
        QCOMPARE(t.sortedNames(1), (QStringList{"Alpha", "ALPHA", "beta", "Beta", "gamma"}));
    }
};

// No application object is created; parsing and lookups need none.
QTEST_APPLESS_MAIN(TestNameLists)
#include "tst_namelists.moc"
