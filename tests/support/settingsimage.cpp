#include "support/settingsimage.h"

#include <QHash>
#include <QRandomGenerator>
#include <map>

#include "core/lookuptable.h"
#include "core/settingstable.h"
#include "settings/compiler.h"

bool inProtectionRanges(int byte) { return (byte >= 0 && byte <= 471) || (byte >= 12016 && byte <= 12155); }

static void put(TRegisterImage& img, int off, Width w, quint64 v)
{
    for (int i = 0; i < int(w); ++i)
        img.setU8(std::size_t(off + i), quint8(v >> (8 * i)));
}

// Codes whose name stands once in its column, letter case ignored: a picker shows exactly
// that code's name, and the name leads back to the code.
static std::vector<int> uniqueCodes(const LookupTable& names, int column, int bound)
{
    QHash<QString, int> count;
    for (int code = 0; code < 32768; ++code)
        if (!names.name(column, code).isEmpty())
            ++count[names.name(column, code).toCaseFolded()];
    std::vector<int> out;
    for (int code = 0; code < bound; ++code) {
        const QString& n = names.name(column, code);
        if (!n.isEmpty() && count.value(n.toCaseFolded()) == 1)
            out.push_back(code);
    }
    return out;
}

// Random bytes over a group's ranges, then every row given an in-range value; the expected
// image applies what the compiler documents for the rows and the group's extras.
static ProtectionImage randomImage(quint32 seed, const LookupTable& names, bool unlistedCodes,
                                   std::span<const SettingDef> rows, bool (*inRange)(int),
                                   std::span<const compile::Extra> extras)
{
    ProtectionImage p;
    QRandomGenerator rng(seed);
    for (int b = 0; b < int(TRegisterImage::Size); ++b)
        if (inRange(b))
            p.read.setU8(std::size_t(b), quint8(rng.bounded(256)));

    for (const SettingDef& d : rows) {
        if (d.flags & (SettingFlag::LayoutOnly | SettingFlag::DecodeOnly | SettingFlag::CompileOnly))
            continue;
        switch (d.kind) {
        case SettingKind::Spin: {
            const qint64 step = d.increment ? d.increment : 1;
            qint64 first = d.min;
            if (first % step)
                first += step - ((first % step) + step) % step;
            const qint64 choices = (qint64(d.max) - first) / step + 1;
            const qint64 v = first + step * qint64(rng.bounded(quint64(choices)));
            put(p.read, d.offset, d.readWidth, quint64(v));
            break;
        }
        case SettingKind::Combo:
        case SettingKind::Radio:
            put(p.read, d.offset, d.readWidth, rng.bounded(quint32(d.items.size())));
            break;
        case SettingKind::Code2: {
            quint8 b = p.read.u8(d.offset);
            b = quint8((b & ~(3u << d.bit)) | (rng.bounded(quint32(d.items.size())) << d.bit));
            p.read.setU8(d.offset, b);
            break;
        }
        case SettingKind::Signal:
        case SettingKind::Lookup: {
            const int column = d.lookupColumn ? d.lookupColumn : int(LookUpColInpSig);
            const int bound = d.readWidth == Width::Byte ? 256 : 32768;
            const std::vector<int> codes = uniqueCodes(names, column, bound);
            quint32 code = codes.empty() ? 0 : quint32(codes[rng.bounded(quint32(codes.size()))]);
            if (unlistedCodes && rng.bounded(4) == 0) {
                do
                    code = rng.bounded(quint32(bound));
                while (!names.name(column, int(code)).isEmpty());
                p.unlisted.push_back(d.offset);
            }
            if (d.kind == SettingKind::Signal && rng.bounded(2))
                code |= 0x8000u;
            // A word without invert box whose bit 15 is set is a code of its own.
            if (d.kind == SettingKind::Lookup && unlistedCodes && bound > 256 && rng.bounded(2)) {
                code |= 0x8000u;
                p.unlisted.push_back(d.offset);
            }
            put(p.read, d.offset, d.readWidth, code);
            break;
        }
        default:
            break;
        }
    }

    p.expected = p.read;
    // A value read as a byte and stored as a word comes back with a high byte of 0.
    std::map<int, quint16> boxed; // word offset -> bits that have a control
    for (const SettingDef& d : rows) {
        if (d.flags & (SettingFlag::LayoutOnly | SettingFlag::DecodeOnly))
            continue;
        if (d.kind == SettingKind::Check || d.kind == SettingKind::BitCombo) {
            boxed[d.offset] |= quint16(1u << d.bit);
            continue;
        }
        for (int i = int(d.readWidth); i < int(d.storeWidth); ++i)
            p.expected.setU8(std::size_t(d.offset + i), 0);
    }
    std::map<int, quint32> fixed;
    for (const compile::Extra& e : extras) {
        if (e.kind == compile::Extra::Kind::FixedBits)
            fixed[e.offset] = e.value;
        else if (e.kind == compile::Extra::Kind::Constant)
            put(p.expected, e.offset, Width(e.length), e.value);
    }
    for (const auto& [off, mask] : boxed)
        p.expected.setU16(std::size_t(off), quint16((p.read.u16(std::size_t(off)) & mask) | fixed[off]));
    return p;
}

ProtectionImage randomProtectionImage(quint32 seed, const LookupTable& names, bool unlistedCodes)
{
    return randomImage(seed, names, unlistedCodes, protectionSettings(), inProtectionRanges,
                       compile::protectionExtras());
}

bool inLogicRange(int byte) { return byte >= 2000 && byte <= 2223; }

ProtectionImage randomLogicImage(quint32 seed, const LookupTable& names, bool unlistedCodes)
{
    ProtectionImage p = randomImage(seed, names, unlistedCodes, logicSettings(), inLogicRange, {});
    for (const ByteRange& r : logicUnreadBytes())
        for (int b = r.first; b <= r.last; ++b) {
            p.read.setU8(std::size_t(b), 0);
            p.expected.setU8(std::size_t(b), 0);
        }
    return p;
}
