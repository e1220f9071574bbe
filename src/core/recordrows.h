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

// The functions flagged in twelve flag words, by the alarm or the trip texts: "Overload,
// Under load" ...; one blank when no bit is set, and a text longer than 100 characters is cut
// to its first 90.
enum class FlagColumn { Alarm, Trip };
QString flagText(const RecordFlagWords& words, FlagColumn column);

// "dd/mm/yy" and "hh:mm:ss.hh" from a record's stamp; each value at least two digits.
QString dateText(uint8_t day, uint8_t month, uint8_t year);
QString timeText(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths);

// Row n of a grid, from record n: 11 cells for an event, 9 for a fault.
QStringList eventRow(uint16_t number, const TEventRecord& record);
QStringList faultRow(uint16_t number, const TFaultRecord& record);

// "10d12m26y 03h46m21s": the PC date and time line of the export header.
QString pcStampText(const QDateTime& now);

} // namespace qv::records

// The export of a record view: a header that names the relay and the moment of the export,
// one blank line, then the grid lines (titles first), each cell followed by a tab; lines end
// in CR LF, characters in the 8-bit Latin code page.
struct RecordExportFile {
    uint16_t productId = 0;
    QString serialNumber;     // as the live summary shows it
    QString unitId;           // descriptions page
    QString unitDescription;  // descriptions page
    QString relayDate;        // as the live summary shows it
    QString relayTime;
    QDateTime pcNow;          // the PC clock, read once by the caller
    std::vector<QStringList> lines;

    QByteArray bytes() const;
};
