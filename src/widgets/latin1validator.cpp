#include "widgets/latin1validator.h"

bool TLatin1Validator::storable(QChar c)
{
    const char16_t u = c.unicode();
    // A NUL byte read from the relay inside a text stays as it was read.
    if (u == 0)
        return true;
    return u >= 0x20 && u <= 0xFF && !(u >= 0x7F && u <= 0x9F);
}

QValidator::State TLatin1Validator::validate(QString& input, int&) const
{
    for (QChar c : input)
        if (!storable(c))
            return Invalid;
    return Acceptable;
}
