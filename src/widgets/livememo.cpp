#include "widgets/livememo.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

TLiveMemo::TLiveMemo(QWidget* parent, int width) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    const int h = fontMetrics().height() + 4;
    setFixedSize(width, h);
}

QSize TLiveMemo::sizeHint() const { return size(); }

// Text margins inside the frame, each side.
static constexpr int TextMargin = 3;

int TLiveMemo::widthFor(const QString& text) const
{
    return fontMetrics().horizontalAdvance(text) + 2 * TextMargin + 2;
}

void TLiveMemo::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // A reading that does not fit widens the box rather than being cut at the left.
    const int need = widthFor(text_);
    if (need > width())
        setFixedWidth(need);
    update();
}

void TLiveMemo::setAlignment(Qt::Alignment a)
{
    if (a == align_)
        return;
    align_ = a;
    update();
}

void TLiveMemo::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r.adjusted(TextMargin, 0, -TextMargin, 0), int(align_), text_);
}
