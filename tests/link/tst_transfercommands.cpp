// The user commands that start a transfer, without a relay: the relay clock command with
// the PC clock or the spin edits, and the read command refusing while the tool is busy.
#include <QDateTime>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "core/messagetypes.h"
#include "link/comms.h"
#include "link/pcclock.h"
#include "support/forms.h"
#include "widgets/controls.h"

namespace {

// A PC clock that gives the readings in turn, repeating the last.
void usePcClock(const QList<QDateTime>& readings)
{
    auto left = std::make_shared<QList<QDateTime>>(readings);
    setPcClockSource([left] { return left->size() > 1 ? left->takeFirst() : left->first(); });
}

QList<int> spinEdits()
{
    return {FrmMain->seRTC_SetRTC_Year->Value(), FrmMain->seRTC_SetRTC_Month->Value(),
            FrmMain->seRTC_SetRTC_Day->Value(), FrmMain->seRTC_SetRTC_Hour->Value(),
            FrmMain->seRTC_SetRTC_Minute->Value()};
}

void setSpinEdits(const QList<int>& v)
{
    TSpinEdit* spins[] = {FrmMain->seRTC_SetRTC_Year, FrmMain->seRTC_SetRTC_Month, FrmMain->seRTC_SetRTC_Day,
                          FrmMain->seRTC_SetRTC_Hour, FrmMain->seRTC_SetRTC_Minute};
    for (int i = 0; i < 5; ++i)
        spins[i]->setValueClamped(v[i]);
}

const QDateTime MidnightEve(QDate(2026, 12, 31), QTime(23, 59, 59, 999));
const QDateTime NewYear(QDate(2027, 1, 1), QTime(0, 0));

} // namespace

class TestTransferCommands : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { setPcClockSource({}); }

    // The bytes the clock command hands to the link: from one reading of the PC clock when
    // the box is ticked, else from the spin edits as they stand, unchecked as a date.
    void clockCommand_data()
    {
        QTest::addColumn<bool>("pcClock");
        QTest::addColumn<QList<QDateTime>>("readings");
        QTest::addColumn<QList<int>>("spins");  // year, month, day, hour, minute
        QTest::addColumn<QList<int>>("sent");   // day, month, year, minutes, hour
        QTest::newRow("PC clock, 14:05 on 9 March 2026")
            << true << QList<QDateTime>{QDateTime(QDate(2026, 3, 9), QTime(14, 5, 33))} << QList<int>{1, 1, 1, 1, 1}
            << QList<int>{9, 3, 26, 5, 14};
        QTest::newRow("PC clock read once as midnight passes")
            << true << QList<QDateTime>{MidnightEve, NewYear} << QList<int>{1, 1, 1, 1, 1}
            << QList<int>{31, 12, 26, 59, 23};
        QTest::newRow("spin edits, 31 February as set")
            << false << QList<QDateTime>{NewYear} << QList<int>{26, 2, 31, 14, 5} << QList<int>{31, 2, 26, 5, 14};
    }
    void clockCommand()
    {
        QFETCH(bool, pcClock);
        QFETCH(QList<QDateTime>, readings);
        QFETCH(QList<int>, spins);
        QFETCH(QList<int>, sent);
        FormsFixture forms;
        setSpinEdits(spins);
        FrmMain->checkboxRTC_UsePC_Clock->setCheckedSilently(pcClock);
        usePcClock(readings);
        FrmMain->ButtonRTC_UpdateRTCClick();
        const TFrmDataHandler* d = FrmDataHandler;
        QCOMPARE(QList<int>({d->WriteRTC_DayToQuorvan, d->WriteRTC_MonthToQuorvan, d->WriteRTC_YearToQuorvan,
                             d->WriteRTC_MinutesToQuorvan, d->WriteRTC_HourToQuorvan}),
                 sent);
        QVERIFY(FrmComms->WriteRTC_SettingBlock0);
        QVERIFY(FrmMain->tmrMainSys->isActive());
        QCOMPARE(spinEdits(), spins);  // the command leaves the spin edits alone
    }

    // Ticking "Use PC clock to update RTC" copies one reading of the PC clock into the spin
    // edits; unticking changes nothing.
    void pcClockBoxFillsTheSpinEdits_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QList<int>>("spins");
        QTest::newRow("ticked as midnight passes") << true << QList<int>{26, 12, 31, 23, 59};
        QTest::newRow("unticked") << false << QList<int>{5, 6, 7, 8, 9};
    }
    void pcClockBoxFillsTheSpinEdits()
    {
        QFETCH(bool, ticked);
        QFETCH(QList<int>, spins);
        FormsFixture forms;
        setSpinEdits({5, 6, 7, 8, 9});
        FrmMain->checkboxRTC_UsePC_Clock->setCheckedSilently(!ticked);
        usePcClock({MidnightEve, NewYear});
        FrmMain->checkboxRTC_UsePC_Clock->click();
        QCOMPARE(FrmMain->checkboxRTC_UsePC_Clock->isChecked(), ticked);
        QCOMPARE(spinEdits(), spins);
    }

    // "Read settings from Quorvan" while the progress form is up or a full read or write runs
    // changes nothing.
    void readCommandRefusedWhileBusy_data()
    {
        QTest::addColumn<int>("busy");
        QTest::newRow("write running") << 0;
        QTest::newRow("read running") << 1;
        QTest::newRow("progress form shown") << 2;
    }
    void readCommandRefusedWhileBusy()
    {
        QFETCH(int, busy);
        FormsFixture forms;
        FrmComms->WriteSettingsToRelay = busy == 0;
        FrmComms->ReadSettingsFromRelay = busy == 1;
        if (busy == 2)
            frmProgress->show();
        frmProgress->progressbarProgressInd->setValue(40);
        // Should the command go ahead, its modal progress form is closed rather than hang.
        QTimer::singleShot(2000, frmProgress, [] { frmProgress->setModalResult(2); });
        FrmMain->ReadsettingsfromQuorvan1Click();
        for (RequestFlag f : msg::readBlockFlags())
            QVERIFY(!(FrmComms->*f));
        QCOMPARE(FrmComms->ReadSettingsFromRelay, busy == 1);
        QCOMPARE(frmProgress->progressbarProgressInd->value(), 40);
        frmProgress->hide();
    }

    // A store in the external memory that a write has handed to the link goes out even when
    // a later compiler command (here a write refused because the first still runs) ends; a
    // store request that was never handed over does not outlive the command.
    void pendingStoreOutlivesARefusedWrite_data()
    {
        QTest::addColumn<bool>("handedToLink");
        QTest::newRow("store handed to the link") << true;
        QTest::newRow("store not handed over") << false;
    }
    void pendingStoreOutlivesARefusedWrite()
    {
        QFETCH(bool, handedToLink);
        FormsFixture forms;
        FrmMain->WriteToExtModClicked = true;
        FrmComms->WriteSpecialCommandBlock0 = handedToLink;
        FrmComms->WriteSettingsToRelay = true;
        FrmMain->WritesettingstoQuorvan1Click();
        QCOMPARE(FrmMain->WriteToExtModClicked, handedToLink);
        QCOMPARE(FrmComms->WriteSpecialCommandBlock0, handedToLink);
    }
};

QTEST_MAIN(TestTransferCommands)
#include "tst_transfercommands.moc"
