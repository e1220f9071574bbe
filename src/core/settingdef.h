#pragma once
// One row per settings control: the same row builds the page, decodes the read image into
// the control, compiles the control into the write image and checks the report.
#include <cstdint>
#include <span>

enum class SettingKind : uint8_t {
    Spin,      // spin edit with a range
    Combo,     // enumeration into a combo box (items in code order)
    Radio,     // enumeration into a radio group
    Check,     // one bit into a check box
    BitCombo,  // one bit into a two-item combo box
    Code2,     // packed 2-bit code (bit = shift), loaded like a combo
    Signal,    // signal code word into a sorted pick list with an invert box
    Lookup,    // a code looked up in a name list, no invert box
    Text,      // fixed text field, one byte per character
};

enum class Width : uint8_t { None = 0, Byte = 1, Word = 2, DWord = 4 };

namespace SettingFlag {
enum : uint16_t {
    Inverted = 1 << 0,     // check box shows the bit inverted
    LoadOnChange = 1 << 1, // written only when the shown value differs
    DecodeOnly = 1 << 2,   // read into the page but never compiled
    CompileOnly = 1 << 3,  // compiled but not decoded
    NoLayout = 1 << 4,     // the control is placed by hand-written layout code
    LayoutOnly = 1 << 5,   // shown on its page only: neither decoded nor compiled (no bytes)
    Hidden = 1 << 6,       // hidden in the form layout, with its caption, invert box and unit
    Signed = 1 << 7,       // spin edit compiled as a signed number (two's complement)
    RegisterOrder = 1 << 8, // compiled in table order among the rows of its register, not by byte
    SensorLevel = 1 << 9,  // RTD level: range, step and stored byte follow its channel's sensor type
    JoinStep = 1 << 10,    // compiled in the same progress step as the item before it
    ZeroFill = 1 << 11,    // text field cleared to zero bytes before its characters are stored
    SpaceFill = 1 << 12,   // text field filled with blanks before its text is compiled
    TableOrder = 1 << 13,  // check-box word compiled in the order the table names such words,
                           // all at the place of the lowest of them, not by byte
};
}

struct SettingDef {
    const char* name;              // the control's objectName, exactly as designed
    const char* page;              // the page panel it lives on
    const char* group;             // group box caption (layout only), or nullptr
    const char* caption;           // label beside it, or nullptr
    SettingKind kind;
    uint16_t offset;               // byte offset in the register image
    Width readWidth;
    Width storeWidth;              // differs from readWidth on a few rows
    int8_t bit = -1;               // Check/BitCombo: bit number; Code2: shift
    int32_t min = 0, max = 0, fallback = 0;
    std::span<const char* const> items = {}; // in code order
    uint8_t lookupColumn = 0;      // Signal/Lookup
    const char* invertName = nullptr;
    uint16_t increment = 0;        // compile-time multiple test, 0 = none
    const char* unit = "";
    const char* message = nullptr; // compile failure line
    uint16_t flags = 0;
    const char* message2 = nullptr; // second compile failure line: the increment message, or a
                                    // signal picker's "... not found in table" (message holds
                                    // its "... not selected")
    uint8_t length = 0;            // Text: field length in bytes
    uint8_t maxLength = 0;         // Spin: the most characters the user may type, 0 = no limit
    const char* hint = nullptr;    // the control's tool tip: its range and step, as designed
};
