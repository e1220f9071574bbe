/*
 * Implements the text-file layer: splitting raw bytes into lines, converting Windows-1252 both
 * ways through the 32-entry High table, detecting a UTF-8 signature, and reading and writing whole
 * files with a size limit. Reader decides the encoding once from the first bytes, and decode
 * applies it to each line taken from body(), so lines must come from body() and not from the raw
 * data. encodeOne is the single encoding rule, and storable, firstUnwritable, toWindows1252 and
 * appendLine all go through it.
 */
#include "core/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <array>

#include "core/relaytext.h"

namespace textfile {

namespace {

// 0x80-0x9F; the other bytes are the Unicode characters of the same number.
constexpr std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Characters below 0x80 and from 0xA0 to 0xFF become the byte of the same number. Any other
// character is searched for in High, so U+20AC gives 0x80 and U+2013 gives 0x96. The five
// undefined slots hold their own code points, so 0x81 round-trips. Anything else, including either
// half of a surrogate pair, becomes '?'.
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

// A line stops at CR or LF, and CR followed by LF counts as one line end. So "a\r\nb" gives "a"
// and "b", while "a\n\rb" gives "a", "" and "b".
bool LineCursor::next(QByteArrayView& line)
{
    const char* p = data_.data();
    const qsizetype n = data_.size();
    if (pos_ >= n)
        return false;
    qsizetype i = pos_;
    while (i < n && p[i] != '\r' && p[i] != '\n')
        ++i;
    line = QByteArrayView(p + pos_, i - pos_);
    if (i + 1 < n && p[i] == '\r' && p[i + 1] == '\n')
        ++i;
    // When the last line has no line end, i equals n and pos_ stays at n, so the next call returns
    // false.
    pos_ = std::min(i + 1, n);
    return true;
}

QList<QByteArrayView> splitLines(QByteArrayView data)
{
    QList<QByteArrayView> lines;
    LineCursor cursor(data);
    for (QByteArrayView line; cursor.next(line);)
        lines.append(line);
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

bool storable(char16_t c)
{
    // Above U+00FF only the characters of 0x80-0x9F; the bytes of that range it leaves
    // undefined read as control characters.
    return relaytext::storable(c) || (c > 0xFF && encodeOne(c) != '?');
}

QString fromWindows1252(QByteArrayView bytes)
{
    // Each byte maps to exactly one UTF-16 unit, so the output has the same length as the input.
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

QString firstUnwritable(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A literal '?' is written as itself, so only characters that encodeOne would replace are
        // reported.
        if (c == u'?' || encodeOne(c) != '?')
            continue;
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        return text.sliced(i, pair ? 2 : 1).toString();
    }
    return {};
}

void appendLine(QByteArray& out, QStringView text)
{
    for (QChar c : text)
        out.append(encodeOne(c.unicode()));
    out.append("\r\n", 2);
}

// Reserves two extra bytes per line for CR LF and one byte per UTF-16 unit, which is exactly what
// appendLine writes.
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
    const QString tooLarge =
        QStringLiteral("The file is larger than %1 MB, far larger than any settings, symbol or sequence file: it is "
                       "not one of them, and it is not read.")
            .arg(MaxReadSize >> 20);
    // A device that tells no size (a pipe) is read up to one byte past the limit.
    const bool sized = !f.isSequential();
    if (sized && f.size() > MaxReadSize) {
        if (why)
            *why = tooLarge;
        return std::nullopt;
    }
    // A sequential device is read to one byte past the limit, so an oversized stream shows up as
    // larger than MaxReadSize.
    QByteArray bytes = sized ? f.readAll() : f.read(MaxReadSize + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() > MaxReadSize) {
        if (why)
            *why = f.error() != QFileDevice::NoError ? f.errorString() : tooLarge;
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
        // Discards the temporary file, so the existing target is left untouched.
        f.cancelWriting();
        return false;
    }
    return true;
}

} // namespace textfile
