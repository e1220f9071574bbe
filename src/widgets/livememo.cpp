#include "widgets/livememo.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <limits>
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
    // A reading that does not fit widens the box rather than being cut at the left. Its
    // width is first judged from the advances of its characters, kept per box; only a
    // reading near the edge (or with a character beyond ASCII) is shaped and measured.
    if (estimatedWidth(text_) + 1 <= width() - 2 * TextMargin - 2) {
        update();
        return;
    }
    const int need = widthFor(text_);
    if (need > width())
        setFixedWidth(need);
    update();
}

qreal TLiveMemo::estimatedWidth(const QString& text)
{
    qreal sum = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= advances_.size())
            return std::numeric_limits<qreal>::max();
        if (advances_[u] < 0)
            advances_[u] = float(QFontMetricsF(font()).horizontalAdvance(c));
        sum += advances_[u];
    }
    return sum;
}

void TLiveMemo::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        advances_.fill(-1);
    QWidget::changeEvent(e);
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
