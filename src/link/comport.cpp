#include "link/comport.h"

#include <QSerialPort>

TComPort::TComPort(QObject* parent) : QObject(parent), serial_(new QSerialPort(this))
{
    serial_->setObjectName("ComPort1");
    connect(serial_, &QSerialPort::readyRead, this, &TComPort::RxChar);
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
    serial_->setPortName(port_);
    serial_->setBaudRate(QSerialPort::Baud19200);
    serial_->setDataBits(QSerialPort::Data8);
    serial_->setParity(QSerialPort::NoParity);
    serial_->setStopBits(QSerialPort::OneStop);
    serial_->setFlowControl(QSerialPort::NoFlowControl);
    if (!serial_->open(QIODevice::ReadWrite)) {
        error_ = serial_->errorString();
        serial_->clearError();
        return false;
    }
    // DTR and RTS are held off; a line without modem controls (a pseudo-terminal, some
    // adapters) refuses the request, which changes nothing for the link.
    serial_->setDataTerminalReady(false);
    serial_->setRequestToSend(false);
    serial_->clearError();
    serial_->clear();
    open_ = true;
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

qint64 TComPort::bytesWaiting() const { return open_ && serial_->isOpen() ? serial_->bytesAvailable() : 0; }

void TComPort::onError(int error)
{
    switch (QSerialPort::SerialPortError(error)) {
    case QSerialPort::ResourceError:
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
        // The line is gone or unusable: the link closes through the normal close path.
        if (open_ && !closing_) {
            const QString reason = serial_->errorString();
            serial_->clearError();
            emit LineFailed(reason);
        }
        break;
    default:
        // Open failures are reported by setConnected; refused modem-control requests and
        // time-outs of the port itself do not concern the link.
        break;
    }
}
