#include "core/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <array>

namespace textfile {

namespace {

// 0x80-0x9F; the other bytes are the Unicode characters of the same number.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeOne(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (std::size_t i = 0; i < High.size(); ++i)
        if (High[i] == c)
            return char(0x80 + i);
    return '?';
}

} // namespace

QList<QByteArrayView> splitLines(QByteArrayView data)
{
    QList<QByteArrayView> lines;
    const char* p = data.data();
    const qsizetype n = data.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = p[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(QByteArrayView(p + start, i - start));
        if (c == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(QByteArrayView(p + start, n - start));
    return lines;
}

Reader::Reader(QByteArrayView data) : body_(data)
{
    if (data.startsWith("\xEF\xBB\xBF")) {
        utf8_ = true;
        body_ = data.sliced(3);
    }
}

QString Reader::decode(QByteArrayView line) const
{
    return utf8_ ? QString::fromUtf8(line) : fromWindows1252(line);
}

QString fromWindows1252(QByteArrayView bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = uchar(bytes[i]);
        out[i] = QChar(b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char16_t(b));
    }
    return s;
}

QByteArray toWindows1252(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = encodeOne(text[i].unicode());
    return out;
}

void appendLine(QByteArray& out, QStringView text)
{
    for (QChar c : text)
        out.append(encodeOne(c.unicode()));
    out.append("\r\n", 2);
}

QByteArray joinLines(const QStringList& lines)
{
    qsizetype size = 0;
    for (const QString& l : lines)
        size += l.size() + 2;
    QByteArray out;
    out.reserve(size);
    for (const QString& l : lines)
        appendLine(out, l);
    return out;
}

QStringList readLines(QByteArrayView data)
{
    const Reader reader(data);
    QStringList lines;
    for (QByteArrayView l : splitLines(reader.body()))
        lines << reader.decode(l);
    return lines;
}

std::optional<QByteArray> readAll(const QString& path, QString* why)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (why)
            *why = f.errorString();
        return std::nullopt;
    }
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (why)
            *why = f.errorString();
        return std::nullopt;
    }
    return bytes;
}

bool writeAll(const QString& path, const QByteArray& bytes, QString* why)
{
    // Unbuffered, so a short write (a full disk) shows in what write() returns: the flush a
    // buffered file leaves to commit() can fail without commit() saying so.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (why)
            *why = f.errorString();
        f.cancelWriting();
        return false;
    }
    return true;
}

} // namespace textfile
