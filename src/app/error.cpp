#include "app/error.h"

#include <QPlainTextEdit>
#include <QPushButton>

TfrmMessagge* frmMessagge = nullptr;

TfrmMessagge::TfrmMessagge(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmMessagge");
    setWindowTitle("Errors");
    resize(538, 407);
    memMessageList = new QPlainTextEdit(this);
    memMessageList->setObjectName("memMessageList");
    memMessageList->setGeometry(16, 16, 505, 337);
    memMessageList->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMessageList->setReadOnly(true);
    memMessageList->setPlainText("memMessageList");
    Button1 = new QPushButton("Ok", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(232, 368, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
}

void TfrmMessagge::clearLines() { memMessageList->clear(); }

void TfrmMessagge::addLine(const QString& line) { memMessageList->appendPlainText(line); }

QStringList TfrmMessagge::lines() const
{
    const QString text = memMessageList->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}
