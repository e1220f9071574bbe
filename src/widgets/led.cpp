/*
 * Paints the LED and the activity bar. Both widgets are opaque and fill their whole rectangle
 * themselves. Their setters compare with the current state and call update() only on a change. The
 * bar separates setting from showing: setPosition only stores a value, and showPosition repaints
 * when it differs from shown_, the value the last paintEvent drew.
 */
#include "widgets/led.h"

#include <QPainter>
#include <algorithm>

TLed::TLed(QWidget* parent, QColor onColour) : QWidget(parent), on_(onColour)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(16, 12);
}

void TLed::setActive(bool on)
{
    if (on == active_)
        return;
    active_ = on;
    update();
}

void TLed::setOnColour(QColor c)
{
    if (c == on_)
        return;
    on_ = c;
    if (active_)
        update();
}

void TLed::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    // An inactive LED shows its on colour at a quarter of its brightness (darker(400)), so each
    // colour keeps its hue while off.
    const QColor fill = active_ ? on_ : on_.darker(400);
    p.setPen(QColor(60, 60, 60));
    p.setBrush(fill);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TLedBar::TLedBar(QWidget* parent) : QWidget(parent)
{
    // It moves with every reply: it paints all of itself, so the tool bar behind it is not
    // painted again each time.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(74, 18);
}

// Values are held within 0..100; nothing is repainted until showPosition.
void TLedBar::setPosition(int pos) { pos_ = std::clamp(pos, 0, 100); }

void TLedBar::showPosition()
{
    if (pos_ != shown_)
        update();
}

void TLedBar::paintEvent(QPaintEvent*)
{
    // shown_ is taken at paint time, so it always holds what is actually on screen.
    shown_ = pos_;
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    constexpr int segments = 10;
    // At the fixed width of 74, each slot is 7 px and each segment 5 px.
    const int w = (width() - 2) / segments;
    // This rounds up, so any non-zero position lights a segment: 1 lights 1, 95 lights 10 and 0
    // lights none.
    const int lit = (pos_ * segments + 99) / 100;
    for (int i = 0; i < segments; ++i) {
        const QRect r(1 + i * w, 3, w - 2, height() - 6);
        p.fillRect(r, i < lit ? QColor(0, 230, 0) : QColor(0, 60, 0));
    }
}
