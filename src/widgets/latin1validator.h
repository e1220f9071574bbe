#pragma once
// A text field of the relay stores one byte per character: only Latin-1 characters that are
// not control characters can be typed or pasted, so nothing is changed into another
// character on the way to the relay and no line break enters a field.
#include <QValidator>

class TLatin1Validator : public QValidator {
public:
    explicit TLatin1Validator(QObject* parent = nullptr) : QValidator(parent) {}
    // Whether the relay can store the character as it is.
    static bool storable(QChar c);
    State validate(QString& input, int& pos) const override;
};
