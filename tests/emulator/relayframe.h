#pragma once
// Byte-level helpers of the relay emulator: its own CRC-16/MODBUS and the length of
// a reply frame read from its header. Kept apart from src/core on purpose, so that
// the emulator checks the tool with code the tool does not share.
#include <QByteArray>
#include <QtGlobal>

namespace relayemu {

constexpr quint8 kSlaveAddress = 10;

// CRC-16/MODBUS: initial 0xFFFF, reflected polynomial 0xA001, no final XOR.
quint16 crc16(const char *data, qsizetype length);
inline quint16 crc16(const QByteArray &bytes) { return crc16(bytes.constData(), bytes.size()); }

// Appends the CRC of `frame`, low byte first, and returns the result.
QByteArray withCrc(QByteArray frame);

// True when the last two bytes are the CRC of the rest (a frame of at least 3 bytes).
bool crcOk(const QByteArray &frame);

// Length of the reply frame that starts at `bytes[0]`, CRC included; 0 while the
// header is still too short to tell, -1 for a function this peer does not frame.
int replyFrameLength(const QByteArray &bytes);

// The request frames the tool sends, built here for the emulator's own tests.
QByteArray readRequest(quint8 function, quint16 start, quint16 count);
QByteArray writeRequest(quint16 start, const QByteArray &data);
QByteArray identificationRequest();

} // namespace relayemu
