/*
 * Draws a bar chart: values_ holds one value per bar, scaled so that scaleMax_ fills the plot
 * height. Scale captions go on the left and bar captions go below each bar. setBarCount,
 * setScaleMax and setValue repaint only on a real change and ignore an invalid argument. The
 * caption setters always repaint. Out-of-range reads give 0.
 */
#include "widgets/spectrum.h"

#include <QPainter>
#include <algorithm>

TSpectrumDisplay::TSpectrumDisplay(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setBarCount(10);
}

void TSpectrumDisplay::setBarCount(int n)
{
    // A negative count becomes 0, and any change of count resets every value to 0.
    n = std::max(n, 0);
    if (n == BarCount())
        return;
    values_.assign(std::size_t(n), 0.0);
    update();
}

void TSpectrumDisplay::setScaleMax(double max)
{
    // A zero or negative maximum is ignored, which keeps the division in paintEvent away from
    // zero.
    if (max == scaleMax_ || max <= 0)
        return;
    scaleMax_ = max;
    update();
}

void TSpectrumDisplay::setBarCaptions(const QStringList& captions)
{
    barCaptions_ = captions;
    update();
}

void TSpectrumDisplay::setScaleCaptions(const QStringList& captions)
{
    scaleCaptions_ = captions;
    update();
}

double TSpectrumDisplay::value(int bar) const
{
    return bar >= 0 && bar < BarCount() ? values_[std::size_t(bar)] : 0.0;
}

void TSpectrumDisplay::setValue(int bar, double v)
{
    if (bar < 0 || bar >= BarCount() || values_[std::size_t(bar)] == v)
        return;
    values_[std::size_t(bar)] = v;
    update();
}

void TSpectrumDisplay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QFontMetrics fm = fontMetrics();
    int scaleWidth = 0;
    for (const QString& c : scaleCaptions_)
        scaleWidth = std::max(scaleWidth, fm.horizontalAdvance(c));
    // The plot leaves half a text line above, a line plus 4 px below for the bar captions, and the
    // widest scale caption on the left.
    const QRect plot(scaleWidth + 4, fm.height() / 2, width() - scaleWidth - 8,
                     height() - fm.height() - fm.height() / 2 - 4);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    p.fillRect(plot, Qt::black);

    // Scale captions, evenly spaced from the bottom (0) to the top (ScaleMax).
    p.setPen(palette().color(QPalette::WindowText));
    const int nScale = int(scaleCaptions_.size());
    for (int i = 0; i < nScale; ++i) {
        // With 3 captions and a plot 101 px high, they sit at the bottom, 50 px up and 100 px up,
        // which is the top row.
        const int y = nScale > 1 ? plot.bottom() - (plot.height() - 1) * i / (nScale - 1) : plot.bottom();
        p.drawText(QRect(0, y - fm.height() / 2, scaleWidth + 2, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   scaleCaptions_[i]);
    }

    const int n = BarCount();
    if (n == 0)
        return;
    const double slot = double(plot.width()) / n;
    for (int i = 0; i < n; ++i) {
        const double v = std::clamp(values_[std::size_t(i)], 0.0, scaleMax_);
        // Values are clamped first, so a negative value draws nothing and one above the maximum
        // fills plot.height()-2. With a maximum of 100, a value of 50 and a plot 102 px high, the
        // bar is 50 px.
        const int h = int(v / scaleMax_ * (plot.height() - 2) + 0.5);
        // Each bar takes the middle 60 % of its slot. A 30 px slot draws from 6 to 24.
        const int x0 = plot.left() + int(i * slot + slot * 0.2);
        const int x1 = plot.left() + int((i + 1) * slot - slot * 0.2);
        if (h > 0)
            p.fillRect(QRect(QPoint(x0, plot.bottom() - h), QPoint(x1, plot.bottom() - 1)), QColor(0, 220, 0));
        // A bar with no caption is drawn bare, and captions beyond BarCount are never shown.
        if (i < barCaptions_.size())
            p.drawText(QRect(plot.left() + int(i * slot), plot.bottom() + 2, int(slot) + 1, fm.height()),
                       Qt::AlignHCenter | Qt::AlignTop, barCaptions_[i]);
    }
}
