#include "relayframe.h"

namespace relayemu {

quint16 crc16(const char *data, qsizetype length)
{
    quint16 crc = 0xFFFF;
    for (qsizetype i = 0; i < length; ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1u) ? quint16((crc >> 1) ^ 0xA001u) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray withCrc(QByteArray frame)
{
    const quint16 crc = crc16(frame);
    frame.append(char(crc & 0xFF));
    frame.append(char(crc >> 8));
    return frame;
}

bool crcOk(const QByteArray &frame)
{
    return frame.size() >= 3 && crc16(frame) == 0;
}

int replyFrameLength(const QByteArray &bytes)
{
    if (bytes.size() < 2)
        return 0;
    const quint8 function = quint8(bytes[1]);
    if (function & 0x80)
        return 5;                                   // address, function, exception code, CRC
    switch (function) {
    case 0x01: case 0x02: case 0x03: case 0x04:
        return bytes.size() < 3 ? 0 : 5 + quint8(bytes[2]);
    case 0x05: case 0x06: case 0x0F: case 0x10:
        return 8;
    case 0x2B: {
        // address, function, MEI type, id code, conformity, more follows, next id,
        // object count, then per object: id, length, text; then the CRC.
        if (bytes.size() < 8)
            return 0;
        const int objects = quint8(bytes[7]);
        int pos = 8;
        for (int i = 0; i < objects; ++i) {
            if (bytes.size() < pos + 2)
                return 0;
            pos += 2 + quint8(bytes[pos + 1]);
        }
        return pos + 2;
    }
    default:
        return -1;
    }
}

QByteArray readRequest(quint8 function, quint16 start, quint16 count)
{
    QByteArray f;
    f.append(char(kSlaveAddress));
    f.append(char(function));
    f.append(char(start >> 8));
    f.append(char(start & 0xFF));
    f.append(char(count >> 8));
    f.append(char(count & 0xFF));
    return withCrc(f);
}

QByteArray writeRequest(quint16 start, const QByteArray &data)
{
    const quint16 count = quint16(data.size() / 2);
    QByteArray f;
    f.append(char(kSlaveAddress));
    f.append(char(0x10));
    f.append(char(start >> 8));
    f.append(char(start & 0xFF));
    f.append(char(count >> 8));
    f.append(char(count & 0xFF));
    f.append(char(data.size()));
    f.append(data);
    return withCrc(f);
}

QByteArray identificationRequest()
{
    return withCrc(QByteArray::fromHex("0a2b0e0100"));
}

} // namespace relayemu
