// Fuzz target: the state-sequence file reader. The first input byte picks how the rest is used:
//   bit 0 clear  the rest is the whole file
//   bit 0 set    the rest overwrites a sound two-step file from byte 64 x (second byte) on, so
//                the step fields and the legend are reached
// Whatever the reader accepts must hold 1 to 50 steps, delays of 0 and up and cells that fit the
// value column, and read back the same after writing.
#include <cstddef>
#include <cstdint>

#include "core/seqfile.h"

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

const QByteArray& sound()
{
    static const QByteArray f = [] {
        seq::Step a = seq::newStep(0), b = seq::newStep(1);
        b.rec.TimeDelayAct = b.rec.TrigAct = b.rec.TrigAnd = 1;
        b.rec.TimeDelay = 95;
        b.rec.Trig[2] = {1, 2};
        return seq::write({a, b}, {"None", "Load present"});
    }();
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    QByteArray file;
    const QByteArrayView rest(reinterpret_cast<const char*>(data) + 2, qsizetype(size) - 2);
    if (data[0] & 1) {
        file = sound();
        const qsizetype at = std::min<qsizetype>(64 * qsizetype(data[1]), file.size());
        file.replace(at, std::min<qsizetype>(rest.size(), file.size() - at), rest.toByteArray());
    } else {
        file = QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    }
    const int pickCount = data[1] % 4;
    const seq::ReadResult r = seq::read(file, pickCount, pickCount - 1);
    if (!r.error.isEmpty()) {
        check(r.steps.empty());
        return 0;
    }
    check(!r.steps.empty() && r.steps.size() <= std::size_t(seq::MaxSteps));
    for (const seq::Step& s : r.steps) {
        for (const seq::TStateTrig& t : s.rec.Trig)
            check(t.Input < pickCount && t.Condition <= 2);
        check(s.rec.TimeDelay >= seq::MinDelay && s.rec.PostDelay >= seq::MinDelay);
        for (const QString& c : s.cells)
            check(seq::cellTextProblem(c).isEmpty());
    }
    if (!file.startsWith("\xEF\xBB\xBF")) {
        const seq::ReadResult again = seq::read(seq::write(r.steps, {}), pickCount, pickCount - 1);
        check(again.error.isEmpty() && again.steps == r.steps && again.droppedInputs == 0);
    }
    return 0;
}
