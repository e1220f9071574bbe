#pragma once
// The symbol table: the user's descriptions of the relay's 160 signal keys. The hidden store
// grid holds them, one row per key; the visible grid shows them by category and copies every
// edit straight back into the store.
#include <QDialog>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class TfrmSymbolTable : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSymbolTable(QWidget* parent = nullptr);

    static constexpr int KeyCount = 160;
    QLabel* Label1;
    QComboBox* comboboxSymTableFilter;
    // The category view; column 0 the row labels, column 1 the descriptions.
    QTableWidget* stringgridSymbTable;
    QPushButton* Button1;
    // Storage grid: column 0 the keys in their fixed order, column 1 the descriptions.
    QTableWidget* stringgridSymbolTableFile;
    QCheckBox* checkboxSymbTableUseRelDesc;
    // Line buffer of the symbol file: the lines last exported or about to be imported.
    QStringList memoSymFile;

    // The description of store row r.
    QString description(int r) const;
    std::vector<QString> descriptions() const;

    // Fills the line buffer from the store, one line per key.
    bool ExportSymbolTableToFile();
    // Sets every description from the line buffer; false, changing nothing, when no line
    // holds any key. The caller rebuilds the view.
    bool ImportSymbolTableToFile();
    // Rebuilds the view for the chosen category.
    void comboboxSymTableFilterChange();
    // Copies the view's descriptions back into the store.
    void stringgridSymbTableSetEditText();

    // The category entry chosen, or -1 when the combo box's text was typed over.
    int selectedCategory() const;

private:
    void FormCreate();
    std::vector<int> viewRows_; // store row of each view row, -1 for a heading
    bool rebuilding_ = false;
};

extern TfrmSymbolTable* frmSymbolTable;
