#pragma once
// Loading settings from the read image into page controls: the seven decode idioms, each in
// one function over the widget classes, and the row decoder that applies them by table row.
//
// Every idiom paints with qv::setColour (red for a replaced value, the control's normal colour
// otherwise) and sets values by program, so no change handler runs while a page is loaded.
#include <QString>
#include <cstdint>
#include <span>

#include "core/settingdef.h"

class LookupTable;
class QLineEdit;
class QWidget;
class TCheckBox;
class TComboBox;
class TRadioGroup;
class TSpinEdit;
struct TRegisterImage;

namespace idiom {

// (1) Spin edit with range check: v outside MinValue..MaxValue shows `fallback` (clamped into
// the bounds by the spin edit itself) in red; otherwise v in the normal colour.
// With onChange (idiom 6), nothing is written when the control already shows the value.
// A control that steps by `step` (its row's increment) shows an in-range v that is off that
// step as it is, in red, so the value the write would refuse is seen before the write.
// Returns whether v was in range.
bool spin(TSpinEdit* e, int64_t v, int64_t fallback, bool onChange = false, int step = 0);

// (2) Enumeration: v beyond the last item gives the fallback index in red (a list without
// items takes every value as out of range); otherwise item v in the normal colour.
bool enumeration(TComboBox* c, uint32_t v, int fallback = 0, bool onChange = false);
bool enumeration(TRadioGroup* r, uint32_t v, int fallback = 0, bool onChange = false);

// (3) Bit into a check box: ticked when the bit is 1 (when 0 in an inverted set). No colour.
void bit(TCheckBox* c, bool bitSet, bool inverted = false, bool onChange = false);

// (4) Signal code word into a sorted pick list: the invert box takes bit 15 first (never
// coloured); the name of code w & 0x7FFF in `column` is searched without regard to case and
// the first match is selected in the normal colour; no match selects item 0 in red.
// `invert` may be null (a code without invert bit: the whole word is the code).
bool signal(TComboBox* c, TCheckBox* invert, uint16_t w, const LookupTable& names, int column);

// (5) Packed 2-bit codes: the code of the k-th control (k = 0..3) of a byte; load it with (2).
constexpr uint32_t packedCode(uint8_t byte, int k) { return (uint32_t(byte) >> (2 * k)) & 3u; }

// (7) Bit into a two-item combo box: item 1 when the bit is 1, else item 0. No colour.
void bitCombo(TComboBox* c, bool bitSet);

// Fixed text field: the bytes as characters, trimmed of characters at or below the blank at
// both ends, at most `length` characters.
QString textField(const TRegisterImage& image, uint16_t offset, int length);

} // namespace idiom

// A settings row with its control, resolved once by name.
struct BoundSetting {
    const SettingDef* def = nullptr;
    QWidget* widget = nullptr;     // the control itself (null: not found)
    TSpinEdit* spin = nullptr;
    TComboBox* combo = nullptr;
    TRadioGroup* radio = nullptr;
    TCheckBox* check = nullptr;
    QLineEdit* edit = nullptr;
    TCheckBox* invert = nullptr;   // Signal rows
};

// The unsigned value of a field: byte, word (low byte first) or double word (lowest byte first).
uint32_t readField(const TRegisterImage& image, uint16_t offset, Width width);

// Loads one row from the image by its idiom. Rows without bytes (layout only, compile only)
// and rows whose control is missing are left alone.
void decodeRow(const BoundSetting& row, const TRegisterImage& image, const LookupTable& names);
void decodeRows(std::span<const BoundSetting> rows, const TRegisterImage& image, const LookupTable& names);

// A model rule's show/hide of a set of controls that go together: the set is judged by the
// Visible flag of its first control, and only when that differs are all of them switched.
void showSet(std::span<QWidget* const> set, bool on);
