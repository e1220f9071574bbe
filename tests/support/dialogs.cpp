#include "support/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

DialogScript::DialogScript()
{
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, &DialogScript::poll);
    timer_.start();
}

DialogScript& DialogScript::choose(const QString& path)
{
    script_ << path;
    return *this;
}

DialogScript& DialogScript::answer(QMessageBox::StandardButton button)
{
    script_ << button;
    return *this;
}

QStringList DialogScript::messages() const
{
    QStringList out;
    for (const Seen& s : seen)
        if (s.kind == "message")
            out << s.title + ": " + s.text;
    return out;
}

void DialogScript::poll()
{
    QWidget* w = QApplication::activeModalWidget();
    if (auto* f = qobject_cast<QFileDialog*>(w)) {
        if (f == answered_)
            return; // its answer is on its way
        answered_ = f;
        seen << Seen{"file", f->windowTitle(), f->selectedNameFilter()};
        QString path;
        if (!script_.isEmpty() && std::holds_alternative<QString>(script_.front()))
            path = std::get<QString>(script_.takeFirst());
        // Answered from the event loop: accepting may open a question of its own, which this
        // timer must be free to answer.
        QTimer::singleShot(
            0, f,
            [f, path] {
                if (path.isEmpty()) {
                    f->reject();
                } else {
                    // Typed into the name field, as a user would.
                    if (auto* name = f->findChild<QLineEdit*>("fileNameEdit"))
                        name->setText(path);
                    else
                        f->selectFile(path);
                    static_cast<QDialog*>(f)->accept(); // as the dialog's own Open or Save button
                }
            });
        return;
    }
    if (auto* m = qobject_cast<QMessageBox*>(w)) {
        answered_ = nullptr; // a file dialog shown again after this gets the next answer
        seen << Seen{"message", m->windowTitle(), m->text()};
        QAbstractButton* b = nullptr;
        if (!script_.isEmpty() && std::holds_alternative<QMessageBox::StandardButton>(script_.front()))
            b = m->button(std::get<QMessageBox::StandardButton>(script_.takeFirst()));
        if (!b)
            b = m->defaultButton() ? static_cast<QAbstractButton*>(m->defaultButton()) : m->escapeButton();
        if (b)
            b->click();
        else
            m->done(0);
        return;
    }
    if (auto* d = qobject_cast<QDialog*>(w)) {
        // A list dialog (the error list): its text.
        auto* memo = d->findChild<QPlainTextEdit*>();
        seen << Seen{d->objectName(), d->windowTitle(), memo ? memo->toPlainText() : QString()};
        d->done(1);
    }
}
