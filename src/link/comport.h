#pragma once
// The serial port component of the link form: a named port with the fixed line settings of
// the relay (19200 baud, 8 data bits, no parity, 1 stop bit, no flow control, DTR and RTS
// off), opened and closed through its Connected state, with after-open and after-close
// notifications whoever opens or closes it. Everything runs on the GUI thread.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QString>
#include <cstdint>
#ifdef Q_OS_UNIX
#include <termios.h>
#endif

#include "core/linktexts.h"

class QSerialPort;

class TComPort : public QObject {
    Q_OBJECT
public:
    explicit TComPort(QObject* parent = nullptr);
    ~TComPort() override;

    QString Port() const { return port_; }
    void setPort(const QString& name) { port_ = name; }

    bool Connected() const;
    // Opening runs AfterOpen on success; on failure the port stays closed and
    // openFailureText() says why. Closing an open port runs AfterClose.
    bool setConnected(bool on);
    // Why the last open failed, and what the user can do about it.
    QString openFailureText() const;
    // The device path the port name stands for (a bare name is looked for in /dev).
    QString devicePath() const;

    // Writes the whole buffer; false when the port refused it.
    bool Write(const uint8_t* data, int count);
    // Reads at most `max` waiting bytes.
    int Read(uint8_t* data, int max);
    qint64 bytesWaiting() const;
    // Drops whatever waits in the input: a request is answered only by what follows it.
    void discardInput();
    // Tells the system how many bytes the link waits for: the port wakes the program once
    // that many have come in (up to 255), not for every byte or two a line delivers.
    // `alsoOut` bytes (a request just written) must cross the line before them.
    void awaitBytes(int bytes, int alsoOut = 0);
    // Bytes the system holds for the port that have not been read yet.
    int unreadBytes() const;
    // Nanoseconds since the last byte came in (a large value before the first).
    qint64 quietNanoseconds() const;

signals:
    void AfterOpen();
    void AfterClose();
    void RxChar();
    // The port failed under the link (unplugged adapter, hang-up, write error).
    void LineFailed(const QString& reason);

private:
    void onError(int error);
    QSocketNotifier* readNotifier();
    // Sets the system's read threshold to `bytes`.
    void expect(int bytes);
    // Stops looking at the input for `ns`, rounded down to whole milliseconds: the line
    // cannot bring the `bytes` the link waits for sooner. Every few bytes that come in would
    // otherwise wake the program, only to find the reply still short. A line that proves
    // faster than its baud rate (a virtual port) had them all in before the hold ended
    // twice running, and is not held again until it is opened anew.
    void holdInputFor(qint64 ns, int bytes);
    void releaseInput();
    // One character on the line (start bit, 8 data bits, stop bit at 19200 baud).
    static constexpr qint64 ByteNs = 10 * 1'000'000'000LL / 19'200;

    QSerialPort* serial_;
#ifdef Q_OS_WIN
    QString port_ = QStringLiteral("COM1");
#else
    QString port_;  // no default name: the first listed port or a typed path
#endif
    QString error_;
    linktexts::OpenFailure failure_ = linktexts::OpenFailure::Other;
    QElapsedTimer lastRx_;
    QPointer<QSocketNotifier> readNotifier_;  // the port's own, looked up once per opening
    class QTimer* inputHold_;
    int heldFor_ = 0;         // bytes the current hold waits for
    int earlyReplies_ = 0;    // holds in a row that ended with those bytes already in
    bool lineIsFast_ = false;
    int expected_ = -1;  // the wake-up threshold set on the open port; -1: not set yet
#ifdef Q_OS_UNIX
    termios lineSettings_{};  // as the port set them up at opening
    bool lineSettingsRead_ = false;
#endif
    bool open_ = false;     // opened by us and not yet closed by us
    bool closing_ = false;
};
