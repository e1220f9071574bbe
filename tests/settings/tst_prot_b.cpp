// The protection pages from stall to ANSI 77: where their rows sit in the words they share,
// how out-of-range and odd-width values load, and the ANSI 77 model rule.
#include <QtTest>
#include <memory>
#include <set>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/protfamilies.h"
#include "core/settingstable.h"
#include "support/forms.h"
#include "widgets/controls.h"

namespace {

// The bits that the bit rows of the whole table (check boxes of one sense, two-item lists)
// give the word at `offset`; a bit given twice is reported in `twice`.
uint16_t boxBits(uint16_t offset, bool inverted, uint16_t* twice = nullptr)
{
    // Each qualifying row sets one bit. The repeat test runs before the OR, so a second row on the
    // same bit is caught. For example, two rows on bit 3 of one offset return 0x0008 and also put
    // 0x0008 into twice.
    uint16_t bits = 0;
    for (const SettingDef& d : protectionSettings()) {
        // Only check boxes and two-item lists stand for a single bit. Spins and longer lists are
        // skipped even when they sit on the same offset.
        const bool bitRow = d.kind == SettingKind::Check || d.kind == SettingKind::BitCombo;
        // Rows of the other sense are skipped, so one call sees only inverted or only plain rows.
        // wordMasks calls this once per sense to show that no row of the other sense lands on the
        // word.
        if (!bitRow || d.offset != offset || bool(d.flags & SettingFlag::Inverted) != inverted)
            continue;
        // twice is optional. When it is nullptr, repeated bits are not tracked at all.
        if (twice && (bits >> d.bit) & 1u)
            *twice |= uint16_t(1u << d.bit);
        bits |= uint16_t(1u << d.bit);
    }
    return bits;
}

QStringList checkedBoxes()
{
    QStringList on;
    // Walks the whole protection table, not only protSettingsB. A check-box row whose widget is
    // not found is skipped silently rather than failing the test.
    for (const SettingDef& d : protectionSettings())
        if (d.kind == SettingKind::Check)
            if (auto* c = FrmMain->findChild<TCheckBox*>(QString::fromLatin1(d.name)); c && c->isChecked())
                on << QString::fromLatin1(d.name);
    return on;
}

void loadImage(const QByteArray& bytes, int offset)
{
    // The image is a shared object on the data handler, so anything left in it carries over
    // between slots unless it is cleared.
    TRegisterImage& img = FrmDataHandler->ModbusFuncRx0x03;
    // Clearing first means only the given bytes are nonzero. loadImage({}, 0) therefore loads an
    // image of all zeros, which is the baseline used by bits and the ANSI 77 tests.
    img.clear();
    for (int i = 0; i < bytes.size(); ++i)
        img[std::size_t(offset + i)] = uint8_t(bytes[i]);
    // The pages are refreshed only after the whole write, so a multi-byte value is never seen half
    // loaded.
    FrmMain->UpdateProtSettingPages();
}

QByteArray le(quint32 v, int width)
{
    // Bytes go out low byte first. le(0x0105, 2) gives 0x05 then 0x01, and le(0x00010203, 4) gives
    // 03 02 01 00.
    QByteArray b;
    for (int i = 0; i < width; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

std::vector<QWidget*> ansi77Set(bool zone)
{
    // The order follows flagWordBoxes(), which is what indices like reset[5] and zone[0] rely on.
    // A name that is not found would be pushed as nullptr rather than skipped.
    std::vector<QWidget*> set;
    for (const prot::FlagWordBox& b : prot::flagWordBoxes())
        if (FlagWords::isAnsi77(*b.function))
            set.push_back(FrmMain->findChild<QWidget*>(QString::fromLatin1(zone ? b.zoneBox : b.resetBox)));
    return set;
}

} // namespace

class TestProtB : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> forms;

private slots:
    void initTestCase() { forms = std::make_unique<FormsFixture>(); }
    void cleanupTestCase() { forms.reset(); }

    // Which bits of each shared word have a box: the complement of the reset-trip mask's fixed
    // bits, the zone-interlock word with every box clear, and the enable words with every box
    // ticked. A box on a wrong word or bit, or a missing one, changes a mask.
    void wordMasks_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("mask");
        // The reset and zone rows differ only at word 3, 0x7A00 against 0x0200. Word 10 is 0 in
        // both, meaning no box uses it, which matches the "read by nobody" rows in bits_data.
        const int reset[12] = {0x3FB7, 0xF000, 0x31FF, 0x7A00, 0x001C, 0x0003, 0xF9BF, 0xFFFF, 0xFFFF, 0x00FF, 0, 0xFFFF};
        const int zone[12] = {0x3FB7, 0xF000, 0x31FF, 0x0200, 0x001C, 0x0003, 0xF9BF, 0xFFFF, 0xFFFF, 0x00FF, 0, 0xFFFF};
        for (int w = 0; w < 12; ++w) {
            // Reset words run from 366 to 388 and zone words from 440 to 462, two bytes apart. For
            // w = 3 the reset word is at 372 and the zone word at 446. Zone rows are checked as
            // inverted.
            QTest::addRow("reset mask word %d", w) << 366 + 2 * w << false << reset[w];
            QTest::addRow("zone interlock word %d", w) << 440 + 2 * w << true << zone[w];
        }
        // Warning words sit at 396 to 416 and trip words at 418 to 438.
        const int warn[11] = {0x8FDB, 0x7F80, 0x31FF, 0x0800, 0xF10C, 0x3C03, 0xFFFF, 0xFFFF, 0xFFFF, 0x03FF, 0};
        for (int k = 0; k < 11; ++k) {
            QTest::addRow("warning enable word %d", k) << 396 + 2 * k << false << warn[k];
            // Trip words reuse the warning masks except word 4. There 0xF00C replaces 0xF10C, so
            // bit 8 (0x0100) has a warning box but no trip box.
            QTest::addRow("trip enable word %d", k) << 418 + 2 * k << false << (k == 4 ? 0xF00C : warn[k]);
        }
        // 0x003A is bits 1, 3, 4 and 5, which are the four module boxes that the bits row at
        // offset 390 expects.
        QTest::newRow("module connected word") << 390 << false << 0x003A;
        // The three ANSI 77 words have a box on every bit: 48 boxes, 16 per word.
        QTest::newRow("ANSI 77 HiHi/LoLo warnings") << 12016 << false << 0xFFFF;
        QTest::newRow("ANSI 77 Hi/Lo warnings") << 12018 << false << 0xFFFF;
        QTest::newRow("ANSI 77 trips") << 12020 << false << 0xFFFF;
    }
    void wordMasks()
    {
        QFETCH(int, offset);
        QFETCH(bool, inverted);
        QFETCH(int, mask);
        // twice must stay zero, so no bit of the word is given by two rows.
        uint16_t twice = 0;
        QCOMPARE(boxBits(uint16_t(offset), inverted, &twice), uint16_t(mask));
        QCOMPARE(twice, uint16_t(0));
        QCOMPARE(boxBits(uint16_t(offset), !inverted), uint16_t(0)); // no box of the other sense
    }

    // Every row of these pages has its control (and invert box) on the row's page.
    void controlsOnTheirPages()
    {
        // Checks only the rows of protSettingsB, the pages of this file.
        for (const SettingDef& d : protSettingsB()) {
            QWidget* w = FrmMain->findChild<QWidget*>(QString::fromLatin1(d.name));
            QVERIFY2(w, d.name);
            QWidget* page = FrmMain->page(QString::fromLatin1(d.page));
            // A null page fails here before isAncestorOf is called on it.
            QVERIFY2(page && page->isAncestorOf(w), d.name);
            // invertName is optional. When it is set, the invert box must be on the same page as
            // the control.
            if (d.invertName) {
                auto* inv = FrmMain->findChild<TCheckBox*>(QString::fromLatin1(d.invertName));
                QVERIFY2(inv && page->isAncestorOf(inv), d.invertName);
            }
        }
        // These names are only required to exist on the form. Their page is not checked.
        for (const char* name : {"groupboxLogUserTrip1", "groupboxLogUserTrip4", "labelLogExtReset",
                                 "labelLogIntCommsReset", "labelLogExtCommsReset", "checkboxCTMB1_BW_ResetOppCount"})
            QVERIFY2(FrmMain->findChild<QWidget*>(name), name);
        // The GOT terminal reset picker is compiled and loaded but not shown.
        QVERIFY(!qv::Visible(FrmMain->findChild<QWidget*>("comboxProt_GOT_ResetInp")));
        // The external reset picker is the visible counterpart of the hidden GOT picker.
        QVERIFY(qv::Visible(FrmMain->findChild<QWidget*>("comboxProt_ExtResetInp")));
    }

    // Values, widths and defaults: bytes at an offset, the control's shown value (spin value
    // or item index) and whether it is painted red.
    void values_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("red");
        // Most rows pair an accepted value with a rejected one. A rejected value shows a fixed
        // value and is painted red: 2000000001 shows 30000 in red, while 2000000000 is shown as it
        // is.
        QTest::newRow("normal operations at maximum") << "seProtCTMB1_BW_MaxNumNorOpp" << 260 << le(2000000000, 4)
                                                      << 2000000000 << false;
        QTest::newRow("normal operations above maximum") << "seProtCTMB1_BW_MaxNumNorOpp" << 260
                                                         << le(2000000001, 4) << 30000 << true;
        // 0x80000000 is 2147483648. It is rejected and shows 16000 in red.
        QTest::newRow("rapture amps of 2^31 or more") << "seProtCTMB1_BW_MaxAmpRapOpp" << 268
                                                      << le(0x80000000u, 4) << 16000 << true;
        // Bytes 03 02 01 00 at 268 to 271 must come back as 0x00010203, which checks both the byte
        // order and that all four bytes are read.
        QTest::newRow("rapture amps, all four bytes") << "seProtCTMB1_BW_MaxAmpRapOpp" << 268 << le(0x00010203, 4)
                                                      << 0x00010203 << false;
        // A one-byte field at the odd offset 361. 255 is rejected and shows 0, while 254 is
        // accepted.
        QTest::newRow("user trip 2 delay 255") << "seProtCTMB1_UserTrip2TripTime" << 361 << le(255, 1) << 0 << true;
        QTest::newRow("user trip 2 delay 254") << "seProtCTMB1_UserTrip2TripTime" << 361 << le(254, 1) << 254 << false;
        // Stored as a word: a high byte the control cannot show is not dropped silently.
        QTest::newRow("contact monitor delay: whole word") << "seProtCTMB1_MC_TripDel" << 254 << le(0x0105, 2) << 100
                                                           << true;
        // Values on both sides of the range, 101 and 0, fall back to 100 in red.
        QTest::newRow("contact monitor delay 101") << "seProtCTMB1_MC_TripDel" << 254 << le(101, 1) << 100 << true;
        QTest::newRow("MCCB monitor delay 0") << "seProtCTMB1_MCCB_TripDel" << 258 << le(0, 1) << 100 << true;
        // Only byte 126 is read. Bytes 05 FF give 5, and the FF at 127 is ignored without any red.
        QTest::newRow("running stall start-up: one byte") << "seProtCTMB1_RunStallStartUpDel" << 126 << le(0xFF05, 2)
                                                          << 5 << false;
        // 50 is below the range, so the control shows 300 in red.
        QTest::newRow("running stall level below range") << "seProtCTMB1_RunStallTripLev" << 128 << le(50, 2) << 300
                                                         << true;
        QTest::newRow("speed switch 2 delay") << "seProtCTMB1_SpeedSwitch2TripDel" << 296 << le(65000, 2) << 65000
                                              << false;
        // An item index the list lacks falls back to item 0 in red. The word 0x0101, read as 257,
        // is handled the same way.
        QTest::newRow("speed switch 1 type 2") << "comboxProtCTMB1_SpeedSwitch1Type" << 288 << le(2, 1) << 0 << true;
        QTest::newRow("speed switch 1 type: whole word") << "comboxProtCTMB1_SpeedSwitch1Type" << 288
                                                         << le(0x0101, 2) << 0 << true;
        // Bytes 03 01 read as the word 259 are rejected, even though a low byte of 3 alone is
        // accepted as item 3, as the next row shows.
        QTest::newRow("breaker aux type is a word") << "comboxProtCTMB1_BF_AuxType" << 276 << le(0x0103, 2) << 0
                                                    << true;
        QTest::newRow("breaker aux type Both") << "comboxProtCTMB1_BF_AuxType" << 276 << le(3, 2) << 3 << false;
        // Item 3 is rejected and item 2 is accepted, so the list accepts indices up to 2.
        QTest::newRow("channel source 3") << "comboxProt_ANSI77_ChannelSourceSelection" << 12154 << le(3, 2) << 0
                                          << true;
        QTest::newRow("channel source 2") << "comboxProt_ANSI77_ChannelSourceSelection" << 12154 << le(2, 2) << 2
                                          << false;
        // The highest accepted threshold is 65534. 65535 falls back to 60000 in red.
        QTest::newRow("ch 1 high, high threshold 65535") << "seProtCTMB1_ANSI77O_Ch1_HiHiThreshold" << 12026
                                                         << le(65535, 2) << 60000 << true;
        QTest::newRow("ch 1 high, high threshold 65534") << "seProtCTMB1_ANSI77O_Ch1_HiHiThreshold" << 12026
                                                         << le(65534, 2) << 65534 << false;
        // 201 is over the delay range and falls back to 10 in red.
        QTest::newRow("ch 1 high, high delay 201") << "seProtCTMB1_ANSI77O_Ch1_HiHiWarnAndTripDelay" << 12028
                                                   << le(201, 2) << 10 << true;
        QTest::newRow("ch 6 low delay, first word of the second write block") << "seProtCTMB1_ANSI77U_Ch6_LoWarnDelay"
                                                                              << 12116 << le(7, 2) << 7 << false;
        QTest::newRow("ch 8 low, low delay") << "seProtCTMB1_ANSI77U_Ch8_LoLoWarnAndTripDelay" << 12152 << le(200, 2)
                                             << 200 << false;
        // 65535 falls back to 2000 in red.
        QTest::newRow("ch 8 low threshold out of range") << "seProtCTMB1_ANSI77U_Ch8_LoThreshold" << 12146
                                                         << le(65535, 2) << 2000 << true;
        // 250 falls back to 10 in red.
        QTest::newRow("under start-up delay 250") << "seProtCTMB1_ANSI77U_StartUpDelay" << 12024 << le(250, 2) << 10
                                                  << true;
    }
    void values()
    {
        QFETCH(QString, control);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QFETCH(int, shown);
        QFETCH(bool, red);
        // The image is cleared first, so the control sees only these bytes.
        loadImage(bytes, offset);
        QWidget* w = FrmMain->findChild<QWidget*>(control);
        QVERIFY(w);
        // Spins are compared by value, and any other control is read as a list by item index.
        if (auto* spin = qobject_cast<TSpinEdit*>(w))
            QCOMPARE(spin->Value(), shown);
        else
            QCOMPARE(qobject_cast<TComboBox*>(w)->ItemIndex(), shown);
        QCOMPARE(qv::isRed(w), red);
    }

    // A word written alone into an image of zeros: the boxes that change against the image of
    // zeros alone (zone-interlock boxes are ticked on zeros, so setting their bits clears them).
    void bits_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("word");
        QTest::addColumn<QStringList>("changed");
        // Every zone box on word 0. Because zone boxes are ticked on zeros, writing 0xFFFF unticks
        // all of them.
        QStringList word0Zone;
        for (const prot::FlagWordBox& b : prot::flagWordBoxes())
            if (b.function->word == 0)
                word0Zone << QString::fromLatin1(b.zoneBox);
        QTest::newRow("zone word 0 all set") << 440 << 0xFFFF << word0Zone;
        // Bit 9 is the only bit set in zone word 3's mask of 0x0200, so it flips exactly one box.
        QTest::newRow("zone word 3 bit 9") << 446 << 0x0200 << QStringList{"checkboxBlockVT1_VoltNotPres"};
        // 0x7800 is bits 11 to 14. These have reset boxes (mask 0x7A00) but no zone boxes, so
        // nothing changes.
        QTest::newRow("zone word 3 peak demand bits") << 446 << 0x7800 << QStringList{};
        QTest::newRow("zone word 10 read by nobody") << 460 << 0xFFFF << QStringList{};
        // 462 is zone word 11.
        QTest::newRow("zone ANSI 77 channel 1 over") << 462 << 0x0001
                                                     << QStringList{"checkboxPanIntLock_ANSI77O_Ch1HiHi"};
        // 0xF800 is bits 11 to 15. Reset word 3's mask 0x7A00 covers bits 11 to 14 but not 15, so
        // exactly four boxes change.
        QTest::newRow("reset word 3 peak demands")
            << 372 << 0xF800
            << QStringList{"checkboxCTMB1_WattPeakDemandResetTrip", "checkboxCTMB1_VArPeakDemandResetTrip",
                           "checkboxCTMB1_VA_PeakDemandResetTrip", "checkboxCTMB1_IL_PeakDemandResetTrip"};
        QTest::newRow("reset word 10 read by nobody") << 386 << 0xFFFF << QStringList{};
        // 388 is reset word 11, and bit 15 is its last box.
        QTest::newRow("reset ANSI 77 channel 8 under") << 388 << 0x8000
                                                       << QStringList{"checkboxCTMB1_ANSI77_Ch8LoLoResetTrip"};
        // 384 is reset word 9. Bit 7 (0x0080) falls inside its mask of 0x00FF.
        QTest::newRow("reset word 9 user trip 4") << 384 << 0x0080 << QStringList{"checkboxCustTrip4_ResetTrip"};
        QTest::newRow("modules connected")
            << 390 << 0x003A
            << QStringList{"checkboxIO_ExpConnected", "checkboxAna4to20mA_Connected", "checkboxRTD4_Connected",
                           "checkboxRTD8_Connected"};
        // 0xFFC5 is the complement of 0x003A, so none of the word's boxes are touched.
        QTest::newRow("module word, other bits") << 390 << 0xFFC5 << QStringList{};
        // 408 is warning word 6 (396 + 12), and bit 15 is covered by its mask of 0xFFFF.
        QTest::newRow("RTD 4 open circuit warning") << 408 << 0x8000 << QStringList{"checkboxRTD04_OC_WarnEn"};
        // 434 is trip word 8 (418 + 16).
        QTest::newRow("RTD 12 short circuit trip") << 434 << 0x1000 << QStringList{"checkboxRTD12_SC_TripEn"};
        // 398 is warning word 1. Its mask 0x7F80 lacks bit 15, so no box changes.
        QTest::newRow("demand word bit 15") << 398 << 0x8000 << QStringList{};
        // 420 is trip word 1, and bit 13 (0x2000) falls inside its mask of 0x7F80.
        QTest::newRow("kVA peak demand trip") << 420 << 0x2000 << QStringList{"checkbox_kVA_PeakDemandTripEn"};
        // 414 is warning word 9 with mask 0x03FF, so bits 0 and 1 are the two user-trip warnings.
        QTest::newRow("user trips 1 and 2 warnings") << 414 << 0x0003
                                                     << QStringList{"checkboxCTMB1_UserTrip1WarnEn",
                                                                    "checkboxCTMB1_UserTrip2WarnEn"};
        // 0x03F0 is bits 4 to 9, which gives six boxes.
        QTest::newRow("comms lost warnings")
            << 414 << 0x03F0
            << QStringList{"checkboxIntCommsCommsLostWarnEn", "checkboxExtCommsCommsLostWarnEn",
                           "checkboxIO_ExpCommsLostWarnEn", "checkboxRTD4_CommsLostWarnEn",
                           "checkboxRTD8_CommsLostWarnEn", "checkboxAna4to20mA_CommsLostWarnEn"};
        // 428 is trip word 5 with mask 0x3C03. 0x1002 sets bits 1 and 12, one box each.
        QTest::newRow("speed switch 2 and breaker wear trips")
            << 428 << 0x1002 << QStringList{"checkboxCTMB1_SpeedSwitch2TripEn", "checkboxCTMB1_BW_TripEn"};
        // 394 is an option word that wordMasks does not cover. bitLists also reads bit 8 of this
        // word.
        QTest::newRow("option word B: user trip 3 low, slow-time warnings")
            << 394 << 0x0034
            << QStringList{"checkboxCTMB1_UserTrip3ActLow", "checkboxCTMB1_BF_MCCB_WarnEn",
                           "checkboxCTMB1_BF_MainWarnEn"};
        // Bits 0 and 15 are the ends of the first ANSI 77 word: channel 1 over and channel 8
        // under.
        QTest::newRow("ANSI 77 first word bit 0") << 12016 << 0x0001
                                                  << QStringList{"checkboxCTMB1_ANSI77O_Ch1_HiHiWarnEna"};
        QTest::newRow("ANSI 77 first word bit 15") << 12016 << 0x8000
                                                   << QStringList{"checkboxCTMB1_ANSI77U_Ch8_LoLoWarnEna"};
        QTest::newRow("ANSI 77 second word bit 1") << 12018 << 0x0002
                                                   << QStringList{"checkboxCTMB1_ANSI77U_Ch1_LoWarnEna"};
        QTest::newRow("ANSI 77 trip word bit 14") << 12020 << 0x4000
                                                  << QStringList{"checkboxCTMB1_ANSI77O_Ch8_HiHiTripEna"};
    }
    void bits()
    {
        QFETCH(int, offset);
        QFETCH(int, word);
        QFETCH(QStringList, changed);
        // The baseline is taken on zeros, where zone boxes are ticked, so each row's list counts
        // every flip against that baseline.
        loadImage({}, 0);
        const QStringList zeros = checkedBoxes();
        loadImage(le(quint32(word), 2), offset);
        const QStringList now = checkedBoxes();
        QStringList diff;
        // Boxes are collected in both directions, ticked to clear and clear to ticked. Sorting
        // both lists makes the order irrelevant.
        for (const QString& n : zeros)
            if (!now.contains(n))
                diff << n;
        for (const QString& n : now)
            if (!zeros.contains(n))
                diff << n;
        diff.sort();
        changed.sort();
        QCOMPARE(diff, changed);
    }

    // The bits shown as two-item lists: item 1 when set; the colour is left alone.
    void bitLists()
    {
        auto* relay = FrmMain->findChild<TComboBox*>("comboxProtRelay1_Type");
        auto* ind = FrmMain->findChild<TComboBox*>("comboxProtCTMB1_TripIndCntrl");
        // Bit 5 of word 392 drives the relay list and bit 8 of word 394 drives the indicator, each
        // list showing item 1 when its bit is set.
        loadImage(le(0x0020, 2) + le(0x0100, 2), 392);
        QCOMPARE(relay->currentText(), QStringLiteral("Main trip"));
        QCOMPARE(ind->currentText(), QStringLiteral("Logic"));
        QVERIFY(!qv::isRed(relay));
        // The complements set every other bit and clear these two. The lists switch to item 0,
        // which shows that only their own bit moves them.
        loadImage(le(0xFFDF, 2) + le(0xFEFF, 2), 392);
        QCOMPARE(relay->currentText(), QStringLiteral("Logic"));
        QCOMPARE(ind->currentText(), QStringLiteral("Protection"));
    }

    // The ANSI 77 boxes of the reset and zone-interlock pages by relay model: before (shown or
    // hidden), product id, revision word, after.
    void ansi77Rule_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("productId");
        QTest::addColumn<int>("revWord");
        QTest::addColumn<bool>("after");
        // Product 19 shows the boxes from revision 512 up and hides them below. 20 and 21 always
        // hide them. 22 and 0 leave them as they were.
        QTest::newRow("19 rev 512 shows") << false << 19 << 512 << true;
        QTest::newRow("19 rev 65535 shows") << false << 19 << 65535 << true;
        QTest::newRow("19 rev 511 hides") << true << 19 << 511 << false;
        QTest::newRow("19 rev 0 hides") << true << 19 << 0 << false;
        QTest::newRow("20 hides") << true << 20 << 1024 << false;
        QTest::newRow("21 hides") << true << 21 << 512 << false;
        QTest::newRow("22 keeps hidden") << false << 22 << 512 << false;
        QTest::newRow("22 keeps shown") << true << 22 << 0 << true;
        QTest::newRow("0 (not identified) keeps shown") << true << 0 << 0 << true;
    }
    void ansi77Rule()
    {
        QFETCH(bool, before);
        QFETCH(int, productId);
        QFETCH(int, revWord);
        QFETCH(bool, after);
        // The visibility is forced to the opposite of the expected result first, so a rule that
        // does nothing fails the test.
        for (const bool zone : {false, true})
            for (QWidget* w : ansi77Set(zone))
                w->setVisible(before);
        // These fields persist across slots and rows, so each row sets both of them.
        FrmDataHandler->ProductId = uint16_t(productId);
        FrmDataHandler->ProductRevWord = uint16_t(revWord);
        loadImage({}, 0);
        for (const bool zone : {false, true}) {
            const std::vector<QWidget*> set = ansi77Set(zone);
            // Each set has 16 boxes, one for each bit of an ANSI 77 word.
            QCOMPARE(int(set.size()), 16);
            for (QWidget* w : set)
                QCOMPARE(qv::Visible(w), after);
        }
        // The other boxes of the pages are never touched.
        QVERIFY(qv::Visible(FrmMain->findChild<QWidget*>("checkboxCustTrip4_ResetTrip")));
        QVERIFY(qv::Visible(FrmMain->findChild<QWidget*>("checkboxCustTrip4")));
    }

    // The set is judged by its first box only, and a hidden box is still loaded.
    void ansi77RuleJudgedByFirstBox()
    {
        const std::vector<QWidget*> reset = ansi77Set(false);
        const std::vector<QWidget*> zone = ansi77Set(true);
        // Product 19 at revision 512 calls for the boxes to be shown.
        FrmDataHandler->ProductId = 19;
        FrmDataHandler->ProductRevWord = 512;
        for (QWidget* w : reset)
            w->setVisible(true);
        // Box 5 is hidden while box 0 stays visible.
        reset[5]->setVisible(false);
        for (QWidget* w : zone)
            w->setVisible(false);
        // The reset set's first box is visible, so the set is not touched and box 5 stays hidden.
        // The zone set's first box is hidden, so the whole zone set is shown.
        loadImage({}, 0);
        QVERIFY(!qv::Visible(reset[5])); // first box visible: the set is left alone
        for (QWidget* w : zone)
            QVERIFY(qv::Visible(w));     // first box hidden: all sixteen shown

        // Product 21 hides the boxes. Bit 0 of zone word 11 at 462 then reaches zone[0], which is
        // inverted, so it is unticked.
        FrmDataHandler->ProductId = 21;
        loadImage(le(0x0001, 2), 462);
        auto* first = qobject_cast<TCheckBox*>(zone[0]);
        QVERIFY(!qv::Visible(first));
        QVERIFY(!first->isChecked()); // bit set: not blocked, loaded though hidden
        // Every other bit is zero, so a zone box such as zone[1] stays ticked.
        QVERIFY(qobject_cast<TCheckBox*>(zone[1])->isChecked());
        // Product 0 is the not-identified case, which leaves visibility unchanged. A later load
        // therefore does not hide or show the ANSI 77 boxes.
        FrmDataHandler->ProductId = 0;
        FrmDataHandler->ProductRevWord = 0;
    }
};

QTEST_MAIN(TestProtB)
#include "tst_prot_b.moc"
