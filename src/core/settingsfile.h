#pragma once
// The settings file: "00019", "00001", the 65,536 bytes of a settings image in decimal, one
// a line, then the symbol file's lines. A reader takes the whole file apart before anyone
// uses it, so a malformed file changes nothing.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <memory>

#include "core/registerimage.h"

namespace settingsfile {

constexpr int HeaderLines = 2;
constexpr int ImageLines = int(TRegisterImage::Size);
constexpr int MinLines = HeaderLines + ImageLines; // 65,538

struct Content {
    std::unique_ptr<TRegisterImage> image = std::make_unique<TRegisterImage>();
    // The lines after the image that can give a symbol description (symbols::keyLines).
    QStringList symbolLines;
};

struct ReadResult {
    enum class Status { Ok, NotSettingsFile, BadByteLine };
    Status status = Status::Ok;
    int line = -1;          // BadByteLine: the line, counted from 0
    QByteArray lineText;    // BadByteLine: what it holds
    Content content;        // Ok only
    bool ok() const { return status == Status::Ok; }
};

// Fewer than 65,538 lines, or a first line that is not the number 19: NotSettingsFile. A byte
// line that is not a whole number: BadByteLine. A byte line keeps the low 8 bits of its number
// ("300" is 44, "-1" is 255). The second line is not looked at.
ReadResult read(QByteArrayView bytes);

QByteArray write(const TRegisterImage& image, const QStringList& symbolLines);

} // namespace settingsfile
