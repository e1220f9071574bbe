#pragma once
// The starter, RTD, analog module and I/O module settings pages: their layout, their
// decoders (TFrmMain::UpdateStarterSettingPage, UpdateRTD_SettingPage, UpdateAnaSettingPage,
// UpdateIO_ModSettingPage) and the RTD sensor-type rule. The rows are those of
// core/expansion_settings.cpp.
class TFrmMain;

// Lays the four groups' pages out and connects the RTD type boxes; called once while the
// main window builds its pages.
void buildExpansionSettingPages(TFrmMain& form);

// The sensor-type rule of RTD channel n (1..12): the four level edits take the range, step,
// enabled state and forced value of the type now chosen, the unit labels its unit. A channel
// without a chosen type is left as it is. Never paints.
void applyRtdTypeRule(TFrmMain& form, int n);
