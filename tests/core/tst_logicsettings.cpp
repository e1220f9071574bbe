// The logic rows as a table: every byte of 2000-2223 is read by exactly one row (or one bit
// word) or is one of the two unused mask words, names are unique, and the compile sections
// keep the relay tool's order (trip mask word 11 after the LED indications).
#include <QSet>
#include <QTest>

#include "core/settingstable.h"
#include "support/settingchecks.h"

class TestLogicSettings : public QObject {
    Q_OBJECT
private slots:
    void rowsAndUnusedWordsCoverTheBlockExactlyOnce()
    {
        const QStringList problems = byteReaderProblems(logicSettings(), logicUnreadBytes(), logicGroupRanges());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void namesAreUniqueAcrossTheTables()
    {
        QSet<QString> names;
        for (const auto* table : {&protectionSettings(), &logicSettings()})
            for (const SettingDef& d : *table) {
                QVERIFY2(!names.contains(d.name), d.name);
                names.insert(d.name);
                if (d.invertName) {
                    QVERIFY2(!names.contains(d.invertName), d.invertName);
                    names.insert(d.invertName);
                }
            }
    }

    // The pass order: image order within a section; the second section is trip mask word 11.
    void compileSections()
    {
        const auto sections = logicCompileSections();
        QCOMPARE(int(sections.size()), 2);
        QCOMPARE(int(sections[0].size() + sections[1].size()), int(logicSettings().size()));
        QCOMPARE(int(sections[1].size()), 16);
        for (const SettingDef& d : sections[1]) {
            QCOMPARE(int(d.offset), 2210);
            QVERIFY(QByteArray(d.name).endsWith("TripMaskEn"));
        }
        for (const SettingDef& d : sections[0])
            QVERIFY2(d.offset != 2210, d.name);
    }
};

QTEST_GUILESS_MAIN(TestLogicSettings)
#include "tst_logicsettings.moc"
