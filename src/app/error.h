#pragma once
// The error list: one line per setting that failed the last compile.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmMessagge : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMessagge(QWidget* parent = nullptr);
    QPlainTextEdit* memMessageList;
    QPushButton* Button1;

    void clearLines();
    void addLine(const QString& line);
    QStringList lines() const;
};

extern TfrmMessagge* frmMessagge;
