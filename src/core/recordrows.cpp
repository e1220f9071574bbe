/*
 * Turns downloaded event and fault records into text rows for the record grids and builds the
 * bytes of the export file. Flag words are shown through two tables of 192 texts, one for the
 * alarm column and one for the trip column, each built once on first use. flagText appends the
 * text of each set bit. eventRow and faultRow put the number, stamp, type or flags and five
 * counters in the same order as the grid titles. RecordExportFile::bytes writes a header, then
 * each row joined by tabs.
 */
#include "core/recordrows.h"

#include <array>

#include "core/format.h"

namespace qv::records {

namespace {

using fmt::dec;
using fmt::decPad;

// Pairs an event code, taken from bits 0-14 of EventType, with its text.
struct EventName {
    uint16_t code;
    const char* text;
};

// Searched in order by eventTypeText; any code missing here, such as 7 or 20, shows as "Unknown"
// and the code.
constexpr EventName EventNames[] = {
    {1, "Power up"},
    {2, "Start attempt"},
    {3, "Running"},
    {4, "Drive stopped"},
    {5, "Alarm"},
    {6, "Trip"},
    {8, "Emergency stop"},
    {9, "Setting CRC"},
    {10, "FE change setting"},
    {11, "FE reset stats"},
    {12, "FE reset faults"},
    {13, "FE reset events"},
    {14, "FE changed TC"},
    {15, "FE changed calibration"},
    {30, "GOT changed settings"},
    {31, "GOT reset stats"},
    {32, "GOT reset faults"},
    {33, "GOT illegal access"},
    {50, "Int comms. changed settings"},
    {51, "Int comms. reset stats"},
    {52, "Int comms. illegal access"},
    {53, "Int comms. reset faults"},
    {54, "Int comms. changed RTC"},
    {70, "Ext comms. changed settings"},
    {71, "Ext comms. reset stats"},
    {72, "Ext comms. illegal access"},
    {73, "Ext comms. reset faults"},
    {74, "Ext comms. changed RTC"},
    {90, "Pre start warning start"},
    {91, "Pre start warning end"},
    {92, "Feedback forward detected"},
    {93, "Feedback reverse detected"},
    {94, "Local forward fast start detected"},
    {95, "Local forward slow start detected"},
    {96, "Local stop detected"},
    {97, "Local interlock detected"},
    {98, "Local reverse slow start detected"},
    {99, "Local reverse fast start detected"},
    {100, "Remote forward fast start detected"},
    {101, "Remote forward slow start detected"},
    {102, "Remote stop detected"},
    {103, "Remote interlock detected"},
    {104, "Remote reverse slow start detected"},
    {105, "Remote reverse fast start detected"},
    {106, "Interlock detected"},
    {107, "Starter source changed"},
    {108, "External memory downloaded"},
    {110, "Auto forward fast start detected"},
    {111, "Auto forward slow start detected"},
    {112, "Auto stop detected"},
    {113, "Auto interlock detected"},
    {114, "Auto reverse slow start detected"},
    {115, "Auto reverse fast start detected"},
};

// Flag functions that have a name; every other bit is shown by word and bit.
struct FlagName {
    // The text lands at index word * 16 + bit, so {2, 0} fills entry 32.
    uint8_t word, bit;
    const char* text;
};

constexpr FlagName NamedFlags[] = {
    {0, 0, "Overload"}, {0, 1, "Load unbalance"}, {0, 2, "Load single phase"}, {0, 3, "Load pos. seq."},
    {0, 4, "Load neg. seq."}, {0, 5, "Load zer. seq."}, {0, 7, "Load THD mag."}, {0, 8, "Under load"},
    {0, 9, "Short circuit"}, {0, 10, "Running stall"}, {0, 11, "Load THD per."}, {0, 12, "Stall startup"},
    {0, 13, "Unauth. load"},
    {1, 12, "kW demand exceeded"}, {1, 13, "kVAr demand exceeded"}, {1, 14, "kVA demand exceeded"},
    {1, 15, "Load demand exceeded"},
    {2, 0, "Over voltage"}, {2, 1, "Under voltage"}, {2, 2, "Voltage sym."}, {2, 3, "Low frequency"},
    {2, 4, "High frequency"}, {2, 5, "Volts/Hz min."}, {2, 6, "Volts/Hz max."}, {2, 7, "ROFOC"},
    {2, 8, "Voltage phase rot."}, {2, 12, "Volt. THD mag."}, {2, 13, "Volt. THD per."},
    {3, 9, "Voltage not present"}, {3, 11, "kW peak demand"}, {3, 12, "kVAr peak demand"},
    {3, 13, "kVA peak demand"}, {3, 14, "Load peak demand"},
    {4, 2, "Earth leakage"}, {4, 3, "Earth fault"}, {4, 4, "Insulation"},
    {5, 0, "Speed switch 01"}, {5, 1, "Speed switch 02"},
    {6, 0, "Trip monitor"}, {6, 1, "MCCB monitor"}, {6, 2, "IO exp. dis."}, {6, 3, "RTD04 dis."},
    {6, 4, "Int. comms. dis."}, {6, 5, "4 to 20mA dis."}, {6, 6, "MMI dis."}, {6, 7, "Ext. comms. dis."},
    {6, 8, "CTMB dis."}, {6, 9, "ELCB dis."}, {6, 11, "Frozen contact"}, {6, 12, "Breaker wear"},
    {6, 13, "Lock out"}, {6, 14, "Emergency stop"}, {6, 15, "RTD 08 dis."},
    {7, 0, "Ana inp. 1 high"}, {7, 1, "Ana inp. 1 low"}, {7, 2, "Ana inp. 2 high"}, {7, 3, "Ana inp. 2 low"},
    {7, 4, "Ana out. 1 high"}, {7, 5, "Ana out. 1 low"}, {7, 6, "Ana out. 2 high"}, {7, 7, "Ana Out. 2 low"},
    {9, 0, "Starts per hour"}, {9, 1, "Execution"}, {9, 2, "Feedback"}, {9, 3, "System error"},
    {9, 4, "Custom trip 1"}, {9, 5, "Custom trip 2"}, {9, 6, "Custom trip 3"}, {9, 7, "Custom trip 4"},
};

using FlagTexts = std::array<QString, FlagWords * 16>;

// The text of every bit, each ending in ", ", for the alarm or the trip column.
FlagTexts buildFlagTexts(FlagColumn column)
{
    // Begins every placeholder text; in the alarm column, bit 3 of word 5 becomes "AF05_bit03".
    const QString prefix = column == FlagColumn::Alarm ? QStringLiteral("AF") : QStringLiteral("TF");
    FlagTexts t;
    for (int w = 0; w < FlagWords; ++w)
        for (int b = 0; b < 16; ++b) {
            // Words 0 and 1 separate word and bit by a blank, the later words by "_".
            const QString sep = w < 2 ? QStringLiteral(" bit") : QStringLiteral("_bit");
            // Trip column, word 1, bit 4 gives "TF01 bit04"; word 9, bit 4 would give "TF09_bit04"
            // if NamedFlags did not replace it.
            t[w * 16 + b] = prefix + decPad(w, 2) + sep + decPad(b, 2);
        }
    // Named texts replace the placeholders. The loops below run after this one, so any entry they
    // fill wins over NamedFlags.
    for (const FlagName& f : NamedFlags)
        t[f.word * 16 + f.bit] = QLatin1String(f.text);
    // The RTD limits of words 7 and 8 and the ANSI 77 channels of word 11 come in pairs.
    for (int rtd = 1; rtd <= 12; ++rtd) {
        // RTD 1 fills entries 120 and 121 (word 7, bits 8 and 9). RTD 12 fills 142 and 143 (word
        // 8, bits 14 and 15). Together they cover every bit from word 7 bit 8 onward, and
        // NamedFlags names none of those bits.
        const int bit = 7 * 16 + 8 + 2 * (rtd - 1);
        t[bit] = QStringLiteral("RTD ") + decPad(rtd, 2) + QStringLiteral(" high");
        t[bit + 1] = QStringLiteral("RTD ") + decPad(rtd, 2) + QStringLiteral(" low");
    }
    for (int ch = 1; ch <= 8; ++ch) {
        // Channel 1 takes entries 176 and 177; channel 8 takes 190 and 191, so all 16 bits of word
        // 11 are named.
        t[11 * 16 + 2 * (ch - 1)] = QStringLiteral("ANSI77O Ch") + dec(ch);
        t[11 * 16 + 2 * (ch - 1) + 1] = QStringLiteral("ANSI77U Ch") + dec(ch);
    }
    // Two placeholders of the alarm column read differently from the rest of it.
    if (column == FlagColumn::Alarm) {
        // Entry 76 is word 4 bit 12, and entry 106 is word 6 bit 10. These replace the "AF"
        // placeholders only in the alarm table.
        t[4 * 16 + 12] = QStringLiteral("TA04_bit12");
        t[6 * 16 + 10] = QStringLiteral("TF06_bit10");
    }
    // The separator is added to every entry, so flagText can join texts by plain concatenation and
    // then drop the final ", ".
    for (QString& s : t)
        s += QStringLiteral(", ");
    return t;
}

const FlagTexts& flagTexts(FlagColumn column)
{
    // Each table is a function-local static, built at the first call and reused after that.
    static const FlagTexts alarm = buildFlagTexts(FlagColumn::Alarm);
    static const FlagTexts trip = buildFlagTexts(FlagColumn::Trip);
    return column == FlagColumn::Alarm ? alarm : trip;
}

// Length above which flagText cuts its result.
constexpr int FlagTextLimit = 100;
// Number of characters kept after a cut.
constexpr int FlagTextCut = 90;

// Running hours, maximum load, minimum voltage, time to clear, recurring counter.
template <typename Record>
void appendCounters(QStringList& row, const Record& r)
{
    // Each RecordWord is read as little-endian through its uint16_t conversion, then written in
    // decimal.
    for (const RecordWord w : {r.RunningHours, r.MaximumLoad, r.MinimumVoltage, r.TimeToClear, r.RecuringCounter})
        row << dec(uint16_t(w));
}

} // namespace

const QStringList& eventTitles()
{
    // Eleven titles, in the order eventRow fills its cells; the spelling is kept as it stands.
    static const QStringList t{"Number",     "Date (dd/mm/yy)", "Time",           "Event type",
                               "Alarm flag", "Trip flag",       "Running hours",  "Maximum load",
                               "Minimum voltage", "Time to clear", "Recuring counter"};
    return t;
}

const QStringList& faultTitles()
{
    // Nine titles, in the order faultRow fills its cells.
    static const QStringList t{"Number",       "Date (dd/mm/yy)", "Time",          "Trip flag", "Running hours",
                               "Maximum load", "Minimum voltage", "Time to clear", "Recuring counter"};
    return t;
}

int columnWidth(int column) { return column == 0 ? 50 : 100; }

QString eventTypeText(uint16_t type)
{
    // For example, 0x8005 gives "Simulated & Alarm".
    QString text = (type & 0x8000) ? QStringLiteral("Simulated & ") : QString();
    // Bit 15 is masked off before the lookup, so simulated and real events share one table.
    const uint16_t code = type & 0x7FFF;
    for (const EventName& e : EventNames)
        if (e.code == code)
            return text + QLatin1String(e.text);
    // For example, code 7 gives "Unknown 7", with "Simulated & " in front when bit 15 was set.
    return text + QStringLiteral("Unknown ") + dec(code);
}

QString flagText(const RecordFlagWords& words, FlagColumn column)
{
    const FlagTexts& texts = flagTexts(column);
    QString text;
    for (int w = 0; w < FlagWords; ++w) {
        // Word w covers table entries w * 16 to w * 16 + 15. Set bits are read from low to high,
        // so texts appear in table order.
        const uint16_t v = words[std::size_t(w)];
        for (int b = 0; b < 16; ++b)
            if (v & (1u << b))
                text += texts[w * 16 + b];
    }
    // No bit set gives a single blank instead of an empty cell.
    if (text.isEmpty())
        return QStringLiteral(" ");
    // Removes the ", " that trails the last text.
    text.chop(2);
    // A 120-character text is cut to 90 characters; a 95-character text stays whole.
    if (text.size() > FlagTextLimit)
        text.truncate(FlagTextCut);
    return text;
}

QString dateText(uint8_t day, uint8_t month, uint8_t year)
{
    // The record's year already holds two digits, so no modulo is needed here.
    return decPad(day, 2) + '/' + decPad(month, 2) + '/' + decPad(year, 2);
}

QString timeText(uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t hundredths)
{
    return decPad(hours, 2) + ':' + decPad(minutes, 2) + ':' + decPad(seconds, 2) + '.' + decPad(hundredths, 2);
}

QStringList eventRow(uint16_t number, const TEventRecord& r)
{
    // The first six cells follow eventTitles; appendCounters adds the last five, for 11 in all.
    QStringList row{dec(number),
                    dateText(r.Day, r.Month, r.Year),
                    timeText(r.Hours, r.Minutes, r.Seconds, r.Hundredths),
                    eventTypeText(r.EventType),
                    flagText(r.AlarmFlags, FlagColumn::Alarm),
                    flagText(r.TripFlags, FlagColumn::Trip)};
    appendCounters(row, r);
    return row;
}

QStringList faultRow(uint16_t number, const TFaultRecord& r)
{
    // Four cells plus five counters makes 9, matching faultTitles.
    QStringList row{dec(number), dateText(r.Day, r.Month, r.Year),
                    timeText(r.Hours, r.Minutes, r.Seconds, r.Hundredths), flagText(r.TripFlags, FlagColumn::Trip)};
    appendCounters(row, r);
    return row;
}

QString pcStampText(const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    // The year is taken modulo 100, so 2026 is written as "26".
    return decPad(d.day(), 2) + 'd' + decPad(d.month(), 2) + 'm' + decPad(d.year() % 100, 2) + QStringLiteral("y ")
        + decPad(t.hour(), 2) + 'h' + decPad(t.minute(), 2) + 'm' + decPad(t.second(), 2) + 's';
}

} // namespace qv::records

QByteArray RecordExportFile::bytes() const
{
    using qv::fmt::dec;
    const QString tab = QStringLiteral("\t");
    // Seven header lines, each a label and a value split by a tab, then a line holding one blank.
    QStringList out{
        QStringLiteral("Product : ") + tab + QStringLiteral("Quorvan"),
        QStringLiteral("Device ID : ") + tab + dec(productId),
        QStringLiteral("Device seriaal number : ") + tab + serialNumber,
        QStringLiteral("Quorvan ID : ") + tab + unitId,
        QStringLiteral("Quorvan description : ") + tab + unitDescription,
        QStringLiteral("Quorvan date and time : ") + tab + relayDate + ' ' + relayTime,
        QStringLiteral("PC date and time : ") + tab + qv::records::pcStampText(pcNow),
        QStringLiteral(" "),
    };
    // Every cell is followed by a tab, the last cell included. The callers put the title row first
    // in lines.
    for (const QStringList& row : lines) {
        QString line;
        for (const QString& cell : row)
            line += cell + tab;
        out << line;
    }
    QByteArray file;
    // Each line is converted with toLatin1 and ended by CR LF, including the last line.
    for (const QString& line : out)
        file += line.toLatin1() + "\r\n";
    return file;
}
