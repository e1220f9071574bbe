/*
 * Defines the shared bit-selection picker pointer; it stays null until something assigns it.
 */
#include "simulator/simconfbitsel.h"

TfrmSimConfigBitSel* frmSimConfigBitSel = nullptr;
