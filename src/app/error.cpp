/*
 * A dialog with a read-only, unwrapped text list and an Ok button that closes it with result 1.
 * Callers empty the list with clearLines, append one entry per addLine call, and read the entries
 * back with lines, which splits the text on line breaks.
 */
#include "app/error.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmMessagge* frmMessagge = nullptr;

TfrmMessagge::TfrmMessagge(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmMessagge");
    setWindowTitle("Errors");
    resize(538, 407);
    // The designed places are the least sizes: the list takes any room the window is given.
    memMessageList = new QPlainTextEdit(this);
    memMessageList->setObjectName("memMessageList");
    memMessageList->setMinimumSize(505, 337);
    memMessageList->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMessageList->setReadOnly(true);
    memMessageList->setPlainText("memMessageList");
    Button1 = new QPushButton("Ok", this);
    Button1->setObjectName("Button1");
    Button1->setMinimumSize(75, 25);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 14);
    column->setSpacing(15);
    column->addWidget(memMessageList, 1);
    column->addWidget(Button1, 0, Qt::AlignHCenter);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
}

void TfrmMessagge::clearLines() { memMessageList->clear(); }

void TfrmMessagge::addLine(const QString& line) { memMessageList->appendPlainText(line); }

QStringList TfrmMessagge::lines() const
{
    const QString text = memMessageList->toPlainText();
    // Splitting empty text would yield one empty entry, so an empty list gives no lines at all.
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}
