// Event and fault records as grid rows, and the export file: record bytes in, texts out.
#include <QtTest>

#include "core/recordrows.h"

using namespace qv::records;

namespace {

// Writes the low byte first, the order the records use for every word (recordFields checks this).
void putWord(uint8_t* p, int offset, uint16_t v)
{
    p[offset] = uint8_t(v & 0xFF);
    p[offset + 1] = uint8_t(v >> 8);
}

using Bits = QList<QPair<int, int>>;

// Twelve flag words with the given (word, bit) pairs set.
RecordFlagWords flags(const Bits& bits)
{
    // Starts from twelve zero words and ORs each bit in, so several bits in one word add up.
    RecordFlagWords w{};
    for (const auto& [word, bit] : bits)
        w[std::size_t(word)] = uint16_t(w[std::size_t(word)] | (1u << bit));
    return w;
}

// Builds a record from raw bytes through setRecordBytes, passing the buffer's length along.
template <typename Record>
Record fromBytes(const QByteArray& bytes)
{
    Record r;
    setRecordBytes(r, reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    return r;
}

} // namespace

class TestRecordRows : public QObject {
    Q_OBJECT
private slots:
    // Whole event rows: stamp, event type, both flag columns and the five counters.
    void eventRows_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("cells");
        // A zero record gives a zero date and time, type 0 as "Unknown 0", and a single space in
        // each empty flag column.
        QTest::newRow("all zero") << QByteArray(68, '\0') << 1
                                  << QStringList{"1", "00/00/00", "00:00:00.00", "Unknown 0", " ", " ", "0", "0", "0",
                                                 "0", "0"};
        QByteArray r(68, '\0');
        auto* p = reinterpret_cast<uint8_t*>(r.data());
        // The stamp bytes are day, month, year, an unused byte, hundredths, seconds, minutes and
        // hours, so {7,3,24,99,7,41,5,9} shows as 07/03/24 and 09:05:41.07, and the 99 is never
        // shown.
        const uint8_t stamp[8] = {7, 3, 24, 99, 7, 41, 5, 9};
        std::copy(stamp, stamp + 8, p);
        putWord(p, 8, 0x0003);            // alarm: overload, load unbalance
        // Twelve alarm words start at byte 8, so trip words start at byte 32 and trip word 2 is at
        // byte 36.
        putWord(p, 32 + 2 * 2, 0x3000);   // trip word 2 bits 12 and 13
        // The five counters follow the trip words at bytes 56 to 64; 65535 prints unsigned.
        putWord(p, 56, 1000);
        putWord(p, 58, 123);
        putWord(p, 60, 400);
        putWord(p, 62, 65535);
        putWord(p, 64, 7);
        // Event type 0x8001 is the simulation bit 0x8000 plus code 1, "Power up".
        putWord(p, 66, 0x8001);
        QTest::newRow("every column") << r << 940
                                      << QStringList{"940", "07/03/24", "09:05:41.07", "Simulated & Power up",
                                                     "Overload, Load unbalance", "Volt. THD mag., Volt. THD per.",
                                                     "1000", "123", "400", "65535", "7"};
        QByteArray wide(68, '\0');
        // Fields are padded to two digits but never cut, so year 124, minutes 200 and hundredths
        // 100 print in full.
        const uint8_t big[8] = {1, 2, 124, 0, 100, 59, 200, 23};
        std::copy(big, big + 8, reinterpret_cast<uint8_t*>(wide.data()));
        QTest::newRow("three-digit bytes") << wide << 2
                                           << QStringList{"2", "01/02/124", "23:200:59.100", "Unknown 0", " ", " ",
                                                          "0", "0", "0", "0", "0"};
    }
    void eventRows()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, number);
        QFETCH(QStringList, cells);
        QCOMPARE(eventRow(uint16_t(number), fromBytes<TEventRecord>(record)), cells);
    }

    // Every field of both records at its byte, low byte first, and the bytes back unchanged.
    void recordFields()
    {
        // Byte i holds i + 1, so each field's value shows where it sits: AlarmFlags[0] comes from
        // bytes 8 and 9 (values 9 and 10), giving 0x0A09.
        QByteArray e(68, '\0');
        for (int i = 0; i < 68; ++i)
            e[i] = char(i + 1);
        const auto ev = fromBytes<TEventRecord>(e);
        using Ints = QList<int>;
        QCOMPARE((Ints{ev.Day, ev.Month, ev.Year, ev.NotUsed3, ev.Hundredths, ev.Seconds, ev.Minutes, ev.Hours}),
                 (Ints{1, 2, 3, 4, 5, 6, 7, 8}));
        QCOMPARE(int(ev.AlarmFlags[0]), 0x0A09);
        QCOMPARE(int(ev.AlarmFlags[11]), 0x201F);
        QCOMPARE(int(ev.TripFlags[0]), 0x2221);
        QCOMPARE(int(ev.TripFlags[11]), 0x3837);
        QCOMPARE((Ints{ev.RunningHours, ev.MaximumLoad, ev.MinimumVoltage, ev.TimeToClear, ev.RecuringCounter,
                       ev.EventType}),
                 (Ints{0x3A39, 0x3C3B, 0x3E3D, 0x403F, 0x4241, 0x4443}));
        // Serializing the record gives back the same 68 bytes.
        const auto eb = recordBytes(ev);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(eb.data()), qsizetype(eb.size())), e);

        // The fault record is 43 bytes: the same eight-byte stamp, trip words only from byte 8,
        // counters from byte 32, and NotUsed42 as the last byte.
        QByteArray f = e.left(43);
        const auto fr = fromBytes<TFaultRecord>(f);
        QCOMPARE((Ints{fr.Day, fr.Year, fr.Minutes, fr.Hours}), (Ints{1, 3, 7, 8}));
        QCOMPARE(int(fr.TripFlags[0]), 0x0A09);
        QCOMPARE(int(fr.TripFlags[11]), 0x201F);
        QCOMPARE((Ints{fr.RunningHours, fr.MaximumLoad, fr.MinimumVoltage, fr.TimeToClear, fr.RecuringCounter}),
                 (Ints{0x2221, 0x2423, 0x2625, 0x2827, 0x2A29}));
        QCOMPARE(int(fr.NotUsed42), 43);
        const auto fb = recordBytes(fr);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(fb.data()), qsizetype(fb.size())), f);
    }

    void faultRows_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("cells");
        // A fault row has no event type and one flag column, and its first cell is the number
        // passed in.
        QTest::newRow("all zero") << QByteArray(43, '\0')
                                  << QStringList{"3", "00/00/00", "00:00:00.00", " ", "0", "0", "0", "0", "0"};
        QByteArray r(43, '\0');
        auto* p = reinterpret_cast<uint8_t*>(r.data());
        // Stamp {28,12,26,0,99,0,59,0} is day 28, month 12, year 26, hundredths 99, seconds 0,
        // minutes 59 and hours 0, so the time reads 00:59:00.99.
        const uint8_t stamp[8] = {28, 12, 26, 0, 99, 0, 59, 0};
        std::copy(stamp, stamp + 8, p);
        putWord(p, 8, 0x0001);           // trip word 0 bit 0
        // Trip word 11 starts at 8 + 22 = byte 30.
        putWord(p, 8 + 2 * 11, 0x8000);  // trip word 11 bit 15
        putWord(p, 32, 2001);
        putWord(p, 34, 101);
        putWord(p, 36, 399);
        putWord(p, 38, 10);
        putWord(p, 40, 3);
        // Byte 42 is set to show that it does not reach any cell.
        p[42] = 0xEE;                    // not part of any cell
        QTest::newRow("every column") << r
                                      << QStringList{"3", "28/12/26", "00:59:00.99", "Overload, ANSI77U Ch8", "2001",
                                                     "101", "399", "10", "3"};
    }
    void faultRows()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, cells);
        QCOMPARE(faultRow(3, fromBytes<TFaultRecord>(record)), cells);
    }

    // One code of every family of event codes, the gaps between them and the simulation bit.
    void eventTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        // Codes between the named families, and codes past them, read "Unknown N"; bit 15 adds
        // "Simulated & " in front of the text for the lower bits, while 0x7FFF, without that bit,
        // stays unknown.
        const QList<QPair<int, const char*>> cases{
            {1, "Power up"}, {6, "Trip"}, {7, "Unknown 7"}, {8, "Emergency stop"}, {9, "Setting CRC"},
            {10, "FE change setting"}, {15, "FE changed calibration"}, {16, "Unknown 16"},
            {30, "GOT changed settings"}, {33, "GOT illegal access"}, {50, "Int comms. changed settings"},
            {53, "Int comms. reset faults"}, {54, "Int comms. changed RTC"}, {70, "Ext comms. changed settings"},
            {74, "Ext comms. changed RTC"}, {90, "Pre start warning start"}, {93, "Feedback reverse detected"},
            {97, "Local interlock detected"}, {105, "Remote reverse fast start detected"},
            {107, "Starter source changed"}, {108, "External memory downloaded"}, {109, "Unknown 109"},
            {110, "Auto forward fast start detected"}, {115, "Auto reverse fast start detected"},
            {116, "Unknown 116"}, {0, "Unknown 0"}, {0x7FFF, "Unknown 32767"}, {0x8001, "Simulated & Power up"},
            {0x8000, "Simulated & Unknown 0"}, {0x8007, "Simulated & Unknown 7"},
            {0x8000 | 112, "Simulated & Auto stop detected"}};
        for (const auto& [type, text] : cases)
            QTest::newRow(qPrintable(QString::number(type))) << type << QString::fromLatin1(text);
    }
    void eventTypes()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QCOMPARE(eventTypeText(uint16_t(type)), text);
    }

    // One bit at a time, in both columns: every word, the named functions and the
    // placeholders, which differ between the alarm and the trip column.
    void flagBits_data()
    {
        QTest::addColumn<int>("word");
        QTest::addColumn<int>("bit");
        QTest::addColumn<QString>("alarm");
        QTest::addColumn<QString>("trip");
        // Named bits read the same in both columns; unnamed bits get placeholders whose exact
        // spelling is given case by case here.
        const QList<std::tuple<int, int, const char*, const char*>> cases{
            {0, 5, "Load zer. seq.", "Load zer. seq."}, {0, 6, "AF00 bit06", "TF00 bit06"},
            {0, 13, "Unauth. load", "Unauth. load"}, {0, 15, "AF00 bit15", "TF00 bit15"},
            {1, 0, "AF01 bit00", "TF01 bit00"}, {1, 12, "kW demand exceeded", "kW demand exceeded"},
            {1, 15, "Load demand exceeded", "Load demand exceeded"}, {2, 7, "ROFOC", "ROFOC"},
            {2, 9, "AF02_bit09", "TF02_bit09"}, {2, 12, "Volt. THD mag.", "Volt. THD mag."},
            {2, 13, "Volt. THD per.", "Volt. THD per."}, {3, 9, "Voltage not present", "Voltage not present"},
            {3, 10, "AF03_bit10", "TF03_bit10"}, {3, 11, "kW peak demand", "kW peak demand"},
            {3, 14, "Load peak demand", "Load peak demand"}, {3, 15, "AF03_bit15", "TF03_bit15"},
            {4, 4, "Insulation", "Insulation"}, {4, 12, "TA04_bit12", "TF04_bit12"},
            {5, 1, "Speed switch 02", "Speed switch 02"}, {5, 2, "AF05_bit02", "TF05_bit02"},
            {6, 5, "4 to 20mA dis.", "4 to 20mA dis."}, {6, 10, "TF06_bit10", "TF06_bit10"},
            {6, 15, "RTD 08 dis.", "RTD 08 dis."}, {7, 7, "Ana Out. 2 low", "Ana Out. 2 low"},
            {7, 8, "RTD 01 high", "RTD 01 high"}, {7, 15, "RTD 04 low", "RTD 04 low"},
            {8, 0, "RTD 05 high", "RTD 05 high"}, {8, 15, "RTD 12 low", "RTD 12 low"},
            {9, 3, "System error", "System error"}, {9, 7, "Custom trip 4", "Custom trip 4"},
            {9, 8, "AF09_bit08", "TF09_bit08"}, {10, 0, "AF10_bit00", "TF10_bit00"},
            {10, 15, "AF10_bit15", "TF10_bit15"}, {11, 0, "ANSI77O Ch1", "ANSI77O Ch1"},
            {11, 7, "ANSI77U Ch4", "ANSI77U Ch4"}, {11, 15, "ANSI77U Ch8", "ANSI77U Ch8"}};
        for (const auto& [w, b, a, t] : cases)
            QTest::newRow(qPrintable(QStringLiteral("w%1 b%2").arg(w).arg(b))) << w << b << QString(a) << QString(t);
    }
    void flagBits()
    {
        QFETCH(int, word);
        QFETCH(int, bit);
        QFETCH(QString, alarm);
        QFETCH(QString, trip);
        // Exactly one bit is set for each row.
        const auto w = flags({qMakePair(word, bit)});
        QCOMPARE(flagText(w, FlagColumn::Alarm), alarm);
        QCOMPARE(flagText(w, FlagColumn::Trip), trip);
    }

    // Several bits: word and bit order, the final separator, and the cut of long texts.
    void flagLists_data()
    {
        QTest::addColumn<Bits>("bits");
        QTest::addColumn<QString>("alarm");
        QTest::newRow("none") << Bits{} << " ";
        // The bits are given out of order; the text lists word 0 bits 0 and 1, then word 6 bit 14,
        // then word 11 bit 15, joined by ", ".
        QTest::newRow("order by word then bit")
            << Bits{{11, 15}, {0, 1}, {0, 0}, {6, 14}} << "Overload, Load unbalance, Emergency stop, ANSI77U Ch8";
        // Word 0 all set: 228 characters, cut to the first 90.
        Bits all;
        // The cut falls mid-name: five names with their separators fill 77 characters, and the
        // next 13 characters reach 90.
        for (int b = 0; b < 16; ++b)
            all << qMakePair(0, b);
        QTest::newRow("word 0 full") << all
                                     << "Overload, Load unbalance, Load single phase, Load pos. seq., Load neg. seq., "
                                        "Load zer. seq";
        // Seven 12-character placeholders and one 18-character name: exactly 100, kept whole.
        Bits hundred{{6, 4}};
        QString text;
        for (int b = 0; b < 7; ++b) {
            hundred << qMakePair(1, b);
            text += QStringLiteral("AF01 bit%1, ").arg(b, 2, 10, QChar('0'));
        }
        QTest::newRow("100 kept") << hundred << text + "Int. comms. dis.";
        // One character more: 101, cut to 90.
        Bits hundredOne = hundred;
        // Swapping in word 0 bit 2 puts "Load single phase, " (19 characters) in front of the
        // seven placeholders, and the list becomes 19 + 84 - 2 = 101 characters, over the limit.
        hundredOne.first() = qMakePair(0, 2);
        QTest::newRow("101 cut") << hundredOne << ("Load single phase, " + text).left(90);
    }
    void flagLists()
    {
        QFETCH(Bits, bits);
        QFETCH(QString, alarm);
        QCOMPARE(flagText(flags(bits), FlagColumn::Alarm), alarm);
    }

    // The export: header block, blank line, titles and rows, each cell closed by a tab.
    void exportFileBytes()
    {
        // Each header line is a label, " : ", a tab and the value, ending in CRLF; the relay date
        // and time are joined by a space.
        RecordExportFile h;
        h.productId = 21;
        h.serialNumber = "00123456";
        h.unitId = "PUMP-7";
        h.unitDescription = "Main feed";
        h.relayDate = "05d11m26y";
        h.relayTime = "14h07m09s";
        // The PC stamp is written day, month and two-digit year, then hours, minutes and seconds,
        // each followed by its letter: 10d12m26y 03h46m21s.
        h.pcNow = QDateTime(QDate(2026, 12, 10), QTime(3, 46, 21));
        h.lines = {{"Number", "Trip flag"}, {"1", "Overload"}, {"", ""}};
        // A line holding one space ends the header; after it, every cell, empty ones too, is
        // followed by a tab before the CRLF.
        const QByteArray expected = "Product : \tQuorvan\r\n"
                                    "Device ID : \t21\r\n"
                                    "Device seriaal number : \t00123456\r\n"
                                    "Quorvan ID : \tPUMP-7\r\n"
                                    "Quorvan description : \tMain feed\r\n"
                                    "Quorvan date and time : \t05d11m26y 14h07m09s\r\n"
                                    "PC date and time : \t10d12m26y 03h46m21s\r\n"
                                    " \r\n"
                                    "Number\tTrip flag\t\r\n"
                                    "1\tOverload\t\r\n"
                                    "\t\t\r\n";
        QCOMPARE(h.bytes(), expected);
        // Year 2000 prints as 00, and single digits are padded to two.
        QCOMPARE(pcStampText(QDateTime(QDate(2000, 1, 2), QTime(23, 0, 5))), QString("02d01m00y 23h00m05s"));
    }

    void titles()
    {
        // Index 10 is the last of the eleven event cells, and index 3 is the fourth fault cell,
        // the one that holds the trip flags.
        QCOMPARE(eventTitles().size(), EventColumns);
        QCOMPARE(faultTitles().size(), FaultColumns);
        QCOMPARE(eventTitles().at(10), QString("Recuring counter"));
        QCOMPARE(faultTitles().at(3), QString("Trip flag"));
    }
};

QTEST_MAIN(TestRecordRows)
#include "tst_recordrows.moc"
