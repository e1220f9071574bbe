// The printout: report lines printed to PDF files on A4 and Letter pages, read back with
// pdftotext, and File > Print on the real main window with its print dialog answered.
#include <QApplication>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "app/mainform.h"
#include "core/lookuptable.h"
#include "core/report.h"
#include "link/comms.h"
#include "report/printsettings.h"
#include "support/forms.h"

namespace {

// The text of each page of a PDF file.
// A printer that writes a PDF file of that page size and resolution.
void printToPdf(QPrinter& printer, const QString& path, QPageSize::PageSizeId size, int resolution)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(size));
    printer.setResolution(resolution);
}

QStringList pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// A word of a PDF page with its box in points, from the page's top left corner.
struct PdfWord {
    QString text;
    double xMin, yMin, xMax, yMax;
};
struct PdfPage {
    double width = 0, height = 0;
    QList<PdfWord> words;
    const PdfWord* find(const QString& text) const
    {
        for (const PdfWord& w : words)
            if (w.text == text)
                return &w;
        return nullptr;
    }
};

// The words of each page of a PDF file with their positions (pdftotext -bbox).
QList<PdfPage> pdfWords(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    static const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfPage> pages;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = page.match(line); m.hasMatch())
            pages.append({m.captured(1).toDouble(), m.captured(2).toDouble(), {}});
        else if (const QRegularExpressionMatch w = word.match(line); w.hasMatch() && !pages.isEmpty())
            pages.last().words.append({w.captured(5), w.captured(1).toDouble(), w.captured(2).toDouble(),
                                       w.captured(3).toDouble(), w.captured(4).toDouble()});
    }
    return pages;
}

QStringList numberedLines(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << report::Line(report::boxedBlank()).put(2, QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0'))).put(84, QStringLiteral("end")).text();
    return lines;
}

// Answers modal dialogs: the print dialog as scripted (accept or cancel), every other one
// (error list, message boxes) closed and noted.
class Answerer : public QObject {
public:
    explicit Answerer(bool acceptPrint) : accept_(acceptPrint)
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d == last_)
                return;
            last_ = d;
            if (qobject_cast<QPrintDialog*>(d)) {
                seen << QStringLiteral("print dialog");
                QTimer::singleShot(0, d, [d, a = accept_] { a ? d->accept() : d->reject(); });
                return;
            }
            if (auto* m = qobject_cast<QMessageBox*>(d))
                seen << QStringLiteral("message: ") + m->text();
            else
                seen << d->objectName();
            QTimer::singleShot(0, d, [d] { d->done(1); });
        });
        timer_.start();
    }
    QStringList seen;

private:
    bool accept_;
    QTimer timer_;
    QPointer<QDialog> last_;
};

} // namespace

class TestPrintout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils, scripts/install-deps.sh) is needed");
    }

    // Every page carries its lines whole and its footer, on A4 and Letter, at a high and a low
    // resolution: the page scales into the printable area instead of losing its bottom lines.
    void pdfPages_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("pageSize"); // QPageSize::PageSizeId
        QTest::addColumn<int>("resolution");
        QTest::newRow("1286 lines A4 1200 dpi") << 1286 << int(QPageSize::A4) << 1200;
        QTest::newRow("1286 lines Letter 300 dpi") << 1286 << int(QPageSize::Letter) << 300;
        QTest::newRow("68 lines Letter 72 dpi") << 68 << int(QPageSize::Letter) << 72;
        QTest::newRow("empty A4") << 0 << int(QPageSize::A4) << 600;
    }
    void pdfPages()
    {
        QFETCH(int, lines);
        QFETCH(int, pageSize);
        QFETCH(int, resolution);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printToPdf(printer, path, QPageSize::PageSizeId(pageSize), resolution);
        const QStringList report = numberedLines(lines);
        QCOMPARE(printReport(printer, report), QString());

        const QStringList pages = pdfText(path);
        const QVector<report::Page> model = report::paginate(lines);
        QCOMPARE(pages.size(), model.size());
        for (int k = 0; k < pages.size(); ++k) {
            const QString& text = pages[k];
            QVERIFY2(text.contains(QStringLiteral("Page %1 of %2").arg(k + 1).arg(model.size())),
                     qPrintable(QStringLiteral("page %1 footer").arg(k + 1)));
            QCOMPARE(int(text.count(QStringLiteral("end"))), model[k].count);
            if (model[k].count > 0) {
                QVERIFY(text.contains(QStringLiteral("L%1").arg(model[k].first, 4, 10, QLatin1Char('0'))));
                QVERIFY(text.contains(
                    QStringLiteral("L%1").arg(model[k].first + model[k].count - 1, 4, 10, QLatin1Char('0'))));
            }
        }
    }

    // The line step is the font's height (its size in printer pixels) + 12 pixels, and the
    // text is printed at its 10 points wherever such a page fits the printable area. At 300 dpi
    // a page of 70 such rows is taller than A4 (the 12 pixels weigh more): there, and only
    // there, the page shrinks as a whole, steps and characters alike, just enough to fit.
    void lineStepOnA4_data()
    {
        QTest::addColumn<int>("resolution");
        QTest::addColumn<bool>("fits");
        QTest::newRow("300 dpi") << 300 << false;
        QTest::newRow("600 dpi") << 600 << true;
        QTest::newRow("1200 dpi") << 1200 << true;
    }
    void lineStepOnA4()
    {
        QFETCH(int, resolution);
        QFETCH(bool, fits);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("step.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printToPdf(printer, path, QPageSize::A4, resolution);
        // A full first page (68 lines, the spacer and the footer) and a second one.
        QCOMPARE(printReport(printer, numberedLines(100)), QString());

        const QList<PdfPage> pages = pdfWords(path);
        QCOMPARE(pages.size(), 2);
        const PdfPage& page = pages.first();
        const PdfWord* first = page.find(QStringLiteral("L0000"));
        const PdfWord* last = page.find(QStringLiteral("L%1").arg(report::FirstPageLines - 1, 4, 10, QLatin1Char('0')));
        const PdfWord* firstEnd = nullptr;
        for (const PdfWord& w : page.words)
            if (w.text == QStringLiteral("end") && std::abs(w.yMin - first->yMin) < 0.5)
                firstEnd = &w;
        const PdfWord* footer = page.find(QStringLiteral("Page"));
        QVERIFY(first && last && firstEnd && footer);

        // In points: the step between lines and the pitch of the characters (columns 2 to 84).
        const double step = (last->yMin - first->yMin) / (report::FirstPageLines - 1);
        const double pitch = (firstEnd->xMin - first->xMin) / 82;
        const double pixel = 72.0 / resolution;
        const double fullStep = (std::round(10.0 * resolution / 72) + 12) * pixel;
        QFont font(QStringLiteral("Courier New"));
        font.setPointSize(10);
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
        const double fullPitch = QFontMetricsF(font, &printer).horizontalAdvance(QLatin1Char('M')) * pixel;
        const double scale = step / fullStep;
        QVERIFY2(std::abs(pitch / fullPitch - scale) < 0.01,
                 qPrintable(QStringLiteral("step %1 pt of %2, pitch %3 pt of %4").arg(step).arg(fullStep).arg(pitch).arg(fullPitch)));
        if (fits) {
            QVERIFY2(std::abs(step - fullStep) < 0.02, qPrintable(QStringLiteral("step %1 pt, not %2").arg(step).arg(fullStep)));
        } else {
            // Shrunk just enough: the page (70 rows below the top offset, 92 columns right of
            // the left one) fills the printable area in height or in width.
            const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
            const double height = (50 * pixel + report::MaxRowsOnPage * fullStep) * scale;
            const double width = 150 * pixel * scale + report::LineWidth * pitch;
            QVERIFY2(scale < 0.99 && (std::abs(height - area.height()) < 1.0 || std::abs(width - area.width()) < 1.0),
                     qPrintable(QStringLiteral("scale %1: %2 x %3 pt in %4 x %5")
                                    .arg(scale).arg(width).arg(height).arg(area.width()).arg(area.height())));
        }
        QVERIFY(footer->yMax <= page.height);
    }

    void noPrinterIsAMessage()
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::NativeFormat);
        if (!printer.printerName().isEmpty())
            QSKIP("a printer is installed here");
        QVERIFY(!printReport(printer, numberedLines(3)).isEmpty());
    }

    // The longest report (both modules PROFINET) printed whole: 1,486 lines on 23 pages, each
    // with its footer, the first and the last line of the report on the first and last page.
    void largestReportPdf()
    {
        static TRegisterImage r10, r04, r03;
        r10[8000] = 4;
        r10[9000] = 4;
        const LookupTable names;
        const QStringList lines = report::build({r10, r04, r03, names, QDateTime(QDate(2026, 3, 7), QTime(9, 5)), {}});
        QCOMPARE(int(lines.size()), 1486);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("whole.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        QCOMPARE(printReport(printer, lines), QString());
        const QStringList pages = pdfText(path);
        QCOMPARE(pages.size(), 23);
        for (int k = 0; k < pages.size(); ++k)
            QVERIFY2(pages[k].contains(QStringLiteral("Page %1 of 23").arg(k + 1)), qPrintable(QString::number(k + 1)));
        QVERIFY(pages.first().contains(QStringLiteral("Quorvan settings")));
        QVERIFY(pages.last().contains(QStringLiteral("Ext. comms. bit 15")));
        QVERIFY(pages[15].contains(QStringLiteral("PROFINET")) || pages[14].contains(QStringLiteral("PROFINET")));
    }

    // File > Print compiles the pages, builds the report and prints it where the dialog says;
    // Cancel prints nothing; a running transfer refuses before anything is built.
    void printCommand()
    {
        FormsFixture forms;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("print.pdf"));
        QPrinter& printer = frmPrintSettings->printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);

        {
            Answerer cancel(false);
            FrmMain->Print1Click();
            QVERIFY(cancel.seen.contains(QStringLiteral("print dialog")));
        }
        QVERIFY(!QFile::exists(path));
        QVERIFY(!FrmMain->PrintSettingsClicked);
        const int n = int(frmPrintSettings->reportLines().size());
        QCOMPARE(n, 1286); // the pages' default: no communication module

        QCOMPARE(frmPrintSettings->memPrintSettingLayout->blockCount(), n);

        {
            Answerer ok(true);
            FrmMain->Print1Click();
            QVERIFY(ok.seen.contains(QStringLiteral("print dialog")));
        }
        QVERIFY(QFile::exists(path));
        const QStringList pages = pdfText(path);
        QCOMPARE(pages.size(), report::pageCount(n));
        QCOMPARE(pages.size(), 20);
        QVERIFY(pages.first().contains(QStringLiteral("PROTECTION CONFIGURATION")));
        for (int k = 0; k < pages.size(); ++k)
            QVERIFY2(pages[k].contains(QStringLiteral("Page %1 of 20").arg(k + 1)), qPrintable(QString::number(k + 1)));
        QVERIFY(pages[18].contains(QStringLiteral("Description fields")));
        QVERIFY(pages.last().contains(QStringLiteral("Ext. comms. bit 15")));

        QFile::remove(path);
        frmPrintSettings->memPrintSettingLayout->setPlainText(QStringLiteral("kept"));
        FrmComms->ReadSettingsFromRelay = true;
        {
            Answerer busy(true);
            FrmMain->Print1Click();
            QCOMPARE(busy.seen.size(), 1);
            QVERIFY(busy.seen.first().startsWith(QStringLiteral("message: The settings cannot be compiled")));
        }
        FrmComms->ReadSettingsFromRelay = false;
        QVERIFY(!QFile::exists(path));
        QVERIFY(!FrmMain->PrintSettingsClicked);
        QCOMPARE(frmPrintSettings->memPrintSettingLayout->toPlainText(), QStringLiteral("kept"));
    }
};

QTEST_MAIN(TestPrintout)
#include "tst_printout.moc"
