#include "link/comport.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <QSerialPort>
#include <QSerialPortInfo>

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
    expected_ = -1;
    lastRx_.invalidate();
    emit AfterOpen();
    return true;
}

bool TComPort::Write(const uint8_t* data, int count)
{
    if (!open_ || !serial_->isOpen())
        return false;
    const qint64 n = serial_->write(reinterpret_cast<const char*>(data), count);
    return n == count;
}

int TComPort::Read(uint8_t* data, int max)
{
    const qint64 n = serial_->read(reinterpret_cast<char*>(data), max);
    return n < 0 ? 0 : int(n);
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

void TComPort::expect(int bytes)
{
#ifdef Q_OS_UNIX
    bytes = std::clamp(bytes, 1, 255);
    if (!open_ || !serial_->isOpen() || bytes == expected_)
        return;
    // With no inter-byte timer, the system reports the port readable only once `bytes`
    // bytes wait; reads stay non-blocking and take whatever is there.
    termios t{};
    const int fd = int(serial_->handle());
    if (::tcgetattr(fd, &t) != 0)
        return;
    t.c_cc[VMIN] = cc_t(bytes);
    t.c_cc[VTIME] = 0;
    if (::tcsetattr(fd, TCSANOW, &t) == 0)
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
