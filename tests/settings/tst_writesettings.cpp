// "Write settings to Quorvan" on the real protection pages: the pass covers every byte of the
// protection ranges once, the mask words, the decode-then-compile round trip, and the command's
// modes and refusals with the dialogs it shows.
#include <QApplication>
#include <algorithm>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "app/datahandler.h"
#include "app/error.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "core/messagetypes.h"
#include "core/settingstable.h"
#include "link/comms.h"
#include "settings/compiler.h"
#include "support/forms.h"
#include "support/settingsimage.h"
#include "widgets/controls.h"

namespace {

// Closes every modal dialog the command opens, as the user (or the link) would, and notes
// which ones it saw.
class ModalCloser : public QObject {
public:
    struct Seen {
        QString name, title;
        QStringList lines; // the error list's lines
    };
    ModalCloser()
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            auto* d = qobject_cast<QDialog*>(w);
            if (!d)
                return;
            Seen s{d->objectName(), d->windowTitle(), {}};
            if (d == frmMessagge)
                s.lines = frmMessagge->lines();
            seen << s;
            d->done(1);
        });
        timer_.start();
    }
    QStringList names() const
    {
        QStringList out;
        for (const Seen& s : seen)
            out << (s.name.isEmpty() ? QStringLiteral("messagebox") : s.name);
        return out;
    }
    QList<Seen> seen;

private:
    QTimer timer_;
};

QString mismatch(const TRegisterImage& got, const TRegisterImage& want)
{
    for (int b = 0; b < int(TRegisterImage::Size); ++b)
        if (inProtectionRanges(b) && got[b] != want[b]) {
            const SettingDef* near = nullptr;
            for (const SettingDef& d : protectionSettings())
                if (d.offset <= b && (!near || d.offset > near->offset))
                    near = &d;
            return QStringLiteral("byte %1: %2, expected %3 (near %4)")
                .arg(b)
                .arg(got[b])
                .arg(want[b])
                .arg(near ? near->name : "-");
        }
    return {};
}

int raisedWriteFlags()
{
    int n = 0;
    for (RequestFlag f : msg::writeBlockFlags())
        n += FrmComms->*f ? 1 : 0;
    return n;
}

bool anyReadFlag()
{
    for (RequestFlag f : msg::readBlockFlags())
        if (FrmComms->*f)
            return true;
    return FrmComms->ReadSettingsFromRelay || FrmComms->WriteRTC_SettingBlock0 || FrmComms->WriteResetFaultBlock;
}

// Pages loaded from a random in-range image, as after a settings read.
ProtectionImage loadPages(quint32 seed, bool unlisted = false)
{
    ProtectionImage p = randomProtectionImage(seed, FrmDataHandler->lookUp(), unlisted);
    FrmDataHandler->ModbusFuncRx0x03 = p.read;
    FrmDataHandler->SettingsImageLoaded = true;
    FrmMain->UpdateProtSettingPages();
    return p;
}

TSpinEdit* spinEdit(const char* name) { return FrmMain->findChild<TSpinEdit*>(name); }
void typeIn(TSpinEdit* s, const QString& text) { s->findChild<QLineEdit*>()->setText(text); }

} // namespace

class TestWriteSettings : public QObject {
    Q_OBJECT
private slots:
    // Every byte of 0-471, 2000-2223 (but mask word 10 of both masks) and 12016-12155 is
    // written by exactly one item; 184, 110 and 70 steps; every row has its control.
    void passCoversTheProtectionRangesOnce()
    {
        FormsFixture forms;
        SettingsCompiler* compiler = SettingsCompiler::of(FrmMain);
        QCOMPARE(compiler->missingControls(), QStringList());
        std::vector<int> writers(TRegisterImage::Size, 0);
        int low = 0, logic = 0, high = 0;
        for (const compile::Step& step : compiler->steps()) {
            // The starter, module and comms groups have tests of their own.
            if (!inProtectionRanges(step.front().offset) && !inLogicRange(step.front().offset))
                continue;
            const int first = step.front().offset;
            (first < 472 ? low : first < 2224 ? logic : high)++;
            for (const compile::Item& item : step)
                for (int i = 0; i < item.length; ++i)
                    ++writers[std::size_t(item.offset + i)];
        }
        QCOMPARE(low, 184);
        QCOMPARE(logic, 110);
        QCOMPARE(high, 70);
        auto maskWord10 = [](int b) { return (b >= 2184 && b <= 2185) || (b >= 2208 && b <= 2209); };
        for (int b = 0; b < int(TRegisterImage::Size); ++b)
            if (!inExpansionRanges(b))
                QVERIFY2(writers[std::size_t(b)] == ((inProtectionRanges(b) || inLogicRange(b)) && !maskWord10(b) ? 1 : 0),
                         qPrintable(QString::number(b)));
        // The groups follow one another in pass order: protection words, logic, starter and
        // modules, comms modules, statistics, ANSI 77 channels, description texts, GOT block.
        auto groupOf = [](int b) {
            static constexpr int starts[] = {0, 2000, 4000, 8000, 10000, 12016, 18002, 20000};
            return int(std::upper_bound(std::begin(starts), std::end(starts), b) - std::begin(starts));
        };
        int group = 0;
        for (const compile::Step& step : compiler->steps()) {
            QVERIFY2(groupOf(step.front().offset) >= group, qPrintable(QString::number(step.front().offset)));
            group = groupOf(step.front().offset);
        }
        // The ANSI 77 group opens with its enable words, the Hi/Lo warnings before the HiHi/LoLo
        // warnings, then the trips, and goes on by byte.
        std::vector<int> ansi77;
        for (const compile::Step& step : compiler->steps())
            if (step.front().offset >= 12016 && step.front().offset < 12156 && ansi77.size() < 5)
                ansi77.push_back(step.front().offset);
        QCOMPARE(ansi77, (std::vector<int>{12018, 12016, 12020, 12022, 12024}));
        // In the check-box words no bit is both fixed and on a page.
        for (const compile::Step& step : compiler->steps())
            for (const compile::Item& item : step)
                if (item.kind == compile::Item::Kind::Word)
                    for (const compile::Member& m : item.members)
                        QVERIFY2(!(item.value & (1u << m.row->bit)), m.row->name);
    }

    // The check-box words with all their boxes clear or all ticked.
    void maskWords_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QList<int>>("words");
        QTest::newRow("reset-trip clear") << 366 << false
            << QList<int>{0xC048, 0x0FFF, 0xCE00, 0x85FF, 0xFFE3, 0xFFFC, 0x0640, 0, 0, 0xFF00, 0xFFFF, 0};
        QTest::newRow("reset-trip ticked") << 366 << true << QList<int>(12, 0xFFFF);
        QTest::newRow("warning enables ticked") << 396 << true
            << QList<int>{0x8FDB, 0x7F80, 0x31FF, 0x0800, 0xF10C, 0x3C03, 0xFFFF, 0xFFFF, 0xFFFF, 0x03FF, 0};
        QTest::newRow("trip enables ticked") << 418 << true
            << QList<int>{0x8FDB, 0x7F80, 0x31FF, 0x0800, 0xF00C, 0x3C03, 0xFFFF, 0xFFFF, 0xFFFF, 0x03FF, 0};
        QTest::newRow("enables clear") << 396 << false << QList<int>(22, 0);
        QTest::newRow("zone interlock clear") << 440 << false
            << QList<int>{0x3FB7, 0xF000, 0x31FF, 0x0200, 0x001C, 0x0003, 0xF9BF, 0xFFFF, 0xFFFF, 0x00FF, 0, 0xFFFF};
        QTest::newRow("zone interlock ticked") << 440 << true << QList<int>(12, 0);
        QTest::newRow("ANSI 77 enables ticked") << 12016 << true << QList<int>(3, 0xFFFF);
        QTest::newRow("ANSI 77 enables clear") << 12016 << false << QList<int>(3, 0);
    }

    void maskWords()
    {
        QFETCH(int, first);
        QFETCH(bool, ticked);
        QFETCH(QList<int>, words);
        FormsFixture forms;
        loadPages(1);
        const int end = first + 2 * int(words.size());
        for (const SettingDef& d : protectionSettings())
            if (d.kind == SettingKind::Check && d.offset >= first && d.offset < end)
                FrmMain->findChild<QAbstractButton*>(d.name)->setChecked(ticked);
        ModalCloser closer;
        FrmMain->PrintSettingsClicked = true;
        FrmMain->WritesettingstoQuorvan1Click();
        QCOMPARE(closer.names(), QStringList());
        QList<int> got;
        for (int i = 0; i < words.size(); ++i)
            got << FrmDataHandler->ModbusFuncRx0x10.u16(std::size_t(first + 2 * i));
        QCOMPARE(got, words);
    }

    // Decode then compile gives back the protection bytes of any in-range image, apart from
    // the documented asymmetries; nothing outside the protection ranges is touched.
    void decodeThenCompileRoundTrip()
    {
        FormsFixture forms;
        for (quint32 seed = 1; seed <= 12; ++seed) {
            const ProtectionImage p = loadPages(seed);
            FrmDataHandler->ModbusFuncRx0x10.bytes.fill(0x5A);
            ModalCloser closer;
            FrmMain->PrintSettingsClicked = true;
            FrmMain->WritesettingstoQuorvan1Click();
            if (!closer.seen.isEmpty())
                qWarning() << closer.seen.front().lines;
            QCOMPARE(closer.names(), QStringList());
            const QString diff = mismatch(FrmDataHandler->ModbusFuncRx0x10, p.expected);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("seed %1, ").arg(seed) + diff));
            QCOMPARE(FrmDataHandler->ModbusFuncRx0x10[472], quint8(0x5A));
            QCOMPARE(FrmDataHandler->ModbusFuncRx0x10[12015], quint8(0x5A));
        }
    }

    // A signal code the installed list has no name for survives a read and a write.
    void unlistedSignalCodesSurviveReadThenWrite()
    {
        FormsFixture forms;
        int unlisted = 0;
        for (quint32 seed = 20; seed <= 25; ++seed) {
            const ProtectionImage p = loadPages(seed, true);
            unlisted += int(p.unlisted.size());
            ModalCloser closer;
            FrmMain->PrintSettingsClicked = true;
            FrmMain->WritesettingstoQuorvan1Click();
            QCOMPARE(closer.names(), QStringList());
            for (int off : p.unlisted)
                QCOMPARE(FrmDataHandler->ModbusFuncRx0x10.u16(std::size_t(off)), p.read.u16(std::size_t(off)));
        }
        QVERIFY(unlisted > 0);
    }

    // A clean pass in write mode raises exactly the 34 write flags and WriteSettingsToRelay,
    // the store command only for the write to external memory, and shows the progress dialog.
    void cleanWriteRaisesTheWriteFlags_data()
    {
        QTest::addColumn<bool>("extMem");
        QTest::newRow("relay") << false;
        QTest::newRow("relay and external memory") << true;
    }

    void cleanWriteRaisesTheWriteFlags()
    {
        QFETCH(bool, extMem);
        FormsFixture forms;
        loadPages(3);
        QCOMPARE(msg::writeBlockFlags().size(), std::size_t(34));
        ModalCloser closer;
        FrmMain->WriteToExtModClicked = extMem;
        FrmMain->WritesettingstoQuorvan1Click();
        QCOMPARE(closer.names(), QStringList{"frmProgress"});
        QCOMPARE(closer.seen.front().title, QString("Write settings to Quorvan"));
        QCOMPARE(frmProgress->lblProgressDesc->text(), QString("Write setting "));
        QCOMPARE(raisedWriteFlags(), 34);
        QVERIFY(FrmComms->WriteSettingsToRelay);
        QCOMPARE(FrmComms->WriteSpecialCommandBlock0, extMem);
        QCOMPARE(FrmMain->WriteToExtModClicked, extMem); // the link needs it for the store command
        QVERIFY(!anyReadFlag());
        QVERIFY(!FrmMain->tmrMainSys->isActive()); // left as it was found
    }

    // With any failure the error list shows exactly the failing lines, nothing is sent, the
    // external-memory flag is dropped; a printed report still gets the passing values.
    void failedCompileSendsNothing()
    {
        FormsFixture forms;
        loadPages(4);
        {
            ModalCloser closer;
            FrmMain->PrintSettingsClicked = true;
            FrmMain->WritesettingstoQuorvan1Click();
            QCOMPARE(closer.names(), QStringList());
        }
        const TRegisterImage clean = FrmDataHandler->ModbusFuncRx0x10;

        typeIn(spinEdit("seProtCTMB1_PrimRatio"), "65546");
        typeIn(spinEdit("seProtCTMB1_SC_H_TripDel"), "105");
        typeIn(spinEdit("seProtCTMB1_EL_TripLev"), "");
        spinEdit("seProtCTMB1_UnbalTripDel")->setValueClamped(77);
        FrmMain->findChild<TComboBox*>("comboxProtCTMB1_UserTrip3Inp")->setItemIndex(-1);
        ModalCloser closer;
        FrmMain->WriteToExtModClicked = true;
        FrmMain->WritesettingstoQuorvan1Click();
        QCOMPARE(closer.names(), QStringList{"frmMessagge"});
        QCOMPARE(closer.seen.front().lines,
                 (QStringList{"CT primary ratio out of range", "Short circuit I> trip delay increment value not 10 mSec",
                              "Earth leakage trip level out of range", "User trip 3 input not selected"}));
        QCOMPARE(raisedWriteFlags(), 0);
        QVERIFY(!FrmComms->WriteSettingsToRelay && !FrmComms->WriteSpecialCommandBlock0);
        QVERIFY(!FrmMain->WriteToExtModClicked);
        QVERIFY(qv::isRed(spinEdit("seProtCTMB1_PrimRatio")));
        QVERIFY(!qv::isRed(spinEdit("seProtCTMB1_UnbalTripDel")));
        // Failed items keep the clean pass's bytes; the passing edit is in.
        const TRegisterImage& now = FrmDataHandler->ModbusFuncRx0x10;
        for (int off : {4, 5, 28, 29, 134, 135, 356, 357})
            QCOMPARE(now[off], clean[off]);
        QCOMPARE(now[18], quint8(77));
    }

    // Busy (progress dialog up, a read or a write of all settings running): nothing is
    // compiled or raised, and every mode flag is dropped.
    void refusedStartClearsTheModeFlags_data()
    {
        QTest::addColumn<int>("busy");
        QTest::newRow("progress dialog shown") << 0;
        QTest::newRow("reading all settings") << 1;
        QTest::newRow("writing all settings") << 2;
    }

    void refusedStartClearsTheModeFlags()
    {
        QFETCH(int, busy);
        FormsFixture forms;
        loadPages(5);
        if (busy == 0)
            frmProgress->show();
        FrmComms->ReadSettingsFromRelay = busy == 1;
        FrmComms->WriteSettingsToRelay = busy == 2;
        FrmDataHandler->ModbusFuncRx0x10.bytes.fill(0x5A);
        for (int mode = 0; mode < 3; ++mode) {
            FrmMain->SaveToFileClicked = mode == 0;
            FrmMain->PrintSettingsClicked = mode == 1;
            FrmMain->WriteToExtModClicked = true;
            ModalCloser closer;
            FrmMain->WritesettingstoQuorvan1Click();
            QCOMPARE(closer.names(), QStringList());
            QVERIFY(!FrmMain->SaveToFileClicked && !FrmMain->PrintSettingsClicked && !FrmMain->WriteToExtModClicked);
        }
        frmProgress->hide();
        QCOMPARE(FrmDataHandler->ModbusFuncRx0x10[0], quint8(0x5A));
        QCOMPARE(raisedWriteFlags(), 0);
        QVERIFY(!FrmComms->WriteSpecialCommandBlock0);
    }

    // A store in the external memory that an earlier write handed to the link is still to go
    // out: a print or a failing write meanwhile leaves its flag for the link.
    void pendingStoreKeepsItsFlag_data()
    {
        QTest::addColumn<bool>("print");
        QTest::addColumn<bool>("failing");
        QTest::newRow("clean print") << true << false;
        QTest::newRow("failing print") << true << true;
        QTest::newRow("failing write") << false << true;
    }

    void pendingStoreKeepsItsFlag()
    {
        QFETCH(bool, print);
        QFETCH(bool, failing);
        FormsFixture forms;
        loadPages(8);
        if (failing)
            typeIn(spinEdit("seProtCTMB1_PrimRatio"), "0");
        FrmMain->WriteToExtModClicked = true;
        FrmComms->WriteSpecialCommandBlock0 = true;
        ModalCloser closer;
        FrmMain->PrintSettingsClicked = print;
        FrmMain->WritesettingstoQuorvan1Click();
        QCOMPARE(closer.names(), failing ? QStringList{"frmMessagge"} : QStringList());
        QVERIFY(FrmMain->WriteToExtModClicked && FrmComms->WriteSpecialCommandBlock0);
        QVERIFY(!FrmMain->PrintSettingsClicked);
        QCOMPARE(raisedWriteFlags(), 0);
    }

    // Before any read or open, a write is refused with a message (it would send zeros over
    // the bytes no page shows); printing still compiles.
    void writeBeforeAnyReadIsRefused()
    {
        FormsFixture forms;
        QVERIFY(!FrmDataHandler->SettingsImageLoaded);
        FrmDataHandler->ModbusFuncRx0x10.bytes.fill(0x5A);
        ModalCloser closer;
        FrmMain->WriteToExtModClicked = true;
        FrmMain->WritesettingstoQuorvan1Click();
        QCOMPARE(closer.names(), QStringList{"messagebox"});
        QCOMPARE(closer.seen.front().title, QString("Write settings to Quorvan"));
        QCOMPARE(raisedWriteFlags(), 0);
        QVERIFY(!FrmComms->WriteSettingsToRelay && !FrmMain->WriteToExtModClicked);
        QCOMPARE(FrmDataHandler->ModbusFuncRx0x10[30], quint8(0x5A));

        FrmMain->PrintSettingsClicked = true;
        FrmMain->WritesettingstoQuorvan1Click();
        QCOMPARE(closer.names().size(), 1); // nothing further: the image of zeros compiles cleanly
        QVERIFY(!FrmMain->PrintSettingsClicked);
        QCOMPARE(FrmDataHandler->ModbusFuncRx0x10[30], quint8(0)); // passed through from the read image
        QCOMPARE(raisedWriteFlags(), 0);
    }

    // The compile's progress dialog: its texts, the bar reaching 100 with the last step only,
    // closed at the end.
    void progressFollowsThePass()
    {
        FormsFixture forms;
        loadPages(6);
        QList<int> values;
        QString title, desc;
        connect(frmProgress->progressbarProgressInd, &QProgressBar::valueChanged, this, [&](int v) {
            values << v;
            title = frmProgress->windowTitle();
            desc = frmProgress->lblProgressDesc->text();
        });
        ModalCloser closer;
        FrmMain->PrintSettingsClicked = true;
        FrmMain->WritesettingstoQuorvan1Click();
        QCOMPARE(closer.names(), QStringList());
        QCOMPARE(title, QString("Compile settings for Quorvan"));
        QCOMPARE(desc, QString("Compile setting "));
        QVERIFY(values.size() > 50);
        QCOMPARE(values.last(), 100);
        QCOMPARE(values.count(100), 1);
        QVERIFY(std::is_sorted(values.begin(), values.end()));
        QVERIFY(!frmProgress->isVisible());
    }
};

QTEST_MAIN(TestWriteSettings)
#include "tst_writesettings.moc"
