// The statistics, calibration and description texts pages: what their decoders show, what
// the compile pass writes for them (the reset request, the levels, the text fields), the
// bytes it covers, a decode-then-compile round trip and what the text fields let in.
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QRandomGenerator>
#include <QTest>

#include "app/datahandler.h"
#include "app/error.h"
#include "app/mainform.h"
#include "core/settingstable.h"
#include "settings/compiler.h"
#include "support/forms.h"
#include "support/settingchecks.h"
#include "support/settingsimage.h"
#include "widgets/controls.h"

namespace {

template <class T = QWidget> T* control(const char* name) { return FrmMain->findChild<T*>(name); }

QByteArray written(int first, int count)
{
    return QByteArray(reinterpret_cast<const char*>(FrmDataHandler->ModbusFuncRx0x10.data() + first), count);
}

void putBytes(TRegisterImage& img, int at, const QByteArray& b)
{
    for (int i = 0; i < b.size(); ++i)
        img.setU8(std::size_t(at + i), quint8(b[i]));
}

bool inStats(int b) { return b >= 10000 && b < 10080; }
bool inTexts(int b) { return b >= 18002 && b < 18590; }

const char* const ResetBoxes[] = {
    "checkboxStatisticResetDemands",       "checkboxStatisticResetMaximums",
    "checkboxStatisticResetMinimums",      "checkboxStatisticResetStartCounters",
    "checkboxStatisticResetMaxTC_Used",    "checkboxStatisticResetTripCounter",
    "checkboxStatisticResetHourCounter",   "checkboxStatisticResetPowerUpCounter",
    "checkboxStatisticResetConsumptionCounter", "checkboxCTMB1_BW_ResetOppCount",
};

} // namespace

class TestStatsPages : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> forms;

private slots:
    void init() { forms = std::make_unique<FormsFixture>(); }
    void cleanup() { forms.reset(); }

    void decodeStatisticsAndCalibration_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("interval 12") << 10004 << QByteArray("\x0c", 1) << "comboxStatisticTimeIntervalSel" << "1 Sec" << true;
        QTest::newRow("interval 11") << 10004 << QByteArray("\x0b", 1) << "comboxStatisticTimeIntervalSel" << "48 Days" << false;
        QTest::newRow("kW level 0") << 10008 << QByteArray(4, 0) << "seStatistic_kW_DemandWarnLev" << "400" << true;
        QTest::newRow("kW level max") << 10008 << QByteArray("\x00\x84\xd7\x17", 4) << "seStatistic_kW_DemandWarnLev" << "400000000" << false;
        QTest::newRow("kW level max + 1") << 10008 << QByteArray("\x01\x84\xd7\x17", 4) << "seStatistic_kW_DemandWarnLev" << "400" << true;
        QTest::newRow("current level 9") << 10020 << QByteArray("\x09\0\0\0", 4) << "seStatistic_CurrentDemandWarnLev" << "400" << true;
        QTest::newRow("current level 500000") << 10052 << QByteArray("\x20\xa1\x07\x00", 4) << "seStatistic_CurrentDemandTripLev" << "500000" << false;
        QTest::newRow("level all ones") << 10068 << QByteArray(4, char(0xff)) << "seStatistic_CurrentPeakDemandTripLev" << "400" << true;
        QTest::newRow("trip delay 61") << 10072 << QByteArray("\x3d", 1) << "seStatistic_kW_DemandTripDel" << "60" << true;
        QTest::newRow("trip delay 0") << 10079 << QByteArray("\x00", 1) << "seStatistic_CurrentPeakDemandTripDel" << "0" << false;
        QTest::newRow("IL1 40") << 32004 << QByteArray("\x28", 1) << "seditCal_IL1" << "100" << true;
        QTest::newRow("IL3 40") << 32006 << QByteArray("\x28", 1) << "seditCal_IL3" << "50" << true;
        QTest::newRow("VL2 150") << 32008 << QByteArray("\x96", 1) << "seditCal_VL2" << "150" << false;
        QTest::newRow("serial 99999999") << 32012 << QByteArray("\xff\xe0\xf5\x05", 4) << "seditCal_SerialNum" << "99999999" << false;
        QTest::newRow("serial 100000000") << 32012 << QByteArray("\x00\xe1\xf5\x05", 4) << "seditCal_SerialNum" << "0" << true;
    }

    void decodeStatisticsAndCalibration()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, red);
        putBytes(FrmDataHandler->ModbusFuncRx0x03, offset, bytes);
        FrmMain->UpdateStatsSettingPage();
        FrmMain->UpdateCalibrationPage();
        QWidget* w = control(qPrintable(name));
        QVERIFY(w);
        QCOMPARE(shownText(w), text);
        QCOMPARE(qv::isRed(w), red);
    }

    // The reset boxes follow bits 0-9 of register 5001, whatever register 5000 holds; the
    // breaker wear box on the breaker page is bit 9.
    void decodeResetBoxes()
    {
        TRegisterImage& read = FrmDataHandler->ModbusFuncRx0x03;
        read.setU16(10000, 0x1234);
        read.setU16(10002, 0xFF03); // bits 10-15 are no box
        FrmMain->UpdateStatsSettingPage();
        QString ticks;
        for (const char* n : ResetBoxes)
            ticks += shownText(control(n));
        QCOMPARE(ticks, QString("1100000011"));
        QVERIFY(FrmMain->page("panProtCTMB_ANSI50BF")->isAncestorOf(control("checkboxCTMB1_BW_ResetOppCount")));
    }

    void decodeTexts_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("MOTOR and NULs") << 18002 << QByteArray("MOTOR\0\0\0", 8) << "edDescUnitID" << "MOTOR";
        QTest::newRow("eight blanks") << 18002 << QByteArray(8, ' ') << "edDescUnitID" << "";
        QTest::newRow("eight NULs") << 18002 << QByteArray(8, 0) << "edDescUnitID" << "";
        QTest::newRow("blanks both ends") << 18142 << QByteArray(" PUMP   ") << "edDescRelayOutput01_Desc" << "PUMP";
        QTest::newRow("inner NUL stays") << 18022 << QByteArray("A\0B\0\0\0\0\0", 8) << "edDescFieldInput01_Desc"
                                         << QString::fromUtf16(u"A\u0000B", 3);
        QTest::newRow("Latin-1 byte") << 18582 << QByteArray("caf\xe9    ") << "edDescIntCommsBit15_Desc"
                                      << QString::fromUtf16(u"caf\u00e9");
        QTest::newRow("twelve letters") << 18010 << QByteArray("ABCDEFGHIJKL") << "edDescUnitDescription" << "ABCDEFGHIJKL";
        QTest::newRow("hidden tele-meter text") << 18326 << QByteArray("GOT15   ") << "edDescGOT_Bit15_Desc" << "GOT15";
        QTest::newRow("external bit 0") << 18334 << QByteArray("Ext 00  ") << "edDescExtCommsBit00_Desc" << "Ext 00";
    }

    void decodeTexts()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, text);
        putBytes(FrmDataHandler->ModbusFuncRx0x03, offset, bytes);
        FrmMain->UpdateDescSettingPage();
        QCOMPARE(control<QLineEdit>(qPrintable(name))->text(), text);
    }

    // The reset request: the prefix and the mask of the ticked boxes, or four zero bytes.
    void compileResetRequest_data()
    {
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("none") << QList<int>{} << QByteArray(4, 0);
        QTest::newRow("demands") << QList<int>{0} << QByteArray("\x5a\xa5\x01\x00", 4);
        QTest::newRow("breaker wear") << QList<int>{9} << QByteArray("\x5a\xa5\x00\x02", 4);
        QTest::newRow("all ten") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << QByteArray("\x5a\xa5\xff\x03", 4);
    }

    void compileResetRequest()
    {
        QFETCH(QList<int>, ticked);
        QFETCH(QByteArray, bytes);
        // An earlier pass left a request behind: the boxes alone decide.
        FrmDataHandler->ModbusFuncRx0x10.setU32(10000, 0x03FFA55A);
        for (int i = 0; i < 10; ++i)
            control<TCheckBox>(ResetBoxes[i])->setChecked(ticked.contains(i));
        QCOMPARE(compilePass(), QStringList());
        QCOMPARE(written(10000, 4), bytes);
    }

    // Levels, delays and the interval: the bytes of a passing value, the line of a failing
    // one, whose bytes keep what the last pass wrote.
    void compileStatistics()
    {
        auto spin = [](const char* n) { return control<TSpinEdit>(n); };
        spin("seStatistic_kW_DemandWarnLev")->setValueClamped(400000000);
        spin("seStatistic_CurrentDemandTripLev")->setValueClamped(500000);
        control<TComboBox>("comboxStatisticTimeIntervalSel")->setItemIndex(11);
        spin("seStatistic_kW_DemandTripDel")->setValueClamped(0);
        spin("seStatistic_kVArDemandTripDel")->setValueClamped(60);
        QCOMPARE(compilePass(), QStringList());
        QCOMPARE(written(10008, 4), QByteArray("\x00\x84\xd7\x17", 4));
        QCOMPARE(written(10052, 4), QByteArray("\x20\xa1\x07\x00", 4));
        QCOMPARE(written(10004, 1), QByteArray("\x0b", 1));
        QCOMPARE(written(10072, 2), QByteArray("\x00\x3c", 2));

        // Typed past the spin edits' bounds, or nothing chosen.
        auto type = [&](const char* n, const QString& t) { spin(n)->findChild<QLineEdit*>()->setText(t); };
        type("seStatistic_kW_DemandWarnLev", "400000001");
        type("seStatistic_CurrentDemandTripLev", "9");
        type("seStatistic_kVA_PeakDemandWarnLev", "-5");
        type("seStatistic_kW_DemandTripDel", "61");
        control<TComboBox>("comboxStatisticTimeIntervalSel")->setItemIndex(-1);
        spin("seStatistic_kVArDemandTripDel")->setValueClamped(7);
        QCOMPARE(compilePass(), (QStringList{"Demand duration window out of range",
                                             "kWatt demand warning level out of range",
                                             "kVA peak demand warning level out of range",
                                             "Current demand trip level out of range",
                                             "kWatt demand trip delay out of range"}));
        QVERIFY(qv::isRed(spin("seStatistic_kW_DemandWarnLev")));
        QVERIFY(qv::isRed(control("comboxStatisticTimeIntervalSel")));
        QCOMPARE(written(10008, 4), QByteArray("\x00\x84\xd7\x17", 4));
        QCOMPARE(written(10004, 1), QByteArray("\x0b", 1));
        // The other delay of the pair is written all the same.
        QCOMPARE(written(10072, 2), QByteArray("\x00\x07", 2));
    }

    // The pass runs the groups in image order: the statistics after the protection block's
    // first part, before the ANSI 77 channels.
    void passRunsTheGroupsInImageOrder()
    {
        for (const char* n : {"seProtCTMB1_ANSI77O_StartUpDelay", "seStatistic_kW_DemandTripDel", "seProtCTMB1_PrimRatio"})
            control<TSpinEdit>(n)->findChild<QLineEdit*>()->setText("99999");
        const QStringList lines = compilePass();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], QString("kWatt demand trip delay out of range"));
        QCOMPARE(lines[2], QString("ANSI77O startup delay out of range."));
    }

    void compileTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << "edDescUnitID" << "" << 18002 << QByteArray(8, ' ');
        QTest::newRow("two letters") << "edDescUnitID" << "AB" << 18002 << QByteArray("AB      ");
        QTest::newRow("blank first") << "edDescFieldInput03_Desc" << " X" << 18038 << QByteArray(" X      ");
        QTest::newRow("blank last") << "edDescFieldInput03_Desc" << "X " << 18038 << QByteArray("X       ");
        QTest::newRow("twelve") << "edDescUnitDescription" << "ABCDEFGHIJKL" << 18010 << QByteArray("ABCDEFGHIJKL");
        QTest::newRow("Latin-1") << "edDescRelayOutput08_Desc" << QString::fromUtf16(u"\u00e9t\u00e9") << 18198
                                 << QByteArray("\xe9t\xe9     ");
        QTest::newRow("hidden tele-meter") << "edDescGOT_Bit08_Desc" << "T8" << 18270 << QByteArray("T8      ");
        QTest::newRow("internal bit 15") << "edDescIntCommsBit15_Desc" << "LAST" << 18582 << QByteArray("LAST    ");
    }

    void compileTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        auto* edit = control<QLineEdit>(qPrintable(name));
        // A longer text first: nothing of it survives the shorter one.
        edit->setText(QString(edit->maxLength(), 'Z'));
        QCOMPARE(compilePass(), QStringList());
        edit->setText(text);
        QCOMPARE(compilePass(), QStringList());
        QCOMPARE(written(offset, bytes.size()), bytes);
    }

    // Every field empty: the span is all blanks, and register 9000 keeps what it held.
    void emptyFieldsAreBlanks()
    {
        FrmDataHandler->ModbusFuncRx0x10.setU16(18000, 0xBEEF);
        QCOMPARE(compilePass(), QStringList());
        QCOMPARE(written(18002, 588), QByteArray(588, ' '));
        QCOMPARE(FrmDataHandler->ModbusFuncRx0x10.u16(18000), quint16(0xBEEF));
    }

    // What the user types or pastes keeps only what the relay can store: no control
    // characters, no line break, nothing beyond Latin-1; nothing is turned into another
    // character. The field's length still holds.
    void textInput_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "Pump 1" << "Pump 1";
        QTest::newRow("line breaks") << "AB\r\nCD\n" << "ABCD";
        QTest::newRow("tab and NUL") << QString::fromUtf16(u"A\tB\u0000C", 5) << "ABC";
        QTest::newRow("Latin-1 kept") << QString::fromUtf16(u"\u00e9\u00ff\u00a0x") << QString::fromUtf16(u"\u00e9\u00ff\u00a0x");
        QTest::newRow("beyond Latin-1") << QString::fromUtf16(u"5\u20ac \u0160k") << "5 k";
        QTest::newRow("DEL and C1") << QString::fromUtf16(u"a\u007fb\u0085c") << "abc";
        QTest::newRow("cut at the length") << "ABCDEFGHIJ" << "ABCDEFGH";
    }

    void textInput()
    {
        QFETCH(QString, input);
        QFETCH(QString, kept);
        auto* edit = control<QLineEdit>("edDescFieldInput05_Desc");
        edit->clear();
        edit->insert(input); // as a paste does
        QCOMPARE(edit->text(), kept);
        edit->clear();
        for (QChar c : input) { // typed, one key at a time
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
        QCOMPARE(edit->text(), kept);
    }

    // Every byte of 10002-10079 and 18002-18589 is written by exactly one item; the reset
    // prefix (10000-10001) goes with the mask after the pass; every row has its control.
    void passCoversTheRangesOnce()
    {
        SettingsCompiler* compiler = SettingsCompiler::of(FrmMain);
        QCOMPARE(compiler->missingControls(), QStringList());
        std::vector<int> writers(TRegisterImage::Size, 0);
        int texts = 0, stats = 0;
        for (const compile::Step& step : compiler->steps()) {
            texts += inTexts(step.front().offset) ? 1 : 0;
            stats += inStats(step.front().offset) ? 1 : 0;
            for (const compile::Item& item : step)
                for (int i = 0; i < item.length; ++i)
                    ++writers[std::size_t(item.offset + i)];
        }
        QCOMPARE(texts, 73);
        QCOMPARE(stats, 22);
        for (int b = 10000; b < 10080; ++b)
            QVERIFY2(writers[std::size_t(b)] == (b < 10002 ? 0 : 1), qPrintable(QString::number(b)));
        for (int b = 18000; b < 18592; ++b)
            QVERIFY2(writers[std::size_t(b)] == (inTexts(b) ? 1 : 0), qPrintable(QString::number(b)));
        // The calibration page is shown only.
        for (int b = 32000; b < 32020; ++b)
            QCOMPARE(writers[std::size_t(b)], 0);
    }

    // Random in-range statistics and left-aligned blank-padded texts come back byte for byte,
    // the reset request as the prefix and the mask's ten bits.
    void decodeThenCompileRoundTrip()
    {
        QRandomGenerator rng(11);
        TRegisterImage& read = FrmDataHandler->ModbusFuncRx0x03;
        for (int round = 0; round < 5; ++round) {
            for (int b = 10000; b < 10080; ++b)
                read.setU8(std::size_t(b), quint8(rng.bounded(256)));
            read.setU8(10004, quint8(rng.bounded(12)));
            for (int k = 0; k < 16; ++k) {
                const bool current = k % 4 == 3;
                read.setU32(std::size_t(10008 + 4 * k), current ? rng.bounded(10, 500001) : rng.bounded(1, 400000001));
            }
            for (int k = 0; k < 8; ++k)
                read.setU8(std::size_t(10072 + k), quint8(rng.bounded(61)));
            for (int b = 18002; b < 18590; ++b)
                read.setU8(std::size_t(b), ' ');
            for (const SettingDef& d : descriptionSettings()) {
                const int n = int(rng.bounded(d.length + 1));
                for (int i = 0; i < n; ++i) {
                    // A printable Latin-1 character; no blank first or last.
                    quint8 c = quint8(rng.bounded(0x21, 0x7f));
                    if (rng.bounded(4) == 0)
                        c = quint8(rng.bounded(0xa1, 0x100));
                    if (i > 0 && i < n - 1 && rng.bounded(5) == 0)
                        c = ' ';
                    read.setU8(std::size_t(d.offset + i), c);
                }
            }
            FrmMain->UpdateStatsSettingPage();
            FrmMain->UpdateDescSettingPage();
            QCOMPARE(compilePass(), QStringList());
            const quint16 mask = read.u16(10002) & 0x03FF;
            QCOMPARE(FrmDataHandler->ModbusFuncRx0x10.u16(10000), quint16(mask ? 0xA55A : 0));
            QCOMPARE(FrmDataHandler->ModbusFuncRx0x10.u16(10002), mask);
            for (int b = 10004; b < 10080; ++b)
                QVERIFY2(FrmDataHandler->ModbusFuncRx0x10[std::size_t(b)] == read[std::size_t(b)], qPrintable(QString::number(b)));
            for (int b = 18002; b < 18590; ++b)
                QVERIFY2(FrmDataHandler->ModbusFuncRx0x10[std::size_t(b)] == read[std::size_t(b)], qPrintable(QString::number(b)));
        }
    }

    // Each page at the window's minimum size shows all of itself without scrolling (with
    // QV_SHOT_DIR set, a picture of each is saved there).
    void pagesFitTheMinimumWindow()
    {
        FrmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
        FrmMain->resize(100, 100); // the window keeps its minimum size
        QApplication::processEvents();
        QCOMPARE(FrmMain->size(), FrmMain->minimumSize());
        const QString shots = QString::fromLocal8Bit(qgetenv("QV_SHOT_DIR"));
        for (const char* name : {"panStatisticConfig", "panCalibration", "panDescConfig", "panProtCTMB_ANSI50BF"}) {
            QWidget* page = FrmMain->page(name);
            for (QWidget* other : FrmMain->pages())
                other->setVisible(other == page);
            QApplication::processEvents();
            if (!shots.isEmpty())
                FrmMain->grab().save(shots + "/" + name + ".png");
            if (auto* scroll = page->findChild<QScrollArea*>()) {
                QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), name);
                QVERIFY2(!scroll->verticalScrollBar()->isVisible(), name);
            }
            const QSize need = page->layout() ? page->layout()->minimumSize() : QSize();
            QVERIFY2(need.width() <= page->width() && need.height() <= page->height(), name);
        }
    }
};

QTEST_MAIN(TestStatsPages)
#include "tst_statspages.moc"
