// The state-sequence file: exact lines, round trips of 1 and 50 steps, and files the reader
// refuses whole, naming the line, or reads with care.
#include <QTest>
#include <functional>

#include "core/seqfile.h"
#include "core/textfile.h"

namespace {

const QStringList Picks{"Any alarm", "None", "Relay healthy"};

seq::Step sampleStep(int s)
{
    seq::Step st = seq::newStep(1);
    for (int r = 0; r < seq::Rows; ++r)
        st.cells[std::size_t(r)] = QString::number(s * 100 + r);
    st.rec.TimeDelayAct = s % 2;
    st.rec.TimeDelay = 10 * s;
    st.rec.TrigAct = 1;
    st.rec.TrigAnd = s % 3 == 0;
    for (int k = 0; k < 5; ++k)
        st.rec.Trig[std::size_t(k)] = {int16_t((s + k) % 3), uint16_t((s + k) % 3)};
    st.rec.PostDelayAct = 1;
    st.rec.PostDelay = 7 * s;
    return st;
}

QStringList linesOf(const QByteArray& b) { return textfile::readLines(b); }

} // namespace

class TestSeqFile : public QObject {
    Q_OBJECT
private slots:
    void layoutOfOneStep();
    void roundTrip();
    void cellsAreText();
    void rowsFoundByName();
    void refused_data();
    void refused();
    void lineEnds();
    void inputsBeyondTheList();
};

void TestSeqFile::layoutOfOneStep()
{
    const QByteArray file = seq::write({seq::newStep(1)}, Picks);
    QVERIFY(file.endsWith("\r\n"));
    const QStringList l = linesOf(file);
    QCOMPARE(l.size(), 92 + 3 + 6);
    QCOMPARE(l[0], QString(80, '-'));
    QCOMPARE(l[1], "|" + QString(34, ' ') + "STATE 01" + QString(36, ' ') + "|");
    // A value line: name padded to 37, value padded to 38, then L + V - 1 spaces more.
    QCOMPARE(l[3], "| " + QString("IL1 %").leftJustified(37) + "| " + QString("0").leftJustified(38) + "| " +
                       QString(5 + 1 - 1, ' '));
    QCOMPARE(l[3].size(), 80 + 5 + 1);
    QCOMPARE(l[4], QString(80, '-'));
    QCOMPARE(l[3 + 2 * 28].left(41), "| " + QString("Time delay enabled").leftJustified(37) + "| ");
    QVERIFY(l[3 + 2 * 28].mid(41).startsWith("FALSE "));
    QVERIFY(l[3 + 2 * 36].contains("Trigger 3 input"));
    QVERIFY(l[3 + 2 * 36].mid(41).startsWith("1 "));  // "None" is position 1
    QCOMPARE(l[91], QString(" "));
    QCOMPARE(l[93], "|" + QString(31, ' ') + "Trigger input" + QString(34, ' ') + "|");
    QCOMPARE(l[95], "| 00000 | Any alarm" + QString(60, ' ') + "|");
    QCOMPARE(l[99], "| 00002 | Relay healthy" + QString(56, ' ') + "|");
    QCOMPARE(l[100], QString(80, '-'));
    // A condition written as "X", "0", "1" and an input of -1 as 65535.
    seq::Step s = seq::newStep(-1);
    s.rec.Trig[0].Condition = 1;
    s.rec.Trig[1].Condition = 7;
    const QStringList m = linesOf(seq::write({s}, {}));
    QCOMPARE(m.size(), 92 + 3);
    QVERIFY(m[3 + 2 * 32].contains("Trigger 1 input") && m[3 + 2 * 32].mid(41).startsWith("65535 "));
    QVERIFY(m[3 + 2 * 33].mid(41).startsWith("0 "));
    QVERIFY(m[3 + 2 * 35].mid(41).startsWith("1 "));
}

void TestSeqFile::roundTrip()
{
    for (int n : {1, 50}) {
        std::vector<seq::Step> steps;
        for (int s = 1; s <= n; ++s)
            steps.push_back(sampleStep(s));
        const seq::ReadResult r = seq::read(seq::write(steps, Picks), int(Picks.size()), 1);
        QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
        QCOMPARE(r.droppedInputs, 0);
        QCOMPARE(r.steps.size(), steps.size());
        QVERIFY(r.steps == steps);
    }
}

void TestSeqFile::cellsAreText()
{
    seq::Step s = seq::newStep(1);
    s.cells[0] = "12 %";
    s.cells[1] = QString(seq::CellChars - 3, 'x') + "END";  // as long as the value column holds
    s.rec.Trig[0].Condition = 2;
    QByteArray file = seq::write({s}, Picks);
    // A condition "10" reads as "0": it holds a "0".
    QStringList lines = linesOf(file);
    const int condLine = 3 + 2 * 33;
    QVERIFY(lines[condLine].contains("Trigger 1 condition"));
    lines[condLine] = "| " + QString("Trigger 1 condition").leftJustified(37) + "| " + QString("10").leftJustified(38) + "|";
    const seq::ReadResult r = seq::read(textfile::joinLines(lines), 3, 1);
    QVERIFY(r.error.isEmpty());
    QCOMPARE(r.steps[0].cells[0], QString("12 %"));
    QCOMPARE(r.steps[0].cells[1], s.cells[1]);
    QCOMPARE(r.steps[0].rec.Trig[0].Condition, uint16_t(1));
}

void TestSeqFile::rowsFoundByName()
{
    // Cells whose text holds other rows' names must not stand in for those rows.
    seq::Step s = seq::newStep(1);
    s.cells[0] = "IL2 %";
    s.cells[3] = "Time delay mSec";
    s.cells[4] = "STATE 02";
    s.cells[5] = "Trigger input";
    s.rec.TimeDelay = 77;
    const seq::ReadResult r = seq::read(seq::write({s, sampleStep(2)}, Picks), 3, 1);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QCOMPARE(r.steps.size(), std::size_t(2));
    QVERIFY(r.steps[0] == s);
    QVERIFY(r.steps[1] == sampleStep(2));
}

void TestSeqFile::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QByteArray good = seq::write({sampleStep(1), sampleStep(2)}, Picks);
    auto replaced = [&](const QString& name, const QString& value) {
        QStringList l = linesOf(good);
        for (QString& line : l)
            if (line.startsWith("| " + name + " ")) {
                line = "| " + name.leftJustified(37) + "| " + value.leftJustified(38) + "| ";
                break;
            }
        return textfile::joinLines(l);
    };
    QTest::newRow("empty") << QByteArray() << "\"Trigger input\" is missing";
    QTest::newRow("settings file") << QByteArray("00019\r\n00001\r\n12\r\n") << "\"Trigger input\" is missing";
    QTest::newRow("no step 1") << seq::write({}, Picks) << "no step block \"STATE 01\" before line 2";
    QTest::newRow("bad delay") << replaced("Time delay mSec", "12 ms")
                               << "Line 62: \"Time delay mSec\" of step 1 is not a whole number";
    QTest::newRow("delay too big") << replaced("Post time delay mSec", "4294967296")
                                   << "Line 90: \"Post time delay mSec\" of step 1";
    QTest::newRow("input negative") << replaced("Trigger 2 input", "-1") << "Line 72: \"Trigger 2 input\"";
    QTest::newRow("input too big") << replaced("Trigger 5 input", "65536") << "\"Trigger 5 input\" of step 1";
    QTest::newRow("negative delay") << replaced("Time delay mSec", "-5")
                                    << "Line 62: \"Time delay mSec\" of step 1 is not a whole number from 0 to 2147483647.";
    QTest::newRow("negative post delay") << replaced("Post time delay mSec", "-1") << "Line 90: \"Post time delay mSec\"";
    // Flags and the trigger type are one of their two words.
    QTest::newRow("flag") << replaced("Time delay enabled", "YES")
                          << "Line 60: \"Time delay enabled\" of step 1 is neither TRUE nor FALSE.";
    QTest::newRow("flag in lower case") << replaced("Post time delay enabled", "true") << "Line 88: ";
    QTest::newRow("flag with more") << replaced("Trigger enabled", "TRUEISH") << "Line 64: ";
    QTest::newRow("trigger type") << replaced("Trigger type", "XOR") << "Line 66: \"Trigger type\" of step 1 is neither AND nor OR.";

    // Steps: at most 50, numbered from 01 without a gap, each with all its lines once.
    const QStringList three = linesOf(seq::write({sampleStep(1), sampleStep(2), sampleStep(3)}, Picks));
    auto edited = [&](const std::function<void(QStringList&)>& change) {
        QStringList l = three;
        change(l);
        return textfile::joinLines(l);
    };
    std::vector<seq::Step> many;
    for (int s = 1; s <= seq::MaxSteps + 1; ++s)
        many.push_back(sampleStep(s));
    QTest::newRow("51 steps") << seq::write(many, Picks)
                              << QString("Line %1: \"STATE 51\": a sequence holds at most 50 steps.").arg(92 * 50 + 2);
    QTest::newRow("gap") << edited([](QStringList& l) { l[93].replace("STATE 02", "STATE 04"); })
                         << "Line 94: \"STATE 04\" stands where the title \"STATE 02\" belongs";
    QTest::newRow("starts at 02") << edited([](QStringList& l) { l[1].replace("STATE 01", "STATE 02"); })
                                  << "Line 2: \"STATE 02\" stands where the title \"STATE 01\" belongs";
    QTest::newRow("out of order") << edited([](QStringList& l) {
        l[93].replace("STATE 02", "STATE 03");
        l[93 + 92].replace("STATE 03", "STATE 02");
    }) << "Line 94: \"STATE 03\" stands where";
    QTest::newRow("row missing") << edited([](QStringList& l) { l.removeAt(92 + 3 + 4); })  // step 2's "IL3 %"
                                 << "Line 185: step 2 ends here without its line \"IL3 %\".";
    QTest::newRow("block cut short") << edited([](QStringList& l) { l.erase(l.begin() + 92 * 2 + 40, l.begin() + 92 * 3); })
                                     << "Line 226: step 3 ends here without its line \"Frequency x 0.1 Hz\".";
    QTest::newRow("last block cut short") << edited([](QStringList& l) { l.erase(l.begin() + 92 * 2 + 60, l.begin() + 92 * 3 - 1); })
                                          << "Line 247: step 3 ends here without its line \"Time delay mSec\".";
    QTest::newRow("row twice") << edited([](QStringList& l) { l[5] = l[3]; })
                               << "Line 6: \"IL1 %\" stands twice in step 1 (first on line 4).";
    QTest::newRow("unknown row") << edited([](QStringList& l) { l[3].replace("IL1 %", "IL9 %"); })
                                 << "Line 4: \"IL9 %\" is not a row of a step.";
    QTest::newRow("line before step 1") << edited([](QStringList& l) { l[0] = l[3]; })
                                        << "Line 1: a value line before the title \"STATE 01\".";

    // Row lines whose cells leave the file's fixed columns.
    auto row1 = [&](const QString& line) { return edited([line](QStringList& l) { l[3] = line; }); };
    const QString name = "| " + QString("IL1 %").leftJustified(37);
    QTest::newRow("stray bar in the value") << row1(name + "| " + QString("1|2").leftJustified(38) + "| ")
                                            << "Line 4: the line holds a \"|\" or a control character in its value column.";
    QTest::newRow("bar in the name") << row1("| " + QString("IL1 % | 5").leftJustified(37) + "| " + QString("5").leftJustified(38) + "| ")
                                     << "Line 4: the line holds a \"|\" or a control character in its name column.";
    QTest::newRow("control character") << row1(name + "| " + QString("1\x01").leftJustified(38) + "| ")
                                       << "in its value column";
    QTest::newRow("tab") << row1(name + "| " + QString("1\t2").leftJustified(38) + "| ") << "in its value column";
    QTest::newRow("37 characters") << row1(name + "| " + QString(37, '7').leftJustified(38) + "| ")
                                   << "Line 4: the line holds more text than the value column holds (36 characters).";
    QTest::newRow("value past the bar") << row1(name + "| " + QString(40, '4') + "| ") << "Line 4: the line is not a line";
    QTest::newRow("bars moved") << row1(name + " | " + QString("5").leftJustified(38) + "| ") << "Line 4: the line is not a line";
    QTest::newRow("text after the frame") << row1(name + "| " + QString("5").leftJustified(38) + "| x")
                                          << "Line 4: the line is not a line";
    QTest::newRow("short line") << row1("| IL1 %   | 5 |") << "Line 4: the line is not a line";

    // Inputs the sequence fuzz target found: its sound two-step file overwritten from a byte on.
    auto fuzzed = [](qsizetype at, const QByteArray& bytes) {
        seq::Step a = seq::newStep(0), b = seq::newStep(1);
        b.rec.TimeDelayAct = b.rec.TrigAct = b.rec.TrigAnd = 1;
        b.rec.TimeDelay = 95;
        b.rec.Trig[2] = {1, 2};
        QByteArray f = seq::write({a, b}, {"None", "Load present"});
        return f.replace(at, std::min(bytes.size(), f.size() - at), bytes);
    };
    // A "|" and undefined bytes in the middle of the "IL2 %" line, which then loaded and saved
    // back as a different line.
    QTest::newRow("fuzz: bar in a row line")
        << fuzzed(448, QByteArray("\x7c\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                                  "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                                  "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                                  "\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff"
                                  "\xff\xff\xff\xff\x00\x00\x00\x20\x00\x00\x00\x0a\x21\x7c\x7e\x23"
                                  "\x07\x7c\x00\x20\x00\x20\x00\x00\x00\x0a\x21", 91)) << "Line 6: the line is not a line";
    // NUL characters and stray bars over the "Power CosPI %" line and the next ones.
    QTest::newRow("fuzz: control characters in a row line")
        << fuzzed(2816, QByteArray("\x7c\x5b\x37\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                  "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                  "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                  "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                  "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                  "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                  "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
                                  "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x0d\x7c\x7c\x7c\x0d"
                                  "\x7c\x5b", 130)) << "Line 32: the line is not a line";
}

void TestSeqFile::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const seq::ReadResult r = seq::read(file, 3, 1);
    QVERIFY(r.steps.empty());
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
}

void TestSeqFile::lineEnds()
{
    // LF line ends read as well, and so do frame lines an editor trimmed.
    QByteArray lf = seq::write({sampleStep(1), sampleStep(2)}, Picks);
    lf.replace("\r\n", "\n");
    lf.replace("\n \n", "\n\n");
    const seq::ReadResult r = seq::read(lf, 3, 1);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    QVERIFY(r.steps == (std::vector<seq::Step>{sampleStep(1), sampleStep(2)}));
}

void TestSeqFile::inputsBeyondTheList()
{
    // Written with three names, read where the list holds two: position 2 is shown empty.
    const seq::ReadResult r = seq::read(seq::write({sampleStep(1)}, Picks), 2, 1);
    QVERIFY(r.error.isEmpty());
    int dropped = 0;
    for (int k = 0; k < 5; ++k) {
        const int written = sampleStep(1).rec.Trig[std::size_t(k)].Input;
        QCOMPARE(int(r.steps[0].rec.Trig[std::size_t(k)].Input), written >= 2 ? -1 : written);
        dropped += written >= 2;
    }
    QCOMPARE(r.droppedInputs, dropped);
    QVERIFY(dropped > 0);

    // Inputs are unsigned: 32768 to 65534 lie beyond any list and are counted; 65535 is none.
    seq::Step s = seq::newStep(1);
    s.rec.Trig[0].Input = 2;
    QStringList l = linesOf(seq::write({s}, Picks));
    auto input = [&l](int k, int value) {
        const int at = 3 + 2 * (32 + 2 * (k - 1));
        QVERIFY(l[at].contains(QString("Trigger %1 input").arg(k)));
        l[at] = "| " + QString("Trigger %1 input").arg(k).leftJustified(37) + "| " + QString::number(value).leftJustified(38) + "| ";
    };
    input(2, 40000);
    input(3, 32768);
    input(4, 65534);
    input(5, 65535);
    const seq::ReadResult w = seq::read(textfile::joinLines(l), 3, 1);
    QVERIFY2(w.error.isEmpty(), qPrintable(w.error));
    QCOMPARE(w.droppedInputs, 3);
    for (int k = 1; k < 5; ++k)
        QCOMPARE(w.steps[0].rec.Trig[std::size_t(k)].Input, int16_t(-1));
    QCOMPARE(w.steps[0].rec.Trig[0].Input, int16_t(2));
}

QTEST_GUILESS_MAIN(TestSeqFile)
#include "tst_seqfile.moc"
