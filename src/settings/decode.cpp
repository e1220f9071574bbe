/*
 * Turns values read from the register image into what the settings controls show. readField takes
 * the unsigned byte, word or double word at an offset. decodeRow chooses one idiom by the row's
 * kind, first sign-extending signed spin fields or shifting out bit and 2-bit fields. The idioms
 * set each control by program and paint it red when the stored value had to be replaced.
 * decodeRows applies decodeRow to a list in order, and showSet switches the visibility of a set of
 * controls together.
 */
#include "settings/decode.h"

#include <QLineEdit>

#include "core/lookuptable.h"
#include "core/registerimage.h"
#include "settings/loadedcode.h"
#include "widgets/controls.h"
#include "widgets/relaytextvalidator.h"

namespace idiom {

bool spin(TSpinEdit* e, int64_t v, int64_t fallback, bool onChange, int step)
{
    const bool inRange = v >= e->MinValue() && v <= e->MaxValue();
    const int64_t shown = inRange ? v : fallback;
    // With onChange, the edit is written only when its text differs from the clamped value, so an
    // unchanged control is left untouched. For example, with bounds 0..100, v = 150 and fallback
    // 50, the edit shows 50 in red and the call returns false.
    if (!onChange || e->textNumber() != std::optional<qint64>(e->clamped(shown)))
        e->setValueClamped(shown);
    // Values out of range are already red, so the step is not tested for them. With step 10, v =
    // 25 is shown as 25 but painted red.
    const bool onStep = step <= 1 || !inRange || v % step == 0;
    qv::setColour(e, inRange && onStep ? qv::Colour::Normal : qv::Colour::Red);
    return inRange;
}

template <class List>
static bool enumerationInto(List* c, uint32_t v, int fallback, bool onChange)
{
    // The count test comes first, so count() - 1 is never -1 when it is turned unsigned. With
    // three items, v = 3 falls back to the fallback index.
    const bool inRange = c->count() > 0 && v <= uint32_t(c->count() - 1);
    const int index = inRange ? int(v) : fallback;
    if (!onChange || c->ItemIndex() != index)
        c->setItemIndex(index);
    qv::setColour(c, inRange ? qv::Colour::Normal : qv::Colour::Red);
    return inRange;
}

bool enumeration(TComboBox* c, uint32_t v, int fallback, bool onChange)
{
    return enumerationInto(c, v, fallback, onChange);
}

bool enumeration(TRadioGroup* r, uint32_t v, int fallback, bool onChange)
{
    return enumerationInto(r, v, fallback, onChange);
}

void bit(TCheckBox* c, bool bitSet, bool inverted, bool onChange)
{
    // In an inverted set, a bit of 0 ticks the box.
    const bool on = inverted ? !bitSet : bitSet;
    if (!onChange || c->isChecked() != on)
        c->setCheckedSilently(on);
}

bool signal(TComboBox* c, TCheckBox* invert, uint16_t w, const LookupTable& names, int column)
{
    int code = w;
    // With an invert box, bit 15 goes to the box and only the low 15 bits are looked up. Without
    // one, the whole word is the code.
    if (invert) {
        invert->setCheckedSilently((w & 0x8000u) != 0);
        code = w & 0x7FFF;
    }
    const int index = c->IndexOf(names.name(column, code));
    c->setItemIndex(index >= 0 ? index : 0);
    qv::setColour(c, index >= 0 ? qv::Colour::Normal : qv::Colour::Red);
    // The picker shows names only; the compiler writes the loaded code back unless the user
    // picks another name, so a code without a name of its own (or sharing one) is not lost.
    rememberLoadedCode(c, w, c->currentIndex());
    return index >= 0;
}

void bitCombo(TComboBox* c, bool bitSet) { c->setItemIndex(bitSet ? 1 : 0); }

QString textField(const TRegisterImage& image, uint16_t offset, int length)
{
    QString s;
    s.reserve(length);
    for (int i = 0; i < length; ++i)
        s.append(QChar(char16_t(image.u8(offset + i))));
    int first = 0, last = int(s.size());
    // Trimming at or below the blank also removes NUL padding, so the bytes "AB\0\0" give "AB".
    while (first < last && s[first].unicode() <= ' ')
        ++first;
    while (last > first && s[last - 1].unicode() <= ' ')
        --last;
    return s.mid(first, last - first);
}

} // namespace idiom

uint32_t readField(const TRegisterImage& image, uint16_t offset, Width width)
{
    switch (width) {
    case Width::Byte: return image.u8(offset);
    case Width::Word: return image.u16(offset);
    case Width::DWord: return image.u32(offset);
    case Width::None: break;
    }
    // Width::None gives 0.
    return 0;
}

void decodeRow(const BoundSetting& row, const TRegisterImage& image, const LookupTable& names)
{
    const SettingDef& d = *row.def;
    // Rows with no control, layout-only rows and compile-only rows are skipped.
    if (!row.widget || (d.flags & (SettingFlag::LayoutOnly | SettingFlag::CompileOnly)))
        return;
    const bool onChange = d.flags & SettingFlag::LoadOnChange;
    switch (d.kind) {
    case SettingKind::Spin: {
        int64_t v = readField(image, d.offset, d.readWidth);
        // Sign extension by the width that was read: for a Byte row, 0xFF becomes -1.
        if (d.flags & SettingFlag::Signed) {
            if (d.readWidth == Width::Byte)
                v = int8_t(v);
            else if (d.readWidth == Width::Word)
                v = int16_t(v);
            else if (d.readWidth == Width::DWord)
                v = int32_t(uint32_t(v));
        }
        idiom::spin(row.spin, v, d.fallback, onChange, d.increment);
        break;
    }
    case SettingKind::Combo:
        idiom::enumeration(row.combo, readField(image, d.offset, d.readWidth), d.fallback, onChange);
        break;
    case SettingKind::Radio:
        idiom::enumeration(row.radio, readField(image, d.offset, d.readWidth), d.fallback, onChange);
        break;
    case SettingKind::Code2:
        // Takes the two bits at d.bit: a byte of 0x30 with bit 4 gives code 3.
        idiom::enumeration(row.combo, (readField(image, d.offset, d.readWidth) >> d.bit) & 3u, d.fallback, onChange);
        break;
    case SettingKind::Check:
        idiom::bit(row.check, (readField(image, d.offset, d.readWidth) >> d.bit) & 1u,
                   d.flags & SettingFlag::Inverted, onChange);
        break;
    case SettingKind::BitCombo:
        idiom::bitCombo(row.combo, (readField(image, d.offset, d.readWidth) >> d.bit) & 1u);
        break;
    case SettingKind::Signal:
    case SettingKind::Lookup:
        idiom::signal(row.combo, row.invert, uint16_t(readField(image, d.offset, d.readWidth)), names,
                      d.lookupColumn ? d.lookupColumn : int(LookUpColInpSig));
        break;
    case SettingKind::Text: {
        const QString text = idiom::textField(image, d.offset, d.length);
        // The text is set only when it differs.
        if (row.edit->text() != text)
            TRelayTextValidator::setProgramText(row.edit, text);
        break;
    }
    }
}

void decodeRows(std::span<const BoundSetting> rows, const TRegisterImage& image, const LookupTable& names)
{
    for (const BoundSetting& row : rows)
        decodeRow(row, image, names);
}

void showSet(std::span<QWidget* const> set, bool on)
{
    // If the first control is null or already shows the wanted state, no control in the set is
    // switched.
    if (set.empty() || !set.front() || qv::Visible(set.front()) == on)
        return;
    for (QWidget* w : set)
        if (w)
            w->setVisible(on);
}
