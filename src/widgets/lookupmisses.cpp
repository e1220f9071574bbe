/*
 * Keeps one process-wide list of missing control names, each kept once, in first-noted order.
 */
#include "widgets/lookupmisses.h"

namespace {
QStringList& misses()
{
    static QStringList list;
    return list;
}
} // namespace

void qv::noteMissingControl(const QString& name)
{
    if (!misses().contains(name))
        misses() << name;
}

QStringList qv::missingControls() { return misses(); }
