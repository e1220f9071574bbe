// The signal descriptions on the page labels: every target on the real window by its
// designed name, what the first pass writes, that a steady pass writes nothing, which
// changes rewrite a key, the limit and comparator labels, the relay description switch and
// the window caption.
#include <QCheckBox>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "app/mainform.h"
#include "core/signaltargets.h"
#include "core/symbolfile.h"
#include "cycle/signaldescriptions.h"
#include "support/forms.h"
#include "symbols/symboltable.h"

namespace {

using signaltargets::Entry;
using signaltargets::Rule;

QString caption(const QString& name)
{
    if (auto* l = FrmMain->findChild<QLabel*>(name))
        return l->text();
    if (auto* b = FrmMain->findChild<QGroupBox*>(name))
        return b->title();
    return QStringLiteral("<missing>");
}

// The designed targets of the descriptions, written out family by family from the design's
// own tables: the control, its rule (and group box prefix) and the page panel it stands on.
struct Designed {
    QString name;
    Rule rule;
    QString prefix;
    QString page;
};

std::vector<Designed> designedTargets()
{
    std::vector<Designed> t;
    auto plain = [&t](const QString& name, const char* page) { t.push_back({name, Rule::Plain, {}, page}); };
    auto box = [&t](const QString& name, const QString& prefix, const char* page) {
        t.push_back({name, Rule::Group, prefix, page});
    };
    auto n2 = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); };
    const char* starter = "panStarterFlags";
    const char* logFlags = "panLogFlags";
    const char* summary = "panActSummary";
    const char* wat = "panActWarnAlrmTrip";

    for (int n = 1; n <= 15; ++n) {
        plain("labelSwitchActInput" + n2(n), starter);
        plain("labelLogActInput" + n2(n), logFlags);
        plain("labActFieldInput" + n2(n) + "StatDesc", summary);
    }
    for (int n = 1; n <= 8; ++n) {
        plain(QStringLiteral("labelSwitchActRelay%1").arg(n), starter);
        plain(QStringLiteral("labelLogActRelay%1").arg(n), logFlags);
        plain(QStringLiteral("labActRelay%1StatDesc").arg(n), summary);
        if (n <= 4)
            plain(QStringLiteral("labelLogSetIntRelConfRelay%1Desc").arg(n), "panLogicRelayMapFunctions");
        else
            plain(QStringLiteral("labelLogSetIOModRelay%1Desc").arg(n), "panIO_ModInpRelConf");
    }
    for (const QString w : {"IntComms", "ExtComms"})
        for (int b = 0; b <= 15; ++b) {
            plain("labelSwitchAct" + w + "Word" + n2(b), starter);
            plain("labelLogAct" + w + "Word" + n2(b), logFlags);
            plain("labAct" + w + "_Bit" + n2(b) + "Desc", summary);
        }
    for (int n = 1; n <= 8; ++n)
        plain(QStringLiteral("labActTeleDescCh%1").arg(n), summary);

    for (int n = 1; n <= 6; ++n) {
        plain(QStringLiteral("labLF_PanLF%1Desc").arg(n), logFlags);
        box(QStringLiteral("groupboxLogLF%1").arg(n), QStringLiteral(" Logic Function %1 - ").arg(n),
            "panLogicLogicFunctions");
        for (QChar x : {'A', 'B', 'C', 'D'})
            plain(QStringLiteral("labelLogLF%1Input%2").arg(n).arg(x), "panLogicLogicFunctions");
    }
    for (const QString x : {"A", "B"}) {
        plain("labLF_PanTimer" + x + "Desc", logFlags);
        box("groupboxLogTmr" + x, " Timer " + x + " - ", "panLogicTimerFunctions");
        plain("labelLogTmr" + x + "Start", "panLogicTimerFunctions");
        plain("labelLogTmr" + x + "Reset", "panLogicTimerFunctions");
        plain("labLF_PanCounter" + x + "Desc", logFlags);
        box("groupboxLogCounter" + x, " Counter " + x + " - ", "panLogicCounterFunctions");
        for (const char* input : {"Up", "Down", "Reset"})
            plain("labelLogCntr" + x + input, "panLogicCounterFunctions");
        plain("labLF_PanCounter" + x + "CountDesc", logFlags); // the counter limit label
        plain("labLF_PanLatch" + x + "Desc", logFlags);
        box("groupboxLogLatch" + x, " Latch " + x + " - ", "panLogicLatchFunctions");
        plain("labelLogLatch" + x + "Set", "panLogicLatchFunctions");
        plain("labelLogLatch" + x + "Reset", "panLogicLatchFunctions");
    }
    plain("labLF_PanPulseGenDesc", logFlags);
    box("groupboxLogPulseGen", " Pulse generator - ", "panLogicPulseGenFunctions");
    plain("labelLogPulseGenInp", "panLogicPulseGenFunctions");
    for (int c = 1; c <= 2; ++c) {
        plain(QStringLiteral("labelActComp%1").arg(c), logFlags);
        box(QStringLiteral("groupboxLogComp%1").arg(c), QStringLiteral(" Comparator %1 - ").arg(c), "panLogicComp");
        plain(QStringLiteral("labelLogComp%1_Inp").arg(c), "panLogicComp");
        for (const char* f : {"HH", "H", "HL", "Bet", "LH", "L", "LL"}) {
            plain(QStringLiteral("labelLogComp%1_%2").arg(c).arg(f), "panLogicComp");
            plain(QStringLiteral("labelActComp%1_%2").arg(c).arg(f), logFlags);
        }
    }
    for (const char* r : {"MMI", "ExtComms", "IntComms", "FieldInput", "MinLoad", "Button"})
        plain(QStringLiteral("labLF_PanReset%1Desc").arg(r), logFlags);
    for (const char* r : {"labelLogExtCommsReset", "labelLogIntCommsReset", "labelLogExtReset"})
        plain(r, "panProtCTMB_UserResetMask");
    plain("labLF_PanRTC_OutputDesc", logFlags);
    box("groupboxLogRTC", " RTC start and stop - ", "panLogicRTC_Functions");

    for (int n = 1; n <= 4; ++n) {
        plain(QStringLiteral("labWAT_CustTrip%1").arg(n), wat);
        if (n <= 3)
            box(QStringLiteral("groupboxLogUserTrip%1").arg(n), QStringLiteral(" User trip %1 - ").arg(n),
                "panProtCTMB_UserTrip");
    }
    auto limits = [&](const QString& stem, const QString& boxName, const QString& prefix, const char* page,
                      const QString& live) {
        t.push_back({"labWAT_" + stem + "Hi", Rule::High, {}, wat});
        t.push_back({"labWAT_" + stem + "Lo", Rule::Low, {}, wat});
        box(boxName, prefix, page);
        plain(live, "panExpActValues");
    };
    for (int n = 1; n <= 12; ++n)
        limits("RTD" + n2(n), QStringLiteral("groupboxProtRTD%1").arg(n), QStringLiteral(" RTD %1 channel - ").arg(n),
               n <= 4 ? "panRTD4_Config" : "panRTD8_Config", QStringLiteral("labelExpAct_RTD%1").arg(n));
    for (const QString io : {"In", "Out"})
        for (int n = 1; n <= 2; ++n)
            limits(QStringLiteral("Ana%1%2").arg(io).arg(n), QStringLiteral("groupboxAna%1%2").arg(io).arg(n),
                   QStringLiteral(" Analog %1 %2 - ").arg(io == "In" ? "input" : "output").arg(n),
                   "panAnalogModuleConfig", QStringLiteral("labelExpAct_Ana%1%2").arg(io).arg(n));
    return t;
}

void describe(const std::vector<QString>& d)
{
    frmSymbolTable->memoSymFile = symbols::exportLines(d);
    QVERIFY(frmSymbolTable->ImportSymbolTableToFile());
}

SignalDescriptionPass tick()
{
    FrmMain->UpdateSignalDescriptions();
    return lastSignalDescriptionPass(FrmMain);
}

// Every key target shows description d of its key by its rule.
QString firstWrong(const std::vector<QString>& d)
{
    for (const Entry& e : signaltargets::entries()) {
        if (e.kind != Entry::Kind::Key)
            continue;
        for (const signaltargets::Target& t : e.targets)
            if (caption(t.name) != signaltargets::apply(t, d[e.row]))
                return t.name + " shows \"" + caption(t.name) + "\"";
    }
    return {};
}

std::vector<QString> numbered(const QString& tag)
{
    std::vector<QString> d(symbols::KeyCount);
    for (int r = 0; r < symbols::KeyCount; ++r)
        d[r] = QStringLiteral("%1 %2").arg(tag).arg(r);
    return d;
}

} // namespace

class TestSignalDescriptions : public QObject {
    Q_OBJECT
private slots:
    // Every designed target stands on the real main window, once, under its name, as a
    // label or a group box, on its page; the pass writes exactly these, by the same rule and
    // prefix, and finds every control it reads (relay description edits, counter limits,
    // the unit ID of the caption).
    void everyTargetOnTheWindow()
    {
        FormsFixture forms;
        const std::vector<Designed> designed = designedTargets();
        QCOMPARE(int(designed.size()), 364);
        QStringList faults;
        for (const Designed& d : designed) {
            const auto found = FrmMain->findChildren<QWidget*>(d.name);
            QWidget* page = FrmMain->page(d.page);
            if (found.size() != 1)
                faults << QStringLiteral("%1: %2 on the window").arg(d.name).arg(found.size());
            else if (d.rule == Rule::Group ? !qobject_cast<QGroupBox*>(found.front())
                                           : !qobject_cast<QLabel*>(found.front()))
                faults << d.name + ": not a " + (d.rule == Rule::Group ? "group box" : "label");
            else if (!page || !page->isAncestorOf(found.front()))
                faults << d.name + ": not on " + d.page;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));

        std::vector<Designed> passed;
        for (const Entry& e : signaltargets::entries())
            for (const signaltargets::Target& t : e.targets)
                passed.push_back({t.name, t.rule, t.prefix, {}});
        auto sameTarget = [](const Designed& a, const Designed& b) {
            return a.name == b.name && a.rule == b.rule && a.prefix == b.prefix;
        };
        for (const Designed& d : designed)
            QVERIFY2(std::any_of(passed.begin(), passed.end(), [&](const Designed& p) { return sameTarget(p, d); }),
                     qPrintable(d.name + " is not written by the pass"));
        QCOMPARE(passed.size(), designed.size());
        QCOMPARE(signalDescriptionControlsMissing(FrmMain), QStringList());
    }

    // The table: 160 keys, 362 key targets, two counter limit labels, one caption.
    void table()
    {
        int keys = 0, targets = 0, limits = 0, captions = 0;
        for (const Entry& e : signaltargets::entries()) {
            keys += e.kind == Entry::Kind::Key;
            limits += e.kind == Entry::Kind::CounterLimit;
            captions += e.kind == Entry::Kind::Caption;
            if (e.kind == Entry::Kind::Key)
                targets += int(e.targets.size());
        }
        QCOMPARE(keys, 160);
        QCOMPARE(targets, 362);
        QCOMPARE(limits, 2);
        QCOMPARE(captions, 1);
    }

    // First pass: every target shows its description; the next writes nothing; a new
    // description rewrites every key; a case-only change rewrites that key alone, all of it.
    void writeOnDifference()
    {
        FormsFixture forms;
        std::vector<QString> d(symbols::KeyCount);
        // The first pass writes every key and both counter limit labels.
        const SignalDescriptionPass first = tick();
        QCOMPARE(first.entriesWritten, 162);
        QCOMPARE(first.controlsWritten, 364);
        QCOMPARE(firstWrong(d), QString());
        QCOMPARE(caption("groupboxLogLF1"), QStringLiteral(" Logic Function 1 -  ")); // prefix, description, blank
        QCOMPARE(tick().entriesWritten, 0);
        QCOMPARE(caption("labWAT_RTD01Hi"), QStringLiteral(" high")); // compares as the empty text

        d = numbered("Pump");
        describe(d);
        const SignalDescriptionPass all = tick();
        QCOMPARE(firstWrong(d), QString());
        QCOMPARE(all.entriesWritten, 160);
        QCOMPARE(all.controlsWritten, 362);
        QCOMPARE(caption("groupboxLogTmrB"), QStringLiteral(" Timer B - Pump 56 "));
        QCOMPARE(caption("labelLogComp2_LL"), QStringLiteral("Pump 92"));
        QCOMPARE(caption("labelLogSetIOModRelay8Desc"), QStringLiteral("Pump 22"));
        QCOMPARE(tick().entriesWritten, 0);

        // Only the lead is compared: a second control changed elsewhere stays as it is.
        FrmMain->findChild<QLabel*>("labelLogActInput01")->setText("elsewhere");
        QCOMPARE(tick().entriesWritten, 0);
        QCOMPARE(caption("labelLogActInput01"), QStringLiteral("elsewhere"));

        d[0] = "PUMP 0";
        describe(d);
        const SignalDescriptionPass one = tick();
        QCOMPARE(one.entriesWritten, 1);
        QCOMPARE(one.controlsWritten, 3);
        QCOMPARE(caption("labelLogActInput01"), QStringLiteral("PUMP 0"));
        QCOMPARE(firstWrong(d), QString());
    }

    // Limit labels carry " high" and " low"; each comparator flag row names its own flag.
    void limitAndComparatorLabels()
    {
        FormsFixture forms;
        std::vector<QString> d(symbols::KeyCount);
        d[136] = "Bearing";
        d[148] = "Flow";
        d[79] = "C1 high-low";
        d[81] = "C1 low-high";
        d[88] = "C2 high-low";
        d[90] = "C2 low-high";
        describe(d);
        tick();
        QCOMPARE(caption("labWAT_RTD01Hi"), QStringLiteral("Bearing high"));
        QCOMPARE(caption("labWAT_RTD01Lo"), QStringLiteral("Bearing low"));
        QCOMPARE(caption("labelExpAct_RTD1"), QStringLiteral("Bearing"));
        QCOMPARE(caption("labWAT_AnaIn1Hi"), QStringLiteral("Flow high"));
        QCOMPARE(caption("labelActComp1_HL"), QStringLiteral("C1 high-low"));
        QCOMPARE(caption("labelActComp1_LH"), QStringLiteral("C1 low-high"));
        QCOMPARE(caption("labelActComp2_HL"), QStringLiteral("C2 high-low"));
        QCOMPARE(caption("labelActComp2_LH"), QStringLiteral("C2 low-high"));
        QCOMPARE(tick().entriesWritten, 0);
    }

    // Ticked, the five switched families show the relay's descriptions (empty until settings
    // are read or loaded); unticked, the symbol table's again. Other keys keep theirs.
    void relayDescriptions()
    {
        FormsFixture forms;
        const std::vector<QString> d = numbered("sym");
        describe(d);
        tick();
        frmSymbolTable->checkboxSymbTableUseRelDesc->setChecked(true);
        tick();
        auto* relayEdit = FrmMain->findChild<QLineEdit*>("edDescFieldInput01_Desc");
        QVERIFY(relayEdit);
        relayEdit->setText("RLY IN1");
        tick();
        QCOMPARE(caption("labelSwitchActInput01"), QStringLiteral("RLY IN1"));
        QCOMPARE(caption("labelSwitchActIntCommsWord00"), QString());
        QCOMPARE(caption("labActTeleDescCh1"), QString());
        QCOMPARE(caption("labLF_PanResetMMIDesc"), QStringLiteral("sym 93"));
        frmSymbolTable->checkboxSymbTableUseRelDesc->setChecked(false);
        tick();
        QCOMPARE(firstWrong(d), QString());
    }

    // The caption: the product part, one blank, the unit ID, on every main-cycle tick.
    void windowCaption()
    {
        FormsFixture forms;
        FrmMain->frmCaptionProductStr = "Quorvan";
        FrmMain->setWindowTitle("something else");
        FrmMain->tmrMainSysTimer();
        auto* unit = FrmMain->findChild<QLineEdit*>("edDescUnitID");
        QVERIFY(unit);
        QCOMPARE(FrmMain->windowTitle(), QStringLiteral("Quorvan "));
        unit->setText("PUMP-01");
        FrmMain->tmrMainSysTimer();
        QCOMPARE(FrmMain->windowTitle(), QStringLiteral("Quorvan PUMP-01"));
        QCOMPARE(FrmMain->frmCaptionProductIDStr, QStringLiteral("PUMP-01"));
    }
};

QTEST_MAIN(TestSignalDescriptions)
#include "tst_signaldescriptions.moc"
