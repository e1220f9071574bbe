// The settings rows as tables, group by group (protection, logic, starter, RTD, analog module, I/O
// module): every byte of a group's read blocks is read by exactly one row (or one bit word or
// packed field) or is listed as unread, names are unique, and each row holds what decoding
// and compiling need.
#include <QSet>
#include <QTest>
#include <map>
#include <vector>

#include "core/expansionsettings.h"
#include "core/settingstable.h"
#include "support/settingchecks.h"

namespace {

// RTD levels are decoded by their channel's type rule, not by the row's idiom; they read
// their byte all the same.
bool readsBytes(const SettingDef& d)
{
    return !(d.flags & SettingFlag::LayoutOnly)
        && (!(d.flags & SettingFlag::CompileOnly) || (d.flags & SettingFlag::SensorLevel));
}

struct Group {
    std::span<const SettingDef> rows;
    std::vector<ByteRange> ranges;
    std::span<const ByteRange> unread;
};

Group groupNamed(const QString& name)
{
    if (name == "protection") {
        const auto r = protectionGroupRanges();
        return {protectionSettings(), {r.begin(), r.end()}, protectionUnreadBytes()};
    }
    if (name == "logic") {
        const auto r = logicGroupRanges();
        return {logicSettings(), {r.begin(), r.end()}, logicUnreadBytes()};
    }
    for (const SettingGroupBytes& g : expansionGroups())
        if (name == QLatin1String(g.name))
            return {g.rows(), {g.range}, g.unread};
    return {};
}

void groupColumn()
{
    QTest::addColumn<QString>("group");
    QTest::newRow("protection") << QStringLiteral("protection");
    QTest::newRow("logic") << QStringLiteral("logic");
    for (const SettingGroupBytes& g : expansionGroups())
        QTest::newRow(g.name) << QString::fromLatin1(g.name);
}

bool isBitRow(const SettingDef& d) { return d.kind == SettingKind::Check || d.kind == SettingKind::BitCombo; }

} // namespace

class TestProtSettings : public QObject {
    Q_OBJECT
private slots:
    void rowsAndUnreadBytesCoverTheGroupExactlyOnce_data() { groupColumn(); }
    void rowsAndUnreadBytesCoverTheGroupExactlyOnce()
    {
        QFETCH(QString, group);
        const Group g = groupNamed(group);
        QVERIFY(!g.rows.empty());
        const QStringList problems = byteReaderProblems(g.rows, g.unread, g.ranges);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void namesAreUniqueAndBitsNamedOnce()
    {
        QSet<QString> names;
        QSet<QPair<int, int>> bits;
        std::vector<SettingDef> all = protectionSettings();
        all.insert(all.end(), logicSettings().begin(), logicSettings().end());
        all.insert(all.end(), expansionSettings().begin(), expansionSettings().end());
        for (const SettingDef& d : all) {
            QVERIFY2(d.name && *d.name, "row without a name");
            QVERIFY2(!names.contains(d.name), d.name);
            names.insert(d.name);
            if (d.invertName) {
                QVERIFY2(!names.contains(d.invertName), d.invertName);
                names.insert(d.invertName);
            }
            QVERIFY2(d.page && QByteArray(d.page).startsWith("pan"), d.name);
            if (isBitRow(d) && readsBytes(d)) {
                const QPair<int, int> key(d.offset, d.bit);
                QVERIFY2(!bits.contains(key), d.name);
                bits.insert(key);
            }
        }
    }

    void rowsHoldWhatDecodingAndCompilingNeed_data() { groupColumn(); }
    void rowsHoldWhatDecodingAndCompilingNeed()
    {
        QFETCH(QString, group);
        for (const SettingDef& d : groupNamed(group).rows) {
            const QByteArray name(d.name);
            if (d.flags & SettingFlag::LayoutOnly)
                continue;
            switch (d.kind) {
            case SettingKind::Spin:
                QVERIFY2(d.min < d.max, name);
                QVERIFY2(d.readWidth != Width::None && int(d.storeWidth) >= int(d.readWidth), name);
                // A word or double word starts a register.
                QVERIFY2(d.readWidth == Width::Byte || d.offset % 2 == 0, name);
                QVERIFY2(d.storeWidth == Width::Byte || d.offset % 2 == 0, name);
                // The range fits the bytes read (an unsigned field never reads below 0; an
                // RTD level's byte is mapped by its sensor type).
                if (!(d.flags & (SettingFlag::Signed | SettingFlag::SensorLevel))) {
                    QVERIFY2(d.min >= 0, name);
                    QVERIFY2(d.readWidth == Width::DWord || d.max < (int64_t(1) << (8 * int(d.readWidth))), name);
                }
                QVERIFY2(d.message, name);
                QVERIFY2(d.increment == 0 || d.message2, name);
                break;
            case SettingKind::Combo:
            case SettingKind::Radio:
            case SettingKind::Code2:
                QVERIFY2(!d.items.empty(), name);
                QVERIFY2(d.fallback >= 0 && d.fallback < int(d.items.size()), name);
                QVERIFY2(d.message, name);
                if (d.kind == SettingKind::Code2)
                    QVERIFY2(d.bit >= 0 && d.bit <= 8 * int(d.readWidth) - 2 && d.bit % 2 == 0, name);
                break;
            case SettingKind::Check:
            case SettingKind::BitCombo:
                QVERIFY2(d.bit >= 0 && d.bit <= 15 && d.offset % 2 == 0, name);
                QVERIFY2(d.kind == SettingKind::Check || d.items.size() == 2, name);
                break;
            case SettingKind::Signal:
            case SettingKind::Lookup:
                QVERIFY2(d.lookupColumn >= 1 && d.lookupColumn <= 6, name);
                QVERIFY2(d.readWidth == Width::Byte || d.offset % 2 == 0, name);
                QVERIFY2(d.message && d.message2, name);
                break;
            case SettingKind::Text:
                QVERIFY2(d.length > 0, name);
                break;
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestProtSettings)
#include "tst_protsettings.moc"
