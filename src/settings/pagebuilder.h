#pragma once
// Lays settings rows out on their page panels: each page gets a scrollable area of columns of
// group boxes; each group box lists its rows as caption, control (with the invert box of a
// signal picker) and unit; runs of check boxes are set in columns. A control that already
// exists under the window (a pick list made at start, a box made by hand-written layout code)
// is reused and moved into place, never duplicated; a group box that already stands on the
// page with the same caption is reused too, so hand-written code can prepare special boxes
// (an objectName, hidden at start) before the rows are laid out.
#include <QHash>
#include <QString>
#include <functional>
#include <span>

#include "core/settingdef.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QWidget;

// Finds the page panel of a row.
using PageLookup = std::function<QWidget*(const char* pageName)>;

// Creates or reuses the controls of the rows (all but NoLayout rows) and lays them out.
// Calling it again for more rows of the same pages adds to their group boxes.
void layoutSettingRows(QWidget* form, std::span<const SettingDef> rows, const PageLookup& pageOf);

// The group box of that caption on a page, created in the page's area when missing.
QGroupBox* settingGroupBox(QWidget* page, const QString& caption);

// Makes the control of a row (the pick lists are made at start by the main window instead):
// spin edit with its bounds and initial value, combo box with its items, check box, radio
// group, edit. Exposed for hand-written layouts.
QWidget* createSettingControl(const SettingDef& def, QWidget* parent);

// Sets the page's area in one outer group box of that caption (a page whose boxes stand in a
// frame of their own); returns the frame.
QGroupBox* framePage(QWidget* page, const QString& caption);

// Lets a group box of the page take the spare height of its column, up to its own maximum
// height (a grid that shows more rows where the window allows).
void growInColumn(QWidget* page, QGroupBox* box);

// Puts `extra` in the same grid row as `control`, in the unit's column when the row has no
// unit, else after it and after any extra placed there before; false when `control` stands in no group box grid.
bool placeBeside(QWidget* control, QWidget* extra);

// A signal row in less room: its invert box without text (the tool tip names it) and,
// when pickerChars > 0, a pick list that keeps room for that many characters only.
void compactSignalRow(QWidget* form, const SettingDef& row, int pickerChars = 0);

// A pick list that keeps room for `chars` characters only (nothing for no list).
void narrowPickList(QComboBox* picker, int chars);

// A label for the user's description of the signal `control` picks, named `name`, beside
// it (placeBeside); the signal descriptions of the main cycle write its text. It keeps room
// for a short description while it is empty, and grows with a longer one.
QLabel* placeDescription(QWidget* control, const QString& name);

// Names the group box that holds the control `controlName` (a box the layout made).
void nameBoxOf(QWidget* form, const char* controlName, const QString& boxName);

// The caption and unit labels the builder made for a row (objectNames "cap_" / "unit_" + name).
QString captionLabelName(const char* controlName);
QString unitLabelName(const char* controlName);

// While one lives, existingControl() finds the named widgets that stood under the window
// when it began with a hash lookup, instead of a walk over every widget of the window for
// each control. Controls made meanwhile are not in it: a scope serves code that asks
// whether a control exists before it makes one.
class ExistingControls {
public:
    explicit ExistingControls(QWidget* form);
    ~ExistingControls();
    ExistingControls(const ExistingControls&) = delete;
    ExistingControls& operator=(const ExistingControls&) = delete;

private:
    QHash<QString, QWidget*> names_;
    const QHash<QString, QWidget*>* previous_;
    QWidget* previousForm_;
};

// The first widget of that name under the window (through the current scope, if any), or nullptr.
QWidget* existingControl(QWidget* form, const char* name);
