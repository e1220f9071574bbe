#pragma once
// The serial port component of the link form: a named port with the fixed line settings of
// the relay (19200 baud, 8 data bits, no parity, 1 stop bit, no flow control, DTR and RTS
// off), opened and closed through its Connected state, with after-open and after-close
// notifications whoever opens or closes it. Everything runs on the GUI thread.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <cstdint>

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
    // Opening runs AfterOpen on success; on failure the port stays closed and the reason
    // stands in errorString(). Closing an open port runs AfterClose.
    bool setConnected(bool on);
    QString errorString() const { return error_; }
    // Why the last open failed, and what the user can do about it.
    linktexts::OpenFailure openFailure() const { return failure_; }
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
    void expect(int bytes);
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

    QSerialPort* serial_;
#ifdef Q_OS_WIN
    QString port_ = QStringLiteral("COM1");
#else
    QString port_;  // no default name: the first listed port or a typed path
#endif
    QString error_;
    linktexts::OpenFailure failure_ = linktexts::OpenFailure::Other;
    QElapsedTimer lastRx_;
    int expected_ = -1;  // the wake-up threshold set on the open port; -1: not set yet
    bool open_ = false;     // opened by us and not yet closed by us
    bool closing_ = false;
};
