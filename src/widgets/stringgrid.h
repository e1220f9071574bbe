#pragma once
// A string grid's cell editor as the form library runs it: every keystroke puts the edited
// text into the cell at once (the grid's "set edit text" event), not only when the editor closes.
#include <QStyledItemDelegate>

class TStringGridEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
