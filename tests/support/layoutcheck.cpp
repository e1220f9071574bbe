#include "support/layoutcheck.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <cmath>
#include <functional>

namespace {

// Qt's own parts of a composite widget carry names of this form.
bool internal(const QObject* o) { return o->objectName().startsWith(QLatin1String("qt_")); }

// The text as drawn: "&&" is an ampersand, a single "&" marks a mnemonic and is not drawn.
QString withoutMnemonic(const QString& t)
{
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (t[i] == u'&') {
            if (i + 1 < t.size() && t[i + 1] == u'&')
                out += u'&', ++i;
            continue;
        }
        out += t[i];
    }
    return out;
}

int widestLine(const QFontMetrics& fm, const QString& text)
{
    int w = 0;
    for (const QString& line : text.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QString shortText(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    return {};
}

QString nameOf(const QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    QString s = QString::fromLatin1(w->metaObject()->className());
    const QString t = shortText(w);
    if (!t.isEmpty())
        s += QStringLiteral(" \"%1\"").arg(t.left(40));
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !internal(p)) {
            s += QStringLiteral(" in ") + p->objectName();
            break;
        }
    return s;
}

class Walker {
public:
    QList<LayoutFault> faults;

    void visit(QWidget* w, bool isRoot)
    {
        if (!internal(w)) {
            if (!isRoot)
                checkInsideParent(w);
            checkText(w);
        }
        // A page that must be scrolled sideways hides its right-hand part.
        if (auto* area = qobject_cast<QScrollArea*>(w); area && area->horizontalScrollBar()->isVisible())
            faults.push_back({LayoutFault::Kind::OutsideParent, nameOf(area->widget() ? area->widget() : w), {},
                              area->widget() ? area->widget()->width() : 0, area->viewport()->width(), nameOf(w)});
        if (leaf(w))
            return;
        checkSiblings(w);
    }

private:
    // Widgets whose children are their own parts, judged with the widget itself.
    static bool leaf(const QWidget* w)
    {
        if (qobject_cast<const QScrollArea*>(w))
            return false;
        return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
               || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w)
               || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QProgressBar*>(w)
               || qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QMenuBar*>(w)
               || qobject_cast<const QTabBar*>(w) || qobject_cast<const QLabel*>(w);
    }

    static bool judged(const QWidget* w)
    {
        return !w->isWindow() && w->isVisible() && !internal(w) && !qobject_cast<const QSizeGrip*>(w)
               && !qobject_cast<const QRubberBand*>(w) && !qobject_cast<const QFocusFrame*>(w);
    }

    void textCut(const QWidget* w, const QString& text, int need, int have, const QString& where = {})
    {
        LayoutFault f{LayoutFault::Kind::TextCut, nameOf(w) + where, text, need, have, {}};
        faults.push_back(f);
    }

    void checkInsideParent(QWidget* w)
    {
        QWidget* p = w->parentWidget();
        if (!p || w->isWindow())
            return;
        // The content of a scroll area is shown by scrolling, not cut.
        if (p->objectName() == QLatin1String("qt_scrollarea_viewport"))
            return;
        const QRect g = w->geometry();
        if (p->rect().contains(g))
            return;
        const bool wide = g.right() > p->rect().right() || g.left() < 0;
        // The edge that lies outside: the far one, or a near one before the parent's start.
        const int edge = wide ? (g.left() < 0 ? g.left() : g.right() + 1) : (g.top() < 0 ? g.top() : g.bottom() + 1);
        LayoutFault f{LayoutFault::Kind::OutsideParent, nameOf(w), {}, edge, wide ? p->width() : p->height(), nameOf(p)};
        faults.push_back(f);
    }

    // Pairs of visible siblings that overlap; a child covered whole by an opaque sibling
    // stacked above it is hidden from the user and left out with everything in it.
    void checkSiblings(QWidget* parent)
    {
        QList<QWidget*> kids;
        for (QObject* o : parent->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && c->isVisible())
                kids.push_back(c);
        QList<bool> covered(kids.size(), false);
        for (qsizetype i = 0; i < kids.size(); ++i)
            for (qsizetype j = i + 1; j < kids.size() && !covered[i]; ++j)
                if (kids[j]->autoFillBackground() && kids[j]->geometry().contains(kids[i]->geometry()))
                    covered[i] = true;
        for (qsizetype i = 0; i < kids.size(); ++i) {
            if (covered[i] || !judged(kids[i]))
                continue;
            for (qsizetype j = i + 1; j < kids.size(); ++j) {
                if (covered[j] || !judged(kids[j]))
                    continue;
                if (kids[i]->geometry().intersects(kids[j]->geometry())) {
                    LayoutFault f{LayoutFault::Kind::Overlap, nameOf(kids[i]), {}, 0, 0, nameOf(kids[j])};
                    faults.push_back(f);
                }
            }
        }
        for (qsizetype i = 0; i < kids.size(); ++i)
            if (!covered[i])
                visit(kids[i], false);
    }

    void checkText(QWidget* w)
    {
        if (auto* l = qobject_cast<QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<QCheckBox*>(w))
            checkOrRadio(b);
        else if (auto* r = qobject_cast<QRadioButton*>(w))
            checkOrRadio(r);
        else if (auto* p = qobject_cast<QPushButton*>(w))
            pushButton(p);
        else if (auto* t = qobject_cast<QToolButton*>(w))
            toolButton(t);
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            spinBox(s);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            readOnlyEdit(e);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            comboBox(c);
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            itemView(v);
        if (auto* g = qobject_cast<QGroupBox*>(w))
            groupTitle(g);
    }

    void label(QLabel* l)
    {
        const QString text = l->text();
        if (text.isEmpty() || !l->pixmap().isNull())
            return;
        const QRect inner = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap()) {
            const int need = l->heightForWidth(l->width());
            if (need > l->height())
                textCut(l, text, need, l->height(), QStringLiteral(" (height)"));
            return;
        }
        int needW, needH;
        const bool rich = l->textFormat() == Qt::RichText
                          || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        const QFontMetrics fm = l->fontMetrics();
        if (rich) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            needW = int(std::ceil(doc.idealWidth()));
            needH = int(std::ceil(doc.size().height()));
        } else {
            const QString shown = l->buddy() ? withoutMnemonic(text) : text;
            needW = widestLine(fm, shown);
            needH = fm.height() + int(shown.count(u'\n')) * fm.lineSpacing();
        }
        if (needW > inner.width())
            textCut(l, text, needW, inner.width());
        else if (needH > inner.height())
            textCut(l, text, needH, inner.height(), QStringLiteral(" (height)"));
    }

    void checkOrRadio(QAbstractButton* b)
    {
        if (b->text().isEmpty())
            return;
        const QSize need = b->sizeHint();
        if (need.width() > b->width())
            textCut(b, b->text(), need.width(), b->width());
        else if (b->fontMetrics().height() > b->height())
            textCut(b, b->text(), b->fontMetrics().height(), b->height(), QStringLiteral(" (height)"));
    }

    void pushButton(QPushButton* b)
    {
        const QString text = withoutMnemonic(b->text());
        if (text.isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        if (b->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (b->isFlat())
            opt.features |= QStyleOptionButton::Flat;
        const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        int need = b->fontMetrics().horizontalAdvance(text);
        if (!b->icon().isNull())
            need += b->iconSize().width() + 4;
        if (need > contents.width())
            textCut(b, b->text(), need, contents.width());
        else if (b->fontMetrics().height() > contents.height())
            textCut(b, b->text(), b->fontMetrics().height(), contents.height(), QStringLiteral(" (height)"));
    }

    void toolButton(QToolButton* b)
    {
        if (b->text().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly
            || (b->toolButtonStyle() == Qt::ToolButtonFollowStyle && !b->icon().isNull()))
            return;
        const int need = b->fontMetrics().horizontalAdvance(withoutMnemonic(b->text())) + 6;
        if (need > b->width())
            textCut(b, b->text(), need, b->width());
    }

    // A spin edit must show its largest value (and its lowest, when that is longer).
    void spinBox(QAbstractSpinBox* s)
    {
        auto* edit = s->findChild<QLineEdit*>();
        if (!edit)
            return;
        QStringList texts;
        if (auto* i = qobject_cast<QSpinBox*>(s)) {
            // A range of more than nine digits is no range a user types up to.
            if (qint64(i->maximum()) - qint64(i->minimum()) > 999999999)
                return;
            texts << i->prefix() + QString::number(i->maximum()) + i->suffix()
                  << i->prefix() + QString::number(i->minimum()) + i->suffix();
        } else if (auto* d = qobject_cast<QDoubleSpinBox*>(s)) {
            texts << d->prefix() + QString::number(d->maximum(), 'f', d->decimals()) + d->suffix()
                  << d->prefix() + QString::number(d->minimum(), 'f', d->decimals()) + d->suffix();
        } else {
            return;
        }
        const QString text = widestLine(s->fontMetrics(), texts[0]) >= widestLine(s->fontMetrics(), texts[1])
                                 ? texts[0]
                                 : texts[1];
        const int need = s->fontMetrics().horizontalAdvance(text);
        const QMargins m = edit->textMargins();
        const int have = edit->width() - 4 - m.left() - m.right();
        if (need > have)
            textCut(s, text, need, have);
    }

    static int editTextWidth(QLineEdit* e)
    {
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
        const QMargins m = e->textMargins();
        return r.width() - 4 - m.left() - m.right();
    }

    // An edit the user cannot type into shows its whole text or the rest is lost to the eye.
    void readOnlyEdit(QLineEdit* e)
    {
        if (!e->isReadOnly() || e->text().isEmpty() || e->echoMode() != QLineEdit::Normal)
            return;
        const int need = e->fontMetrics().horizontalAdvance(e->text());
        const int have = editTextWidth(e);
        if (need > have)
            textCut(e, e->text(), need, have);
    }

    // A list that cannot be typed into shows its chosen item whole.
    void comboBox(QComboBox* c)
    {
        if (c->isEditable() || c->currentText().isEmpty())
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = false;
        opt.frame = c->hasFrame();
        opt.currentText = c->currentText();
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        const int need = c->fontMetrics().horizontalAdvance(c->currentText());
        const int have = field.width() - 2;
        if (need > have)
            textCut(c, c->currentText(), need, have);
    }

    void groupTitle(QGroupBox* g)
    {
        const QString title = withoutMnemonic(g->title());
        if (title.trimmed().isEmpty())
            return;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.lineWidth = 1;
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        if (g->isCheckable())
            opt.subControls |= QStyle::SC_GroupBoxCheckBox;
        if (g->isFlat())
            opt.features |= QStyleOptionFrame::Flat;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                       QStyle::SC_GroupBoxLabel, g);
        // Some styles draw the title bold.
        QFont bold = g->font();
        if (g->style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
            bold.setBold(true);
        const int need = std::max(0, label.left()) + QFontMetrics(bold).horizontalAdvance(title);
        if (need > g->width())
            textCut(g, g->title(), need, g->width());
    }

    void itemView(QAbstractItemView* v)
    {
        QAbstractItemModel* model = v->model();
        if (!model)
            return;
        QHeaderView* headers[2] = {nullptr, nullptr};
        if (auto* t = qobject_cast<QTableView*>(v))
            headers[0] = t->horizontalHeader(), headers[1] = t->verticalHeader();
        else if (auto* t = qobject_cast<QTreeView*>(v))
            headers[0] = t->header();
        const int textMargin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        for (QHeaderView* h : headers) {
            if (!h || !h->isVisible())
                continue;
            const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            const int n = h->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
            for (int s = 0; s < n && s < 200; ++s) {
                if (h->isSectionHidden(s) || h->sectionSize(s) == 0)
                    continue;
                const QString text = model->headerData(s, h->orientation()).toString();
                if (text.isEmpty())
                    continue;
                const int need = widestLine(h->fontMetrics(), text) + 2 * margin;
                const int have = h->orientation() == Qt::Horizontal ? h->sectionSize(s) : h->width();
                if (need > have)
                    textCut(h, text, need, have, QStringLiteral(" header of ") + nameOf(v));
            }
        }
        auto* tree = qobject_cast<QTreeView*>(v);
        auto* table = qobject_cast<QTableView*>(v);
        // A tree's texts must fit its visible width: a node shown only by scrolling sideways
        // is cut. So must a grid's that cannot scroll sideways.
        const bool clip = tree || v->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        const QRect port = v->viewport()->rect();
        int cells = 0;
        std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
            for (int r = 0; r < model->rowCount(parent) && cells < 4000; ++r) {
                if (table && table->isRowHidden(r))
                    continue;
                if (tree && tree->isRowHidden(r, parent))
                    continue;
                for (int c = 0; c < model->columnCount(parent); ++c, ++cells) {
                    if ((table && table->isColumnHidden(c)) || (tree && tree->isColumnHidden(c)))
                        continue;
                    const QModelIndex i = model->index(r, c, parent);
                    const QString text = i.data(Qt::DisplayRole).toString();
                    if (text.isEmpty())
                        continue;
                    QFont font = v->font();
                    if (const QVariant f = i.data(Qt::FontRole); f.isValid())
                        font = f.value<QFont>();
                    int need = widestLine(QFontMetrics(font), text) + 2 * textMargin;
                    if (i.data(Qt::DecorationRole).isValid())
                        need += v->iconSize().isValid() ? v->iconSize().width() + 4 : 20;
                    const QRect cell = v->visualRect(i);
                    int have = cell.width();
                    if (clip)
                        have = std::min(cell.right(), port.right()) - std::max(cell.left(), port.left()) + 1;
                    if (need > have)
                        textCut(v, text, need, have, QStringLiteral(" cell %1,%2").arg(r).arg(c));
                }
                if (tree && tree->isExpanded(model->index(r, 0, parent)))
                    rows(model->index(r, 0, parent));
            }
        };
        rows({});
    }
};

} // namespace

QString LayoutFault::describe() const
{
    switch (kind) {
    case Kind::TextCut:
        return QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(widget, text).arg(need).arg(have);
    case Kind::OutsideParent:
        return QStringLiteral("%1 reaches to %2 px, outside %3 (0 to %4)").arg(widget).arg(need).arg(other).arg(have);
    case Kind::Overlap:
        return QStringLiteral("%1 overlaps %2").arg(widget, other);
    }
    return {};
}

QList<LayoutFault> layoutFaults(QWidget* root)
{
    Walker w;
    if (root && root->isVisible())
        w.visit(root, true);
    return w.faults;
}

QStringList layoutProblems(QWidget* root)
{
    QStringList out;
    for (const LayoutFault& f : layoutFaults(root))
        out << f.describe();
    return out;
}
