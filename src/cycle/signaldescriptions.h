#pragma once
// The signal description step of the main cycle (TFrmMain::UpdateSignalDescriptions): the
// symbol table's descriptions, or the relay's own for the five switched families, on every
// label and group box that names a signal, and the unit ID in the window caption.
#include <QStringList>

class TFrmMain;

// What the last pass over a window wrote: keys (and counter limit labels) and controls.
struct SignalDescriptionPass {
    int entriesWritten = 0;
    int controlsWritten = 0;
};
SignalDescriptionPass lastSignalDescriptionPass(const TFrmMain* form);
// The controls the step reads or writes that the window lacks, by name (empty on a
// complete window); the step warns of them once, when it first looks them up.
QStringList signalDescriptionControlsMissing(TFrmMain* form);
