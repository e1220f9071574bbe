// The live register map: each field read from image bytes and shown by its rule, for the
// relay models the rules tell apart.
#include <QHash>
#include <QTest>

#include "core/livemap.h"

namespace M = ActValRegisterMap;

namespace {

// Maps each row's field name to its register-map field, so the data tables can name fields by
// string; the static table is built once, on the first call.
const QHash<QString, M::Field>& fields()
{
    static const QHash<QString, M::Field> f = {
        {"HighestLoad", M::HighestLoad},
        {"LoadIL1", M::LoadIL1},
        {"AngleVL1toVL2", M::AngleVL1toVL2},
        {"CurrentUnbalance", M::CurrentUnbalance},
        {"ThermalCapLeft", M::ThermalCapLeft},
        {"VoltageVL1", M::VoltageVL1},
        {"HighestPhaseVoltage", M::HighestPhaseVoltage},
        {"HighestLineVoltage", M::HighestLineVoltage},
        {"LineFrequency", M::LineFrequency},
        {"PowerFactor", M::PowerFactor},
        {"AnaIn1", M::AnaIn1},
        {"FirmwareRevision", M::FirmwareRevision},
        {"SerialNumber", M::SerialNumber},
        {"ThdCurrentMag", M::ThdCurrentMag},
        {"StatLoadRunHours", M::StatLoadRunHours},
        {"StatDispPfMax", M::StatDispPfMax},
        {"StatKwDem", M::StatKwDem},
    };
    return f;
}

// Builds a byte array from small integers, each cut to one char, for writing raw image bytes in
// data rows.
QByteArray bytes(std::initializer_list<int> b)
{
    QByteArray a;
    for (int v : b)
        a.append(char(v));
    return a;
}

// Writes the low byte first: 1234 (0x04D2) becomes 0xD2 then 0x04, the order the 16-bit fields are
// expected to read.
QByteArray le16(int v) { return bytes({v & 0xFF, (v >> 8) & 0xFF}); }

} // namespace

// Checks how each kind of field is read from the register image and shown as text, and the RTD,
// summary-state and spectrum helpers.
class TestLiveMap : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the field's bytes, the model id and VT level the text depends on, and the
    // exact string expected.
    void text_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("vt");
        QTest::addColumn<QString>("expected");
        // Rule A: one decimal from model 21 on.
        QTest::newRow("rule A model 20") << "LoadIL1" << le16(1234) << 20 << 0 << "1234";
        // 1234 at model 21 is read as tenths, so it shows as 123.4; models below 21 and id 0 show
        // the whole number.
        QTest::newRow("rule A model 21") << "LoadIL1" << le16(1234) << 21 << 0 << "123.4";
        QTest::newRow("rule A before identification") << "HighestLoad" << le16(1234) << 0 << 0 << "1234";
        QTest::newRow("rule A angle, model 21, any VT level") << "AngleVL1toVL2" << le16(1200) << 21 << 9000 << "120.0";
        // Rule B: one decimal only below VT level 8000 on model 21.
        QTest::newRow("rule B VT 8000") << "VoltageVL1" << le16(2300) << 21 << 8000 << "2300";
        QTest::newRow("rule B VT 7999") << "VoltageVL1" << le16(2300) << 21 << 7999 << "230.0";
        QTest::newRow("rule B model 20") << "VoltageVL1" << le16(2300) << 20 << 0 << "2300";
        QTest::newRow("rule B phase form of the highest") << "HighestPhaseVoltage" << le16(2300) << 21 << 0 << "230.0";
        // The line form: times 1.7321.
        QTest::newRow("line integer") << "HighestLineVoltage" << le16(400) << 20 << 0 << "693";
        QTest::newRow("line one decimal") << "HighestLineVoltage" << le16(400) << 21 << 0 << "69.3";
        // 5000 × 1.7321 = 8660.5 lands exactly half way and the expected text is 8660; 15000 ×
        // 1.7321 = 25981.5 is expected as 25982.
        QTest::newRow("line tie to even, down") << "HighestLineVoltage" << le16(5000) << 19 << 0 << "8660";
        QTest::newRow("line tie to even, up") << "HighestLineVoltage" << le16(15000) << 19 << 0 << "25982";
        QTest::newRow("line one decimal tie") << "HighestLineVoltage" << le16(5000) << 21 << 0 << "866.1";
        // 45000 × 1.7321 = 77944.5, which the row expects as 77944 with no wrap to 16 bits.
        QTest::newRow("line above 16 bits, not folded") << "HighestLineVoltage" << le16(45000) << 19 << 0 << "77944";
        QTest::newRow("line of the largest word") << "HighestLineVoltage" << le16(65535) << 19 << 0 << "113513";
        QTest::newRow("line one decimal of the largest word") << "HighestLineVoltage" << le16(65535) << 21 << 0
                                                              << "11351.3";
        // Thermal capacity used.
        QTest::newRow("TC left 0") << "ThermalCapLeft" << bytes({0}) << 19 << 0 << "100";
        QTest::newRow("TC left 100") << "ThermalCapLeft" << bytes({100}) << 19 << 0 << "0";
        QTest::newRow("TC left 101, not folded") << "ThermalCapLeft" << bytes({101}) << 19 << 0 << "-1";
        QTest::newRow("TC left 255") << "ThermalCapLeft" << bytes({255}) << 19 << 0 << "-155";
        // Plain scales.
        QTest::newRow("raw byte") << "CurrentUnbalance" << bytes({255}) << 21 << 0 << "255";
        QTest::newRow("tenths") << "LineFrequency" << le16(500) << 19 << 0 << "50.0";
        QTest::newRow("hundredths") << "PowerFactor" << le16(100) << 19 << 0 << "1.00";
        // The byte is read in tenths, so 200 shows as 20.0.
        QTest::newRow("analogue input 20 mA") << "AnaIn1" << bytes({200}) << 19 << 0 << "20.0";
        // Identity.
        QTest::newRow("revision 0") << "FirmwareRevision" << bytes({0}) << 19 << 0 << "00a";
        QTest::newRow("revision 0x12") << "FirmwareRevision" << bytes({0x12}) << 19 << 0 << "01c";
        QTest::newRow("revision 0xFF") << "FirmwareRevision" << bytes({0xFF}) << 19 << 0 << "15p";
        // The four bytes are read low first: 0x3039 is 12345, padded to eight digits; 0x3B9ACA00
        // is 1000000000 and keeps all ten digits.
        QTest::newRow("serial 12345") << "SerialNumber" << bytes({0x39, 0x30, 0, 0}) << 19 << 0 << "00012345";
        QTest::newRow("serial zero") << "SerialNumber" << bytes({0, 0, 0, 0}) << 19 << 0 << "00000000";
        QTest::newRow("serial nine digits") << "SerialNumber" << bytes({0x00, 0xCA, 0x9A, 0x3B}) << 19 << 0
                                            << "1000000000";
        // 32-bit values: all four bytes count, the value is signed.
        QTest::newRow("stat 1,000,000") << "StatLoadRunHours" << bytes({0x40, 0x42, 0x0F, 0x00}) << 19 << 0
                                        << "100000.0";
        // 0x00012710 is 75536; the third byte adds 65536, so a read of only two bytes would give
        // 1000.0 instead of 7553.6.
        QTest::newRow("stat 75,536") << "StatLoadRunHours" << bytes({0x10, 0x27, 0x01, 0x00}) << 19 << 0 << "7553.6";
        // 0xFFFFFFFB is -5 as a signed 32-bit value, which in tenths is -0.5.
        QTest::newRow("stat negative") << "StatKwDem" << bytes({0xFB, 0xFF, 0xFF, 0xFF}) << 19 << 0 << "-0.5";
        QTest::newRow("THD magnitude") << "ThdCurrentMag" << bytes({0x39, 0x30, 0, 0}) << 19 << 0 << "1234.5";
        QTest::newRow("stat byte hundredths") << "StatDispPfMax" << bytes({87}) << 19 << 0 << "0.87";
    }
    // Writes the row's bytes at the field's offset and compares the text the map produces.
    void text()
    {
        QFETCH(QString, field);
        QFETCH(QByteArray, image);
        QFETCH(int, productId);
        QFETCH(int, vt);
        QFETCH(QString, expected);
        QVERIFY2(fields().contains(field), qPrintable(field));
        const M::Field f = fields().value(field);
        TRegisterImage img;
        // Neighbouring bytes set, so a field that reads too wide shows it.
        img.bytes.fill(0xA5);
        for (int i = 0; i < image.size(); ++i)
            img[f.offset + std::size_t(i)] = uint8_t(image[i]);
        QCOMPARE(M::text(img, f, {uint16_t(productId), uint16_t(vt)}), expected);
    }

    // Type indexes 0, 1 and -1 expect the byte minus 30 in DegC; 2 and 3 expect the byte times 10
    // in Ohm.
    void rtd_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("unit");
        QTest::newRow("PT100 byte 0") << 0 << 0 << "-30" << "DegC";
        QTest::newRow("PT1000 byte 255") << 255 << 1 << "225" << "DegC";
        // Index -1 is expected to act like the first two types: 25 - 30 gives -5 DegC.
        QTest::newRow("no type chosen") << 25 << -1 << "-5" << "DegC";
        QTest::newRow("PTC byte 0") << 0 << 2 << "0" << "Ohm";
        QTest::newRow("PTC byte 25") << 25 << 2 << "250" << "Ohm";
        QTest::newRow("NTC byte 255") << 255 << 3 << "2550" << "Ohm";
    }
    void rtd()
    {
        QFETCH(int, byte);
        QFETCH(int, typeIndex);
        QFETCH(QString, text);
        QFETCH(QString, unit);
        QCOMPARE(M::rtdText(uint8_t(byte), typeIndex), text);
        QCOMPARE(QString::fromLatin1(M::rtdUnit(typeIndex)), unit);
    }

    // The summary states count every byte of the twelve words of their kind, word 11 of
    // the trip words (poll 2) and words without functions included.
    void summaryStates_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("trip");
        QTest::newRow("nothing set") << -1 << false << false;
        QTest::newRow("last byte of alarm word 11") << 227 << true << false;
        QTest::newRow("first byte of alarm word 0") << 204 << true << false;
        QTest::newRow("alarm word 10") << 224 << true << false;
        QTest::newRow("last byte of trip word 11") << 251 << false << true;
        QTest::newRow("first byte of trip word 0") << 228 << false << true;
        // Byte 190 lies below the alarm words and byte 252 just past the trip words, so neither
        // state may turn on.
        QTest::newRow("warning words only") << 190 << false << false;
        QTest::newRow("byte after the trip words") << 252 << false << false;
    }
    // Sets at most one byte to 0x01, then checks that only the expected summary states report it.
    void summaryStates()
    {
        QFETCH(int, offset);
        QFETCH(bool, alarm);
        QFETCH(bool, trip);
        TRegisterImage img;
        if (offset >= 0)
            img[std::size_t(offset)] = 0x01;
        QCOMPARE(M::anyAlarm(img), alarm);
        QCOMPARE(M::anyTrip(img), trip);
    }

    // IL1 bars start at byte 524, one word each, so bar 9 is at 524 + 18; each bar is the word's
    // low byte, 0x32 = 50 and 0x07 = 7, with the high byte ignored.
    void spectrumBarTakesTheLowByte()
    {
        TRegisterImage img;
        img.setU16(524, 0x0132);
        img.setU16(524 + 18, 0xFF07);
        QCOMPARE(int(M::spectrumBar(img, M::SpectrumIL1, 0)), 50);
        QCOMPARE(int(M::spectrumBar(img, M::SpectrumIL1, 9)), 7);
        // VL3 bars start at byte 844; 0x0063 gives 99.
        img.setU16(844, 0x0063);
        QCOMPARE(int(M::spectrumBar(img, M::SpectrumVL3, 0)), 99);
    }

    // Every named field lies inside the range its poll fills.
    void fieldsLieInsideThePolls()
    {
        struct Range { int from, to; };
        // The bounds are inclusive byte offsets of the four poll ranges.
        const Range polls[] = {{0, 249}, {250, 395}, {500, 907}, {2000, 2259}};
        for (const M::Field& f : M::allFields()) {
            const int width = f.width == M::Width::U8 ? 1 : f.width == M::Width::U16 ? 2 : 4;
            // A spectrum field takes 64 bytes from its offset; any other field ends at offset plus
            // its width minus one.
            const int last = f.scale == M::Scale::Spectrum ? f.offset + 63 : f.offset + width - 1;
            bool inside = false;
            for (const Range& p : polls)
                inside = inside || (f.offset >= p.from && last <= p.to);
            QVERIFY2(inside, f.name);
        }
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestLiveMap)
#include "tst_livemap.moc"
