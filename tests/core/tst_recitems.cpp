// The recordable items: the table's shape, its flag words checked against the live map and
// the function flag-word layout, and the value of every kind of item from a seeded image.
#include <QSet>
#include <map>
#include <QTest>
#include <cmath>

#include "core/flagwords.h"
#include "core/livemap.h"
#include "core/recitems.h"

namespace M = ActValRegisterMap;
using RecItems::Kind;

// Six slots, defined below the class, each run once by the test runner in declaration order.
class TestRecItems : public QObject {
    Q_OBJECT
private slots:
    void tableShape();
    void flagWordsMatchLiveMap();
    void levelsReadLiveMapFields();
    void everyFlagReadsItsOwnBit();
    void values_data();
    void values();
};

void TestRecItems::tableShape()
{
    const auto items = RecItems::items();
    // 545 flags, 1 summary, 27 levels and 33 items with no source make 606; with 606 distinct
    // texts, no two items share a text.
    QCOMPARE(int(items.size()), 606);
    std::map<Kind, int> kinds;
    QSet<QString> texts;
    for (const RecItems::Item& it : items) {
        ++kinds[it.kind];
        // Every text starts with exactly one space followed by a non-space character.
        QVERIFY2(it.text && it.text[0] == ' ' && it.text[1] != ' ', it.text);
        texts.insert(QString::fromLatin1(it.text));
    }
    QCOMPARE(kinds[Kind::Flag], 545);
    QCOMPARE(kinds[Kind::Summary], 1);
    QCOMPARE(kinds[Kind::Level], 27);
    QCOMPARE(kinds[Kind::None], 33);
    QCOMPARE(texts.size(), 606);
    // Boundaries of the list and texts whose spelling the list keeps.
    QCOMPARE(items[0].text, " AF 4 to 20mA communication lost");
    QCOMPARE(items[100].text, " Alarm flag mask");
    QCOMPARE(items[300].text, " SF Status reporter ");
    QCOMPARE(items[436].text, " Trip flag mask");
    QCOMPARE(items[605].text, " Tele meter 8 level");
}

// Every flag lies in a word of status bits of the live map; the warning, alarm and trip
// flags name the function of their word and bit in the flag-word layout, with the trip
// words' peak-demand flags one bit higher.
void TestRecItems::flagWordsMatchLiveMap()
{
    // An offset is accepted when it is the offset of a Bits-scaled field, when it is a later even
    // offset inside the warning, alarm or trip word set, or when it falls on one of the six
    // harmonic-high entries spaced HarmonicHighStride apart.
    auto inBitsField = [](uint16_t off) {
        for (const M::Field& f : M::allFields()) {
            if (f.scale != M::Scale::Bits)
                continue;
            if (f.offset == off)
                return true;
            const bool flagSet = f.offset == M::LiveWarningWords.offset || f.offset == M::LiveAlarmWords.offset
                                 || f.offset == M::LiveTripWords.offset;
            if (flagSet && off > f.offset && off < f.offset + 2 * TFlagWords::Count && (off - f.offset) % 2 == 0)
                return true;
            if (f.offset == M::HarmonicHighIL1.offset && off > f.offset && off < f.offset + 6 * M::HarmonicHighStride
                && (off - f.offset) % M::HarmonicHighStride == 0)
                return true;
        }
        return false;
    };
    const struct {
        uint16_t base;
        const char* prefix;
        bool trip;
    } sets[] = {{FlagWords::LiveWarningBase, " WF ", false},
                {FlagWords::LiveAlarmBase, " AF ", false},
                {FlagWords::LiveTripBase, " TF ", true}};
    int checked = 0;
    for (const RecItems::Item& it : RecItems::items()) {
        if (it.kind != Kind::Flag)
            continue;
        QVERIFY2(inBitsField(it.offset), it.text);
        QVERIFY2(it.bit < 16, it.text);
        for (const auto& s : sets) {
            // Only offsets inside a set's 2 * TFlagWords::Count bytes are checked against that
            // set; other flags pass through untested here.
            if (it.offset < s.base || it.offset >= s.base + 2 * TFlagWords::Count)
                continue;
            // Two bytes per word, so an offset of base + 6 is word 3 of its set.
            const int word = (it.offset - s.base) / 2;
            QVERIFY2(QByteArray(it.text).startsWith(s.prefix), it.text);
            bool found = false;
            for (const FlagWords::Function& f : FlagWords::functions())
                if (f.word == word && (s.trip ? FlagWords::liveTripBit(f) : f.bit) == it.bit)
                    found = true;
            QVERIFY2(found, it.text);
            ++checked;
        }
    }
    // If every flag fell outside the three sets, the loop above would check nothing, so this count
    // guards against a vacuous pass.
    QVERIFY(checked > 250);
}

void TestRecItems::levelsReadLiveMapFields()
{
    const struct {
        int item;
        M::Field field;
    } cases[] = {{101, M::EarthLeakage}, {105, M::HighestLoad},   {109, M::PowerFactor}, {111, M::ThermalCapLeft},
                 {115, M::LineFrequency}, {116, M::HighestPhaseVoltage}, {119, M::VoltageVL1}, {137, M::InsulationLevel},
                 {598, M::teleMeterChannel(1)}, {605, M::teleMeterChannel(8)}};
    // Each listed item must be a level with the same offset and width as its live-map field.
    for (const auto& c : cases) {
        const RecItems::Item& it = RecItems::items()[std::size_t(c.item)];
        QCOMPARE(it.kind, Kind::Level);
        QCOMPARE(it.offset, c.field.offset);
        QCOMPARE(it.width, c.field.width);
    }
}

// One bit set at a time: the item of that bit reads 1, and so does every other item that
// shares the bit (276 and 436, 164 and 300); every other flag stays 0.
void TestRecItems::everyFlagReadsItsOwnBit()
{
    const auto items = RecItems::items();
    TRegisterImage img;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].kind != Kind::Flag)
            continue;
        // The image is cleared on each pass, so only the one bit of item i is set.
        img.clear();
        img.setBit(items[i].offset, items[i].bit, true);
        for (std::size_t j = 0; j < items.size(); ++j) {
            if (items[j].kind != Kind::Flag)
                continue;
            const bool same = items[j].offset == items[i].offset && items[j].bit == items[i].bit;
            // With only the image given, the product id and the alarm LED keep their defaults.
            QCOMPARE(RecItems::value(int(j), {img}), same ? 1.0 : 0.0);
        }
    }
}

void TestRecItems::values_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("productId");
    QTest::addColumn<bool>("alarmLed");
    QTest::addColumn<double>("expected");
    // Thermal capacity used is 100 minus the byte: 30 gives 70, and 101 gives -1 rather than
    // wrapping.
    QTest::newRow("111 thermal used") << 111 << 13 << 30 << 19 << false << 70.0;
    QTest::newRow("111 above 100 stays signed") << 111 << 13 << 101 << 19 << false << -1.0;
    // Line voltage is the phase word times 1.7321: 230 gives 398.383 for products 19 and 20, and
    // for product 21 the word is read in tenths, giving 39.8383.
    QTest::newRow("116 line, model 19") << 116 << 70 << 230 << 19 << false << 398.383;
    QTest::newRow("116 line, model 20") << 116 << 70 << 230 << 20 << false << 398.383;
    QTest::newRow("116 line, model 21") << 116 << 70 << 230 << 21 << false << 39.8383;
    QTest::newRow("105 IL, model 20") << 105 << 4 << 1234 << 20 << false << 1234.0;
    // Product 21 reads currents and voltages in tenths: 1234 gives 123.4, and 4000 gives 400.0.
    QTest::newRow("105 IL, model 21") << 105 << 4 << 1234 << 21 << false << 123.4;
    QTest::newRow("120 VL2, model 21") << 120 << 74 << 4000 << 21 << false << 400.0;
    // cos phi is the word in hundredths (87 gives 0.87), and rofoc is the word in tenths (25 gives
    // 2.5).
    QTest::newRow("109 cos phi") << 109 << 140 << 87 << 19 << false << 0.87;
    QTest::newRow("110 rofoc") << 110 << 100 << 25 << 19 << false << 2.5;
    // Earth leakage uses all 16 bits unsigned, so 60000 stays 60000.
    QTest::newRow("101 earth leakage, whole word") << 101 << 142 << 60000 << 21 << false << 60000.0;
    QTest::newRow("603 tele meter 6") << 603 << 390 << 777 << 19 << false << 777.0;
    // The same kW peak demand function sits at bit 12 in the trip word but at bit 11 in the alarm
    // word.
    QTest::newRow("369 TF kW peak: trip bit 12") << 369 << 234 << (1 << 12) << 19 << false << 1.0;
    QTest::newRow("369 not at bit 11") << 369 << 234 << (1 << 11) << 19 << false << 0.0;
    QTest::newRow("34 AF kW peak: alarm bit 11") << 34 << 210 << (1 << 11) << 19 << false << 1.0;
    QTest::newRow("34 not at bit 12") << 34 << 210 << (1 << 12) << 19 << false << 0.0;
    // Raw 2 sets bit 1 of offset 150, which both items 276 and 436 read.
    QTest::newRow("276 masked trip") << 276 << 150 << 2 << 19 << false << 1.0;
    QTest::newRow("436 same bit as 276") << 436 << 150 << 2 << 19 << false << 1.0;
    // Item 100 is taken from the alarm LED alone: a zero word with the LED lit reads 1, and a full
    // word with the LED off reads 0.
    QTest::newRow("100 alarm indicator lit") << 100 << 204 << 0 << 19 << true << 1.0;
    QTest::newRow("100 follows the indicator only") << 100 << 204 << 0xFFFF << 19 << false << 0.0;
    // Items 112 and 27 read 0 even with every bit set and the LED lit, and index 606 is one past
    // the last item.
    QTest::newRow("112 no source") << 112 << 92 << 0xFFFF << 19 << true << 0.0;
    QTest::newRow("27 no source") << 27 << 204 << 0xFFFF << 19 << true << 0.0;
    QTest::newRow("606 out of range") << 606 << 4 << 0xFFFF << 19 << true << 0.0;
}

void TestRecItems::values()
{
    QFETCH(int, item);
    QFETCH(int, offset);
    QFETCH(int, raw);
    QFETCH(int, productId);
    QFETCH(bool, alarmLed);
    QFETCH(double, expected);
    TRegisterImage img;
    // Offset 13 holds the one-byte thermal field, so it is written as a byte; every other case
    // writes a word.
    if (offset == 13)
        img.setU8(13, uint8_t(raw));
    else
        img.setU16(std::size_t(offset), uint16_t(raw));
    const double v = RecItems::value(item, {img, uint16_t(productId), alarmLed});
    // The failure message prints the value to 12 significant digits so that near misses show up.
    QVERIFY2(std::abs(v - expected) < 1e-9, qPrintable(QString::number(v, 'g', 12)));
}

QTEST_GUILESS_MAIN(TestRecItems)
#include "tst_recitems.moc"
