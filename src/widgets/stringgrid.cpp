#include "widgets/stringgrid.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QStyle>

#include "widgets/latin1validator.h"

QWidget* TStringGridEditor::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (rule_)
            line->setValidator(new TLatin1Validator(line, rule_));
        if (maxLength_ > 0)
            line->setMaxLength(maxLength_);
        auto* self = const_cast<TStringGridEditor*>(this);
        connect(line, &QLineEdit::textEdited, self, [self, line] { emit self->commitData(line); });
    }
    return editor;
}

int cellWidthFor(const QAbstractItemView* view, const QString& text)
{
    const int margin = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 4;
    return view->fontMetrics().horizontalAdvance(text) + margin;
}
