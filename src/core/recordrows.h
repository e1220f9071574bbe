#pragma once
// The relay's event and fault log records as grid rows, and the export file built from
// those grids. Everything here works on bytes and texts only: the record views put the
// rows into their grids and write the file, the decoding and the file layout live here.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "core/records.h"

namespace qv::records {

constexpr int EventColumns = 11;
constexpr int FaultColumns = 9;
constexpr int FlagWords = 12;

// Grid titles (row 0) and column widths in pixels.
const QStringList& eventTitles();
const QStringList& faultTitles();
int columnWidth(int column);  // 50 for the number column, 100 for the others

// "Simulated & " for bit 15, then the text of the code in bits 0-14 ("Unknown " and the
// code for a code without a text).
QString eventTypeText(uint16_t type);

// The functions flagged in twelve flag words (24 bytes, word w low byte first at 2w), by the
// alarm or the trip texts: "Overload, Under load" ...; one blank when no bit is set, and a
// text longer than 100 characters is cut to its first 90.
enum class FlagColumn { Alarm, Trip };
QString flagText(const uint8_t* words, FlagColumn column);

// "dd/mm/yy" and "hh:mm:ss.hh" from the eight stamp bytes a record starts with (day, month,
// year, unused, hundredths, seconds, minutes, hours); each value at least two digits.
QString dateText(const uint8_t* stamp);
QString timeText(const uint8_t* stamp);

// Row n of a grid, from record n: 11 cells for an event, 9 for a fault.
QStringList eventRow(uint16_t number, const TEventRecord& record);
QStringList faultRow(uint16_t number, const TFaultRecord& record);

// What the export header names: the relay and the moment of the export.
struct ExportHeader {
    uint16_t productId = 0;
    QString serialNumber;     // as the live summary shows it
    QString unitId;           // descriptions page
    QString unitDescription;  // descriptions page
    QString relayDate;        // as the live summary shows it
    QString relayTime;
    QDateTime pcNow;          // the PC clock, read once by the caller
};

// "10d12m26y 03h46m21s": the PC date and time line of the export header.
QString pcStampText(const QDateTime& now);

// The whole export file: seven header lines, one blank line, then every grid row with each
// cell followed by a tab; lines end in CR LF, characters in the 8-bit Latin code page.
QByteArray exportFile(const ExportHeader& header, const std::vector<QStringList>& rows);

} // namespace qv::records
