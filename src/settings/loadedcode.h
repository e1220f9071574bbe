#pragma once
// The signal code a picker was loaded with, kept beside the picker until the user picks
// another item. A picker can only show names of the installed list, so a code that has no
// name there (or shares its name with another code) would otherwise be written back as the
// code of whatever name the picker shows.
#include <QtGlobal>
#include <optional>

class QComboBox;

// Called by the decoder after it has set the picker from `word` (bit 15 = invert) and shown
// item `shownIndex`.
void rememberLoadedCode(QComboBox* box, quint16 word, int shownIndex);
// The loaded word while the picker still shows the item the decoder chose, else nothing.
std::optional<quint16> loadedCode(const QComboBox* box);
void forgetLoadedCode(QComboBox* box);
