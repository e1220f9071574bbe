#pragma once
// What a user sees as a broken layout in a shown window, found by walking its visible
// widgets:
//  - a text wider (or taller) than the widget that shows it: labels, check boxes, radio
//    buttons, push and tool buttons, group box titles, the largest value of a spin edit, the
//    text of a read-only edit, the header titles and cell texts of grids and trees (a tree's
//    texts must also fit the tree's visible width);
//  - a control that reaches past the edge of the widget it stands in (not counting the
//    scrolled content of a scroll area);
//  - two visible sibling controls that overlap. A control that an opaque sibling stacked
//    above it covers whole is hidden from the user and not judged at all.
// Qt's own inner widgets (the parts of a spin box, a combo box, a scroll area) are not judged.
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

struct LayoutFault {
    enum class Kind { TextCut, OutsideParent, Overlap };
    Kind kind;
    QString widget;  // objectName, or class and text for an unnamed widget, with its named parent
    QString text;    // the text that does not fit (TextCut)
    int need = 0;    // pixels the text needs (TextCut) or the control's far edge (OutsideParent)
    int have = 0;    // pixels the widget gives it, or the parent's edge
    QString other;   // the sibling it overlaps (Overlap)
    QString describe() const;
};

// The faults of every visible widget of `root` (itself included), in walk order.
QList<LayoutFault> layoutFaults(QWidget* root);

// The same, one line each, ready for a test message.
QStringList layoutProblems(QWidget* root);
