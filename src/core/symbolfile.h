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

#include "core/textfile.h"

namespace symbols {

constexpr int KeyCount = 160;

// The keys in their fixed row order, "[Field input 1]" to "[TELECH 8]".
const QStringList& keys();

// One line per key, in row order: the key, then its description.
QStringList exportLines(std::span<const QString> descriptions);

// The descriptions the lines give, one per key, in one pass over the lines. A line that
// starts with a key belongs to that key alone: the first such line gives its description,
// the text after the key. A key with no line of its own takes the text after it from the
// first line that holds it and starts with no key; a key found only inside another key's
// line, or nowhere, gets one blank. Nothing when no line holds any key.
std::optional<std::vector<QString>> importLines(const QStringList& lines);

// The lines of a symbol file's text that `importLines` can take a description from, in file
// order (at most one a key); it gives the same descriptions from them as from every line.
// One pass over the bytes; only those lines are decoded, as `reader` reads the file.
QStringList keyLines(QByteArrayView text, const textfile::Reader& reader);
// The same for a whole symbol file.
QStringList keyLines(QByteArrayView file);

// When a description holds a character that a file cannot store, says which key and
// character, for a save that must not write it as '?'; `file` names the kind of file.
std::optional<QString> unwritable(std::span<const QString> descriptions, const QString& file);

// A symbol file's bytes, and back.
QByteArray writeFile(std::span<const QString> descriptions);
std::optional<std::vector<QString>> readFile(QByteArrayView bytes);

} // namespace symbols
