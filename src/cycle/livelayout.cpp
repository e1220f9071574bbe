/*
 * Builds the live page scaffolding: a borderless scroll area holding a row of columns, where each
 * column stacks group boxes whose grids are filled one row per addRow call. The widget makers
 * create labels, LEDs and reading boxes and register them in the Registry under their object
 * names, so that other code can look them up by name.
 */
#include "cycle/livelayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "widgets/led.h"
#include "widgets/livememo.h"

namespace live {

// Widgets without an object name are not registered.
void Registry::add(QWidget* w)
{
    if (!w->objectName().isEmpty())
        widgets_.insert(w->objectName(), w);
}

QHBoxLayout* pageColumns(QWidget* panel)
{
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 2, 0, 2);
    columns->setSpacing(3);
    scroll->setWidget(content);
    return columns;
}

QVBoxLayout* addColumn(QHBoxLayout* columns)
{
    auto* col = new QVBoxLayout;
    col->setSpacing(4);
    // The stretch is added first because addBox inserts at count() - 1. It keeps every box above
    // it and pushes the boxes to the top of the column.
    col->addStretch(1);
    columns->insertLayout(columns->count(), col);
    return col;
}

Box addBox(QBoxLayout* into, const QString& caption, const QString& name)
{
    Box b;
    b.box = new QGroupBox(caption);
    if (!name.isEmpty())
        b.box->setObjectName(name);
    b.grid = new QGridLayout(b.box);
    b.grid->setContentsMargins(4, 2, 4, 3);
    b.grid->setHorizontalSpacing(2);
    b.grid->setVerticalSpacing(1);
    // Boxes go above the column's closing stretch.
    into->insertWidget(into->count() - 1, b.box);
    return b;
}

// Labels are registered only when named. LEDs and reading boxes are always registered.
QLabel* label(Registry& r, QWidget* parent, const QString& text, const QString& name)
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) {
        l->setObjectName(name);
        r.add(l);
    }
    return l;
}

TLed* led(Registry& r, QWidget* parent, const QString& name, QColor on)
{
    auto* l = new TLed(parent, on);
    l->setObjectName(name);
    r.add(l);
    return l;
}

TLiveMemo* memo(Registry& r, QWidget* parent, const QString& name, const QString& initial, int width)
{
    auto* m = new TLiveMemo(parent, width);
    m->setObjectName(name);
    m->setText(initial);
    r.add(m);
    return m;
}

// A null cell leaves its grid column empty but still moves to the next column. Each call fills
// exactly one row.
void addRow(Box& b, std::initializer_list<QWidget*> cells)
{
    int col = 0;
    for (QWidget* w : cells) {
        if (w)
            b.grid->addWidget(w, b.row, col);
        ++col;
    }
    ++b.row;
}

QWidget* box(const Box& b) { return b.box; }

} // namespace live
