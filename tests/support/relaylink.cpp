#include "support/relaylink.h"

#include <QAbstractButton>
#include <QProgressBar>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/error.h"
#include "app/progress.h"
#include "link/comms.h"

MessageBoxWatcher::MessageBoxWatcher(QObject* parent) : QObject(parent)
{
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            texts << box->text();
            QAbstractButton* b = box->button(QMessageBox::StandardButton(answer));
            if (b)
                b->click();
            else
                box->done(0);
        }
    });
    timer_.start();
}

RelayLinkFixture::RelayLinkFixture(bool runCycle)
{
    forms = std::make_unique<FormsFixture>(shippedListFolder(), runCycle);
    messages = new MessageBoxWatcher(FrmMain);
}

RelayLinkFixture::~RelayLinkFixture()
{
    if (FrmComms)
        FrmComms->setConnected(false);
    forms.reset();
    emulator.stop();
}

bool RelayLinkFixture::connect(int timeoutMs)
{
    const QString path = emulator.start();
    if (path.isEmpty())
        return false;
    FrmComms->ComPort1->setPort(path);
    FrmComms->setConnected(true);
    if (!FrmComms->Connected())
        return false;
    return QTest::qWaitFor([] { return !FrmComms->Comms_GetDeviceID || !FrmComms->Connected(); }, timeoutMs)
        && FrmComms->Connected();
}

void RelayLinkFixture::disconnect() { FrmComms->setConnected(false); }

void runBounded(void (TFrmMain::*command)(), int boundMs)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (frmProgress->isVisible())
            frmProgress->setModalResult(2);
        // A failed compile waits on its error list: say what failed and close it.
        if (frmMessagge->isVisible()) {
            qWarning("error list: %s", qPrintable(frmMessagge->lines().join(" | ")));
            frmMessagge->reject();
        }
    });
    guard.start(boundMs);
    (FrmMain->*command)();
}

QByteArray imageBytes(const TRegisterImage& img, int firstRegister, int registers)
{
    return imageByteRange(img, 2 * firstRegister, 2 * registers);
}

QByteArray imageByteRange(const TRegisterImage& img, int first, int count)
{
    return QByteArray(reinterpret_cast<const char*>(img.data() + first), count);
}

bool readAllSettings(int boundMs)
{
    runBounded(&TFrmMain::ReadsettingsfromQuorvan1Click, boundMs);
    return !FrmComms->ReadSettingsFromRelay && frmProgress->progressbarProgressInd->value() == 100;
}

bool settingsMatch(const TRegisterImage& relay, const QList<QPair<int, int>>& ranges)
{
    for (const auto& [first, registers] : ranges) {
        // The GOT comms block is cleared in the read image by its decoder.
        if (first >= 10000 && first < 10124)
            continue;
        if (imageBytes(FrmDataHandler->ModbusFuncRx0x03, first, registers) != imageBytes(relay, first, registers)) {
            qWarning("block at register %d differs", first);
            return false;
        }
    }
    return true;
}
