// The comms module table without a window: the module's own texts, and rows that stay
// within their module's bytes with a failure line for every compiled row.
#include <QTest>

#include "core/commssettings.h"

class TestCommsSettings : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a revision byte with its text and a status byte with its text. The revision
    // text is the high nibble in decimal, then the low nibble as a letter counted from A, so 0x12
    // gives "1C" and 0xF5 gives "15F".
    void moduleTexts_data()
    {
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("revisionText");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("statusText");
        QTest::newRow("1C, init") << 0x12 << "1C" << 0 << "INIT";
        QTest::newRow("3A, param needed") << 0x30 << "3A" << 1 << "PARAM NEEDED";
        QTest::newRow("15F, config needed") << 0xF5 << "15F" << 3 << "CONFIG NEEDED";
        QTest::newRow("0A, data exchange") << 0x00 << "0A" << 7 << "DATA EXCHANGE";
        // Statuses without a name, here 2 and 255, come back as UNKNOWN followed by the number.
        QTest::newRow("unknown status") << 0x01 << "0B" << 2 << "UNKNOWN 2";
        QTest::newRow("unknown status 255") << 0x10 << "1A" << 255 << "UNKNOWN 255";
    }

    void moduleTexts()
    {
        QFETCH(int, revision);
        QFETCH(QString, revisionText);
        QFETCH(int, status);
        QFETCH(QString, statusText);
        QCOMPARE(moduleRevisionText(uint8_t(revision)), revisionText);
        QCOMPARE(profinetStatusText(uint8_t(status)), statusText);
        const uint8_t mac[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
        // Each byte is two uppercase hex digits and a space, the last byte included.
        QCOMPARE(moduleMacText(mac), QString("00 1A 2B 3C 4D 5E "));
    }

    void rowsStayInTheirModule()
    {
        for (const SettingDef& d : commsSettings()) {
            const CommsModule* m = commsModuleOf(d);
            QVERIFY2(m, d.name);
            // A row of a module that is not compiled may only be laid out, so it is not checked
            // further.
            if (!m->compiled) {
                QVERIFY2(d.flags & SettingFlag::LayoutOnly, d.name);
                continue;
            }
            QVERIFY2(d.message || d.kind == SettingKind::Check, d.name); // the flags byte cannot fail
            const int type = commsTypeOf(*m, d);
            // A text spans its length and anything else its store width, so a two-byte value at
            // base + 10 ends at base + 11.
            const int last = d.offset + (d.kind == SettingKind::Text ? d.length : int(d.storeWidth)) - 1;
            // Every row must fit the 44 bytes from base through base + 43.
            QVERIFY2(d.offset >= m->base && last <= m->base + 43, d.name);
            // Only the row sitting at the module base may have no positive type.
            QVERIFY2(type > 0 || d.offset == m->base, d.name);
        }
        for (const CommsModule& m : commsModules()) {
            const auto cells = configCells(m);
            // Every module gives 58 cells, running from its bits offset to 18 past its words
            // offset.
            QCOMPARE(int(cells.size()), 58);
            QCOMPARE(int(cells.front().offset), int(m.bitsOffset));
            QCOMPARE(int(cells.back().offset), m.wordsOffset + 18);
        }
        // Cells 17 and 48 of the first module pin the wording of a bit line and a word line.
        const CommsModule& internal = commsModules()[0];
        QCOMPARE(QString(configCells(internal)[17].line), QString("Internal comms word 1 bit 01 value not found."));
        QCOMPARE(QString(configCells(internal)[48].line), QString("Internal comms word 3 value not found."));
    }
};

QTEST_MAIN(TestCommsSettings)
#include "tst_commssettings.moc"
