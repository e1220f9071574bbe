// The user commands that start a relay transfer: read all settings, write and store in the
// external memory, read back from the external memory, set the relay clock and reset the
// thermal capacity. Each raises request flags or queues a code; the main cycle and the
// link do the rest.
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "link/comms.h"
#include "link/pcclock.h"
#include "settings/compiler.h"
#include "widgets/controls.h"

namespace {
std::function<QDateTime()> g_pcClock;
}

QDateTime pcClockNow() { return g_pcClock ? g_pcClock() : QDateTime::currentDateTime(); }

void setPcClockSource(std::function<QDateTime()> source) { g_pcClock = std::move(source); }

void TFrmMain::buildClockSettingGroup()
{
    QWidget* page = this->page("panRTC_Setting");
    if (!page)
        return;
    auto* group = new QGroupBox(" Real time clock setting ", page);
    group->setObjectName("groupboxRTC_Setting");
    group->setGeometry(8, 8, 330, 232);
    checkboxRTC_UsePC_Clock = new TCheckBox("Use PC clock to update RTC", group);
    checkboxRTC_UsePC_Clock->setObjectName("checkboxRTC_UsePC_Clock");
    checkboxRTC_UsePC_Clock->setGeometry(16, 24, 220, 20);
    connect(checkboxRTC_UsePC_Clock, &TCheckBox::Click, this, &TFrmMain::checkboxRTC_UsePC_ClockClick);

    struct Spin { const char* name; const char* caption; int min, max, value; TSpinEdit** field; };
    const Spin spins[] = {
        {"seRTC_SetRTC_Year", "Year", 0, 99, 0, &seRTC_SetRTC_Year},
        {"seRTC_SetRTC_Month", "Month", 1, 12, 1, &seRTC_SetRTC_Month},
        {"seRTC_SetRTC_Day", "Day", 1, 31, 1, &seRTC_SetRTC_Day},
        {"seRTC_SetRTC_Hour", "Hour", 0, 23, 0, &seRTC_SetRTC_Hour},
        {"seRTC_SetRTC_Minute", "Minute", 0, 59, 0, &seRTC_SetRTC_Minute},
    };
    int y = 52;
    for (const Spin& s : spins) {
        auto* label = new QLabel(s.caption, group);
        label->setGeometry(16, y + 2, 60, 20);
        auto* spin = new TSpinEdit(group);
        spin->setObjectName(s.name);
        spin->setBounds(s.min, s.max);
        spin->setValueClamped(s.value);
        spin->setGeometry(84, y, 64, 22);
        *s.field = spin;
        y += 28;
    }
    ButtonRTC_UpdateRTC = new QPushButton("Update", group);
    ButtonRTC_UpdateRTC->setObjectName("ButtonRTC_UpdateRTC");
    ButtonRTC_UpdateRTC->setGeometry(84, y + 4, 75, 25);
    ButtonRTC_UpdateRTC->setEnabled(false);
    connect(ButtonRTC_UpdateRTC, &QPushButton::clicked, this, &TFrmMain::ButtonRTC_UpdateRTCClick);

    // The relay's own clock as the live summary reads it.
    auto* shown = new QGroupBox(" Relay clock ", page);
    shown->setObjectName("groupboxRTC_Display");
    shown->setGeometry(346, 8, 200, 88);
    auto display = [shown](const char* name, const char* caption, int y) {
        auto* label = new QLabel(caption, shown);
        label->setGeometry(12, y + 2, 40, 20);
        auto* edit = new QLineEdit(shown);
        edit->setObjectName(name);
        edit->setReadOnly(true);
        edit->setGeometry(56, y, 120, 22);
        return edit;
    };
    EditRTC_DisplayDate = display("EditRTC_DisplayDate", "Date", 24);
    EditRTC_DisplayTime = display("EditRTC_DisplayTime", "Time", 52);
}

void TFrmMain::buildCt2ThermalCapacityGroup()
{
    QWidget* page = this->page("panActCt2_Summary");
    if (!page)
        return;
    auto* group = new QGroupBox(" Thermal capacity ", page);
    group->setObjectName("grboxActCt2ThermalCap");
    group->setGeometry(8, 8, 200, 56);
    auto* reset = new QPushButton("Reset", group);
    reset->setObjectName("Button1");
    reset->setGeometry(16, 22, 75, 25);
    reset->setEnabled(false);  // follows the connection, like every control that needs the relay
}

void TFrmMain::ReadsettingsfromQuorvan1Click()
{
    if (frmProgress->isVisible())
        return;
    if (FrmComms->ReadSettingsFromRelay || FrmComms->WriteSettingsToRelay)
        return;
    tmrMainSys->stop();
    for (RequestFlag f : msg::readBlockFlags())
        FrmComms->*f = true;
    tmrMainSys->start();
    FrmComms->ReadSettingsFromRelay = true;
    // Until this read completes, the pages hold nothing a write may be built from.
    FrmDataHandler->SettingsImageLoaded = false;
    frmProgress->setWindowTitle("Reading settings from Quorvan");
    frmProgress->lblProgressDesc->setText("Reading setting ");
    frmProgress->progressbarProgressInd->setValue(0);
    // The cycle and the link go on while the form is shown; the link closes it with the
    // last block. Cancel only hides it: the read goes on.
    frmProgress->ShowModal();
}

void TFrmMain::WritesettingstoQuorvanandMem1Click()
{
    // The store request is raised only for a compile that will run: while the progress form
    // is shown or a full read or write runs the compile refuses, and a store request left
    // behind would turn a later write, or a later read from the external memory, into a
    // store. An external-memory command still pending is finished first for the same reason.
    if (settingsCompileBusy())
        return;
    if (FrmComms->WriteSpecialCommandBlock0 || ReadAllFromExtModClicked || ReadPartialFromExtModClicked)
        return;
    WriteToExtModClicked = true;
    WritesettingstoQuorvan1Click();
    // No write was started (a failed compile, or none at all): no store either.
    bool writing = FrmComms->WriteSettingsToRelay || FrmComms->WriteSpecialCommandBlock0;
    for (RequestFlag f : msg::writeBlockFlags())
        writing = writing || FrmComms->*f;
    if (!writing)
        WriteToExtModClicked = false;
}

void TFrmMain::ReadsettingsfromExtMemComplete1Click()
{
    ReadAllFromExtModClicked = true;
    FrmComms->WriteSpecialCommandBlock0 = true;
}

void TFrmMain::ReatsettingsfromExtMemPartial1Click()
{
    ReadPartialFromExtModClicked = true;
    FrmComms->WriteSpecialCommandBlock0 = true;
}

void TFrmMain::checkboxRTC_UsePC_ClockClick()
{
    if (!checkboxRTC_UsePC_Clock->isChecked())
        return;
    // One reading of the PC clock for all five fields, so they never straddle midnight.
    const QDateTime now = pcClockNow();
    seRTC_SetRTC_Hour->setValueClamped(now.time().hour());
    seRTC_SetRTC_Minute->setValueClamped(now.time().minute());
    seRTC_SetRTC_Year->setValueClamped(now.date().year() % 100);
    seRTC_SetRTC_Month->setValueClamped(now.date().month());
    seRTC_SetRTC_Day->setValueClamped(now.date().day());
}

void TFrmMain::ButtonRTC_UpdateRTCClick()
{
    TFrmDataHandler* d = FrmDataHandler;
    if (checkboxRTC_UsePC_Clock->isChecked()) {
        const QDateTime now = pcClockNow();  // read once: date and time agree
        d->WriteRTC_HourToQuorvan = uint8_t(now.time().hour());
        d->WriteRTC_MinutesToQuorvan = uint8_t(now.time().minute());
        d->WriteRTC_YearToQuorvan = uint8_t(now.date().year() % 100);
        d->WriteRTC_MonthToQuorvan = uint8_t(now.date().month());
        d->WriteRTC_DayToQuorvan = uint8_t(now.date().day());
    } else {
        d->WriteRTC_HourToQuorvan = uint8_t(seRTC_SetRTC_Hour->Value());
        d->WriteRTC_MinutesToQuorvan = uint8_t(seRTC_SetRTC_Minute->Value());
        d->WriteRTC_YearToQuorvan = uint8_t(seRTC_SetRTC_Year->Value());
        d->WriteRTC_MonthToQuorvan = uint8_t(seRTC_SetRTC_Month->Value());
        d->WriteRTC_DayToQuorvan = uint8_t(seRTC_SetRTC_Day->Value());
    }
    tmrMainSys->stop();
    FrmComms->WriteRTC_SettingBlock0 = true;
    tmrMainSys->start();
}

void TFrmMain::butResetTCClick() { FrmComms->AddMessQue(msg::ThermalCapacityReset); }
