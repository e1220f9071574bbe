#include "support/settingchecks.h"

#include <QSet>
#include <map>

#include "widgets/controls.h"

QStringList byteReaderProblems(std::span<const SettingDef> rows, std::span<const ByteRange> unread,
                               std::span<const ByteRange> ranges)
{
    std::map<int, QStringList> readers;
    QSet<int> bitWords, packedBytes;
    QStringList problems;
    for (const SettingDef& d : rows) {
        // RTD levels are decoded by their channel's type rule, not by the row's idiom; they
        // read their byte all the same.
        if ((d.flags & SettingFlag::LayoutOnly)
            || ((d.flags & SettingFlag::CompileOnly) && !(d.flags & SettingFlag::SensorLevel)))
            continue;
        if (d.kind == SettingKind::Check || d.kind == SettingKind::BitCombo) {
            if (!bitWords.contains(d.offset)) {
                bitWords.insert(d.offset);
                readers[d.offset] << QStringLiteral("word@%1").arg(d.offset);
                readers[d.offset + 1] << QStringLiteral("word@%1").arg(d.offset);
            }
        } else if (d.kind == SettingKind::Code2) {
            if (!packedBytes.contains(d.offset)) {
                packedBytes.insert(d.offset);
                for (int i = 0; i < int(d.readWidth); ++i)
                    readers[d.offset + i] << QStringLiteral("packed@%1").arg(d.offset);
            }
        } else {
            const int n = d.kind == SettingKind::Text ? d.length : int(d.readWidth);
            if (n <= 0)
                problems << QStringLiteral("%1 reads no bytes").arg(d.name);
            for (int i = 0; i < n; ++i)
                readers[d.offset + i] << QString::fromLatin1(d.name);
        }
    }
    for (const ByteRange& r : unread)
        for (int b = r.first; b <= r.last; ++b)
            readers[b] << QStringLiteral("unread");

    QSet<int> inGroup;
    for (const ByteRange& r : ranges)
        for (int b = r.first; b <= r.last; ++b)
            inGroup.insert(b);
    for (int b : inGroup)
        if (readers[b].size() != 1)
            problems << QStringLiteral("byte %1: %2").arg(b).arg(readers[b].isEmpty() ? "nobody" : readers[b].join(", "));
    for (const auto& [b, who] : readers)
        if (!who.isEmpty() && !inGroup.contains(b))
            problems << QStringLiteral("byte %1 outside the group: %2").arg(b).arg(who.join(", "));
    return problems;
}

QString shownText(QWidget* w)
{
    if (auto* e = qobject_cast<TSpinEdit*>(w))
        return e->text();
    if (auto* c = qobject_cast<TComboBox*>(w))
        return c->currentIndex() < 0 ? QStringLiteral("<none>") : c->currentText();
    if (auto* r = qobject_cast<TRadioGroup*>(w))
        return r->ItemIndex() < 0 ? QStringLiteral("<none>") : r->items().value(r->ItemIndex());
    if (auto* c = qobject_cast<TCheckBox*>(w))
        return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return QStringLiteral("<unknown control>");
}
