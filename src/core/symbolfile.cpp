/*
 * Builds the fixed list of 160 bracketed signal keys and converts between a list of descriptions
 * and the lines of a symbol file. Writing puts each key in front of its description and joins the
 * lines through textfile. Reading lets KeyMatcher scan the raw bytes once, keeping for each key
 * the first line that starts with it and the first keyless line that holds it. Only those lines
 * are then decoded, and importLines runs the same matcher again over the decoded text. rowOfKey
 * maps a key's ASCII text to its row through a hash built once from keys().
 */
#include "core/symbolfile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace symbols {

namespace {

// The order here is the row numbering that every other function uses, so inserting a key shifts
// the rows of all later ones. The groups add up to 15+8+30+6+8+6+2+18+6+1+16+16+4+12+2+2+8 = 160,
// which the assertion checks.
QStringList buildKeys()
{
    QStringList k;
    auto add = [&k](const QString& s) { k << '[' + s + ']'; };
    // Appends the stem followed by each n from `from` to `to` inclusive; with twoDigits, 3 gives
    // "Internal PLC control bit 03".
    auto numbered = [&](const QString& stem, int from, int to, bool twoDigits = false) {
        for (int n = from; n <= to; ++n)
            add(stem + (twoDigits ? QStringLiteral("%1").arg(n, 2, 10, QChar('0')) : QString::number(n)));
    };
    numbered("Field input ", 1, 15);
    numbered("Relay output ", 1, 8);
    for (int t = 1; t <= 6; ++t) {
        add(QStringLiteral("Logic table %1").arg(t));
        for (const char* in : {"A", "B", "C", "D"})
            add(QStringLiteral("Logic table %1 input %2").arg(t).arg(in));
    }
    for (const char* t : {"A", "B"}) {
        add(QStringLiteral("Timer %1").arg(t));
        add(QStringLiteral("Timer %1 start input").arg(t));
        add(QStringLiteral("Timer %1 reset input").arg(t));
    }
    for (const char* c : {"A", "B"}) {
        add(QStringLiteral("Counter %1").arg(c));
        for (const char* in : {"count up input", "count down input", "reset count input"})
            add(QStringLiteral("Counter %1 %2").arg(c, in));
    }
    for (const char* l : {"A", "B"}) {
        add(QStringLiteral("Latch %1").arg(l));
        add(QStringLiteral("Latch %1 set input").arg(l));
        add(QStringLiteral("Latch %1 reset input").arg(l));
    }
    add("Pulse generator");
    add("Pulse generator input");
    for (int c = 1; c <= 2; ++c) {
        add(QStringLiteral("Comparator %1").arg(c));
        for (const char* f : {"input", "high high", "high", "high low", "between", "low high", "low", "low low"})
            add(QStringLiteral("Comparator %1 %2").arg(c).arg(f));
    }
    for (const char* r : {"MMI reset", "External communication reset", "Internal communication reset",
                          "Field input reset", "Minimum load reset", "Reset button"})
        add(r);
    add("RTC");
    numbered("Internal PLC control bit ", 0, 15, true);
    numbered("External PLC control bit ", 0, 15, true);
    numbered("User custom trip ", 1, 4);
    numbered("RTD ", 1, 12);
    numbered("ANAIN ", 1, 2);
    numbered("ANAOUT ", 1, 2);
    numbered("TELECH ", 1, 8);
    Q_ASSERT(k.size() == KeyCount);
    return k;
}

// The keys are ASCII, at most this long, and hold no bracket but their first and last.
constexpr qsizetype MaxKeyLength = 30;

// Matches only exactly: the text must include both brackets and the same case, so "[RTC]" gives
// row 99 and "[rtc]" gives -1.
int rowOfKey(std::string_view text)
{
    // The hash below stores views into these strings, so it relies on this vector never changing
    // after it is built; both are function statics made on the first call.
    static const std::vector<std::string> ascii = [] {
        std::vector<std::string> a;
        for (const QString& k : keys()) {
            Q_ASSERT(k.size() <= MaxKeyLength);
            a.push_back(k.toStdString());
        }
        return a;
    }();
    static const std::unordered_map<std::string_view, int> rows = [] {
        std::unordered_map<std::string_view, int> h;
        for (int r = 0; r < KeyCount; ++r)
            h.emplace(ascii[std::size_t(r)], r);
        return h;
    }();
    const auto it = rows.find(text);
    return it == rows.end() ? -1 : it->second;
}

char16_t unit(QChar c) { return c.unicode(); }
char16_t unit(char c) { return uchar(c); }
qsizetype findBracket(QStringView s, qsizetype from) { return s.indexOf(u'[', from); }
// Searches only the rest of the line from `from`; when `from` equals the size, the search length
// is zero and the result is -1.
qsizetype findBracket(QByteArrayView s, qsizetype from)
{
    const void* at = std::memchr(s.data() + from, '[', std::size_t(s.size() - from));
    return at ? static_cast<const char*>(at) - s.data() : -1;
}

// The row of the key that stands in `line` from `at` (a '['), or -1.
template <typename View>
int keyAt(View line, qsizetype at)
{
    // The key is copied into a char buffer so that one hash lookup serves both QChar and byte
    // lines. The window holds MaxKeyLength characters, so a longer bracketed text, or a line that
    // ends first, finds no ']' and gives -1. A second '[' or any unit of 0x80 or above also gives
    // -1 at once.
    char text[MaxKeyLength];
    text[0] = '[';
    const qsizetype end = std::min(line.size(), at + MaxKeyLength);
    for (qsizetype i = at + 1; i < end; ++i) {
        const char16_t c = unit(line[i]);
        if (c == '[' || c >= 0x80)
            return -1;
        text[i - at] = char(c);
        if (c == ']')
            return rowOfKey(std::string_view(text, std::size_t(i - at + 1)));
    }
    return -1;
}

// Where each key's description stands, found in one pass over the lines.
template <typename View>
class KeyMatcher {
public:
    struct Match {
        View line;
        qsizetype from = -1; // where the description starts; -1: no line
    };

    // Once every key has its own line, later lines change nothing, so they are skipped. A line
    // that starts with a known key is credited to that key only: a later line for the same key is
    // ignored, and the line is not searched for loose keys. A line that starts with '[' but no
    // known key falls through to the loose search.
    void take(View line)
    {
        if (owned_ == KeyCount)
            return;
        if (!line.isEmpty() && unit(line[0]) == '[') {
            if (const int r = keyAt(line, 0); r >= 0) {
                if (own_[r].from < 0) {
                    // The description starts right after the key, so "[RTC]main clock" gives from
                    // 5 and the description "main clock".
                    own_[r] = {line, keys()[r].size()};
                    ++owned_;
                }
                return;
            }
        }
        for (qsizetype at = findBracket(line, 0); at >= 0; at = findBracket(line, at + 1)) {
            const int r = keyAt(line, at);
            if (r >= 0 && loose_[r].from < 0)
                loose_[r] = {line, at + keys()[r].size()};
        }
    }

    // The key's own line, else the first line of no key that holds it.
    const Match& match(int r) const { return own_[r].from >= 0 ? own_[r] : loose_[r]; }

private:
    // own_ holds lines that begin with the key and loose_ lines that only contain it; from -1
    // marks a key with no line yet.
    std::array<Match, KeyCount> own_{}, loose_{};
    int owned_ = 0;
};

} // namespace

const QStringList& keys()
{
    static const QStringList k = buildKeys();
    return k;
}

// A span shorter than KeyCount leaves the bare key on the remaining lines; entries past KeyCount
// are ignored.
QStringList exportLines(std::span<const QString> descriptions)
{
    QStringList lines;
    lines.reserve(KeyCount);
    for (int r = 0; r < KeyCount; ++r)
        lines << keys()[r] + (r < int(descriptions.size()) ? descriptions[r] : QString());
    return lines;
}

// Checks at most KeyCount descriptions and reports only the first one holding a character that
// Windows-1252 cannot hold.
std::optional<QString> unwritable(std::span<const QString> descriptions, const QString& file)
{
    for (std::size_t r = 0; r < descriptions.size() && r < std::size_t(KeyCount); ++r) {
        const QString c = textfile::firstUnwritable(descriptions[r]);
        if (!c.isEmpty())
            return QStringLiteral("The description of %1 holds \"%2\", which a %3 cannot store. "
                                  "Change it in the symbol table, then save again.")
                .arg(keys()[int(r)], c, file);
    }
    return std::nullopt;
}

// A key with no match gets a single space rather than empty text. The result is empty only when no
// line matched any key.
std::optional<std::vector<QString>> importLines(const QStringList& lines)
{
    KeyMatcher<QStringView> matcher;
    for (const QString& line : lines)
        matcher.take(line);
    std::vector<QString> desc(KeyCount);
    bool any = false;
    for (int r = 0; r < KeyCount; ++r) {
        const auto& m = matcher.match(r);
        any = any || m.from >= 0;
        desc[r] = m.from >= 0 ? m.line.sliced(m.from).toString() : QStringLiteral(" ");
    }
    if (!any)
        return std::nullopt;
    return desc;
}

// Matching the raw bytes works for UTF-8 and Windows-1252 alike, because the keys are ASCII and
// keyAt rejects every byte from 0x80 up. One line can be the match of several keys, for example
// its own key and a loose one, so the lines are sorted by where they start and duplicates are
// dropped before decoding.
QStringList keyLines(QByteArrayView text, const textfile::Reader& reader)
{
    KeyMatcher<QByteArrayView> matcher;
    textfile::LineCursor cursor(text);
    for (QByteArrayView line; cursor.next(line);)
        matcher.take(line);
    // The lines are views into `text`, so where they start gives their order.
    std::vector<QByteArrayView> taken;
    for (int r = 0; r < KeyCount; ++r)
        if (const auto& m = matcher.match(r); m.from >= 0)
            taken.push_back(m.line);
    std::sort(taken.begin(), taken.end(), [](QByteArrayView a, QByteArrayView b) { return a.data() < b.data(); });
    taken.erase(std::unique(taken.begin(), taken.end(),
                            [](QByteArrayView a, QByteArrayView b) { return a.data() == b.data(); }),
                taken.end());
    QStringList lines;
    lines.reserve(qsizetype(taken.size()));
    for (QByteArrayView line : taken)
        lines << reader.decode(line);
    return lines;
}

QStringList keyLines(QByteArrayView file)
{
    const textfile::Reader reader(file);
    return keyLines(reader.body(), reader);
}

QByteArray writeFile(std::span<const QString> descriptions)
{
    return textfile::joinLines(exportLines(descriptions));
}

// Gives nothing for a file in which no line holds a key, for example an empty file.
std::optional<std::vector<QString>> readFile(QByteArrayView bytes)
{
    return importLines(keyLines(bytes));
}

} // namespace symbols
