// The report builder without a window: line widths and frames on extreme and random images,
// the protection chapter's shape, flag totals, a bit walk over the protection bytes, the
// edge cases of the value formats and the page model of the printout.
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include "core/lookuptable.h"
#include "core/report.h"

namespace {

constexpr int NoModuleLines = 1286;
// Lines a communication chapter adds to its ten for module types 0 to 4 (others count as 0).
constexpr int ModuleLines[] = {0, 86, 88, 96, 100};
int moduleLines(uint8_t type) { return type <= 4 ? ModuleLines[type] : 0; }

struct Images {
    TRegisterImage r10, r04, r03;
};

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

QStringList build(const Images& im, const LookupTable& t, const QString& caption = {})
{
    const report::Input in{im.r10, im.r04, im.r03, t, QDateTime(QDate(2026, 3, 7), QTime(9, 5)), caption};
    return report::build(in);
}

void fill(Images& im, uint8_t v)
{
    im.r10.bytes.fill(v);
    im.r04.bytes.fill(v);
    im.r03.bytes.fill(v);
}

void randomize(Images& im, quint32 seed)
{
    QRandomGenerator g(seed);
    for (TRegisterImage* img : {&im.r10, &im.r04, &im.r03})
        for (auto& b : img->bytes)
            b = uint8_t(g.bounded(256));
}

int count(const QStringList& lines, const QString& word)
{
    // Whole words; "Inv. " is a prefix ending in a blank.
    const QRegularExpression re(word.endsWith(QLatin1Char(' '))
                                    ? QRegularExpression::escape(word)
                                    : QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word)));
    int n = 0;
    for (const QString& l : lines)
        n += int(l.count(re));
    return n;
}

// The text at a report line (counted from 1, as the chapter tables count them) and column.
QString at(const QStringList& lines, int line, int col, int len)
{
    return lines.at(line - 1).mid(col, len);
}

// The compiled ranges the report prints.
bool compiledByte(int b)
{
    return b <= 471 || (b >= 2000 && b <= 2223) || (b >= 4000 && b <= 4087) || (b >= 6000 && b <= 6239) ||
           (b >= 8000 && b <= 8497) || (b >= 9000 && b <= 9497) || (b >= 10000 && b <= 10079) ||
           (b >= 12016 && b <= 12155) || (b >= 18002 && b <= 18589);
}

} // namespace

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void everyLineFitsItsFrame_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("zeros") << 0;
        QTest::newRow("all ones") << 1;
        for (int s = 1; s <= 5; ++s)
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(s))) << 100 + s;
    }
    void everyLineFitsItsFrame()
    {
        QFETCH(int, kind);
        Images im;
        if (kind == 1)
            fill(im, 0xFF);
        else if (kind > 1)
            randomize(im, quint32(kind));
        const LookupTable t = names();
        const QStringList lines = build(im, t, QString(120, QLatin1Char('x')));
        const int internal = moduleLines(im.r10[8000]), external = moduleLines(im.r10[9000]);
        QCOMPARE(lines.size(), NoModuleLines + internal + external);
        for (int i = 0; i < lines.size(); ++i) {
            const QString& l = lines[i];
            QVERIFY2(l.size() == report::LineWidth, qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(l)));
            if (l.startsWith(QLatin1Char('|')))
                QVERIFY2(l.endsWith(QLatin1Char('|')), qPrintable(QStringLiteral("line %1 lost its frame").arg(i + 1)));
            for (QChar c : l)
                QVERIFY2(c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() < 0xA0),
                         qPrintable(QStringLiteral("control character in line %1").arg(i + 1)));
        }
        // The chapter's banners stand where the report's line table puts them.
        QCOMPARE(at(lines, 13, 33, 24), QStringLiteral("PROTECTION CONFIGURATION"));
        QCOMPARE(at(lines, 139, 35, 21), QStringLiteral("ANSI 27 under voltage"));
        QCOMPARE(at(lines, 318, 25, 38), QStringLiteral("ANSI 77OU tele metering over and under"));
        QCOMPARE(at(lines, 498, 28, 33), QStringLiteral("Zone interlock blocked exceptions"));
        QCOMPARE(at(lines, 556, 32, 25), QStringLiteral("Total harmonic destortion"));
        QCOMPARE(at(lines, 586, 34, 19), QStringLiteral("LOGIC CONFIGURATION"));
        QCOMPARE(at(lines, 770, 32, 21), QStringLiteral("Logic alarm flag mask"));
        QCOMPARE(at(lines, 914, 36, 14), QStringLiteral("LED assignment"));
        QCOMPARE(at(lines, 929, 33, 21), QStringLiteral("Switchgear controller"));
        QCOMPARE(at(lines, 1017, 25, 36), QStringLiteral("Internal communication configuration"));
        int line = 1027 + internal;
        QCOMPARE(at(lines, line, 25, 36), QStringLiteral("External communication configuration"));
        line += 10 + external;
        QCOMPARE(at(lines, line, 33, 20), QStringLiteral("Statistical settings"));
        QCOMPARE(at(lines, line + 50, 30, 27), QStringLiteral("Analog module configuration"));
        QCOMPARE(at(lines, line + 128, 27, 32), QStringLiteral("External IO module configuration"));
        QCOMPARE(at(lines, line + 178, 34, 18), QStringLiteral("Description fields"));
        QCOMPARE(line + 178 + 71, int(lines.size()));
        QCOMPARE(lines.last(), report::equalsRule());
    }

    // Totals of every flag of the report catch a missing or an extra row: 577 flags without
    // communication modules (583 with two PROFINET modules), 102 of them (the zone interlock
    // exceptions) inverted, two module flags and 95 signal names.
    void flagTotals_data()
    {
        QTest::addColumn<uint8_t>("fillByte");
        QTest::addColumn<uint8_t>("moduleType");
        QTest::addColumn<int>("enabled");
        QTest::addColumn<int>("disabled");
        QTest::addColumn<int>("inverted");
        QTest::newRow("zeros") << uint8_t(0) << uint8_t(0) << 102 << 577 << 0;
        QTest::newRow("ones") << uint8_t(0xFF) << uint8_t(0xFF) << 577 << 102 << 95;
        QTest::newRow("zeros, PROFINET") << uint8_t(0) << uint8_t(4) << 102 << 583 << 0;
        QTest::newRow("ones, PROFINET") << uint8_t(0xFF) << uint8_t(4) << 583 << 102 << 95;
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
        im.r10[8000] = im.r10[9000] = moduleType;
        const QStringList lines = build(im, names());
        QCOMPARE(count(lines, "Enabled"), enabled);
        QCOMPARE(count(lines, "Disabled"), disabled);
        QCOMPARE(count(lines, fillByte ? "True" : "False"), 2);
        QCOMPARE(count(lines, "Inv. "), inverted);
    }

    // Flipping one bit of a compiled byte changes at most one value: one line, and within it
    // one cell. The unit id and description stand in the title block and in the description
    // fields; a sensor type also changes the unit of its channel's four levels. The module types are fixed to
    // PROFINET (internal) and Modbus/TCP (external) so that their blocks are walked too.
    void bitWalk()
    {
        const LookupTable t = names();
        Images im;
        randomize(im, 7);
        im.r10[8000] = 4;
        im.r10[9000] = 3;
        const QStringList base = build(im, t);
        const auto allowed = [](int b) {
            if (b == 6000 || b == 6002 || b == 6003)
                return 5; // sensor types
            if (b >= 18002 && b <= 18021)
                return 2; // unit id and description: title block and description fields
            return 1;
        };
        for (int b = 0; b < 18600; ++b) {
            if (!compiledByte(b) || b == 8000 || b == 9000)
                continue;
            for (int n = 0; n < 8; ++n) {
                im.r10[b] ^= uint8_t(1 << n);
                const QStringList now = build(im, t);
                im.r10[b] ^= uint8_t(1 << n);
                QCOMPARE(now.size(), base.size());
                int changed = 0;
                for (int i = 0; i < now.size(); ++i) {
                    if (now[i] == base[i])
                        continue;
                    ++changed;
                    int lo = report::LineWidth, hi = -1;
                    for (int c = 0; c < report::LineWidth; ++c)
                        if (now[i][c] != base[i][c])
                            lo = std::min(lo, c), hi = std::max(hi, c);
                    const QString where = QStringLiteral("byte %1 bit %2 line %3").arg(b).arg(n).arg(i + 1);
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
        QTest::newRow("revision 0x1B") << "r04 370 1B" << 7 << 75 << "Revision : 01l  |";
        QTest::newRow("revision 0") << "" << 7 << 75 << "Revision : 00a  |";
        QTest::newRow("serial") << "r04 372 39 30 00 00" << 7 << 37 << "Serial number : 00012345 ";
        QTest::newRow("serial negative") << "r04 372 00 00 00 80" << 7 << 37 << "Serial number : -2147483648 ";
        QTest::newRow("unit id with NULs") << "r10 18002 41 42" << 8 << 2 << "Unit ID : AB       ";
        QTest::newRow("unit desc control chars") << "r10 18010 41 09 0A 42" << 8 << 65 << "Unit Desc : A  B          |";
        // CTMB and ANSI 24.
        QTest::newRow("CT model 7") << "r10 2 07" << 19 << 25 << "NC 1 ";
        QTest::newRow("CT model 6") << "r10 2 06" << 19 << 25 << "NC 400 ";
        QTest::newRow("CT ratio") << "r10 3 05 E8 03" << 19 << 70 << "1000 : 5 ";
        QTest::newRow("60 Hz") << "r10 65 01" << 21 << 25 << "60 Hz";
        QTest::newRow("50 Hz on 2") << "r10 65 02" << 21 << 25 << "50 Hz";
        QTest::newRow("V/Hz tenths") << "r10 76 4C 04" << 27 << 25 << "1100 x0.1 V/Hz ";
        QTest::newRow("max warning") << "r10 400 40" << 29 << 25 << "Enabled ";
        // RTD.
        QTest::newRow("types 01") << "r10 6000 E4" << 58 << 25 << "PT100 ";
        QTest::newRow("types 03") << "r10 6000 E4" << 58 << 70 << "PTC ";
        QTest::newRow("types 04") << "r10 6000 E4" << 65 << 70 << "NTC ";
        QTest::newRow("type 09") << "r10 6002 00 C0" << 109 << 70 << "PT100 ";
        QTest::newRow("type 12") << "r10 6002 00 C0" << 130 << 70 << "NTC ";
        QTest::newRow("PT100 high trip") << "r10 6008 6E 78 0A 14" << 60 << 25 << "90 Deg C ";
        QTest::newRow("PT100 low trip") << "r10 6008 6E 78 0A 14" << 63 << 25 << "-20 Deg C ";
        QTest::newRow("PTC high trip") << "r10 6000 02 6008 6E 78 0A 14" << 60 << 25 << "1200 Ohm ";
        QTest::newRow("RTD 4 connected") << "r10 390 10" << 40 << 25 << "True ";
        QTest::newRow("RTD 8 not connected") << "r10 390 10" << 75 << 25 << "False ";
        QTest::newRow("12 open warning") << "r10 412 00 80" << 108 << 25 << "Enabled ";
        // ANSI 27 to 47.
        QTest::newRow("restart manual") << "" << 152 << 70 << "Manual ";
        QTest::newRow("restart 300") << "r10 124 2C 01" << 152 << 70 << "300 Sec ";
        QTest::newRow("min load power") << "r10 392 44" << 150 << 25 << "Power ";
        QTest::newRow("unbalance level byte") << "r10 18 05 14" << 161 << 25 << "20 % ";
        // ANSI 49 to 51LS.
        QTest::newRow("curve 13") << "r10 10 0D" << 192 << 25 << "IEC60255-8 ANSI 49 ";
        QTest::newRow("earth type 13") << "r10 132 0D" << 226 << 25 << "INST ANSI 50G ";
        QTest::newRow("reset type 255") << "r10 11 FF" << 192 << 70 << "Manual ";
        QTest::newRow("normal oper -1") << "r10 260 FF FF FF FF" << 203 << 25 << "-1 ";
        QTest::newRow("inverted name") << "r10 278 05 80" << 211 << 25 << "Inv. Signal 5 ";
        QTest::newRow("name cut to 50") << "r10 278 07 80" << 211 << 25 << "Inv. " + QString(45, 'N') + " ";
        QTest::newRow("run switch") << "r10 288 02" << 265 << 25 << "Run switch ";
        QTest::newRow("stall delay low byte") << "r10 126 C8 FF" << 254 << 70 << "200 Sec ";
        // ANSI 55 to 74TC: a long name stops before the "Trip delay" label.
        QTest::newRow("lead lag") << "r10 392 00 02" << 280 << 25 << "VL lead IL ";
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
    }
    void valueFormats()
    {
        QFETCH(QString, setup);
        QFETCH(int, line);
        QFETCH(int, col);
        QFETCH(QString, text);
        Images im;
        TRegisterImage* img = nullptr;
        int off = -1;
        for (const QString& tok : setup.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (tok == "r10" || tok == "r04") {
                img = tok == "r10" ? &im.r10 : &im.r04;
                off = -1;
            } else if (off < 0 || tok.size() > 2) {
                off = tok.toInt();
            } else {
                (*img)[off++] = uint8_t(tok.toUInt(nullptr, 16));
            }
        }
        const QStringList lines = build(im, names());
        QCOMPARE(at(lines, line, col, int(text.size())), text);
    }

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
        QCOMPARE(int(l.count(QLatin1Char('c'))), std::min(length, 85));
        QCOMPARE(l.front(), QLatin1Char('|'));
        QCOMPARE(l.back(), QLatin1Char('|'));
    }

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
        no.last() = 1286 - 68 - 18 * 67;
        QTest::newRow("1286") << 1286 << no;
        QList<int> four(23, 67);
        four.first() = 68;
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
            QCOMPARE(pages[k].footer,
                     QString(35, QLatin1Char(' ')) + QStringLiteral("Page %1 of %2").arg(k + 1).arg(pages.size()));
            next += pages[k].count;
        }
        QCOMPARE(next, lines);
    }
};

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
