#pragma once
// The communication module pages: the internal, external and GOT comms modules. Every
// connection setting is one row; the row's group box caption names the module type it
// belongs to, so the type rules (which box shows, which bytes a type writes) follow from
// the table. The configuration grids' cells are listed by configCells().
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <QString>

#include "core/settingdef.h"

struct CommsModule {
    const char* page;          // page panel
    const char* stem;          // "Int", "Ext", "GOT_": the part of the control names that differs
    uint16_t base;             // byte of the module type
    uint16_t bitsOffset;       // first code of the bits grid (48 words, column by column)
    uint16_t wordsOffset;      // first code of the words grid (10 words)
    const char* typeCombo;
    std::span<const char* const> types; // item texts in code order, "None" first
    // Type group box of each item index (index 0, None, has none), with its caption.
    std::array<const char*, 5> typeBoxes;
    std::array<const char*, 5> typeCaptions;
    const char* connectionBox; // " Connection settings "
    const char* bitsBox;
    const char* wordsBox;
    const char* bitsGrid;
    const char* wordsGrid;
    const char* cellLine;      // start of a grid cell's compile line ("Internal comms")
    bool compiled;             // false: shown only (the GOT page)
};

// The internal, external and GOT modules, in compile order.
std::span<const CommsModule> commsModules();

// Every row of the three pages. Rows of the GOT page are layout only.
const std::vector<SettingDef>& commsSettings();

// The module type (item index, 1..) whose group box holds the row, or 0 for a row of no
// type box (the type combo, the connection settings).
int commsTypeOf(const CommsModule& m, const SettingDef& row);
// The module whose page holds the row, or nullptr.
const CommsModule* commsModuleOf(const SettingDef& row);

// Captions of the group boxes every comms page has.
inline constexpr const char* CommsModuleBoxCaption = " Module type ";
inline constexpr const char* CommsConnectionCaption = " Connection settings ";
inline constexpr const char* CommsBitsCaption = " Configuration bits ";
inline constexpr const char* CommsWordsCaption = " Configuration words ";

// One cell of a configuration grid and the 16-bit code it stands for.
struct ConfigCellDef {
    uint16_t offset;
    uint8_t column;       // grid column (1..3 bits, 1 words)
    uint8_t row;          // grid row (1..16 bits, 0..9 words)
    uint8_t lookupColumn; // 3 bits, 4 words
    bool bits;            // a cell of the bits grid
    const char* line;     // compile failure line
};
// The 48 bit cells column by column, then the 10 word cells.
std::span<const ConfigCellDef> configCells(const CommsModule& m);

// The texts a network module reports: the MAC address ("00 1A 2B 3C 4D 5E ", each byte
// followed by a blank), the revision (number from the high nibble, letter from the low one:
// 0x12 is "1C") and the PROFINET module status.
QString moduleMacText(const uint8_t* sixBytes);
QString moduleRevisionText(uint8_t b);
QString profinetStatusText(uint8_t status);
