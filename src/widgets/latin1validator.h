#pragma once
// A text field of the relay stores one byte per character: only Latin-1 characters that are
// not control characters can be typed or pasted, so nothing is changed into another
// character on the way to the relay and no line break enters a field. Characters the field
// got from the relay itself stay editable around: an edit is refused only when it brings
// more characters the relay cannot store than the field already holds.
// The same rule serves a field bound for another 8-bit character set, given its own test of
// which characters it stores.
#include <QString>
#include <QValidator>

#include "core/relaytext.h"

class QLineEdit;

class TLatin1Validator : public QValidator {
public:
    using Rule = bool (*)(char16_t);
    explicit TLatin1Validator(QLineEdit* edit, Rule storable = relaytext::storable);
    // Whether the relay can store the character as it is.
    static bool storable(QChar c);
    State validate(QString& input, int& pos) const override;

private:
    Rule rule_;
    QString held_; // the field's text before the edit being judged
};
