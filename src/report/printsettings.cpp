// The settings report form and the File > Print command.
#include "report/printsettings.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "core/report.h"
#include "settings/compiler.h"

// Null until the form is created and assigned elsewhere; Print1Click dereferences it without a
// check, so it must be set before File > Print can run.
TfrmPrintSettings* frmPrintSettings = nullptr;

// The memo is hidden, read-only and unwrapped, in a fixed-pitch font, so the report's columns line
// up as they will on paper.
TfrmPrintSettings::TfrmPrintSettings(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPrintSettings");
    setWindowTitle("frmPrintSettings");
    memPrintSettingLayout = new QPlainTextEdit(this);
    memPrintSettingLayout->setObjectName("memPrintSettingLayout");
    memPrintSettingLayout->setFont(QFont("Courier New"));
    memPrintSettingLayout->setLineWrapMode(QPlainTextEdit::NoWrap);
    memPrintSettingLayout->setReadOnly(true);
}

// The form owns the printer it made on demand; deleting a null pointer here, when nothing was
// printed, does nothing.
TfrmPrintSettings::~TfrmPrintSettings() { delete printer_; }

QPrinter& TfrmPrintSettings::printer()
{
    // Made on first use in high resolution and then kept, so the choices made in the print dialog
    // carry over to the next job.
    if (!printer_)
        printer_ = new QPrinter(QPrinter::HighResolution);
    return *printer_;
}

int TfrmPrintSettings::ExecutePrintFeature()
{
    // Memo and lines are emptied first, so nothing from an earlier build survives into this one.
    memPrintSettingLayout->clear();
    lines_.clear();
    FrmMain->WritesettingstoQuorvan1Click();

    // The caption label is looked up once and kept; when it is not found, the report gets an empty
    // caption text.
    if (!mlcCaption_)
        mlcCaption_ = FrmMain->findChild<QLabel*>("labProtCTMB1_ConfigMLC1_kWCalc");
    const report::Input in{FrmDataHandler->ModbusFuncRx0x10,
                           FrmDataHandler->ModbusFuncRx0x04,
                           FrmDataHandler->ModbusFuncRx0x03,
                           FrmDataHandler->lookUp(),
                           QDateTime::currentDateTime(),
                           mlcCaption_ ? mlcCaption_->text() : QString(),
                           QLocale()};
    // The memo shows the same lines that reportLines() hands to printReport, joined with newlines.
    lines_ = report::build(in);
    memPrintSettingLayout->setPlainText(lines_.join(QLatin1Char('\n')));
    return 0;
}

QString printReport(QPrinter& printer, const QStringList& lines)
{
    // A native-format printer without a name means none is installed; printing to a PDF file uses
    // another output format and passes this test.
    if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty())
        return QStringLiteral("No printer is installed. Choose \"Print to file\" to save the report as a PDF file.");

    QPainter p;
    // A painter that cannot begin has drawn nothing, so there is nothing to abort.
    if (!p.begin(&printer))
        return QStringLiteral("The printer did not accept the print job. Nothing was printed.");
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(10);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    p.setFont(font);
    const QFontMetricsF fm(p.font(), p.device());

    // Positions in device pixels: left edge 150, first line 50, step the font's height + 12,
    // where the height is the font's size in device pixels (its em, without the leading that
    // the metrics' line height adds). Where the printable area is smaller than such a page,
    // and only there, the whole page shrinks in proportion.
    const int fontHeight = qRound(font.pointSizeF() * p.device()->logicalDpiY() / 72.0);
    // For example, 10 pt at a logical 600 dpi gives round(83.33) = 83 pixels of font height and a
    // step of 95.
    const qreal step = fontHeight + 12;
    const qreal width = 150 + fm.horizontalAdvance(QString(report::LineWidth, QLatin1Char('M')));
    const qreal height = 50 + report::MaxRowsOnPage * step;
    const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
    // The lower bound of 1.0 means the page is only ever shrunk, never enlarged to fill a larger
    // area.
    const qreal scale = std::min({1.0, area.width() / width, area.height() / height});
    p.scale(scale, scale);

    const QVector<report::Page> pages = report::paginate(int(lines.size()));
    for (int k = 0; k < pages.size(); ++k) {
        // Each page after the first needs newPage; if it fails, the painter is ended and the job
        // aborted, so no partial job is left open.
        if (k > 0 && !printer.newPage()) {
            p.end();
            printer.abort();
            return QStringLiteral("The printer stopped the print job on page %1. The job was cancelled.").arg(k + 1);
        }
        // Every page starts again at y = 50, after the scaling above.
        qreal y = 50;
        auto draw = [&](const QString& text) {
            // Adding the ascent puts the text's top at y, since drawText places the baseline.
            p.drawText(QPointF(150, y + fm.ascent()), text);
            y += step;
        };
        const report::Page& page = pages[k];
        for (int i = page.first; i < page.first + page.count; ++i)
            draw(lines[i]);
        // Each page ends with the spacer line and then its footer, after its own slice of the
        // lines.
        draw(report::spacerText());
        draw(page.footer);
    }
    // A job can fail while closing as well; an error state at this point also aborts it.
    if (!p.end() || printer.printerState() == QPrinter::Error) {
        printer.abort();
        return QStringLiteral("The printer did not finish the print job.");
    }
    return {};
}

void TFrmMain::Print1Click()
{
    // A running transfer refuses the compile; a report of the image as it stands would show
    // settings the pages do not hold, so nothing is printed.
    if (settingsCompileBusy()) {
        QMessageBox::warning(this, "Print",
                             "The settings cannot be compiled while a settings transfer with the Quorvan is "
                             "running.\nPrint again when it has finished.");
        return;
    }
    // The flag is set before the report is built and is not cleared here.
    PrintSettingsClicked = true;
    frmPrintSettings->ExecutePrintFeature();

    QPrinter& printer = frmPrintSettings->printer();
    // The dialog is made once, bound to the form's kept printer, so its settings persist between
    // prints.
    if (!PrintDialog1)
        PrintDialog1 = new QPrintDialog(&printer, this);
    PrintDialog1->setObjectName("PrintDialog1");
    // On Cancel nothing prints, but the report has already been rebuilt into the memo.
    if (PrintDialog1->exec() != QDialog::Accepted)
        return;
    const QString problem = printReport(printer, frmPrintSettings->reportLines());
    if (!problem.isEmpty())
        QMessageBox::warning(this, "Print", problem);
}
