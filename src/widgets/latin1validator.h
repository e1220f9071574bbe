#pragma once
// A text field of the relay stores one byte per character: only Latin-1 characters that are
// not control characters can be typed or pasted, so nothing is changed into another
// character on the way to the relay and no line break enters a field. Characters the field
// got from the relay itself stay editable around: an edit is refused only when it brings
// more characters the relay cannot store than the field already holds.
#include <QString>
#include <QValidator>

class QLineEdit;

class TLatin1Validator : public QValidator {
public:
    explicit TLatin1Validator(QLineEdit* edit);
    // Whether the relay can store the character as it is.
    static bool storable(QChar c);
    State validate(QString& input, int& pos) const override;

private:
    QString held_; // the field's text before the edit being judged

};
