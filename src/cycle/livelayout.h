#pragma once
// Building blocks of the live pages: columns of captioned boxes holding rows of readings
// and LEDs, inside a scroll area that fills the page panel, so a page stays readable at
// the window's minimum size. Every widget made here is registered by its objectName so the
// page modules can wire themselves together once, after all pages exist.
#include <QColor>
#include <QHash>
#include <QString>

class QBoxLayout;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QWidget;
class TLed;
class TLiveMemo;

namespace live {

// LED colours of the live pages.
inline const QColor Aqua{0, 255, 255};
inline const QColor Yellow{255, 255, 0};
inline const QColor Red{255, 0, 0};
inline const QColor DefaultLed{0, 220, 0};

// Every named widget of the live pages, by objectName.
class Registry {
public:
    void add(QWidget* w);
    QWidget* find(const QString& name) const { return widgets_.value(name); }
    template <class T> T* get(const QString& name) const;

private:
    QHash<QString, QWidget*> widgets_;
};

// The content widget of a page: a frameless scroll area fills the panel and holds a row
// of columns; returns the row's layout.
QHBoxLayout* pageColumns(QWidget* panel);
// A new column in the row (a vertical stack of boxes, pushed to the top).
QVBoxLayout* addColumn(QHBoxLayout* columns);

// A captioned box in a column with a grid for its rows.
struct Box {
    QGroupBox* box = nullptr;
    QGridLayout* grid = nullptr;
    int row = 0;
};
Box addBox(QBoxLayout* into, const QString& caption, const QString& name = {});

// Widgets, parented to the box and registered when they have a name.
QLabel* label(Registry& r, QWidget* parent, const QString& text, const QString& name = {});
TLed* led(Registry& r, QWidget* parent, const QString& name, QColor on);
TLiveMemo* memo(Registry& r, QWidget* parent, const QString& name, const QString& initial = QStringLiteral("0"),
                int width = 50);

// A row appended to a box: the cells in its grid columns from the left (nullptr: empty).
void addRow(Box& b, std::initializer_list<QWidget*> cells);
QWidget* box(const Box& b); // the box widget, parent of a row's cells

} // namespace live

template <class T> T* live::Registry::get(const QString& name) const
{
    return qobject_cast<T*>(widgets_.value(name));
}
