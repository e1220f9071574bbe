#include "widgets/livememo.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>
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

// The characters of a reading: digits, signs, separators and blanks.
static bool numericText(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || u == '.' || u == ',' || u == '-' || u == '+' || u == ':' || u == ' '))
            return false;
    }
    return true;
}

void TLiveMemo::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // A reading that does not fit widens the box rather than being cut at the left. A
    // reading is no wider than its length times the widest of its characters, so most new
    // readings are known to fit without shaping them.
    if (numericText(text_)) {
        if (numericAdvance_ < 0) {
            const QFontMetrics fm = fontMetrics();
            numericAdvance_ = 0;
            for (QChar c : QStringLiteral("0123456789.,-+: "))
                numericAdvance_ = std::max(numericAdvance_, fm.horizontalAdvance(c));
        }
        if (int(text_.size()) * numericAdvance_ + 2 * TextMargin + 2 <= width()) {
            update();
            return;
        }
    }
    const int need = widthFor(text_);
    if (need > width())
        setFixedWidth(need);
    update();
}

void TLiveMemo::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        numericAdvance_ = -1;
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
