#pragma once
// The internal, external and GOT communication module pages: their layout, their decoders,
// the module-type rules (which group boxes a type shows, which bytes it writes) and the
// configuration grids with their pick lists. The rows are the table of core/commssettings.cpp.
#include <vector>

#include "settings/compiler.h"

class LookupTable;
class TFrmMain;
struct CommsModule;

// Lays the three pages out; called once while the main window builds its pages, before the
// protection pages (whose comms-lost boxes go into the pages' connection settings boxes).
void buildCommsSettingPages(TFrmMain& form);

// Shows the group boxes of the module type the page's type combo shows.
void applyCommsType(TFrmMain& form, const CommsModule& m);

// While continuous reading of the internal module is on, the internal page shows the relay's
// settings: the controls the read rewrites are read-only and the grids open no pick list.
// Off, they are editable again and hold what the relay last sent. A no-op when unchanged.
void setContinuousReadLock(TFrmMain& form, bool on);
bool continuousReadLocked(const TFrmMain& form);

// Every value cell of the six configuration grids shows the name of code 0, as after a
// read of a module of type None.
void resetCommsGrids(QWidget* form, const LookupTable& names);

// The compile steps of the three modules: the type, the chosen type's settings (one step),
// one step per grid cell; the GOT block as zeros.
std::vector<compile::Step> commsCompileSteps();
