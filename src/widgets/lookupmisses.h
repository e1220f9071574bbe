#pragma once
// Names that a part of the program looked up in the main window once, at start, and did
// not find. A control looked up by name must exist in the real window; the start-up test
// reads this list.
#include <QString>
#include <QStringList>

namespace qv {

void noteMissingControl(const QString& name);
QStringList missingControls();

// Notes `name` as missing when `found` is null; returns `found`.
template <class T> T* noteIfMissing(T* found, const QString& name)
{
    if (!found)
        noteMissingControl(name);
    return found;
}

} // namespace qv
