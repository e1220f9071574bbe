#include "core/symbolfile.h"

#include <QHash>

#include "core/textfile.h"

namespace symbols {

namespace {

QStringList buildKeys()
{
    QStringList k;
    auto add = [&k](const QString& s) { k << '[' + s + ']'; };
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

const QHash<QString, int>& rowOfKey()
{
    static const QHash<QString, int> rows = [] {
        QHash<QString, int> h;
        for (int r = 0; r < KeyCount; ++r)
            h.insert(keys()[r], r);
        return h;
    }();
    return rows;
}

} // namespace

const QStringList& keys()
{
    static const QStringList k = buildKeys();
    return k;
}

QStringList exportLines(std::span<const QString> descriptions)
{
    QStringList lines;
    lines.reserve(KeyCount);
    for (int r = 0; r < KeyCount; ++r)
        lines << keys()[r] + (r < int(descriptions.size()) ? descriptions[r] : QString());
    return lines;
}

std::optional<std::vector<QString>> importLines(const QStringList& lines)
{
    std::vector<QString> desc(KeyCount);
    std::vector<bool> found(KeyCount, false);
    int count = 0;
    // A line that starts with a key is that key's line; no key holds a second ']'.
    for (const QString& line : lines) {
        if (count == KeyCount)
            break;
        if (!line.startsWith('['))
            continue;
        const qsizetype close = line.indexOf(']');
        if (close < 0)
            continue;
        const auto it = rowOfKey().constFind(line.left(close + 1));
        if (it == rowOfKey().constEnd() || found[*it])
            continue;
        found[*it] = true;
        desc[*it] = line.mid(close + 1);
        ++count;
    }
    // A key with no line of its own may still stand further in a line.
    for (int r = 0; r < KeyCount && count < KeyCount; ++r) {
        if (found[r])
            continue;
        const QString& key = keys()[r];
        for (const QString& line : lines) {
            const qsizetype at = line.indexOf(key);
            if (at >= 0) {
                found[r] = true;
                desc[r] = line.mid(at + key.size());
                ++count;
                break;
            }
        }
    }
    if (count == 0)
        return std::nullopt;
    for (int r = 0; r < KeyCount; ++r)
        if (!found[r])
            desc[r] = QStringLiteral(" ");
    return desc;
}

QByteArray writeFile(std::span<const QString> descriptions)
{
    return textfile::joinLines(exportLines(descriptions));
}

std::optional<std::vector<QString>> readFile(QByteArrayView bytes)
{
    return importLines(textfile::readLines(bytes));
}

} // namespace symbols
