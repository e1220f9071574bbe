/*
 * Wraps Qt widgets so each one behaves as the forms expect: the qv helpers read and set visibility
 * and colour, and the T classes pass on user actions as their own Change, Click or Exit signals. A
 * change made by the program never reaches those signals. The spin edit guards this with its
 * programSet_ flag, while the combo box, check box and radio group block their signals while the
 * program sets them. The red or normal colour is kept in a dynamic property, so setColour can tell
 * when nothing changes.
 */
#include "widgets/controls.h"

#include <QButtonGroup>
#include <QCompleter>
#include <QGridLayout>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>
#include <limits>

namespace qv {

bool Visible(const QWidget* w)
{
    if (w->isWindow())
        return w->isVisible();
    // Both attributes are set only after an explicit hide(), so a child on a hidden page still
    // counts as visible, where isVisible() would say false.
    return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

void setVisible(QWidget* w, bool on)
{
    if (Visible(w) != on)
        w->setVisible(on);
}

static const char* kColourProperty = "qvColour";

Colour colour(const QWidget* w)
{
    // A widget never coloured has no property, toInt() gives 0, and it reads as Normal.
    return w->property(kColourProperty).toInt() == int(Colour::Red) ? Colour::Red : Colour::Normal;
}

void setColour(QWidget* w, Colour c)
{
    if (colour(w) == c)
        return;
    w->setProperty(kColourProperty, int(c));
    QPalette p = w->palette();
    if (c == Colour::Red) {
        p.setColor(QPalette::Base, Qt::red);
        p.setColor(QPalette::Window, Qt::red);
        p.setColor(QPalette::Button, Qt::red);
    } else {
        // Only Base, Window and Button go back to normal, taken from the parent's palette or from
        // a default palette when there is no parent; other roles are left alone.
        const QPalette normal = w->parentWidget() ? w->parentWidget()->palette() : QPalette();
        p.setColor(QPalette::Base, normal.color(QPalette::Base));
        p.setColor(QPalette::Window, normal.color(QPalette::Window));
        p.setColor(QPalette::Button, normal.color(QPalette::Button));
    }
    w->setPalette(p);
    // A group box paints its Window colour only with auto-fill on, so this is turned off again for
    // Normal.
    if (auto* box = qobject_cast<QGroupBox*>(w))
        box->setAutoFillBackground(c == Colour::Red);
}

} // namespace qv

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent)
{
    // Until setBounds is called the range is the whole int range, so QSpinBox clamps nothing.
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setKeyboardTracking(true);
    connect(this, &QSpinBox::valueChanged, this, [this] {
        if (!programSet_)
            emit Change();
    });
}

void TSpinEdit::setBounds(int minValue, int maxValue)
{
    min_ = minValue;
    max_ = maxValue;
    // setRange can clamp the current value and emit valueChanged; the flag keeps that from
    // reaching Change.
    programSet_ = true;
    // Equal bounds such as 5..5 mean no limits. Reversed bounds such as 10..0 give the range
    // 0..10.
    if (min_ == max_)
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    else
        setRange(std::min(min_, max_), std::max(min_, max_));
    programSet_ = false;
}

qint64 TSpinEdit::clamped(qint64 v) const
{
    // With limits 0..100, clamped(250) gives 100. With equal bounds, 5000000000 gives 2147483647.
    if (min_ != max_)
        return std::clamp<qint64>(v, std::min(min_, max_), std::max(min_, max_));
    return std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void TSpinEdit::setValueClamped(qint64 v)
{
    v = clamped(v);
    programSet_ = true;
    setValue(int(v));
    // A value equal to the current one leaves edited text behind; show the value itself.
    if (lineEdit()->text() != textFromValue(int(v)))
        lineEdit()->setText(textFromValue(int(v)));
    programSet_ = false;
}

QValidator::State TSpinEdit::validate(QString& text, int&) const
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("+"))
        return QValidator::Intermediate;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok)
        return QValidator::Invalid;
    // A number beyond the limits is Intermediate, not Invalid. So with limits 100..200 the user
    // can type "150" through "1" and "15"; only characters that make no number are refused.
    return clamped(v) == v ? QValidator::Acceptable : QValidator::Intermediate;
}

void TSpinEdit::fixup(QString& text) const
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    // With limits 10..20, "abc" becomes "10" and "35" becomes "20".
    text = textFromValue(int(clamped(ok ? v : min_)));
}

void TSpinEdit::focusOutEvent(QFocusEvent* e)
{
    emit Exit();
    QSpinBox::focusOutEvent(e);
}

// A length of zero or less gives 32767, QLineEdit's own default.
void TSpinEdit::setMaxLength(int length) { lineEdit()->setMaxLength(length > 0 ? length : 32767); }

std::optional<qint64> TSpinEdit::textNumber() const
{
    bool ok = false;
    const qint64 v = cleanText().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

int TSpinEdit::Value() const
{
    const auto v = textNumber();
    // Empty text, text that is no number, or a number beyond int all read as MinValue. With
    // MinValue 1, an empty field gives 1.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return min_;
    return int(*v);
}

TComboBox::TComboBox(QWidget* parent, bool editable) : QComboBox(parent)
{
    setEditable(editable);
    // NoInsert keeps typed text out of the item list.
    setInsertPolicy(QComboBox::NoInsert);
    // activated and textEdited come only from the user, so program changes never reach Change.
    connect(this, &QComboBox::activated, this, [this] { emit Change(); });
    if (editable) {
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { emit Change(); });
        // Typed text completes from the items, but the completer is made when the box first
        // takes the focus: a window of a hundred pick lists sharing large lists would
        // otherwise index each list once per box at start.
        setCompleter(nullptr);
    }
}

void TComboBox::focusInEvent(QFocusEvent* e)
{
    if (isEditable() && !completer()) {
        // The completer uses the box's own model, so items added later are found. It also uses
        // modelColumn, which matters when the model is shared and sorted.
        auto* c = new QCompleter(model(), this);
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompletionMode(QCompleter::InlineCompletion);
        c->setCompletionColumn(modelColumn());
        setCompleter(c);
    }
    QComboBox::focusInEvent(e);
}

int TComboBox::IndexOf(const QString& text) const
{
    const int n = count();
    // The scan is linear, and the first match wins: "abc" finds "ABC" even when "abc" comes later.
    for (int i = 0; i < n; ++i)
        if (itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TComboBox::setItemIndex(int index)
{
    // The blocker stops every signal of the box, not only Change, so nothing else that is
    // connected runs either.
    const QSignalBlocker block(this);
    setCurrentIndex(index);
}

TCheckBox::TCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    // clicked is not emitted by setChecked, which is why setCheckedSilently only needs the blocker
    // against other connections.
    connect(this, &QCheckBox::clicked, this, [this] { emit Click(); });
}

void TCheckBox::setCheckedSilently(bool on)
{
    const QSignalBlocker block(this);
    setChecked(on);
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent, int columns)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setSpacing(2);
    // rows rounds up, and buttons fill column by column. With 5 items in 2 columns there are 3
    // rows, and item 3 lands at row 0, column 1. The std::max calls guard against zero columns and
    // an empty list.
    const int rows = (int(items.size()) + columns - 1) / std::max(columns, 1);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        // Each button's id is its item index, which ItemIndex and setItemIndex rely on.
        group_->addButton(b, i);
        grid->addWidget(b, i % std::max(rows, 1), i / std::max(rows, 1));
    }
    connect(group_, &QButtonGroup::idClicked, this, [this] { emit Change(); });
}

int TRadioGroup::count() const { return int(group_->buttons().size()); }

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::setItemIndex(int index)
{
    const QSignalBlocker block(group_);
    if (index < 0 || index >= count()) {
        // An exclusive group will not uncheck its checked button, so exclusivity is lifted while
        // clearing. Afterwards ItemIndex reads -1.
        group_->setExclusive(false);
        for (auto* b : group_->buttons())
            b->setChecked(false);
        group_->setExclusive(true);
        return;
    }
    group_->button(index)->setChecked(true);
}

QStringList TRadioGroup::items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << group_->button(i)->text();
    return out;
}
