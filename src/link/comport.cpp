#include "link/comport.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>
#endif

TComPort::TComPort(QObject* parent) : QObject(parent), serial_(new QSerialPort(this))
{
    serial_->setObjectName("ComPort1");
    connect(serial_, &QSerialPort::readyRead, this, [this] {
        lastRx_.start();
        emit RxChar();
    });
    connect(serial_, &QSerialPort::errorOccurred, this,
            [this](QSerialPort::SerialPortError e) { onError(int(e)); });
    inputHold_ = new QTimer(this);
    inputHold_->setSingleShot(true);
    inputHold_->setTimerType(Qt::PreciseTimer);
    connect(inputHold_, &QTimer::timeout, this, &TComPort::releaseInput);
}

TComPort::~TComPort()
{
    // Closing at destruction runs no handler: the forms are going away.
    const QSignalBlocker block(this);
    if (serial_->isOpen())
        serial_->close();
    open_ = false;
}

bool TComPort::Connected() const { return open_; }

bool TComPort::setConnected(bool on)
{
    if (on == open_)
        return true;
    if (!on) {
        // Also when the port has already failed under us: the close handling runs anyway.
        closing_ = true;
        inputHold_->stop();
        readNotifier_ = nullptr;
        if (serial_->isOpen())
            serial_->close();
        closing_ = false;
        open_ = false;
        emit AfterClose();
        return true;
    }
    error_.clear();
    failure_ = linktexts::OpenFailure::Other;
    if (port_.trimmed().isEmpty()) {
        failure_ = linktexts::OpenFailure::NoPortChosen;
        return false;
    }
    serial_->setPortName(port_);
    serial_->setBaudRate(QSerialPort::Baud19200);
    serial_->setDataBits(QSerialPort::Data8);
    serial_->setParity(QSerialPort::NoParity);
    serial_->setStopBits(QSerialPort::OneStop);
    serial_->setFlowControl(QSerialPort::NoFlowControl);
    if (!serial_->open(QIODevice::ReadWrite)) {
        error_ = serial_->errorString();
        const QSerialPort::SerialPortError e = serial_->error();
        serial_->clearError();
        const QString path = devicePath();
        if (e == QSerialPort::DeviceNotFoundError || !QFileInfo::exists(path)) {
            failure_ = linktexts::OpenFailure::NoSuchDevice;
        } else if (e == QSerialPort::PermissionError) {
            // The system says "permission" both for a device the user may not open and for
            // one that another program holds (its lock or an exclusive open).
#ifdef Q_OS_UNIX
            const bool mayOpen = ::access(path.toLocal8Bit().constData(), R_OK | W_OK) == 0;
#else
            const bool mayOpen = true;
#endif
            failure_ = mayOpen ? linktexts::OpenFailure::InUse : linktexts::OpenFailure::NoPermission;
        }
        return false;
    }
    // DTR and RTS are held off; a line without modem controls (a pseudo-terminal, some
    // adapters) refuses the request, which changes nothing for the link.
    serial_->setDataTerminalReady(false);
    serial_->setRequestToSend(false);
    serial_->clearError();
    serial_->clear();
    open_ = true;
    readNotifier_ = nullptr;
    earlyReplies_ = 0;
    lineIsFast_ = false;
    expected_ = -1;
#ifdef Q_OS_UNIX
    lineSettingsRead_ = false;
#endif
    lastRx_.invalidate();
    emit AfterOpen();
    return true;
}

bool TComPort::Write(const uint8_t* data, int count)
{
    if (!open_ || !serial_->isOpen())
        return false;
#ifdef Q_OS_UNIX
    // A request is a few bytes that the system takes at once: written straight away it costs
    // one call, where the port's own buffer waits for the line to report itself writable.
    // What the system does not take, or a failing line, is left to the port, which buffers
    // the rest or reports the failure as it always does.
    if (serial_->bytesToWrite() == 0) {
        const ssize_t n = ::write(int(serial_->handle()), data, std::size_t(count));
        if (n == count)
            return true;
        if (n > 0) {
            data += n;
            count -= int(n);
        }
    }
#endif
    const qint64 n = serial_->write(reinterpret_cast<const char*>(data), count);
    return n == count;
}

int TComPort::Read(uint8_t* data, int max)
{
    qint64 n = serial_->read(reinterpret_cast<char*>(data), max);
    if (n < 0)
        n = 0;
#ifdef Q_OS_UNIX
    // The system hands a terminal's input over a few dozen bytes per read, and the port
    // takes one read per event-loop turn. What else has come in is taken now, in this same
    // step. A failing line is left for the port to notice and report.
    while (n < max && open_ && serial_->isOpen()) {
        const ssize_t r = ::read(int(serial_->handle()), data + n, std::size_t(max - n));
        if (r <= 0)
            break;
        n += r;
        lastRx_.start();
    }
#endif
    return int(n);
}

QString TComPort::devicePath() const
{
    const QString name = port_.trimmed();
    return name.contains('/') ? name : QSerialPortInfo(name).systemLocation();
}

QString TComPort::openFailureText() const
{
    return QString::fromStdString(
        linktexts::openFailure(failure_, port_.trimmed().toStdString(), error_.toStdString()));
}

void TComPort::discardInput()
{
    if (open_ && serial_->isOpen())
        serial_->clear(QSerialPort::Input);
}

void TComPort::awaitBytes(int bytes, int alsoOut)
{
    expect(bytes);
    holdInputFor(qint64(alsoOut + bytes) * ByteNs, bytes);
}

void TComPort::expect(int bytes)
{
#ifdef Q_OS_UNIX
    bytes = std::clamp(bytes, 1, 255);
    if (!open_ || !serial_->isOpen() || bytes == expected_)
        return;
    // With no inter-byte timer, the system reports the port readable only once `bytes`
    // bytes wait; reads stay non-blocking and take whatever is there. The line settings are
    // read once per opening; after that only the threshold changes.
    const int fd = int(serial_->handle());
    if (!lineSettingsRead_) {
        if (::tcgetattr(fd, &lineSettings_) != 0)
            return;
        lineSettingsRead_ = true;
    }
    lineSettings_.c_cc[VMIN] = cc_t(bytes);
    lineSettings_.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &lineSettings_) == 0)
        expected_ = bytes;
#else
    Q_UNUSED(bytes);
#endif
}

int TComPort::unreadBytes() const
{
    int n = 0;
#ifdef Q_OS_UNIX
    if (open_ && serial_->isOpen() && ::ioctl(int(serial_->handle()), FIONREAD, &n) != 0)
        n = 0;
#endif
    return n;
}

qint64 TComPort::quietNanoseconds() const
{
    return lastRx_.isValid() ? lastRx_.nsecsElapsed() : std::numeric_limits<qint64>::max();
}

// The notifier through which the port learns of input. Without it (another port
// implementation) the input is simply never held.
QSocketNotifier* TComPort::readNotifier()
{
    if (!readNotifier_ && open_ && serial_->isOpen())
        for (QSocketNotifier* n : serial_->findChildren<QSocketNotifier*>())
            if (n->type() == QSocketNotifier::Read && n->socket() == serial_->handle())
                readNotifier_ = n;
    return readNotifier_;
}

void TComPort::holdInputFor(qint64 ns, int bytes)
{
    const qint64 ms = ns / 1'000'000;
    QSocketNotifier* n = ms > 0 && !lineIsFast_ ? readNotifier() : nullptr;
    if (!n)
        return;
    n->setEnabled(false);
    heldFor_ = bytes;
    inputHold_->start(int(ms));
}

void TComPort::releaseInput()
{
    if (unreadBytes() >= heldFor_) {
        if (++earlyReplies_ >= 2)
            lineIsFast_ = true;
    } else {
        earlyReplies_ = 0;
    }
    if (QSocketNotifier* n = readNotifier())
        n->setEnabled(true);
}

qint64 TComPort::bytesWaiting() const { return open_ && serial_->isOpen() ? serial_->bytesAvailable() : 0; }

void TComPort::onError(int error)
{
    switch (QSerialPort::SerialPortError(error)) {
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
        // The line is gone or unusable: the link closes through the normal close path.
        if (open_ && !closing_) {
            // Name what happened to the line rather than pass on the system's text.
            serial_->clearError();
            const QString path = devicePath();
            emit LineFailed(QFileInfo::exists(path)
                                ? QStringLiteral("The line %1 hung up.").arg(path)
                                : QStringLiteral("The adapter %1 was unplugged or the line closed.").arg(path));
        }
        break;
    default:
        // Open failures are reported by setConnected; refused modem-control requests and
        // time-outs of the port itself do not concern the link.
        break;
    }
}
