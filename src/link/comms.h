#pragma once
// The link form: the port selection dialog and the owner of the serial port, the request
// queue and the link cycle. The link state (queue, buffers, counters, request flags) is
// that of the LinkEngine it inherits; this form connects it to the port, the 10 ms link
// timer and the windows that show what the link does.
#include <QDeadlineTimer>
#include <QDialog>
#include <QStringList>
#include <functional>

#include "core/linkengine.h"
#include "link/comport.h"

class QComboBox;
class QPushButton;
class QTimer;

class TFrmComms : public QDialog, public LinkEngine {
    Q_OBJECT
public:
    explicit TFrmComms(QWidget* parent = nullptr);
    ~TFrmComms() override;

    QComboBox* ComComboBox_PortSel;
    QPushButton* butCommsOk;
    QPushButton* butCommsRefresh;
    TComPort* ComPort1;
    QTimer* tmrCommsMainCycle;

    // The port component's Connected state: setting it opens or closes the port.
    bool Connected() const;
    void setConnected(bool on);

    void FormCreate();
    void FormShow();
    void butCommsRefreshClick();
    void ComPort1AfterOpen();
    bool InitComms();
    void ComPort1AfterClose();
    void ComPort1RxChar();
    void tmrCommsMainCycleTimer();

    // True while the line is kept silent after the relay took a read-from-external-memory
    // command: it needs the time to load its settings before the full read.
    bool extMemWaitActive() const;
    static constexpr int ExtMemWaitMs = 6000;
    // Silence kept on the line before every request, from the last byte the program
    // received: 3.5 character times at 19200 8N1 (35 bits, 1.823 ms). The byte reaches the
    // program after it left the wire, so the line is quiet at least this long, which also
    // lets an RS-485 adapter turn round.
    static constexpr qint64 FrameGapNs = (35 * 1'000'000'000LL + 19'199) / 19'200;

    // The machine's serial ports as the dialog lists them, sorted by name. A test may
    // replace the source of the names.
    static QStringList systemPortNames();
    static void setPortLister(std::function<QStringList()> lister);

signals:
    // A message box the link shows ("Communication lost ", ...) with its detail line, for
    // whoever watches.
    void linkMessage(const QString& text, const QString& detail);
    // The reply to the request of this code has been taken into the images.
    void replyTaken(CommsMessType code);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void refreshPorts(bool reportEmpty);
    void bindPeers();
    void handleEvents();
    void setProgressText();
    void dropLink(const QString& message, const QString& detail = {});
    // Closes the port; a transfer it cuts short is left named in unfinished_.
    void closePort();
    void showMessage(const QString& text, const QString& detail = {});
    void refused(const LinkEvent& e);
    // A request waits in the queue (or the relay is still to be identified).
    bool requestDue() const;
    // Sleeps out what is left of the silence the line needs before a request.
    void keepGapBeforeRequest();

    bool typedPath_ = false;     // the port text was typed, not picked from the list
    QDeadlineTimer extMemWait_{0};
    int unreadAtLastTick_ = 0;  // bytes the system held for the port at the previous tick
    QString unfinished_;  // a transfer the last close cut short, in words
};

extern TFrmComms* FrmComms;
