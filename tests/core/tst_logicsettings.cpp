// The logic rows as a table: every byte of 2000-2223 is read by exactly one row (or one bit
// word) or is one of the two unused mask words, names are unique, and the compile sections
// keep the relay tool's order (trip mask word 11 after the LED indications).
#include <QSet>
#include <QTest>
#include <map>

#include "core/logicblock.h"
#include "core/settingstable.h"

namespace {

bool readsBytes(const SettingDef& d) { return !(d.flags & (SettingFlag::LayoutOnly | SettingFlag::CompileOnly)); }
bool isBitRow(const SettingDef& d) { return d.kind == SettingKind::Check || d.kind == SettingKind::BitCombo; }

} // namespace

class TestLogicSettings : public QObject {
    Q_OBJECT
private slots:
    void rowsAndUnusedWordsCoverTheBlockExactlyOnce()
    {
        std::map<int, QStringList> readers;
        QSet<int> bitWords;
        for (const SettingDef& d : logicSettings()) {
            if (!readsBytes(d))
                continue;
            if (isBitRow(d)) {
                if (!bitWords.contains(d.offset)) {
                    bitWords.insert(d.offset);
                    readers[d.offset] << QStringLiteral("word@%1").arg(d.offset);
                    readers[d.offset + 1] << QStringLiteral("word@%1").arg(d.offset);
                }
                continue;
            }
            QVERIFY2(int(d.readWidth) > 0, d.name);
            for (int i = 0; i < int(d.readWidth); ++i)
                readers[d.offset + i] << QString::fromLatin1(d.name);
        }
        for (const ByteRange& r : logicUnreadBytes())
            for (int b = r.first; b <= r.last; ++b)
                readers[b] << QStringLiteral("unused");
        QStringList problems;
        for (int b = 2000; b <= 2223; ++b)
            if (readers[b].size() != 1)
                problems << QStringLiteral("byte %1: %2").arg(b).arg(readers[b].isEmpty() ? "nobody" : readers[b].join(", "));
        for (const auto& [b, who] : readers)
            if (b < 2000 || b > 2223)
                problems << QStringLiteral("byte %1 outside the block: %2").arg(b).arg(who.join(", "));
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

    // The mask boxes: one per listed bit of words 0-9 and 11 in each mask, named by the
    // same stems, none for word 10; all boxes ticked give the documented words.
    void maskBoxesFollowTheFlagWords()
    {
        for (const logicpage::MaskPage& m : logicpage::MaskPages) {
            std::map<int, quint16> words;
            for (const SettingDef& d : logicSettings())
                if (d.kind == SettingKind::Check && readsBytes(d) && d.page == QByteArray(m.page)) {
                    QVERIFY2(QByteArray(d.name).startsWith("checkboxLog") && QByteArray(d.name).endsWith(m.suffix),
                             d.name);
                    words[(d.offset - m.base) / 2] |= quint16(1u << d.bit);
                }
            const std::map<int, quint16> want = {{0, 0x3FB7}, {1, 0xF000}, {2, 0x31FF}, {3, 0x7A00},
                                                 {4, 0x001C}, {5, 0x0003}, {6, 0xF9BF}, {7, 0xFFFF},
                                                 {8, 0xFFFF}, {9, 0x00FF}, {11, 0xFFFF}};
            QCOMPARE(words, want);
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
