#include "widgets/switch.h"

#include <algorithm>
#include <cmath>

TSlider::TSlider(QWidget* parent) : QSlider(Qt::Vertical, parent)
{
    setRange(0, 100);
    setSingleStep(1);
    setPageStep(10);
    setTickPosition(QSlider::TicksBothSides);
    // setPosition and setPositionMax block the signals: only a user's move comes here.
    connect(this, &QSlider::valueChanged, this, [this](int v) {
        position_ = v;
        emit PositionChange();
    });
}

void TSlider::setPosition(double v)
{
    position_ = std::clamp(v, 0.0, max_);
    const QSignalBlocker block(this);
    setValue(int(std::lround(position_)));
}

void TSlider::setPositionMax(double v)
{
    max_ = std::max(0.0, v);
    const QSignalBlocker block(this);
    setRange(0, int(std::lround(max_)));
    setTickInterval(std::max(1, int(std::lround(max_ / 10))));
    if (position_ > max_)
        position_ = max_;
}
