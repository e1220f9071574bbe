#pragma once
// Checks shared by the tests of the settings tables and pages: which rows read each byte of
// a group, and what a page control shows.
#include <QString>
#include <QStringList>
#include <span>

#include "core/settingstable.h"

class QWidget;

// Every byte of `ranges` must be read by exactly one row (a bit word or a packed byte counts
// once however many rows take bits of it) or be listed in `unread`, and no row may read a
// byte outside the ranges. Returns one line per byte that breaks the rule.
QStringList byteReaderProblems(std::span<const SettingDef> rows, std::span<const ByteRange> unread,
                               std::span<const ByteRange> ranges);

// What a control shows, as text: a spin edit's text, a list's or radio group's chosen item
// ("<none>" without one), a check box as "1" / "0".
QString shownText(QWidget* w);
