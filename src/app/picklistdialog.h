#pragma once
// The shape shared by the three modal selection dialogs: one sorted pick list, Ok and Cancel.
// Enter means Ok.
#include <QDialog>

class TComboBox;
class QPushButton;

class TPickListDialog : public QDialog {
    Q_OBJECT
public:
    TPickListDialog(const QString& instanceName, const QString& caption, const QString& comboName,
                    QWidget* parent = nullptr);
    TComboBox* combo() const { return combo_; }
    QPushButton* Button1; // "Ok", modal result 1
    QPushButton* Button2; // "Cancel", modal result 2

private:
    TComboBox* combo_;
};
