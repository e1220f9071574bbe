#include "core/relaytext.h"

QString relaytext::storableOnly(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (storable(c.unicode()))
            out.append(c);
    return out;
}
