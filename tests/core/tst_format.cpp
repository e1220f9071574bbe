// Number texts: "." as decimal separator, half away from zero for fixed decimals, half to
// even for whole numbers, zero padding with the sign in front.
#include <QLocale>
#include <QTest>

#include "core/format.h"

class TestFormat : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any row, so every text below is made under a comma locale.
    void initTestCase()
    {
        // A locale with a decimal comma must not leak into the texts.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // Each row divides num by den and prints the result with the given number of decimals. Ties go
    // away from zero.
    void scaled_data()
    {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tenths") << qint64(1234) << qint64(10) << 1 << "123.4";
        QTest::newRow("tenths below one") << qint64(5) << qint64(10) << 1 << "0.5";
        QTest::newRow("tenths zero") << qint64(0) << qint64(10) << 1 << "0.0";
        // -5 / 10 keeps its sign as "-0.5" because the rounded result is not zero.
        QTest::newRow("tenths negative") << qint64(-5) << qint64(10) << 1 << "-0.5";
        QTest::newRow("tenths of a 32-bit value") << qint64(1000000) << qint64(10) << 1 << "100000.0";
        // INT32_MIN / 10 is exactly -214748364.8, so no rounding takes place.
        QTest::newRow("most negative 32-bit") << qint64(INT32_MIN) << qint64(10) << 1 << "-214748364.8";
        QTest::newRow("hundredths") << qint64(87) << qint64(100) << 2 << "0.87";
        QTest::newRow("hundredths whole") << qint64(100) << qint64(100) << 2 << "1.00";
        QTest::newRow("hundredths leading zero") << qint64(5) << qint64(100) << 2 << "0.05";
        // 69284 / 1000 = 69.284, and to one decimal that is 69.3.
        QTest::newRow("rounds down") << qint64(69284) << qint64(1000) << 1 << "69.3";
        QTest::newRow("rounds below half") << qint64(69240) << qint64(1000) << 1 << "69.2";
        // 6925 / 100 = 69.25 lies exactly halfway, so it goes to 69.3, and -69.25 goes to -69.3.
        QTest::newRow("half rounds away from zero") << qint64(6925) << qint64(100) << 1 << "69.3";
        QTest::newRow("negative half away from zero") << qint64(-6925) << qint64(100) << 1 << "-69.3";
        // -4 / 100 = -0.04 rounds to zero, and a zero result prints without a minus sign.
        QTest::newRow("negative rounding to zero loses the sign") << qint64(-4) << qint64(100) << 1 << "0.0";
        // 999 / 100 = 9.99, and rounding it carries into the whole part, giving 10.0.
        QTest::newRow("carry into the whole part") << qint64(999) << qint64(100) << 1 << "10.0";
        // With no decimals there is no point, and 1.5 still goes away from zero to 2.
        QTest::newRow("no decimals") << qint64(15) << qint64(10) << 0 << "2";
    }
    void scaled()
    {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(qv::fmt::scaled(num, den, decimals), expected);
    }

    void roundHalfEven_data()
    {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("expected");
        // 6928400 / 10000 = 692.84 rounds to 693. The exact ties go to the even neighbour: 8660.5
        // to 8660 and 25981.5 to 25982.
        QTest::newRow("below half") << qint64(6928400) << qint64(10000) << qint64(693);
        QTest::newRow("tie to even, down") << qint64(86605000) << qint64(10000) << qint64(8660);
        QTest::newRow("tie to even, up") << qint64(259815000) << qint64(10000) << qint64(25982);
        QTest::newRow("0.5 to 0") << qint64(5) << qint64(10) << qint64(0);
        QTest::newRow("1.5 to 2") << qint64(15) << qint64(10) << qint64(2);
        // Negative ties also go to the even neighbour, so -0.5 becomes 0 and -1.5 becomes -2,
        // while -1.4 simply rounds to -1.
        QTest::newRow("-0.5 to 0") << qint64(-5) << qint64(10) << qint64(0);
        QTest::newRow("-1.5 to -2") << qint64(-15) << qint64(10) << qint64(-2);
        QTest::newRow("-1.4 to -1") << qint64(-14) << qint64(10) << qint64(-1);
        QTest::newRow("exact") << qint64(120) << qint64(10) << qint64(12);
    }
    void roundHalfEven()
    {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, expected);
        QCOMPARE(qv::fmt::roundHalfEven(num, den), expected);
    }

    void decPad_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("expected");
        // Pads with zeros up to the given number of digits. The sign goes in front of the zeros
        // and is not counted, and a longer value is never cut.
        QTest::newRow("two digits") << qint64(9) << 2 << "09";
        QTest::newRow("wider than asked") << qint64(123) << 2 << "123";
        QTest::newRow("eight digits") << qint64(12345) << 8 << "00012345";
        QTest::newRow("zero") << qint64(0) << 8 << "00000000";
        QTest::newRow("negative") << qint64(-5) << 2 << "-05";
        // INT32_MIN has ten digits, more than eight, so it comes out with no padding.
        QTest::newRow("most negative 32-bit") << qint64(INT32_MIN) << 8 << "-2147483648";
    }
    void decPad()
    {
        QFETCH(qint64, value);
        QFETCH(int, digits);
        QFETCH(QString, expected);
        QCOMPARE(qv::fmt::decPad(value, digits), expected);
    }
};

QTEST_GUILESS_MAIN(TestFormat)
#include "tst_format.moc"
