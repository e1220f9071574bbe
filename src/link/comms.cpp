#include "link/comms.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QTimer>
#include <chrono>
#include <thread>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/progress.h"
#include "core/linktexts.h"
#include "records/eventview.h"
#include "records/faultsview.h"
#include "records/recordlog.h"
#include "simulator/simulator.h"
#include "widgets/led.h"
#include "widgets/switch.h"

TFrmComms* FrmComms = nullptr;

namespace {

constexpr int LinkTickMs = 10;
constexpr int WaitTicksPerWake = 5;
std::function<QStringList()> g_portLister;

QStringList g_usbPorts;  // ports the system reports on a USB bus

QStringList listSystemPorts()
{
    QStringList names;
    g_usbPorts.clear();
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        names << info.systemLocation();
        if (info.hasVendorIdentifier())
            g_usbPorts << info.systemLocation();
    }
    return names;
}

// What the user is told of a full read or write cut short.
QString unfinishedTransfer(bool write)
{
    // Blocks already written stay in the relay: what it holds now is a mix the user must
    // not take for either the old settings or the new ones.
    return write ? QStringLiteral("Writing settings to Quorvan did not complete.\n"
                                  "The relay may now hold partly old and partly new settings: write the "
                                  "settings again, or read them back from the relay.")
                 : QStringLiteral("Reading settings from Quorvan did not complete.");
}

// USB adapters first: the port a user plugs in is the likely one.
bool isUsbPort(const QString& path)
{
    const QString n = path.section('/', -1);
    return g_usbPorts.contains(path) || n.startsWith("ttyUSB") || n.startsWith("ttyACM")
        || n.contains("USB", Qt::CaseInsensitive) || path.startsWith("/dev/serial/by-id/usb");
}

} // namespace

TFrmComms::TFrmComms(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmComms");
    setWindowTitle("Comms");
    setFixedSize(220, 120);

    ComComboBox_PortSel = new QComboBox(this);
    ComComboBox_PortSel->setObjectName("ComComboBox_PortSel");
    ComComboBox_PortSel->setEditable(true);
    ComComboBox_PortSel->setInsertPolicy(QComboBox::NoInsert);
    ComComboBox_PortSel->setGeometry(16, 16, 188, 24);
    ComComboBox_PortSel->setToolTip("A listed port, or the path of a serial device");
    butCommsOk = new QPushButton("OK", this);
    butCommsOk->setObjectName("butCommsOk");
    butCommsOk->setGeometry(16, 72, 75, 25);
    butCommsOk->setDefault(true);
    butCommsRefresh = new QPushButton("Refresh", this);
    butCommsRefresh->setObjectName("butCommsRefresh");
    butCommsRefresh->setGeometry(128, 72, 75, 25);

    ComPort1 = new TComPort(this);
    ComPort1->setObjectName("ComPort1");
    tmrCommsMainCycle = new QTimer(this);
    tmrCommsMainCycle->setObjectName("tmrCommsMainCycle");
    tmrCommsMainCycle->setInterval(LinkTickMs);
    tmrCommsMainCycle->setSingleShot(true);  // each tick arms the next once its work is done
    tmrCommsMainCycle->setTimerType(Qt::PreciseTimer);  // the gap before a request is short

    connect(butCommsOk, &QPushButton::clicked, this, [this] {
        const QString text = ComComboBox_PortSel->currentText().trimmed();
        if (!text.isEmpty())
            ComPort1->setPort(text);
        done(1);
    });
    connect(butCommsRefresh, &QPushButton::clicked, this, &TFrmComms::butCommsRefreshClick);
    // Picking an item applies it at once; a typed path applies as it is typed.
    connect(ComComboBox_PortSel, &QComboBox::currentTextChanged, this, [this](const QString& t) {
        if (!t.trimmed().isEmpty())
            ComPort1->setPort(t.trimmed());
    });
    connect(ComComboBox_PortSel, &QComboBox::activated, this, [this] { typedPath_ = false; });
    connect(ComComboBox_PortSel->lineEdit(), &QLineEdit::textEdited, this, [this] { typedPath_ = true; });

    connect(ComPort1, &TComPort::AfterOpen, this, &TFrmComms::ComPort1AfterOpen);
    connect(ComPort1, &TComPort::AfterClose, this, &TFrmComms::ComPort1AfterClose);
    connect(ComPort1, &TComPort::RxChar, this, &TFrmComms::ComPort1RxChar);
    connect(ComPort1, &TComPort::LineFailed, this,
            [this](const QString& why) { dropLink("Communication lost ", why); });
    connect(tmrCommsMainCycle, &QTimer::timeout, this, &TFrmComms::tmrCommsMainCycleTimer);

    FormCreate();
}

TFrmComms::~TFrmComms() = default;

// ---------------------------------------------------------------- port list

QStringList TFrmComms::systemPortNames()
{
    QStringList names = g_portLister ? g_portLister() : listSystemPorts();
    // By name, with the number at the end in numeric order: ttyS2 before ttyS10.
    auto split = [](const QString& n) {
        qsizetype i = n.size();
        while (i > 0 && n[i - 1].isDigit())
            --i;
        return std::pair{n.left(i), n.mid(i).toULongLong()};
    };
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const bool ua = isUsbPort(a), ub = isUsbPort(b);
        if (ua != ub)
            return ua;
        const auto ka = split(a), kb = split(b);
        return ka != kb ? ka < kb : a < b;
    });
    return names;
}

void TFrmComms::setPortLister(std::function<QStringList()> lister) { g_portLister = std::move(lister); }

void TFrmComms::FormCreate()
{
    const QStringList names = systemPortNames();
    const QSignalBlocker block(ComComboBox_PortSel);
    ComComboBox_PortSel->clear();
    ComComboBox_PortSel->addItems(names);
    if (names.isEmpty()) {
        // Nothing listed: nothing selected, the port keeps its name.
        ComComboBox_PortSel->setEditText(ComPort1->Port());
        return;
    }
    ComComboBox_PortSel->setCurrentIndex(0);
    ComPort1->setPort(ComComboBox_PortSel->currentText());
}

void TFrmComms::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TFrmComms::FormShow() { refreshPorts(true); }

void TFrmComms::butCommsRefreshClick() { refreshPorts(false); }

void TFrmComms::refreshPorts(bool reportEmpty)
{
    const QString previous = ComComboBox_PortSel->currentText().trimmed();
    const QStringList names = systemPortNames();
    const QSignalBlocker block(ComComboBox_PortSel);
    ComComboBox_PortSel->clear();
    ComComboBox_PortSel->addItems(names);
    if (names.isEmpty()) {
        // The user can still type the path of a device; the port name is left as it was.
        ComComboBox_PortSel->setEditText(previous);
        if (reportEmpty)
            showMessage("No ports active");
        return;
    }
    const int found = previous.size() >= 2 ? names.indexOf(previous) : -1;
    if (found >= 0) {
        ComComboBox_PortSel->setCurrentIndex(found);
    } else if (typedPath_ && previous.size() >= 2) {
        // A typed device path is not in the system's list (a pseudo-terminal, an adapter
        // not yet listed): keep it rather than replace it by the first port.
        ComComboBox_PortSel->setEditText(previous);
    } else {
        ComComboBox_PortSel->setCurrentIndex(0);
        typedPath_ = false;
    }
    ComPort1->setPort(ComComboBox_PortSel->currentText().trimmed());
}

// ---------------------------------------------------------------- open and close

bool TFrmComms::Connected() const { return ComPort1->Connected(); }

void TFrmComms::setConnected(bool on)
{
    if (!on) {
        closePort();
        // Closed by the user while a transfer ran: say that it did not complete.
        if (!unfinished_.isEmpty())
            showMessage(unfinished_);
        return;
    }
    if (!ComPort1->setConnected(true))
        showMessage(ComPort1->openFailureText());
}

void TFrmComms::closePort()
{
    unfinished_.clear();
    ComPort1->setConnected(false);
}

void TFrmComms::ComPort1AfterOpen() { InitComms(); }

void TFrmComms::bindPeers()
{
    LinkBindings b;
    if (FrmDataHandler) {
        b.holdingRead = &FrmDataHandler->ModbusFuncRx0x03;
        b.inputRead = &FrmDataHandler->ModbusFuncRx0x04;
        b.holdingWrite = &FrmDataHandler->ModbusFuncRx0x10;
        b.clockDay = &FrmDataHandler->WriteRTC_DayToQuorvan;
        b.clockMonth = &FrmDataHandler->WriteRTC_MonthToQuorvan;
        b.clockYear = &FrmDataHandler->WriteRTC_YearToQuorvan;
        b.clockMinutes = &FrmDataHandler->WriteRTC_MinutesToQuorvan;
        b.clockHour = &FrmDataHandler->WriteRTC_HourToQuorvan;
    }
    if (frmSimulator) {
        b.simRegister = frmSimulator->SimRegister.data();
        b.simRegisterSize = frmSimulator->SimRegister.size();
    }
    if (frmEventView)
        b.reqEventCount = &frmEventView->ReqEventCount;
    if (FrmFaultView)
        b.reqFaultCount = &FrmFaultView->ReqFaultCount;
    if (FrmMain) {
        b.arrivals = FrmMain;
        b.writeToExtMod = &FrmMain->WriteToExtModClicked;
        b.readAllFromExtMod = &FrmMain->ReadAllFromExtModClicked;
        b.readPartialFromExtMod = &FrmMain->ReadPartialFromExtModClicked;
    }
    setBindings(b);
}

bool TFrmComms::InitComms()
{
    bindPeers();
    LinkEngine::InitComms();  // identification first, empty queue, no request flag raised
    if (FrmDataHandler)
        FrmDataHandler->ReconnectVarSetDefaults();
    if (FrmMain)
        FrmMain->WaitForExtModUploadClicked = false;
    // Settings read on another connection, maybe from another relay, do not allow a write.
    if (FrmDataHandler)
        FrmDataHandler->SettingsImageLoaded = false;
    extMemWait_ = QDeadlineTimer(0);
    tmrCommsMainCycle->start(LinkTickMs);
    return true;
}

void TFrmComms::ComPort1AfterClose()
{
    tmrCommsMainCycle->stop();
    stopRecordDownloads(QStringLiteral("port closed"));
    if (frmSimulator)
        frmSimulator->swrocketSimActSim->setActive(false);
    AfterClose();
    extMemWait_ = QDeadlineTimer(0);
    if (FrmMain) {
        FrmMain->frmCaptionProductStr = "Quorvan";
        FrmMain->frmCaptionProductIDStr.clear();
    }
    // A transfer cannot go on without the line: end it, so the progress form does not
    // block the window and a later read or write is not refused.
    const bool reading = ReadSettingsFromRelay;
    if (endTransfer()) {
        unfinished_ = unfinishedTransfer(!reading);
        if (frmProgress && frmProgress->isVisible())
            frmProgress->setModalResult(2);
    }
}

void TFrmComms::dropLink(const QString& message, const QString& detail)
{
    if (!Connected())
        return;
    stopRecordDownloads(QStringLiteral("link lost"));
    closePort();
    QStringList lines;
    for (const QString& l : {detail, unfinished_})
        if (!l.isEmpty())
            lines << l;
    showMessage(message, lines.join('\n'));
}

void TFrmComms::showMessage(const QString& text, const QString& detail)
{
    emit linkMessage(text, detail);
    // Shown once the current handler has finished, so a reply or a tick is never left
    // half done behind a message box; not once the main window has closed.
    QTimer::singleShot(0, this, [this, text, detail] {
        if (FrmMain && FrmMain->isHidden() && FrmMain->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return;
        QMessageBox box(QMessageBox::Critical, "Error", text, QMessageBox::Ok, parentWidget());
        box.setObjectName("linkMessageBox");
        box.setInformativeText(detail);
        box.exec();
    });
}

void TFrmComms::refused(const LinkEvent& e)
{
    const CommsMessType code = CommsMessType(e.value);
    // A record download whose window or request the relay refuses cannot go on.
    if ((code == msg::ReadEventWindow || code == msg::EventRecordRequest) && frmEventView)
        frmEventView->log().stop(QStringLiteral("request refused"));
    if ((code == msg::ReadFaultWindow || code == msg::FaultRecordRequest) && FrmFaultView)
        FrmFaultView->log().stop(QStringLiteral("request refused"));
    QString detail;
    if (e.ended) {
        const MessTypeDef* def = msg::find(code);
        detail = unfinishedTransfer(def && def->source == MessSource::HoldingWrite);
        if (frmProgress && frmProgress->isVisible())
            frmProgress->setModalResult(2);
    }
    showMessage(QString::fromStdString(linktexts::refusal(code, e.detail)), detail);
}

// ---------------------------------------------------------------- link cycle

bool TFrmComms::extMemWaitActive() const { return !extMemWait_.hasExpired(); }

bool TFrmComms::requestDue() const { return Comms_GetDeviceID || queuedCount() > 0; }

void TFrmComms::keepGapBeforeRequest()
{
    const qint64 left = FrameGapNs - ComPort1->quietNanoseconds();
    if (left > 0)
        std::this_thread::sleep_for(std::chrono::nanoseconds(left));
}

void TFrmComms::tmrCommsMainCycleTimer()
{
    tmrCommsMainCycle->stop();
    const bool open = Connected();
    const bool loading = extMemWaitActive();
    // Bytes the port has not handed over yet (it wakes the program only once a whole reply
    // is in): while more keep coming they hold the reply wait; once the line has gone quiet
    // with bytes left (a short answer, an exception, noise) they are taken now.
    const int unread = open ? ComPort1->unreadBytes() : 0;
    const bool lineActive = unread != unreadAtLastTick_ && unread > 0;
    if (unread > 0 && !lineActive)
        ComPort1->awaitBytes(1);
    unreadAtLastTick_ = unread;
    if (open && Comms_WaitForRx == 0 && !loading) {
        // Bytes are still coming in that nobody asked for: look again once they stop.
        if (lineActive) {
            tmrCommsMainCycle->start(int((FrameGapNs + 999'999) / 1'000'000));
            return;
        }
        // A request is due: the line must have been quiet for the gap between frames. What
        // is left of it is under two milliseconds, slept out here rather than handed to a
        // timer that wakes on whole milliseconds.
        if (requestDue())
            keepGapBeforeRequest();
    }
    // While a reply is awaited there is nothing to do but count the wait, so one wake-up
    // stands for several link ticks; the reply itself is taken as soon as it is in.
    const int ticks = open && Comms_WaitForRx > 0 ? WaitTicksPerWake : 1;
    TickResult r;
    for (int i = 0; i < ticks; ++i) {
        r = tick(open, loading, loading, lineActive);
        if (Comms_WaitForRx == 0 || r.sent)
            break;
    }
    if (r.builtFromQueue)
        setProgressText();
    if (r.sent) {
        ComPort1->discardInput();
        unreadAtLastTick_ = 0;
        if (!ComPort1->Write(Comms_TxBuffer.data(), Comms_TxBuffLength)) {
            dropLink("Communication lost ", QStringLiteral("The port refused the request."));
            return;
        }
        // The request has to cross the line before the relay answers, and the answer after it.
        ComPort1->awaitBytes(bytesAwaited(), Comms_TxBuffLength);
    }
    if (open)
        tmrCommsMainCycle->start(Comms_WaitForRx > 0 ? LinkTickMs * WaitTicksPerWake : LinkTickMs);
    if (r.linkLost)
        dropLink("Communication lost ", QStringLiteral("The relay did not answer %1 requests in a row.")
                                            .arg(LinkEngine::RetryLimit));
}

void TFrmComms::setProgressText()
{
    if (!frmProgress || !frmProgress->isVisible())
        return;
    const MessTypeDef* def = msg::find(Comms_MessTypeFromQueue);
    if (!def || !def->blockName)
        return;
    if (ReadSettingsFromRelay && !WriteSettingsToRelay && def->source == MessSource::HoldingRead)
        frmProgress->lblProgressDesc->setText(QStringLiteral("Reading setting ") + QLatin1String(def->blockName));
    else if (!ReadSettingsFromRelay && WriteSettingsToRelay && def->source == MessSource::HoldingWrite)
        frmProgress->lblProgressDesc->setText(QStringLiteral("Write setting ") + QLatin1String(def->blockName));
}

// ---------------------------------------------------------------- receive side

void TFrmComms::ComPort1RxChar()
{
    // One reply is handled in one step: nothing else runs on the GUI thread meanwhile.
    uint8_t chunk[BufferSize];
    while (Connected() && ComPort1->bytesWaiting() > 0) {
        const int n = ComPort1->Read(chunk, BufferSize);
        if (n <= 0)
            break;
        // The queue head leaves the ring exactly when its reply has been taken.
        const uint8_t head = Comms_QueRdPtr;
        const CommsMessType inFlight = Comms_MessTypeFromQueue;
        feed(chunk, std::size_t(n));
        handleEvents();
        if (Connected() && Comms_QueRdPtr != head)
            emit replyTaken(inFlight);
    }
    if (!Connected())
        return;
    // Part of the reply is still out: wake when the rest is in. Once it is complete the
    // threshold stays until the next request sets its own.
    if (Comms_WaitForRx > 0) {
        ComPort1->awaitBytes(bytesAwaited());
        return;
    }
    // A reply released the link: the next request goes out once the line has been quiet
    // for the gap between frames, rather than at the next tick.
    if (!tmrCommsMainCycle->isActive())
        return;
    if (requestDue())
        tmrCommsMainCycleTimer();
    else
        tmrCommsMainCycle->start(LinkTickMs);  // back to the plain tick after the reply wait
}

void TFrmComms::handleEvents()
{
    for (const LinkEvent& e : takeEvents()) {
        switch (e.kind) {
        case LinkEvent::FrameTaken:
            if (FrmMain && FrmMain->ledbarCommsActive) {
                TLedBar* bar = FrmMain->ledbarCommsActive;
                bar->setPosition(bar->Position() < 100 ? bar->Position() + 10 : 0);
            }
            break;
        case LinkEvent::Identified:
        case LinkEvent::IdentityRefused:
            if (FrmDataHandler) {
                std::copy(identity.name.begin(), identity.name.end(), FrmDataHandler->ProductName.begin());
                std::copy(identity.revision.begin(), identity.revision.end(), FrmDataHandler->ProductRev.begin());
                FrmDataHandler->ProductRevWord = identity.revisionWord;
                FrmDataHandler->ProductId = identity.productId;
            }
            if (FrmMain)
                FrmMain->frmCaptionProductStr = "Quorvan";
            if (e.kind == LinkEvent::IdentityRefused) {
                dropLink("Product identifications does not match");
                return;
            }
            break;
        case LinkEvent::IdentificationRefused:
            dropLink(QString::fromStdString(linktexts::refusal(0, e.detail)));
            return;
        case LinkEvent::Refused:
            refused(e);
            break;
        case LinkEvent::ReadProgress:
        case LinkEvent::WriteProgress:
            if (frmProgress) {
                frmProgress->progressbarProgressInd->setValue(std::min(e.value, 100));
                if (e.value >= 100 && frmProgress->isVisible())
                    frmProgress->setModalResult(1);
            }
            if (e.kind == LinkEvent::ReadProgress && e.value >= 100 && FrmDataHandler)
                FrmDataHandler->SettingsImageLoaded = true;
            break;
        case LinkEvent::SpecialCommandDone:
            // The relay loads its settings from the external memory: keep the line silent
            // while it does, then the main cycle starts the full read.
            if ((e.value == msg::SpecialReadAllFromExtMem || e.value == msg::SpecialReadPartFromExtMem) && FrmMain
                && (FrmMain->ReadAllFromExtModClicked || FrmMain->ReadPartialFromExtModClicked))
                extMemWait_ = QDeadlineTimer(ExtMemWaitMs);
            break;
        }
    }
}
