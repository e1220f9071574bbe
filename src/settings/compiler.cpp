#include "settings/compiler.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <map>

#include "core/expansionsettings.h"
#include "core/lookuptable.h"
#include "core/protblock.h"
#include "core/settingstable.h"
#include "settings/commspages.h"
#include "settings/loadedcode.h"
#include "settings/settingcontrols.h"
#include "widgets/controls.h"

namespace compile {

namespace {

bool isBitRow(const SettingDef& r) { return r.kind == SettingKind::Check || r.kind == SettingKind::BitCombo; }

// The range a stored value of `bytes` bytes can hold, read as signed or as unsigned.
bool fits(qint64 v, int bytes)
{
    const int bits = 8 * bytes;
    return v >= -(qint64(1) << (bits - 1)) && v <= (qint64(1) << bits) - 1;
}

int comboCount(const QWidget* w)
{
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->count();
    if (auto* r = qobject_cast<const TRadioGroup*>(w))
        return r->count();
    return 0;
}

int comboIndexOf(const QWidget* w)
{
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentIndex();
    if (auto* r = qobject_cast<const TRadioGroup*>(w))
        return r->ItemIndex();
    return -1;
}

} // namespace

int storeBytes(const SettingDef& row)
{
    if (row.kind == SettingKind::Text)
        return row.length;
    if (row.storeWidth != Width::None)
        return int(row.storeWidth);
    if (row.readWidth != Width::None)
        return int(row.readWidth);
    return row.kind == SettingKind::Signal || isBitRow(row) ? 2 : 1;
}

QString firstLine(const SettingDef& row)
{
    return QString::fromLatin1(row.message ? row.message : row.name);
}

QString secondLine(const SettingDef& row)
{
    return row.message2 ? QString::fromLatin1(row.message2) : firstLine(row);
}

void Context::fail(QWidget* control, const QString& line)
{
    error = true;
    lines << line;
    if (control)
        qv::setColour(control, qv::Colour::Red);
}

void Context::pass(QWidget* control)
{
    if (control)
        qv::setColour(control, qv::Colour::Normal);
}

void Context::store(int off, int bytes, quint64 v)
{
    for (int i = 0; i < bytes; ++i)
        write.setU8(std::size_t(off + i), i < 8 ? quint8(v >> (8 * i)) : quint8(0));
}

int Context::codeOf(int column, const QString& name, int bound)
{
    if (column < 1 || column > 6 || name.isEmpty())
        return -1;
    // The table is filled once at start; one index per column serves the whole pass.
    auto& index = firstCode_[column - 1];
    if (!indexed_[column - 1]) {
        indexed_[column - 1] = true;
        for (int code = 0; code < 32768; ++code) {
            const QString& n = names.name(column, code);
            if (!n.isEmpty() && !index.contains(n))
                index.insert(n, code);
        }
    }
    const int code = index.value(name, -1);
    return code >= 0 && code < bound ? code : -1;
}

void spin(Context& c, const SettingDef& row, TSpinEdit* box)
{
    const int bytes = storeBytes(row);
    const std::optional<qint64> v = box->textNumber();
    // The whole number is judged, never a value cut to the store width, and a text that is
    // no number is no value at all.
    if (!v || *v < box->MinValue() || *v > box->MaxValue() || !fits(*v, bytes)) {
        c.fail(box, firstLine(row));
        return;
    }
    if (row.increment != 0 && *v % row.increment != 0) {
        c.fail(box, secondLine(row));
        return;
    }
    c.store(row.offset, bytes, quint64(*v));
    c.pass(box);
}

void comboIndex(Context& c, const SettingDef& row, QWidget* box)
{
    const int bytes = storeBytes(row);
    const int i = comboIndexOf(box);
    const bool ok = bytes >= 2 ? i >= 0 : (i >= 0 && i <= comboCount(box) - 1);
    if (!ok) {
        c.fail(box, firstLine(row));
        return;
    }
    c.store(row.offset, bytes, quint64(i));
    c.pass(box);
}

void signalPick(Context& c, const SettingDef& row, QComboBox* box, QAbstractButton* invert)
{
    const int bytes = storeBytes(row);
    const int bound = bytes == 1 ? 256 : 32768;
    const int column = row.lookupColumn ? row.lookupColumn : int(LookUpColInpSig);
    const int i = box->currentIndex();
    QString text = i >= 0 ? box->itemText(i) : QString();
    // A picker takes typed names too, and keeps its chosen item while the typed text matches
    // none: what is judged is the name the user sees, never an item the field no longer shows.
    const bool typedOver = box->isEditable() && box->currentText() != text;
    if (typedOver)
        text = box->currentText();
    if (typedOver ? text.isEmpty() : i < 0) {
        c.fail(box, firstLine(row));
        return;
    }
    const bool inverted = invert && bytes >= 2 && invert->isChecked();
    if (const std::optional<quint16> loaded = typedOver ? std::nullopt : loadedCode(box)) {
        // Still the decoder's choice: the code read is written back as it was, also when the
        // installed list has no name for it (the picker then stays as the decoder left it).
        const quint32 code = bytes == 1 ? (*loaded & 0xFFu) : invert ? (*loaded & 0x7FFFu) : *loaded;
        c.store(row.offset, bytes, code | (inverted ? 0x8000u : 0u));
        if (c.names.name(column, int(code)) == text)
            c.pass(box);
        return;
    }
    const int code = c.codeOf(column, text, bound);
    if (code < 0) {
        c.fail(box, secondLine(row));
        return;
    }
    c.store(row.offset, bytes, quint32(code) | (inverted ? 0x8000u : 0u));
    c.pass(box);
}

void checkWord(Context& c, int off, int bytes, quint16 fixed, std::span<const Member> members)
{
    quint32 w = fixed;
    for (const Member& m : members) {
        if (!m.control || m.row->bit < 0)
            continue;
        // A bit of the high byte may be given at the odd offset.
        const int bit = m.row->bit + 8 * (m.row->offset - off);
        bool set = false;
        if (m.row->kind == SettingKind::BitCombo) {
            set = comboIndexOf(m.control) == 1;
        } else if (auto* box = qobject_cast<QAbstractButton*>(m.control)) {
            set = box->isChecked() != bool(m.row->flags & SettingFlag::Inverted);
        }
        if (set && bit < 8 * bytes)
            w |= 1u << bit;
    }
    c.store(off, bytes, w);
}

void packedCode(Context& c, int off, int bytes, std::span<const Member> members)
{
    quint32 value = 0;
    for (const Member& m : members) {
        if (!m.control)
            continue;
        const int i = comboIndexOf(m.control);
        if (i < 0 || i > comboCount(m.control) - 1) {
            c.fail(m.control, firstLine(*m.row));
            continue;
        }
        value |= (quint32(i) & 3u) << std::max<int>(m.row->bit, 0);
        c.pass(m.control);
    }
    c.store(off, bytes, value);
}

void copyFromRead(Context& c, int off, int length)
{
    for (int i = 0; i < length; ++i)
        c.write.setU8(std::size_t(off + i), c.read.u8(std::size_t(off + i)));
}

void textChars(Context& c, int off, int length, int fill, QLineEdit* edit, const char* limitLine)
{
    const QString text = edit->text();
    if (limitLine && text.size() > length) {
        c.fail(edit, QString::fromLatin1(limitLine));
        return;
    }
    if (fill >= 0)
        for (int i = 0; i < length; ++i)
            c.write.setU8(std::size_t(off + i), quint8(fill));
    const int n = std::min<int>(length, int(text.size()));
    for (int i = 0; i < n; ++i)
        c.write.setU8(std::size_t(off + i), quint8(text[i].unicode() & 0xFF));
    if (limitLine)
        c.pass(edit);
}

void configCell(Context& c, int off, int column, const QString& text, const QString& line)
{
    const int code = c.codeOf(column, text, 32768);
    if (code < 0) {
        c.fail(nullptr, line);
        return;
    }
    c.store(off, 2, quint32(code));
}

std::span<const Extra> protectionExtras()
{
    using K = Extra::Kind;
    static const Extra extras[] = {
        // Bytes no page shows: the relay's own, written back as last read or loaded.
        {K::Copy, 30, 30},
        {K::Copy, 72, 2},
        {K::Copy, 84, 28},
        {K::Copy, 113, 1, 0, true}, // with the loss of power delay
        {K::Copy, 114, 6},
        {K::Copy, 127, 1, 0, true}, // with the running stall start-up delay
        {K::Copy, 140, 8},
        {K::Copy, 156, 12},
        {K::Copy, 178, 22},
        {K::Copy, 210, 22},
        {K::Copy, 298, 40},
        {K::Copy, 344, 8},
        // Reset-trip mask: a function without a box can never be reset by a trip reset.
        {K::FixedBits, 366, 2, 0xC048},
        {K::FixedBits, 368, 2, 0x0FFF},
        {K::FixedBits, 370, 2, 0xCE00},
        {K::FixedBits, 372, 2, 0x85FF},
        {K::FixedBits, 374, 2, 0xFFE3},
        {K::FixedBits, 376, 2, 0xFFFC},
        {K::FixedBits, 378, 2, 0x0640},
        {K::FixedBits, 384, 2, 0xFF00},
        // Word 10 has no function: all ones in the reset-trip mask, zero everywhere else.
        {K::Constant, 386, 2, 0xFFFF},
        {K::Constant, 416, 2, 0},
        {K::Constant, 438, 2, 0},
        {K::Constant, 460, 2, 0},
    };
    return extras;
}

std::vector<Step> buildSteps(std::span<const SettingDef> rows, std::span<const Extra> extras)
{
    // Units by first byte; a unit is one item, and becomes one step unless it joins the one
    // before it.
    struct Unit {
        Item item;
        bool join = false;
    };
    std::map<std::pair<int, int>, Unit> units; // (first byte, order of arrival)
    int seq = 0;
    std::map<int, quint32> fixedBits;
    for (const Extra& e : extras)
        if (e.kind == Extra::Kind::FixedBits)
            fixedBits[e.offset] = e.value;

    // A bit of the high byte may be given at the odd offset; the word starts below it.
    auto wordStart = [](const SettingDef& row) {
        return row.offset % 2 == 1 && storeBytes(row) == 2 ? row.offset - 1 : int(row.offset);
    };
    // Check-box words flagged TableOrder go in the order the table first names them, at the
    // place of the lowest of them; every other word at its own first byte.
    int tableOrderAt = std::numeric_limits<int>::max();
    for (const SettingDef& row : rows)
        if (isBitRow(row) && (row.flags & SettingFlag::TableOrder))
            tableOrderAt = std::min(tableOrderAt, wordStart(row));
    std::map<int, std::pair<int, int>> wordUnits; // a word's first byte -> the key of its unit

    for (const SettingDef& row : rows) {
        if (row.flags & (SettingFlag::DecodeOnly | SettingFlag::LayoutOnly))
            continue;
        if (isBitRow(row)) {
            const int off = wordStart(row);
            auto [word, fresh] = wordUnits.try_emplace(off, std::pair{off, 0});
            if (fresh && (row.flags & SettingFlag::TableOrder))
                word->second = {tableOrderAt, ++seq};
            Unit& u = units[word->second];
            u.item.kind = Item::Kind::Word;
            u.item.offset = off;
            u.item.length = std::max(u.item.length, storeBytes(row));
            u.item.members.push_back({&row});
            continue;
        }
        if (row.kind == SettingKind::Code2) {
            Unit& u = units[{row.offset, 0}];
            u.item.kind = Item::Kind::Packed;
            u.item.offset = row.offset;
            u.item.length = std::max(u.item.length, storeBytes(row));
            u.item.members.push_back({&row});
            continue;
        }
        Unit u;
        u.item.kind = Item::Kind::Control;
        u.item.offset = row.offset;
        u.item.length = storeBytes(row);
        u.item.members.push_back({&row});
        const int at = row.flags & SettingFlag::RegisterOrder ? row.offset & ~1 : row.offset;
        u.join = row.flags & SettingFlag::JoinStep;
        units[{at, ++seq}] = u;
    }
    for (auto& [key, u] : units) {
        if (u.item.kind == Item::Kind::Word)
            u.item.value = fixedBits.count(u.item.offset) ? fixedBits[u.item.offset] : 0;
        if (u.item.kind == Item::Kind::Packed) {
            // The first member holds the highest field.
            std::stable_sort(u.item.members.begin(), u.item.members.end(),
                             [](const Member& a, const Member& b) { return a.row->bit > b.row->bit; });
        }
    }
    for (const Extra& e : extras) {
        if (e.kind == Extra::Kind::FixedBits)
            continue;
        Unit u;
        u.item.kind = e.kind == Extra::Kind::Copy ? Item::Kind::Copy : Item::Kind::Constant;
        u.item.offset = e.offset;
        u.item.length = e.length;
        u.item.value = e.value;
        u.join = e.joinPrevious;
        units[{e.offset, ++seq}] = u;
    }

    std::vector<Step> steps;
    for (auto& [key, u] : units) {
        if (u.join && !steps.empty())
            steps.back().push_back(std::move(u.item));
        else
            steps.push_back(Step{std::move(u.item)});
    }
    return steps;
}

} // namespace compile

using namespace compile;

SettingsCompiler::SettingsCompiler(QWidget* form, std::span<const SettingDef> rows, std::span<const Extra> extras)
    : QObject(form)
{
    setObjectName("SettingsCompiler");
    append(rows, extras);
}

void SettingsCompiler::append(std::span<const SettingDef> rows, std::span<const Extra> extras)
{
    addSteps(buildSteps(rows, extras));
}

// Controls are looked up once, here, through the window's control registry, never during a
// pass.
void SettingsCompiler::resolve(Step& step)
{
    SettingControls& controls = SettingControls::of(qobject_cast<QWidget*>(parent()));
    for (Item& item : step) {
        for (Member& m : item.members) {
            m.control = controls.widget(m.row->name);
            if (!m.control)
                missing_ << QString::fromLatin1(m.row->name);
            if (m.row->invertName)
                m.invert = controls.get<QAbstractButton>(m.row->invertName);
            if (m.row->flags & SettingFlag::SensorLevel)
                m.sensorType = controls.get<QComboBox>(rtd::typeName(rtd::channelOf(m.row->name)).c_str());
        }
        if (item.gate && !(item.gateControl = controls.widget(item.gate)))
            missing_ << QString::fromLatin1(item.gate);
        if (item.grid && !(item.gridControl = controls.widget(item.grid)))
            missing_ << QString::fromLatin1(item.grid);
    }
}

void SettingsCompiler::addSteps(std::vector<Step> steps)
{
    for (Step& s : steps) {
        resolve(s);
        steps_.push_back(std::move(s));
    }
}

// The first byte of the GOT comms block, the last group of the pass.
constexpr int GotCommsBase = 20000;

SettingsCompiler* SettingsCompiler::of(QWidget* form)
{
    if (auto* c = form->findChild<SettingsCompiler*>("SettingsCompiler", Qt::FindDirectChildrenOnly))
        return c;
    // The groups in pass order: the protection words, the logic sections, the starter, RTD,
    // analog and I/O module groups, the internal and external comms modules, statistics, the
    // ANSI 77 channels, the description texts, then the GOT comms block.
    static const auto [low, ansi77] = [] {
        std::pair<std::vector<SettingDef>, std::vector<SettingDef>> split;
        for (const SettingDef& row : protectionSettings())
            (row.offset < protpage::Ansi77Base ? split.first : split.second).push_back(row);
        return split;
    }();
    auto* compiler = new SettingsCompiler(form, low, protectionExtras());
    for (std::span<const SettingDef> section : logicCompileSections())
        compiler->append(section);
    compiler->append(expansionSettings());
    std::vector<Step> comms = commsCompileSteps();
    const auto got = std::stable_partition(comms.begin(), comms.end(),
                                           [](const Step& s) { return s.front().offset < GotCommsBase; });
    std::vector<Step> gotSteps(std::make_move_iterator(got), std::make_move_iterator(comms.end()));
    comms.erase(got, comms.end());
    compiler->addSteps(std::move(comms));
    compiler->append(statisticsSettings(), statisticsExtras());
    compiler->append(ansi77);
    compiler->append(descriptionSettings());
    compiler->addSteps(std::move(gotSteps));
    return compiler;
}

SettingsCompiler::Result SettingsCompiler::run(TRegisterImage& write, const TRegisterImage& read,
                                               const LookupTable& names, const std::function<void(int)>& stepDone)
{
    Context c(write, read, names);
    int done = 0;
    for (const Step& step : steps_) {
        for (const Item& item : step) {
            if (item.gate && (!item.gateControl || comboIndexOf(item.gateControl) != item.gateIndex))
                continue;
            switch (item.kind) {
            case Item::Kind::Control:
              for (const Member& m : item.members) {
                if (!m.control)
                    continue; // not on the form: its bytes keep what they hold
                switch (m.row->kind) {
                case SettingKind::Spin:
                    if (auto* s = qobject_cast<TSpinEdit*>(m.control)) {
                        if (m.row->flags & SettingFlag::SensorLevel)
                            sensorLevel(c, *m.row, s, m.sensorType);
                        else
                            spin(c, *m.row, s);
                    }
                    break;
                case SettingKind::Combo:
                case SettingKind::Radio:
                    comboIndex(c, *m.row, m.control);
                    break;
                case SettingKind::Signal:
                case SettingKind::Lookup:
                    if (auto* box = qobject_cast<QComboBox*>(m.control))
                        signalPick(c, *m.row, box, m.invert);
                    break;
                case SettingKind::Text:
                    if (auto* e = qobject_cast<QLineEdit*>(m.control))
                        textChars(c, m.row->offset, m.row->length,
                                  (m.row->flags & SettingFlag::ZeroFill)    ? 0
                                  : (m.row->flags & SettingFlag::SpaceFill) ? ' '
                                                                            : -1,
                                  e, m.row->message);
                    break;
                default:
                    break;
                }
              }
              break;
            case Item::Kind::Cell:
                if (auto* g = qobject_cast<QTableWidget*>(item.gridControl)) {
                    const QTableWidgetItem* cell = g->item(item.row, item.column);
                    configCell(c, item.offset, int(item.value), cell ? cell->text() : QString(),
                               QString::fromLatin1(item.line));
                }
                break;
            case Item::Kind::Word:
                checkWord(c, item.offset, item.length, quint16(item.value), item.members);
                break;
            case Item::Kind::Packed:
                packedCode(c, item.offset, item.length, item.members);
                break;
            case Item::Kind::Copy:
                copyFromRead(c, item.offset, item.length);
                break;
            case Item::Kind::Constant:
                c.store(item.offset, item.length, item.value);
                break;
            }
        }
        ++done;
        if (stepDone)
            stepDone(done);
    }
    statsResetRequest(write);
    return {c.error, c.lines};
}
