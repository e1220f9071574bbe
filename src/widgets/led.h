#pragma once
// Instrument widgets of our own: a rectangular status LED and the link activity bar.
// Both repaint only when their state changes, so a tick that sets the same state costs nothing.
#include <QColor>
#include <QWidget>

class TLed : public QWidget {
    Q_OBJECT
public:
    explicit TLed(QWidget* parent = nullptr, QColor onColour = QColor(0, 220, 0));
    bool Active() const { return active_; }
    void setActive(bool on);
    QColor onColour() const { return on_; }
    void setOnColour(QColor c);
    QSize sizeHint() const override { return {16, 12}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool active_ = false;
    QColor on_;
};

// A horizontal bar of segments lit up to Position (0..100). The position may move many times
// between two looks at it (the link steps it with every reply): it is drawn when
// showPosition() is called, and only when it differs from the one on screen.
class TLedBar : public QWidget {
    Q_OBJECT
public:
    explicit TLedBar(QWidget* parent = nullptr);
    int Position() const { return pos_; }
    void setPosition(int pos);
    void showPosition();
    QSize sizeHint() const override { return {74, 18}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int pos_ = 0;
    int shown_ = 0;  // the position last drawn
};
