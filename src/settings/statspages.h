#pragma once
// The statistics, calibration and description texts pages: their layout, their decoders
// (TFrmMain::UpdateStatsSettingPage, UpdateCalibrationPage, UpdateDescSettingPage) and the
// one-shot statistics reset request. The rows are the tables of core/stats_settings.cpp and
// core/desc_settings.cpp.
#include <QtGlobal>

class TFrmMain;

// Lays the three pages out; called once while the main window builds its pages, after the
// protection pages (the breaker wear reset box stands on the breaker page).
void buildStatsAndDescPages(TFrmMain& form);

// A clean write has been handed to the link: a statistics reset it carries is asked for
// once. When the relay has taken the statistics block, the reset boxes that asked for it are
// unticked, so a later write or saved file does not reset the statistics again.
void statsResetHandedToLink(TFrmMain& form, quint16 mask);
