// Two whole settings reports kept as golden files, reviewed line by line when they were made:
// one of the relay emulator's counting image (no communication module), one of its plausible
// image (small codes, so names show, and readable texts) with a PROFINET internal and a
// Modbus-RTU external module. The names are the program's own
// list files. QV_UPDATE_GOLDEN=1 writes the files afresh (review the difference before
// committing it).
#include <QDir>
#include <QFile>
#include <QTest>

#include "core/lookuptable.h"
#include "core/report.h"
#include "relayemulator.h"

namespace {

LookupTable programNames()
{
    LookupTable t;
    const QDir data(qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/data"));
    for (int c = 0; c < int(DropDownListFiles.size()); ++c) {
        QFile f(data.filePath(QLatin1String(DropDownListFiles[c])));
        if (f.open(QIODevice::ReadOnly))
            t.setColumn(c + 1, parseNameList(f.readAll()));
    }
    return t;
}

QString goldenPath(const char* name)
{
    return qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/core/golden/") + QLatin1String(name);
}

} // namespace

class TestReportGolden : public QObject {
    Q_OBJECT
private slots:
    void wholeReport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("lines");
        QTest::newRow("emulator counting image") << "report_counting.txt" << 1286;
        QTest::newRow("plausible, PROFINET and Modbus-RTU") << "report_modules.txt" << 1474;
    }
    void wholeReport()
    {
        QFETCH(QString, file);
        QFETCH(int, lines);
        static TRegisterImage r10, r04, r03;
        r04.bytes.fill(0);
        const bool counting = file == QLatin1String("report_counting.txt");
        RelayEmulator emu;
        emu.fillSettings(counting ? RelayEmulator::Pattern::Counting : RelayEmulator::Pattern::Plausible);
        r10 = emu.holdingImage();
        r03 = emu.holdingImage();
        r04[370] = 0x1B;
        r04[372] = 0x39;
        r04[373] = 0x30;
        if (!counting) {
            r10[8000] = 4;
            r10[9000] = 2;
            const char name[] = "  relay-01";
            for (int i = 0; i < 29; ++i)
                r10[8002 + i] = i < int(sizeof name) - 1 ? uint8_t(name[i]) : 0;
        }
        const LookupTable names = programNames();
        const report::Input in{r10, r04, r03, names, QDateTime(QDate(2026, 3, 7), QTime(9, 5)),
                               QStringLiteral("12.3 kWatt @ 45.6 Amp")};
        const QStringList report = report::build(in);
        QCOMPARE(int(report.size()), lines);
        const QString text = report.join(QLatin1Char('\n')) + QLatin1Char('\n');
        const QString path = goldenPath(qPrintable(file));
        if (qEnvironmentVariableIntValue("QV_UPDATE_GOLDEN")) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(text.toUtf8());
            return;
        }
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        const QStringList golden = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < report.size(); ++i)
            QVERIFY2(i < golden.size() && golden[i] == report[i],
                     qPrintable(QStringLiteral("line %1:\n%2\n%3").arg(i + 1).arg(report[i], golden.value(i))));
        QCOMPARE(golden.size(), report.size() + 1); // the last newline
    }
};

QTEST_GUILESS_MAIN(TestReportGolden)
#include "tst_report_golden.moc"
