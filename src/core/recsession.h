#pragma once
// The recorder's state without its window: which items the channels plot, the channels'
// ring buffers and the 50 ms sampling step. The form ticks items, calls activate() and
// deactivate(), and hands sample() the time and the port state at each timer tick; the plot
// reads the rings back through window().
#include <QtGlobal>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// A buffer of at most Capacity values that drops its oldest value when full. Storage grows
// with use, so a large ring of a short recording costs little.
template <typename T>
class RingBuffer {
public:
    explicit RingBuffer(std::size_t capacity = 0) : cap_(capacity) {}
    std::size_t capacity() const { return cap_; }
    std::size_t size() const { return data_.size(); }
    bool empty() const { return data_.empty(); }
    void clear() { data_.clear(); head_ = 0; }
    void push(T v)
    {
        if (cap_ == 0)
            return;
        if (data_.size() < cap_) {
            data_.push_back(v);
            return;
        }
        data_[head_] = v;
        head_ = (head_ + 1) % cap_;
    }
    // Value i, 0 the oldest kept.
    const T& operator[](std::size_t i) const { return data_[(head_ + i) % data_.size()]; }
    const T& back() const { return (*this)[data_.size() - 1]; }

private:
    std::size_t cap_;
    std::vector<T> data_;
    std::size_t head_ = 0; // index of the oldest value once the buffer is full
};

class RecorderSession {
public:
    static constexpr int ItemCount = 606;
    static constexpr int TotalSamples = 1'000'000;
    // The plot shows the last five minutes.
    static constexpr qint64 WindowMs = 5 * 60 * 1000;

    // Number of channels of the current activation; 0 while inactive.
    uint16_t AmountOfChannelsChecked = 0;
    // Entry i: the item channel i plots; entries from AmountOfChannelsChecked on are 0.
    std::array<uint16_t, 65536> ActValLookUpTable{};
    bool RecorderActivated = false;

    // One channel per ticked item (ticked[k] for item k), in item order, each with a ring of
    // TotalSamples div the channel count. Earlier channels and samples are dropped. With
    // nothing ticked nothing changes, the last recording stays whole, and it returns false.
    bool activate(const std::vector<bool>& ticked);
    // Stops sampling; the channels, the items they plot and their samples stay until the
    // next activation.
    void deactivate();

    // The 50 ms step. Adds one sample (value(item) for each channel) stamped nowMs when the
    // session is active and the port is open, and returns whether it did. A tick with the
    // port closed adds nothing, but marks the pause, so the first sample after it is preceded
    // by a break (a NaN in every channel, stamped when the pause began) and the plot draws no
    // line across the time the port was closed.
    bool sample(qint64 nowMs, bool portOpen, const std::function<double(int item)>& value);

    int channelCount() const { return int(channels_.size()); }
    std::size_t ringSize() const { return ringSize_; }
    // The item channel ch plots: of the current activation, or after a deactivation of the
    // last one (the lookup table is cleared then, the channels keep their items).
    int channelItem(int ch) const { return channelItems_[std::size_t(ch)]; }
    const RingBuffer<double>& channel(int ch) const { return channels_[std::size_t(ch)]; }
    const RingBuffer<qint64>& stamps() const { return stamps_; }
    // The latest real value of a channel (a break is skipped); NaN when it has none.
    double current(int ch) const;

    // Indexes [first, last) of the samples stamped from fromMs on: the visible window.
    std::pair<std::size_t, std::size_t> window(qint64 fromMs) const;

    static bool isBreak(double v) { return std::isnan(v); }

private:
    std::vector<RingBuffer<double>> channels_;
    std::vector<uint16_t> channelItems_;
    RingBuffer<qint64> stamps_;
    std::size_t ringSize_ = 0;
    qint64 pauseSince_ = -1; // time of the first tick with the port closed, -1 when none
};

// Epoch milliseconds for the recorder's time stamps: the wall clock read once, then carried
// forward by a monotonic timer, so the stamps never step back or jump when the wall clock
// is set or changes to or from daylight-saving time (the axis shows them as local time).
class RecorderClock {
public:
    RecorderClock();
    qint64 nowMs() const;

private:
    qint64 baseMs_;
    qint64 baseNs_;
};
