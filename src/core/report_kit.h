#pragma once
// Line kinds shared by the chapters after the protection chapter: boxed tables whose bars
// stand at fixed columns and rows with labels in them; and the image readers of every chapter.
#include <initializer_list>

#include "core/lookuptable.h"
#include "core/report.h"
#include "core/settingdef.h"

namespace report::kit {

// Bars at 0, 2, 89 and 91 and at each listed column, blanks at 1 and 90, fill elsewhere.
QString framed(std::initializer_list<int> bars, QChar fill);
inline QString titleRule() { return framed({}, QLatin1Char('-')); }
inline QString separator(std::initializer_list<int> bars) { return framed(bars, QLatin1Char('-')); }
// A framed row with label A from column 4 and label B (when given) from column 47.
QString row(std::initializer_list<int> bars, const QString& a, const QString& b = {});
// A framed line holding a title from col.
QString boxTitle(const QString& title, int col = 4);
// A titled box after a boxed blank: inner dash rule, title from col, title rule, the rows
// with sep between two of them, inner dash rule.
void box(QStringList& out, const QString& title, int col, const QString& sep, const QStringList& rows);
// A fixed template written as the line it must be: checked to be one full line.
QString tpl(const char* text);

// The control row of a setting, by the control's name (protection, logic, module and
// statistics rows): a report cell that prints a setting reads it where its row says.
const SettingDef& settingRow(const char* name);

// Readers over the input images.
struct Reader {
    const Input& in;
    uint8_t b(int off) const { return in.r10.u8(off); }
    uint16_t w(int off) const { return in.r10.u16(off); }
    bool bit(int off, int n) const { return in.r10.bit(off, n); }
    QString fl(int off, int n) const { return flag(bit(off, n)); }
    QString sig(int off) const { return signalName(in.lookup, w(off)); }
    QString name(int column, uint32_t code) const { return in.lookup.name(column, int(code)); }
    // The stored value of the setting a control row describes, at the row's offset and width.
    uint32_t v(const char* name) const
    {
        const SettingDef& d = settingRow(name);
        return d.readWidth == Width::Byte ? b(d.offset) : d.readWidth == Width::Word ? w(d.offset) : in.r10.u32(d.offset);
    }
    uint32_t v(const QByteArray& name) const { return v(name.constData()); }
};

} // namespace report::kit
