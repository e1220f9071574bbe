// The frame of the settings report: the line model, the standard lines, the value formats, the
// title block and the page model of the printout.
#include "core/report.h"

#include "core/format.h"
#include "core/livemap.h"
#include "core/lookuptable.h"

namespace report {

using qv::fmt::decPad;

namespace {

constexpr int LastValueColumn = LineWidth - 2; // column 91 is the right frame

bool isControl(QChar c)
{
    const ushort u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u < 0xA0);
}

QString boxed(QChar fill)
{
    return QLatin1Char('|') + QString(LineWidth - 2, fill) + QLatin1Char('|');
}

} // namespace

Line::Line(QString text) : s_(std::move(text))
{
    s_ = s_.leftJustified(LineWidth, QLatin1Char(' '), true);
}

Line& Line::put(int col, const QString& text, int maxChars)
{
    int n = maxChars < 0 ? int(text.size()) : std::min<int>(maxChars, text.size());
    for (int k = 0; k < n; ++k) {
        const int c = col + k;
        if (c < 0)
            continue;
        if (c > LastValueColumn)
            break;
        const QChar ch = text.at(k);
        s_[c] = isControl(ch) ? QLatin1Char(' ') : ch;
    }
    return *this;
}

QString equalsRule() { return QString(LineWidth, QLatin1Char('=')); }
QString blank() { return QString(LineWidth, QLatin1Char(' ')); }
QString boxedEquals() { return boxed(QLatin1Char('=')); }
QString boxedDash() { return boxed(QLatin1Char('-')); }
QString boxedBlank() { return boxed(QLatin1Char(' ')); }
QString innerDash()
{
    return QStringLiteral("| ") + QString(LineWidth - 4, QLatin1Char('-')) + QStringLiteral(" |");
}

QString banner(const QString& title, int col)
{
    return Line(boxedBlank()).put(col, title).text();
}

QString subHeading(const QString& title, int col)
{
    QString s = boxedBlank();
    for (int c = 4; c <= 87; ++c)
        s[c] = QLatin1Char('-');
    return Line(s).put(col - 1, QLatin1Char(' ') + title + QLatin1Char(' ')).text();
}

void endChapter(QStringList& out) { out << boxedBlank() << equalsRule() << blank() << equalsRule(); }

void label(QString& line, int start, int colon, const QString& text)
{
    for (int c = start; c < colon; ++c) {
        const int k = c - start;
        line[c] = k < text.size() ? text.at(k) : QLatin1Char('.');
    }
    line[colon] = QLatin1Char(':');
}

QString dec(uint32_t v, const char* unit) { return QString::number(v) + QLatin1String(unit); }
QString signedDec(uint32_t v, const char* unit) { return QString::number(int32_t(v)) + QLatin1String(unit); }

QString flag(bool set) { return set ? QStringLiteral("Enabled") : QStringLiteral("Disabled"); }

QString enumText(unsigned v, std::initializer_list<const char*> texts, const char* fallback)
{
    return QLatin1String(v < texts.size() ? texts.begin()[v] : fallback);
}

QString signalName(const LookupTable& lookup, uint16_t word)
{
    const QString& name = lookup.name(LookUpColInpSig, word & 0x7FFF);
    return (word & 0x8000) ? QStringLiteral("Inv. ") + name : name;
}

QString text(const TRegisterImage& img, int first, int count)
{
    QString s;
    s.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QChar c(ushort(img.u8(first + i)));
        s += isControl(c) ? QLatin1Char(' ') : c;
    }
    return s;
}

void appendTitleBlock(QStringList& out, const Input& in)
{
    out << equalsRule() << boxedBlank() << banner(QStringLiteral("Quorvan settings"), 37) << boxedBlank()
        << boxedEquals() << boxedBlank();

    const QDate d = in.now.date();
    const QTime t = in.now.time();
    const QString date = QStringLiteral("Date: ") + decPad(d.day(), 2) + QLatin1Char(' ') +
                         in.locale.monthName(d.month(), QLocale::ShortFormat) + QLatin1Char(' ') +
                         decPad(d.year(), 4) + QStringLiteral(" @ ") + decPad(t.hour(), 2) +
                         QLatin1Char(':') + decPad(t.minute(), 2);
    out << Line(boxedBlank())
               .put(2, date)
               .put(37, QStringLiteral("Serial number : ") + ActValRegisterMap::serialText(int32_t(in.r04.u32(372))))
               .put(75, QStringLiteral("Revision : ") + ActValRegisterMap::revisionText(in.r04.u8(370)))
               .text();
    out << Line(boxedBlank())
               .put(2, QStringLiteral("Unit ID : ") + text(in.r10, 18002, 8))
               .put(65, QStringLiteral("Unit Desc : ") + text(in.r10, 18010, 12))
               .text();
    endChapter(out);
}

QStringList build(const Input& in)
{
    QStringList out;
    out.reserve(1546);
    appendTitleBlock(out, in);
    appendProtectionChapter(out, in);
    appendLogicChapter(out, in);
    appendSwitchgearChapter(out, in);
    appendCommsChapters(out, in);
    appendStatisticsChapter(out, in);
    appendAnalogChapter(out, in);
    appendIoChapter(out, in);
    appendDescriptionChapter(out, in);
    return out;
}

int pageCount(int lines) { return lines <= 0 ? 1 : 1 + (lines - 1) / PageLines; }

QString spacerText() { return QString(32, QLatin1Char(' ')); }

QString footerText(int page, int pages)
{
    return QString(35, QLatin1Char(' ')) + QStringLiteral("Page %1 of %2").arg(page).arg(pages);
}

QVector<Page> paginate(int lines)
{
    const int m = pageCount(lines);
    QVector<Page> pages;
    Page cur;
    for (int i = 0; i < lines; ++i) {
        ++cur.count;
        if (i > 0 && i % PageLines == 0) {
            cur.footer = footerText(pages.size() + 1, m);
            pages << cur;
            cur = Page{i + 1, 0, {}};
        }
    }
    cur.footer = footerText(m, m);
    pages << cur;
    return pages;
}

} // namespace report
