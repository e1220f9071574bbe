#include "core/lookuptable.h"

#include <QStringDecoder>
#include <algorithm>

#include "core/textfile.h"

const std::array<const char*, 6> DropDownListFiles = {
    "DropDown01 EN.dat",
    "DropDownAna01 EN.dat",
    "IntCommsDD_ConfigBits01 EN.dat",
    "IntCommsDD_ConfigWords01 EN.dat",
    "DropDown02 EN.dat",
    "DropDown03 EN.dat",
};

static QString decodeListText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return textfile::fromWindows1252(bytes);
}

QStringList splitListLines(const QByteArray& bytes)
{
    const QString text = decodeListText(bytes);
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            lines << text.mid(start, i - start);
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

QStringList parseNameList(const QByteArray& bytes)
{
    return namesFromLines(splitListLines(bytes));
}

QStringList namesFromLines(QStringList lines)
{
    if (lines.size() > LookupTable::Codes)
        lines.resize(LookupTable::Codes);
    for (QString& line : lines)
        line = line.size() > 6 ? line.mid(6) : QString();
    return lines;
}

LookupTable::LookupTable()
{
    for (auto& c : cols_)
        c.resize(Codes);
}

const QString& LookupTable::name(int column, int code) const
{
    static const QString empty;
    if (column < 1 || column > 6 || code < 0 || code >= Codes)
        return empty;
    return cols_[column - 1][code];
}

int LookupTable::codeOf(int column, const QString& text) const
{
    if (column < 1 || column > 6)
        return -1;
    const auto& c = cols_[column - 1];
    const auto it = std::find(c.begin(), c.end(), text);
    return it == c.end() ? -1 : int(it - c.begin());
}

void LookupTable::setColumn(int column, const QStringList& names)
{
    if (column < 1 || column > 6)
        return;
    auto& c = cols_[column - 1];
    std::fill(c.begin(), c.end(), QString());
    const int n = std::min<int>(int(names.size()), Codes);
    for (int i = 0; i < n; ++i)
        c[i] = names[i];
}

void LookupTable::clear()
{
    for (auto& c : cols_)
        std::fill(c.begin(), c.end(), QString());
}

QStringList LookupTable::namesInCodeOrder(int column, int codeBound) const
{
    QStringList out;
    if (column < 1 || column > 6)
        return out;
    const auto& names = cols_[column - 1];
    const std::size_t n = std::min(names.size(), std::size_t(std::max(codeBound, 0)));
    for (std::size_t code = 0; code < n; ++code)
        if (!names[code].isEmpty())
            out << names[code];
    return out;
}

QStringList LookupTable::sortedNames(int column, int codeBound) const
{
    QStringList out = namesInCodeOrder(column, codeBound);
    std::stable_sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return out;
}

QString LookupTable::cellText(int column, int row) const
{
    if (row <= 0 || row > Codes)
        return {};
    if (column == 0)
        return QStringLiteral("%1").arg(row - 1, 5, 10, QLatin1Char('0'));
    return name(column, row - 1);
}
