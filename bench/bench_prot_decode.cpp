// Time of one protection page decode (TFrmMain::UpdateProtSettingPages) on a full random
// image, as a fraction of the 200 ms main-cycle tick in which it runs; then the same for every
// page decoder of the window, one by one and all together (as opening a settings file runs them).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/program.h"
#include "benchsupport.h"
#include "core/settingstable.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The shipped name lists, beside this file's folder in the source tree.
    const QString lists = QFileInfo(QStringLiteral(__FILE__)).dir().filePath("../data");
    TFrmDataHandler::setListFolder(lists);
    CreateForms();
    FrmMain->stopCycle();
    FrmDataHandler->ProductId = 19;
    FrmDataHandler->ProductRevWord = 512;

    QRandomGenerator rng(42);
    constexpr int Images = 8;
    constexpr int Rounds = 25;
    std::vector<TRegisterImage> images(Images);
    for (auto& img : images)
        for (auto& b : img.bytes)
            b = uint8_t(rng.bounded(256));

    // The first call paints many controls for the first time; it is measured on its own.
    QElapsedTimer t;
    FrmDataHandler->ModbusFuncRx0x03 = images[0];
    t.start();
    FrmMain->UpdateProtSettingPages();
    const double firstMs = t.nsecsElapsed() / 1e6;

    std::vector<double> ms;
    for (int r = 0; r < Rounds; ++r)
        for (const auto& img : images) {
            FrmDataHandler->ModbusFuncRx0x03 = img;
            t.restart();
            FrmMain->UpdateProtSettingPages();
            ms.push_back(t.nsecsElapsed() / 1e6);
        }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double worst = ms.back();
    constexpr double TickMs = 200.0;

    std::printf("protection rows: %zu\n", protectionSettings().size());
    std::printf("first call: %.3f ms = %.4f of a 200 ms tick\n", firstMs, firstMs / TickMs);
    std::printf("one call, median of %zu on random images: %.3f ms = %.4f of a 200 ms tick\n", ms.size(), median,
                median / TickMs);
    std::printf("one call, slowest: %.3f ms = %.4f of a 200 ms tick\n", worst, worst / TickMs);

    // Every page decoder, median of the same calls, as a share of the tick.
    std::printf("\n%-28s %10s %10s %10s\n", "page decoder", "median ms", "of tick", "slowest");
    std::vector<double> all;
    for (const bench::PageDecoder& d : bench::pageDecoders()) {
        std::vector<double> one;
        for (int r = 0; r < Rounds; ++r)
            for (const auto& img : images) {
                FrmDataHandler->ModbusFuncRx0x03 = img;
                t.restart();
                (FrmMain->*d.decode)();
                one.push_back(t.nsecsElapsed() / 1e6);
            }
        std::printf("%-28s %10.3f %10.4f %10.3f\n", d.name, bench::median(one), bench::median(one) / TickMs,
                    *std::max_element(one.begin(), one.end()));
    }
    for (int r = 0; r < Rounds; ++r)
        for (const auto& img : images) {
            FrmDataHandler->ModbusFuncRx0x03 = img;
            t.restart();
            bench::decodeAllPages();
            all.push_back(t.nsecsElapsed() / 1e6);
        }
    std::printf("%-28s %10.3f %10.4f %10.3f\n", "all decoders in one call", bench::median(all),
                bench::median(all) / TickMs, *std::max_element(all.begin(), all.end()));
    DestroyForms();
    return 0;
}
