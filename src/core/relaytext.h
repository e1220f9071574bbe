#pragma once
// Characters a relay text field can hold: one byte per character, so Latin-1 only, and no
// control characters (no line break, tab or NUL typed into a field).
#include <QString>

namespace relaytext {

// A printable Latin-1 character: U+0020-U+007E or U+00A0-U+00FF.
constexpr bool storable(char16_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF); }

// The text without the characters a field cannot store (they are dropped, never replaced
// by another character).
QString storableOnly(const QString& text);

} // namespace relaytext
