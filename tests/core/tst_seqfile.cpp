// The state-sequence file: exact lines, round trips of 1 and 50 steps, and files the reader
// refuses or reads with care.
#include <QTest>

#include "core/seqfile.h"
#include "core/textfile.h"

namespace {

const QStringList Picks{"Any alarm", "None", "Relay healthy"};

seq::Step sampleStep(int s)
{
    seq::Step st = seq::newStep(1);
    for (int r = 0; r < seq::Rows; ++r)
        st.cells[std::size_t(r)] = QString::number(s * 100 + r);
    st.rec.timeDelayAct = s % 2;
    st.rec.timeDelay = 10 * s;
    st.rec.trigAct = 1;
    st.rec.trigAnd = s % 3 == 0;
    for (int k = 0; k < 5; ++k)
        st.rec.trig[std::size_t(k)] = {int16_t((s + k) % 3), uint16_t((s + k) % 3)};
    st.rec.postDelayAct = 1;
    st.rec.postDelay = -s;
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
    void numberingGapEndsReading();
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
    s.rec.trig[0].condition = 1;
    s.rec.trig[1].condition = 7;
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
    s.cells[1] = QString(40, 'x') + "END";  // longer than a value column
    s.rec.trig[0].condition = 2;
    QByteArray file = seq::write({s}, Picks);
    // A condition "10" reads as "0": it holds a "0".
    QStringList lines = linesOf(file);
    const int condLine = 3 + 2 * 33;
    QVERIFY(lines[condLine].contains("Trigger 1 condition"));
    lines[condLine] = "| " + QString("Trigger 1 condition").leftJustified(37) + "| " + QString("10").leftJustified(38) + "|";
    const seq::ReadResult r = seq::read(textfile::joinLines(lines), 3, 1);
    QVERIFY(r.error.isEmpty());
    QCOMPARE(r.steps[0].cells[0], QString("12 %"));
    QCOMPARE(r.steps[0].cells[1], QString(36, 'x'));  // up to column 76
    QCOMPARE(r.steps[0].rec.trig[0].condition, uint16_t(1));
}

void TestSeqFile::rowsFoundByName()
{
    // Cells whose text holds other rows' names must not stand in for those rows.
    seq::Step s = seq::newStep(1);
    s.cells[0] = "IL2 %";
    s.cells[3] = "Time delay mSec";
    s.cells[4] = "STATE 02";
    s.cells[5] = "Trigger input";
    s.rec.timeDelay = 77;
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
}

void TestSeqFile::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const seq::ReadResult r = seq::read(file, 3, 1);
    QVERIFY(r.steps.empty());
    QVERIFY2(r.error.contains(message), qPrintable(r.error));
}

void TestSeqFile::numberingGapEndsReading()
{
    QStringList l = linesOf(seq::write({sampleStep(1), sampleStep(2), sampleStep(3)}, Picks));
    QVERIFY(l[1 + 92].contains("STATE 02"));
    l[1 + 92].replace("STATE 02", "STATE 07");
    const seq::ReadResult r = seq::read(textfile::joinLines(l), 3, 1);
    QCOMPARE(r.steps.size(), std::size_t(1));
    // Step 1's block ends where the next title line stands, so it keeps only its own rows.
    QVERIFY(r.steps[0] == sampleStep(1));
    // Missing lines keep a new step's values; LF line ends read as well.
    QByteArray lf = seq::write({sampleStep(1)}, Picks);
    lf.replace("\r\n", "\n");
    QStringList m = linesOf(lf);
    m.removeAt(3);  // the "IL1 %" line
    const seq::ReadResult r2 = seq::read(m.join('\n').toLatin1(), 3, 1);
    QCOMPARE(r2.steps[0].cells[0], QString("0"));
    QCOMPARE(r2.steps[0].cells[1], QString("101"));
}

void TestSeqFile::inputsBeyondTheList()
{
    // Written with three names, read where the list holds two: position 2 is shown empty.
    const seq::ReadResult r = seq::read(seq::write({sampleStep(1)}, Picks), 2, 1);
    QVERIFY(r.error.isEmpty());
    int dropped = 0;
    for (int k = 0; k < 5; ++k) {
        const int written = sampleStep(1).rec.trig[std::size_t(k)].input;
        QCOMPARE(int(r.steps[0].rec.trig[std::size_t(k)].input), written >= 2 ? -1 : written);
        dropped += written >= 2;
    }
    QCOMPARE(r.droppedInputs, dropped);
    QVERIFY(dropped > 0);
}

QTEST_GUILESS_MAIN(TestSeqFile)
#include "tst_seqfile.moc"
