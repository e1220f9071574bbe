#pragma once
// A bar display of a harmonic spectrum: BarCount vertical bars over a fixed scale
// (0 to ScaleMax), a caption under each bar and captions along the scale. Setting a bar to
// the value it already has repaints nothing.
#include <QStringList>
#include <QWidget>
#include <vector>

class TSpectrumDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TSpectrumDisplay(QWidget* parent = nullptr);

    int BarCount() const { return int(values_.size()); }
    void setBarCount(int n);
    double ScaleMax() const { return scaleMax_; }
    void setScaleMax(double max);
    // Caption under bar i; captions along the scale, bottom first, evenly spaced.
    void setBarCaptions(const QStringList& captions);
    void setScaleCaptions(const QStringList& captions);

    double value(int bar) const;
    // Values outside 0..ScaleMax are kept as they are and drawn clipped to the scale.
    void setValue(int bar, double v);

    QSize sizeHint() const override { return {190, 120}; }
    QSize minimumSizeHint() const override { return {150, 90}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::vector<double> values_;
    QStringList barCaptions_;
    QStringList scaleCaptions_;
    double scaleMax_ = 100.0;
};
