#pragma once
// What a user would see wrong on a laid-out form: texts cut short and controls on top of
// each other.
#include <QStringList>

class QWidget;

// Under `root`, among the widgets shown with it: every label, check box and button whose
// text needs more room than the layout gave it, and every pair of sibling widgets whose
// rectangles overlap; one line each, naming the widgets.
QStringList layoutFaults(QWidget* root);
