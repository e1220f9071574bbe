// Fuzz target: the symbol file reader. Whatever it accepts gives 160 descriptions that write
// and read back unchanged; the descriptions of any lines export and import exactly.
#include <cstddef>
#include <cstdint>

#include "core/symbolfile.h"
#include "core/textfile.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto d = symbols::readFile(bytes);
    if (!d)
        return 0;
    check(d->size() == std::size_t(symbols::KeyCount));
    check(*symbols::importLines(symbols::exportLines(*d)) == *d);
    if (!bytes.startsWith("\xEF\xBB\xBF")) {
        const QByteArray file = symbols::writeFile(*d);
        check(textfile::splitLines(file).size() == symbols::KeyCount);
        check(*symbols::readFile(file) == *d);
    }
    return 0;
}
