/*
 * Defines the global dialog pointer, which stays null until something assigns it.
 */
#include "settings/confwordsel.h"

TfrmConfigWordSel* frmConfigWordSel = nullptr;
