// The report builder without a window: line widths and frames on extreme and random images,
// the protection chapter's shape, flag totals, a bit walk over the protection bytes, the
// edge cases of the value formats and the page model of the printout.
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include "core/lookuptable.h"
#include "core/report.h"

namespace {

// Length of the report when neither chapter has a module: every communication chapter still gives
// its ten lines. A module type adds its lines from ModuleLines, so PROFINET (4) internally and
// Modbus/TCP (3) externally give 1286 + 100 + 96 = 1482, as commsChapterLengths expects.
constexpr int NoModuleLines = 1286;
// Lines a communication chapter adds to its ten for module types 0 to 4 (others count as 0).
constexpr int ModuleLines[] = {0, 86, 88, 96, 100};
// Any type above 4 adds nothing, including the 0xFF of an all-ones image: moduleLines(255) is 0,
// moduleLines(3) is 96.
int moduleLines(uint8_t type) { return type <= 4 ? ModuleLines[type] : 0; }

// The three register images the report reads. The tests put settings in r10, revision and serial
// in r04, and the communication module's MAC, revision and status in r03.
struct Images {
    TRegisterImage r10, r04, r03;
};

// A lookup table full of edge cases. The input signal column has 40 names, with a 60-character
// name at code 7 and a tab at code 9. The other three columns have 20 names each, with a
// 40-character name at code 7 and an empty name at code 8. The value tests rely on these codes to
// check cutting, blanking and empty names.
LookupTable names()
{
    LookupTable t;
    QStringList col1;
    for (int i = 0; i < 40; ++i)
        col1 << QStringLiteral("Signal %1").arg(i);
    col1[7] = QString(60, QLatin1Char('N')); // a name longer than every cut
    col1[9] = QStringLiteral("Tab\there");
    t.setColumn(LookUpColInpSig, col1);
    for (int c : {LookUpColAnaInp, LookUpColConfBits, LookUpColConfWords}) {
        QStringList names;
        for (int i = 0; i < 20; ++i)
            names << QStringLiteral("Name %1.%2").arg(c).arg(i);
        names[7] = QString(40, QLatin1Char('W'));
        names[8] = QString(); // a code without a name
        t.setColumn(c, names);
    }
    return t;
}

// Builds with a fixed timestamp, so the title block's date line is the same in every build and the
// bit walk can compare whole lines.
QStringList build(const Images& im, const LookupTable& t, const QString& caption = {})
{
    const report::Input in{im.r10, im.r04, im.r03, t, QDateTime(QDate(2026, 3, 7), QTime(9, 5)), caption};
    return report::build(in);
}

// Sets every byte of all three images. The module type bytes at 8000 and 9000 are set as well, so
// 0xFF means no module.
void fill(Images& im, uint8_t v)
{
    im.r10.bytes.fill(v);
    im.r04.bytes.fill(v);
    im.r03.bytes.fill(v);
}

// A seeded generator gives the same images for the same seed on each run, so a failing random row
// can be repeated. bounded(256) yields 0 to 255.
void randomize(Images& im, quint32 seed)
{
    QRandomGenerator g(seed);
    for (TRegisterImage* img : {&im.r10, &im.r04, &im.r03})
        for (auto& b : img->bytes)
            b = uint8_t(g.bounded(256));
}

// Counts matches over all lines. The \b boundaries keep a word from matching inside a longer word.
// A word ending in a blank is matched without boundaries, because \b after the blank would need a
// word character next, and "Inv. " followed by an empty name would then be missed.
int count(const QStringList& lines, const QString& word)
{
    // Whole words; "Inv. " is a prefix ending in a blank.
    const QRegularExpression re(word.endsWith(QLatin1Char(' '))
                                    ? QRegularExpression::escape(word)
                                    : QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)));
    // QString::count with a regular expression counts the matches in one line. The sum covers
    // every line of the report.
    int n = 0;
    for (const QString& l : lines)
        n += int(l.count(re));
    return n;
}

// Images from a setup text: "r10", "r04" or "r03" picks an image, then an offset (a token of
// more than two characters, or the first after the image) and hexadecimal bytes from there.
Images imagesFrom(const QString& setup)
{
    // Images start as default-constructed, so an empty setup, as in the date row, builds from them
    // unchanged.
    Images im;
    TRegisterImage* img = nullptr;
    int off = -1;
    // Example: "r10 6000 02 6008 6E 78 0A 14" writes 0x02 at 6000, then takes 6008 as a new offset
    // (more than two characters) and writes 6E 78 0A 14 at 6008 to 6011. An offset of one or two
    // digits is read as an offset only as the first token after an image name, as in "r10 2 07".
    for (const QString& tok : setup.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (tok == "r10" || tok == "r04" || tok == "r03") {
            img = tok == "r10" ? &im.r10 : tok == "r04" ? &im.r04 : &im.r03;
            // A new image name resets the offset, so the next token is read as an offset even if
            // it is short.
            off = -1;
        } else if (off < 0 || tok.size() > 2) {
            // Every setup here starts with an image name, so img is set before the first byte is
            // written.
            off = tok.toInt();
        } else {
            (*img)[off++] = uint8_t(tok.toUInt(nullptr, 16));
        }
    }
    return im;
}

// The text at a report line (counted from 1, as the chapter tables count them) and column.
QString at(const QStringList& lines, int line, int col, int len)
{
    // Line counts from 1 and col from 0. mid() returns whatever part of len lies within the line.
    return lines.at(line - 1).mid(col, len);
}

// The compiled ranges the report prints.
bool compiledByte(int b)
{
    // The byte ranges the report prints. Byte 0 is included, and 18589 is the highest, which is
    // why bitWalk stops below 18600.
    return b <= 471 || (b >= 2000 && b <= 2223) || (b >= 4000 && b <= 4087) || (b >= 6000 && b <= 6239) ||
           (b >= 8000 && b <= 8497) || (b >= 9000 && b <= 9497) || (b >= 10000 && b <= 10079) ||
           (b >= 12016 && b <= 12155) || (b >= 18002 && b <= 18589);
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    // Kind 0 builds from default images, kind 1 from all 0xFF, and kinds 101 to 105 from random
    // images seeded with the kind itself.
    void everyLineFitsItsFrame_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("zeros") << 0;
        QTest::newRow("all ones") << 1;
        for (int s = 1; s <= 5; ++s)
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(s))) << 100 + s;
    }
    // Checks every line's width, frame and characters, then finds each chapter banner at the line
    // the report's layout gives it.
    void everyLineFitsItsFrame()
    {
        QFETCH(int, kind);
        Images im;
        if (kind == 1)
            fill(im, 0xFF);
        else if (kind > 1)
            randomize(im, quint32(kind));
        const LookupTable t = names();
        // The 120-character caption is longer than the 85 columns a caption may take, so the cut
        // is exercised too.
        const QStringList lines = build(im, t, QString(120, QLatin1Char('x')));
        // With random images these bytes can hold any value, and a type above 4 adds no lines. The
        // expected length and the banner positions below follow the values actually drawn.
        const int internal = moduleLines(im.r10[8000]), external = moduleLines(im.r10[9000]);
        QCOMPARE(lines.size(), NoModuleLines + internal + external);
        for (int i = 0; i < lines.size(); ++i) {
            const QString& l = lines[i];
            // Each line must be exactly LineWidth characters. The message carries the line,
            // counted from 1, and its text.
            QVERIFY2(l.size() == report::LineWidth, qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(l)));
            // A line that opens with a frame bar must close with one, so no value may push the
            // right edge out.
            if (l.startsWith(QLatin1Char('|')))
                QVERIFY2(l.endsWith(QLatin1Char('|')), qPrintable(QStringLiteral("line %1 lost its frame").arg(i + 1)));
            // Rejects C0 controls below 0x20, DEL and the C1 range 0x7F to 0x9F. Latin-1 letters
            // from 0xA0 up are allowed, as the byte above 127 row shows.
            for (QChar c : l)
                QVERIFY2(c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() < 0xA0),
                         qPrintable(QStringLiteral("control character in line %1").arg(i + 1)));
        }
        // The chapter's banners stand where the report's line table puts them.
        QCOMPARE(at(lines, 13, 33, 24), QStringLiteral("PROTECTION CONFIGURATION"));
        // Column and length pick the banner text inside its framed row. A row added or lost
        // earlier in the chapter shifts every banner after it.
        QCOMPARE(at(lines, 139, 35, 21), QStringLiteral("ANSI 27 under voltage"));
        QCOMPARE(at(lines, 318, 25, 38), QStringLiteral("ANSI 77OU tele metering over and under"));
        QCOMPARE(at(lines, 498, 28, 33), QStringLiteral("Zone interlock blocked exceptions"));
        QCOMPARE(at(lines, 556, 32, 25), QStringLiteral("Total harmonic destortion"));
        QCOMPARE(at(lines, 586, 34, 19), QStringLiteral("LOGIC CONFIGURATION"));
        QCOMPARE(at(lines, 770, 32, 21), QStringLiteral("Logic alarm flag mask"));
        QCOMPARE(at(lines, 914, 36, 14), QStringLiteral("LED assignment"));
        QCOMPARE(at(lines, 929, 33, 21), QStringLiteral("Switchgear controller"));
        QCOMPARE(at(lines, 1017, 25, 36), QStringLiteral("Internal communication configuration"));
        // The internal chapter's banner is at 1017. Its ten lines plus its module lines put the
        // external banner at 1027 + internal.
        int line = 1027 + internal;
        QCOMPARE(at(lines, line, 25, 36), QStringLiteral("External communication configuration"));
        // With no modules, Statistical settings stands at 1037. The last chapter then ends at 1037
        // + 178 + 71 = 1286, the whole report.
        line += 10 + external;
        QCOMPARE(at(lines, line, 33, 20), QStringLiteral("Statistical settings"));
        QCOMPARE(at(lines, line + 50, 30, 27), QStringLiteral("Analog module configuration"));
        QCOMPARE(at(lines, line + 128, 27, 32), QStringLiteral("External IO module configuration"));
        QCOMPARE(at(lines, line + 178, 34, 18), QStringLiteral("Description fields"));
        QCOMPARE(line + 178 + 71, int(lines.size()));
        // The report ends with an equals rule, so nothing trails the description fields.
        QCOMPARE(lines.last(), report::equalsRule());
    }

    // Totals of every flag of the report catch a missing or an extra row: 577 flags without
    // communication modules (583 with two PROFINET modules), 102 of them (the zone interlock
    // exceptions) inverted, two module flags and 95 signal names.
    void flagTotals_data()
    {
        // Each row fills all three images with one byte and then sets both module types.
        QTest::addColumn<uint8_t>("fillByte");
        QTest::addColumn<uint8_t>("moduleType");
        QTest::addColumn<int>("enabled");
        QTest::addColumn<int>("disabled");
        QTest::addColumn<int>("inverted");
        // With all bits clear, every plain flag reads Disabled; only the 102 inverted zone
        // interlock exceptions read Enabled, and no name has the inverted bit.
        QTest::newRow("zeros") << uint8_t(0) << uint8_t(0) << 102 << 577 << 0;
        QTest::newRow("ones") << uint8_t(0xFF) << uint8_t(0xFF) << 577 << 102 << 95;
        QTest::newRow("zeros, PROFINET") << uint8_t(0) << uint8_t(4) << 102 << 583 << 0;
        QTest::newRow("ones, PROFINET") << uint8_t(0xFF) << uint8_t(4) << 583 << 102 << 95;
        // Modbus/TCP in both chapters adds four flags, two per chapter, while PROFINET adds three
        // per chapter (583 against 577).
        QTest::newRow("ones, Modbus/TCP") << uint8_t(0xFF) << uint8_t(3) << 581 << 102 << 95;
    }
    void flagTotals()
    {
        QFETCH(uint8_t, fillByte);
        QFETCH(uint8_t, moduleType);
        QFETCH(int, enabled);
        QFETCH(int, disabled);
        QFETCH(int, inverted);
        Images im;
        fill(im, fillByte);
        // Overrides the fill byte at both type bytes. 0 and 0xFF both give chapters without a
        // module.
        im.r10[8000] = im.r10[9000] = moduleType;
        const QStringList lines = build(im, names());
        QCOMPARE(count(lines, "Enabled"), enabled);
        QCOMPARE(count(lines, "Disabled"), disabled);
        // The two module flags follow the fill byte: both read True with all ones, both False with
        // zeros.
        QCOMPARE(count(lines, fillByte ? "True" : "False"), 2);
        // With all ones, bit 15 is set in each of the 95 signal codes, so each prints "Inv. ".
        // With zeros none does.
        QCOMPARE(count(lines, "Inv. "), inverted);
    }

    // Flipping one bit of a compiled byte changes at most one value: one line, and within it
    // one cell. The unit id and description stand in the title block and in the description
    // fields; a sensor type also changes the unit of its channel's four levels. The module types are fixed to
    // PROFINET (internal) and Modbus/TCP (external) so that their blocks are walked too.
    void bitWalk()
    {
        // Seed 7 gives one fixed random image. Each of its compiled bits is flipped once and
        // compared with the base build.
        const LookupTable t = names();
        Images im;
        randomize(im, 7);
        im.r10[8000] = 4;
        im.r10[9000] = 3;
        const QStringList base = build(im, t);
        // Lines one flip may change: up to five for a sensor type byte, two for the unit id and
        // description bytes, and one for every other byte.
        const auto allowed = [](int b) {
            if (b == 6000 || b == 6002 || b == 6003)
                return 5; // sensor types
            if (b >= 18002 && b <= 18021)
                return 2; // unit id and description: title block and description fields
            return 1;
        };
        for (int b = 0; b < 18600; ++b) {
            // The module type bytes are skipped because flipping them changes the report's length,
            // and then lines can no longer be compared by position.
            if (!compiledByte(b) || b == 8000 || b == 9000)
                continue;
            for (int n = 0; n < 8; ++n) {
                // Flips the bit, builds, and flips it back at once, so every build differs from
                // the base by exactly one bit.
                im.r10[b] ^= uint8_t(1 << n);
                const QStringList now = build(im, t);
                im.r10[b] ^= uint8_t(1 << n);
                QCOMPARE(now.size(), base.size());
                int changed = 0;
                for (int i = 0; i < now.size(); ++i) {
                    if (now[i] == base[i])
                        continue;
                    ++changed;
                    // lo and hi bracket the changed columns of the line. If they change anywhere,
                    // lo ends at most hi.
                    int lo = report::LineWidth, hi = -1;
                    for (int c = 0; c < report::LineWidth; ++c)
                        if (now[i][c] != base[i][c])
                            lo = std::min(lo, c), hi = std::max(hi, c);
                    const QString where = QStringLiteral("byte %1 bit %2 line %3").arg(b).arg(n).arg(i + 1);
                    // The change must leave column 0 untouched, end before column 91 and span
                    // fewer than 62 columns, which limits it to one cell.
                    QVERIFY2(lo > 0 && hi < 91 && hi - lo < 62, qPrintable(where));
                    if (i < 586)
                        QVERIFY2(!(lo < 47 && hi >= 70), qPrintable(where + QStringLiteral(": both halves")));
                }
                QVERIFY2(changed <= allowed(b),
                         qPrintable(QStringLiteral("byte %1 bit %2 changed %3 lines").arg(b).arg(n).arg(changed)));
            }
        }
    }

    void valueFormats_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        // Title block.
        QTest::newRow("date") << "" << 7 << 2 << "Date: 07 Mar 2026 @ 09:05 ";
        // A revision byte in r04 at 370 is shown in the title block's right column. The zero row
        // pins the format of an unset revision.
        QTest::newRow("revision 0x1B") << "r04 370 1B" << 7 << 75 << "Revision : 01l  |";
        QTest::newRow("revision 0") << "" << 7 << 75 << "Revision : 00a  |";
        // Multi-byte values are little-endian: 39 30 00 00 is 0x3039, printed 00012345. In the
        // next row 00 00 00 80 is 0x80000000, read as signed and printed -2147483648.
        QTest::newRow("serial") << "r04 372 39 30 00 00" << 7 << 37 << "Serial number : 00012345 ";
        QTest::newRow("serial negative") << "r04 372 00 00 00 80" << 7 << 37 << "Serial number : -2147483648 ";
        // Unused name bytes after "AB" print as blanks. In the next row the tab and line feed
        // inside the description also become blanks.
        QTest::newRow("unit id with NULs") << "r10 18002 41 42" << 8 << 2 << "Unit ID : AB       ";
        QTest::newRow("unit desc control chars") << "r10 18010 41 09 0A 42" << 8 << 65 << "Unit Desc : A  B          |";
        // CTMB and ANSI 24.
        QTest::newRow("CT model 7") << "r10 2 07" << 19 << 25 << "NC 1 ";
        QTest::newRow("CT model 6") << "r10 2 06" << 19 << 25 << "NC 400 ";
        // Byte 3 is the secondary current 5, and bytes 4 and 5 give 0x03E8 = 1000 for the primary.
        QTest::newRow("CT ratio") << "r10 3 05 E8 03" << 19 << 70 << "1000 : 5 ";
        QTest::newRow("60 Hz") << "r10 65 01" << 21 << 25 << "60 Hz";
        QTest::newRow("50 Hz on 2") << "r10 65 02" << 21 << 25 << "50 Hz";
        // 4C 04 is 0x044C = 1100 tenths.
        QTest::newRow("V/Hz tenths") << "r10 76 4C 04" << 27 << 25 << "1100 x0.1 V/Hz ";
        QTest::newRow("max warning") << "r10 400 40" << 29 << 25 << "Enabled ";
        // RTD.
        QTest::newRow("types 01") << "r10 6000 E4" << 58 << 25 << "PT100 ";
        QTest::newRow("types 03") << "r10 6000 E4" << 58 << 70 << "PTC ";
        QTest::newRow("types 04") << "r10 6000 E4" << 65 << 70 << "NTC ";
        QTest::newRow("type 09") << "r10 6002 00 C0" << 109 << 70 << "PT100 ";
        QTest::newRow("type 12") << "r10 6002 00 C0" << 130 << 70 << "NTC ";
        // Both rows of this pair use the same bytes, 0x6E and 0x78 at 6008 to 6009 and 0x0A and
        // 0x14 at 6010 to 6011. High trip prints 90, low trip −20. The PTC row writes the same
        // bytes after setting type 02, so the high trip is printed in Ohm as 1200 instead.
        QTest::newRow("PT100 high trip") << "r10 6008 6E 78 0A 14" << 60 << 25 << "90 Deg C ";
        QTest::newRow("PT100 low trip") << "r10 6008 6E 78 0A 14" << 63 << 25 << "-20 Deg C ";
        QTest::newRow("PTC high trip") << "r10 6000 02 6008 6E 78 0A 14" << 60 << 25 << "1200 Ohm ";
        QTest::newRow("RTD 4 connected") << "r10 390 10" << 40 << 25 << "True ";
        QTest::newRow("RTD 8 not connected") << "r10 390 10" << 75 << 25 << "False ";
        QTest::newRow("12 open warning") << "r10 412 00 80" << 108 << 25 << "Enabled ";
        // ANSI 27 to 47.
        QTest::newRow("restart manual") << "" << 152 << 70 << "Manual ";
        // 2C 01 is 0x012C = 300 seconds. Zero prints Manual in the row above.
        QTest::newRow("restart 300") << "r10 124 2C 01" << 152 << 70 << "300 Sec ";
        QTest::newRow("min load power") << "r10 392 44" << 150 << 25 << "Power ";
        // Only byte 19 is read: 0x14 = 20, so the 05 at byte 18 does not show.
        QTest::newRow("unbalance level byte") << "r10 18 05 14" << 161 << 25 << "20 % ";
        // ANSI 49 to 51LS.
        QTest::newRow("curve 13") << "r10 10 0D" << 192 << 25 << "IEC60255-8 ANSI 49 ";
        QTest::newRow("earth type 13") << "r10 132 0D" << 226 << 25 << "INST ANSI 50G ";
        QTest::newRow("reset type 255") << "r10 11 FF" << 192 << 70 << "Manual ";
        // FF FF FF FF is read as the signed value −1.
        QTest::newRow("normal oper -1") << "r10 260 FF FF FF FF" << 203 << 25 << "-1 ";
        // Code 0x8005: bit 15 adds "Inv. " and the low bits give Signal 5.
        QTest::newRow("inverted name") << "r10 278 05 80" << 211 << 25 << "Inv. Signal 5 ";
        // Code 7 holds the 60-character name. With the prefix the field is cut to 50 characters:
        // "Inv. " and 45 N.
        QTest::newRow("name cut to 50") << "r10 278 07 80" << 211 << 25 << "Inv. " + QString(45, 'N') + " ";
        QTest::newRow("run switch") << "r10 288 02" << 265 << 25 << "Run switch ";
        // Only the low byte 0xC8 = 200 is used; the FF above it is ignored.
        QTest::newRow("stall delay low byte") << "r10 126 C8 FF" << 254 << 70 << "200 Sec ";
        // ANSI 55 to 74TC: a long name stops before the "Trip delay" label.
        QTest::newRow("lead lag") << "r10 392 00 02" << 280 << 25 << "VL lead IL ";
        // "Inv. " and 39 N fill the field up to the "Trip delay" label. FE is 254 tenths.
        QTest::newRow("monitor long name")
            << "r10 252 07 80 FE 05" << 309 << 13 << "Inv. " + QString(39, 'N') + " Trip delay.: 254 x0.1 Sec ";
        QTest::newRow("control char in name") << "r10 256 09 00" << 314 << 13 << "Tab here ";
        // ANSI 77.
        QTest::newRow("source 3") << "r10 12154 03" << 321 << 25 << "None ";
        QTest::newRow("ch1 hh warning") << "r10 12016 01" << 336 << 42 << "Enabled   |";
        QTest::newRow("ch8 ll warning") << "r10 12016 00 80" << 356 << 78 << "Enabled   |";
        QTest::newRow("threshold 65535") << "r10 12074 FF FF" << 327 << 78 << "65535     |";
        QTest::newRow("channel 5 header") << "" << 342 << 42 << "Channel 5 ";
        // Frequency and user trips.
        QTest::newRow("rofoc type 3") << "r10 82 03" << 372 << 25 << "Positive incline ";
        QTest::newRow("active low 2") << "r10 394 0A" << 402 << 25 << "Enabled ";
        QTest::newRow("active low 1") << "r10 394 0A" << 396 << 25 << "Disabled ";
        // Bit 15 is clear, so there is no prefix: the 60-character name is cut to 44 characters
        // before the label.
        QTest::newRow("user trip long name") << "r10 352 07 00" << 395 << 13 << QString(44, 'N') + " Trip delay";
        // Masks and demands.
        QTest::newRow("reset input inv empty") << "r10 364 39 80" << 423 << 25 << "Inv.  ";
        QTest::newRow("peak demand bit 14") << "r10 372 00 40" << 466 << 25 << "Enabled ";
        QTest::newRow("demand value B col 71") << "r10 420 80" << 488 << 70 << " Enabled ";
        QTest::newRow("zone clear bit") << "r10 440 FE" << 502 << 25 << "Enabled ";
        QTest::newRow("zone set bit") << "r10 440 01" << 502 << 25 << "Disabled ";
        QTest::newRow("zone RTD 12 low") << "r10 456 00 80" << 553 << 71 << "Disabled ";
        // Harmonics.
        QTest::newRow("THD amp -1") << "r10 240 FF FF FF FF" << 577 << 29 << "-1 x 0.1 Amp ";
        QTest::newRow("THD volt") << "r10 246 D2 04" << 577 << 60 << "1234 x 0.1 VAC ";
        QTest::newRow("harmonic 255") << "r10 177 FF" << 571 << 29 << "255 % ";
        // Logic chapter.
        QTest::newRow("mask 0x8000 row 15") << "r10 2000 00 80" << 624 << 40 << "1  |  0";
        QTest::newRow("mask 0x8000 row 0") << "r10 2000 00 80" << 594 << 40 << "0";
        QTest::newRow("mask 0x0002 table 3") << "r10 2020 02" << 596 << 15 << "0  |  0  |  0  |  1  ||  0  |  0  |  1  |";
        QTest::newRow("logic input inverted") << "r10 2002 05 80" << 630 << 14 << "Inv. Signal 5 ";
        // The logic input field takes 30 characters: "Inv. " and 25 N.
        QTest::newRow("logic input cut 30") << "r10 2052 07 80" << 654 << 59 << "Inv. " + QString(25, 'N') + "| |";
        QTest::newRow("timer type 3") << "r10 2066 03 04" << 670 << 14 << "ON pulse    ";
        QTest::newRow("timer type 4") << "r10 2066 03 04" << 670 << 59 << "ON delay    ";
        QTest::newRow("timer tenths") << "r10 2064 0A 00" << 676 << 14 << "10 x0.1 Sec ";
        // The second byte is the hour and the first the minute.
        QTest::newRow("clock 07:05") << "r10 2074 05 07" << 683 << 27 << ": 07:05 ";
        QTest::newRow("counter limit") << "r10 2086 FF FF" << 699 << 59 << "65535 ";
        QTest::newRow("relay logic") << "r10 392 10" << 758 << 14 << "Logic ";
        QTest::newRow("relay fail safe") << "r10 392 30" << 758 << 14 << "Main trip + Fail safe ";
        QTest::newRow("relay non fail safe") << "r10 392 20" << 758 << 14 << "Main trip + Non fail safe ";
        QTest::newRow("field delay 65535") << "r10 2128 FF FF" << 736 << 20 << "65535 mSec |";
        QTest::newRow("pulse input cut 50") << "r10 2102 07 00" << 718 << 25 << QString(50, 'N') + " ";
        QTest::newRow("alarm bit 7") << "r10 2164 80" << 773 << 68 << ":  Enabled  ";
        QTest::newRow("trip bit 7 alone") << "r10 2188 80" << 773 << 71 << "Disabled";
        QTest::newRow("trip bit 7") << "r10 2188 80" << 833 << 71 << "Enabled ";
        QTest::newRow("peak demand bit 11") << "r10 2170 00 08" << 780 << 71 << "Enabled ";
        QTest::newRow("ANSI77 label fills") << "" << 820 << 2 << "ANSI77 Ch1 high, high: Disabled";
        QTest::newRow("comparator input") << "r10 2106 03 00" << 896 << 28 << "Name 2.3 ";
        QTest::newRow("comparator limit") << "r10 2120 FF FF" << 908 << 66 << "65535 ";
        QTest::newRow("trip indication logic") << "r10 394 00 01" << 917 << 28 << "Logic ";
        QTest::newRow("trip indication protection") << "r10 394 FF 00" << 917 << 28 << "Protection ";
        QTest::newRow("LED inverted code 0") << "r10 2212 00 80" << 918 << 18 << "Inv. Signal 0 ";
        // Switchgear controller.
        QTest::newRow("switchgear 11") << "r10 4000 0B" << 933 << 22 << "OCB DOL Starter ";
        QTest::newRow("switchgear 12") << "r10 4000 0C" << 933 << 22 << "Protection Relay ";
        QTest::newRow("button local") << "r10 4002 24" << 957 << 16 << "Push button ";
        QTest::newRow("button remote") << "r10 4002 24" << 969 << 16 << "Hold till start ";
        QTest::newRow("button auto") << "r10 4002 24" << 981 << 16 << "Latch button ";
        QTest::newRow("emergency stop cut 28") << "r10 4006 07 80" << 939 << 16 << "Inv. " + QString(23, 'N') + " | Lockout";
        // E8 FD is 0xFDE8 = 65000. In the next row only the low byte 0x32 = 50 counts.
        QTest::newRow("slider time") << "r10 4086 E8 FD" << 997 << 59 << "65000 x0.1 Sec ";
        QTest::newRow("start max byte") << "r10 4068 32 01" << 1009 << 78 << "50 Sec ";
        QTest::newRow("dc brake") << "r10 4064 FF FF" << 1007 << 78 << "65535 mSec | |";
        // Statistics, analog, IO and descriptions (no communication module: 260 lines up).
        QTest::newRow("interval 2") << "r10 10004 02" << 1041 << 24 << "16 Sececonds ";
        // Rows from here assume no communication module, so the line numbers are those of a
        // 1286-line report.
        QTest::newRow("interval 12") << "r10 10004 0C" << 1041 << 24 << "1 Second ";
        QTest::newRow("level -1") << "r10 10008 FF FF FF FF" << 1047 << 24 << "-1 ";
        QTest::newRow("trip delay 255") << "r10 10079 FF" << 1081 << 67 << "255 Min ";
        QTest::newRow("analog connected") << "r10 390 08" << 1093 << 31 << "Enabled ";
        QTest::newRow("analog not connected") << "r10 390 02" << 1093 << 31 << "Disabled ";
        QTest::newRow("input warnings") << "r10 404 00 50" << 1117 << 31 << "Enabled                     | Disabled";
        QTest::newRow("output warnings") << "r10 404 00 50" << 1139 << 31 << "Enabled ";
        QTest::newRow("high trip before warning") << "r10 6100 01 02" << 1105 << 31 << "2 x0.1 mAmp ";
        QTest::newRow("offset 200") << "r10 6144 C8" << 1115 << 31 << "200 ";
        QTest::newRow("output type 2") << "r10 6124 02" << 1149 << 31 << "Bypass curve ";
        QTest::newRow("source cut 27") << "r10 6135 07" << 1151 << 57 << "  | " + QString(27, 'W') + " | |";
        QTest::newRow("io connected") << "r10 390 02" << 1171 << 31 << "Enabled ";
        QTest::newRow("off delay 65535") << "r10 6230 FF FF" << 1197 << 61 << "65535 mSec ";
        // Code 0x8005 again: an inverted Signal 5. The next row uses code 7 and cuts the name to
        // 62 characters.
        QTest::newRow("relay 8 inverted") << "r10 6238 05 80" << 1209 << 23 << "Inv. Signal 5 ";
        QTest::newRow("relay cut 62") << "r10 6232 07 80" << 1203 << 23 << "Inv. " + QString(57, 'N') + "    | |";
        QTest::newRow("unit description 12") << "r10 18010 41 42 43 44 45 46 47 48 49 4A 4B 4C" << 1219 << 76 << "ABCDEFGHIJKL | |";
        QTest::newRow("tele meter 8 row") << "r10 18262 54 4D" << 1251 << 0 << "| |                           |              ||"
                                                                                 " Tele meter 8              | TM";
        // The byte 0xE9 appears as the character U+00E9, so bytes above 127 keep their code point.
        QTest::newRow("byte above 127") << "r10 18022 E9" << 1221 << 32 << QString(QChar(0xE9)) + QString(12, ' ') + "||";
        QTest::newRow("ext comms bit 15") << "r10 18454 58" << 1283 << 76 << "X       ";
    }
    // Builds from the row's setup and compares text of the expected length at the given line and
    // column.
    void valueFormats()
    {
        QFETCH(QString, setup);
        QFETCH(int, line);
        QFETCH(int, col);
        QFETCH(QString, text);
        const QStringList lines = build(imagesFrom(setup), names());
        QCOMPARE(at(lines, line, col, int(text.size())), text);
    }

    // The communication chapters follow their module types: lengths of both chapters and of
    // the whole report, then the rows of each protocol block.
    void commsChapterLengths_data()
    {
        QTest::addColumn<int>("internal");
        QTest::addColumn<int>("external");
        QTest::addColumn<int>("report");
        QTest::newRow("none") << 0 << 0 << 1286;
        // Types beyond 4 add no lines, like type 0: 1286 lines.
        QTest::newRow("5 and 255 are none") << 5 << 255 << 1286;
        QTest::newRow("Profibus-DP, Modbus-RTU") << 1 << 2 << 1460;
        QTest::newRow("PROFINET, Modbus/TCP (the pages' largest)") << 4 << 3 << 1482;
        QTest::newRow("PROFINET, none") << 4 << 0 << 1386;
        QTest::newRow("PROFINET twice") << 4 << 4 << 1486;
    }
    void commsChapterLengths()
    {
        QFETCH(int, internal);
        QFETCH(int, external);
        QFETCH(int, report);
        Images im;
        im.r10[8000] = uint8_t(internal);
        im.r10[9000] = uint8_t(external);
        const QStringList lines = build(im, names());
        QCOMPARE(int(lines.size()), report);
        // Each chapter's ten lines plus the internal module lines give the external banner at 1027
        // + internal. The statistics banner follows 10 + external lines after it.
        const int ext = 1027 + moduleLines(uint8_t(internal));
        QCOMPARE(at(lines, ext, 25, 8), QStringLiteral("External"));
        QCOMPARE(at(lines, ext + 10 + moduleLines(uint8_t(external)), 33, 11), QStringLiteral("Statistical"));
        if (internal == 0)
            QCOMPARE(lines.mid(1016, 10), (QStringList{report::banner("Internal communication configuration", 25),
                                                       report::boxedEquals(), report::boxedBlank(), report::innerDash(),
                                                       "| | Communication module | None" + QString(58, ' ') + "| |",
                                                       report::innerDash(), report::boxedBlank(), report::equalsRule(),
                                                       report::blank(), report::equalsRule()}));
    }

    void commsRows_data()
    {
        QTest::addColumn<QString>("setup"); // r10 / r03 bytes as in valueFormats
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("nth");       // 0: internal chapter, 1: external
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        // The baud code is the fourth byte from 8000, after type 02 and two other bytes.
        QTest::newRow("baud 0") << "r10 8000 02 01 05 00" << "Baud rate" << 0 << 76 << "2400 bps ";
        QTest::newRow("baud 6") << "r10 8000 02 01 05 06" << "Baud rate" << 0 << 76 << "2400 bps ";
        QTest::newRow("baud 3") << "r10 8000 02 01 05 03" << "Baud rate" << 0 << 76 << "19200 bps ";
        QTest::newRow("rtu time out") << "r10 8000 02 01 05 03" << "Time out" << 0 << 33 << "5 Sec ";
        QTest::newRow("profibus address") << "r10 9000 01 7E" << "Profibus-DP address" << 0 << 33 << "126 ";
        // The address bytes 0A 00 A8 C0 print last byte first, as 192.168.0.10. The gateway row
        // reads 04 03 02 01 in the same way, as 1.2.3.4.
        QTest::newRow("tcp ip") << "r10 8000 03 0A 00 A8 C0" << "IP address" << 0 << 33 << "192.168.0.10 ";
        QTest::newRow("tcp mac") << "r10 8000 03 r03 8044 00 1A 2B 3C 4D 5E" << "MAC address" << 0 << 31
                                 << "| 00 1A 2B 3C 4D 5E  ";
        // The external chapter reads its MAC from r03 at 9044, not 8044. Its first octet is
        // therefore 22, not 11.
        QTest::newRow("ext mac from its own bytes") << "r10 9000 03 r03 8044 11 r03 9044 22" << "MAC address" << 0 << 33
                                                    << "22 00 ";
        QTest::newRow("revision 0x21") << "r10 8000 03 r03 8050 21" << "Comms module revision" << 0 << 33 << "2B ";
        QTest::newRow("status 2") << "r10 8000 04 r03 8051 02" << "Status" << 0 << 33 << "UNKNOWN ";
        QTest::newRow("status 7") << "r10 8000 04 r03 8051 07" << "Status" << 0 << 33 << "DATA EXCHANGE ";
        QTest::newRow("device name trimmed") << "r10 8000 04 00 20 20 41 42" << "Device name" << 0 << 33 << "AB ";
        QTest::newRow("device name inner tab") << "r10 8000 04 00 41 09 42" << "Device name" << 0 << 33 << "A B ";
        QTest::newRow("profinet gateway") << "r10 8000 04 r10 8040 04 03 02 01" << "Gateway" << 0 << 33 << "1.2.3.4 ";
        QTest::newRow("profinet ip config") << "r10 8000 04 02" << "IP config" << 0 << 33 << "Enabled ";
        QTest::newRow("internal warning bit 4") << "r10 8000 01 r10 9000 01 r10 414 20" << "Communication lost warning" << 0
                                                << 33 << "Disabled ";
        QTest::newRow("external warning bit 5") << "r10 8000 01 r10 9000 01 r10 414 20" << "Communication lost warning"
                                                << 1 << 33 << "Enabled ";
        QTest::newRow("bit name cut 31") << "r10 8000 01 r10 8382 07 00" << "Bit 00" << 0 << 11
                                         << "| " + QString(31, 'W') + " |";
        QTest::newRow("bit 15 of word 02") << "r10 8000 01 r10 8476 03 00" << "Bit 07" << 2 << 54 << "| Name 3.3 ";
        // Code 0x8003 has bit 15 set, and here the name cell stays blank.
        QTest::newRow("code with bit 15") << "r10 8000 01 r10 8382 03 80" << "Bit 00" << 0 << 11 << "|      ";
        QTest::newRow("word name cut 30") << "r10 8000 01 r10 8496 07 00" << "Word 07" << 0 << 55
                                          << "|  " + QString(30, 'W') + " | |";
    }
    // Scans from index 1016, where the communication chapters start, for rows whose label stands
    // at column 4 or 47. nth skips earlier matches, and the test fails if there are fewer.
    void commsRows()
    {
        QFETCH(QString, setup);
        QFETCH(QString, label);
        QFETCH(int, nth);
        QFETCH(int, col);
        QFETCH(QString, text);
        const QStringList lines = build(imagesFrom(setup), names());
        int seen = 0;
        for (const QString& l : lines.mid(1016)) { // the communication chapters onwards
            if (l.mid(4, label.size()) != label && l.mid(47, label.size()) != label)
                continue;
            if (seen++ == nth) {
                QCOMPARE(l.mid(col, text.size()), text);
                return;
            }
        }
        QFAIL("row not found");
    }

    // The caption is centred in 85 columns after the bar at column 0, with an odd spare column on
    // the right. Length 7 starts at 1 + (85 − 7) / 2 = 40, and 8 at 1 + 77 / 2 = 39.
    void centredCaption_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("first");
        QTest::newRow("7") << 7 << 40;
        QTest::newRow("8") << 8 << 39;
        QTest::newRow("20") << 20 << 33;
        QTest::newRow("21") << 21 << 33;
        QTest::newRow("85") << 85 << 1;
        QTest::newRow("200, cut to 85") << 200 << 1;
    }
    void centredCaption()
    {
        QFETCH(int, length);
        QFETCH(int, first);
        const QStringList lines = build(Images{}, names(), QString(length, QLatin1Char('c')));
        const QString l = lines.at(16);
        QCOMPARE(l.indexOf(QLatin1Char('c')), first);
        // A longer caption is cut to 85 characters, and the frame bars survive at both ends.
        QCOMPARE(int(l.count(QLatin1Char('c'))), std::min(length, 85));
        QCOMPARE(l.front(), QLatin1Char('|'));
        QCOMPARE(l.back(), QLatin1Char('|'));
    }

    // The first page holds 68 lines and each later page 67. A count that exactly fills its last
    // page gets one more, empty page: 68 gives {68, 0}, and 135 = 68 + 67 gives {68, 67, 0}. No
    // lines still give one empty page.
    void pagination_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QList<int>>("counts");
        QTest::newRow("empty") << 0 << QList<int>{0};
        QTest::newRow("1") << 1 << QList<int>{1};
        QTest::newRow("68") << 68 << QList<int>{68, 0};
        QTest::newRow("69") << 69 << QList<int>{68, 1};
        QTest::newRow("135") << 135 << QList<int>{68, 67, 0};
        QList<int> no(20, 67);
        no.first() = 68;
        // 68 + 18 × 67 = 1274, leaving 12 lines for page 20.
        no.last() = 1286 - 68 - 18 * 67;
        QTest::newRow("1286") << 1286 << no;
        QList<int> four(23, 67);
        four.first() = 68;
        // 68 + 21 × 67 = 1475, leaving 11 lines for page 23.
        four.last() = 1486 - 68 - 21 * 67;
        QTest::newRow("1486") << 1486 << four;
    }
    void pagination()
    {
        QFETCH(int, lines);
        QFETCH(QList<int>, counts);
        const QVector<report::Page> pages = report::paginate(lines);
        QCOMPARE(report::pageCount(lines), int(counts.size()));
        QCOMPARE(int(pages.size()), int(counts.size()));
        int next = 0;
        for (int k = 0; k < pages.size(); ++k) {
            QCOMPARE(pages[k].first, next);
            QCOMPARE(pages[k].count, counts[k]);
            // Each footer is 35 blanks and then "Page k of n", where n is the number of pages.
            QCOMPARE(pages[k].footer,
                     QString(35, QLatin1Char(' ')) + QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages.size()));
            next += pages[k].count;
        }
        // Pages follow each other without gaps, and together they cover every line.
        QCOMPARE(next, lines);
    }
};

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
