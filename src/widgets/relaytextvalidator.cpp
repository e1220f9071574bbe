/*
 * Filters what the user types or pastes down to relaytext::storableOnly and moves the cursor back
 * to match. setProgramText opens the rule for the length of one setText, so a program text is
 * shown unfiltered.
 */
#include "widgets/relaytextvalidator.h"

#include <QLineEdit>

#include "core/relaytext.h"

QValidator::State TRelayTextValidator::validate(QString& input, int& pos) const
{
    if (open_)
        return Acceptable;
    // Dropping what cannot be stored moves the cursor back by the characters dropped before it.
    const QString before = input.left(pos);
    const QString kept = relaytext::storableOnly(input);
    if (kept.size() != input.size()) {
        // If input is "a", then an unstorable c, then "b", with the cursor at 3, before keeps "ab"
        // and the cursor moves to 2.
        pos = int(relaytext::storableOnly(before).size());
        input = kept;
    }
    return Acceptable;
}

void TRelayTextValidator::install(QLineEdit* edit)
{
    edit->setValidator(new TRelayTextValidator(edit));
}

void TRelayTextValidator::setProgramText(QLineEdit* edit, const QString& text)
{
    // validator() returns a const pointer, hence the const_cast. If the edit has another validator
    // or none, the text is simply set.
    auto* rule = qobject_cast<TRelayTextValidator*>(const_cast<QValidator*>(edit->validator()));
    if (rule)
        rule->open_ = true;
    edit->setText(text);
    if (rule)
        rule->open_ = false;
}
