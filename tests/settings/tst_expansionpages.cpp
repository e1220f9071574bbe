// The starter, RTD, analog module and I/O module pages on the real window: decoding edge
// cases, the RTD sensor-type rules, the compile pass's lines and order, the decode-then-compile
// round trip, and the step of every stepped spin edit.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/expansionsettings.h"
#include "settings/compiler.h"
#include "support/forms.h"
#include "support/settingchecks.h"
#include "support/settingsimage.h"
#include "widgets/controls.h"

using Bytes = QList<QPair<int, int>>; // (offset, byte)

namespace {

TRegisterImage& readImage() { return FrmDataHandler->ModbusFuncRx0x03; }

void decodeAll()
{
    FrmMain->UpdateStarterSettingPage();
    FrmMain->UpdateRTD_SettingPage();
    FrmMain->UpdateAnaSettingPage();
    FrmMain->UpdateIO_ModSettingPage();
}

template <class T = QWidget> T* control(const QString& name)
{
    T* w = FrmMain->findChild<T*>(name);
    if (!w)
        qWarning("no control %s", qPrintable(name));
    return w;
}

// Only the lines of this test's groups (the protection pages of a blank image fail too).
QStringList moduleLines(const QStringList& all)
{
    QStringList out;
    for (const QString& l : all)
        for (const SettingDef& d : expansionSettings())
            if ((d.message && l == QLatin1String(d.message)) || (d.message2 && l == QLatin1String(d.message2))) {
                out << l;
                break;
            }
    if (qEnvironmentVariableIsSet("QV_SHOW_LINES"))
        qDebug() << out;
    return out;
}

// Loads an image in which every row of the groups is in range, so that a pass is clean.
void loadCleanImage(quint32 seed = 3)
{
    const ProtectionImage p = randomExpansionImage(seed, FrmDataHandler->lookUp());
    readImage() = p.expected;
    decodeAll();
}

void pickUser(QComboBox* c, int index)
{
    c->setCurrentIndex(index);
    if (auto* t = qobject_cast<TComboBox*>(c))
        emit t->Change();
}

} // namespace

class TestExpansionPages : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> forms_;

private slots:
    void initTestCase() { forms_ = std::make_unique<FormsFixture>(); }
    void cleanupTestCase() { forms_.reset(); }

    void everyRowIsOneControlOnItsPage()
    {
        for (const SettingDef& d : expansionSettings()) {
            const auto all = FrmMain->findChildren<QWidget*>(QString::fromLatin1(d.name));
            QVERIFY2(all.size() == 1, d.name);
            QVERIFY2(FrmMain->page(QString::fromLatin1(d.page))->isAncestorOf(all.front()), d.name);
        }
        for (int n = 1; n <= rtd::Channels; ++n)
            for (rtd::Level l : rtd::Levels)
                QVERIFY(control<QLabel>(QString::fromStdString(rtd::unitLabelName(n, l))));
        for (const char* box : {"groupboxAnaIn1", "groupboxAnaOut2", "groupboxProtRTD1", "groupboxProtRTD12"})
            QVERIFY2(control<QGroupBox>(box), box);
        // The relay state copies stand beside their relay's signal, not in a grid of their own.
        for (int n = 5; n <= 8; ++n) {
            QWidget* led = control(QStringLiteral("ledIO_ModRel%1_State").arg(n));
            QVERIFY(led);
            QCOMPARE(led->parentWidget(), control(QStringLiteral("comboxIO_ModRel%1_InpSig").arg(n))->parentWidget());
        }
    }

    // The pass writes every byte of each group once, but those no row holds, in the steps the
    // progress bar counts.
    void passCoversEachGroupOnce()
    {
        SettingsCompiler* compiler = SettingsCompiler::of(FrmMain);
        QCOMPARE(compiler->missingControls(), QStringList());
        std::vector<int> writers(TRegisterImage::Size, 0);
        std::map<QString, int> steps;
        for (const compile::Step& step : compiler->steps()) {
            for (const SettingGroupBytes& g : expansionGroups())
                if (step.front().offset >= g.range.first && step.front().offset <= g.range.last)
                    ++steps[QString::fromLatin1(g.name)];
            for (const compile::Item& item : step)
                for (int i = 0; i < item.length; ++i)
                    ++writers[std::size_t(item.offset + i)];
        }
        const std::map<QString, int> wantSteps = {{"starter", 44}, {"RTD", 34}, {"analog", 24}, {"I/O module", 20}};
        QCOMPARE(steps, wantSteps);
        for (const SettingGroupBytes& g : expansionGroups())
            for (int b = g.range.first; b <= g.range.last; ++b) {
                // Of the bytes no row reads, only 4001, 4003 and 4073 are never written.
                const bool unwritten = b == 4001 || b == 4003 || b == 4073;
                QVERIFY2(writers[std::size_t(b)] == (unwritten ? 0 : 1), qPrintable(QString::number(b)));
            }
    }

    // At the window's minimum size each page shows whole, without scrolling.
    void pagesFitTheMinimumWindow()
    {
        FrmMain->show();
        FrmMain->resize(FrmMain->minimumSize());
        for (const char* name : {"panStarterConfig", "panRTD4_Config", "panRTD8_Config", "panAnalogModuleConfig",
                                 "panIO_ModInpRelConf", "panProtCTMB_ANSI66"}) {
            QWidget* page = FrmMain->page(name);
            for (QWidget* other : page->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other->objectName().startsWith("pan"))
                    other->setVisible(other == page);
            QTest::qWait(50);
            auto* area = page->findChild<QScrollArea*>();
            QVERIFY2(area, name);
            QVERIFY2(area->horizontalScrollBar()->maximum() == 0 && area->verticalScrollBar()->maximum() == 0, name);
        }
        FrmMain->hide();
    }

    // Decoding: (bytes written over a clean image, control, text shown, colour).
    void decodeEdgeCases_data()
    {
        QTest::addColumn<Bytes>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        using B = Bytes;
        QTest::newRow("starter type 12") << B{{4000, 12}} << "comboxStartStarterType" << "Protection Relay" << true;
        QTest::newRow("starter type 11") << B{{4000, 11}} << "comboxStartStarterType" << "OCB DOL Starter" << false;
        QTest::newRow("0x39 local") << B{{4002, 0x39}} << "comboxStartLocalButType" << "Hold till start" << false;
        QTest::newRow("0x39 remote") << B{{4002, 0x39}} << "comboxStartRemoteButType" << "Latch button" << false;
        QTest::newRow("0x39 auto 3") << B{{4002, 0x39}} << "comboxStartAutoButType" << "Push button" << true;
        QTest::newRow("0xC0 bits 6-7 ignored") << B{{4002, 0xC0}} << "comboxStartAutoButType" << "Push button" << false;
        QTest::newRow("consecutive 4") << B{{4005, 4}} << "seStartConsecStart" << "3" << true;
        QTest::newRow("feedback 5") << B{{4060, 5}, {4061, 0}} << "seStartFeedTime" << "1000" << true;
        QTest::newRow("feedback 15 off step") << B{{4060, 15}, {4061, 0}} << "seStartFeedTime" << "15" << true;
        QTest::newRow("feedback 20") << B{{4060, 20}, {4061, 0}} << "seStartFeedTime" << "20" << false;
        QTest::newRow("open max 65001") << B{{4084, 0xE9}, {4085, 0xFD}} << "seStartOpenMaxTime" << "0" << true;
        QTest::newRow("star max high byte unread") << B{{4068, 50}, {4069, 7}} << "seStartStarMaxTime" << "50" << false;
        QTest::newRow("analog level 251") << B{{6101, 251}} << "seAnaConfAnaIn1_HiTripLev" << "0" << true;
        QTest::newRow("analog level 250") << B{{6101, 250}} << "seAnaConfAnaIn1_HiTripLev" << "250" << false;
        QTest::newRow("analog delay 0") << B{{6104, 0}, {6105, 0}} << "seAnaConfAnaIn1_TripDel" << "1" << true;
        QTest::newRow("analog delay 6554") << B{{6116, 0x9A}, {6117, 0x19}} << "seAnaConfAnaOut1_TripDel" << "1" << true;
        QTest::newRow("output type 3") << B{{6134, 3}} << "comboxAnaConfAnaOut2_Type" << "4 - 20 mA" << true;
        QTest::newRow("high limit 65535") << B{{6126, 0xFF}, {6127, 0xFF}} << "seAnaConfAnaOut1_HighLimit" << "65535" << false;
        QTest::newRow("field delay 2001") << B{{6200, 0xD1}, {6201, 7}} << "seIO_ModFieldInput08_OnDel" << "100" << true;
        QTest::newRow("field delay 5 off step") << B{{6230, 5}, {6231, 0}} << "seIO_ModFieldInput15_OffDel" << "5" << true;
        QTest::newRow("RTD delay 0") << B{{6058, 0}} << "seRTD4_RTD3_TripDel" << "10" << true;
        QTest::newRow("RTD delay 251") << B{{6067, 251}} << "seRTD8_RTD12_TripDel" << "10" << true;
    }
    void decodeEdgeCases()
    {
        QFETCH(Bytes, bytes);
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, red);
        loadCleanImage();
        for (const auto& [off, v] : bytes)
            readImage().setU8(std::size_t(off), quint8(v));
        decodeAll();
        QWidget* w = control(name);
        QVERIFY(w);
        QCOMPARE(shownText(w), text);
        QCOMPARE(qv::isRed(w), red);
    }

    void signalWordsKeepInvertAndUnknownCodes()
    {
        loadCleanImage();
        readImage().setU16(4006, 0x8000);
        readImage().setU8(6125, 0x80); // bit 7 is part of the code: no name in the list
        decodeAll();
        QVERIFY(control<QAbstractButton>("checkboxStartEmgStopSig")->isChecked());
        QCOMPARE(shownText(control("comboxStartEmgStopSig")), FrmDataHandler->lookUpName(1, 0));
        QVERIFY(qv::isRed(control("comboxAnaConfAnaOut1_SourceInp")));
        // Written back unchanged although the list has no name for it.
        compilePass();
        QCOMPARE(int(FrmDataHandler->ModbusFuncRx0x10.u16(4006)), 0x8000);
        QCOMPARE(int(FrmDataHandler->ModbusFuncRx0x10.u8(6125)), 0x80);
    }

    // The sensor-type rule as the user meets it: type -> range, step, units, enabled levels,
    // forced values, and the bytes a level then compiles to.
    void rtdTypeRules_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("enabled");  // high trip, high warning, low warning, low trip
        QTest::addColumn<QList<int>>("values"); // what the user sets (where enabled), same order
        QTest::addColumn<QList<int>>("stored"); // bytes 6009, 6008, 6011, 6010
        QTest::newRow("PT100") << 0 << -30 << 220 << 1 << "DegC" << "1111" << QList<int>{220, 70, -5, -30}
                               << QList<int>{250, 100, 25, 0};
        QTest::newRow("PT1000") << 1 << -30 << 220 << 1 << "DegC" << "1111" << QList<int>{80, 0, -10, -20}
                                << QList<int>{110, 30, 20, 10};
        QTest::newRow("PTC") << 2 << 0 << 2500 << 10 << "Ohm" << "1100" << QList<int>{2000, 2100, 0, 0}
                             << QList<int>{200, 210, 0, 0};
        QTest::newRow("NTC") << 3 << 0 << 2500 << 10 << "Ohm" << "0011" << QList<int>{2500, 2500, 500, 100}
                             << QList<int>{250, 250, 50, 10};
    }
    void rtdTypeRules()
    {
        QFETCH(int, type);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, step);
        QFETCH(QString, unit);
        QFETCH(QString, enabled);
        QFETCH(QList<int>, values);
        QFETCH(QList<int>, stored);
        loadCleanImage();
        pickUser(control<QComboBox>("comboxRTD4_RTD1_Type"), type);
        for (rtd::Level l : rtd::Levels) {
            const int i = int(l);
            auto* e = control<TSpinEdit>(QString::fromStdString(rtd::levelName(1, l)));
            QCOMPARE(e->MinValue(), min);
            QCOMPARE(e->MaxValue(), max);
            QCOMPARE(e->singleStep(), step);
            QCOMPARE(e->findChild<QLineEdit*>()->maxLength(), max == 2500 ? 4 : 3);
            QCOMPARE(e->isEnabled(), enabled[i] == '1');
            QCOMPARE(control<QLabel>(QString::fromStdString(rtd::unitLabelName(1, l)))->text(), unit);
            if (e->isEnabled())
                e->setValueClamped(values[i]);
            QCOMPARE(e->Value(), values[i]);
        }
        QCOMPARE(moduleLines(compilePass()), QStringList());
        const TRegisterImage& w = FrmDataHandler->ModbusFuncRx0x10;
        QCOMPARE((QList<int>{w.u8(6009), w.u8(6008), w.u8(6011), w.u8(6010)}), stored);
        QCOMPARE(int(w.u8(6000) & 3), type);
        QCOMPARE(int(w.u8(6001)), 0);
    }

    void rtdTypeChangeKeepsValuesWithoutRescaling()
    {
        loadCleanImage();
        auto* type = control<QComboBox>("comboxRTD4_RTD1_Type");
        auto* highTrip = control<TSpinEdit>("seRTD4_RTD1_HighTripLev");
        auto* lowWarn = control<TSpinEdit>("seRTD4_RTD1_LowWarnLev");
        pickUser(type, 0);
        highTrip->setValueClamped(80);
        pickUser(type, 2);
        QCOMPARE(highTrip->Value(), 80);
        QCOMPARE(lowWarn->Value(), 0);
        pickUser(type, 0);
        QCOMPARE(highTrip->Value(), 80);
        QVERIFY(lowWarn->isEnabled());
        QCOMPARE(lowWarn->Value(), 0);
        pickUser(type, 3);
        pickUser(type, 1); // NTC highs of 2500 are clamped to 220
        QCOMPARE(highTrip->Value(), 220);
        QCOMPARE(control<TSpinEdit>("seRTD4_RTD1_HighWarnLev")->Value(), 220);
    }

    void rtdDecode()
    {
        loadCleanImage();
        TRegisterImage& img = readImage();
        img.setU8(6000, 0xE4); // RTD 1 PT100, 2 PT1000, 3 PTC, 4 NTC
        img.setU8(6009, 0);    // RTD 1 high trip: -30
        img.setU8(6008, 251);  // RTD 1 high warning: default 70, red
        img.setU8(6017, 250);  // RTD 3 high trip 2500
        img.setU8(6016, 251);  // RTD 3 high warning: 2100, red
        img.setU8(6023, 251);  // RTD 4 low warning: 500, red
        img.setU8(6022, 251);  // RTD 4 low trip: 100, red
        img.setU8(6001, 0xFF); // never read
        decodeAll();
        auto spin = [](const char* n) { return control<TSpinEdit>(n); };
        QCOMPARE(spin("seRTD4_RTD1_HighTripLev")->Value(), -30);
        QVERIFY(!qv::isRed(spin("seRTD4_RTD1_HighTripLev")));
        QCOMPARE(spin("seRTD4_RTD1_HighWarnLev")->Value(), 70);
        QVERIFY(qv::isRed(spin("seRTD4_RTD1_HighWarnLev")));
        QCOMPARE(shownText(control("comboxRTD4_RTD2_Type")), QStringLiteral("PT1000"));
        QCOMPARE(spin("seRTD4_RTD3_HighTripLev")->Value(), 2500);
        QCOMPARE(spin("seRTD4_RTD3_HighWarnLev")->Value(), 2100);
        QVERIFY(qv::isRed(spin("seRTD4_RTD3_HighWarnLev")));
        QCOMPARE(spin("seRTD4_RTD3_LowWarnLev")->Value(), 0);
        QVERIFY(!spin("seRTD4_RTD3_LowWarnLev")->isEnabled());
        QCOMPARE(spin("seRTD4_RTD4_LowWarnLev")->Value(), 500);
        QCOMPARE(spin("seRTD4_RTD4_LowTripLev")->Value(), 100);
        QVERIFY(qv::isRed(spin("seRTD4_RTD4_LowTripLev")));
        QCOMPARE(spin("seRTD4_RTD4_HighTripLev")->Value(), 2500);
        QVERIFY(!spin("seRTD4_RTD4_HighTripLev")->isEnabled());
        QCOMPARE(control<QLabel>("labRTD4_RTD3_HighTripLev")->text(), QStringLiteral("Ohm"));
        QCOMPARE(control<QLabel>("labRTD4_RTD2_LowTripLev")->text(), QStringLiteral("DegC"));

        // A later read that makes RTD 1 a PTC sensor forces its lows: they lose the red an
        // earlier read gave them.
        img.setU8(6000, 0xE4);
        img.setU8(6011, 251);
        decodeAll();
        QVERIFY(qv::isRed(spin("seRTD4_RTD1_LowWarnLev")));
        img.setU8(6000, 0xE6); // RTD 1 PTC
        decodeAll();
        QCOMPARE(spin("seRTD4_RTD1_LowWarnLev")->Value(), 0);
        QVERIFY(!qv::isRed(spin("seRTD4_RTD1_LowWarnLev")));
        // RTD 12 NTC from the high bits of word 6002.
        img.setU16(6002, 0xC000);
        decodeAll();
        QCOMPARE(shownText(control("comboxRTD8_RTD12_Type")), QStringLiteral("NTC"));
        QCOMPARE(shownText(control("comboxRTD8_RTD11_Type")), QStringLiteral("PT100"));
    }

    // The level limits are those of the type chosen now, and ohm levels off their tens are
    // refused instead of being cut (1234 would have gone out as 1230).
    void rtdLevelsCompileByTheChosenType()
    {
        loadCleanImage();
        auto* type = control<TComboBox>("comboxRTD4_RTD1_Type");
        auto* highTrip = control<TSpinEdit>("seRTD4_RTD1_HighTripLev");
        pickUser(type, 2);
        highTrip->setValueClamped(1234);
        control<TSpinEdit>("seRTD4_RTD1_HighWarnLev")->setValueClamped(1000);
        FrmDataHandler->ModbusFuncRx0x10.setU8(6009, 77);
        QCOMPARE(moduleLines(compilePass()), QStringList{"RTD 1 high trip level increment value not 10 Ohm"});
        QCOMPARE(int(FrmDataHandler->ModbusFuncRx0x10.u8(6009)), 77);
        QVERIFY(qv::isRed(highTrip));

        // The type changed by program, its rule not run: the edit still holds 0..2500, but
        // the pass judges the level as degrees.
        type->setItemIndex(0);
        highTrip->setValueClamped(1000);
        control<TSpinEdit>("seRTD4_RTD1_HighWarnLev")->setValueClamped(100);
        QCOMPARE(moduleLines(compilePass()), QStringList{"RTD 1 high trip level out of range"});
        highTrip->setValueClamped(200);
        QCOMPARE(moduleLines(compilePass()), QStringList());
        QCOMPARE(int(FrmDataHandler->ModbusFuncRx0x10.u8(6009)), 230);
        QVERIFY(!qv::isRed(highTrip));
    }

    // Failing items of every group, each with its line, in the order of the pass.
    void failingLinesInPassOrder()
    {
        loadCleanImage();
        control<TComboBox>("comboxStartRemoteButType")->setItemIndex(-1);
        control<TComboBox>("comboxStartStarterType")->setItemIndex(-1);
        control<TSpinEdit>("seStartUnauthLoad")->setValueClamped(15);
        control<TSpinEdit>("seStartFeedTime")->findChild<QLineEdit*>()->setText("0");
        control<TComboBox>("comboxStartLocalStopSig")->setCurrentIndex(-1);
        control<TComboBox>("comboxRTD8_RTD7_Type")->setItemIndex(-1);
        control<TSpinEdit>("seRTD4_RTD2_LowTripLev")->findChild<QLineEdit*>()->setText("-31");
        control<TSpinEdit>("seRTD4_RTD2_LowWarnLev")->findChild<QLineEdit*>()->setText("-31");
        control<TSpinEdit>("seRTD4_RTD3_TripDel")->findChild<QLineEdit*>()->setText("0");
        control<TSpinEdit>("seAnaConfAnaIn1_LoTripLev")->findChild<QLineEdit*>()->setText("251");
        control<TSpinEdit>("seAnaConfAnaOut1_HighLimit")->findChild<QLineEdit*>()->setText("65536");
        control<TComboBox>("comboxAnaConfAnaOut2_SourceInp")->setCurrentIndex(-1);
        control<TSpinEdit>("seAnaConfAnaOut2_Offset")->findChild<QLineEdit*>()->setText("256");
        control<TSpinEdit>("seIO_ModFieldInput08_OnDel")->setValueClamped(15);
        control<TSpinEdit>("seIO_ModFieldInput08_OffDel")->findChild<QLineEdit*>()->setText("2015");
        control<TComboBox>("comboxIO_ModRel6_InpSig")->setCurrentIndex(-1);
        const QStringList want = {
            "Circuit type out of range",
            "Starter remote start input type out of range",
            "Unauthorized load trip delay increment value not 10 mSec",
            "Local stop input not selected",
            "Feedback trip time limit out of range",
            "RTD 7 type selection out of range",
            "RTD 2 low warning level out of range",
            "RTD 2 low trip level out of range",
            "RTD 3 trip delay out of range",
            "Analog input 1 low trip level out of range",
            "Analog output 1 high limit out of range",
            "Analog output 2 source input not selected",
            "Analog output 2 calibration out of range",
            "Field input 8 on delay increment value not 10 mSec",
            "Field input 8 off delay limit out of range",
            "Relay 6 input not selected",
        };
        QCOMPARE(moduleLines(compilePass()), want);
        // A failing packed field leaves its own bits 0 and the others in place.
        const quint8 b4002 = FrmDataHandler->ModbusFuncRx0x10.u8(4002);
        QCOMPARE(b4002 & 0x0C, 0);
        QCOMPARE(b4002 & 0x33, readImage().u8(4002) & 0x33);
        QCOMPARE(int(FrmDataHandler->ModbusFuncRx0x10.u16(6002) >> 4) & 3, 0);
    }

    // Decoding a seeded random in-range image and compiling it gives the image back, group by
    // group (unknown signal codes included), with 0 where no row writes.
    void decodeThenCompileRoundTrip_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 seed : {1u, 42u, 20241212u})
            QTest::newRow(qPrintable(QString::number(seed))) << seed;
    }
    void decodeThenCompileRoundTrip()
    {
        QFETCH(quint32, seed);
        const ProtectionImage p = randomExpansionImage(seed, FrmDataHandler->lookUp(), true);
        readImage() = p.read;
        decodeAll();
        TRegisterImage& w = FrmDataHandler->ModbusFuncRx0x10;
        w.clear();
        QCOMPARE(moduleLines(compilePass()), QStringList());
        for (const SettingGroupBytes& g : expansionGroups())
            for (int b = g.range.first; b <= g.range.last; ++b)
                QVERIFY2(w[b] == p.expected[b], qPrintable(QStringLiteral("%1 byte %2: %3, expected %4")
                                                               .arg(g.name).arg(b).arg(w[b]).arg(p.expected[b])));
    }

    // The live expansion page takes each channel's unit from its type box from the first tick.
    void liveReadingsFollowTheTypeBoxes()
    {
        loadCleanImage();
        pickUser(control<QComboBox>("comboxRTD4_RTD3_Type"), 2);
        pickUser(control<QComboBox>("comboxRTD8_RTD9_Type"), 0);
        FrmMain->UpdateExpActValuesPage();
        QCOMPARE(control<QLabel>("labActExp_RTD3_Type")->text(), QStringLiteral("Ohm"));
        QCOMPARE(control<QLabel>("labActExp_RTD9_Type")->text(), QStringLiteral("DegC"));
    }

    // The output source is stored in one byte: its list offers only names of codes 0-255.
    void analogSourceListsOfferOnlyStorableCodes()
    {
        QTemporaryDir dir;
        const QDir shipped(shippedListFolder());
        for (const QString& f : shipped.entryList({"*.dat"}))
            QVERIFY(QFile::copy(shipped.filePath(f), dir.filePath(f)));
        QFile words(dir.filePath("IntCommsDD_ConfigWords01 EN.dat"));
        QVERIFY(words.open(QIODevice::ReadOnly));
        QByteArray text = words.readAll();
        words.close();
        int lines = int(text.count('\n'));
        while (lines < 300)
            text += QStringLiteral("%1 Spare word %1\r\n").arg(lines++, 5, 10, QLatin1Char('0')).toLatin1();
        text += "00300 Word at code 300\r\n";
        QVERIFY(words.open(QIODevice::WriteOnly | QIODevice::Truncate));
        words.write(text);
        words.close();

        forms_.reset();
        forms_ = std::make_unique<FormsFixture>(dir.path());
        QCOMPARE(FrmDataHandler->lookUp().codeOf(4, "Word at code 300"), 300);
        for (const char* name : {"comboxAnaConfAnaOut1_SourceInp", "comboxAnaConfAnaOut2_SourceInp"}) {
            auto* c = control<QComboBox>(name);
            QCOMPARE(c->findText("Word at code 300"), -1);
            QVERIFY(c->findText("Spare word 00255") >= 0);
            QCOMPARE(c->findText("Spare word 00256"), -1);
        }
        QVERIFY(FrmDataHandler->pickListModel(4)->stringList().contains("Word at code 300"));
        forms_.reset();
        forms_ = std::make_unique<FormsFixture>();
    }

    // Every stepped spin edit steps by the multiple it compiles with.
    void steppedSpinEdits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("step");
        static const char* const stepped[][2] = {
            {"seProtCTMB1_SC_HH_TripDel", "10"},      {"seProtCTMB1_SC_H_TripDel", "10"},
            {"seProtCTMB1_EL_TripLev", "10"},         {"seProtCTMB1_EL_TripDel", "50"},
            {"seProtCTMB1_EL_RstDel", "50"},          {"seProtCTMB1_IL_ZerTripDel", "50"},
            {"seProtCTMB1_IL_ZerRstDel", "50"},       {"seProtCTMB1_RunStallTripDel", "10"},
            {"seProtCTMB1_SpeedSwitch1TripDel", "50"}, {"seProtCTMB1_SpeedSwitch2TripDel", "50"},
            {"seProtCTMB1_BT_MCCB_SlowTime", "10"},   {"seProtCTMB1_BT_MainSlowTime", "10"},
            {"seStartUnauthLoad", "10"},              {"seStartFeedTime", "10"},
            {"seStartDC_BreakTime", "10"},            {"seStartTransitionTime", "10"},
            {"seIO_ModFieldInput08_OnDel", "10"},     {"seIO_ModFieldInput15_OffDel", "10"},
            {"seStartExeTime", "1"},
        };
        for (const auto& r : stepped)
            QTest::newRow(r[0]) << QString::fromLatin1(r[0]) << QByteArray(r[1]).toInt();
    }
    void steppedSpinEdits()
    {
        QFETCH(QString, name);
        QFETCH(int, step);
        auto* e = control<TSpinEdit>(name);
        QVERIFY(e);
        QCOMPARE(e->singleStep(), step);
    }
};

QTEST_MAIN(TestExpansionPages)
#include "tst_expansionpages.moc"
