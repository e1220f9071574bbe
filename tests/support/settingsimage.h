#pragma once
// Random settings images whose every protection setting lies in its control's range, and the
// bytes a compile of the pages decoded from such an image writes back.
#include <QStringList>
#include <QtGlobal>
#include <vector>

#include "core/registerimage.h"

class LookupTable;

struct ProtectionImage {
    TRegisterImage read;     // the image as the relay holds it
    TRegisterImage expected; // what the compile writes over the protection ranges
    std::vector<int> unlisted; // offsets of signal words given a code the name list lacks
};

// Bytes 0-471 and 12016-12155.
bool inProtectionRanges(int byte);

// Every protection row gets a random in-range value (spin values on their increment, list
// indexes within the items, signal codes of names that stand once in their list), every
// other byte of the ranges random bytes. With `unlistedCodes`, about one signal word in four
// gets a code whose name is missing from the list. The expected image differs from the read
// one only where the compiler documents it: bytes read as a byte but stored as a word (high
// byte 0), the fixed bits and unused bits of the check-box words, the constant words.
ProtectionImage randomProtectionImage(quint32 seed, const LookupTable& names, bool unlistedCodes = false);

// Bytes 2000-2223.
bool inLogicRange(int byte);
// The same for the logic group. Word 10 of both flag masks, which no page shows and the pass
// never writes, is 0 in both images. With `unlistedCodes`, about one comparator input in two
// also gets bit 15 set (the whole word is its code).
ProtectionImage randomLogicImage(quint32 seed, const LookupTable& names, bool unlistedCodes = false);
// The starter, RTD, analog and I/O module groups (bytes 4000-4087, 6000-6067, 6100-6147,
// 6200-6239) in the same way; RTD levels are bytes their channel's random type takes, and the
// expected image holds 0 where no row writes and the levels a thermistor type sets itself.
bool inExpansionRanges(int byte);
ProtectionImage randomExpansionImage(quint32 seed, const LookupTable& names, bool unlistedCodes = false);

// One compile pass in print mode (no dialog, no link) over the main window's controls, from
// the read image into the write image: the failure lines it adds.
QStringList compilePass();
