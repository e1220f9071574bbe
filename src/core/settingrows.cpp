/*
 * Builds a table of SettingDef rows through chained calls. on and group set the page and group box
 * stamped on every row added after them. Each kind method appends one row through add and fills
 * the fields of its kind, and the modifiers change the row appended last. Texts generated at run
 * time are copied into a process-wide store by keep, so rows can hold plain pointers to them.
 */
#include "core/settingrows.h"

#include <deque>
#include <mutex>

const char* SettingRows::keep(std::string text)
{
    // Nothing is ever removed, so every pointer returned stays valid until the program ends; the
    // mutex serialises concurrent callers.
    static std::mutex lock;
    static std::deque<std::string> store; // a deque never moves what it holds
    const std::lock_guard<std::mutex> guard(lock);
    return store.emplace_back(std::move(text)).c_str();
}

SettingRows& SettingRows::on(const char* page, const char* group)
{
    page_ = page;
    group_ = group;
    return *this;
}

SettingRows& SettingRows::group(const char* group)
{
    group_ = group;
    return *this;
}

SettingDef& SettingRows::add(const char* name, const char* caption, SettingKind kind, uint16_t offset, Width width)
{
    // Starts from the member defaults (bit -1, empty unit, no flags). The reference returned is to
    // the vector's last element and is invalidated by the next push_back, so callers finish with
    // it before adding another row.
    SettingDef d{};
    d.name = name;
    d.page = page_;
    d.group = group_;
    d.caption = caption;
    d.kind = kind;
    d.offset = offset;
    d.readWidth = width;
    // Read and store widths start equal; store() changes only the stored one.
    d.storeWidth = width;
    d.unit = "";
    rows_.push_back(d);
    return rows_.back();
}

SettingRows& SettingRows::spin(const char* name, const char* caption, uint16_t offset, Width width, int32_t min,
                               int32_t max, int32_t fallback, const char* unit, const char* message)
{
    SettingDef& d = add(name, caption, SettingKind::Spin, offset, width);
    d.min = min;
    d.max = max;
    d.fallback = fallback;
    // A null unit becomes an empty text, so a row's unit is never null.
    d.unit = unit ? unit : "";
    d.message = message;
    return *this;
}

SettingRows& SettingRows::combo(const char* name, const char* caption, uint16_t offset, Width width,
                                std::span<const char* const> items, const char* message, int32_t fallback)
{
    SettingDef& d = add(name, caption, SettingKind::Combo, offset, width);
    d.items = items;
    d.min = 0;
    // The range covers the item indexes: three items give 0 to 2, and an empty list gives max -1.
    d.max = int32_t(items.size()) - 1;
    d.fallback = fallback;
    d.message = message;
    return *this;
}

SettingRows& SettingRows::radio(const char* name, const char* caption, uint16_t offset, Width width,
                                std::span<const char* const> items, const char* message, int32_t fallback)
{
    combo(name, caption, offset, width, items, message, fallback);
    // Takes every field from combo and changes only the kind, so a radio row has the combo's range
    // and fallback.
    rows_.back().kind = SettingKind::Radio;
    return *this;
}

SettingRows& SettingRows::check(const char* name, const char* caption, uint16_t offset, int bit, bool inverted)
{
    // Check rows always read a word and hold 0 or 1.
    SettingDef& d = add(name, caption, SettingKind::Check, offset, Width::Word);
    d.bit = int8_t(bit);
    d.max = 1;
    if (inverted)
        d.flags |= SettingFlag::Inverted;
    return *this;
}

SettingRows& SettingRows::bitCombo(const char* name, const char* caption, uint16_t offset, int bit,
                                   std::span<const char* const> items)
{
    SettingDef& d = add(name, caption, SettingKind::BitCombo, offset, Width::Word);
    d.bit = int8_t(bit);
    d.items = items;
    d.max = 1;
    return *this;
}

SettingRows& SettingRows::code2(const char* name, const char* caption, uint16_t offset, int shift,
                                std::span<const char* const> items, const char* message, Width width)
{
    SettingDef& d = add(name, caption, SettingKind::Code2, offset, width);
    // The shift is kept in the bit field.
    d.bit = int8_t(shift);
    d.items = items;
    d.max = int32_t(items.size()) - 1;
    d.message = message;
    return *this;
}

SettingRows& SettingRows::signal(const char* name, const char* invertName, const char* caption, uint16_t offset,
                                 int column, const char* messageNotSelected, const char* messageNotFound)
{
    // Without an invert box name the row becomes a Lookup rather than a Signal.
    SettingDef& d = add(name, caption, invertName ? SettingKind::Signal : SettingKind::Lookup, offset, Width::Word);
    d.invertName = invertName;
    d.lookupColumn = uint8_t(column);
    d.message = messageNotSelected;
    d.message2 = messageNotFound;
    return *this;
}

SettingRows& SettingRows::signal(const std::string& name, const char* caption, uint16_t offset, const std::string& what)
{
    // The invert name swaps the first six characters of the picker name for "checkbox", so
    // "comboxTrip" gives "checkboxTrip"; a name shorter than six characters makes substr throw
    // std::out_of_range.
    return signal(keep(name), keep("checkbox" + name.substr(6)), caption, offset, 1, keep(what + " not selected"),
                  keep(what + " not found in table"));
}

SettingRows& SettingRows::text(const char* name, const char* caption, uint16_t offset, int length, const char* message)
{
    SettingDef& d = add(name, caption, SettingKind::Text, offset, Width::None);
    d.length = uint8_t(length);
    d.message = message;
    return *this;
}

SettingRows& SettingRows::layoutOnly(SettingKind kind, const char* name, const char* caption, int32_t min,
                                     int32_t max, int32_t initial, const char* unit)
{
    // No offset or width; the initial value is kept in fallback.
    SettingDef& d = add(name, caption, kind, 0, Width::None);
    d.min = min;
    d.max = max;
    d.fallback = initial;
    d.unit = unit ? unit : "";
    d.flags |= SettingFlag::LayoutOnly;
    return *this;
}

SettingRows& SettingRows::store(Width width)
{
    // Like every modifier below, acts on rows_.back() and needs a row added before it.
    rows_.back().storeWidth = width;
    return *this;
}

SettingRows& SettingRows::increment(uint16_t step, const char* message)
{
    rows_.back().increment = step;
    rows_.back().message2 = message;
    return *this;
}

SettingRows& SettingRows::flag(uint16_t flags)
{
    // Flags are ORed in, so repeated calls accumulate and none is cleared.
    rows_.back().flags |= flags;
    return *this;
}

SettingRows& SettingRows::hint(const char* text)
{
    rows_.back().hint = text;
    return *this;
}

SettingRows& SettingRows::maxLength(int chars)
{
    // Kept in a byte, so at most 255 characters.
    rows_.back().maxLength = uint8_t(chars);
    return *this;
}
