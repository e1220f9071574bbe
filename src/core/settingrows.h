#pragma once
// A small builder for the settings control tables: rows are written one line each under the
// page and group box they belong to, and regular families come from loops that generate the
// names. Generated texts are kept alive for the whole run (the rows hold plain pointers).
#include <span>
#include <string>
#include <vector>

#include "core/settingdef.h"

class SettingRows {
public:
    // Keeps a generated text for the program's lifetime and returns it.
    static const char* keep(std::string text);

    // Page panel and group box of the rows that follow.
    SettingRows& on(const char* page, const char* group);
    SettingRows& group(const char* group);

    // Spin edit with a range; `fallback` is the value shown (red) for a stored value out of range.
    SettingRows& spin(const char* name, const char* caption, uint16_t offset, Width width, int32_t min,
                      int32_t max, int32_t fallback, const char* unit, const char* message);
    // Enumeration into a combo box; items in code order.
    SettingRows& combo(const char* name, const char* caption, uint16_t offset, Width width,
                       std::span<const char* const> items, const char* message, int32_t fallback = 0);
    // Enumeration into a radio group (its caption is the group's own caption).
    SettingRows& radio(const char* name, const char* caption, uint16_t offset, Width width,
                       std::span<const char* const> items, const char* message, int32_t fallback = 0);
    // One bit of the word at `offset` into a check box (ticked when 1, or when 0 if inverted).
    SettingRows& check(const char* name, const char* caption, uint16_t offset, int bit, bool inverted = false);
    // One bit of the word at `offset` into a two-item combo box (item 1 when the bit is 1).
    SettingRows& bitCombo(const char* name, const char* caption, uint16_t offset, int bit,
                          std::span<const char* const> items);
    // A 2-bit code at bits shift..shift+1 of the byte (or word) at `offset`, loaded like a combo box.
    SettingRows& code2(const char* name, const char* caption, uint16_t offset, int shift,
                       std::span<const char* const> items, const char* message, Width width = Width::Byte);
    // Signal code word into a sorted pick list (lookup column) with its invert box.
    SettingRows& signal(const char* name, const char* invertName, const char* caption, uint16_t offset,
                        int column, const char* messageNotSelected, const char* messageNotFound);
    // The same on lookup column 1, its invert box named after the picker ("checkbox" for
    // "combox"); its lines are `what` followed by " not selected" and " not found in table".
    SettingRows& signal(const std::string& name, const char* caption, uint16_t offset, const std::string& what);
    // Fixed text field of `length` bytes into an edit.
    SettingRows& text(const char* name, const char* caption, uint16_t offset, int length, const char* message = nullptr);
    // A control shown on its page with no bytes of its own.
    SettingRows& layoutOnly(SettingKind kind, const char* name, const char* caption, int32_t min = 0,
                            int32_t max = 0, int32_t initial = 0, const char* unit = "");

    // Modifiers of the last row added.
    SettingRows& store(Width width);                         // compiled at another width than read
    SettingRows& increment(uint16_t step, const char* message); // compile: multiple of step
    SettingRows& flag(uint16_t flags);
    SettingRows& hint(const char* text);        // the control's tool tip
    SettingRows& maxLength(int chars);           // spin edit: the most characters typed
    SettingDef& last() { return rows_.back(); }

    const std::vector<SettingDef>& rows() const { return rows_; }
    std::vector<SettingDef> take() { return std::move(rows_); }

private:
    SettingDef& add(const char* name, const char* caption, SettingKind kind, uint16_t offset, Width width);
    std::vector<SettingDef> rows_;
    const char* page_ = nullptr;
    const char* group_ = nullptr;
};
