#pragma once
// The symbol table: the user's descriptions of the relay's 160 signal keys. The hidden store
// grid holds them, one row per key; the visible grid shows them by category and copies every
// edit straight back into the store. Only cells that show a store row can be edited, and
// only with characters the symbol and settings files hold.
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
    // Line buffer of the symbol file: the lines last exported, or the lines of a file about to
    // be imported that can give a description (symbols::keyLines).
    QStringList memoSymFile;

    // The description of store row r.
    QString description(int r) const;
    std::vector<QString> descriptions() const;

    // Fills the line buffer from the store, one line per key.
    bool ExportSymbolTableToFile();
    // What an import makes of a line buffer that holds no key.
    enum class NoKeys {
        Refuse, // change nothing and return false (a file of its own: it is no symbol file)
        Blank,  // every description one blank (a settings file replaces the whole set)
    };
    // Sets every description from the line buffer. The caller rebuilds the view.
    bool ImportSymbolTableToFile(NoKeys noKeys = NoKeys::Refuse);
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

// "Import symbols" once its dialog has chosen the file: reads it into the store and rebuilds
// the view, or says why not and changes nothing.
bool importSymbolFile(QWidget* parent, const QString& path);
