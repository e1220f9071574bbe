/*
 * A dialog that keeps one description per symbol key and shows them by category. The hidden grid
 * stringgridSymbolTableFile is the store: one row per key, with the key in column 0 and the
 * description in column 1. The visible grid shows one category's slice of a fixed outline, and
 * viewRows_ maps each visible row to its store row, or -1 for a heading. Every itemChanged outside
 * a rebuild copies the visible cells back into the store. Export and import pass through
 * memoSymFile as lines, by way of symbols::exportLines and importLines.
 */
#include "symbols/symboltable.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/symbolfile.h"
#include "core/textfile.h"
#include "widgets/stringgrid.h"

TfrmSymbolTable* frmSymbolTable = nullptr;

namespace {

// label is shown in column 0. store is the store row whose description fills column 1.
struct OutlineRow {
    QString label;
    int store; // -1: a heading
};

// The "All" outline: every store row once, in store order, under its headings.
const std::vector<OutlineRow>& outline()
{
    // Built once, on the first call. s counts store rows, so each row() takes the next store index
    // and a heading takes none. For example, the 15 field inputs, 8 relays, 30 logic, 6 timer, 8
    // counter, 6 latch, 2 pulse, 18 comparator and 6 reset rows fill store rows 0 to 98, so the
    // "RTC" row gets 99, which is ClockStoreRow.
    static const std::vector<OutlineRow> rows = [] {
        std::vector<OutlineRow> o;
        int s = 0;
        auto head = [&o](const QString& l) { o.push_back({l, -1}); };
        auto row = [&o, &s](const QString& l) { o.push_back({l, s++}); };
        auto numbered = [&](const char* stem, int from, int to, bool twoDigits) {
            for (int n = from; n <= to; ++n)
                row(stem + (twoDigits ? QStringLiteral("%1").arg(n, 2, 10, QChar('0')) : QString::number(n)));
        };
        head("Field inputs");
        numbered("+ FI", 1, 15, false);
        head("Relay outputs");
        numbered("+ RO", 1, 8, false);
        head("Logic functions");
        for (int t = 1; t <= 6; ++t) {
            row(QStringLiteral("+ Logic function %1").arg(t));
            head(QStringLiteral("++ Logic function %1 inputs").arg(t));
            for (const char* in : {"+++ A", "+++ B", "+++ C", "+++ D"})
                row(in);
        }
        head("Timers");
        for (const char* t : {"+ Timer A", "+ Timer B"}) {
            row(t);
            row("++ Start input");
            row("++ Reset input");
        }
        head("Counters");
        for (const char* c : {"+ Counter A", "+ Counter B"}) {
            row(c);
            row("++ Count up input");
            row("++ Count down input");
            row("++ Reset count input");
        }
        head("Latches");
        for (const char* l : {"+ Latch A", "+ Latch B"}) {
            row(l);
            row("++ Set input");
            row("++ Reset input");
        }
        head("Pulse generator");
        row("Pulse generator 1");
        row("+ Input");
        head("Comparators");
        for (const char* c : {"+ Comparator 1", "+ Comparator 2"}) {
            row(c);
            for (const char* f : {"++ Input", "++ High high flag", "++ High flag", "++ High low flag", "++ Between flag",
                                  "++ Low high flag", "++ Low flag", "++ Low low flag"})
                row(f);
        }
        head("Resets");
        for (const char* r : {"+ MMI", "+ External communication", "+ Internal communication", "+ Field input reset",
                              "+ Minimum load reset", "+ Reset button"})
            row(r);
        row("RTC");
        head("Internal PLC control bits");
        numbered("+ ", 0, 15, true);
        head("External PLC control bits");
        numbered("+ ", 0, 15, true);
        head("User custom trips");
        numbered("+ ", 1, 4, true);
        head("RTD");
        numbered("+ ", 1, 12, true);
        head("Analog");
        head("4 - 20mA Input");
        numbered("+ ", 1, 2, true);
        head("4 - 20mA Output");
        numbered("+ ", 1, 2, true);
        head("Tele meter");
        numbered("+ ", 1, 8, true);
        // 183 outline entries in all; s, the number of store rows handed out, must equal KeyCount.
        Q_ASSERT(o.size() == 183 && s == symbols::KeyCount);
        return o;
    }();
    return rows;
}

// first and last are inclusive outline indices, and each range starts at its own heading. -1 marks
// an entry with no view, and -2 marks the clock view, which comboboxSymTableFilterChange builds by
// itself.
struct Category {
    const char* text;
    int first, last; // rows of the outline; first < 0: no view of its own
};

// The ranges must match the outline. For example, "- Reset" is 107 to 113, its heading and six
// rows, and the RTC row at 114 is left out: it appears only under "All" and in the clock view.
constexpr Category Categories[] = {
    {"All", 0, 182},
    {"Field inputs", 0, 15},
    {"Relay outputs", 16, 24},
    {"Logic ", -1, -1},
    {"- Table", 25, 61},
    {"- Timer", 62, 68},
    {"- Counter", 69, 77},
    {"- Latch", 78, 84},
    {"- Pulse generator", 85, 87},
    {"- Comparator", 88, 106},
    {"- Reset", 107, 113},
    {"- RTC", -2, -2}, // a heading of its own, then the clock row
    {"Int. comms input bits.", 115, 131},
    {"Ext. comms input bits.", 132, 148},
    {"User custom trip", 149, 153},
    {"RTD", 154, 166},
    {"Analog 4-20mA", 167, 173},
    {"Tele meter", 174, 182},
};
// Indices into Categories, which the combobox lists in the same order.
constexpr int LogicEntry = 3;
constexpr int RtcEntry = 11;
constexpr int ClockStoreRow = 99;

// A cell that takes no edit looks like the grid's fixed cells.
void setEditable(QTableWidgetItem* item, bool editable)
{
    item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    item->setBackground(editable ? QBrush() : QApplication::palette().button());
}

QTableWidgetItem* cell(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    setEditable(item, editable);
    return item;
}

} // namespace

TfrmSymbolTable::TfrmSymbolTable(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSymbolTable");
    setWindowTitle("Symbol Table");
    resize(810, 504);
    auto* v = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    Label1 = new QLabel("Category selection", this);
    Label1->setObjectName("Label1");
    comboboxSymTableFilter = new QComboBox(this);
    comboboxSymTableFilter->setObjectName("comboboxSymTableFilter");
    // Editable with NoInsert: typed text never becomes an item, so it may match none of them, and
    // selectedCategory then reports -1.
    comboboxSymTableFilter->setEditable(true);
    comboboxSymTableFilter->setInsertPolicy(QComboBox::NoInsert);
    for (const Category& c : Categories)
        comboboxSymTableFilter->addItem(c.text);
    checkboxSymbTableUseRelDesc = new QCheckBox("User Quorvan description", this);
    checkboxSymbTableUseRelDesc->setObjectName("checkboxSymbTableUseRelDesc");
    top->addWidget(Label1);
    top->addWidget(comboboxSymTableFilter, 1);
    top->addWidget(checkboxSymbTableUseRelDesc);
    v->addLayout(top);

    stringgridSymbTable = new QTableWidget(0, 2, this);
    stringgridSymbTable->setObjectName("stringgridSymbTable");
    stringgridSymbTable->horizontalHeader()->hide();
    stringgridSymbTable->verticalHeader()->hide();
    stringgridSymbTable->horizontalHeader()->setDefaultSectionSize(300);
    stringgridSymbTable->horizontalHeader()->setStretchLastSection(true);
    stringgridSymbTable->setItemDelegate(new TStringGridEditor(stringgridSymbTable, textfile::storable));
    v->addWidget(stringgridSymbTable, 1);

    Button1 = new QPushButton("Ok", this);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    v->addWidget(Button1, 0, Qt::AlignHCenter);

    stringgridSymbolTableFile = new QTableWidget(KeyCount, 2, this);
    stringgridSymbolTableFile->setObjectName("stringgridSymbolTableFile");
    stringgridSymbolTableFile->hide();

    FormCreate();
    // Both a picked item and typed text rebuild the view.
    connect(comboboxSymTableFilter, &QComboBox::currentIndexChanged, this, [this] { comboboxSymTableFilterChange(); });
    connect(comboboxSymTableFilter, &QComboBox::editTextChanged, this, [this] { comboboxSymTableFilterChange(); });
    // rebuilding_ keeps the cells written during a rebuild from being copied back into the store.
    connect(stringgridSymbTable, &QTableWidget::itemChanged, this, [this] {
        if (!rebuilding_)
            stringgridSymbTableSetEditText();
    });
}

// Every store row gets its key and an empty description, and then the "All" view is shown.
void TfrmSymbolTable::FormCreate()
{
    const QStringList& keys = symbols::keys();
    for (int r = 0; r < KeyCount; ++r) {
        stringgridSymbolTableFile->setItem(r, 0, new QTableWidgetItem(keys[r]));
        stringgridSymbolTableFile->setItem(r, 1, new QTableWidgetItem(QString()));
    }
    comboboxSymTableFilter->setCurrentIndex(0);
    comboboxSymTableFilterChange();
}

// r must be a store row, 0 to KeyCount - 1.
QString TfrmSymbolTable::description(int r) const { return stringgridSymbolTableFile->item(r, 1)->text(); }

std::vector<QString> TfrmSymbolTable::descriptions() const
{
    std::vector<QString> d(KeyCount);
    for (int r = 0; r < KeyCount; ++r)
        d[r] = description(r);
    return d;
}

// -1 when nothing is selected or when the edited text no longer equals the selected item. For
// example, typing "RT" while "RTD" is selected keeps index 15 but gives -1.
int TfrmSymbolTable::selectedCategory() const
{
    const int i = comboboxSymTableFilter->currentIndex();
    if (i < 0 || comboboxSymTableFilter->currentText() != comboboxSymTableFilter->itemText(i))
        return -1;
    return i;
}

void TfrmSymbolTable::comboboxSymTableFilterChange()
{
    const int e = selectedCategory();
    QTableWidget* grid = stringgridSymbTable;
    // An editor left open would go on writing into a cell that now means another row, or
    // nothing; every keystroke is already in the store.
    grid->setCurrentIndex(QModelIndex());
    rebuilding_ = true;
    // With no category, or with the "Logic " grouping entry, the previous rows stay but are
    // locked, and viewRows_ stays as it was for them.
    if (e < 0 || e == LogicEntry) {
        // The rows stay on screen, but no edit of them could be kept.
        for (int i = 0; i < grid->rowCount(); ++i)
            if (QTableWidgetItem* item = grid->item(i, 1))
                setEditable(item, false);
        rebuilding_ = false;
        return;
    }
    std::vector<OutlineRow> rows;
    if (e == RtcEntry) {
        // The clock view is built here rather than from the outline, because in the outline the
        // RTC row has no heading of its own.
        rows = {{"RTC", -1}, {"+ RTC", ClockStoreRow}};
    } else {
        const Category& c = Categories[e];
        // Copies the inclusive range first..last of the outline.
        rows.assign(outline().begin() + c.first, outline().begin() + c.last + 1);
    }
    // The grid is resized before the cells are set; setItem replaces any item left in a reused
    // row.
    grid->setRowCount(int(rows.size()));
    viewRows_.assign(rows.size(), -1);
    // Headings, the fixed first row of a category among them, take no edit.
    for (int i = 0; i < int(rows.size()); ++i) {
        grid->setItem(i, 0, cell(rows[i].label, false));
        const int s = rows[i].store;
        // Heading cells show a single space and take no edit.
        grid->setItem(i, 1, cell(s < 0 ? QStringLiteral(" ") : description(s), s >= 0));
        viewRows_[i] = s;
    }
    rebuilding_ = false;
}

// Copies every mapped visible cell, not just the edited one, back into its store row. The loop is
// bounded by both viewRows_ and the grid's row count.
void TfrmSymbolTable::stringgridSymbTableSetEditText()
{
    const int e = selectedCategory();
    if (e < 0 || e == LogicEntry)
        return;
    for (int i = 0; i < int(viewRows_.size()) && i < stringgridSymbTable->rowCount(); ++i)
        if (viewRows_[i] >= 0)
            stringgridSymbolTableFile->item(viewRows_[i], 1)->setText(stringgridSymbTable->item(i, 1)->text());
}

// Always succeeds; any check on the descriptions happens before this is called.
bool TfrmSymbolTable::ExportSymbolTableToFile()
{
    const std::vector<QString> d = descriptions();
    memoSymFile = symbols::exportLines(d);
    return true;
}

// importLines gives no value when the lines hold none of the keys. Under NoKeys::Refuse this
// returns false before the store is touched. Otherwise each description is reset to a single
// space.
bool TfrmSymbolTable::ImportSymbolTableToFile(NoKeys noKeys)
{
    std::optional<std::vector<QString>> d = symbols::importLines(memoSymFile);
    if (!d && noKeys == NoKeys::Refuse)
        return false;
    if (!d)
        d.emplace(KeyCount, QStringLiteral(" "));
    // Every store row is overwritten. The visible grid is not rebuilt here; the caller runs
    // comboboxSymTableFilterChange for that.
    for (int r = 0; r < KeyCount; ++r)
        stringgridSymbolTableFile->item(r, 1)->setText((*d)[r]);
    return true;
}
