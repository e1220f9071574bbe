#pragma once
// A string grid's cell editor as the form library runs it: every keystroke puts the edited
// text into the cell at once (the grid's "set edit text" event), not only when the editor closes.
#include <QStyledItemDelegate>

class TStringGridEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    // maxLength: the most characters a cell takes (0: no limit beyond the editor's own).
    explicit TStringGridEditor(QObject* parent = nullptr, int maxLength = 0)
        : QStyledItemDelegate(parent), maxLength_(maxLength)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int maxLength_ = 0;
};
