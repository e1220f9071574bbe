#pragma once
// The 160 signal keys of the symbol table and the symbol file: one line per key, the key
// followed directly by its description. The same lines close every settings file.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace symbols {

constexpr int KeyCount = 160;

// The keys in their fixed row order, "[Field input 1]" to "[TELECH 8]".
const QStringList& keys();

// One line per key, in row order: the key, then its description.
QStringList exportLines(std::span<const QString> descriptions);

// The descriptions the lines give, one per key. A key's line is the first line that starts
// with the key; failing that, the first line that holds it anywhere, whose text after the key
// is taken. A key without a line gets one blank. Nothing when no line holds any key.
std::optional<std::vector<QString>> importLines(const QStringList& lines);

// A symbol file's bytes, and back.
QByteArray writeFile(std::span<const QString> descriptions);
std::optional<std::vector<QString>> readFile(QByteArrayView bytes);

} // namespace symbols
