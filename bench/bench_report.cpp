// Time to build the whole settings report (1,486 lines) from a random image and to render it
// to a PDF file, each as a fraction of one second (the median of several runs).
#include <QApplication>
#include <QElapsedTimer>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/lookuptable.h"
#include "core/report.h"
#include "report/printsettings.h"

namespace {

template <class F>
double medianSeconds(int runs, F f)
{
    std::vector<double> t;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        f();
        t.push_back(clock.nsecsElapsed() / 1e9);
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    static TRegisterImage r10, r04, r03;
    QRandomGenerator g(42);
    for (auto& b : r10.bytes)
        b = uint8_t(g.bounded(256));
    r10[8000] = r10[9000] = 4; // both modules PROFINET: the longest report, 1,486 lines
    LookupTable names;
    QStringList col1;
    for (int i = 0; i < 2000; ++i)
        col1 << QStringLiteral("Signal name %1").arg(i);
    names.setColumn(LookUpColInpSig, col1);
    const report::Input in{r10, r04, r03, names, QDateTime::currentDateTime(), QStringLiteral("12.3 kWatt @ 45.6 Amp")};

    QStringList lines;
    const double build = medianSeconds(51, [&] { lines = report::build(in); });
    QTemporaryDir dir;
    const double render = medianSeconds(5, [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("report.pdf")));
        printReport(printer, lines);
    });
    std::printf("report lines: %d, pages: %d\n", int(lines.size()), report::pageCount(int(lines.size())));
    std::printf("build the report: %.5f of one second\n", build);
    std::printf("render it to a PDF file: %.5f of one second\n", render);
    return 0;
}
