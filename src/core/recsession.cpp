#include "core/recsession.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>

bool RecorderSession::activate(const std::vector<bool>& ticked)
{
    const int n = std::min<int>(int(ticked.size()), ItemCount);
    if (std::find(ticked.begin(), ticked.begin() + n, true) == ticked.begin() + n)
        return false;
    ActValLookUpTable.fill(0);
    // Frees the old samples: assign alone would copy into the old rings and keep their storage.
    channels_.clear();
    pauseSince_ = -1;
    AmountOfChannelsChecked = 0;
    for (int k = 0; k < n; ++k)
        if (ticked[std::size_t(k)])
            ActValLookUpTable[AmountOfChannelsChecked++] = uint16_t(k);
    ringSize_ = std::size_t(TotalSamples / AmountOfChannelsChecked);
    channels_.assign(AmountOfChannelsChecked, RingBuffer<double>(ringSize_));
    channelItems_.assign(ActValLookUpTable.begin(), ActValLookUpTable.begin() + AmountOfChannelsChecked);
    stamps_ = RingBuffer<qint64>(ringSize_);
    RecorderActivated = true;
    return true;
}

void RecorderSession::deactivate()
{
    RecorderActivated = false;
    ActValLookUpTable.fill(0);
    AmountOfChannelsChecked = 0;
    pauseSince_ = -1;
}

bool RecorderSession::sample(qint64 nowMs, bool portOpen, const std::function<double(int)>& value)
{
    if (!RecorderActivated)
        return false;
    if (!portOpen) {
        if (pauseSince_ < 0)
            pauseSince_ = nowMs;
        return false;
    }
    if (pauseSince_ >= 0 && !stamps_.empty()) {
        stamps_.push(pauseSince_);
        for (RingBuffer<double>& c : channels_)
            c.push(std::numeric_limits<double>::quiet_NaN());
    }
    pauseSince_ = -1;
    stamps_.push(nowMs);
    for (std::size_t i = 0; i < channels_.size(); ++i)
        channels_[i].push(value(ActValLookUpTable[i]));
    return true;
}

double RecorderSession::current(int ch) const
{
    const RingBuffer<double>& c = channels_[std::size_t(ch)];
    for (std::size_t i = c.size(); i > 0; --i)
        if (!isBreak(c[i - 1]))
            return c[i - 1];
    return std::numeric_limits<double>::quiet_NaN();
}

std::pair<std::size_t, std::size_t> RecorderSession::window(qint64 fromMs) const
{
    // The stamps rise monotonically, so the first one in the window is found by halving.
    std::size_t lo = 0, hi = stamps_.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (stamps_[mid] < fromMs)
            lo = mid + 1;
        else
            hi = mid;
    }
    return {lo, stamps_.size()};
}

namespace {
qint64 monotonicNs()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t.nsecsElapsed();
}
} // namespace

RecorderClock::RecorderClock() : baseMs_(QDateTime::currentMSecsSinceEpoch()), baseNs_(monotonicNs()) {}

qint64 RecorderClock::nowMs() const { return baseMs_ + (monotonicNs() - baseNs_) / 1'000'000; }
