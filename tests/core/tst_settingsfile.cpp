// The settings file's reader and writer without a window: the layout, the line ends, the
// low-byte rule and the files it refuses.
#include <QTest>

#include "core/settingsfile.h"

namespace {

TRegisterImage patterned()
{
    TRegisterImage img;
    for (std::size_t k = 0; k < TRegisterImage::Size; ++k)
        img[k] = uint8_t((k * 7) ^ (k >> 8));
    return img;
}

QList<QByteArray> linesOf(const QByteArray& file)
{
    QList<QByteArray> l = file.split('\n');
    if (!l.isEmpty() && l.back().isEmpty())
        l.removeLast();
    for (QByteArray& s : l)
        if (s.endsWith('\r'))
            s.chop(1);
    return l;
}

QByteArray joined(const QList<QByteArray>& lines, const char* end = "\r\n", bool finalEnd = true)
{
    QByteArray out = lines.join(end);
    if (finalEnd)
        out += end;
    return out;
}

} // namespace

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    // "00019", "00001", one decimal byte a line, then the symbol lines, every line CR LF.
    void layout()
    {
        const TRegisterImage img = patterned();
        const QByteArray file = settingsfile::write(img, {"[RTC]clock", "[TELECH 1]"});
        const QList<QByteArray> l = linesOf(file);
        QCOMPARE(l.size(), 65538 + 2);
        QCOMPARE(file.count("\r\n"), 65540);
        QCOMPARE(file.count('\n'), 65540);
        QCOMPARE(l[0], QByteArray("00019"));
        QCOMPARE(l[1], QByteArray("00001"));
        for (int k : {0, 1, 255, 256, 4097, 65535})
            QCOMPARE(l[2 + k], QByteArray::number(img[k]));
        QCOMPARE(l[65538], QByteArray("[RTC]clock"));
    }

    // The same content with any line end, with or without a final one, reads the same.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<bool>("finalEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n") << true;
        QTest::newRow("CR LF, no final") << QByteArray("\r\n") << false;
        QTest::newRow("LF") << QByteArray("\n") << true;
        QTest::newRow("LF, no final") << QByteArray("\n") << false;
        QTest::newRow("CR") << QByteArray("\r") << true;
    }
    void lineEnds()
    {
        QFETCH(QByteArray, end);
        QFETCH(bool, finalEnd);
        const TRegisterImage img = patterned();
        const QList<QByteArray> lines = linesOf(settingsfile::write(img, {"[RTC] a ", "[RTD 1]"}));
        const settingsfile::ReadResult r = settingsfile::read(joined(lines, end.constData(), finalEnd));
        QVERIFY(r.ok());
        QVERIFY(r.content.image->bytes == img.bytes);
        QCOMPARE(r.content.symbolLines, (QStringList{"[RTC] a ", "[RTD 1]"}));
    }

    // What a byte line may hold, and the first line.
    void numbers_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("byteLine");
        QTest::addColumn<int>("expected"); // -1: refused as not a settings file, -2: bad byte line
        QTest::newRow("plain") << QByteArray("00019") << QByteArray("200") << 200;
        QTest::newRow("300 keeps its low byte") << QByteArray("19") << QByteArray("300") << 44;
        QTest::newRow("-1 is 255") << QByteArray("0019") << QByteArray("-1") << 255;
        QTest::newRow("blanks around") << QByteArray(" 19 ") << QByteArray(" 7 ") << 7;
        QTest::newRow("plus sign") << QByteArray("+19") << QByteArray("+8") << 8;
        QTest::newRow("header 18") << QByteArray("00018") << QByteArray("1") << -1;
        QTest::newRow("header not a number") << QByteArray("Quorvan") << QByteArray("1") << -1;
        QTest::newRow("header empty") << QByteArray("") << QByteArray("1") << -1;
        QTest::newRow("byte line with letters") << QByteArray("00019") << QByteArray("12a") << -2;
        QTest::newRow("byte line empty") << QByteArray("00019") << QByteArray("") << -2;
        QTest::newRow("byte line beyond 32 bits") << QByteArray("00019") << QByteArray("99999999999") << -2;
    }
    void numbers()
    {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, byteLine);
        QFETCH(int, expected);
        QList<QByteArray> lines = linesOf(settingsfile::write(patterned(), {}));
        lines[0] = header;
        lines[2 + 1000] = byteLine;
        const settingsfile::ReadResult r = settingsfile::read(joined(lines));
        if (expected == -1) {
            QCOMPARE(r.status, settingsfile::ReadResult::Status::NotSettingsFile);
        } else if (expected == -2) {
            QCOMPARE(r.status, settingsfile::ReadResult::Status::BadByteLine);
            QCOMPARE(r.line, 1002);
            QCOMPARE(r.lineText, byteLine);
        } else {
            QVERIFY(r.ok());
            QCOMPARE(int(r.content.image->bytes[1000]), expected);
        }
    }

    // 65,537 lines are too few; 65,538 load with no symbol lines.
    void length()
    {
        QList<QByteArray> lines = linesOf(settingsfile::write(patterned(), {}));
        QCOMPARE(lines.size(), 65538);
        const settingsfile::ReadResult whole = settingsfile::read(joined(lines));
        QVERIFY(whole.ok());
        QVERIFY(whole.content.symbolLines.isEmpty());
        lines.removeLast();
        QCOMPARE(settingsfile::read(joined(lines)).status, settingsfile::ReadResult::Status::NotSettingsFile);
        QCOMPARE(settingsfile::read(QByteArray()).status, settingsfile::ReadResult::Status::NotSettingsFile);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settingsfile.moc"
