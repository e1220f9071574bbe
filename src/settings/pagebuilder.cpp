/*
 * Builds scrollable settings pages whose group boxes flow into columns, and fills those boxes with
 * one grid row per setting. Each page gets one PageArea, found again by object name, that
 * remembers its boxes in the order they were adopted and rebuilds its columns on every reflow.
 * layoutSettingRows sorts rows by page and group caption in first-seen order, then fillGroup
 * writes each group, gathering consecutive check rows into runs set in sub-columns. A control or
 * box that already exists under that object name is moved into place rather than made again.
 * During a layout, an ExistingControls scope answers those name lookups from a hash published
 * through two file-level pointers. A grid's next free row is kept as a dynamic property of the
 * grid.
 */
#include "settings/pagebuilder.h"

#include <QHash>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <vector>

#include "settings/settingcontrols.h"
#include "widgets/controls.h"
#include "widgets/relaytextvalidator.h"

namespace {

// Height a column of group boxes may take before the next column starts: the page area of
// the window at its minimum size. A page taller than that scrolls.
constexpr int ColumnHeight = 540;
// Check boxes per column inside a group box before the run is split into columns.
constexpr int ChecksPerColumn = 14;
// Upper bound on the sub-columns of one check run, whatever the width or count would allow.
constexpr int MaxCheckColumns = 4;
// Width of the page area at the window's minimum size; a run of check boxes takes no more
// columns than fit in it.
constexpr int PageWidth = 920;
// Characters a pick list of names shows without being opened.
constexpr int PickListChars = 24;
// Characters of a signal description a description label keeps room for while empty.
constexpr int DescriptionChars = 12;

// Object name under which PageArea::of finds a page's area again, so every call for one page
// shares the same boxes and columns.
const char* const AreaName = "qvPageArea";
// Set on a box by growInColumn; reflow also sets it on a column layout that holds at least one
// such box.
const char* const GrowProperty = "qvGrowInColumn";

// The managed part of a page: a scroll area whose content holds columns of group boxes.
class PageArea : public QObject {
public:
    // Returns the page's existing area or builds one; only a direct child of the page counts, so
    // an area belonging to a nested widget is not reused.
    static PageArea* of(QWidget* page)
    {
        if (auto* a = page->findChild<PageArea*>(AreaName, Qt::FindDirectChildrenOnly))
            return a;
        return new PageArea(page);
    }

    // Lookup order is the adopted boxes, then any plain group box under the page with that title,
    // then a new box. A new box on page "p" that already has two boxes is named "p_gb3". With
    // duplicate captions the first match wins. Nothing is reflowed here; the caller must reflow.
    QGroupBox* groupBox(const QString& caption)
    {
        for (const auto& b : boxes_)
            if (b && b->title() == caption)
                return b;
        // A box made beforehand by hand-written code on this page.
        for (QGroupBox* b : page_->findChildren<QGroupBox*>())
            if (b->title() == caption && !qobject_cast<TRadioGroup*>(b)) {
                adopt(b);
                return b;
            }
        auto* b = new QGroupBox(caption, content_);
        b->setObjectName(QStringLiteral("%1_gb%2").arg(page_->objectName()).arg(boxes_.size() + 1));
        adopt(b);
        return b;
    }

    // Made once per page: later calls return the first frame even if the caption differs. The
    // scroll area is taken out of the page layout and put in the frame, which is inserted where
    // the scroll stood with stretch 1. If the scroll was not found, indexOf gives -1 and the frame
    // goes first.
    QGroupBox* frame(const QString& caption)
    {
        if (frame_)
            return frame_;
        QLayout* pageLayout = page_->layout();
        const int at = pageLayout->indexOf(scroll_);
        pageLayout->removeWidget(scroll_);
        frame_ = new QGroupBox(caption, page_);
        auto* l = new QVBoxLayout(frame_);
        l->setContentsMargins(4, 4, 4, 4);
        l->addWidget(scroll_);
        if (auto* box = qobject_cast<QBoxLayout*>(pageLayout))
            box->insertWidget(std::max(at, 0), frame_, 1);
        else
            pageLayout->addWidget(frame_);
        return frame_;
    }

    // Flows the group boxes into columns, in order, each column up to ColumnHeight.
    void reflow()
    {
        // Rebuilds from nothing: deleting a layout item does not delete its widget, so the boxes
        // survive and are placed again below. The old trailing stretch of the row layout is
        // removed as well.
        for (QVBoxLayout* c : columns_) {
            while (c->count() > 0)
                delete c->takeAt(0);
            columnsLayout_->removeItem(c);
            delete c;
        }
        columns_.clear();
        while (columnsLayout_->count() > 0)
            delete columnsLayout_->takeAt(0);
        QVBoxLayout* column = nullptr;
        int used = 0;
        for (const auto& b : boxes_) {
            if (!b)
                continue;
            const int h = b->sizeHint().height();
            // A box starts a new column when it would pass ColumnHeight, unless the column is
            // still empty. So a box taller than 540 stands alone. Heights 300, 200 and 100 give
            // used 306, then 512, and the third box (612 > 540) opens column two.
            if (!column || (used > 0 && used + h > ColumnHeight)) {
                column = new QVBoxLayout;
                column->setSpacing(6);
                columnsLayout_->addLayout(column);
                columns_.push_back(column);
                used = 0;
            }
            const bool grows = b->property(GrowProperty).toBool();
            column->addWidget(b, grows ? 1 : 0);
            // The flag only accumulates, so one growing box marks its whole column.
            column->setProperty(GrowProperty, grows || column->property(GrowProperty).toBool());
            used += h + 6;
        }
        // A box that grows takes the column's spare height first.
        for (QVBoxLayout* c : columns_)
            c->addStretch(c->property(GrowProperty).toBool() ? 0 : 1);
        // Keeps the columns packed to the left edge of the content.
        columnsLayout_->addStretch(1);
    }

private:
    // The area is a child of the page, so it is deleted with it. A box layout takes the scroll
    // with stretch 1. A grid takes it in a new bottom row spanning all columns. Otherwise a
    // margin-free vertical layout is made on the page.
    explicit PageArea(QWidget* page) : QObject(page), page_(page)
    {
        setObjectName(AreaName);
        auto* scroll = scroll_ = new QScrollArea(page);
        scroll->setObjectName(page->objectName() + "_scroll");
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        content_ = new QWidget;
        content_->setObjectName(page->objectName() + "_content");
        columnsLayout_ = new QHBoxLayout(content_);
        columnsLayout_->setContentsMargins(4, 4, 4, 4);
        columnsLayout_->setSpacing(8);
        scroll->setWidget(content_);
        if (auto* box = qobject_cast<QBoxLayout*>(page->layout()))
            box->addWidget(scroll, 1);
        else if (auto* grid = qobject_cast<QGridLayout*>(page->layout()))
            grid->addWidget(scroll, grid->rowCount(), 0, 1, -1);
        else {
            auto* l = new QVBoxLayout(page);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(scroll);
        }
    }

    // Boxes are appended, so reflow shows them in adoption order. A box only gets the grid, with
    // its spacing and margins, if it had no layout of its own.
    void adopt(QGroupBox* b)
    {
        const bool hidden = !qv::Visible(b);
        if (b->parentWidget() != content_)
            b->setParent(content_);
        // Reparenting hides a widget; keep a box that was shown as shown.
        if (!hidden)
            b->show();
        if (!b->layout()) {
            auto* g = new QGridLayout(b);
            g->setContentsMargins(8, 6, 8, 6);
            g->setHorizontalSpacing(6);
            g->setVerticalSpacing(3);
            g->setColumnStretch(0, 0);
        }
        boxes_.push_back(b);
    }

    QWidget* page_;
    QScrollArea* scroll_ = nullptr;
    QGroupBox* frame_ = nullptr;
    QWidget* content_;
    QHBoxLayout* columnsLayout_;
    std::vector<QVBoxLayout*> columns_;
    // QPointer turns a box deleted elsewhere into null, which groupBox and reflow skip.
    std::vector<QPointer<QGroupBox>> boxes_;
};

// Next free row of a group box's grid (QGridLayout::rowCount never reports 0).
int nextRow(QGridLayout* g)
{
    // A grid that never had the property reads as an invalid variant, so toInt gives 0 and the
    // first row is 0.
    return g->property("qvNextRow").toInt();
}
void setNextRow(QGridLayout* g, int r) { g->setProperty("qvNextRow", r); }

// Precondition: the box's layout is a QGridLayout, as adopt makes for a box without a layout; the
// assertion checks this only in debug builds.
QGridLayout* gridOf(QGroupBox* box)
{
    auto* g = qobject_cast<QGridLayout*>(box->layout());
    Q_ASSERT(g);
    return g;
}

// Moves an existing widget into `parent` keeping its own Visible flag.
void moveInto(QWidget* w, QWidget* parent)
{
    // Returning here leaves a widget already in place untouched, without showing it.
    if (w->parentWidget() == parent)
        return;
    const bool hidden = !qv::Visible(w);
    w->setParent(parent);
    if (!hidden)
        w->show();
}

// Reuse is by object name d.name anywhere under the form; only a missing control is created,
// parented to the box.
QWidget* controlFor(QWidget* form, const SettingDef& d, QGroupBox* box)
{
    QWidget* w = existingControl(form, d.name);
    if (w) {
        moveInto(w, box);
        return w;
    }
    return createSettingControl(d, box);
}

// Null entries are skipped, since a row may lack its caption, invert box or unit.
void hideRow(std::initializer_list<QWidget*> ws)
{
    for (QWidget* w : ws)
        if (w)
            w->hide();
}

// Grid columns are 0 caption, 1 control, 2 invert box and 3 unit. A radio group spans all four
// with no caption label, because createSettingControl gives it the caption as its own title. The
// Hidden flag hides every part of the row.
void addValueRow(QWidget* form, QGroupBox* box, const SettingDef& d)
{
    QGridLayout* g = gridOf(box);
    const int r = nextRow(g);
    QWidget* control = controlFor(form, d, box);
    if (d.kind == SettingKind::Radio) {
        g->addWidget(control, r, 0, 1, 4);
        setNextRow(g, r + 1);
        if (d.flags & SettingFlag::Hidden)
            control->hide();
        return;
    }
    QLabel* caption = nullptr;
    // A null or empty caption gives no label; the buddy lets the label's shortcut focus the
    // control.
    if (d.caption && *d.caption) {
        caption = new QLabel(QString::fromUtf8(d.caption), box);
        caption->setObjectName(captionLabelName(d.name));
        caption->setBuddy(control);
        g->addWidget(caption, r, 0);
    }
    // A pick list gets its names from the data handler after the layout: give it room for a
    // typical name now.
    if (auto* c = qobject_cast<QComboBox*>(control);
        c && (d.kind == SettingKind::Signal || d.kind == SettingKind::Lookup)) {
        c->setMinimumContentsLength(PickListChars);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    g->addWidget(control, r, 1);
    QWidget* invert = nullptr;
    if (d.kind == SettingKind::Signal && d.invertName) {
        invert = qobject_cast<TCheckBox*>(existingControl(form, d.invertName));
        if (invert)
            moveInto(invert, box);
        else {
            auto* c = new TCheckBox(QStringLiteral("Invert"), box);
            c->setObjectName(QString::fromLatin1(d.invertName));
            c->setToolTip(QStringLiteral("Inverts the signal"));
            invert = c;
        }
        g->addWidget(invert, r, 2);
    }
    QLabel* unit = nullptr;
    // A unit of "-" counts as no unit, as does a null or empty one.
    if (d.unit && *d.unit && QByteArray(d.unit) != "-") {
        unit = new QLabel(QString::fromUtf8(d.unit), box);
        unit->setObjectName(unitLabelName(d.name));
        // Without an invert box the unit may stand under the invert boxes of other rows.
        if (invert)
            g->addWidget(unit, r, 3);
        else
            g->addWidget(unit, r, 2, 1, 2);
    }
    setNextRow(g, r + 1);
    if (d.flags & SettingFlag::Hidden)
        hideRow({caption, control, invert, unit});
}

// Example: 30 checks whose widest hint is 150 give widest 162 and fit = 880/162 = 5. By count the
// run needs ceil(30/14) = 3 columns, so cols = 3 and perCol = 10. Check i goes to row i%10, column
// i/10, filling column by column. The nested grid takes one outer row, so the next free row is
// r+1. A single column puts each check on its own outer row, so the next row is r+n.
void addCheckRun(QWidget* form, QGroupBox* box, const std::vector<const SettingDef*>& run)
{
    if (run.empty())
        return;
    QGridLayout* g = gridOf(box);
    const int r = nextRow(g);
    const int n = int(run.size());
    std::vector<QWidget*> boxes;
    int widest = 1;
    for (const SettingDef* d : run) {
        boxes.push_back(controlFor(form, *d, box));
        widest = std::max(widest, boxes.back()->sizeHint().width() + 12);
    }
    const int fit = std::max(1, (PageWidth - 40) / widest);
    const int cols = std::max(1, std::min({MaxCheckColumns, fit, (n + ChecksPerColumn - 1) / ChecksPerColumn}));
    const int perCol = (n + cols - 1) / cols;
    QGridLayout* target = g;
    int baseRow = r;
    if (cols > 1) {
        target = new QGridLayout;
        target->setHorizontalSpacing(12);
        target->setVerticalSpacing(3);
        g->addLayout(target, r, 0, 1, 4);
        baseRow = 0;
    }
    for (int i = 0; i < n; ++i) {
        const SettingDef& d = *run[i];
        QWidget* c = boxes[std::size_t(i)];
        if (cols > 1)
            target->addWidget(c, baseRow + i % perCol, i / perCol);
        else
            target->addWidget(c, baseRow + i, 0, 1, 4);
        if (d.flags & SettingFlag::Hidden)
            c->hide();
    }
    setNextRow(g, cols > 1 ? r + 1 : r + n);
}

// A non-check row first flushes the pending run, so the table order is kept; the last flush may be
// empty, which addCheckRun ignores.
void fillGroup(QWidget* form, QGroupBox* box, const std::vector<const SettingDef*>& rows)
{
    std::vector<const SettingDef*> run;
    for (const SettingDef* d : rows) {
        if (d->kind == SettingKind::Check) {
            run.push_back(d);
            continue;
        }
        addCheckRun(form, box, run);
        run.clear();
        addValueRow(form, box, *d);
    }
    addCheckRun(form, box, run);
}

} // namespace

namespace {
// The innermost live scope's hash and the form it was built for; a scope built for another form
// does not answer lookups for this one.
const QHash<QString, QWidget*>* g_existing = nullptr;
QWidget* g_existingForm = nullptr;
} // namespace

// Saves the enclosing scope so scopes nest, and restores it in the destructor; scopes must
// therefore end in reverse order, as locals do. Only named widgets are kept, the first of each
// name in findChildren order.
ExistingControls::ExistingControls(QWidget* form) : previous_(g_existing), previousForm_(g_existingForm)
{
    for (QWidget* w : form->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !names_.contains(w->objectName()))
            names_.insert(w->objectName(), w); // the first of a name, as a search finds it
    g_existing = &names_;
    g_existingForm = form;
}

ExistingControls::~ExistingControls()
{
    g_existing = previous_;
    g_existingForm = previousForm_;
}

// Answers from the hash only when the current scope belongs to this form; otherwise it searches
// the widget tree with findChild.
QWidget* existingControl(QWidget* form, const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (g_existing && g_existingForm == form)
        return g_existing->value(n);
    return form->findChild<QWidget*>(n);
}

QString captionLabelName(const char* controlName) { return QStringLiteral("cap_") + QLatin1String(controlName); }
QString unitLabelName(const char* controlName) { return QStringLiteral("unit_") + QLatin1String(controlName); }

// Reflows on every call, so a box added by hand-written code takes its column place at once.
QGroupBox* settingGroupBox(QWidget* page, const QString& caption)
{
    PageArea* area = PageArea::of(page);
    QGroupBox* box = area->groupBox(caption);
    area->reflow();
    return box;
}

// Items are converted once for the kinds that list them. A combo-like or radio control starts at
// its first item, or at -1 when it has none. A zero maxLength or length leaves the editor's own
// limit.
QWidget* createSettingControl(const SettingDef& d, QWidget* parent)
{
    QWidget* w = nullptr;
    QStringList items;
    for (const char* item : d.items)
        items << QString::fromUtf8(item);
    switch (d.kind) {
    case SettingKind::Spin: {
        auto* e = new TSpinEdit(parent);
        e->setBounds(d.min, d.max);
        // The arrows step by the multiple the value is compiled with.
        if (d.increment > 1)
            e->setSingleStep(d.increment);
        if (d.maxLength)
            e->setMaxLength(d.maxLength);
        // Bounds are set first, so a fallback outside them is clamped into range.
        e->setValueClamped(d.fallback);
        w = e;
        break;
    }
    case SettingKind::Combo:
    case SettingKind::BitCombo:
    case SettingKind::Code2: {
        auto* c = new TComboBox(parent, false);
        c->addItems(items);
        c->setItemIndex(items.isEmpty() ? -1 : 0);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        w = c;
        break;
    }
    case SettingKind::Signal:
    case SettingKind::Lookup:
        // Its names come from the shared model of its list, given by the data handler.
        w = new TComboBox(parent, true);
        break;
    case SettingKind::Radio: {
        auto* r = new TRadioGroup(QString::fromUtf8(d.caption ? d.caption : ""), items, parent);
        r->setItemIndex(items.isEmpty() ? -1 : 0);
        w = r;
        break;
    }
    case SettingKind::Check:
        w = new TCheckBox(QString::fromUtf8(d.caption ? d.caption : ""), parent);
        break;
    case SettingKind::Text: {
        auto* e = new QLineEdit(parent);
        if (d.length)
            e->setMaxLength(d.length);
        TRelayTextValidator::install(e);
        w = e;
        break;
    }
    }
    // This name is the key that existingControl, captionLabelName and unitLabelName all rely on.
    w->setObjectName(QString::fromLatin1(d.name));
    if (d.hint)
        w->setToolTip(QString::fromUtf8(d.hint));
    return w;
}

// One scope covers the whole call, so each control lookup is a hash lookup. Rows without a page,
// or whose page is not found, are warned about and skipped. A caption that appears again later in
// the table joins its earlier group. Each page is reflowed once, after all its groups are filled.
void layoutSettingRows(QWidget* form, std::span<const SettingDef> rows, const PageLookup& pageOf)
{
    const ExistingControls existing(form);
    struct Group {
        QString caption;
        std::vector<const SettingDef*> rows;
    };
    struct Page {
        QWidget* panel;
        std::vector<Group> groups;
    };
    std::vector<Page> pages;
    for (const SettingDef& d : rows) {
        if (d.flags & SettingFlag::NoLayout)
            continue;
        QWidget* panel = d.page ? pageOf(d.page) : nullptr;
        if (!panel) {
            qWarning("settings row %s: no page %s", d.name, d.page ? d.page : "(none)");
            continue;
        }
        // A vector with a linear search keeps pages and groups in first-seen order.
        auto p = std::find_if(pages.begin(), pages.end(), [&](const Page& x) { return x.panel == panel; });
        if (p == pages.end())
            p = pages.insert(pages.end(), Page{panel, {}});
        const QString caption = QString::fromUtf8(d.group ? d.group : "");
        auto g = std::find_if(p->groups.begin(), p->groups.end(), [&](const Group& x) { return x.caption == caption; });
        if (g == p->groups.end())
            g = p->groups.insert(p->groups.end(), Group{caption, {}});
        g->rows.push_back(&d);
    }
    for (const Page& p : pages) {
        PageArea* area = PageArea::of(p.panel);
        for (const Group& g : p.groups)
            fillGroup(form, area->groupBox(g.caption), g.rows);
        area->reflow();
    }
    // The window's name index, if built already, lacks the controls made here.
    SettingControls::rescanOf(form);
}

// The property only takes effect when reflow rebuilds the columns, which happens right away.
void growInColumn(QWidget* page, QGroupBox* box)
{
    box->setProperty(GrowProperty, true);
    PageArea::of(page)->reflow();
}

QGroupBox* framePage(QWidget* page, const QString& caption) { return PageArea::of(page)->frame(caption); }

// Example: a row with caption, control, invert box and unit fills columns 0 to 3, so the extra
// goes to column 4. A unit spanning columns 2 and 3 is found at column 3, so the extra also goes
// to 4. A row with no unit and no invert box gets column 3. QLayout::indexOf sees only direct
// items, so a check inside a multi-column run's nested grid returns false.
bool placeBeside(QWidget* control, QWidget* extra)
{
    auto* box = qobject_cast<QGroupBox*>(control->parentWidget());
    auto* g = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
    const int index = g ? g->indexOf(control) : -1;
    if (index < 0)
        return false;
    int row, col, rowSpan, colSpan;
    g->getItemPosition(index, &row, &col, &rowSpan, &colSpan);
    moveInto(extra, box);
    // In the first cell of the row that is still free from the unit's on: a row without a
    // unit takes it there, a second extra stands beside the first, never on it.
    int at = 3;
    while (g->itemAtPosition(row, at))
        ++at;
    g->addWidget(extra, row, at);
    return true;
}

QLabel* placeDescription(QWidget* control, const QString& name)
{
    auto* label = new QLabel(control->parentWidget());
    label->setObjectName(name);
    // Minimum width is twelve widths of 'x' in the label's font.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) * DescriptionChars);
    // A label that cannot be placed is deleted again, and the caller gets nullptr.
    if (!placeBeside(control, label)) {
        delete label;
        return nullptr;
    }
    return label;
}

// Does nothing when the control is missing or its parent is not a group box.
void nameBoxOf(QWidget* form, const char* controlName, const QString& boxName)
{
    QWidget* control = existingControl(form, controlName);
    if (auto* box = control ? qobject_cast<QGroupBox*>(control->parentWidget()) : nullptr)
        box->setObjectName(boxName);
}

// The invert box's text is cleared and its tool tip becomes "Invert"; the pick list is narrowed
// only for a positive pickerChars.
void compactSignalRow(QWidget* form, const SettingDef& row, int pickerChars)
{
    if (auto* invert = row.invertName ? qobject_cast<QCheckBox*>(existingControl(form, row.invertName)) : nullptr) {
        invert->setText(QString());
        invert->setToolTip(QStringLiteral("Invert"));
    }
    if (pickerChars > 0)
        narrowPickList(qobject_cast<QComboBox*>(existingControl(form, row.name)), pickerChars);
}

// The minimum width is fixed at the size hint that follows from the new minimum contents length.
void narrowPickList(QComboBox* picker, int chars)
{
    if (!picker)
        return;
    // An editable list's own minimum is far wider than the names it shows.
    picker->setMinimumContentsLength(chars);
    picker->setMinimumWidth(picker->sizeHint().width());
}
