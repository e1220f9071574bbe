// The communication module pages. The rows lay out, decode and compile by the table; what is
// written here by hand is what a row cannot hold: the type boxes shown by module type, the
// network addresses set out as four octets, the module's own texts (MAC address, revision,
// PROFINET status), the configuration grids and their pick lists.
#include "settings/commspages.h"

#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/commssettings.h"
#include "core/lookuptable.h"
#include "settings/confbitsel.h"
#include "settings/confwordsel.h"
#include "settings/decode.h"
#include "settings/pagebuilder.h"
#include "settings/settingcontrols.h"
#include "widgets/controls.h"
#include "widgets/latin1validator.h"

namespace {

// Least width in pixels of one address octet's spin box; a wider size hint takes precedence.
constexpr int OctetWidth = 46;
// Row heights in pixels for the bits grid and the words grid, applied by placeGrid.
constexpr int BitsRowHeight = 24;
constexpr int WordsRowHeight = 20;
// Width in pixels of column 0, the heading column of each configuration grid.
constexpr int HeadingWidth = 64;
// Rows of the bits grid (with its heading row) shown at least; all 17 where the page has the height.
constexpr int BitsLeastRows = 10;

// Module types whose MAC address and revision the internal page shows.
constexpr int TypeModbusTcp = 3;
// Indexes into a module's type combo; only on the internal module do these two types get the extra
// module texts.
constexpr int TypeProfinet = 4;

// Modules are picked by position in commsModules(): 0 internal, 1 external, 2 GOT, so that list
// needs at least three entries.
const CommsModule& internalModule() { return commsModules()[0]; }
const CommsModule& externalModule() { return commsModules()[1]; }
const CommsModule& gotModule() { return commsModules()[2]; }

// Identity is tested by address, so only the element of commsModules() itself counts as internal,
// not a copy of it.
bool isInternal(const CommsModule& m) { return &m == &internalModule(); }

// The module texts of the internal page's network types: (caption label, edit, caption).
struct InfoText {
    const char* label;
    const char* edit;
    const char* caption;
};
// The order is relied on: moduleTexts reads entry 0 as the MAC address, 1 as the revision and 2 as
// the status.
constexpr InfoText TcpInfo[] = {
    {"labIntCommModbusTCP_MAC", "editIntCommModbusTCP_MAC", "MAC address"},
    {"labIntCommModbusTCP_Rev", "editIntCommModbusTCP_Rev", "Module revision"},
};
constexpr InfoText ProfinetInfo[] = {
    {"labIntCommPROFINET_MAC", "editIntCommPROFINET_MAC", "MAC address"},
    {"labIntCommPROFINET_Rev", "editIntCommPROFINET_Rev", "Module revision"},
    {"labIntCommPROFINET_Status", "editIntCommPROFINET_Status", "Module status"},
};

// --- layout ------------------------------------------------------------------------------

QLabel* addLine(QGridLayout* g, QWidget* box, const char* caption, QWidget* control, const char* unit = nullptr,
                const char* labelName = nullptr)
{
    // Each call appends a new grid row: caption in column 0, control in column 1, the optional
    // unit in column 2. The label is returned so a caller can hide it.
    const int r = g->rowCount();
    auto* label = new QLabel(QString::fromUtf8(caption), box);
    if (labelName)
        label->setObjectName(QString::fromLatin1(labelName));
    label->setBuddy(control);
    g->addWidget(label, r, 0);
    g->addWidget(control, r, 1);
    if (unit && *unit)
        g->addWidget(new QLabel(QString::fromUtf8(unit), box), r, 2);
    return label;
}

// One type's group box: its rows in table order, each address as its four octets left to
// right (3, 2, 1, 0).
QGroupBox* typeBox(const CommsModule& m, int type, QWidget* parent)
{
    // Captions and box names are indexed by type number, the same index the type combo uses.
    auto* box = new QGroupBox(QString::fromUtf8(m.typeCaptions[std::size_t(type)]), parent);
    box->setObjectName(QString::fromLatin1(m.typeBoxes[std::size_t(type)]));
    auto* g = new QGridLayout(box);
    g->setContentsMargins(8, 6, 8, 6);
    g->setVerticalSpacing(3);
    // Splits a name into its stem and a final digit from 0 to 3; a stem ending in 2, for instance,
    // captures the stem and "2".
    static const QRegularExpression octet(QStringLiteral("^(.*)([0-3])$"));
    // Every control of the type is created before any is placed, so an octet row can find its
    // three siblings by name whatever their table order.
    QHash<QString, QWidget*> made;
    std::vector<const SettingDef*> rows;
    for (const SettingDef& d : commsSettings())
        if (commsModuleOf(d) == &m && commsTypeOf(m, d) == type) {
            QWidget* w = createSettingControl(d, box);
            made.insert(QString::fromLatin1(d.name), w);
            rows.push_back(&d);
        }
    for (const SettingDef* d : rows) {
        const QString name = QString::fromLatin1(d->name);
        QWidget* w = made.value(name);
        const QRegularExpressionMatch o = octet.match(name);
        if (d->kind == SettingKind::Spin && o.hasMatch() && d->max == 255 && !name.endsWith("TimeOut")) {
            // Only octet 0 builds the address line, which therefore sits where octet 0 stands in
            // table order; octets 3, 2 and 1 are moved into that line and get no row of their own.
            // Every stem needs all four octets in the same type.
            if (o.captured(2) != QLatin1String("0"))
                continue;
            auto* line = new QWidget(box);
            auto* h = new QHBoxLayout(line);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(2);
            for (int k = 3; k >= 0; --k) {
                QWidget* part = made.value(o.captured(1) + QString::number(k));
                part->setParent(line);
                // An address is typed, not stepped: no arrows, so the four octets and the
                // grids beside them fit the page.
                static_cast<QAbstractSpinBox*>(part)->setButtonSymbols(QAbstractSpinBox::NoButtons);
                // The larger of OctetWidth and the spin's own size hint, so a wide font still
                // shows three digits.
                part->setFixedWidth(std::max(OctetWidth, part->sizeHint().width()));
                h->addWidget(part);
                if (k > 0)
                    h->addWidget(new QLabel(QStringLiteral("."), line));
            }
            h->addStretch(1);
            addLine(g, box, d->caption, line);
            continue;
        }
        if (d->kind == SettingKind::Check) {
            // A check box takes a whole row across all three columns, with no caption label.
            g->addWidget(w, g->rowCount(), 0, 1, 3);
            continue;
        }
        if (d->kind == SettingKind::Spin && name.endsWith("ModbusTCP_TimeOut"))
            static_cast<TSpinEdit*>(w)->setValueClamped(10); // shown until a module is read
        // Line edits accept Latin-1 characters only.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setValidator(new TLatin1Validator(e));
        addLine(g, box, d->caption, w, d->unit);
    }
    // The module texts are created hidden, label and edit alike; moduleTexts only fills edits that
    // are visible.
    if (isInternal(m) && (type == TypeModbusTcp || type == TypeProfinet)) {
        // The module's own texts, shown by the main cycle while continuous reading is on.
        for (const InfoText& t : type == TypeModbusTcp ? std::span<const InfoText>(TcpInfo) : ProfinetInfo) {
            auto* e = new QLineEdit(box);
            e->setObjectName(QString::fromLatin1(t.edit));
            e->setReadOnly(true);
            addLine(g, box, t.caption, e, nullptr, t.label)->hide();
            e->hide();
        }
    }
    // Every type box starts hidden; applyCommsType shows the one the combo selects.
    box->hide();
    return box;
}

QGroupBox* namedBox(QWidget* page, const char* caption, const char* name)
{
    QGroupBox* b = settingGroupBox(page, QString::fromUtf8(caption));
    b->setObjectName(QString::fromLatin1(name));
    b->hide();
    return b;
}

// A grid of fixed width; `leastRows` rows high at least (then it scrolls), all its rows
// where its column has the height.
void placeGrid(QGroupBox* box, QTableWidget* grid, int rowHeight, int leastRows)
{
    grid->setColumnWidth(0, HeadingWidth);
    for (int r = 0; r < grid->rowCount(); ++r)
        grid->setRowHeight(r, rowHeight);
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount(); ++c)
        width += grid->columnWidth(c);
    const int full = rowHeight * grid->rowCount() + 2 * grid->frameWidth();
    // For example, a bits grid of 17 rows at 24 px is 408 px plus frames, but needs only 240 px
    // plus frames at least, so room for a scroll bar is added to the width. A words grid of at
    // most 10 rows has least equal to full, and no scroll bar room.
    const int least = std::min(full, rowHeight * leastRows + 2 * grid->frameWidth());
    if (least < full)
        width += grid->verticalScrollBar()->sizeHint().width();
    grid->setFixedWidth(width);
    grid->setMinimumHeight(least);
    grid->setMaximumHeight(full);
    // Fixed width, height free to grow between the least and the full height set above.
    grid->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Relies on the group box having a grid layout; the grid takes cell (0, 0), aligned left.
    qobject_cast<QGridLayout*>(box->layout())->addWidget(grid, 0, 0, Qt::AlignLeft);
    // The box grows no taller than its full-height grid needs.
    box->setMaximumHeight(box->layout()->totalMaximumSize().height());
}

void buildPage(TFrmMain& form, const CommsModule& m)
{
    QWidget* page = form.page(QString::fromLatin1(m.page));
    const auto rows = commsSettings();
    // Module type, with the type boxes below it in a frame as tall as the tallest of them.
    QGroupBox* top = settingGroupBox(page, QString::fromUtf8(CommsModuleBoxCaption));
    auto* g = qobject_cast<QGridLayout*>(top->layout());
    // The type combo comes from the setting row whose name equals the module's combo name.
    for (const SettingDef& d : rows)
        if (d.name == std::string_view(m.typeCombo)) {
            QWidget* combo = createSettingControl(d, top);
            addLine(g, top, d.caption, combo);
        }
    if (isInternal(m)) {
        // Only the internal page gets this box, hidden at first; ticking it locks the internal
        // module's controls through setContinuousReadLock.
        auto* cont = new TCheckBox(QStringLiteral("Enable continues read of settings"), top);
        cont->setObjectName(QStringLiteral("cbIntCommsEnContRead"));
        cont->setToolTip(QStringLiteral("While ticked the page shows the module's settings as the relay holds them "
                                        "and cannot be edited"));
        QObject::connect(cont, &QCheckBox::toggled, &form, [&form](bool on) { setContinuousReadLock(form, on); });
        cont->hide();
        g->addWidget(cont, g->rowCount(), 0, 1, 3);
    }
    auto* types = new QWidget(top);
    types->setObjectName(QString::fromLatin1(m.page) + QStringLiteral("_types"));
    auto* v = new QVBoxLayout(types);
    v->setContentsMargins(0, 0, 0, 0);
    // Each type box is shown briefly to measure its size hint, then hidden. The container keeps
    // the tallest height, 300 at least, so the page does not jump when the type changes.
    int tallest = 300;
    // Type 0 has no box, so the loop starts at 1.
    for (int t = 1; t < int(m.types.size()); ++t) {
        QGroupBox* b = typeBox(m, t, types);
        v->addWidget(b);
        b->show();
        tallest = std::max(tallest, b->sizeHint().height());
        b->hide();
    }
    v->addStretch(1);
    types->setMinimumHeight(tallest);
    g->addWidget(types, g->rowCount(), 0, 1, 3);
    g->setColumnStretch(2, 1);

    namedBox(page, CommsConnectionCaption, m.connectionBox);
    QGroupBox* bits = namedBox(page, CommsBitsCaption, m.bitsBox);
    placeGrid(bits, page->findChild<QTableWidget*>(QString::fromLatin1(m.bitsGrid)), BitsRowHeight, BitsLeastRows);
    growInColumn(page, bits);
    QGroupBox* words = namedBox(page, CommsWordsCaption, m.wordsBox);
    placeGrid(words, page->findChild<QTableWidget*>(QString::fromLatin1(m.wordsGrid)), WordsRowHeight, 10);
    // Flow the boxes again now that they have their contents.
    settingGroupBox(page, QString::fromUtf8(CommsModuleBoxCaption));
}

// --- pick lists ---------------------------------------------------------------------------

// One member of the grid family: its grid, pick list and the handlers the design names.
struct GridMember {
    const char* grid;
    bool bits;
    void (TFrmMain::*dblClick)(QObject*);
    void (TFrmMain::*keyPress)(QObject*, QChar);
};
const GridMember GridFamily[] = {
    {"strgrdIntCommsConfgBits", true, &TFrmMain::strgrdIntCommsConfgBitsDblClick,
     &TFrmMain::strgrdIntCommsConfgBitsKeyPress},
    {"strgrdIntCommsConfgWords", false, &TFrmMain::strgrdIntCommsConfgWordsDblClick,
     &TFrmMain::strgrdIntCommsConfgWordsKeyPress},
    {"strgrdExtCommsConfgBits", true, &TFrmMain::strgrdExtCommsConfgBitsDblClick,
     &TFrmMain::strgrdExtCommsConfgBitsKeyPress},
    {"strgrdExtCommsConfgWords", false, &TFrmMain::strgrdExtCommsConfgWordsDblClick,
     &TFrmMain::strgrdExtCommsConfgWordsKeyPress},
    {"strgrdGOT_CommsConfgBits", true, &TFrmMain::strgrdGOT_CommsConfgBitsDblClick,
     &TFrmMain::strgrdGOT_CommsConfgBitsKeyPress},
    {"strgrdGOT_CommsConfgWords", false, &TFrmMain::strgrdGOT_CommsConfgWordsDblClick,
     &TFrmMain::strgrdGOT_CommsConfgWordsKeyPress},
};

// A printable character typed in a grid opens its pick list beside the grid.
class GridKeys : public QObject {
public:
    GridKeys(TFrmMain* form, const GridMember& member, QObject* parent)
        : QObject(parent), form_(form), member_(member) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(e)->text();
        if (text.isEmpty() || !text.front().isPrint())
            return false;
        (form_->*member_.keyPress)(watched, text.front());
        // The key is consumed here so the grid does not act on it itself; only the pick list sees
        // it.
        return true; // the character chose nothing in the grid itself
    }

private:
    TFrmMain* form_;
    // Refers to an entry of the static GridFamily array, which outlives every grid.
    const GridMember& member_;
};

void connectGrids(TFrmMain& form)
{
    for (const GridMember& member : GridFamily) {
        auto* grid = form.findChild<QTableWidget*>(QString::fromLatin1(member.grid));
        if (!grid)
            continue;
        // Whichever cell is double-clicked, the handler reads the grid's current cell afterwards.
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, &form,
                         [&form, &member, grid] { (form.*member.dblClick)(grid); });
        // The filter has the grid as parent, so it goes away with the grid.
        grid->installEventFilter(new GridKeys(&form, member, grid));
    }
}

// Linear search by name; null for a grid outside the family.
const GridMember* memberOf(const char* grid)
{
    for (const GridMember& m : GridFamily)
        if (std::string_view(m.grid) == grid)
            return &m;
    return nullptr;
}

// Opens the grid's pick list with its top left corner at `at` for the grid's current cell;
// Ok with a name chosen writes it there.
void editCell(TFrmMain& form, const char* gridName, QPoint at)
{
    const GridMember* member = memberOf(gridName);
    auto* grid = SettingControls::of(&form).get<QTableWidget>(gridName);
    // Bits grids get the bit pick list; anything else, including a name outside the family, gets
    // the word pick list.
    TPickListDialog* dialog = member && member->bits ? static_cast<TPickListDialog*>(frmConfigBitSel)
                                                     : static_cast<TPickListDialog*>(frmConfigWordSel);
    if (!grid || !dialog)
        return;
    const int col = grid->currentColumn(), row = grid->currentRow();
    // Heading cells are no values.
    if (col < 1 || row < (member->bits ? 1 : 0))
        return;
    // The internal grids show the relay's names while it is read continuously.
    const CommsModule& internal = internalModule();
    const bool internalGrid = std::string_view(gridName) == internal.bitsGrid || std::string_view(gridName) == internal.wordsGrid;
    // While continuous reading holds the lock, the internal grids cannot be edited.
    if (internalGrid && continuousReadLocked(form))
        return;
    QTableWidgetItem* cell = grid->item(row, col);
    if (!cell)
        return;
    dialog->placeAt(at);
    // A null result (the list closed without a choice) leaves the cell as it was.
    const QString name = dialog->pick(cell->text());
    if (!name.isNull())
        cell->setText(name);
}

void atMouse(TFrmMain& form, const char* grid)
{
    const QPoint p = QCursor::pos();
    // The list opens 65 pixels above the cursor, but never above the screen's top: a cursor at y =
    // 40 gives y = 0.
    editCell(form, grid, QPoint(p.x(), std::max(0, p.y() - 65)));
}

void besideGrid(TFrmMain& form, const char* grid)
{
    QWidget* g = SettingControls::of(&form).widget(grid);
    if (!g)
        return;
    // Just right of the heading column, a little below the grid's top.
    const QPoint p = g->mapToGlobal(QPoint(151, 18));
    editCell(form, grid, QPoint(p.x(), std::max(0, p.y())));
}

// --- decoding -----------------------------------------------------------------------------

template <class T> T* control(TFrmMain& form, const char* name) { return SettingControls::of(&form).get<T>(name); }

// Writes only when the text differs, so repeated decodes with an unchanged value leave the edit
// alone.
void setTextIfChanged(QLineEdit* e, const QString& text)
{
    if (e && e->text() != text)
        e->setText(text);
}

void setCell(QTableWidget* grid, int col, int row, const QString& text)
{
    // A missing grid or a missing cell is skipped without notice.
    QTableWidgetItem* cell = grid ? grid->item(row, col) : nullptr;
    if (cell && cell->text() != text)
        cell->setText(text);
}

// Both grids of a module: the names of the codes in the image, or of code 0.
void fillGrids(QWidget* form, const CommsModule& m, const TRegisterImage* image, const LookupTable& names)
{
    // With a null image every cell shows the name of code 0, which is how the grids are reset.
    SettingControls& controls = SettingControls::of(form);
    auto* bits = controls.get<QTableWidget>(m.bitsGrid);
    auto* words = controls.get<QTableWidget>(m.wordsGrid);
    for (const ConfigCellDef& c : configCells(m))
        setCell(c.bits ? bits : words, c.column, c.row, names.name(c.lookupColumn, image ? image->u16(c.offset) : 0));
}

void moduleTexts(TFrmMain& form, int type, const TRegisterImage& image)
{
    const std::span<const InfoText> texts = type == TypeModbusTcp ? std::span<const InfoText>(TcpInfo) : ProfinetInfo;
    auto* mac = control<QLineEdit>(form, texts[0].edit);
    // Nothing is updated while the MAC edit is missing or hidden, so these texts only change on a
    // shown page.
    if (!mac || !qv::Visible(mac))
        return;
    // Reads six MAC bytes from base + 44 to base + 49, the revision at base + 50 and, for PROFINET
    // only, the status at base + 51.
    const int base = internalModule().base;
    uint8_t six[6];
    for (int i = 0; i < 6; ++i)
        six[i] = image.u8(std::size_t(base + 44 + i));
    setTextIfChanged(mac, moduleMacText(six));
    setTextIfChanged(control<QLineEdit>(form, texts[1].edit), moduleRevisionText(image.u8(std::size_t(base + 50))));
    if (type == TypeProfinet)
        setTextIfChanged(control<QLineEdit>(form, texts[2].edit), profinetStatusText(image.u8(std::size_t(base + 51))));
}

void decodeModule(TFrmMain& form, const CommsModule& m)
{
    if (!FrmDataHandler)
        return;
    const TRegisterImage& image = FrmDataHandler->ModbusFuncRx0x03;
    const LookupTable& names = FrmDataHandler->lookUp();
    const std::vector<SettingDef>& rows = commsSettings();
    const std::span<const BoundSetting> bound = SettingControls::of(&form).bind(rows);
    auto* type = control<TComboBox>(form, m.typeCombo);
    if (!type)
        return;
    // The module type is the byte at the module's base offset in the read image.
    const uint8_t v = image.u8(m.base);
    if (isInternal(m)) {
        // Read again and again while continuous reading is on: the type is set, and its
        // boxes shown, only when it changed.
        if (type->ItemIndex() != int(v)) {
            idiom::enumeration(type, v, 0);
            applyCommsType(form, m);
        } else {
            qv::setColour(type, qv::Colour::Normal);
        }
    } else {
        // The other modules are set and their boxes shown on every decode, changed or not.
        idiom::enumeration(type, v, 0);
        applyCommsType(form, m);
    }
    const int t = type->ItemIndex();
    // Only rows of the selected type are decoded; bound is indexed in step with rows. Type 0
    // decodes none.
    if (t > 0)
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (commsTypeOf(m, rows[i]) == t)
                decodeRow(bound[i], image, names);
    if (isInternal(m) && (t == TypeModbusTcp || t == TypeProfinet))
        moduleTexts(form, t, image);
    // With type 0 the grids show code 0's names instead of the image.
    fillGrids(&form, m, t > 0 ? &image : nullptr, names);
}

} // namespace

// --- entry points -------------------------------------------------------------------------

void buildCommsSettingPages(TFrmMain& form)
{
    // Every page is built before the rows are laid out and the combos are connected, so the type
    // boxes and grids already exist.
    for (const CommsModule& m : commsModules())
        buildPage(form, m);
    // The GOT page's connection boxes (the other pages' come with the protection rows).
    layoutSettingRows(&form, commsSettings(), [&form](const char* name) { return form.page(QString::fromLatin1(name)); });
    for (const CommsModule& m : commsModules()) {
        auto* type = form.findChild<TComboBox*>(QString::fromLatin1(m.typeCombo));
        const CommsModule* module = &m;
        // The module is matched by address to route the change to its own handler; anything
        // neither internal nor external goes to the GOT handler.
        QObject::connect(type, &TComboBox::Change, &form, [&form, module] {
            if (module == &internalModule())
                form.comboxIntCommsTypeChange(nullptr);
            else if (module == &externalModule())
                form.comboxExtCommsTypeChange(nullptr);
            else
                form.comboxGOT_CommsTypeChange(nullptr);
        });
    }
    connectGrids(form);
}

void applyCommsType(TFrmMain& form, const CommsModule& m)
{
    SettingControls& controls = SettingControls::of(&form);
    auto* type = controls.get<QComboBox>(m.typeCombo);
    const int t = type ? type->currentIndex() : -1;
    // True only for a type from 1 to the last type; 0 or an index out of range hides every box.
    const bool any = t > 0 && t < int(m.types.size());
    // Box 0 is never shown, and null entries are skipped.
    for (std::size_t i = 1; i < m.typeBoxes.size(); ++i)
        if (m.typeBoxes[i])
            qv::setVisible(controls.widget(m.typeBoxes[i]), any && int(i) == t);
    // The connection, bits and words boxes are shown only while some type is chosen.
    for (const char* name : {m.connectionBox, m.bitsBox, m.wordsBox})
        qv::setVisible(controls.widget(name), any);
}

namespace {
// The lock is kept as a dynamic property on the form, and is false until first set.
const char* const ContReadLockProperty = "qvContReadLock";
} // namespace

bool continuousReadLocked(const TFrmMain& form) { return form.property(ContReadLockProperty).toBool(); }

void setContinuousReadLock(TFrmMain& form, bool on)
{
    // Setting the same state again does nothing.
    if (continuousReadLocked(form) == on)
        return;
    form.setProperty(ContReadLockProperty, on);
    SettingControls& controls = SettingControls::of(&form);
    for (const SettingDef& d : commsSettings()) {
        // Only the internal module's controls are locked.
        if (commsModuleOf(d) != &internalModule())
            continue;
        QWidget* w = controls.widget(d.name);
        // Spins and edits become read-only so their values stay readable; other controls are
        // disabled instead.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            spin->setReadOnly(on);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setReadOnly(on);
        else if (w)
            w->setEnabled(!on); // lists and check boxes have no read-only state
    }
}

void resetCommsGrids(QWidget* form, const LookupTable& names)
{
    for (const CommsModule& m : commsModules())
        fillGrids(form, m, nullptr, names);
}

std::vector<compile::Step> commsCompileSteps()
{
    using compile::Item;
    using compile::Step;
    std::vector<Step> steps;
    const std::vector<SettingDef>& rows = commsSettings();
    for (const CommsModule& m : commsModules()) {
        // A module that is not compiled writes constant zeros: one byte at base, 35 bytes after
        // it, then two-byte zeros from bitsOffset up to wordsOffset + 20. With bitsOffset 100 and
        // wordsOffset 120, that is 20 steps at offsets 100 to 138.
        if (!m.compiled) {
            // The GOT block goes to the relay as zeros, whatever its page shows.
            auto zeros = [&steps](int offset, int length) {
                Item z;
                z.kind = Item::Kind::Constant;
                z.offset = offset;
                z.length = length;
                steps.push_back(Step{z});
            };
            zeros(m.base, 1);
            zeros(m.base + 1, 35);
            for (int off = m.bitsOffset; off < m.wordsOffset + 20; off += 2)
                zeros(off, 2);
            continue;
        }
        // The type, then the chosen type's settings as one step.
        for (const SettingDef& d : rows)
            if (d.name == std::string_view(m.typeCombo))
                for (Step& s : compile::buildSteps(std::span<const SettingDef>(&d, 1), {}))
                    steps.push_back(std::move(s));
        Step chosen;
        for (int t = 1; t < int(m.types.size()); ++t) {
            // Takes each type's first contiguous run of rows; rows of that type after a gap are
            // not compiled.
            auto first = std::find_if(rows.begin(), rows.end(), [&](const SettingDef& d) { return commsTypeOf(m, d) == t; });
            auto last = std::find_if(first, rows.end(), [&](const SettingDef& d) { return commsTypeOf(m, d) != t; });
            if (first == last)
                continue;
            for (Step& s : compile::buildSteps(std::span<const SettingDef>(&*first, std::size_t(last - first)), {}))
                for (Item& item : s) {
                    // Every type's items go into one step, each gated on the combo and its type
                    // index, so only the chosen type's items apply.
                    item.gate = m.typeCombo;
                    item.gateIndex = t;
                    chosen.push_back(std::move(item));
                }
        }
        // Pushed even when no type has any rows.
        steps.push_back(std::move(chosen));
        // Each configuration cell is its own two-byte step, carrying its grid, its coordinates and
        // its lookup column.
        for (const ConfigCellDef& c : configCells(m)) {
            Item cell;
            cell.kind = Item::Kind::Cell;
            cell.offset = c.offset;
            cell.length = 2;
            cell.value = c.lookupColumn;
            cell.grid = c.bits ? m.bitsGrid : m.wordsGrid;
            cell.column = c.column;
            cell.row = c.row;
            cell.line = c.line;
            steps.push_back(Step{cell});
        }
    }
    return steps;
}

// --- the main window's handlers -------------------------------------------------------------

void TFrmMain::UpdateIntCommsSettingPage() { decodeModule(*this, internalModule()); }
void TFrmMain::UpdateExtCommsSettingPage() { decodeModule(*this, externalModule()); }

void TFrmMain::ClearGOT_CommsSettingImage()
{
    if (!FrmDataHandler)
        return;
    TRegisterImage& image = FrmDataHandler->ModbusFuncRx0x03;
    const CommsModule& m = gotModule();
    // Zeros bytes base to base + 34 and the range from bitsOffset up to wordsOffset + 20 in the
    // read image.
    for (int b = m.base; b <= m.base + 34; ++b)
        image.setU8(std::size_t(b), 0);
    for (int b = m.bitsOffset; b < m.wordsOffset + 20; ++b)
        image.setU8(std::size_t(b), 0);
}

// A type change shows the matching type box and the module's other boxes, or hides them all.
void TFrmMain::comboxIntCommsTypeChange(QObject*) { applyCommsType(*this, internalModule()); }
void TFrmMain::comboxExtCommsTypeChange(QObject*) { applyCommsType(*this, externalModule()); }
void TFrmMain::comboxGOT_CommsTypeChange(QObject*) { applyCommsType(*this, gotModule()); }

// A double click opens the pick list near the mouse; a key press opens it beside the grid, and the
// typed character itself is not used.
void TFrmMain::strgrdIntCommsConfgBitsDblClick(QObject*) { atMouse(*this, "strgrdIntCommsConfgBits"); }
void TFrmMain::strgrdIntCommsConfgWordsDblClick(QObject*) { atMouse(*this, "strgrdIntCommsConfgWords"); }
void TFrmMain::strgrdExtCommsConfgBitsDblClick(QObject*) { atMouse(*this, "strgrdExtCommsConfgBits"); }
void TFrmMain::strgrdExtCommsConfgWordsDblClick(QObject*) { atMouse(*this, "strgrdExtCommsConfgWords"); }
void TFrmMain::strgrdGOT_CommsConfgBitsDblClick(QObject*) { atMouse(*this, "strgrdGOT_CommsConfgBits"); }
void TFrmMain::strgrdGOT_CommsConfgWordsDblClick(QObject*) { atMouse(*this, "strgrdGOT_CommsConfgWords"); }
void TFrmMain::strgrdIntCommsConfgBitsKeyPress(QObject*, QChar) { besideGrid(*this, "strgrdIntCommsConfgBits"); }
void TFrmMain::strgrdIntCommsConfgWordsKeyPress(QObject*, QChar) { besideGrid(*this, "strgrdIntCommsConfgWords"); }
void TFrmMain::strgrdExtCommsConfgBitsKeyPress(QObject*, QChar) { besideGrid(*this, "strgrdExtCommsConfgBits"); }
void TFrmMain::strgrdExtCommsConfgWordsKeyPress(QObject*, QChar) { besideGrid(*this, "strgrdExtCommsConfgWords"); }
void TFrmMain::strgrdGOT_CommsConfgBitsKeyPress(QObject*, QChar) { besideGrid(*this, "strgrdGOT_CommsConfgBits"); }
void TFrmMain::strgrdGOT_CommsConfgWordsKeyPress(QObject*, QChar) { besideGrid(*this, "strgrdGOT_CommsConfgWords"); }
