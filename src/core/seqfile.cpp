#include "core/seqfile.h"

#include <optional>

#include "core/textfile.h"

namespace seq {

namespace {

const QString Dash(80, QChar('-'));

QString title(const QString& text, int column)
{
    QString l(80, QChar(' '));
    l[0] = '|';
    l.replace(column, text.size(), text);
    l[79] = '|';
    return l;
}

QString stepTitle(int s) { return QStringLiteral("STATE %1").arg(s, 2, 10, QChar('0')); }
const QString TriggerTitle = QStringLiteral("Trigger input");

// Each insertion pushes the rest of the line to the right, so long names and values widen it.
QString valueLine(const QString& name, const QString& value)
{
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
    l.replace(2, 5, QStringLiteral("%1").arg(i, 5, 10, QChar('0')));
    l[8] = '|';
    l.replace(10, std::min<qsizetype>(name.size(), 69), name.left(69));
    l[79] = '|';
    return l;
}

QString flag(uint8_t v) { return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

QStringList fieldNames()
{
    QStringList f{"Time delay enabled", "Time delay mSec", "Trigger enabled", "Trigger type"};
    for (int k = 1; k <= 5; ++k)
        f << QStringLiteral("Trigger %1 input").arg(k) << QStringLiteral("Trigger %1 condition").arg(k);
    f << "Post time delay enabled" << "Post time delay mSec";
    return f;
}

// A framed title line's text, or nothing for any other line.
std::optional<QString> titleOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith('|') || !t.endsWith('|'))
        return std::nullopt;
    const QString inner = t.mid(1, t.size() - 2).trimmed();
    if (inner.contains('|'))
        return std::nullopt;
    return inner;
}

// A value line's name (its text from column 2 to the first "|"), or nothing.
std::optional<QString> nameOf(const QString& line)
{
    if (!line.startsWith(QStringLiteral("| ")))
        return std::nullopt;
    const qsizetype bar = line.indexOf('|', 2);
    if (bar < 0)
        return std::nullopt;
    return line.mid(2, bar - 2).trimmed();
}

QString valueOf(const QString& line) { return line.mid(40, 37).trimmed(); }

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
    for (Trig& t : s.rec.trig)
        t = {int16_t(noneIndex), 0};
    return s;
}

QString conditionText(uint16_t condition)
{
    return condition == 1 ? QStringLiteral("0") : condition == 2 ? QStringLiteral("1") : QStringLiteral("X");
}

QByteArray write(const std::vector<Step>& steps, const QStringList& pickList)
{
    QStringList lines;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& st = steps[i];
        const StepRecord& r = st.rec;
        lines << Dash << title(stepTitle(int(i) + 1), 35) << Dash;
        for (int row = 0; row < Rows; ++row)
            lines << valueLine(rowNames()[row], st.cells[std::size_t(row)]) << Dash;
        QStringList values{flag(r.timeDelayAct), QString::number(r.timeDelay), flag(r.trigAct),
                           r.trigAnd ? QStringLiteral("AND") : QStringLiteral("OR")};
        for (int k = 0; k < 5; ++k)
            values << QString::number(uint16_t(r.trig[std::size_t(k)].input))
                   << (r.trig[std::size_t(k)].condition == 0 ? QStringLiteral("X")
                       : r.trig[std::size_t(k)].condition == 1 ? QStringLiteral("0")
                                                               : QStringLiteral("1"));
        values << flag(r.postDelayAct) << QString::number(r.postDelay);
        const QStringList names = fieldNames();
        for (int f = 0; f < names.size(); ++f)
            lines << valueLine(names[f], values[f]) << Dash;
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
    auto lineNo = [](qsizetype i) { return QString::number(i + 1); };

    qsizetype end = -1;
    for (qsizetype i = 0; i < lines.size() && end < 0; ++i)
        if (titleOf(lines[i]) == TriggerTitle)
            end = i;
    if (end < 0) {
        out.error = QStringLiteral("Not a simulation file: the line \"Trigger input\" is missing.");
        return out;
    }

    // The title lines of steps 1, 2, ... in order; the numbering ends at its first gap.
    std::vector<qsizetype> starts;
    for (qsizetype i = 0; i < end && int(starts.size()) < MaxSteps; ++i)
        if (titleOf(lines[i]) == stepTitle(int(starts.size()) + 1))
            starts.push_back(i);
    if (starts.empty()) {
        out.error = QStringLiteral("Not a simulation file: no step block \"STATE 01\" before line %1.").arg(lineNo(end));
        return out;
    }

    const QStringList fields = fieldNames();
    std::vector<Step> steps;
    for (std::size_t s = 0; s < starts.size(); ++s) {
        const qsizetype from = starts[s];
        const qsizetype to = s + 1 < starts.size() ? starts[s + 1] : end;
        Step st = newStep(noneIndex);
        std::array<qsizetype, Rows> rowLine;
        rowLine.fill(-1);
        QList<qsizetype> fieldLine(fields.size(), -1);
        for (qsizetype i = from; i < to; ++i) {
            const auto name = nameOf(lines[i]);
            if (!name)
                continue;
            const qsizetype r = rowNames().indexOf(*name);
            if (r >= 0 && rowLine[std::size_t(r)] < 0)
                rowLine[std::size_t(r)] = i;
            const qsizetype f = fields.indexOf(*name);
            if (f >= 0 && fieldLine[f] < 0)
                fieldLine[f] = i;
        }
        for (int r = 0; r < Rows; ++r)
            if (rowLine[std::size_t(r)] >= 0)
                st.cells[std::size_t(r)] = valueOf(lines[rowLine[std::size_t(r)]]);

        QString failed;
        auto number = [&](int f, qint64 lo, qint64 hi, qint64 fallback) -> qint64 {
            if (fieldLine[f] < 0)
                return fallback;
            bool ok = false;
            const qint64 v = valueOf(lines[fieldLine[f]]).toLongLong(&ok);
            if ((!ok || v < lo || v > hi) && failed.isEmpty())
                failed = QStringLiteral("Line %1: \"%2\" of step %3 is not a whole number from %4 to %5.")
                             .arg(lineNo(fieldLine[f]), fields[f])
                             .arg(s + 1)
                             .arg(lo)
                             .arg(hi);
            return ok ? v : fallback;
        };
        auto text = [&](int f) { return fieldLine[f] < 0 ? QString() : valueOf(lines[fieldLine[f]]); };
        StepRecord& rec = st.rec;
        if (fieldLine[0] >= 0)
            rec.timeDelayAct = text(0).contains("TRUE");
        rec.timeDelay = int32_t(number(1, INT32_MIN, INT32_MAX, 0));
        if (fieldLine[2] >= 0)
            rec.trigAct = text(2).contains("TRUE");
        if (fieldLine[3] >= 0)
            rec.trigAnd = text(3).contains("AND");
        for (int k = 0; k < 5; ++k) {
            Trig& t = rec.trig[std::size_t(k)];
            const qint64 in = number(4 + 2 * k, 0, 65535, uint16_t(t.input));
            t.input = int16_t(uint16_t(in));
            if (t.input >= pickCount) {
                t.input = -1;
                ++out.droppedInputs;
            }
            if (fieldLine[5 + 2 * k] >= 0) {
                const QString c = text(5 + 2 * k);
                t.condition = c.contains('0') ? 1 : c.contains('1') ? 2 : 0;
            }
        }
        if (fieldLine[14] >= 0)
            rec.postDelayAct = text(14).contains("TRUE");
        rec.postDelay = int32_t(number(15, INT32_MIN, INT32_MAX, 0));
        if (!failed.isEmpty()) {
            out.error = failed;
            out.droppedInputs = 0;
            return out;
        }
        steps.push_back(std::move(st));
    }
    out.steps = std::move(steps);
    return out;
}

} // namespace seq
