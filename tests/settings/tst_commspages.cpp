// The communication module pages: the module-type rules as one table (boxes shown, bytes
// written), decoding then compiling, the grids' pick lists, the device name field and the
// GOT block.
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <memory>
#include <set>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/picklistdialog.h"
#include "core/commssettings.h"
#include "core/lookuptable.h"
#include "settings/compiler.h"
#include "settings/confbitsel.h"
#include "settings/confwordsel.h"
#include "support/forms.h"
#include "widgets/controls.h"
#include "widgets/latin1validator.h"

namespace {

const CommsModule& moduleNamed(const QString& stem)
{
    for (const CommsModule& m : commsModules())
        if (stem == QLatin1String(m.stem))
            return m;
    return commsModules()[0];
}

template <class T> T* find(const char* name) { return FrmMain->findChild<T*>(QLatin1String(name)); }

// The user picks a module type.
void chooseType(const CommsModule& m, int index)
{
    auto* type = find<TComboBox>(m.typeCombo);
    type->setCurrentIndex(index);
    emit type->activated(index);
}

SettingsCompiler::Result compileInto(TRegisterImage& write)
{
    return SettingsCompiler::of(FrmMain)->run(write, FrmDataHandler->ModbusFuncRx0x03, FrmDataHandler->lookUp());
}

std::set<int> range(int first, int last)
{
    std::set<int> s;
    for (int b = first; b <= last; ++b)
        s.insert(b);
    return s;
}

} // namespace

class TestCommsPages : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> forms;

private slots:
    void init() { forms = std::make_unique<FormsFixture>(); }
    void cleanup() { forms.reset(); }

    // Module type -> the group boxes shown and the bytes a pass writes, on a freshly started
    // tool: every byte of the chosen type's settings and the 58 grid codes exactly once, no
    // other byte of the block, and no failure (the grids start with the names of code 0).
    void typeRules_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("lastConnectionByte"); // relative to the type byte
        const QStringList common = {"ConnectionSettings", "ConfgBits", "ConfgWords"};
        QTest::newRow("internal None") << "Int" << 0 << QStringList() << 0;
        QTest::newRow("internal Profibus-DP") << "Int" << 1 << (common + QStringList{"ProfibusDPV1_Config"}) << 1;
        QTest::newRow("internal Modbus-RTU") << "Int" << 2 << (common + QStringList{"ModbusRTU_Config"}) << 3;
        QTest::newRow("internal Modbus/TCP") << "Int" << 3 << (common + QStringList{"ModbusTCP_Config"}) << 13;
        QTest::newRow("internal PROFINET") << "Int" << 4 << (common + QStringList{"PROFINET_Config"}) << 43;
        QTest::newRow("external None") << "Ext" << 0 << QStringList() << 0;
        QTest::newRow("external Profibus-DP") << "Ext" << 1 << (common + QStringList{"ProfibusDPV1_Config"}) << 1;
        QTest::newRow("external Modbus-RTU") << "Ext" << 2 << (common + QStringList{"ModbusRTU_Config"}) << 3;
        QTest::newRow("external Modbus/TCP") << "Ext" << 3 << (common + QStringList{"ModbusTCP_Config"}) << 13;
        QTest::newRow("GOT Modbus/TCP (nothing compiled)") << "GOT_" << 2 << (common + QStringList{"ModbusTCP_Config"})
                                                           << -1;
    }

    void typeRules()
    {
        QFETCH(QString, stem);
        QFETCH(int, type);
        QFETCH(QStringList, shown);
        QFETCH(int, lastConnectionByte);
        const CommsModule& m = moduleNamed(stem);
        chooseType(m, type);

        std::vector<const char*> boxes = {m.connectionBox, m.bitsBox, m.wordsBox};
        for (const char* b : m.typeBoxes)
            if (b)
                boxes.push_back(b);
        for (const char* b : boxes) {
            const QString name = QString::fromLatin1(b);
            const bool want = std::any_of(shown.begin(), shown.end(), [&](const QString& s) { return name.endsWith(s); });
            QVERIFY2(qv::Visible(find<QWidget>(b)) == want, b);
        }

        // The bytes the type writes: each byte once among the steps that run for this type.
        std::set<int> want;
        if (lastConnectionByte >= 0) {
            want = range(m.base, m.base + lastConnectionByte);
            if (lastConnectionByte == 43)
                want.erase(m.base + 31); // between the PROFINET device name and its addresses
            for (int b = m.bitsOffset; b < m.wordsOffset + 20; ++b)
                want.insert(b);
        } else {
            want = range(m.base, m.base + 35);
            for (int b = m.bitsOffset; b < m.wordsOffset + 20; ++b)
                want.insert(b);
        }
        std::map<int, int> writers;
        for (const compile::Step& step : SettingsCompiler::of(FrmMain)->steps())
            for (const compile::Item& item : step)
                if (!item.gate || (item.gate == std::string_view(m.typeCombo) && item.gateIndex == type))
                    for (int i = 0; i < item.length; ++i)
                        if (item.offset + i >= m.base && item.offset + i < m.wordsOffset + 20)
                            ++writers[item.offset + i];
        for (int b = m.base; b < m.wordsOffset + 20; ++b)
            QVERIFY2(writers[b] == (want.count(b) ? 1 : 0), qPrintable(QString::number(b)));
        // Sixty steps of the progress bar: type, the type's settings, 58 cells (the GOT
        // block: 1 + 1 + 58 zero items).
        const auto& steps = SettingsCompiler::of(FrmMain)->steps();
        QCOMPARE(std::count_if(steps.begin(), steps.end(),
                               [&](const compile::Step& s) {
                                   return s.front().offset >= m.base && s.front().offset < m.wordsOffset + 20;
                               }),
                 std::ptrdiff_t(60));

        // A real pass writes exactly those bytes and finds nothing wrong.
        auto write = std::make_unique<TRegisterImage>();
        write->bytes.fill(0xEE);
        const SettingsCompiler::Result r = compileInto(*write);
        QCOMPARE(r.lines, QStringList());
        for (int b = m.base; b < m.wordsOffset + 20; ++b)
            QVERIFY2(((*write)[std::size_t(b)] != 0xEE) == bool(want.count(b)), qPrintable(QString::number(b)));
    }

    // A relay image of each type decodes onto the page and compiles back to the same bytes;
    // the grids show the names of the codes; the module's texts follow the image.
    void decodeThenCompile_data()
    {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("lastConnectionByte");
        for (int t = 1; t <= 4; ++t)
            QTest::addRow("internal type %d", t) << "Int" << t << std::array{0, 1, 3, 13, 43}[std::size_t(t)];
        for (int t = 1; t <= 3; ++t)
            QTest::addRow("external type %d", t) << "Ext" << t << std::array{0, 1, 3, 13}[std::size_t(t)];
    }

    void decodeThenCompile()
    {
        QFETCH(QString, stem);
        QFETCH(int, type);
        QFETCH(int, lastConnectionByte);
        const CommsModule& m = moduleNamed(stem);
        const LookupTable& names = FrmDataHandler->lookUp();
        TRegisterImage& read = FrmDataHandler->ModbusFuncRx0x03;
        QRandomGenerator rng(quint32(type * 31 + m.base));
        read.setU8(m.base, uint8_t(type));
        for (int b = m.base + 1; b <= m.base + lastConnectionByte; ++b)
            read.setU8(std::size_t(b), uint8_t(rng.bounded(256)));
        if (lastConnectionByte == 1 && type == 1)
            read.setU8(m.base + 1u, uint8_t(rng.bounded(127)));
        if (type == 2) {
            read.setU8(m.base + 2u, uint8_t(rng.bounded(201)));
            read.setU8(m.base + 3u, uint8_t(rng.bounded(6)));
        }
        if (type == 3)
            read.setU8(m.base + 13u, uint8_t(rng.bounded(201)));
        if (type == 4) {
            read.setU8(m.base + 1u, 2);
            const QByteArray name = "quorvan-profinet-01";
            for (int i = 0; i < 29; ++i)
                read.setU8(std::size_t(m.base + 2 + i), i < name.size() ? uint8_t(name[i]) : 0);
            read.setU8(m.base + 31u, 0);
        }
        // Codes whose names stand once in their lists.
        for (const ConfigCellDef& c : configCells(m)) {
            int code;
            do
                code = int(rng.bounded(30));
            while (names.codeOf(c.lookupColumn, names.name(c.lookupColumn, code)) != code);
            read.setU16(c.offset, uint16_t(code));
        }
        if (type == 3 || type == 4) {
            find<QCheckBox>("cbIntCommsEnContRead")->setChecked(true);
            const uint8_t mac[] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
            for (int i = 0; i < 6; ++i)
                read.setU8(std::size_t(m.base + 44 + i), mac[i]);
            read.setU8(m.base + 50u, 0xF5);
            read.setU8(m.base + 51u, 2);
            if (stem == "Int")
                for (QLineEdit* e : FrmMain->findChildren<QLineEdit*>(QRegularExpression("^editIntComm.*_(MAC|Rev|Status)$")))
                    e->show();
        }
        stem == "Int" ? FrmMain->UpdateIntCommsSettingPage() : FrmMain->UpdateExtCommsSettingPage();
        QVERIFY(qv::Visible(find<QWidget>(m.typeBoxes[std::size_t(type)])));
        const ConfigCellDef& first = configCells(m).front();
        QCOMPARE(find<QTableWidget>(m.bitsGrid)->item(1, 1)->text(), names.name(3, read.u16(first.offset)));
        if (stem == "Int" && type >= 3) {
            const QString s = type == 3 ? "ModbusTCP" : "PROFINET";
            QCOMPARE(find<QLineEdit>(qPrintable("editIntComm" + s + "_MAC"))->text(), QString("00 1A 2B 3C 4D 5E "));
            QCOMPARE(find<QLineEdit>(qPrintable("editIntComm" + s + "_Rev"))->text(), QString("15F"));
            if (type == 4) {
                QCOMPARE(find<QLineEdit>("editIntCommPROFINET_Status")->text(), QString("UNKNOWN 2"));
                QCOMPARE(find<QLineEdit>("editIntCommPROFINET_DeviceName")->text(), QString("quorvan-profinet-01"));
            }
        }

        auto write = std::make_unique<TRegisterImage>();
        QCOMPARE(compileInto(*write).lines, QStringList());
        for (int b = m.base; b <= m.base + lastConnectionByte; ++b)
            QVERIFY2((*write)[std::size_t(b)] == read[std::size_t(b)], qPrintable(QString::number(b)));
        for (const ConfigCellDef& c : configCells(m))
            QCOMPARE(write->u16(c.offset), read.u16(c.offset));
    }

    // Out-of-range values: the type shows None in red and the grids the names of code 0; a
    // later in-range type paints the combo normal again; a Profibus address above 126 shows
    // 126 in red.
    void outOfRangeValues()
    {
        TRegisterImage& read = FrmDataHandler->ModbusFuncRx0x03;
        const LookupTable& names = FrmDataHandler->lookUp();
        auto* type = find<TComboBox>("comboxIntCommsType");
        read.setU8(8000, 9);
        read.setU16(8382, 5);
        FrmMain->UpdateIntCommsSettingPage();
        QCOMPARE(type->currentIndex(), 0);
        QVERIFY(qv::isRed(type));
        QCOMPARE(find<QTableWidget>("strgrdIntCommsConfgBits")->item(1, 1)->text(), names.name(3, 0));
        read.setU8(8000, 0);
        FrmMain->UpdateIntCommsSettingPage();
        QVERIFY(!qv::isRed(type));

        read.setU8(8000, 1);
        read.setU8(8001, 200);
        FrmMain->UpdateIntCommsSettingPage();
        auto* addr = find<TSpinEdit>("seIntCommsProfibus_DPV1_Addr");
        QCOMPARE(addr->Value(), 126);
        QVERIFY(qv::isRed(addr));
        QCOMPARE(find<QTableWidget>("strgrdIntCommsConfgBits")->item(1, 1)->text(), names.name(3, 5));

        auto* ext = find<TComboBox>("comboxExtCommsType");
        read.setU8(9000, 4); // the external list has no PROFINET
        FrmMain->UpdateExtCommsSettingPage();
        QCOMPARE(ext->currentIndex(), 0);
        QVERIFY(qv::isRed(ext));
    }

    // The pick list of a grid cell: a chosen name by Ok or by Enter, Cancel, and Ok with a
    // typed text that is no name.
    void pickList_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("choice");  // typed into the pick list
        QTest::addColumn<QString>("close");   // "ok", "enter" or "cancel"
        QTest::addColumn<bool>("changes");
        QTest::addColumn<bool>("doubleClick"); // else a character key
        QTest::newRow("bits, Ok") << "strgrdIntCommsConfgBits" << "Motor running" << "ok" << true << false;
        QTest::newRow("bits, Enter") << "strgrdExtCommsConfgBits" << "Motor stopped" << "enter" << true << false;
        QTest::newRow("words, double-click, Ok") << "strgrdIntCommsConfgWords" << "Phase B current" << "ok" << true
                                                << true;
        QTest::newRow("bits, double-click, Cancel") << "strgrdIntCommsConfgBits" << "Motor running" << "cancel" << false
                                                   << true;
        QTest::newRow("words, typed text no name, Ok") << "strgrdExtCommsConfgWords" << "Phase Z" << "ok" << false
                                                      << false;
        QTest::newRow("bits, name in other case, Ok") << "strgrdIntCommsConfgBits" << "motor running" << "ok" << false
                                                     << false;
    }

    void pickList()
    {
        QFETCH(QString, grid);
        QFETCH(QString, choice);
        QFETCH(QString, close);
        QFETCH(bool, changes);
        QFETCH(bool, doubleClick);
        auto* g = FrmMain->findChild<QTableWidget*>(grid);
        const bool bits = grid.endsWith("Bits");
        g->setCurrentCell(2, 1);
        const QString before = g->item(2, 1)->text();
        QVERIFY(!before.isEmpty());
        TPickListDialog* dialog = bits ? static_cast<TPickListDialog*>(frmConfigBitSel) : frmConfigWordSel;
        bool preselected = false;
        QTimer::singleShot(0, [&] {
            preselected = dialog->combo()->currentText() == before;
            dialog->combo()->setFocus();
            dialog->combo()->lineEdit()->setText(choice);
            if (close == "ok")
                dialog->Button1->click();
            else if (close == "cancel")
                dialog->Button2->click();
            else
                QTest::keyClick(dialog->combo()->lineEdit(), Qt::Key_Return);
        });
        if (doubleClick)
            emit g->cellDoubleClicked(2, 1);
        else
            QTest::keyClick(g, Qt::Key_A); // a character key opens the list beside the grid
        QVERIFY(preselected);
        QCOMPARE(g->item(2, 1)->text(), changes ? choice : before);
        QVERIFY(!dialog->isVisible());
        const QRect screen = dialog->screen()->availableGeometry();
        QVERIFY(screen.contains(dialog->frameGeometry().topLeft()));
    }

    // Keys that type no character move in the grid and open nothing.
    void arrowKeysOpenNoPickList()
    {
        auto* g = find<QTableWidget>("strgrdIntCommsConfgBits");
        g->setCurrentCell(2, 1);
        bool opened = false;
        QTimer::singleShot(0, [&] {
            opened = frmConfigBitSel->isVisible();
            frmConfigBitSel->reject();
        });
        QTest::keyClick(g, Qt::Key_Down);
        QTest::qWait(10);
        QVERIFY(!opened);
        QCOMPARE(g->currentRow(), 3);
    }

    // A double-click opens the list at the mouse, held on the screen.
    void pickListStaysOnScreen_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("placed");
        const QRect screen(0, 0, 800, 600);
        QTest::newRow("inside") << QPoint(100, 40) << QPoint(100, 40);
        QTest::newRow("right edge") << QPoint(790, 40) << QPoint(800 - 300, 40);
        QTest::newRow("bottom edge") << QPoint(10, 590) << QPoint(10, 600 - 120);
        QTest::newRow("above the top") << QPoint(-20, -5) << QPoint(0, 0);
    }

    void pickListStaysOnScreen()
    {
        QFETCH(QPoint, at);
        QFETCH(QPoint, placed);
        QCOMPARE(keepOnScreen(at, QSize(300, 120), QRect(0, 0, 800, 600)), placed);
    }

    // The PROFINET device name: Latin-1 characters only and no control characters on entry;
    // zero bytes after the name; a name too long (set by program) fails and keeps its bytes.
    void deviceName()
    {
        auto* e = find<QLineEdit>("editIntCommPROFINET_DeviceName");
        QVERIFY(e->validator());
        QVERIFY(e->maxLength() == 29);
        e->clear();
        e->setFocus();
        for (QChar c : QString::fromUtf8("ab\u00e9\u03a9\t")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(e, &press);
        }
        QCOMPARE(e->text(), QString::fromUtf8("ab\u00e9"));
        QString pasted = "x\ny";
        int pos = 0;
        QCOMPARE(e->validator()->validate(pasted, pos), QValidator::Invalid);
        QVERIFY(!TLatin1Validator::storable(QChar(0x7F)) && !TLatin1Validator::storable(QChar(0x85)));
        // A NUL read from the relay inside the name does not lock the field.
        e->setText(QString("x") + QChar(0) + "y");
        e->end(false);
        QTest::keyClick(e, Qt::Key_Z);
        QCOMPARE(e->text(), QString("x") + QChar(0) + "yz");

        chooseType(moduleNamed("Int"), 4);
        auto write = std::make_unique<TRegisterImage>();
        write->bytes.fill(0xEE);
        e->setText("ab");
        QCOMPARE(compileInto(*write).lines, QStringList());
        QCOMPARE((*write)[8002], uint8_t('a'));
        QCOMPARE((*write)[8003], uint8_t('b'));
        for (int b = 8004; b <= 8030; ++b)
            QCOMPARE((*write)[std::size_t(b)], uint8_t(0));
        QCOMPARE((*write)[8031], uint8_t(0xEE));

        e->setMaxLength(40);
        e->setText(QString(30, 'n'));
        const SettingsCompiler::Result r = compileInto(*write);
        QCOMPARE(r.lines, QStringList{"Internal comms PROFINET device name to long."});
        QVERIFY(qv::isRed(e));
        QCOMPARE((*write)[8002], uint8_t('a'));
    }

    // Failure lines of the comms groups, one per failing item, in pass order.
    void failureLines()
    {
        chooseType(moduleNamed("Ext"), 3);
        find<TSpinEdit>("spineditExtCommsModbusTCP_TimeOut")->findChild<QLineEdit*>()->setText("201");
        find<QTableWidget>("strgrdExtCommsConfgWords")->item(9, 1)->setText("");
        auto* type = find<TComboBox>("comboxIntCommsType");
        type->setItemIndex(-1);
        auto write = std::make_unique<TRegisterImage>();
        const SettingsCompiler::Result r = compileInto(*write);
        QVERIFY(r.failed);
        QCOMPARE(r.lines, (QStringList{"Internal communication module selection out of range",
                                       "External communication Modbus/TCP slave time out, out of range",
                                       "External comms word 12 value not found."}));
        QVERIFY(qv::isRed(type));
    }

    // Whatever the GOT page shows, the block goes out as zeros; its read copy is cleared
    // except bytes 20035-20131.
    void gotBlock()
    {
        chooseType(moduleNamed("GOT_"), 1);
        find<TSpinEdit>("seGOT_CommsModbus_RTU_Addr")->setValueClamped(7);
        auto write = std::make_unique<TRegisterImage>();
        write->bytes.fill(0xEE);
        compileInto(*write);
        for (int b = 20000; b <= 20247; ++b)
            QVERIFY2((*write)[std::size_t(b)] == ((b >= 20036 && b <= 20131) ? 0xEE : 0), qPrintable(QString::number(b)));

        TRegisterImage& read = FrmDataHandler->ModbusFuncRx0x03;
        for (int b = 20000; b <= 20247; ++b)
            read.setU8(std::size_t(b), 0x55);
        FrmMain->ClearGOT_CommsSettingImage();
        for (int b = 20000; b <= 20247; ++b)
            QVERIFY2(read[std::size_t(b)] == ((b >= 20035 && b <= 20131) ? 0x55 : 0), qPrintable(QString::number(b)));
        QCOMPARE(find<TSpinEdit>("seGOT_CommsModbus_RTU_Addr")->Value(), 7);
    }
};

QTEST_MAIN(TestCommsPages)
#include "tst_commspages.moc"
