#pragma once
// Text files as the tool reads and writes them: one 8-bit character set (Windows-1252, with
// the five bytes it leaves undefined passed through as the control characters of the same
// number, so every byte reads and writes back unchanged), lines ended by CR LF. Reading takes
// CR LF, LF or a lone CR as a line end, and a file that starts with a UTF-8 signature as UTF-8.
// Files are written whole through a temporary file, so a failed write leaves the old one.
// No file the tool reads comes near `MaxReadSize`; a larger one is refused before it is read.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace textfile {

// A settings file is about 200 KB, a symbol or sequence file far less.
constexpr qint64 MaxReadSize = qint64(64) << 20;

// Walks the lines of a file's bytes one at a time; a line end after the last line adds no
// empty line.
class LineCursor {
public:
    explicit LineCursor(QByteArrayView data) : data_(data) {}
    // The next line, without its line end; false after the last one.
    bool next(QByteArrayView& line);
    // The bytes after the lines taken so far.
    QByteArrayView rest() const { return data_.sliced(pos_); }

private:
    QByteArrayView data_;
    qsizetype pos_ = 0;
};

// The lines of a file's bytes; a line end after the last line adds no empty line.
QList<QByteArrayView> splitLines(QByteArrayView data);

// How the characters of a file's lines read.
class Reader {
public:
    // Looks at the file's start: with a UTF-8 signature the lines read as UTF-8 and
    // `body()` leaves the signature out.
    explicit Reader(QByteArrayView data);
    QByteArrayView body() const { return body_; }
    QString decode(QByteArrayView line) const;

private:
    QByteArrayView body_;
    bool utf8_ = false;
};

// Windows-1252 (see above); a character it cannot hold becomes '?'.
// Whether a line of a file holds the character as itself and a user may type it: printable
// Windows-1252, no control character.
bool storable(char16_t c);
QString fromWindows1252(QByteArrayView bytes);
QByteArray toWindows1252(QStringView text);
// The first character of `text` that Windows-1252 cannot hold (it would be written as '?'),
// a surrogate pair whole; an empty string when the text writes back as it stands.
QString firstUnwritable(QStringView text);
// Appends text then CR LF.
void appendLine(QByteArray& out, QStringView text);
QByteArray joinLines(const QStringList& lines);
// Every line of a file's bytes, as its characters read.
QStringList readLines(QByteArrayView data);

// The whole file, or nothing with the reason in `why`: the system's, or that the file is
// larger than `MaxReadSize`, found before anything is read.
std::optional<QByteArray> readAll(const QString& path, QString* why);
// Replaces the file only once every byte is written; on failure the old file stays whole.
bool writeAll(const QString& path, const QByteArray& bytes, QString* why);

} // namespace textfile
