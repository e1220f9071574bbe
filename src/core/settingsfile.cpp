#include "core/settingsfile.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "core/textfile.h"

namespace settingsfile {

namespace {

// A whole number in 32 bits, blanks around it allowed.
std::optional<int32_t> number(QByteArrayView line)
{
    const QByteArrayView t = line.trimmed();
    const char* first = t.data();
    const char* last = first + t.size();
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
    const QList<QByteArrayView> lines = textfile::splitLines(reader.body());
    if (lines.size() < MinLines) {
        r.status = ReadResult::Status::NotSettingsFile;
        return r;
    }
    const std::optional<int32_t> id = number(lines[0]);
    if (!id || *id != 19) {
        r.status = ReadResult::Status::NotSettingsFile;
        return r;
    }
    TRegisterImage& image = *r.content.image;
    for (int k = 0; k < ImageLines; ++k) {
        const QByteArrayView line = lines[HeaderLines + k];
        const std::optional<int32_t> v = number(line);
        if (!v) {
            r.status = ReadResult::Status::BadByteLine;
            r.line = HeaderLines + k;
            r.lineText = line.first(std::min<qsizetype>(line.size(), 40)).toByteArray();
            return r;
        }
        image[k] = uint8_t(uint32_t(*v) & 0xFFu);
    }
    r.content.symbolLines.reserve(lines.size() - MinLines);
    for (qsizetype i = MinLines; i < lines.size(); ++i)
        r.content.symbolLines << reader.decode(lines[i]);
    return r;
}

QByteArray write(const TRegisterImage& image, const QStringList& symbolLines)
{
    QByteArray out;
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
