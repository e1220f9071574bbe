#pragma once
// A read-only, right-aligned reading box for live values (a one-line memo of the designs).
// Setting the text it already shows costs a string compare and nothing else: no relayout,
// no repaint. A new text only schedules a repaint of the box itself. The box keeps its
// width while the text fits; a text wider than the box (a 32-bit statistic far beyond its
// usual range) widens it once, so no reading ever loses its leading digits. It never
// shrinks back, so layout work follows only the first time a wider text appears.
#include <QString>
#include <array>
#include <cstdint>
#include <QWidget>

class TLiveMemo : public QWidget {
    Q_OBJECT
public:
    explicit TLiveMemo(QWidget* parent = nullptr, int width = 56);
    const QString& text() const { return text_; }
    void setText(const QString& text);
    // Which side of the box the text keeps to; readings keep right.
    void setAlignment(Qt::Alignment a);
    QSize sizeHint() const override;
    // The width that shows `text` whole inside the frame and margins.
    int widthFor(const QString& text) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    QString text_;
    // The advance of each ASCII character in the box's font, -1 until first needed.
    std::array<float, 128> advances_ = [] {
        std::array<float, 128> a{};
        a.fill(-1);
        return a;
    }();
    qreal estimatedWidth(const QString& text);
    Qt::Alignment align_ = Qt::AlignRight | Qt::AlignVCenter;
};
