#pragma once
// A string grid's cell editor as the form library runs it: every keystroke puts the edited
// text into the cell at once (the grid's "set edit text" event), not only when the editor closes.
// Given a character rule, the editor refuses a keystroke or paste that brings a character the
// rule does not store (see TLatin1Validator).
#include <QStyledItemDelegate>

class QAbstractItemView;

class TStringGridEditor : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Rule = bool (*)(char16_t);
    // maxLength: the most characters a cell takes (0: no limit beyond the editor's own).
    explicit TStringGridEditor(QObject* parent = nullptr, Rule storable = nullptr, int maxLength = 0)
        : QStyledItemDelegate(parent), rule_(storable), maxLength_(maxLength)
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    Rule rule_;
    int maxLength_ = 0;
};

// The width a cell of `view` needs to show `text` whole: the text and the margins the item
// view draws around it.
int cellWidthFor(const QAbstractItemView* view, const QString& text);
