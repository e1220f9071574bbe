// Time to open a settings file (read, take apart, decode every page, take the symbol lines)
// and to save one (compile the pages, write the image and the symbol lines), each next to a
// plain QFile read or write of the same bytes, as a ratio. Then the same for a symbol tail of
// two million lines: imported as a symbol file, and opened at the end of a settings file.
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
#include "core/settingsfile.h"
#include "core/settingstable.h"
#include "core/symbolfile.h"
#include "core/textfile.h"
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

    // Two million lines, most naming a key only inside their text or not at all; one key
    // never appears, so nothing ends the pass early.
    const int tailLines = 2000000;
    QByteArray tail;
    tail.reserve(qsizetype(tailLines) * 26);
    for (int i = 0; i < tailLines; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 3) {
        case 0:
            tail += "[Field input " + QByteArray::number(i % 15 + 1) + "]line " + n + "\r\n";
            break;
        case 1:
            tail += n + " see [RTD 3] [x]\r\n";
            break;
        default:
            tail += n + " a line of plain text\r\n";
        }
    }
    const QString symPath = dir.filePath("tail.sym");
    const QString bigPath = dir.filePath("tail.set");
    qsizetype imageEnd = 0; // after the image lines, where the file's own symbol lines start
    for (int l = 0; l < settingsfile::MinLines; ++l)
        imageEnd = bytes.indexOf('\n', imageEnd) + 1;
    for (const auto& [p, b] : {std::pair{symPath, tail}, std::pair{bigPath, bytes.first(imageEnd) + tail}}) {
        QFile out(p);
        if (!out.open(QIODevice::WriteOnly) || out.write(b) != b.size())
            return 1;
    }
    auto plainRead = [&t](const QString& p) {
        t.restart();
        QFile in(p);
        in.open(QIODevice::ReadOnly);
        const QByteArray got = in.readAll();
        return got.isEmpty() ? -1.0 : t.nsecsElapsed() / 1e6;
    };
    std::vector<double> import, importRead, bigOpen, bigRead, inMemory;
    const int bigRuns = std::max(3, runs / 3);
    for (int i = 0; i < bigRuns; ++i) {
        t.restart();
        if (!importSymbolFile(FrmMain, symPath))
            return 1;
        import.push_back(t.nsecsElapsed() / 1e6);
        importRead.push_back(plainRead(symPath));
        t.restart();
        if (!openSettingsFile(FrmMain, bigPath))
            return 1;
        bigOpen.push_back(t.nsecsElapsed() / 1e6);
        bigRead.push_back(plainRead(bigPath));
        t.restart();
        if (!symbols::importLines(symbols::keyLines(tail)))
            return 1;
        inMemory.push_back(t.nsecsElapsed() / 1e6);
    }
    if (frmSymbolTable->description(3) != QStringLiteral("line 3") || frmSymbolTable->description(138) != " [x]" ||
        frmSymbolTable->description(159) != " ") {
        std::printf("the tail did not import as it should: \"%s\" \"%s\" \"%s\"\n", qPrintable(frmSymbolTable->description(3)), qPrintable(frmSymbolTable->description(138)), qPrintable(frmSymbolTable->description(159)));
        return 1;
    }
    const double im = bench::median(import), ir = bench::median(importRead), bo = bench::median(bigOpen),
                 br = bench::median(bigRead);
    std::printf("symbol tail: %d lines, %lld bytes; medians of %d runs\n", tailLines,
                static_cast<long long>(tail.size()), bigRuns);
    std::printf("import symbols (read, import, rebuild the view): %.1f ms; plain QFile read %.1f ms; ratio %.1f\n", im,
                ir, im / ir);
    std::printf("open a settings file ending in that tail: %.1f ms; plain QFile read %.1f ms; ratio %.1f\n", bo, br,
                bo / br);
    std::printf("the import alone, from the bytes in memory: %.1f ms\n", bench::median(inMemory));
    DestroyForms();
    return 0;
}
