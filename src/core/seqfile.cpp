/*
 * Writes a sequence of steps as an 80-column framed text file and reads such a file back into
 * steps. write emits, for each step, a framed "STATE nn" title, the 28 grid rows and the 16 fields
 * of the step record as value lines, each with the name left of a bar at column 39 and the value
 * right of it. It then adds a legend of the trigger pick list under the title "Trigger input".
 * read first finds that legend title and checks every line above it for order, columns and
 * completeness. Only then does it convert the collected texts, so a refused file leaves no steps
 * in the result.
 */
#include "core/seqfile.h"

#include <algorithm>
#include <optional>

#include "core/textfile.h"

namespace seq {

namespace {

// Frame line written between every two content lines; the reader skips it, as it skips blank
// lines.
const QString Dash(80, QChar('-'));

// Step titles sit at column 35 and the legend title at column 32; replace swaps as many characters
// as it inserts, so the line stays 80 long while the text ends before column 79.
QString title(const QString& text, int column)
{
    QString l(80, QChar(' '));
    l[0] = '|';
    l.replace(column, text.size(), text);
    l[79] = '|';
    return l;
}

// Two-digit zero-padded step number: step 3 gives "STATE 03", step 12 "STATE 12"; read compares
// titles against this exact text.
QString stepTitle(int s) { return QStringLiteral("STATE %1").arg(s, 2, 10, QChar('0')); }
const QString TriggerTitle = QStringLiteral("Trigger input");

// Each insertion pushes the rest of the line to the right, so long names and values widen it.
QString valueLine(const QString& name, const QString& value)
{
    // Starts 76 long. With name "IL1 %" and value "0" the inserts put the name at 2–6, the bar at
    // 39, the value at 41 and the bar at 79, and the line ends 86 long with blanks past that bar,
    // which valueLineOf accepts. The bars stay at 39 and 79 while the name fits in 37 characters
    // and the value in 38.
    QString l = QStringLiteral("| ") + QString(74, QChar(' '));
    l.insert(2, name);
    l.insert(39, QStringLiteral("| "));
    l.insert(41, value);
    l.insert(79, QStringLiteral("| "));
    return l;
}

QString legendLine(int i, const QString& name)
{
    QString l(80, QChar(' '));
    l[0] = '|';
    // The index is zero-padded to five digits in columns 2–6, so 7 gives "00007"; names longer
    // than 69 characters are cut so that the closing bar stays at column 79.
    l.replace(2, 5, QStringLiteral("%1").arg(i, 5, 10, QChar('0')));
    l[8] = '|';
    l.replace(10, std::min<qsizetype>(name.size(), 69), name.left(69));
    l[79] = '|';
    return l;
}

QString flag(uint8_t v) { return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

QStringList fieldNames()
{
    // Sixteen names in the order write fills values and read indexes them: four header fields,
    // then an input and a condition for each of five triggers (indexes 4+2k and 5+2k), then the
    // two post-delay fields at 14 and 15.
    QStringList f{"Time delay enabled", "Time delay mSec", "Trigger enabled", "Trigger type"};
    for (int k = 1; k <= 5; ++k)
        f << QStringLiteral("Trigger %1 input").arg(k) << QStringLiteral("Trigger %1 condition").arg(k);
    f << "Post time delay enabled" << "Post time delay mSec";
    return f;
}

// A framed title line's text, or nothing for any other line.
std::optional<QString> titleOf(const QString& line)
{
    // Blanks around the frame are ignored. A line with an inner bar, such as a value or legend
    // line, is not a title, and "||" gives an empty title.
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith('|') || !t.endsWith('|'))
        return std::nullopt;
    const QString inner = t.mid(1, t.size() - 2).trimmed();
    if (inner.contains('|'))
        return std::nullopt;
    return inner;
}

bool isFrameLine(const QString& line)
{
    const QString t = line.trimmed();
    // All-dash lines and blank lines count as frame, so the one-blank line after each step block
    // is skipped too.
    return t.isEmpty() || t.count('-') == t.size();
}

bool isStrayChar(QChar c) { return c == '|' || !c.isPrint(); }

// Columns of a value line: "| " name "| " value "| ", as the writer places them.
constexpr int NameColumn = 2, ValueBar = 39, ValueColumn = 41, EndBar = 79;

struct ValueLine {
    QString name, value, problem;
};

// A value line read by its fixed columns. The name and value are the texts between the bars,
// without their spaces; `problem` says why a line does not fit the columns.
ValueLine valueLineOf(const QString& line)
{
    ValueLine v;
    // Checks the writer's columns: bars at indexes 0, 39 and 79, a blank after the first two, and
    // nothing but blanks after index 79. A line shorter than 80 is refused before any index is
    // read.
    if (line.size() <= EndBar || !line.startsWith(QStringLiteral("| ")) || line[ValueBar] != '|' ||
        line[ValueBar + 1] != ' ' || line[EndBar] != '|' || !line.mid(EndBar + 1).trimmed().isEmpty()) {
        v.problem = QStringLiteral("is not a line of the file's fixed columns (\"|\" in columns 1, 40 and 80)");
        return v;
    }
    v.name = line.mid(NameColumn, ValueBar - NameColumn).trimmed();
    const QString column = line.mid(ValueColumn, EndBar - ValueColumn);
    // The value column spans 38 characters (41–78) but a cell holds at most CellChars, so text
    // beyond the first 36 is reported as a problem rather than dropped.
    v.value = column.left(CellChars).trimmed();
    // Only the first problem is kept, checked in the order name, overflow, value.
    if (std::any_of(v.name.begin(), v.name.end(), isStrayChar))
        v.problem = QStringLiteral("holds a \"|\" or a control character in its name column");
    else if (!column.mid(CellChars).trimmed().isEmpty())
        v.problem = QStringLiteral("holds more text than the value column holds (%1 characters)").arg(CellChars);
    else if (std::any_of(v.value.begin(), v.value.end(), isStrayChar))
        v.problem = QStringLiteral("holds a \"|\" or a control character in its value column");
    return v;
}

} // namespace

const QStringList& rowNames()
{
    static const QStringList names{
        "IL1 %", "IL2 %", "IL3 %", "VL1 VAC", "VL2 VAC", "VL3 VAC", "Int. FI07 - FI01 (DEC)",
        "Ext. FI15 - FI08 (DEC)", "Int. Comms. word 0 (DEC)", "Int. Comms. word 1 (DEC)",
        "Int. Comms. word 2 (DEC)", "Ext. Comms. word 0 (DEC)", "Ext. Comms. word 1 (DEC)",
        "Ext. Comms. word 2 (DEC)", "Power CosPI %", "IL I1 %", "IL I2 %", "IL I0 %", "Earth leakage mA",
        "Frequency x 0.1 Hz", "Tele meter channel 1 (DEC)", "Tele meter channel 2 (DEC)",
        "Tele meter channel 3 (DEC)", "Tele meter channel 4 (DEC)", "Tele meter channel 5 (DEC)",
        "Tele meter channel 6 (DEC)", "Tele meter channel 7 (DEC)", "Tele meter channel 8 (DEC)"};
    return names;
}

Step newStep(int noneIndex)
{
    Step s;
    s.cells.fill(QStringLiteral("0"));
    // read fills only the first five trigger slots, so the sixth keeps this "None" position and
    // condition 0.
    for (TStateTrig& t : s.rec.Trig)
        t = {int16_t(noneIndex), 0};
    return s;
}

QString conditionText(uint16_t condition)
{
    // The inverse of read's parsing for 0, 1 and 2: read turns "0" into 1, "1" into 2 and "X" into
    // 0.
    return condition == 1 ? QStringLiteral("0") : condition == 2 ? QStringLiteral("1") : QStringLiteral("X");
}

QString cellTextProblem(const QString& text)
{
    // The same length and character limits that valueLineOf applies to a value column on reading.
    if (text.size() > CellChars)
        return QStringLiteral("is longer than %1 characters").arg(CellChars);
    if (std::any_of(text.begin(), text.end(), isStrayChar))
        return QStringLiteral("holds a \"|\" or a control character");
    return {};
}

QByteArray write(const std::vector<Step>& steps, const QStringList& pickList)
{
    QStringList lines;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& st = steps[i];
        const TStateSeqStep& r = st.rec;
        // Steps are numbered from 1, and every value line below is followed by a dash line.
        lines << Dash << title(stepTitle(int(i) + 1), 35) << Dash;
        for (int row = 0; row < Rows; ++row)
            lines << valueLine(rowNames()[row], st.cells[std::size_t(row)]) << Dash;
        QStringList values{flag(r.TimeDelayAct), QString::number(r.TimeDelay), flag(r.TrigAct),
                           r.TrigAnd ? QStringLiteral("AND") : QStringLiteral("OR")};
        for (int k = 0; k < 5; ++k)
            values << QString::number(uint16_t(r.Trig[std::size_t(k)].Input))
                   << (r.Trig[std::size_t(k)].Condition == 0 ? QStringLiteral("X")
                       : r.Trig[std::size_t(k)].Condition == 1 ? QStringLiteral("0")
                                                               : QStringLiteral("1"));
        values << flag(r.PostDelayAct) << QString::number(r.PostDelay);
        // values must stay aligned with these names by index: both hold sixteen entries.
        const QStringList names = fieldNames();
        for (int f = 0; f < names.size(); ++f)
            lines << valueLine(names[f], values[f]) << Dash;
        // A one-blank line closes each block; read treats it as a frame line.
        lines << QStringLiteral(" ");
    }
    lines << Dash << title(TriggerTitle, 32) << Dash;
    for (int i = 0; i < pickList.size(); ++i)
        lines << legendLine(i, pickList[i]) << Dash;
    return textfile::joinLines(lines);
}

ReadResult read(QByteArrayView bytes, int pickCount, int noneIndex)
{
    ReadResult out;
    const QStringList lines = textfile::readLines(bytes);
    // Sets the error with a one-based line number, clears the dropped count and returns a copy of
    // out. Steps are only filled at the very end, so a refused result carries none.
    auto refuse = [&out](qsizetype i, const QString& why) {
        out.error = QStringLiteral("Line %1: %2").arg(i + 1).arg(why);
        out.droppedInputs = 0;
        return out;
    };

    // The first "Trigger input" title ends the step blocks; nothing from that line on is checked.
    qsizetype end = -1;
    for (qsizetype i = 0; i < lines.size() && end < 0; ++i)
        if (titleOf(lines[i]) == TriggerTitle)
            end = i;
    if (end < 0) {
        out.error = QStringLiteral("Not a simulation file: the line \"Trigger input\" is missing.");
        return out;
    }

    // Every line up to the legend: frame lines, step titles 01, 02, ... and each step's value
    // lines, found by their names; a step's line numbers by row, then by field.
    const QStringList fields = fieldNames();
    // 44 names per step: the 28 grid rows first, then the 16 fields, so index k is a row when k <
    // Rows and field k − Rows otherwise.
    const int names = Rows + int(fields.size());
    std::vector<qsizetype> starts;
    std::vector<std::vector<qsizetype>> at;  // per step, the line of each name
    std::vector<std::vector<QString>> values;
    // Runs before each new title and once at the legend. It checks that the step just ended saw
    // every name, and the error cites the line that ended it.
    auto closeStep = [&](qsizetype i) -> bool {
        if (starts.empty())
            return true;
        for (int k = 0; k < names; ++k)
            if (at.back()[std::size_t(k)] < 0) {
                refuse(i, QStringLiteral("step %1 ends here without its line \"%2\".")
                              .arg(starts.size())
                              .arg(k < Rows ? rowNames()[k] : fields[k - Rows]));
                return false;
            }
        return true;
    };
    for (qsizetype i = 0; i < end; ++i) {
        const QString& line = lines[i];
        if (isFrameLine(line))
            continue;
        if (const auto t = titleOf(line)) {
            const int s = int(starts.size()) + 1;
            // Past step 50 a STATE title is refused with the limit message; any other framed text
            // falls through to the order check.
            if (s > MaxSteps && t->startsWith(QStringLiteral("STATE ")))
                return refuse(i, QStringLiteral("\"%1\": a sequence holds at most %2 steps.").arg(*t).arg(MaxSteps));
            // Titles run 01, 02, ... without gaps: after STATE 01, a STATE 03 is refused as
            // standing where STATE 02 belongs.
            if (*t != stepTitle(s))
                return refuse(i, QStringLiteral("\"%1\" stands where the title \"%2\" belongs; steps are numbered "
                                                "from 01 without a gap.")
                                     .arg(*t, stepTitle(s)));
            if (!closeStep(i))
                return out;
            starts.push_back(i);
            // -1 marks a name not yet seen in this step.
            at.emplace_back(std::size_t(names), -1);
            values.emplace_back(std::size_t(names));
            continue;
        }
        const ValueLine v = valueLineOf(line);
        if (!v.problem.isEmpty())
            return refuse(i, QStringLiteral("the line %1.").arg(v.problem));
        if (starts.empty())
            return refuse(i, QStringLiteral("a value line before the title \"%1\".").arg(stepTitle(1)));
        // Rows are searched first, then fields; field f is stored after the 28 rows, so "Trigger
        // type" (field 3) lands at index 31.
        qsizetype k = rowNames().indexOf(v.name);
        if (k < 0 && (k = fields.indexOf(v.name)) >= 0)
            k += Rows;
        if (k < 0)
            return refuse(i, QStringLiteral("\"%1\" is not a row of a step.").arg(v.name));
        // A second line with the same name in one step is refused, citing the first line's number.
        if (at.back()[std::size_t(k)] >= 0)
            return refuse(i, QStringLiteral("\"%1\" stands twice in step %2 (first on line %3).")
                                 .arg(v.name)
                                 .arg(starts.size())
                                 .arg(at.back()[std::size_t(k)] + 1));
        at.back()[std::size_t(k)] = i;
        values.back()[std::size_t(k)] = v.value;
    }
    if (starts.empty()) {
        out.error = QStringLiteral("Not a simulation file: no step block \"STATE 01\" before line %1.").arg(end + 1);
        return out;
    }
    // The last step is closed at the legend line, so a name missing there is reported on that
    // line.
    if (!closeStep(end))
        return out;

    std::vector<Step> steps;
    for (std::size_t s = 0; s < starts.size(); ++s) {
        Step st = newStep(noneIndex);
        for (int r = 0; r < Rows; ++r)
            st.cells[std::size_t(r)] = values[s][std::size_t(r)];
        QString failed;
        qsizetype failedLine = -1;
        // Only the first failing field of a step is kept. Conversion goes on so that every field
        // gets a value, and the step is refused after its last field.
        auto fail = [&](int f, const QString& why) {
            if (failed.isEmpty()) {
                failedLine = at[s][std::size_t(Rows + f)];
                failed = QStringLiteral("\"%1\" of step %2 %3").arg(fields[f]).arg(s + 1).arg(why);
            }
        };
        auto text = [&](int f) { return values[s][std::size_t(Rows + f)]; };
        // Parses the whole text as a 64-bit integer; on failure or out of range it records the
        // problem and yields lo so conversion can continue.
        auto number = [&](int f, qint64 lo, qint64 hi) -> qint64 {
            bool ok = false;
            const qint64 v = text(f).toLongLong(&ok);
            if (ok && v >= lo && v <= hi)
                return v;
            fail(f, QStringLiteral("is not a whole number from %1 to %2.").arg(lo).arg(hi));
            return lo;
        };
        // Exact, case-sensitive match: "TRUE" gives 1, "FALSE" gives 0, and anything else fails
        // and gives 0.
        auto choice = [&](int f, const QString& yes, const QString& no) -> uint8_t {
            if (text(f) == yes)
                return 1;
            if (text(f) != no)
                fail(f, QStringLiteral("is neither %1 nor %2.").arg(yes, no));
            return 0;
        };
        TStateSeqStep& rec = st.rec;
        rec.TimeDelayAct = choice(0, QStringLiteral("TRUE"), QStringLiteral("FALSE"));
        rec.TimeDelay = int32_t(number(1, MinDelay, MaxDelay));
        rec.TrigAct = choice(2, QStringLiteral("TRUE"), QStringLiteral("FALSE"));
        rec.TrigAnd = choice(3, QStringLiteral("AND"), QStringLiteral("OR"));
        int dropped = 0;
        for (int k = 0; k < 5; ++k) {
            TStateTrig& t = rec.Trig[std::size_t(k)];
            // The file holds the position unsigned; 65535 names no item.
            const qint64 in = number(4 + 2 * k, 0, NoInput);
            // With pickCount 40, an input of 57 becomes -1 and counts as dropped, while 65535
            // becomes -1 without counting; values above INT16_MAX are dropped too.
            if (in == NoInput) {
                t.Input = -1;
            } else if (in >= pickCount || in > INT16_MAX) {
                t.Input = -1;
                ++dropped;
            } else {
                t.Input = int16_t(in);
            }
            const QString c = text(5 + 2 * k);
            // Conditions are never refused. A text with a '0' gives 1, else one with a '1' gives
            // 2, else 0, so "X" gives 0 and "10" gives 1.
            t.Condition = c.contains('0') ? 1 : c.contains('1') ? 2 : 0;
        }
        rec.PostDelayAct = choice(14, QStringLiteral("TRUE"), QStringLiteral("FALSE"));
        rec.PostDelay = int32_t(number(15, MinDelay, MaxDelay));
        // The first step with a bad field refuses the whole file at that field's line, and the
        // steps converted before it are dropped with it.
        if (!failed.isEmpty())
            return refuse(failedLine, failed);
        // Dropped inputs are counted only for steps that convert; a later refusal resets the count
        // to zero.
        out.droppedInputs += dropped;
        steps.push_back(std::move(st));
    }
    out.steps = std::move(steps);
    return out;
}

} // namespace seq
