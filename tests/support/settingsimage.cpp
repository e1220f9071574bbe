#include "support/settingsimage.h"

#include <QHash>
#include <QRandomGenerator>
#include <map>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/expansionsettings.h"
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

// Gives every row that is decoded and compiled an in-range value: spin values on their
// increment, list indexes within the items, signal codes of names that stand once in their
// list (with `unlisted`, about one word in four a code the list lacks).
static void seedRows(std::span<const SettingDef> rows, TRegisterImage& img, QRandomGenerator& rng,
                     const LookupTable& names, bool unlistedCodes, std::vector<int>* unlisted)
{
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
            put(img, d.offset, d.readWidth, quint64(v));
            break;
        }
        case SettingKind::Combo:
        case SettingKind::Radio:
            put(img, d.offset, d.readWidth, rng.bounded(quint32(d.items.size())));
            break;
        case SettingKind::Code2: {
            quint32 b = d.readWidth == Width::Word ? img.u16(d.offset) : img.u8(d.offset);
            b = (b & ~(3u << d.bit)) | (rng.bounded(quint32(d.items.size())) << d.bit);
            put(img, d.offset, d.readWidth, b);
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
                unlisted->push_back(d.offset);
            }
            if (d.kind == SettingKind::Signal && rng.bounded(2))
                code |= 0x8000u;
            // A word without invert box whose bit 15 is set is a code of its own.
            if (d.kind == SettingKind::Lookup && unlistedCodes && bound > 256 && rng.bounded(2)) {
                code |= 0x8000u;
                unlisted->push_back(d.offset);
            }
            put(img, d.offset, d.readWidth, code);
            break;
        }
        default:
            break;
        }
    }
}

// A value read as a byte and stored as a word comes back with a high byte of 0.
static void zeroWidenedBytes(std::span<const SettingDef> rows, TRegisterImage& expected)
{
    // Packed 2-bit fields: the bits of no field are written as 0.
    std::map<int, quint32> fields;
    for (const SettingDef& d : rows)
        if (d.kind == SettingKind::Code2)
            fields[d.offset] |= 3u << d.bit;
    for (const auto& [off, mask] : fields)
        expected.setU8(std::size_t(off), quint8(expected.u8(std::size_t(off)) & mask));
    for (const SettingDef& d : rows)
        if (!(d.flags & (SettingFlag::LayoutOnly | SettingFlag::DecodeOnly)) && d.kind != SettingKind::Check
            && d.kind != SettingKind::BitCombo)
            for (int i = int(d.readWidth); i < int(d.storeWidth); ++i)
                expected.setU8(std::size_t(d.offset + i), 0);
}

// Random bytes over a group's ranges, then an in-range value for each of its rows.
static ProtectionImage seededImage(QRandomGenerator& rng, std::span<const SettingDef> rows, bool (*inRanges)(int),
                                   const LookupTable& names, bool unlistedCodes)
{
    ProtectionImage p;
    for (int b = 0; b < int(TRegisterImage::Size); ++b)
        if (inRanges(b))
            p.read.setU8(std::size_t(b), quint8(rng.bounded(256)));
    seedRows(rows, p.read, rng, names, unlistedCodes, &p.unlisted);
    return p;
}

// Random bytes over a group's ranges, then every row given an in-range value; the expected
// image applies what the compiler documents for the rows and the group's extras.
static ProtectionImage randomImage(quint32 seed, const LookupTable& names, bool unlistedCodes,
                                   std::span<const SettingDef> rows, bool (*inRanges)(int),
                                   std::span<const compile::Extra> extras)
{
    QRandomGenerator rng(seed);
    ProtectionImage p = seededImage(rng, rows, inRanges, names, unlistedCodes);
    p.expected = p.read;
    zeroWidenedBytes(rows, p.expected);
    std::map<int, quint16> boxed; // word offset -> bits that have a control
    for (const SettingDef& d : rows)
        if (!(d.flags & (SettingFlag::LayoutOnly | SettingFlag::DecodeOnly))
            && (d.kind == SettingKind::Check || d.kind == SettingKind::BitCombo))
            boxed[d.offset] |= quint16(1u << d.bit);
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

bool inExpansionRanges(int byte)
{
    for (const SettingGroupBytes& g : expansionGroups())
        if (byte >= g.range.first && byte <= g.range.last)
            return true;
    return false;
}

ProtectionImage randomExpansionImage(quint32 seed, const LookupTable& names, bool unlistedCodes)
{
    QRandomGenerator rng(seed);
    ProtectionImage p = seededImage(rng, expansionSettings(), inExpansionRanges, names, unlistedCodes);
    // RTD levels: a byte the channel's type takes (every byte up to 250 is one).
    for (int n = 1; n <= rtd::Channels; ++n)
        for (rtd::Level l : rtd::Levels)
            p.read.setU8(std::size_t(rtd::levelOffset(n, l)), quint8(rng.bounded(251)));

    p.expected = p.read;
    zeroWidenedBytes(expansionSettings(), p.expected);
    // Bytes no row writes stay as the write image held them: 0.
    for (const SettingGroupBytes& g : expansionGroups())
        for (const ByteRange& r : g.unread)
            for (int b = r.first; b <= r.last; ++b)
                p.expected.setU8(std::size_t(b), 0);
    // A thermistor uses one side only: PTC lows go back as 0, NTC highs as 2500 ohm.
    for (int n = 1; n <= rtd::Channels; ++n) {
        const int type = int(n <= 4 ? p.read.u8(6000) >> (2 * (n - 1)) : p.read.u16(6002) >> (2 * (n - 5))) & 3;
        for (rtd::Level l : rtd::Levels) {
            int forced = 0;
            if (rtd::typeRule(type).forced(l, &forced))
                p.expected.setU8(std::size_t(rtd::levelOffset(n, l)), quint8(rtd::levelByte(type, forced)));
        }
    }
    return p;
}

QStringList compilePass()
{
    return SettingsCompiler::of(FrmMain)
        ->run(FrmDataHandler->ModbusFuncRx0x10, FrmDataHandler->ModbusFuncRx0x03, FrmDataHandler->lookUp())
        .lines;
}
