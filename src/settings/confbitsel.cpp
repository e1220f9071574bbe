/*
 * Defines the global dialog pointer, which stays null until something assigns it.
 */
#include "settings/confbitsel.h"

TfrmConfigBitSel* frmConfigBitSel = nullptr;
