#pragma once
// Answers the modal dialogs a command opens, in turn, as a user would: a file dialog gets the
// next path of the script (or is cancelled), a message box the next answer (or its default
// button). Every dialog seen is noted.
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <variant>

class DialogScript : public QObject {
public:
    struct Seen {
        QString kind; // "file", "message" or the dialog's object name
        QString title;
        QString text; // message text, or the file dialog's chosen name filter
    };

    DialogScript();
    // The next file dialog takes this path; an empty path cancels it.
    DialogScript& choose(const QString& path);
    // The next message box is answered with this button.
    DialogScript& answer(QMessageBox::StandardButton button);

    QList<Seen> seen;
    QStringList messages() const; // "title: text" of every message box seen

private:
    void poll();
    QList<std::variant<QString, QMessageBox::StandardButton>> script_;
    QTimer timer_;
    QPointer<QWidget> answered_;
};
