#pragma once
// The settings report form (never shown): it has the settings compiled in print mode, builds
// the report into its hidden memo and prints the report's lines page by page.
#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPrinter;

class TfrmPrintSettings : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPrintSettings(QWidget* parent = nullptr);
    ~TfrmPrintSettings() override;

    // Compiles the settings pages in print mode and builds the report; always returns 0.
    int ExecutePrintFeature();
    // The lines of the last build, in order.
    const QStringList& reportLines() const { return lines_; }
    // The printer the print dialog sets up (kept between jobs, as the user left it).
    QPrinter& printer();

    QPlainTextEdit* memPrintSettingLayout;

private:
    QStringList lines_;
    QPrinter* printer_ = nullptr;
    QLabel* mlcCaption_ = nullptr;
};

extern TfrmPrintSettings* frmPrintSettings;

// Prints report lines on a printer already set up: fixed-pitch "Courier New" 10, 68 lines on
// the first page and 67 on each further one, each page closed by its footer; the page is scaled
// down as a whole where the printable area is too small for it. Returns an empty text when the
// job was printed, otherwise the reason; a job that fails is aborted, so nothing half-printed
// is left.
QString printReport(QPrinter& printer, const QStringList& lines);
