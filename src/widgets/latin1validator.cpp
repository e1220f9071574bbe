#include "widgets/latin1validator.h"

#include <QLineEdit>

#include <algorithm>

#include "core/relaytext.h"

TLatin1Validator::TLatin1Validator(QLineEdit* edit) : QValidator(edit), held_(edit->text())
{
    // Also follows texts set by the program, which no validator sees.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text; });
}

bool TLatin1Validator::storable(QChar c) { return relaytext::storable(c.unicode()); }

QValidator::State TLatin1Validator::validate(QString& input, int&) const
{
    auto unstorable = [](const QString& s) {
        return std::count_if(s.begin(), s.end(), [](QChar c) { return !storable(c); });
    };
    return unstorable(input) <= unstorable(held_) ? Acceptable : Invalid;
}
