/*
 * Reads and writes a settings file: a first line holding 19, further header lines, one decimal
 * line per byte of the register image, then symbol lines. read refuses the file unless the first
 * line and every byte line are present, decodes the byte lines into the image and passes the rest
 * to symbols::keyLines. write emits the same layout with CR LF endings.
 */
#include "core/settingsfile.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/symbolfile.h"
#include "core/textfile.h"

namespace settingsfile {

namespace {

// A whole number in 32 bits, blanks around it allowed.
std::optional<int32_t> number(QByteArrayView line)
{
    const QByteArrayView t = line.trimmed();
    const char* first = t.data();
    const char* last = first + t.size();
    // Skips a leading '+', which from_chars refuses: " +42 " gives 42, while "", "4x" or a number
    // outside 32 bits gives nothing.
    if (first != last && *first == '+')
        ++first;
    int32_t v = 0;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || first == last)
        return std::nullopt;
    return v;
}

} // namespace

ReadResult read(QByteArrayView bytes)
{
    ReadResult r;
    const textfile::Reader reader(bytes);
    textfile::LineCursor cursor(reader.body());
    QByteArrayView line;
    if (!cursor.next(line)) {
        r.status = ReadResult::Status::NotSettingsFile;
        return r;
    }
    const std::optional<int32_t> id = number(line);
    // The first line must read 19; leading zeros are allowed, as in "00019".
    if (!id || *id != 19) {
        r.status = ReadResult::Status::NotSettingsFile;
        return r;
    }
    // A byte line that is not a number counts only once the file has all its lines.
    int badLine = -1;
    QByteArrayView badText;
    TRegisterImage& image = *r.content.image;
    for (int i = 1; i < MinLines; ++i) {
        // A file that ends early is not a settings file, even when a bad byte line was already
        // seen.
        if (!cursor.next(line)) {
            r.status = ReadResult::Status::NotSettingsFile;
            return r;
        }
        // Header lines after the first are skipped unread, and after a bad byte line the rest are
        // only counted.
        if (i < HeaderLines || badLine >= 0)
            continue;
        const std::optional<int32_t> v = number(line);
        if (!v) {
            badLine = i;
            badText = line;
            continue;
        }
        // Only the low eight bits are kept: 300 gives 44 and -1 gives 255.
        image[i - HeaderLines] = uint8_t(uint32_t(*v) & 0xFFu);
    }
    if (badLine >= 0) {
        r.status = ReadResult::Status::BadByteLine;
        r.line = badLine;
        // The offending text is cut to 40 bytes for the message.
        r.lineText = badText.first(std::min<qsizetype>(badText.size(), 40)).toByteArray();
        return r;
    }
    r.content.symbolLines = symbols::keyLines(cursor.rest(), reader);
    return r;
}

QByteArray write(const TRegisterImage& image, const QStringList& symbolLines)
{
    QByteArray out;
    // A size estimate: 14 header bytes, at most 3 digits plus CR LF per byte, and 40 per symbol
    // line.
    out.reserve(14 + ImageLines * 5 + symbolLines.size() * 40);
    out.append("00019\r\n00001\r\n");
    char buf[8];
    for (std::size_t k = 0; k < TRegisterImage::Size; ++k) {
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, unsigned(image[k]));
        (void)ec;
        out.append(buf, end - buf);
        out.append("\r\n", 2);
    }
    for (const QString& l : symbolLines)
        textfile::appendLine(out, l);
    return out;
}

} // namespace settingsfile
