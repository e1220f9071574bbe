// The protection pages of the main window: every row is one widget on its page, the decoder
// loads what an independent read of the image says, the page edge cases, the model rules.
#include <QGroupBox>
#include <QRandomGenerator>
#include <QStringListModel>
#include <QTest>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/settingstable.h"
#include "settings/settingcontrols.h"
#include "support/forms.h"
#include "support/settingchecks.h"
#include "widgets/controls.h"

using ByteWrites = QList<QPair<int, int>>; // (offset, byte)
// Registers the (offset, byte) list with Qt's meta-type system, so pageEdgeCases_data can hold it
// in a QTest column and pageEdgeCases can take it back with QFETCH.
Q_DECLARE_METATYPE(ByteWrites)

namespace {

// Returns a reference, not a copy, so every write a test makes lands in the very image that
// UpdateProtSettingPages decodes.
TRegisterImage& readImage() { return FrmDataHandler->ModbusFuncRx0x03; }

// The product id and revision word are stored before the pages are updated, so the model rules
// judge the values of this call. The modelRules rows expect the default product 22 to leave the
// neutral box and the ANSI 77 boxes as they were.
void decode(uint16_t productId = 22, uint16_t revWord = 0)
{
    FrmDataHandler->ProductId = productId;
    FrmDataHandler->ProductRevWord = revWord;
    FrmMain->UpdateProtSettingPages();
}


// The bytes of a field, little-endian, read here without the program's image readers.
quint64 rawField(const TRegisterImage& img, int offset, int bytes)
{
    // Walks from the highest byte down and shifts left by 8 each time, so the byte at `offset`
    // ends lowest. For example, bytes 0x2D, 0x01 at offsets 74 and 75 give 0x012D = 301, the V/Hz
    // edge row. A width of 0 gives 0.
    quint64 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | img.bytes[std::size_t(offset + i)];
    return v;
}

bool rawBit(const TRegisterImage& img, int wordOffset, int bit)
{
    // `bit / 8` picks the byte of the little-endian word and `bit % 8` the bit within it. Bit 11
    // of a word is bit 3 of its second byte, mask 0x08, which is the byte the "word 3 bit 11" edge
    // row writes.
    return (img.bytes[std::size_t(wordOffset + bit / 8)] >> (bit % 8)) & 1;
}

// The expected state of a row after decoding, from the bytes alone.
struct Expected {
    // The text shownText should return for the row's widget.
    QString text;
    int red = -1; // 1 red, 0 normal, -1 colour not decided by the decoder
    // Same three states as `red`: 1 invert box checked, 0 unchecked, -1 for a row whose kind has
    // no invert bit.
    int invert = -1;
};

// Derives the expectation from the row definition and the raw bytes alone. The widget is used only
// by Signal and Lookup rows, whose expected text has to come from the combo's own item list.
Expected expectedOf(const SettingDef& d, QWidget* w, const TRegisterImage& img)
{
    Expected e;
    switch (d.kind) {
    case SettingKind::Spin: {
        // The field is read unsigned over readWidth bytes and then compared as signed against the
        // row's min and max.
        const qint64 v = qint64(rawField(img, d.offset, int(d.readWidth)));
        const bool in = v >= d.min && v <= d.max;
        // An in-range value is shown as read. Otherwise the fallback, clamped into [min, max], is
        // shown. With min 1, max 100 and fallback 0, a raw 150 shows "1", in red.
        e.text = QString::number(in ? v : std::clamp<qint64>(d.fallback, d.min, d.max));
        // A value off the step its control takes is kept, in red.
        e.red = !in || (d.increment > 1 && v % d.increment != 0);
        break;
    }
    case SettingKind::Combo:
    case SettingKind::Radio:
    case SettingKind::Code2: {
        // A Code2 row is a two-bit field: shift right by `bit` and mask with 3, giving 0 to 3.
        // Combo and Radio rows use the whole field as the item index.
        const quint64 v = d.kind == SettingKind::Code2 ? (rawField(img, d.offset, int(d.readWidth)) >> d.bit) & 3
                                                       : rawField(img, d.offset, int(d.readWidth));
        // Any index at or past the item count is out of range and shows the fallback item, so the
        // fallback must itself index an item.
        const bool in = v < d.items.size();
        e.text = QString::fromUtf8(d.items[in ? std::size_t(v) : std::size_t(d.fallback)]);
        e.red = !in;
        break;
    }
    case SettingKind::Check:
        // Acts as an exclusive-or with the Inverted flag. A set bit shows "1" on a plain row and
        // "0" on an inverted one. The colour of a check box is never decided here.
        e.text = (rawBit(img, d.offset, d.bit) != bool(d.flags & SettingFlag::Inverted)) ? "1" : "0";
        break;
    case SettingKind::BitCombo:
        // A set bit picks item 1 and a clear bit picks item 0. No value is out of range, so no
        // colour is expected.
        e.text = QString::fromUtf8(d.items[rawBit(img, d.offset, d.bit) ? 1 : 0]);
        break;
    case SettingKind::Signal:
    case SettingKind::Lookup: {
        const quint64 word = rawField(img, d.offset, int(d.readWidth));
        const bool invertable = d.kind == SettingKind::Signal;
        // For a Signal row, bit 15 carries the invert box and the low 15 bits the code. A Lookup
        // row uses the whole word as the code. For example, 0x8005 gives code 5 with the invert
        // box checked.
        const int code = int(invertable ? word & 0x7FFF : word);
        const QString name = FrmDataHandler->lookUpName(d.lookupColumn, code);
        const QStringList items = qobject_cast<QStringListModel*>(qobject_cast<TComboBox*>(w)->model())->stringList();
        // The name is searched, ignoring case, in the combo's list rather than in the table, so
        // the expected text is spelled exactly as the list holds it.
        int index = -1;
        for (int i = 0; i < items.size() && index < 0; ++i)
            if (items[i].compare(name, Qt::CaseInsensitive) == 0)
                index = i;
        // A code whose name is not in the list expects the first item, in red. An empty list gives
        // an empty string.
        e.text = items.value(index < 0 ? 0 : index);
        e.red = index < 0;
        if (invertable)
            e.invert = (word & 0x8000) != 0;
        break;
    }
    case SettingKind::Text:
        // Text rows get an empty expectation. The caller skips them.
        break;
    }
    return e;
}

// Rows flagged LayoutOnly or CompileOnly are not loaded by the decoder, so they are neither seeded
// nor checked.
bool decoded(const SettingDef& d) { return !(d.flags & (SettingFlag::LayoutOnly | SettingFlag::CompileOnly)); }

// Writes a value that the row takes (about half of the time) or random bytes.
void seedRow(const SettingDef& d, TRegisterImage& img, QRandomGenerator& rng)
{
    // Half of the decoded rows keep the random bytes, which mostly fall out of range. This way
    // both the in-range path and the red path are exercised for one seed.
    if (!decoded(d) || rng.bounded(2) == 0)
        return; // the random bytes already there
    // Writes `v` little-endian at the row's offset, the inverse of rawField.
    auto put = [&](quint64 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            img.bytes[std::size_t(d.offset + i)] = uint8_t(v >> (8 * i));
    };
    switch (d.kind) {
    case SettingKind::Spin:
        // Draws 0 to max − min and adds min, so the value is uniform in [min, max]. With min 10
        // and max 55, bounded(46) gives 0..45, which becomes 10..55.
        put(quint64(d.min + qint64(rng.bounded(quint64(d.max - d.min) + 1))), int(d.readWidth));
        break;
    case SettingKind::Combo:
    case SettingKind::Radio:
        // A valid index, always below the item count.
        put(rng.bounded(quint32(d.items.size())), int(d.readWidth));
        break;
    case SettingKind::Signal:
    case SettingKind::Lookup:
        // A code with a name, most of the time.
        put(rng.bounded(100u) | (rng.bounded(2) ? 0x8000u : 0u), 2);
        break;
    // Code2, Check and BitCombo rows keep their random bytes.
    default:
        break;
    }
}

} // namespace

// Qt Test runs the private slots in the order they are declared, on one window shared by all of
// them. neutralBoxHiddenAtStart therefore has to stay first, before any decode can change
// visibility.
class TestProtPages : public QObject {
    Q_OBJECT
private slots:
    // One fixture serves the whole class, so window state carries from test to test. Each test
    // that depends on the image clears or fills it itself.
    void initTestCase() { forms_ = std::make_unique<FormsFixture>(); }
    void cleanupTestCase() { forms_.reset(); }

    // Before any relay is read, the neutral settings box stands hidden on the CT module page,
    // holding its four spin edits.
    void neutralBoxHiddenAtStart()
    {
        QWidget* box = FrmMain->findChild<QWidget*>("gb_CTMB1_Conf_IN");
        QVERIFY(box);
        // Holds only because no earlier test has decoded a product that shows the box.
        QVERIFY(!qv::Visible(box));
        QVERIFY(FrmMain->page("panProtCTMB_Setting")->isAncestorOf(box));
        for (const char* name : {"seProtCTMB1_ILN_PrimRatio", "seProtCTMB1_ILN_SecRatio", "seProtCTMB1_MLC1_ILN",
                                 "seProtCTMB1_MLC2_ILN"})
            QVERIFY2(box->isAncestorOf(FrmMain->findChild<QWidget*>(name)), name);
    }

    // Gathers every problem into a list and fails once at the end, so a single run names every bad
    // row, not only the first.
    void everyRowIsOneWidgetOnItsPage()
    {
        QStringList problems;
        for (const SettingDef& d : protectionSettings()) {
            const QString name = QString::fromLatin1(d.name);
            // Searching by object name across the whole window catches both missing and duplicated
            // names.
            const auto all = FrmMain->findChildren<QWidget*>(name);
            QWidget* page = FrmMain->page(QString::fromLatin1(d.page));
            const BoundSetting b = bindSetting(d, FrmMain);
            // The checks are chained with else, so a row reports only its first failure.
            if (all.size() != 1)
                problems << QStringLiteral("%1: %2 widgets").arg(name).arg(all.size());
            else if (!b.widget)
                problems << name + ": not the control its row needs";
            else if (!page || !page->isAncestorOf(b.widget))
                problems << name + ": not on " + QString::fromLatin1(d.page);
            if (d.invertName) {
                const auto inverts = FrmMain->findChildren<TCheckBox*>(QString::fromLatin1(d.invertName));
                // The invert box must be unique and on the same page as its row.
                if (inverts.size() != 1 || !page || !page->isAncestorOf(inverts.front()))
                    problems << QString::fromLatin1(d.invertName) + ": invert box missing or doubled";
            }
            // Pick lists stay the ones made at start, on the shared model of their list.
            if (b.combo && (d.kind == SettingKind::Signal || d.kind == SettingKind::Lookup)
                && b.combo->model() != FrmDataHandler->pickListModel(d.lookupColumn))
                problems << name + ": not on the shared model of its list";
            // A control laid out by the builder has its caption, in its group box.
            if (b.widget && !(d.flags & SettingFlag::NoLayout) && d.group) {
                // The group box must be the control's direct parent, and its title must equal the
                // row's group text.
                auto* box = qobject_cast<QGroupBox*>(b.widget->parentWidget());
                if (!box || box->title() != QString::fromUtf8(d.group))
                    problems << name + ": not in its group box";
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // A seeded random image, and an image of zeros: every control shows what the bytes say.
    void decodedControlsMatchAnIndependentRead_data()
    {
        QTest::addColumn<quint32>("seed");
        // Seed 0 stands for the all-zero image; the other seeds make a reproducible random image.
        QTest::newRow("zeros") << 0u;
        QTest::newRow("seed 1") << 1u;
        QTest::newRow("seed 20240611") << 20240611u;
    }
    void decodedControlsMatchAnIndependentRead()
    {
        QFETCH(quint32, seed);
        TRegisterImage& img = readImage();
        // A first decode of other bytes, so stale state would show.
        for (auto& b : img.bytes)
            b = 0xA5;
        // The 0xA5 fill decodes to different values, so a control the second decode forgot to load
        // would still show the old value and fail.
        decode();
        img.clear();
        if (seed != 0) {
            QRandomGenerator rng(seed);
            // Both range ends are included. Random bytes cover every protection group first;
            // seedRow then overwrites about half the rows from the same generator, so a seed
            // always gives the same image.
            for (const ByteRange& r : protectionGroupRanges())
                for (int b = r.first; b <= r.last; ++b)
                    img.bytes[std::size_t(b)] = uint8_t(rng.bounded(256));
            for (const SettingDef& d : protectionSettings())
                seedRow(d, img, rng);
        }
        decode();

        int checked = 0, red = 0;
        QStringList problems;
        // Binds the whole table anew, so this test also covers binding through SettingControls.
        for (const BoundSetting& b : SettingControls::of(FrmMain).bind(protectionSettings())) {
            const SettingDef& d = *b.def;
            if (!decoded(d) || d.kind == SettingKind::Text)
                continue;
            QVERIFY2(b.widget, d.name);
            const Expected e = expectedOf(d, b.widget, img);
            if (shownText(b.widget) != e.text)
                problems << QStringLiteral("%1: shows %2, bytes say %3").arg(d.name, shownText(b.widget), e.text);
            // Colour and invert are compared only where expectedOf decided them (not -1).
            if (e.red >= 0 && qv::isRed(b.widget) != bool(e.red))
                problems << QStringLiteral("%1: colour").arg(d.name);
            if (e.invert >= 0 && (!b.invert || b.invert->isChecked() != bool(e.invert)))
                problems << QStringLiteral("%1: invert box").arg(d.name);
            ++checked;
            red += e.red == 1;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // Guards against a binding that quietly returns only a few rows and so passes trivially.
        QVERIFY(checked > 300);
        // The red count is bounded only for random images. It must be more than 10, and less than
        // half of the checked rows plus a slack of 50.
        if (seed != 0)
            QVERIFY(red > 10 && red < checked / 2 + 50); // both paths taken
    }

    // The edge cases of the CT module to harmonics pages, from an image of zeros.
    void pageEdgeCases_data()
    {
        QTest::addColumn<ByteWrites>("writes");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour"); // red, normal, kept
        // Each row is one image of zeros with a few byte writes, the control to look at, its
        // expected text, and the expected colour.
        auto row = [](const char* tag, ByteWrites w, const char* control, const char* text, const char* colour) {
            QTest::newRow(tag) << w << QString(control) << QString(text) << QString(colour);
        };
        row("CT modal 7 is one past the list", {{2, 7}}, "comboxProtCTMB1_CT_Modal", "NC 1", "red");
        row("CT modal 6 is the last item", {{2, 6}}, "comboxProtCTMB1_CT_Modal", "NC 400", "normal");
        row("MLC 2 is the high half of register 0", {{0, 20}, {1, 30}}, "seProtCTMB1_MLC2_Lev", "30", "normal");
        row("line voltage below 10 V", {{60, 5}}, "seProtCTMB1_LineVoltageLev", "110", "red");
        row("reset type 4", {{11, 4}}, "ratiogroupProtCTMB1_ResetType", "Manual", "red");
        row("reset type 3", {{11, 3}}, "ratiogroupProtCTMB1_ResetType", "Curve", "normal");
        // Bytes 50 and 1 form the word 0x0132 = 306, which is out of range and shows the default
        // 70 in red. Reading the low byte alone would give an in-range 50.
        row("reset level reads the whole word", {{16, 50}, {17, 1}}, "seProtCTMB1_ResetLevel", "70", "red");
        row("voltage symmetry level 0 shows 60", {{70, 0}}, "seProtCTMB1_VoltSymTripLev", "60", "red");
        row("voltage symmetry delay 11 shows 10", {{71, 11}}, "seProtCTMB1_VoltSymTripDel", "10", "red");
        row("ROFOC type 3", {{82, 3}}, "comboxProtCTMB1_ROFOC_Type", "Positive incline", "red");
        // 0x2D + 0x100 = 301, out of range, so the default 30 is shown.
        row("V/Hz minimum 301", {{74, 0x2D}, {75, 1}}, "seProtCTMB1_VoltHzMinTripLev", "30", "red");
        row("I>> delay 20 ms shows 300", {{24, 20}}, "seProtCTMB1_SC_HH_TripDel", "300", "red");
        // 205 is not a multiple of the 10 ms step, so the value stays as read, in red.
        row("I>> delay 205 ms is off its 10 ms step: kept, red", {{24, 205}}, "seProtCTMB1_SC_HH_TripDel", "205", "red");
        row("I>> delay 210 ms", {{24, 210}}, "seProtCTMB1_SC_HH_TripDel", "210", "normal");
        row("minimum load delay 0 shows 1", {}, "seProtCTMB1_MinLoadTripDel", "1", "red");
        row("minimum load start-up 0 is in range", {}, "seProtCTMB1_MinLoadStartupDel", "0", "normal");
        // Bytes 50 and 1 form 306, over 100, so the clamped default 100 is shown. A low-byte read
        // would give an in-range 50.
        row("IL zero sequence level 101", {{150, 101}}, "seProtCTMB1_IL_ZerTripLev", "100", "red");
        row("IL zero sequence level reads the whole word", {{150, 50}, {151, 1}}, "seProtCTMB1_IL_ZerTripLev", "100",
            "red");
        // Little-endian 00 94 35 77 is 0x77359400 = 2,000,000,000. The next row adds one and falls
        // out of range.
        row("IL THD magnitude maximum", {{240, 0x00}, {241, 0x94}, {242, 0x35}, {243, 0x77}},
            "seProtCTMB1_THD_MagIL_TripLev", "2000000000", "normal");
        row("IL THD magnitude maximum + 1", {{240, 0x01}, {241, 0x94}, {242, 0x35}, {243, 0x77}},
            "seProtCTMB1_THD_MagIL_TripLev", "4", "red");
        // 0x80 is written to the top byte of the four-byte field, which sets bit 31.
        row("VL THD magnitude 2^31 or more", {{249, 0x80}}, "seProtCTMB1_THD_MagVL_TripLev", "5", "red");
        row("harmonic level 101", {{203, 101}}, "seProtCTMB1_FundVL03_WarnLev", "100", "red");
        // Bit rows decide no colour, so "kept" rows expect the red set before the decode to
        // survive.
        row("minimum load source power", {{392, 0x04}}, "comboxProtCTMB1_MinLoadSource", "Power", "kept");
        row("lead/lag reset selection bit 10", {{393, 0x04}}, "comboxProtCTMB1_PF_LeadLagResetSel", "VL Lead IL", "kept");
        row("loss of power warning, word 3 bit 11", {{403, 0x08}}, "seProtCTMB1_LOP_WarnEn", "1", "kept");
        row("earth leakage trip enable, word 4 bit 2", {{426, 0x04}}, "checkboxCTMB1_EL_TripEn", "1", "kept");
        row("I> warning enable bit 15", {{397, 0x80}}, "checkboxCTMB1_SC_H_WarnEn", "1", "kept");
    }
    void pageEdgeCases()
    {
        QFETCH(ByteWrites, writes);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        readImage().clear();
        for (const auto& [offset, byte] : writes)
            readImage()[std::size_t(offset)] = uint8_t(byte);
        QWidget* w = FrmMain->findChild<QWidget*>(control);
        QVERIFY(w);
        // Painting the control red first proves two things: a "normal" row means the decoder reset
        // the colour, and a "kept" row means the decoder left it alone.
        qv::setColour(w, qv::Colour::Red);
        decode();
        QCOMPARE(shownText(w), text);
        if (colour != "kept")
            QCOMPARE(qv::isRed(w), colour == "red");
        else
            QVERIFY(qv::isRed(w));
    }

    // Every byte of the group set to $FF lies above every range: each spin edit and list shows
    // the out-of-range value its page documents (a default outside the control's own range as
    // the nearer bound), in red. Families are sampled at their first and last member.
    void outOfRangeShowsTheDocumentedDefault_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        static const char* const rows[][2] = {
            {"seProtCTMB1_MLC1_Lev", "10"}, {"seProtCTMB1_MLC2_Lev", "10"}, {"comboxProtCTMB1_CT_Modal", "NC 1"},
            {"seProtCTMB1_SecRatio", "1"}, {"seProtCTMB1_PrimRatio", "1"}, {"seProtCTMB1_LineVoltageLev", "110"},
            {"seProtCTMB1_VT_PrimRatio", "110"}, {"seProtCTMB1_VT_SecRatio", "1"}, {"comboxProtCTMB1_LineFreq", "50"},
            {"seProtCTMB1_TC1_TripTime", "150"}, {"seProtCTMB1_TC2_TripTime", "150"},
            {"comboxProtCTMB1_TC_Curve", "IEC60255-8 ANSI 49"}, {"ratiogroupProtCTMB1_ResetType", "Manual"},
            {"seProtCTMB1_TC1_ResetTime", "10"}, {"seProtCTMB1_TC2_ResetTime", "10"}, {"seProtCTMB1_ResetLevel", "70"},
            {"seProtCTMB1_FreqLowTripLev", "45"}, {"seProtCTMB1_FreqHighTripLev", "55"},
            {"seProtCTMB1_UnderVoltTripLev", "15"}, {"seProtCTMB1_OverVoltTripLev", "15"},
            {"seProtCTMB1_VoltSymTripLev", "60"}, {"seProtCTMB1_VoltSymTripDel", "10"},
            {"seProtCTMB1_VoltHzMinTripLev", "30"}, {"seProtCTMB1_VoltHzMaxTripLev", "30"},
            {"seProtCTMB1_VoltHzMinTripDel", "10"}, {"seProtCTMB1_VoltHzMaxTripDel", "10"},
            {"seProtCTMB1_ROFOC_TripLev", "50"}, {"seProtCTMB1_ROFOC_TripDel", "10"},
            {"comboxProtCTMB1_ROFOC_Type", "Positive incline"}, {"seProtCTMB1_ROFOC_SampleIntDel", "10"},
            {"seProtCTMB1_LOP_TripDelay", "5"}, {"seProtCTMB1_UnbalTripDel", "10"}, {"seProtCTMB1_UnbalTripLev", "30"},
            {"seProtCTMB1_NegSeqTripDel", "10"}, {"seProtCTMB1_NegSeqTripLev", "20"},
            {"seProtCTMB1_SC_HH_TripLev", "900"}, {"seProtCTMB1_SC_HH_TripDel", "300"},
            {"seProtCTMB1_SC_H_TripLev", "900"}, {"seProtCTMB1_SC_H_TripDel", "900"},
            {"seProtCTMB1_MinLoadTripDel", "1"}, {"seProtCTMB1_MinLoadTripLev", "45"},
            {"seProtCTMB1_MinPowTripLev", "45"}, {"seProtCTMB1_MinLoadStartupDel", "0"},
            {"seProtCTMB1_MinLoadResetDel", "0"}, {"comboxProtCTMB1_EL_TripType", "INST"},
            {"comboxProtCTMB1_EL_ResetType", "Manual"}, {"seProtCTMB1_EL_TripLev", "250"},
            {"seProtCTMB1_EL_TripDel", "100"}, {"seProtCTMB1_EL_RstDel", "1000"},
            {"comboxProtCTMB1_IL_ZerTripType", "INST"}, {"comboxProtCTMB1_IL_ZerResetType", "Manual"},
            {"seProtCTMB1_IL_ZerTripLev", "100"}, {"seProtCTMB1_IL_ZerTripDel", "100"},
            {"seProtCTMB1_IL_ZerRstDel", "1000"}, {"seProtCTMB1_PF_WarnLev", "60"}, {"seProtCTMB1_PF_ResetLev", "80"},
            {"seProtCTMB1_PF_WarnDel", "10"}, {"seProtCTMB1_PF_ResetDel", "5"},
            {"seProtCTMB1_FundIL00_WarnLev", "100"}, {"seProtCTMB1_FundIL09_WarnLev", "100"},
            {"seProtCTMB1_FundVL00_WarnLev", "100"}, {"seProtCTMB1_FundVL09_WarnLev", "100"},
            {"seProtCTMB1_THD_PerIL_WarnLev", "10"}, {"seProtCTMB1_THD_PerVL_WarnLev", "10"},
            {"seProtCTMB1_THD_PerIL_TripLev", "30"}, {"seProtCTMB1_THD_PerVL_TripLev", "30"},
            {"seProtCTMB1_THD_PerIL_TripDel", "10"}, {"seProtCTMB1_THD_PerVL_TripDel", "10"},
            {"seProtCTMB1_THD_MagIL_TripLev", "4"}, {"seProtCTMB1_THD_MagIL_TripDel", "10"},
            {"seProtCTMB1_THD_MagVL_TripLev", "5"}, {"seProtCTMB1_THD_MagVL_TripDel", "10"},
            {"seProtCTMB1_RunStallStartUpDel", "0"}, {"seProtCTMB1_RunStallTripLev", "300"},
            {"seProtCTMB1_RunStallTripDel", "100"}, {"seProtCTMB1_MC_TripDel", "100"},
            {"seProtCTMB1_MCCB_TripDel", "100"}, {"seProtCTMB1_BW_MaxNumNorOpp", "30000"},
            {"seProtCTMB1_BW_MaxAmpNorOpp", "640"}, {"seProtCTMB1_BW_MaxNumRapOpp", "20"},
            {"seProtCTMB1_BW_MaxAmpRapOpp", "16000"}, {"seProtCTMB1_BW_WearWarnLev", "20000"},
            {"seProtCTMB1_BW_WearTripLev", "15000"}, {"comboxProtCTMB1_BF_AuxType", "None"},
            {"seProtCTMB1_BT_MCCB_SlowTime", "500"}, {"seProtCTMB1_BT_MainSlowTime", "500"},
            {"comboxProtCTMB1_SpeedSwitch1Type", "Zero switch"}, {"comboxProtCTMB1_SpeedSwitch2Type", "Zero switch"},
            {"seProtCTMB1_SpeedSwitch1TripDel", "500"}, {"seProtCTMB1_SpeedSwitch2TripDel", "500"},
            {"seProtCTMB1_UserTrip1TripTime", "0"}, {"seProtCTMB1_UserTrip4TripTime", "0"},
            {"comboxProt_ANSI77_ChannelSourceSelection", "None"}, {"seProtCTMB1_ANSI77O_StartUpDelay", "10"},
            {"seProtCTMB1_ANSI77U_StartUpDelay", "10"}, {"seProtCTMB1_ANSI77O_Ch1_HiHiThreshold", "60000"},
            {"seProtCTMB1_ANSI77O_Ch1_HiHiWarnAndTripDelay", "10"}, {"seProtCTMB1_ANSI77O_Ch1_HiThreshold", "50000"},
            {"seProtCTMB1_ANSI77O_Ch1_HiWarnDelay", "10"}, {"seProtCTMB1_ANSI77U_Ch8_LoThreshold", "2000"},
            {"seProtCTMB1_ANSI77U_Ch8_LoWarnDelay", "10"}, {"seProtCTMB1_ANSI77U_Ch8_LoLoThreshold", "1000"},
            {"seProtCTMB1_ANSI77U_Ch8_LoLoWarnAndTripDelay", "10"},
        };
        // Each row is tagged with its control name, so a failure names the control.
        for (const auto& r : rows)
            QTest::newRow(r[0]) << QString(r[0]) << QString(r[1]);
    }
    void outOfRangeShowsTheDocumentedDefault()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        readImage().clear();
        // Every byte of every protection range is set to 0xFF, so each field reads its largest raw
        // value.
        for (const ByteRange& r : protectionGroupRanges())
            for (int b = r.first; b <= r.last; ++b)
                readImage()[std::size_t(b)] = 0xFF;
        decode();
        QWidget* w = FrmMain->findChild<QWidget*>(control);
        QVERIFY(w);
        QCOMPARE(shownText(w), text);
        // Every sampled control must be red, including the lists and the in-range defaults such as
        // "0".
        QVERIFY(qv::isRed(w));
    }

    // The voltage warning word: bits 0 to 8 are this group's nine boxes; the others belong to
    // other boxes of the word or to none.
    void voltageWarningWord()
    {
        const QStringList nine{"checkboxCTMB1_OverVoltWarnEn",   "checkboxCTMB1_UnderVoltWarnEn",
                               "checkboxCTMB1_VoltSymWarnEn",    "checkboxCTMB1_FreqLowWarnEn",
                               "checkboxCTMB1_FreqHighWarnEn",   "checkboxCTMB1_VoltHzMinWarnEn",
                               "checkboxCTMB1_VoltHzMaxWarnEn",  "checkboxCTMB1_ROFOC_WarnEn",
                               "checkboxCTMB1_VoltPhRotWarnEn"};
        readImage().clear();
        // 0x01FF sets bits 0 to 8, so all nine boxes must be checked.
        readImage().setU16(400, 0x01FF);
        decode();
        for (const QString& n : nine)
            QVERIFY2(FrmMain->findChild<TCheckBox*>(n)->isChecked(), qPrintable(n));
        // 0xFE00 clears bits 0 to 8 and sets bits 9 to 15 only.
        readImage().setU16(400, 0xFE00);
        decode();
        for (const QString& n : nine)
            QVERIFY2(!FrmMain->findChild<TCheckBox*>(n)->isChecked(), qPrintable(n));
        // The two THD VL warning boxes read a bit among 9 to 15 of this word. The trip box stays
        // unchecked with only those bits set in the image.
        QVERIFY(FrmMain->findChild<TCheckBox*>("checkboxCTMB1_THD_VL_PerWarnEn")->isChecked());
        QVERIFY(FrmMain->findChild<TCheckBox*>("checkboxCTMB1_THD_VL_MagWarnEn")->isChecked());
        QVERIFY(!FrmMain->findChild<TCheckBox*>("checkboxCTMB1_THD_VL_PerTripEn")->isChecked());
    }

    // The model rules: the neutral settings box by product id; the ANSI 77 boxes of the reset
    // and zone interlock pages by product id and revision. Each set is judged by its first box.
    void modelRules_data()
    {
        QTest::addColumn<QString>("first"); // the box that decides
        QTest::addColumn<QString>("other"); // another box of the same set
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("revWord");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("after");
        // The neutral box is its own deciding and other member, so both rows act on one widget.
        const char* neutral = "gb_CTMB1_Conf_IN";
        const char* reset[] = {"checkboxCTMB1_ANSI77_Ch1HiHiResetTrip", "checkboxCTMB1_ANSI77_Ch8LoLoResetTrip"};
        const char* zone[] = {"checkboxPanIntLock_ANSI77O_Ch1HiHi", "checkboxPanIntLock_ANSI77U_Ch8LoLo"};
        auto row = [](const QString& tag, const char* first, const char* other, int id, int rev, bool before, bool after) {
            QTest::newRow(qPrintable(tag)) << QString(first) << QString(other) << id << rev << before << after;
        };
        // Products 19 and 20 hide the neutral box and product 21 shows it. Product 22 and product
        // 0 leave it as it was.
        row("neutral 19 hides", neutral, neutral, 19, 0, true, false);
        row("neutral 20 hides", neutral, neutral, 20, 600, true, false);
        row("neutral 21 shows", neutral, neutral, 21, 0, false, true);
        row("neutral 21 keeps shown", neutral, neutral, 21, 0, true, true);
        row("neutral 22 keeps hidden", neutral, neutral, 22, 0, false, false);
        row("neutral 22 keeps shown", neutral, neutral, 22, 0, true, true);
        row("neutral 0 keeps hidden", neutral, neutral, 0, 0, false, false);
        // For both ANSI 77 sets, product 19 shows them from revision word 512 up and hides them
        // below it. Products 20 and 21 hide them, and 22 leaves them alone.
        for (const auto* set : {reset, zone}) {
            const QString page = set == reset ? "reset" : "zone";
            row(page + " 19 rev 512 shows", set[0], set[1], 19, 512, false, true);
            row(page + " 19 rev 511 hides", set[0], set[1], 19, 511, true, false);
            row(page + " 19 rev 65535 shows", set[0], set[1], 19, 65535, false, true);
            row(page + " 20 hides", set[0], set[1], 20, 600, true, false);
            row(page + " 21 hides", set[0], set[1], 21, 600, true, false);
            row(page + " 22 keeps shown", set[0], set[1], 22, 0, true, true);
            row(page + " 22 keeps hidden", set[0], set[1], 22, 0, false, false);
        }
    }
    void modelRules()
    {
        QFETCH(QString, first);
        QFETCH(QString, other);
        QFETCH(int, productId);
        QFETCH(int, revWord);
        QFETCH(bool, before);
        QFETCH(bool, after);
        QWidget* f = FrmMain->findChild<QWidget*>(first);
        QWidget* o = FrmMain->findChild<QWidget*>(other);
        QVERIFY(f && o);
        // Both boxes are forced to the `before` state, so each row begins from a known visibility
        // regardless of the rows before it.
        f->setVisible(before);
        o->setVisible(before);
        decode(uint16_t(productId), uint16_t(revWord));
        QCOMPARE(qv::Visible(f), after);
        QCOMPARE(qv::Visible(o), after);
    }

    // Only the first box decides: a qualifying relay with the first box shown touches none.
    void modelRuleLooksAtTheFirstBoxOnly()
    {
        QWidget* first = FrmMain->findChild<QWidget*>("checkboxCTMB1_ANSI77_Ch1HiHiResetTrip");
        QWidget* other = FrmMain->findChild<QWidget*>("checkboxCTMB1_ANSI77_Ch5LoLoResetTrip");
        first->show();
        other->hide();
        // With the first box already shown, a qualifying product and revision leave the hidden
        // other box hidden.
        decode(19, 512);
        QVERIFY(qv::Visible(first));
        QVERIFY(!qv::Visible(other));
        first->hide();
        // Once the first box is hidden, the same decode shows both, so the rule acts on the whole
        // set.
        decode(19, 512);
        QVERIFY(qv::Visible(first));
        QVERIFY(qv::Visible(other));
    }

    // A hidden control is still loaded.
    void hiddenNeutralBoxAndPickerAreStillLoaded()
    {
        readImage().clear();
        // Product 20 hides the neutral box; the decode must still load controls on hidden parts.
        decode(20);
        QVERIFY(!qv::Visible(FrmMain->findChild<QWidget*>("gb_CTMB1_Conf_IN")));
        // Byte 2 is the CT modal field of the edge rows. Index 3 must show "NC 50" even while the
        // box is hidden.
        readImage()[2] = 3;
        decode(20);
        QCOMPARE(FrmMain->findChild<TComboBox*>("comboxProtCTMB1_CT_Modal")->currentText(), QString("NC 50"));
    }

private:
    std::unique_ptr<FormsFixture> forms_;
};

// Generates main, which creates the application object and runs every private slot of
// TestProtPages in order.
QTEST_MAIN(TestProtPages)
#include "tst_protpages.moc"
