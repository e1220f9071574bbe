#pragma once
// The input rule of the relay's text fields: what the user types or pastes keeps only the
// characters the relay can store (see core/relaytext.h). A text the program sets through
// setProgramText (a decoded field) is shown as it is, inner control characters included.
#include <QValidator>

class QLineEdit;

class TRelayTextValidator : public QValidator {
    Q_OBJECT
public:
    explicit TRelayTextValidator(QObject* parent = nullptr) : QValidator(parent) {}
    State validate(QString& input, int& pos) const override;

    // Gives the edit the rule.
    static void install(QLineEdit* edit);
    // Sets the edit's text by program, past the rule.
    static void setProgramText(QLineEdit* edit, const QString& text);

private:
    bool open_ = false;
};
