#include "support/layoutfit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

namespace {

QString nameOf(const QWidget* w)
{
    const QString text = qobject_cast<const QLabel*>(w)            ? qobject_cast<const QLabel*>(w)->text()
                         : qobject_cast<const QAbstractButton*>(w) ? qobject_cast<const QAbstractButton*>(w)->text()
                                                                   : QString();
    return QStringLiteral("%1 \"%2\" (%3)")
        .arg(w->objectName().isEmpty() ? QStringLiteral("<unnamed>") : w->objectName(), text,
             QString::fromLatin1(w->metaObject()->className()));
}

// The text of a label or button, or nothing for other widgets and pictures.
bool hasText(const QWidget* w)
{
    if (auto* l = qobject_cast<const QLabel*>(w))
        return !l->text().isEmpty() && !l->wordWrap();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return !b->text().isEmpty();
    return false;
}

// The room its text needs. A push button's own minimum is a style's wish for a common
// width, not the room of its text: that is the text and the button's margins.
QSize textNeeds(const QWidget* w)
{
    if (auto* b = qobject_cast<const QPushButton*>(w))
        return {b->fontMetrics().horizontalAdvance(b->text()) + 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b),
                b->fontMetrics().height()};
    return w->minimumSizeHint();
}

} // namespace

QStringList layoutFaults(QWidget* root)
{
    QStringList faults;
    QList<QWidget*> parents{root};
    parents += root->findChildren<QWidget*>();
    for (QWidget* w : parents) {
        if (w != root && !w->isVisibleTo(root))
            continue;
        const QSize need = hasText(w) ? textNeeds(w) : QSize();
        if (w->width() < need.width() || w->height() < need.height())
            faults << QStringLiteral("cut: %1 is %2x%3, needs %4x%5")
                          .arg(nameOf(w))
                          .arg(w->width())
                          .arg(w->height())
                          .arg(need.width())
                          .arg(need.height());
        QList<QWidget*> shown;
        for (QWidget* c : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && c->isVisibleTo(root))
                shown << c;
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    faults << QStringLiteral("overlap: %1 and %2").arg(nameOf(shown[i]), nameOf(shown[j]));
    }
    return faults;
}
