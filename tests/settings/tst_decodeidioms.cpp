// The decode idioms, one table per idiom, and the row decoder that picks them by row kind.
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

#include "core/lookuptable.h"
#include "core/registerimage.h"
#include "settings/decode.h"
#include "widgets/controls.h"

Q_DECLARE_METATYPE(Width)

namespace {

TComboBox* comboWith(QWidget* parent, const QStringList& items)
{
    auto* c = new TComboBox(parent);
    c->addItems(items);
    c->setItemIndex(items.isEmpty() ? -1 : 0);
    return c;
}

QStringList itemsOf(int n)
{
    QStringList items;
    for (int i = 0; i < n; ++i)
        items << QStringLiteral("item %1").arg(i);
    return items;
}

} // namespace

class TestDecodeIdioms : public QObject {
    Q_OBJECT
private slots:
    // (1) and (6): the value in range, or the row's default (clamped by the spin edit) in red.
    void spinWithRangeCheck_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<qint64>("fallback");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("red");
        QTest::newRow("in range") << 10 << 100 << qint64(10) << qint64(55) << 55 << false;
        QTest::newRow("minimum") << 10 << 100 << qint64(10) << qint64(10) << 10 << false;
        QTest::newRow("maximum") << 10 << 100 << qint64(10) << qint64(100) << 100 << false;
        QTest::newRow("below minimum") << 10 << 11000 << qint64(110) << qint64(5) << 110 << true;
        QTest::newRow("above maximum") << 1 << 300 << qint64(30) << qint64(301) << 30 << true;
        QTest::newRow("zero image, min above 0") << 1 << 250 << qint64(10) << qint64(0) << 10 << true;
        QTest::newRow("zero in a range from 0") << 0 << 200 << qint64(0) << qint64(0) << 0 << false;
        QTest::newRow("default above range shows max") << 30 << 300 << qint64(900) << qint64(20) << 300 << true;
        QTest::newRow("default below range shows min") << 1 << 200 << qint64(0) << qint64(0) << 1 << true;
        QTest::newRow("default 15 on 60..90 shows 60") << 60 << 90 << qint64(15) << qint64(0) << 60 << true;
        QTest::newRow("double word maximum") << 0 << 2000000000 << qint64(4) << qint64(2000000000) << 2000000000 << false;
        QTest::newRow("double word maximum + 1") << 0 << 2000000000 << qint64(4) << qint64(2000000001) << 4 << true;
        QTest::newRow("double word 2^31") << 0 << 2000000000 << qint64(5) << qint64(0x80000000u) << 5 << true;
        QTest::newRow("double word all ones") << 0 << 2000000000 << qint64(5) << qint64(0xFFFFFFFFu) << 5 << true;
        QTest::newRow("transform below zero") << 0 << 100 << qint64(7) << qint64(-1) << 7 << true;
    }
    void spinWithRangeCheck()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(qint64, fallback);
        QFETCH(qint64, stored);
        QFETCH(int, shown);
        QFETCH(bool, red);
        for (bool onChange : {false, true}) {
            TSpinEdit e;
            e.setBounds(min, max);
            e.setValueClamped(min == 0 ? 1 : min); // something else than most rows' result
            qv::setColour(&e, red ? qv::Colour::Normal : qv::Colour::Red); // the opposite colour
            QCOMPARE(idiom::spin(&e, stored, fallback, onChange), !red);
            QCOMPARE(e.Value(), shown);
            QCOMPARE(e.text(), QString::number(shown));
            QCOMPARE(qv::isRed(&e), red);
        }
    }

    // (6): a control that already shows the value keeps its text as it is.
    void loadOnChangeLeavesAShownValueAlone()
    {
        TSpinEdit e;
        e.setBounds(0, 100);
        e.setValueClamped(42);
        QSignalSpy changes(&e, &QSpinBox::textChanged);
        idiom::spin(&e, 42, 0, true);
        QCOMPARE(changes.count(), 0);
        idiom::spin(&e, 43, 0, true);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(e.Value(), 43);
    }

    // (2): item v, or the fallback index in red; a list without items takes nothing.
    void enumerationIntoListOrRadioGroup_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<uint>("stored");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("red");
        QTest::newRow("first") << 7 << 0u << 0 << 0 << false;
        QTest::newRow("last item") << 7 << 6u << 0 << 6 << false;
        QTest::newRow("equal to count") << 7 << 7u << 0 << 0 << true;
        QTest::newRow("word value far out") << 3 << 0xFFFFu << 0 << 0 << true;
        QTest::newRow("fallback other than 0") << 4 << 9u << 2 << 2 << true;
        QTest::newRow("no items") << 0 << 0u << 0 << -1 << true;
    }
    void enumerationIntoListOrRadioGroup()
    {
        QFETCH(int, items);
        QFETCH(uint, stored);
        QFETCH(int, fallback);
        QFETCH(int, index);
        QFETCH(bool, red);
        for (bool onChange : {false, true}) {
            QWidget parent;
            TComboBox* c = comboWith(&parent, itemsOf(items));
            QSignalSpy handler(c, &TComboBox::Change);
            QCOMPARE(idiom::enumeration(c, stored, fallback, onChange), !red);
            QCOMPARE(c->ItemIndex(), index);
            QCOMPARE(qv::isRed(c), red);
            QCOMPARE(handler.count(), 0);

            TRadioGroup r(QStringLiteral("group"), itemsOf(items));
            r.setItemIndex(items > 1 ? 1 : -1);
            QCOMPARE(idiom::enumeration(&r, stored, fallback, onChange), !red);
            QCOMPARE(r.ItemIndex(), index);
            QCOMPARE(qv::isRed(&r), red);
        }
    }

    // (3), (7): bits, with no colour and no range.
    void bitIntoCheckBoxOrTwoItemList_data()
    {
        QTest::addColumn<bool>("bit");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<bool>("checked");
        QTest::newRow("set") << true << false << true;
        QTest::newRow("clear") << false << false << false;
        QTest::newRow("inverted set") << true << true << false;
        QTest::newRow("inverted clear") << false << true << true;
    }
    void bitIntoCheckBoxOrTwoItemList()
    {
        QFETCH(bool, bit);
        QFETCH(bool, inverted);
        QFETCH(bool, checked);
        for (bool onChange : {false, true}) {
            TCheckBox c;
            c.setChecked(!checked);
            QSignalSpy clicks(&c, &TCheckBox::Click);
            idiom::bit(&c, bit, inverted, onChange);
            QCOMPARE(c.isChecked(), checked);
            QCOMPARE(clicks.count(), 0);
            QVERIFY(!qv::isRed(&c));
        }
        if (!inverted) {
            QWidget parent;
            TComboBox* c = comboWith(&parent, {"Load", "Power"});
            qv::setColour(c, qv::Colour::Red);
            idiom::bitCombo(c, bit);
            QCOMPARE(c->currentText(), bit ? QString("Power") : QString("Load"));
            QVERIFY(qv::isRed(c)); // its colour is kept
        }
    }

    // (4): the invert box takes bit 15; the name of the code is searched without regard to case.
    void signalCodeWordIntoPicker_data()
    {
        QTest::addColumn<QStringList>("names");  // lookup column, code order
        QTest::addColumn<QStringList>("items");  // the picker's list
        QTest::addColumn<uint>("word");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("red");
        const QStringList names{"None", "Input 1", "Input 2", "Trip"};
        const QStringList sorted{"Input 1", "Input 2", "None", "Trip"};
        QTest::newRow("code 0") << names << sorted << 0u << false << 2 << false;
        QTest::newRow("code 3") << names << sorted << 3u << false << 3 << false;
        QTest::newRow("$8000: inverted, code 0") << names << sorted << 0x8000u << true << 2 << false;
        QTest::newRow("inverted code 1") << names << sorted << 0x8001u << true << 0 << false;
        QTest::newRow("name not in the list") << names << QStringList{"Input 1", "Trip"} << 0x8002u << true << 0 << true;
        QTest::newRow("row beyond the table") << names << sorted << 4000u << false << 0 << true;
        QTest::newRow("empty name finds an empty item")
            << names << QStringList{"Input 1", "", "Trip"} << 0x7FFFu << false << 1 << false;
        QTest::newRow("letter case ignored, first match")
            << QStringList{"None", "TRIP"} << QStringList{"Alarm", "trip", "Trip"} << 1u << false << 1 << false;
        QTest::newRow("empty list") << names << QStringList{} << 1u << false << -1 << true;
    }
    void signalCodeWordIntoPicker()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, items);
        QFETCH(uint, word);
        QFETCH(bool, inverted);
        QFETCH(int, index);
        QFETCH(bool, red);
        LookupTable table;
        table.setColumn(LookUpColInpSig, names);
        QWidget parent;
        auto* picker = new TComboBox(&parent, true);
        QStringListModel model(items);
        picker->setModel(&model); // a shared list model, as the pick lists have
        auto* invert = new TCheckBox(QString(), &parent);
        invert->setChecked(!inverted);
        qv::setColour(invert, qv::Colour::Normal);
        QSignalSpy handler(picker, &TComboBox::Change);
        QCOMPARE(idiom::signal(picker, invert, uint16_t(word), table, LookUpColInpSig), !red);
        QCOMPARE(invert->isChecked(), inverted);
        QCOMPARE(picker->ItemIndex(), index);
        QCOMPARE(qv::isRed(picker), red);
        QVERIFY(!qv::isRed(invert));
        QCOMPARE(handler.count(), 0);
        QCOMPARE(model.stringList(), items); // the shared list is never changed
    }

    // (5): the k-th 2-bit field of a byte.
    void packedCodes_data()
    {
        QTest::addColumn<uint>("byte");
        QTest::addColumn<QList<uint>>("codes");
        QTest::newRow("zero") << 0x00u << QList<uint>{0, 0, 0, 0};
        QTest::newRow("mixed") << 0xE4u << QList<uint>{0, 1, 2, 3};
        QTest::newRow("all three") << 0xFFu << QList<uint>{3, 3, 3, 3};
    }
    void packedCodes()
    {
        QFETCH(uint, byte);
        QFETCH(QList<uint>, codes);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(idiom::packedCode(uint8_t(byte), k), codes[k]);
    }

    // The row decoder reads each width and bit from the right bytes and picks the idiom.
    void rowDecoderReadsTheRowsBytes_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("offset");
        QTest::addColumn<Width>("width");
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QByteArray>("bytes"); // written from the offset (or the word for bits)
        QTest::addColumn<int>("expected");     // value, index or checked
        QTest::newRow("byte at odd offset is the high half") << int(SettingKind::Spin) << 1 << Width::Byte << -1 << 0
                                                             << QByteArray("\x2A") << 42;
        QTest::newRow("word low byte first") << int(SettingKind::Spin) << 4 << Width::Word << -1 << 0
                                             << QByteArray("\x10\x27") << 10000;
        QTest::newRow("double word lowest byte first") << int(SettingKind::Spin) << 240 << Width::DWord << -1 << 0
                                                       << QByteArray("\x00\x94\x35\x77", 4) << 2000000000;
        QTest::newRow("signed byte") << int(SettingKind::Spin) << 7 << Width::Byte << -1 << int(SettingFlag::Signed)
                                     << QByteArray("\xFE") << -2;
        QTest::newRow("bit 10 lies in the high byte") << int(SettingKind::Check) << 392 << Width::Word << 10 << 0
                                                      << QByteArray("\x00\x04", 2) << 1;
        QTest::newRow("inverted bit") << int(SettingKind::Check) << 440 << Width::Word << 0 << int(SettingFlag::Inverted)
                                      << QByteArray("\xFE\xFF") << 1;
        QTest::newRow("two-item list by bit") << int(SettingKind::BitCombo) << 392 << Width::Word << 2 << 0
                                              << QByteArray("\x04\x00", 2) << 1;
        QTest::newRow("packed code, third field") << int(SettingKind::Code2) << 9 << Width::Byte << 4 << 0
                                                  << QByteArray("\x20") << 2;
        QTest::newRow("enumeration word") << int(SettingKind::Combo) << 12154 << Width::Word << -1 << 0
                                          << QByteArray("\x02\x00", 2) << 2;
    }
    void rowDecoderReadsTheRowsBytes()
    {
        QFETCH(int, kind);
        QFETCH(int, offset);
        QFETCH(Width, width);
        QFETCH(int, bit);
        QFETCH(int, flags);
        QFETCH(QByteArray, bytes);
        QFETCH(int, expected);

        SettingDef d{};
        d.name = "row";
        d.kind = SettingKind(kind);
        d.offset = uint16_t(offset);
        d.readWidth = d.storeWidth = width;
        d.bit = int8_t(bit);
        d.min = -100;
        d.max = 2000000000;
        d.flags = uint16_t(flags);
        static const char* const items[] = {"a", "b", "c", "d"};
        d.items = items;

        TRegisterImage image;
        for (int i = 0; i < bytes.size(); ++i)
            image[std::size_t(offset + i)] = uint8_t(bytes[i]);
        // Neighbouring bytes that a wrong width or offset would pick up.
        image[std::size_t(offset + bytes.size())] = 0xFF;
        if (offset > 0)
            image[std::size_t(offset - 1)] = 0xFF;

        QWidget parent;
        BoundSetting row;
        row.def = &d;
        LookupTable names;
        switch (d.kind) {
        case SettingKind::Spin: {
            auto* e = new TSpinEdit(&parent);
            e->setBounds(d.min, d.max);
            row.widget = row.spin = e;
            decodeRow(row, image, names);
            QCOMPARE(e->Value(), expected);
            break;
        }
        case SettingKind::Check: {
            auto* c = new TCheckBox(QString(), &parent);
            row.widget = row.check = c;
            decodeRow(row, image, names);
            QCOMPARE(int(c->isChecked()), expected);
            break;
        }
        default: {
            TComboBox* c = comboWith(&parent, {"a", "b", "c", "d"});
            row.widget = row.combo = c;
            decodeRow(row, image, names);
            QCOMPARE(c->ItemIndex(), expected);
            break;
        }
        }
    }

    // A model rule judges a set by its first control and switches all of them together.
    void modelRuleSetIsJudgedByItsFirstControl()
    {
        QWidget page;
        QWidget a(&page), b(&page), c(&page);
        QWidget* const set[] = {&a, &b, &c};
        b.hide();
        showSet(set, true); // the first is visible: nothing is touched
        QVERIFY(qv::Visible(&a) && !qv::Visible(&b) && qv::Visible(&c));
        showSet(set, false);
        QVERIFY(!qv::Visible(&a) && !qv::Visible(&b) && !qv::Visible(&c));
        showSet(set, true);
        QVERIFY(qv::Visible(&a) && qv::Visible(&b) && qv::Visible(&c));
    }

    void textFieldIsTrimmedAndLimited()
    {
        TRegisterImage image;
        const QByteArray text("\x00  Pump 1\t  XY", 14);
        for (int i = 0; i < text.size(); ++i)
            image[std::size_t(100 + i)] = uint8_t(text[i]);
        QCOMPARE(idiom::textField(image, 100, 10), QString("Pump 1"));
        QCOMPARE(idiom::textField(image, 100, 14), QString("Pump 1\t  XY"));
        QCOMPARE(idiom::textField(image, 200, 8), QString());
    }
};

QTEST_MAIN(TestDecodeIdioms)
#include "tst_decodeidioms.moc"
