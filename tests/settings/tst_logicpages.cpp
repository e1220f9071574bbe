// The logic pages of the main window: the decoder's edge cases, the mask page switch, the
// LED copies in their places, the pages at the window's minimum size, and the compile pass
// over the logic block: its messages and order, the mask words, and the decode-then-compile
// round trip of random in-range images.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "app/datahandler.h"
#include "app/error.h"
#include "app/mainform.h"
#include "core/logicblock.h"
#include "core/settingstable.h"
#include "core/symbolfile.h"
#include "cycle/ledmirror.h"
#include "settings/compiler.h"
#include "symbols/symboltable.h"
#include "support/forms.h"
#include "support/layoutcheck.h"
#include "support/settingchecks.h"
#include "support/settingsimage.h"
#include "widgets/controls.h"
#include "widgets/led.h"

using ByteWrites = QList<QPair<int, int>>; // (offset, byte)
// Registers the list of (offset, byte) pairs as a metatype so a QTest data column can hold it and
// QFETCH can read it back in decodeEdgeCases.
Q_DECLARE_METATYPE(ByteWrites)

namespace {

// Gives the data handler's function 0x03 image by reference, so callers can clear it, write bytes
// or words into it, or replace it whole. The page updates then decode from what was written.
TRegisterImage& readImage() { return FrmDataHandler->ModbusFuncRx0x03; }


// Finds a widget by object name anywhere under the main window. It returns null when no child of
// type T has that name, so callers check the result before using it.
template <class T = QWidget> T* control(const QString& name)
{
    return FrmMain->findChild<T*>(name);
}

// Runs the pass in print mode and returns the error list's lines (empty: clean pass).
QStringList compileLines()
{
    // Filled only if the message form is the modal dialog that appears. If the pass opens no
    // message form, the list stays empty, which callers read as a clean pass.
    QStringList lines;
    // The compile call opens modal dialogs that block in their own event loop. This timer still
    // fires inside that loop and closes whatever modal dialog is active. It is stopped and
    // destroyed when the function returns.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Any modal dialog is closed with done(1), not just the message form. Lines are copied
        // from the message form before it closes, because closing it would lose them.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            if (d == frmMessagge)
                lines = frmMessagge->lines();
            d->done(1);
        }
    });
    closer.start();
    // The flag must be set before the call, since the pass reads it to run in print mode.
    FrmMain->PrintSettingsClicked = true;
    // Returns only after every dialog the pass raised has been closed by the timer above.
    FrmMain->WritesettingstoQuorvan1Click();
    return lines;
}

// The logic pages loaded from a random in-range logic image, the protection pages from one
// of their own (so that the whole pass is clean).
ProtectionImage loadPages(quint32 seed, bool unlisted = false)
{
    // Two images from the same seed. The protection bytes are copied over the logic image in the
    // protection ranges, so the protection pages also decode to in-range values and the pass
    // raises no message from them.
    const ProtectionImage prot = randomProtectionImage(seed, FrmDataHandler->lookUp());
    ProtectionImage p = randomLogicImage(seed, FrmDataHandler->lookUp(), unlisted);
    for (int b = 0; b < int(TRegisterImage::Size); ++b)
        if (inProtectionRanges(b))
            p.read[std::size_t(b)] = prot.read[std::size_t(b)];
    // The whole image is replaced, the loaded flag is set, and then both page groups decode.
    // Protection decodes before logic. The returned image carries the expected and unlisted fields
    // that decodeThenCompileRoundTrip checks against.
    readImage() = p.read;
    FrmDataHandler->SettingsImageLoaded = true;
    FrmMain->UpdateProtSettingPages();
    FrmMain->UpdateLogicSettingPages();
    return p;
}

// The thirteen logic page names. pagesFitTheWindow walks them and adds the I/O module page at the
// end.
const char* const LogicPages[] = {logicpage::PageFunctions, logicpage::PageTimers,      logicpage::PageRtc,
                                  logicpage::PageCounters,  logicpage::PageLatches,     logicpage::PagePulseGen,
                                  logicpage::PageTcWarn,    logicpage::PageFieldDelays, logicpage::PageRelayMap,
                                  logicpage::PageAlarmMask, logicpage::PageTripMask,    logicpage::PageComparators,
                                  logicpage::PageUserInd};

} // namespace

// One forms fixture serves every test function, so widget state carries from one test to the next.
// Tests that depend on the image either clear it first or call loadPages.
class TestLogicPages : public QObject {
    Q_OBJECT
    std::unique_ptr<FormsFixture> forms_;

private slots:
    // Built once before the first test and destroyed after the last, so the main window and its
    // pages exist for every test function.
    void initTestCase() { forms_ = std::make_unique<FormsFixture>(); }
    void cleanupTestCase() { forms_.reset(); }

    // Each logic setting's name must match exactly one widget, and that widget must sit on the
    // setting's page. Where the setting names an invert box, exactly one such check box must
    // exist. The field input off delays must also have a step of 10 in the setting table.
    void everyRowIsOneWidgetOnItsPage()
    {
        for (const SettingDef& d : logicSettings()) {
            const auto found = FrmMain->findChildren<QWidget*>(d.name);
            QVERIFY2(found.size() == 1, d.name);
            QVERIFY2(FrmMain->page(d.page)->isAncestorOf(found.front()), d.name);
            if (d.invertName)
                QVERIFY2(FrmMain->findChildren<TCheckBox*>(d.invertName).size() == 1, d.invertName);
        }
        // Field input delays step by 10 in the table.
        for (int i = 1; i <= 7; ++i)
            QCOMPARE(int(findSetting(QStringLiteral("seLogFieldInput0%1_OffDel").arg(i).toStdString())->increment),
                     10);
    }

    // Each row writes bytes into a cleared image and names the control to read after decoding.
    // Words are little-endian: 2064=0xFE and 2065=0xFF give 0xFFFE, which shows as 65534. Bytes
    // 2072 and 2073 set to 0xFF give 65535, which is out of range, so the control shows 10 in red.
    // For the mask rows, byte 2165=0x20 is bit 5 of the high byte, which makes bit 13 of alarm
    // word 0.
    void decodeEdgeCases_data()
    {
        QTest::addColumn<ByteWrites>("writes");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        // "-" means the row's colour is not checked, because the expected state is a check box
        // value rather than a shown number.
        QTest::addColumn<QString>("colour"); // red, normal, - (not judged)
        auto row = [](const char* tag, ByteWrites w, const char* control, const QString& text, const char* colour) {
            QTest::newRow(tag) << w << QString(control) << text << QString(colour);
        };
        row("timer type 4", {{2066, 4}}, "comboxLogTmrA_Type", "Timer ON delay", "red");
        row("timer B type 3 is the high byte", {{2067, 3}}, "comboxLogTmrB_Type", "Timer ON pulse", "normal");
        row("time out 65534", {{2064, 0xFE}, {2065, 0xFF}}, "seLogTmrA_ResetTimeOut", "65534", "normal");
        row("time out 65535", {{2072, 0xFF}, {2073, 0xFF}}, "seLogTmrB_ResetTimeOut", "10", "red");
        row("clock start hour", {{2074, 59}, {2075, 23}}, "seLogRTC_StartHr", "23", "normal");
        row("clock stop minute 60", {{2076, 60}}, "seLogRTC_StopMin", "0", "red");
        row("counter B limit 65535", {{2086, 0xFF}, {2087, 0xFF}}, "seLogCntrB_Limit", "65535", "normal");
        // No writes at all, so the cleared image's zero is what gets decoded.
        row("duty cycle 0", {}, "seLogPulseGenDutyCyc", "50", "red");
        row("duty cycle 100", {{2104, 100}}, "seLogPulseGenDutyCyc", "50", "red");
        row("period 241", {{2105, 241}}, "seLogPulseGenPeriod", "1", "red");
        row("period 240", {{2105, 240}}, "seLogPulseGenPeriod", "240", "normal");
        row("TC high 101", {{2126, 101}}, "comboxLogTC_WarnHiLev", "40", "red");
        row("TC high high 101", {{2127, 101}}, "comboxLogTC_WarnHiHiLev", "70", "red");
        row("field delay 2001", {{2128, 0xD1}, {2129, 0x07}}, "seLogFieldInput01_OnDel", "100", "red");
        row("field delay 2000", {{2154, 0xD0}, {2155, 0x07}}, "seLogFieldInput07_OffDel", "2000", "normal");
        row("field delay 15 is shown as it is", {{2130, 15}}, "seLogFieldInput01_OffDel", "15", "-");
        row("signal 0x8000 is code 0", {{2003, 0x80}}, "comboxLogLF1_InpA_Sig", "None", "normal");
        row("relay 4 code 5", {{2162, 5}}, "comboxLogRel4_InpSig", "Field input 5", "normal");
        row("LED 6 code 5", {{2222, 5}}, "comboxLogInd6_Sig", "Field input 5", "normal");
        row("comparator input 5", {{2116, 5}}, "comboxLogComp2_InputPtr", "Earth current", "normal");
        // Byte 2107=0x80 sets bit 15 of the comparator word. Unlike the signal rows, the
        // comparator word keeps its top bit as part of the code, so the value matches no entry.
        // The combo then shows its first item in red.
        row("comparator input 0x8005 is a code of its own", {{2106, 5}, {2107, 0x80}}, "comboxLogComp1_InputPtr",
            "<item 0>", "red");
        row("comparator limit", {{2124, 0x34}, {2125, 0x12}}, "seLogComp2_LoLoLimit", "4660", "normal");
        row("alarm word 0 bit 3 has no box", {{2164, 0x08}}, "checkboxLogCTMB1_OC_AlarmMaskEn", "0", "-");
        row("alarm word 0 bit 13", {{2165, 0x20}}, "checkboxLogCTMB1_UnauthLoadAlarmMaskEn", "1", "-");
        row("trip word 3 bit 14", {{2195, 0x40}}, "checkboxLogCTMB1_IL_PeakDemExcTripMaskEn", "1", "-");
        row("trip word 11 bit 15", {{2211, 0x80}}, "checkboxLogCTMB1_ANSI77UCh8LoLo_TripMaskEn", "1", "-");
    }

    void decodeEdgeCases()
    {
        QFETCH(ByteWrites, writes);
        QFETCH(QString, control);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        // Starts from zeroes so that only the row's bytes differ from an empty image.
        readImage().clear();
        for (const auto& [offset, byte] : writes)
            readImage()[std::size_t(offset)] = uint8_t(byte);
        // The global qualifier is needed because the fetched QString named control hides the
        // helper function of the same name.
        QWidget* w = ::control(control);
        QVERIFY(w);
        FrmMain->UpdateLogicSettingPages();
        // The first item's text is taken from the combo at run time, so the data row does not have
        // to spell it out.
        if (text == "<item 0>")
            text = qobject_cast<QComboBox*>(w)->itemText(0);
        QCOMPARE(shownText(w), text);
        if (colour != "-")
            QCOMPARE(qv::isRed(w), colour == "red");
    }

    // Bit 15 of a signal word is the invert flag and the low bits are the code. 0x8000 at 2002
    // ticks LF1 input A's invert box and leaves its code at 0. 0x8005 at 2212 ticks LED 1's invert
    // box and selects code 5, which shows as "Field input 5". LF1 input B's word stays 0, so its
    // box stays clear.
    void signalWordsKeepTheirInvertBit()
    {
        readImage().clear();
        readImage().setU16(2002, 0x8000);
        readImage().setU16(2212, 0x8005);
        FrmMain->UpdateLogicSettingPages();
        QVERIFY(control<TCheckBox>("checkboxLogLF1_InpA_InvSig")->isChecked());
        QVERIFY(!control<TCheckBox>("checkboxLogLF1_InpB_InvSig")->isChecked());
        QVERIFY(control<TCheckBox>("checkboxLogInd1_InvSig")->isChecked());
        QCOMPARE(shownText(control("comboxLogInd1_Sig")), QString("Field input 5"));
    }

    // Word 10 of either mask never changes a control.
    void maskWord10IsIgnored()
    {
        // One '0' or '1' per mask check box, in findChildren order. Comparing two such strings
        // compares every box at once.
        auto states = [] {
            QString s;
            for (TCheckBox* c : FrmMain->findChildren<TCheckBox*>())
                if (c->objectName().endsWith("MaskEn"))
                    s += c->isChecked() ? '1' : '0';
            return s;
        };
        readImage().clear();
        FrmMain->UpdateLogicSettingPages();
        const QString before = states();
        QVERIFY(!before.contains('1'));
        // 2184 = 2164 + 2×10 is word 10 of the alarm mask, and 2208 = 2188 + 2×10 is word 10 of
        // the trip mask. Setting every bit there must leave all boxes exactly as before.
        readImage().setU16(2184, 0xFFFF);
        readImage().setU16(2208, 0xFFFF);
        FrmMain->UpdateLogicSettingPages();
        QCOMPARE(states(), before);
    }

    void maskPageSwitch_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("alarm") << 0;
        QTest::newRow("trip") << 1;
    }

    // The same checks run on the alarm and trip mask pages. The initial state expects page 1
    // shown, so this test relies on no earlier test having left that mask on page 2.
    void maskPageSwitch()
    {
        QFETCH(int, mask);
        const logicpage::MaskPage& m = logicpage::MaskPages[mask];
        // MaskPages has two entries, so 1 - mask picks the mask not under test.
        const logicpage::MaskPage& other = logicpage::MaskPages[1 - mask];
        auto* page1 = control<QGroupBox>(m.pageBox[0]);
        auto* page2 = control(m.pageBox[1]);
        auto* prev = control<QPushButton>(m.prev);
        auto* next = control<QPushButton>(m.next);
        auto* indicator = control<QLabel>(m.indicator);
        QVERIFY(page1 && page2 && prev && next && indicator);
        QCOMPARE(page1->title(), QString::fromLatin1(m.caption));
        // Page visibility, which switch buttons are enabled, and the indicator text, gathered into
        // one list so each step needs only one comparison.
        auto state = [&] {
            return QStringList{qv::Visible(page1) ? "1" : "-", qv::Visible(page2) ? "2" : "-",
                               prev->isEnabled() ? "<<" : "", next->isEnabled() ? ">>" : "", indicator->text()};
        };
        // On page 1 only "next" is enabled; on page 2 only "previous" is.
        QCOMPARE(state(), (QStringList{"1", "-", "", ">>", "Page 1 of 2"}));
        next->click();
        QCOMPARE(state(), (QStringList{"-", "2", "<<", "", "Page 2 of 2"}));
        // The other mask page stays where it was, and decoding changes neither.
        QVERIFY(qv::Visible(control(other.pageBox[0])));
        FrmMain->UpdateLogicSettingPages();
        QCOMPARE(state(), (QStringList{"-", "2", "<<", "", "Page 2 of 2"}));
        prev->click();
        QCOMPARE(state(), (QStringList{"1", "-", "", ">>", "Page 1 of 2"}));
        // Page 1 holds the function groups, page 2 the ANSI 77 boxes with their LED copies.
        const QString stem = QStringLiteral("CTMB1_ANSI77OCh1HiHi_") + m.suffix;
        QVERIFY(page2->isAncestorOf(control("checkboxLog" + stem)));
        QVERIFY(page2->isAncestorOf(control("ledLog" + stem)));
        QVERIFY(page1->isAncestorOf(control(QStringLiteral("checkboxLog_EarthLeak") + m.suffix)));
        // These two boxes exist on the mask pages but must not be visible.
        QVERIFY(!qv::Visible(control(QStringLiteral("checkboxLogMMI_Disc") + m.suffix)));
        QVERIFY(!qv::Visible(control(QStringLiteral("checkboxLogDisc") + m.suffix)));
    }

    // Every LED copy of the logic pages stands in a group box of its page, not in a
    // provisional grid on the bare panel, and the mirror finds it.
    void ledCopiesStandInTheirGroupBoxes()
    {
        // Only pairs whose panel is named and starts with panLogic are counted. Pairs without a
        // panel, or on other panels, are skipped.
        int copies = 0;
        for (const MirrorPair& p : statusLedMirrorPairs()) {
            if (!p.panel || !QByteArray(p.panel).startsWith("panLogic"))
                continue;
            const auto found = FrmMain->findChildren<TLed*>(p.copy);
            QVERIFY2(found.size() == 1, qPrintable(p.copy));
            // The direct parent must be a group box, not just some ancestor.
            QVERIFY2(qobject_cast<QGroupBox*>(found.front()->parentWidget()), qPrintable(p.copy));
            QVERIFY2(FrmMain->page(p.panel)->isAncestorOf(found.front()), qPrintable(p.copy));
            ++copies;
        }
        // The total, 6 + 10 + 4 + 2 × 107 + 14 = 248, must equal the number of logic pairs counted
        // above.
        QCOMPARE(copies, 6 + 10 + 4 + 2 * 107 + 14);
        // The copy takes the colour of the LED it copies.
        QCOMPARE(control<TLed>("ledLogCTMB1_OC_TripMaskEn")->onColour(), control<TLed>("ledWAT_OverloadTrip")->onColour());
    }

    // The captions of the boxes that carry no signal description, as designed, on their pages.
    void groupBoxCaptions()
    {
        // Pairs of page name and caption, with the leading and trailing spaces included. Each
        // caption must match the title of exactly one group box on its page.
        static const char* const boxes[][2] = {
            {logicpage::PageRelayMap, " Relay 1 configuration "}, {logicpage::PageRelayMap, " Internal relay output "},
            {logicpage::PageUserInd, " Indication assignment "},  {logicpage::PageUserInd, " LED indications "},
            {logicpage::PageTcWarn, " TC warning "},              {logicpage::PageFieldDelays, " Internal field input delay "},
            {"panIO_ModInpRelConf", " Connection setting "},      {"panIO_ModInpRelConf", " External field input delay "},
            {"panIO_ModInpRelConf", " External relay output "},
        };
        for (const auto& [page, caption] : boxes) {
            int found = 0;
            for (QGroupBox* b : FrmMain->page(page)->findChildren<QGroupBox*>())
                found += b->title() == QLatin1String(caption);
            QVERIFY2(found == 1, caption);
        }
    }

    void spinEditHintsAndLengths_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("maxLength");
        // The row tag is the control name, so a failing row names its control.
        auto row = [](const QString& name, const char* hint, int length) {
            QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(hint) << length;
        };
        for (int n = 1; n <= 6; ++n)
            row(QStringLiteral("seLogLF%1_Mask").arg(n), "", 5);
        // A braced list of string literals, converted into a QString on each pass.
        for (const QString x : {"A", "B"}) {
            row("seLogTmr" + x + "_ResetTimeOut", "0 - 65534 x 0.1 Sec @ 1 x 0.1 Sec", 5);
            row("seLogCntr" + x + "_Limit", "0 - 65535 @ 1 increment", 5);
        }
        for (const QString at : {"Start", "Stop"}) {
            row("seLogRTC_" + at + "Hr", "0 - 23", 2);
            row("seLogRTC_" + at + "Min", "0 - 59", 2);
        }
        row("seLogPulseGenDutyCyc", "1 - 99 % @ 1 % increment", 2);
        row("seLogPulseGenPeriod", "1 - 240 min @ 1 min increment", 3);
        for (int c = 1; c <= 2; ++c)
            for (const char* limit : {"HiHi", "HiLo", "LoHi", "LoLo"})
                row(QStringLiteral("seLogComp%1_%2Limit").arg(c).arg(limit), "0 - 65535 @ 1 increment", 5);
        row("comboxLogTC_WarnHiLev", "0 - 100 % @ 1 % increment", 3);
        row("comboxLogTC_WarnHiHiLev", "0 - 100 % @ 1 % increment", 3);
        for (int i = 1; i <= 7; ++i)
            for (const char* side : {"On", "Off"})
                row(QStringLiteral("seLogFieldInput0%1_%2Del").arg(i).arg(side), "0 - 2000 mSec @ 10 mSec increment", 4);
    }

    // Every spin edit of the logic pages shows its range and step as its hint and takes no
    // more characters than designed, as the user types them.
    void spinEditHintsAndLengths()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        QFETCH(int, maxLength);
        // Looked up as a TSpinEdit. A name that belongs to a combo, such as the two TC warning
        // levels, would make this null and fail here.
        auto* edit = control<TSpinEdit>(name);
        QVERIFY(edit);
        QCOMPARE(edit->toolTip(), hint);
        auto* line = edit->findChild<QLineEdit*>();
        // Ctrl+A selects the current text, so the zeros replace it instead of being added to it.
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(line, QStringLiteral("0000000000"));
        // Ten zeros are typed but only maxLength of them stay. For example, a five-character mask
        // edit ends up holding "00000".
        QCOMPARE(line->text(), QString(maxLength, QChar('0')));
    }

    void pagesFitTheWindow_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("described");
        QTest::newRow("minimum size") << QSize(100, 100) << false;
        QTest::newRow("minimum size, every signal described") << QSize(100, 100) << true;
        QTest::newRow("1600 x 1000, every signal described") << QSize(1600, 1000) << true;
    }

    // Each logic page (and the I/O module page with the descriptions of relays 5 to 8) shows
    // all of itself without scrolling, whole texts and no control on another, at the
    // window's minimum size and at 1600 x 1000, with and without signal descriptions.
    void pagesFitTheWindow()
    {
        // Three cases: the 100 × 100 request, which the window enlarges to its minimum, with and
        // without descriptions, and 1600 × 1000 with descriptions.
        QFETCH(QSize, size);
        QFETCH(bool, described);
        // KeyCount descriptions, all empty unless described is set. They go through export and
        // import, the same way a symbol file would.
        std::vector<QString> d(symbols::KeyCount);
        if (described)
            for (int r = 0; r < symbols::KeyCount; ++r)
                d[std::size_t(r)] = QStringLiteral("Desc %1 pump").arg(r);
        frmSymbolTable->memoSymFile = symbols::exportLines(d);
        QVERIFY(frmSymbolTable->ImportSymbolTableToFile());
        FrmMain->UpdateSignalDescriptions();
        // Label LF6 input D shows description 52, or the empty string when nothing is described.
        QCOMPARE(control<QLabel>("labelLogLF6InputD")->text(), d[52]);

        FrmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(FrmMain));
        // A request below the minimum size leaves the window at its minimum, which the comparison
        // below checks.
        FrmMain->resize(size); // the window keeps its minimum size
        QApplication::processEvents();
        if (size.width() < FrmMain->minimumWidth())
            QCOMPARE(FrmMain->size(), FrmMain->minimumSize());
        std::vector<const char*> pages(std::begin(LogicPages), std::end(LogicPages));
        pages.push_back("panIO_ModInpRelConf");
        for (const char* name : pages) {
            QWidget* page = FrmMain->page(name);
            // Hides every other page, so the page under test gets the whole space.
            for (QWidget* other : FrmMain->pages())
                other->setVisible(other == page);
            // A second pass runs only for the two mask pages, after switching them to their other
            // page.
            for (int state = 0; state < 2; ++state) {
                QApplication::processEvents();
                if (auto* scroll = page->findChild<QScrollArea*>()) {
                    QVERIFY2(!scroll->horizontalScrollBar()->isVisible(), name);
                    QVERIFY2(!scroll->verticalScrollBar()->isVisible(), name);
                }
                // A page without a layout gives an invalid QSize whose sides are -1, so the size
                // check passes for it.
                const QSize need = page->layout() ? page->layout()->minimumSize() : QSize();
                QVERIFY2(need.width() <= page->width() && need.height() <= page->height(),
                         qPrintable(QStringLiteral("%1 needs %2x%3 in %4x%5")
                                        .arg(name)
                                        .arg(need.width())
                                        .arg(need.height())
                                        .arg(page->width())
                                        .arg(page->height())));
                // Problems such as clipped text or overlapping controls, as found by
                // layoutProblems, each as one line.
                const QStringList faults = layoutProblems(page);
                QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(name, faults.join('\n'))));
                // The mask pages are judged on both of their pages.
                if (QByteArray(name) != logicpage::PageAlarmMask && QByteArray(name) != logicpage::PageTripMask)
                    break;
                // Clicks the first enabled push button on the mask page to show its other page,
                // then the loop checks again.
                for (QPushButton* b : page->findChildren<QPushButton*>())
                    if (b->isEnabled()) {
                        b->click();
                        break;
                    }
            }
        }
        FrmMain->hide();
    }

    // The pass over the logic block: 110 steps, the two-item steps, trip mask word 11 last.
    void passSteps()
    {
        // Every setting must map to a control before the steps can be trusted.
        SettingsCompiler* compiler = SettingsCompiler::of(FrmMain);
        QCOMPARE(compiler->missingControls(), QStringList());
        std::vector<const compile::Step*> logic;
        // A step belongs to the logic block when its first item's offset lies between 2000 and
        // 2223 inclusive.
        for (const compile::Step& s : compiler->steps())
            if (s.front().offset >= 2000 && s.front().offset <= 2223)
                logic.push_back(&s);
        QCOMPARE(int(logic.size()), 110);
        QStringList joined;
        for (const compile::Step* s : logic)
            if (s->size() == 2)
                joined << QStringLiteral("%1+%2").arg(s->at(0).offset).arg(s->at(1).offset);
        QCOMPARE(joined, (QStringList{"2066+2067", "2074+2075", "2076+2077", "2104+2105", "2126+2127"}));
        // Trip mask word 11 sits at 2188 + 2 × 11 = 2210 and closes the block. LED 6's word at
        // 2222 comes just before it.
        QCOMPARE(logic.back()->front().offset, 2210);
        QCOMPARE(logic[logic.size() - 2]->front().offset, 2222);
    }

    void compileMessages_data()
    {
        QTest::addColumn<QString>("control");
        // "-1" clears the combo's selection; any other text for a combo is typed as its edit text.
        QTest::addColumn<QString>("value"); // typed text, or "-1" for no selection, or a name to type
        QTest::addColumn<QString>("line");
        QTest::newRow("delay off the step") << "seLogFieldInput01_OnDel" << "15"
                                            << "Field input 1 on delay increment value not 10 mSec";
        QTest::newRow("delay out of range") << "seLogFieldInput01_OnDel" << "2005"
                                            << "Field input 1 on delay limit out of range";
        QTest::newRow("delay 7 off") << "seLogFieldInput07_OffDel" << "1995"
                                     << "Field input 7 off delay increment value not 10 mSec";
        QTest::newRow("time out 65535") << "seLogTmrA_ResetTimeOut" << "65535" << "Timer 1 time out, out of range";
        QTest::newRow("duty cycle 0") << "seLogPulseGenDutyCyc" << "0" << "Pulse generator duty cycle limit out of range";
        QTest::newRow("period 241") << "seLogPulseGenPeriod" << "241" << "Pulse generator period limit out of range";
        QTest::newRow("clock hour 24") << "seLogRTC_StopHr" << "24" << "Logic RTC stop hour out of range";
        QTest::newRow("TC high high 101") << "comboxLogTC_WarnHiHiLev" << "101"
                                          << "Thermal capacity warning high high level limit out of range";
        QTest::newRow("mask 65536") << "seLogLF6_Mask" << "65536" << "Logic function 6 mask out of range";
        QTest::newRow("timer type") << "comboxLogTmrB_Type" << "-1" << "Timer 2 type out of range";
        QTest::newRow("LED 6 unselected") << "comboxLogInd6_Sig" << "-1" << "LED indication 6 input not selected";
        QTest::newRow("counter reset unselected") << "comboxLogCntrB_ResetCountSig" << "-1"
                                                  << "Counter B count reset input not selected";
        QTest::newRow("comparator takes names of its own list only")
            << "comboxLogComp2_InputPtr" << "Field input 1" << "Comparator 2 input not found in table";
        QTest::newRow("relay name unknown") << "comboxLogRel3_InpSig" << "No such signal"
                                            << "Relay 3 input not found in table";
    }

    void compileMessages()
    {
        QFETCH(QString, control);
        QFETCH(QString, value);
        QFETCH(QString, line);
        // Seed 3 loads pages that must compile with no lines. This proves that the single line
        // expected below comes only from the control changed here.
        loadPages(3);
        QCOMPARE(compileLines(), QStringList());
        // Fills the write image with 0x5A so any byte the pass writes shows as a change.
        FrmDataHandler->ModbusFuncRx0x10.bytes.fill(0x5A);
        const SettingDef* row = findSetting(control.toStdString());
        QVERIFY(row);
        QWidget* w = ::control(control);
        if (auto* s = qobject_cast<TSpinEdit*>(w)) {
            s->findChild<QLineEdit*>()->setText(value);
        } else if (auto* c = qobject_cast<TComboBox*>(w)) {
            if (value == "-1")
                c->setCurrentIndex(-1);
            else
                c->setEditText(value);
        }
        // Exactly one line: the bad control's message and nothing else.
        QCOMPARE(compileLines(), QStringList{line});
        QVERIFY(qv::isRed(w));
        // Its bytes keep what they held.
        for (int i = 0; i < compile::storeBytes(*row); ++i)
            QCOMPARE(int(FrmDataHandler->ModbusFuncRx0x10[std::size_t(row->offset + i)]), 0x5A);
    }

    // With every checked control of the block failing, one line each, in pass order.
    void everyItemFailing()
    {
        // Seed 4 gives a clean starting image; then every logic control is set to a failing value.
        loadPages(4);
        for (const SettingDef& d : logicSettings()) {
            QWidget* w = control(d.name);
            // Out of range as a user can type it: above the maximum, or below the minimum
            // where the number above takes more characters than the edit accepts.
            const QString above = QString::number(qint64(d.max) + 1);
            // A maxLength of 0 counts as no limit. For example, with a maximum of 99 and two
            // characters, "100" would not fit, so the minimum minus one is typed instead.
            const bool fits = !d.maxLength || above.size() <= d.maxLength;
            if (auto* s = qobject_cast<TSpinEdit*>(w))
                s->findChild<QLineEdit*>()->setText(fits ? above : QString::number(qint64(d.min) - 1));
            else if (auto* c = qobject_cast<TComboBox*>(w))
                c->setCurrentIndex(-1);
        }
        const QStringList lines = compileLines();
        // 93 lines in all, one for each failing control.
        QCOMPARE(lines.size(), 30 + 53 + 10);
        QCOMPARE(lines.first(), QString("Logic function 1 mask out of range"));
        QCOMPARE(lines.indexOf("Logic function 1 input A not selected"), 1);
        QVERIFY(lines.indexOf("Timer 1 type out of range") < lines.indexOf("Timer 2 type out of range"));
        QVERIFY(lines.indexOf("Timer 2 type out of range") < lines.indexOf("Timer 2 start input not selected"));
        QCOMPARE(lines.indexOf("Logic RTC start hour out of range"),
                 lines.indexOf("Logic RTC start minute out of range") + 1);
        // Exactly 83 lines come before the first relay line, and the LED 6 line comes last.
        QCOMPARE(lines.indexOf("Relay 1 input not selected"), 83);
        QCOMPARE(lines.last(), QString("LED indication 6 input not selected"));
    }

    void maskWords_data()
    {
        // Twelve words for each mask, compared against both masks. -1 marks word 10, which must be
        // left as the 0x5A fill.
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QList<int>>("words");
        QTest::newRow("all ticked") << true
            << QList<int>{0x3FB7, 0xF000, 0x31FF, 0x7A00, 0x001C, 0x0003, 0xF9BF, 0xFFFF, 0xFFFF, 0x00FF, -1, 0xFFFF};
        QTest::newRow("all clear") << false << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0};
    }

    void maskWords()
    {
        QFETCH(bool, ticked);
        QFETCH(QList<int>, words);
        loadPages(5);
        for (TCheckBox* c : FrmMain->findChildren<TCheckBox*>())
            if (c->objectName().endsWith("MaskEn"))
                c->setChecked(ticked);
        // The fill makes an untouched word read 0x5A5A.
        FrmDataHandler->ModbusFuncRx0x10.bytes.fill(0x5A);
        QCOMPARE(compileLines(), QStringList());
        // 2164 is the alarm mask base and 2188 the trip mask base. Word k sits at base + 2k.
        for (int base : {2164, 2188}) {
            QList<int> got;
            for (int k = 0; k < 12; ++k) {
                const int w = FrmDataHandler->ModbusFuncRx0x10.u16(std::size_t(base + 2 * k));
                // Only word 10 maps the fill to -1. A stray 0x5A5A in any other word fails the
                // comparison.
                got << (k == 10 ? (w == 0x5A5A ? -1 : w) : w);
            }
            QCOMPARE(got, words);
        }
    }

    // Decode then compile gives back the logic bytes of any in-range image; codes without a
    // name in the list and comparator words with bit 15 set come back unchanged.
    void decodeThenCompileRoundTrip_data()
    {
        QTest::addColumn<bool>("unlisted");
        QTest::newRow("listed codes") << false;
        QTest::newRow("unlisted codes") << true;
    }

    // Ten seeds for each mode. Each seed loads pages, fills the write image with 0x5A, and must
    // compile with no lines.
    void decodeThenCompileRoundTrip()
    {
        QFETCH(bool, unlisted);
        int odd = 0;
        for (quint32 seed = 1; seed <= 10; ++seed) {
            const ProtectionImage p = loadPages(seed, unlisted);
            // Counts the codes with no list name across all seeds.
            odd += int(p.unlisted.size());
            FrmDataHandler->ModbusFuncRx0x10.bytes.fill(0x5A);
            QCOMPARE(compileLines(), QStringList());
            const TRegisterImage& got = FrmDataHandler->ModbusFuncRx0x10;
            for (int b = 2000; b <= 2223; ++b) {
                // Word 10 of each mask, bytes 2184–2185 and 2208–2209, is never written, so it
                // must still hold the fill.
                const bool word10 = (b >= 2184 && b <= 2185) || (b >= 2208 && b <= 2209);
                const int want = word10 ? 0x5A : p.expected[std::size_t(b)];
                QVERIFY2(got[std::size_t(b)] == want,
                         qPrintable(QStringLiteral("seed %1 byte %2: %3, expected %4").arg(seed).arg(b).arg(got[std::size_t(b)]).arg(want)));
            }
            // The bytes just outside the block, 1999 and 2224, must keep the fill, so the logic
            // steps write only inside 2000 to 2223.
            QCOMPARE(int(got[1999]), 0x5A);
            QCOMPARE(int(got[2224]), 0x5A);
        }
        // Unlisted mode must produce at least one such code over the ten seeds, and listed mode
        // none at all.
        QCOMPARE(odd > 0, unlisted);
    }

};

// Supplies main: it creates the application and runs the slots of TestLogicPages in the order they
// are declared.
QTEST_MAIN(TestLogicPages)
#include "tst_logicpages.moc"
