// Line kinds shared by the boxed chapters of the settings report.
#include "core/report_kit.h"

#include "core/settingstable.h"

namespace report::kit {

QString framed(std::initializer_list<int> bars, QChar fill)
{
    QString s(LineWidth, fill);
    s[0] = s[2] = s[89] = s[91] = QLatin1Char('|');
    s[1] = s[90] = QLatin1Char(' ');
    for (int c : bars)
        s[c] = QLatin1Char('|');
    return s;
}

QString row(std::initializer_list<int> bars, const QString& a, const QString& b)
{
    Line l(framed(bars, QLatin1Char(' ')));
    l.put(4, a);
    if (!b.isEmpty())
        l.put(47, b);
    return l.text();
}

QString boxTitle(const QString& title, int col)
{
    return Line(framed({}, QLatin1Char(' '))).put(col, title).text();
}

void box(QStringList& out, const QString& title, int col, const QString& sep, const QStringList& rows)
{
    out << boxedBlank() << innerDash() << boxTitle(title, col) << titleRule();
    for (int i = 0; i < rows.size(); ++i) {
        if (i)
            out << sep;
        out << rows.at(i);
    }
    out << innerDash();
}

const SettingDef& settingRow(const char* name)
{
    const SettingDef* d = findSetting(name);
    if (!d)
        qFatal("report: no settings row named %s", name); // a misspelt name in a chapter
    return *d;
}

QString tpl(const char* text)
{
    const QString s = QLatin1String(text);
    Q_ASSERT_X(s.size() == LineWidth, "report template", text);
    return s;
}

} // namespace report::kit
