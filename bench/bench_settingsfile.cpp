// Time to open a settings file (read, take apart, decode every page, take the symbol lines)
// and to save one (compile the pages, write the image and the symbol lines), each next to a
// plain QFile read or write of the same bytes, as a ratio.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "app/datahandler.h"
#include "app/mainform.h"
#include "app/program.h"
#include "benchsupport.h"
#include "core/settingstable.h"
#include "core/symbolfile.h"
#include "settings/compiler.h"
#include "settings/settingsfile.h"
#include "symbols/symboltable.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    TFrmDataHandler::setListFolder(QFileInfo(QStringLiteral(__FILE__)).dir().filePath("../data"));
    CreateForms();
    FrmMain->stopCycle();
    FrmDataHandler->ProductId = 19;
    FrmDataHandler->ProductRevWord = 512;

    // Settings as a relay holds them, and a description for every key.
    RelayEmulator relay;
    relay.fillSettings(RelayEmulator::Pattern::Plausible);
    TRegisterImage& image = FrmDataHandler->ModbusFuncRx0x03;
    image = relay.holdingImage();
    // Stepped settings on their step, so that every control compiles.
    for (const SettingDef& row : protectionSettings())
        if (row.increment > 0 && row.readWidth == Width::Word)
            image.setU16(row.offset, uint16_t(image.u16(row.offset) / row.increment * row.increment));
        else if (row.increment > 0 && row.readWidth == Width::Byte)
            image.setU8(row.offset, uint8_t(image.u8(row.offset) / row.increment * row.increment));
    FrmMain->UpdateProtSettingPages();
    std::vector<QString> d(symbols::KeyCount);
    for (int r = 0; r < symbols::KeyCount; ++r)
        d[r] = QStringLiteral("Motor %1 line description").arg(r);
    frmSymbolTable->memoSymFile = symbols::exportLines(d);
    frmSymbolTable->ImportSymbolTableToFile();

    QTemporaryDir dir;
    const QString path = dir.filePath("bench.set");
    const QString plainPath = dir.filePath("plain.set");
    SettingsCompiler* compiler = SettingsCompiler::of(FrmMain);
    auto save = [&] {
        const auto result = compiler->run(FrmDataHandler->ModbusFuncRx0x10, FrmDataHandler->ModbusFuncRx0x03,
                                          FrmDataHandler->lookUp());
        return !result.failed && writeSettingsFile(FrmMain, path);
    };
    if (!save()) {
        const auto result = compiler->run(FrmDataHandler->ModbusFuncRx0x10, FrmDataHandler->ModbusFuncRx0x03,
                                          FrmDataHandler->lookUp());
        std::printf("the compile failed or the file could not be written:\n%s\n",
                    qPrintable(result.lines.mid(0, 5).join('\n')));
        return 1;
    }
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    f.close();

    std::vector<double> open, read, saveMs, write;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        if (!openSettingsFile(FrmMain, path))
            return 1;
        open.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        QFile in(path);
        in.open(QIODevice::ReadOnly);
        const QByteArray got = in.readAll();
        in.close();
        read.push_back(t.nsecsElapsed() / 1e6);
        if (got.size() != bytes.size())
            return 1;

        t.restart();
        if (!save())
            return 1;
        saveMs.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        QFile out(plainPath);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        out.close();
        write.push_back(t.nsecsElapsed() / 1e6);
    }
    const double o = bench::median(open), r = bench::median(read), s = bench::median(saveMs), w = bench::median(write);
    std::printf("settings file: %lld bytes, %lld lines; medians of %d runs\n", static_cast<long long>(bytes.size()),
                static_cast<long long>(bytes.count('\n')), runs);
    std::printf("open (read, take apart, decode every page, symbols): %.2f ms; plain QFile read %.3f ms; ratio %.0f\n", o,
                r, o / r);
    std::printf("save (compile, write image and symbols): %.2f ms; plain QFile write %.3f ms; ratio %.0f\n", s, w, s / w);
    DestroyForms();
    return 0;
}
