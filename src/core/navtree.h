#pragma once
// The navigation tree of the main window and the page panels each node shows.
#include <array>
#include <initializer_list>

struct NavNodeDef {
    int level;              // 0 root, 1 child of the root above, 2 grandchild
    const char* text;       // exact node text, inner blanks included
    const char* panels[3];  // panels (and group boxes) the switch shows, nullptr-terminated
};

extern const std::array<NavNodeDef, 75> NavTree;
// Every page panel of the page area, in the order they lie in it.
extern const std::array<const char*, 94> PagePanels;
// Shown in the layout before the first switch hides them.
extern const std::array<const char*, 5> PagePanelsVisibleInLayout;
