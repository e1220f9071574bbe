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

void TLiveMemo::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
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
    p.drawText(r.adjusted(3, 0, -3, 0), int(align_), text_);
}
