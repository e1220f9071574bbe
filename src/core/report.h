#pragma once
// The settings report: 92-column text lines built from the three register images, the name
// lookup table, the date and one caption of the CTMB page. Widget-free, so it is built and
// tested without a window; the report form prints the lines it returns.
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include "core/registerimage.h"

class LookupTable;

namespace report {

inline constexpr int LineWidth = 92;

struct Input {
    const TRegisterImage& r10; // compiled settings image
    const TRegisterImage& r04; // live image (relay revision and serial number)
    const TRegisterImage& r03; // read settings image (communication module identity)
    const LookupTable& lookup;
    QDateTime now;
    QString mlcCaption;        // the power estimate caption of the CTMB page
    QLocale locale = QLocale::c(); // short month names of the date line
};

// One report line under construction: a 92-character template with values written over it.
// Every write is guarded: nothing lands outside columns 0-90 (column 91 holds the right
// frame), and control characters become spaces, so a value never splits or widens a line.
class Line {
public:
    explicit Line(QString text);
    // Writes text from column col, at most maxChars characters (-1: whole) and never past
    // column 90.
    Line& put(int col, const QString& text, int maxChars = -1);
    const QString& text() const { return s_; }

private:
    QString s_;
};

// Standard lines.
QString equalsRule();
QString blank();
QString boxedEquals();
QString boxedDash();
QString innerDash();
QString boxedBlank();
QString banner(const QString& title, int col);
QString subHeading(const QString& title, int col);
// The end of a chapter (and of the title block): a boxed blank, an equals rule, a blank line
// and an equals rule.
void endChapter(QStringList& out);
// A label from column start filled with '.' up to colon - 1 and ':' at colon, written over line.
void label(QString& line, int start, int colon, const QString& text);

// Value formats shared by every chapter.
QString dec(uint32_t v, const char* unit = "");
QString signedDec(uint32_t v, const char* unit = "");  // a 32-bit value read as signed
QString flag(bool set);                               // "Enabled" / "Disabled"
QString enumText(unsigned v, std::initializer_list<const char*> texts, const char* fallback);
QString signalName(const LookupTable& lookup, uint16_t word); // "Inv. " + name of column 1
QString text(const TRegisterImage& img, int first, int count); // bytes as characters

// Builds the whole report, title block first.
QStringList build(const Input& in);
// The chapters, each appending its lines (used by build and by the chapter tests).
void appendTitleBlock(QStringList& out, const Input& in);
void appendProtectionChapter(QStringList& out, const Input& in);
void appendLogicChapter(QStringList& out, const Input& in);
void appendSwitchgearChapter(QStringList& out, const Input& in);
void appendCommsChapters(QStringList& out, const Input& in); // internal, then external
void appendStatisticsChapter(QStringList& out, const Input& in);
void appendAnalogChapter(QStringList& out, const Input& in);
void appendIoChapter(QStringList& out, const Input& in);
void appendDescriptionChapter(QStringList& out, const Input& in);

// Printout pages: page 1 holds 68 report lines, every further page 67; each page ends with a
// spacer line and its footer "Page p of m". An empty report is one page with its footer.
inline constexpr int FirstPageLines = 68;
inline constexpr int PageLines = 67;
inline constexpr int MaxRowsOnPage = FirstPageLines + 2; // lines, spacer and footer
struct Page {
    int first = 0; // index of its first report line
    int count = 0; // report lines on the page
    QString footer;
};
int pageCount(int lines);
QVector<Page> paginate(int lines);
QString footerText(int page, int pages);
QString spacerText(); // the 32 spaces before every footer

} // namespace report
