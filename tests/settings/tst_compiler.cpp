// The compile pass on small fixture rows: what each kind of item writes for a control state,
// or which line it reports; the error list of a pass; the words, packed codes and
// pass-through bytes that a row cannot describe alone.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "core/lookuptable.h"
#include "settings/compiler.h"
#include "settings/loadedcode.h"
#include "widgets/controls.h"

namespace {

SettingDef row(const char* name, SettingKind kind, uint16_t offset, Width width, int32_t min = 0, int32_t max = 0,
               const char* message = nullptr, const char* message2 = nullptr, uint16_t increment = 0,
               uint16_t flags = 0)
{
    SettingDef d{};
    d.name = name;
    d.kind = kind;
    d.offset = offset;
    d.readWidth = width;
    d.storeWidth = width;
    d.min = min;
    d.max = max;
    d.message = message;
    d.message2 = message2;
    d.increment = increment;
    d.flags = flags;
    d.unit = "";
    return d;
}

const char* const kSeven[] = {"NC 1", "NC 5", "NC 25", "NC 50", "NC 100", "NC 300", "NC 400"};
const char* const kFour[] = {"Manual", "Instantaneous", "Delayed", "Curve"};

// A names list with the cases that matter: a duplicate (codes 3 and 7), a case variant
// (code 4), a name above the byte bound (code 300).
LookupTable& names()
{
    static LookupTable t = [] {
        LookupTable l;
        QStringList col(400);
        col[0] = "None";
        col[1] = "Input 1";
        col[2] = "Input 2";
        col[3] = "Spare";
        col[4] = "INPUT 2";
        col[7] = "Spare";
        col[300] = "Far away";
        l.setColumn(LookUpColInpSig, col);
        l.setColumn(LookUpColConfWords, col);
        return l;
    }();
    return t;
}

// Text in the spin edit's field as the user leaves it, not yet confined to the range.
void typeIn(TSpinEdit* s, const QString& text) { s->findChild<QLineEdit*>()->setText(text); }

QStringList pickerItems() { return {"Far away", "Gone", "Input 1", "Input 2", "input 2", "Input 2 ", "None", "Spare"}; }

// Runs a one-row pass over a control hosted on `host`; the write image starts as 0xAA
// everywhere, so a failed item shows as untouched bytes.
struct Pass {
    TRegisterImage write, read;
    SettingsCompiler::Result result;
    Pass() { write.bytes.fill(0xAA); }
    void run(QWidget* host, std::span<const SettingDef> rows, std::span<const compile::Extra> extras = {})
    {
        SettingsCompiler compiler(host, rows, extras);
        result = compiler.run(write, read, names());
    }
    QByteArray at(int off, int n) const { return QByteArray(reinterpret_cast<const char*>(write.data()) + off, n); }
};

} // namespace

class TestCompiler : public QObject {
    Q_OBJECT
private slots:
    // One control of each kind: its state -> the bytes written, or the line it fails with.
    void itemKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("increment");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("state"); // spin: text; lists: index; pickers: item text, "+inv"
        QTest::addColumn<QByteArray>("bytes"); // hex, empty: the item fails
        QTest::addColumn<QString>("line");

        const int spin = int(SettingKind::Spin), combo = int(SettingKind::Combo), radio = int(SettingKind::Radio),
                  signal = int(SettingKind::Signal), lookup = int(SettingKind::Lookup);
        auto add = [](const char* tag, int kind, int width, int min, int max, int inc, int flags, QString state,
                      QByteArray bytes, QString line) {
            QTest::newRow(tag) << kind << width << min << max << inc << flags << state << bytes << line;
        };
        const QString R = "range", I = "increment", S = "not selected", F = "not found";
        add("word max", spin, 2, 1, 10000, 0, 0, "10000", "1027", "");
        add("word typed above range is judged whole", spin, 2, 1, 10000, 0, 0, "65546", "", R);
        add("word -1 is not 65535", spin, 2, 0, 65535, 0, 0, "-1", "", R);
        add("empty text fails", spin, 2, 1, 10000, 0, 0, "", "", R);
        add("text that is no number fails", spin, 2, 0, 100, 0, 0, "12a", "", R);
        add("word below range", spin, 2, 1, 10000, 0, 0, "0", "", R);
        add("threshold 65534", spin, 2, 0, 65534, 0, 0, "65534", "feff", "");
        add("threshold 65535", spin, 2, 0, 65534, 0, 0, "65535", "", R);
        add("byte", spin, 1, 10, 100, 0, 0, "100", "64", "");
        add("byte over", spin, 1, 10, 100, 0, 0, "101", "", R);
        add("byte range wider than the byte", spin, 1, 0, 300, 0, 0, "300", "", R);
        add("long max", spin, 4, 0, 2000000000, 0, 0, "2000000000", "00943577", "");
        add("long over", spin, 4, 0, 2000000000, 0, 0, "2000000001", "", R);
        add("long -1", spin, 4, 0, 2000000000, 0, 0, "-1", "", R);
        add("increment off step", spin, 2, 100, 2500, 10, 0, "105", "", I);
        add("increment out of range reports range only", spin, 2, 100, 2500, 10, 0, "2505", "", R);
        add("increment on step", spin, 2, 100, 2500, 10, 0, "2500", "c409", "");
        add("increment 50", spin, 2, 200, 65000, 50, 0, "225", "", I);
        add("signed byte", spin, 1, -30, 220, 0, SettingFlag::Signed, "-30", "e2", "");
        add("signed word", spin, 2, -300, 300, 0, SettingFlag::Signed, "-2", "feff", "");
        add("combo last item", combo, 1, 0, 6, 0, 0, "6", "06", "");
        add("combo nothing selected", combo, 1, 0, 6, 0, 0, "-1", "", R);
        add("combo word", combo, 2, 0, 6, 0, 0, "3", "0300", "");
        add("combo word nothing selected", combo, 2, 0, 6, 0, 0, "-1", "", R);
        add("radio", radio, 1, 0, 3, 0, 0, "3", "03", "");
        add("radio nothing selected", radio, 1, 0, 3, 0, 0, "-1", "", R);
        add("signal", signal, 2, 0, 0, 0, 0, "Input 2", "0200", "");
        add("signal inverted", signal, 2, 0, 0, 0, 0, "Input 2+inv", "0280", "");
        add("signal code 0", signal, 2, 0, 0, 0, 0, "None", "0000", "");
        add("signal nothing selected", signal, 2, 0, 0, 0, 0, "", "", S);
        add("signal not in the list", signal, 2, 0, 0, 0, 0, "Gone", "", F);
        add("signal differs in case", signal, 2, 0, 0, 0, 0, "input 2", "", F);
        add("signal trailing blank", signal, 2, 0, 0, 0, 0, "Input 2 ", "", F);
        add("signal duplicate name takes the lowest code", signal, 2, 0, 0, 0, 0, "Spare", "0300", "");
        add("byte lookup below 256", lookup, 1, 0, 0, 0, 0, "Input 1", "01", "");
        add("byte lookup beyond 255", lookup, 1, 0, 0, 0, 0, "Far away", "", F);
        add("word lookup beyond 255", lookup, 2, 0, 0, 0, 0, "Far away", "2c01", "");
    }

    void itemKinds()
    {
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, increment);
        QFETCH(int, flags);
        QFETCH(QString, state);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, line);

        const auto k = SettingKind(kind);
        SettingDef d = row("ctl", k, 20, Width(width), min, max, "range", nullptr, uint16_t(increment),
                           uint16_t(flags));
        QWidget host;
        QWidget* control = nullptr;
        switch (k) {
        case SettingKind::Spin: {
            d.message2 = "increment";
            auto* s = new TSpinEdit(&host);
            s->setBounds(min, max);
            typeIn(s, state);
            control = s;
            break;
        }
        case SettingKind::Combo: {
            auto* c = new TComboBox(&host);
            for (const char* item : kSeven)
                c->addItem(item);
            c->setItemIndex(state.toInt());
            control = c;
            break;
        }
        case SettingKind::Radio: {
            QStringList items;
            for (const char* item : kFour)
                items << item;
            auto* r = new TRadioGroup("Reset", items, &host);
            r->setItemIndex(state.toInt());
            control = r;
            break;
        }
        default: {
            d.message = "not selected";
            d.message2 = "not found";
            d.lookupColumn = LookUpColInpSig;
            auto* c = new TComboBox(&host, true);
            c->addItems(pickerItems());
            QString text = state;
            const bool inverted = text.endsWith("+inv");
            text.chop(inverted ? 4 : 0);
            c->setItemIndex(text.isEmpty() ? -1 : int(pickerItems().indexOf(text)));
            if (k == SettingKind::Signal) {
                d.invertName = "ctlInv";
                auto* inv = new QCheckBox(&host);
                inv->setObjectName("ctlInv");
                inv->setChecked(inverted);
            }
            control = c;
            break;
        }
        }
        control->setObjectName("ctl");
        qv::setColour(control, line.isEmpty() ? qv::Colour::Red : qv::Colour::Normal);

        Pass pass;
        pass.run(&host, std::span(&d, 1));
        const int n = compile::storeBytes(d);
        if (line.isEmpty()) {
            QCOMPARE(pass.result.lines, QStringList());
            QVERIFY(!pass.result.failed);
            QCOMPARE(pass.at(20, n).toHex(), bytes);
            QVERIFY(!qv::isRed(control));
        } else {
            QCOMPARE(pass.result.lines, QStringList{line});
            QVERIFY(pass.result.failed);
            QCOMPARE(pass.at(20, n), QByteArray(n, char(0xAA)));
            QVERIFY(qv::isRed(control));
        }
        // Nothing outside the item's bytes is touched.
        QCOMPARE(pass.at(19, 1), QByteArray(1, char(0xAA)));
        QCOMPARE(pass.at(20 + n, 1), QByteArray(1, char(0xAA)));
    }

    // A pass lists every failing item once, in image order whatever the table order, and
    // keeps going; a later clean pass paints them back and writes them.
    void errorListHoldsTheFailingLinesInOrder()
    {
        const SettingDef rows[] = {
            row("seC", SettingKind::Spin, 40, Width::Word, 0, 10, "C out of range"),
            row("seA", SettingKind::Spin, 2, Width::Byte, 0, 10, "A out of range"),
            row("seOk", SettingKind::Spin, 10, Width::Word, 0, 10, "Ok out of range"),
            row("seB", SettingKind::Spin, 8, Width::Word, 0, 100, "B out of range", "B increment value not 10 mSec",
                10),
            row("comboxD", SettingKind::Combo, 42, Width::Byte, 0, 6, "D out of range"),
        };
        QWidget host;
        auto spinBox = [&](const char* name, int max, const QString& text) {
            auto* s = new TSpinEdit(&host);
            s->setObjectName(name);
            s->setBounds(0, max);
            typeIn(s, text);
            return s;
        };
        TSpinEdit* a = spinBox("seA", 10, "11");
        TSpinEdit* b = spinBox("seB", 100, "15");
        TSpinEdit* c = spinBox("seC", 10, "x");
        TSpinEdit* ok = spinBox("seOk", 10, "7");
        auto* d = new TComboBox(&host);
        d->setObjectName("comboxD");
        d->addItems({"a", "b"});
        d->setItemIndex(-1);

        Pass pass;
        pass.write.setU16(8, 20);
        pass.run(&host, rows);
        QCOMPARE(pass.result.lines, (QStringList{"A out of range", "B increment value not 10 mSec", "C out of range",
                                                 "D out of range"}));
        QCOMPARE(pass.write.u16(10), 7);   // the passing item is written all the same
        QCOMPARE(pass.write.u16(8), 20);   // a failed item keeps the last value written
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(c),
                           static_cast<QWidget*>(d)})
            QVERIFY(qv::isRed(w));
        QVERIFY(!qv::isRed(ok));

        typeIn(a, "3");
        typeIn(b, "30");
        typeIn(c, "10");
        d->setItemIndex(1);
        pass.run(&host, rows);
        QCOMPARE(pass.result.lines, QStringList());
        QVERIFY(!pass.result.failed);
        QCOMPARE(pass.write.u8(2), 3);
        QCOMPARE(pass.write.u16(8), 30);
        QCOMPARE(pass.write.u16(40), 10);
        QCOMPARE(pass.write.u8(42), 1);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(c),
                           static_cast<QWidget*>(d)})
            QVERIFY(!qv::isRed(w));
    }

    // Check-box words: ticked boxes, inverted boxes, two-item combos (bit for item 1 only) and
    // fixed bits; a 2-bit packed byte whose failing member leaves its field 0; bytes passed
    // through from the read image; a constant; steps.
    void wordsPackedCodesAndExtras()
    {
        const char* const two[] = {"Load", "Power"};
        SettingDef rows[] = {
            row("cbTicked", SettingKind::Check, 100, Width::Word),
            row("cbClear", SettingKind::Check, 100, Width::Word),
            row("cbBlock", SettingKind::Check, 100, Width::Word, 0, 1, nullptr, nullptr, 0, SettingFlag::Inverted),
            row("cbHigh", SettingKind::Check, 101, Width::Word),       // given at the odd byte
            row("comboxSrc", SettingKind::BitCombo, 100, Width::Word),
            row("comboxNone", SettingKind::BitCombo, 100, Width::Word),
            row("comboxP0", SettingKind::Code2, 110, Width::Byte, 0, 3, "P0 out of range"),
            row("comboxP1", SettingKind::Code2, 110, Width::Byte, 0, 3, "P1 out of range"),
            row("comboxP2", SettingKind::Code2, 110, Width::Byte, 0, 3, "P2 out of range"),
        };
        rows[0].bit = 0;
        rows[1].bit = 1;
        rows[2].bit = 2;
        rows[3].bit = 1; // bit 9 of the word
        rows[4].bit = 3;
        rows[5].bit = 4;
        rows[6].bit = 0;
        rows[7].bit = 2;
        rows[8].bit = 4;
        rows[4].items = two;
        rows[5].items = two;
        QWidget host;
        auto box = [&](const char* name, bool on) {
            auto* b = new QCheckBox(&host);
            b->setObjectName(name);
            b->setChecked(on);
        };
        box("cbTicked", true);
        box("cbClear", false);
        box("cbBlock", false);
        box("cbHigh", true);
        auto combo = [&](const char* name, QStringList items, int index) {
            auto* c = new TComboBox(&host);
            c->setObjectName(name);
            c->addItems(items);
            c->setItemIndex(index);
            return c;
        };
        combo("comboxSrc", {"Load", "Power"}, 1);
        combo("comboxNone", {"Load", "Power"}, -1);
        combo("comboxP0", {"a", "b", "c", "d"}, 3);
        TComboBox* p1 = combo("comboxP1", {"a", "b", "c", "d"}, -1);
        combo("comboxP2", {"a", "b", "c", "d"}, 2);

        using K = compile::Extra::Kind;
        const compile::Extra extras[] = {
            {K::FixedBits, 100, 2, 0xC000},
            {K::Copy, 102, 3},
            {K::Copy, 105, 1, 0, true},
            {K::Constant, 106, 2, 0xFFFF},
        };
        Pass pass;
        pass.read.setU8(102, 1);
        pass.read.setU8(103, 2);
        pass.read.setU8(104, 3);
        pass.read.setU8(105, 4);
        pass.run(&host, rows, extras);

        QCOMPARE(pass.write.u16(100), 0xC000 | 0x0001 | 0x0004 | 0x0200 | 0x0008);
        QCOMPARE(pass.at(102, 4).toHex(), QByteArray("01020304"));
        QCOMPARE(pass.write.u16(106), 0xFFFF);
        QCOMPARE(pass.write.u8(110), (2 << 4) | 3); // P1's field stays 0
        QCOMPARE(pass.result.lines, QStringList{"P1 out of range"});
        QVERIFY(qv::isRed(p1));
        // Steps: the word, the copy with the byte joined to it, the constant, the packed byte.
        SettingsCompiler compiler(&host, rows, extras);
        QCOMPARE(compiler.stepCount(), 4);
        QCOMPARE(compiler.steps()[1].size(), std::size_t(2));
    }

    // Pass-through text slots and comms grid cells, the two kinds without a row of their own yet.
    void textSlotsAndGridCells()
    {
        TRegisterImage write, read;
        write.bytes.fill(0xAA);
        compile::Context c(write, read, names());
        QLineEdit edit;
        edit.setText(QString::fromUtf8("Pump\u00e97"));
        compile::textChars(c, 0, 8, 0x20, &edit, nullptr);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(write.data()), 8), QByteArray("Pump\xe9" "7  "));
        edit.setText("123456789");
        compile::textChars(c, 10, 8, 0, &edit, "Unit ID to long.");
        QCOMPARE(write.u8(10), 0xAA);
        QCOMPARE(c.lines, QStringList{"Unit ID to long."});
        QVERIFY(qv::isRed(&edit));
        edit.setText("12345678");
        compile::textChars(c, 10, 8, 0, &edit, "Unit ID to long.");
        QCOMPARE(write.u8(17), '8');
        QVERIFY(!qv::isRed(&edit));

        compile::configCell(c, 30, LookUpColConfWords, "Input 2", "Word 3 value not found.");
        QCOMPARE(write.u16(30), 2);
        compile::configCell(c, 32, LookUpColConfWords, "", "Word 4 value not found.");
        compile::configCell(c, 34, LookUpColConfWords, "input 2", "Word 5 value not found.");
        QCOMPARE(c.lines.mid(1), (QStringList{"Word 4 value not found.", "Word 5 value not found."}));
        QCOMPARE(write.u16(32), 0xAAAA);
    }

    // A code the relay holds that the installed list cannot show (or shows only under a
    // name shared with another code) is written back unchanged until the user picks another
    // item; the invert box still counts.
    void loadedCodeSurvivesUntilTheUserPicks()
    {
        SettingDef d = row("comboxSig", SettingKind::Signal, 50, Width::Word, 0, 0, "not selected", "not found");
        d.invertName = "checkboxSig";
        d.lookupColumn = LookUpColInpSig;
        QWidget host;
        auto* c = new TComboBox(&host, true);
        c->setObjectName("comboxSig");
        c->addItems(pickerItems());
        auto* inv = new QCheckBox(&host);
        inv->setObjectName("checkboxSig");

        // What the decoder leaves for code 500 (no name): the first item, red.
        c->setItemIndex(0);
        qv::setColour(c, qv::Colour::Red);
        rememberLoadedCode(c, 500, 0);
        Pass pass;
        pass.run(&host, std::span(&d, 1));
        QCOMPARE(pass.write.u16(50), 500);
        QVERIFY(qv::isRed(c)); // the picker still cannot show it
        inv->setChecked(true);
        pass.run(&host, std::span(&d, 1));
        QCOMPARE(pass.write.u16(50), 0x8000 | 500);

        // Code 7 "Spare" shows as the item "Spare", which by name is code 3.
        const int spare = int(pickerItems().indexOf("Spare"));
        c->setItemIndex(spare);
        rememberLoadedCode(c, 7, spare);
        inv->setChecked(false);
        pass.run(&host, std::span(&d, 1));
        QCOMPARE(pass.write.u16(50), 7);
        QVERIFY(!qv::isRed(c));

        // The user's pick, even of the same item, goes by name.
        c->setCurrentIndex(spare);
        emit c->activated(spare);
        pass.run(&host, std::span(&d, 1));
        QCOMPARE(pass.write.u16(50), 3);
        // A program change of the shown item drops the loaded code too.
        rememberLoadedCode(c, 500, 0);
        c->setItemIndex(int(pickerItems().indexOf("Input 1")));
        pass.run(&host, std::span(&d, 1));
        QCOMPARE(pass.write.u16(50), 1);
    }

    // A picker's field takes typed text and keeps its chosen item while the text matches no
    // item: the name shown is judged, never the item behind it, also over a loaded code.
    void typedPickerTextIsJudgedAsShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("loaded"); // the picker still holds an unlisted loaded code
        QTest::addColumn<int>("code");    // -1: the item fails
        QTest::addColumn<QString>("line");
        QTest::newRow("name the list lacks") << "Gone" << false << -1 << "not found";
        QTest::newRow("text cleared") << "" << false << -1 << "not selected";
        QTest::newRow("other letter case") << "input 1" << false << -1 << "not found";
        QTest::newRow("listed name typed, not picked") << "Spare" << false << 3 << "";
        QTest::newRow("over a loaded code") << "Gone" << true << -1 << "not found";
        QTest::newRow("cleared over a loaded code") << "" << true << -1 << "not selected";
    }

    void typedPickerTextIsJudgedAsShown()
    {
        QFETCH(QString, typed);
        QFETCH(bool, loaded);
        QFETCH(int, code);
        QFETCH(QString, line);
        SettingDef d = row("comboxSig", SettingKind::Signal, 50, Width::Word, 0, 0, "not selected", "not found");
        d.lookupColumn = LookUpColInpSig;
        QWidget host;
        auto* c = new TComboBox(&host, true);
        c->setObjectName("comboxSig");
        c->addItems(pickerItems());
        const int input1 = int(pickerItems().indexOf("Input 1"));
        c->setItemIndex(input1);
        if (loaded)
            rememberLoadedCode(c, 500, input1);
        c->lineEdit()->setText(typed);
        QCOMPARE(c->currentIndex(), input1); // the field keeps its item behind the typed text

        Pass pass;
        pass.run(&host, std::span(&d, 1));
        if (code < 0) {
            QCOMPARE(pass.result.lines, QStringList{line});
            QCOMPARE(pass.write.u16(50), 0xAAAA);
            QVERIFY(qv::isRed(c));
        } else {
            QCOMPARE(pass.result.lines, QStringList());
            QCOMPARE(pass.write.u16(50), code);
            QVERIFY(!qv::isRed(c));
        }
    }
};

QTEST_MAIN(TestCompiler)
#include "tst_compiler.moc"
