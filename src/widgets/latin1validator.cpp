/*
 * Judges an edit by counting characters that fail rule_: it passes when the new text has no more
 * of them than held_, the field's text before the edit.
 */
#include "widgets/latin1validator.h"

#include <QLineEdit>

#include <algorithm>

TLatin1Validator::TLatin1Validator(QLineEdit* edit, Rule storable)
    : QValidator(edit), rule_(storable), held_(edit->text())
{
    // Also follows texts set by the program, which no validator sees.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text; });
}

bool TLatin1Validator::storable(QChar c) { return relaytext::storable(c.unicode()); }

QValidator::State TLatin1Validator::validate(QString& input, int&) const
{
    auto unstorable = [this](const QString& s) {
        return std::count_if(s.begin(), s.end(), [this](QChar c) { return !rule_(c.unicode()); });
    };
    // With one unstorable character already held, typing a letter keeps the count at 1 and passes;
    // pasting a second makes 2 and is refused.
    return unstorable(input) <= unstorable(held_) ? Acceptable : Invalid;
}
