// The signal descriptions on the page labels: what the first pass writes, that a steady pass
// writes nothing, which changes rewrite a key, the limit and comparator labels, the relay
// description switch and the window caption.
#include <QCheckBox>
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

QString caption(const QString& name)
{
    if (auto* l = FrmMain->findChild<QLabel*>(name))
        return l->text();
    if (auto* b = FrmMain->findChild<QGroupBox*>(name))
        return b->title();
    return QStringLiteral("<missing>");
}

bool onWindow(const QString& name) { return caption(name) != QStringLiteral("<missing>"); }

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

// Every key target on the window shows description d of its key by its rule.
QString firstWrong(const std::vector<QString>& d)
{
    for (const Entry& e : signaltargets::entries()) {
        if (e.kind != Entry::Kind::Key)
            continue;
        for (const signaltargets::Target& t : e.targets)
            if (onWindow(t.name) && caption(t.name) != signaltargets::apply(t, d[e.row]))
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
        const SignalDescriptionPass first = tick();
        QVERIFY(first.entriesWritten > 0);
        QCOMPARE(firstWrong(d), QString());
        QCOMPARE(tick().entriesWritten, 0);
        QCOMPARE(caption("labWAT_RTD01Hi"), QStringLiteral(" high")); // compares as the empty text

        d = numbered("Pump");
        describe(d);
        const SignalDescriptionPass all = tick();
        QCOMPARE(firstWrong(d), QString());
        int onWindowKeys = 0, onWindowTargets = 0;
        for (const Entry& e : signaltargets::entries()) {
            int here = 0;
            for (const signaltargets::Target& t : e.targets)
                here += onWindow(t.name);
            if (e.kind == Entry::Kind::Key && here > 0) {
                ++onWindowKeys;
                onWindowTargets += here;
            }
        }
        QCOMPARE(all.entriesWritten, onWindowKeys);
        QCOMPARE(all.controlsWritten, onWindowTargets);
        qInfo("key targets on the window now: %d of 362, of %d keys", onWindowTargets, onWindowKeys);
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
        if (relayEdit)
            relayEdit->setText("RLY IN1");
        tick();
        QCOMPARE(caption("labelSwitchActInput01"), relayEdit ? QStringLiteral("RLY IN1") : QString());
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
        QCOMPARE(FrmMain->windowTitle(), QStringLiteral("Quorvan "));
        if (unit) {
            unit->setText("PUMP-01");
            FrmMain->tmrMainSysTimer();
            QCOMPARE(FrmMain->windowTitle(), QStringLiteral("Quorvan PUMP-01"));
            QCOMPARE(FrmMain->frmCaptionProductIDStr, QStringLiteral("PUMP-01"));
        }
    }
};

QTEST_MAIN(TestSignalDescriptions)
#include "tst_signaldescriptions.moc"
