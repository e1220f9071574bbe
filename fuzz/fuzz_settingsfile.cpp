// Fuzz target: the settings file reader. The first input byte picks how the rest is used:
//   bit 0 clear  the rest is the whole file (short or odd files, line ends, signatures)
//   bit 0 set    the rest is spliced into an otherwise sound file of 65,538 lines plus symbol
//                lines, at its start (bit 1 clear: header and first bytes) or at its end
//                (bit 1 set: last bytes and the symbol lines), so the byte lines are reached
// Whatever the reader accepts must write back and read again to the same image and lines.
#include <cstddef>
#include <cstdint>

#include "core/settingsfile.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

const QByteArray& filler()
{
    static const QByteArray f = [] {
        QByteArray b;
        for (int i = 0; i < settingsfile::MinLines + 4; ++i)
            b += QByteArray::number(i % 300) + "\r\n";
        return b;
    }();
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    QByteArray file;
    if (!(data[0] & 1))
        file = rest;
    else if (!(data[0] & 2))
        file = rest + "\r\n" + filler();
    else
        file = "00019\r\n00001\r\n" + filler().left(filler().size() - 40) + rest;

    const settingsfile::ReadResult r = settingsfile::read(file);
    if (!r.ok()) {
        if (r.status == settingsfile::ReadResult::Status::BadByteLine)
            check(r.line >= settingsfile::HeaderLines && r.line < settingsfile::MinLines && r.lineText.size() <= 40);
        return 0;
    }
    check(r.content.image != nullptr);
    const QByteArray again = settingsfile::write(*r.content.image, r.content.symbolLines);
    const settingsfile::ReadResult back = settingsfile::read(again);
    check(back.ok());
    check(back.content.image->bytes == r.content.image->bytes);
    // Lines read as UTF-8 (a file with a signature) may hold characters the 8-bit set lacks.
    if (!file.startsWith("\xEF\xBB\xBF"))
        check(back.content.symbolLines == r.content.symbolLines);
    return 0;
}
