#pragma once
// The shape shared by the three modal selection dialogs: one sorted pick list, Ok and Cancel.
// Enter means Ok.
#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>

class TComboBox;

// The top left corner for a window of `size` wanted at `at`, moved just enough to lie within
// `screen` (its top left corner wins when the window is larger than the screen).
QPoint keepOnScreen(QPoint at, QSize size, const QRect& screen);
class QPushButton;

class TPickListDialog : public QDialog {
    Q_OBJECT
public:
    TPickListDialog(const QString& instanceName, const QString& caption, const QString& comboName,
                    QWidget* parent = nullptr);
    TComboBox* combo() const { return combo_; }

    // Moves the dialog's top left corner to `at` (screen coordinates), kept on the screen
    // that holds that point.
    void placeAt(QPoint at);
    // Shows the dialog modally with the item equal to `current` selected (none when no item
    // is). On Ok with an item chosen, returns its name; on Cancel, or on Ok with typed text
    // that is no item, returns a null string and the caller keeps what it had.
    QString pick(const QString& current);
    QPushButton* Button1; // "Ok", modal result 1
    QPushButton* Button2; // "Cancel", modal result 2

private:
    // The item the pick list shows: the selected one while its text is shown, else the item
    // whose text equals the typed text exactly; -1 when there is none.
    int chosenIndex() const;
    TComboBox* combo_;
};
