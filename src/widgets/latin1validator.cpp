#include "widgets/latin1validator.h"

#include <QLineEdit>

#include <algorithm>

TLatin1Validator::TLatin1Validator(QLineEdit* edit) : QValidator(edit), held_(edit->text())
{
    // Also follows texts set by the program, which no validator sees.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text; });
}

bool TLatin1Validator::storable(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x20 && u <= 0xFF && !(u >= 0x7F && u <= 0x9F);
}

QValidator::State TLatin1Validator::validate(QString& input, int&) const
{
    auto unstorable = [](const QString& s) {
        return std::count_if(s.begin(), s.end(), [](QChar c) { return !storable(c); });
    };
    return unstorable(input) <= unstorable(held_) ? Acceptable : Invalid;
}
