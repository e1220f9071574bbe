#pragma once
// The 105 pick lists filled from the name lists at start: each is a sorted combo box on a
// page of the main window or on one of the three selection dialogs.
#include <array>

struct PickListDef {
    const char* name;  // objectName of the combo box
    int column;        // lookup column it shows
    const char* owner; // page panel of the main window, or the selection dialog's instance name
    int codeBound = 65536; // only names of codes below it: those its setting can store
};

extern const std::array<PickListDef, 105> PickLists;
