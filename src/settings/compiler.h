#pragma once
// The settings compiler: the way back from the pages to the relay. One pass reads every
// settings control in a fixed order, checks it, writes each value that passes into the write
// image at once and turns each value that fails into one line of the error list, painting
// its control red. The items come from the same rows the page builder and the decoders use;
// what a row cannot say (bytes passed through from the read image, constant words, the fixed
// bits of the reset-trip masks) is listed next to the pass in compiler.cpp.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "core/registerimage.h"
#include "core/settingdef.h"

class LookupTable;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;
class TSpinEdit;

namespace compile {

// Bytes a row's value takes in the write image.
int storeBytes(const SettingDef& row);
// The row's failure lines: the first (range, "not selected") and the second (increment,
// "not found in table"); the second is the first when the row has none.
QString firstLine(const SettingDef& row);
QString secondLine(const SettingDef& row);

// What one pass carries from item to item.
class Context {
public:
    Context(TRegisterImage& write, const TRegisterImage& read, const LookupTable& names)
        : write(write), read(read), names(names) {}

    TRegisterImage& write;
    const TRegisterImage& read;
    const LookupTable& names;
    QStringList lines;  // failure lines, in pass order
    bool error = false;

    // A failed item: its line, its control painted red (nullptr: nothing to paint).
    void fail(QWidget* control, const QString& line);
    // A passing item: its control back to its normal colour.
    void pass(QWidget* control);
    // Stores the low `bytes` bytes of v at off, lowest first.
    void store(int off, int bytes, quint64 v);
    // The lowest code below `bound` whose name in `column` is exactly `name`, or -1.
    int codeOf(int column, const QString& name, int bound);

private:
    std::array<QHash<QString, int>, 6> firstCode_;
    std::array<bool, 6> indexed_{};
};

// The item kinds. Each reads its control, checks it and, when it passes, stores it.
// Spin edit (byte, word, double word; signed where its range goes below 0): the text as a
// whole number must lie within MinValue..MaxValue and fit its store width, then be a multiple
// of the row's increment. Empty or non-numeric text fails.
void spin(Context& c, const SettingDef& row, TSpinEdit* box);
// Combo box or radio group by item index: byte rows need an index within the items, word
// rows only a selection.
void comboIndex(Context& c, const SettingDef& row, QWidget* box);
// Signal picker: the chosen name's code in the row's lookup column (bit 15 = invert box);
// a name typed over the chosen item is judged as shown.
void signalPick(Context& c, const SettingDef& row, QComboBox* box, QAbstractButton* invert);

struct Member {
    const SettingDef* row = nullptr;
    QWidget* control = nullptr;
    QAbstractButton* invert = nullptr;
    QComboBox* sensorType = nullptr; // SensorLevel rows: the type combo of the level's channel
};
// RTD level (one byte): the limits and step of the sensor type chosen now, the byte by that
// type (degrees + 30, or tens of ohm). Defined with the RTD pages.
void sensorLevel(Context& c, const SettingDef& row, TSpinEdit* box, const QComboBox* type);
// Word of check boxes (and two-item combos: bit set for item 1), started from `fixed`.
// Never fails, paints nothing.
void checkWord(Context& c, int off, int bytes, quint16 fixed, std::span<const Member> members);
// Several combo boxes sharing one byte or word, each in its own 2-bit field; a member that
// fails leaves its field 0 and the value is stored all the same.
void packedCode(Context& c, int off, int bytes, std::span<const Member> members);
// Bytes passed through unchanged from the read image.
void copyFromRead(Context& c, int off, int length);
// Fixed text slot, one byte per character (the low byte of each UTF-16 unit). `fill` >= 0
// fills the slot first; with a `limitLine` a longer text fails and the edit is painted.
void textChars(Context& c, int off, int length, int fill, QLineEdit* edit, const char* limitLine);
// One cell of a comms configuration grid: its name's code in `column`; empty or unknown fails.
void configCell(Context& c, int off, int column, const QString& text, const QString& line);

// One item of the pass.
struct Item {
    enum class Kind : quint8 { Control, Word, Packed, Copy, Constant, Cell };
    Kind kind = Kind::Control;
    int offset = 0;
    int length = 0;        // bytes written
    quint32 value = 0;     // Word: fixed bits; Constant: the value; Cell: the lookup column
    std::vector<Member> members;
    // Runs only while the combo box of that name shows item `gateIndex` (a module type's
    // settings); looked up with the members.
    const char* gate = nullptr;
    int gateIndex = 0;
    QWidget* gateControl = nullptr;
    // Cell: a configuration grid's cell and its failure line.
    const char* grid = nullptr;
    int column = 0, row = 0;
    const char* line = nullptr;
    QWidget* gridControl = nullptr;
};
// A step moves the progress bar once; it is one item or a few that belong together.
using Step = std::vector<Item>;

// What a row cannot say, for the ranges the rows cover.
struct Extra {
    enum class Kind : quint8 { Copy, Constant, FixedBits };
    Kind kind;
    int offset;
    int length;        // bytes
    quint32 value = 0; // Constant: the value; FixedBits: bits of the check-box word set always
    bool joinPrevious = false; // belongs to the step of the item before it
};
// The hand-written items of the protection ranges (bytes 0-471 and 12016-12155).
std::span<const Extra> protectionExtras();
// The hand-written items of the statistics range (bytes 10000-10079).
std::span<const Extra> statisticsExtras();
// The statistics reset request: the prefix word before a reset mask that asks for something,
// four zero bytes otherwise. Runs after the mask has been compiled.
void statsResetRequest(TRegisterImage& write);

// The steps for a set of rows and extras in pass order (by image offset). Check-box rows of
// one word make one item, 2-bit code rows of one byte another. Controls are not resolved here.
std::vector<Step> buildSteps(std::span<const SettingDef> rows, std::span<const Extra> extras);

} // namespace compile

// The pass over the controls of one main window; a child of it, built on first use.
class SettingsCompiler : public QObject {
    Q_OBJECT
public:
    SettingsCompiler(QWidget* form, std::span<const SettingDef> rows, std::span<const compile::Extra> extras);
    // Adds the steps of more rows after those already there.
    void append(std::span<const SettingDef> rows, std::span<const compile::Extra> extras = {});
    // The compiler of the main window, created with every group's steps, in pass order, on first use.
    static SettingsCompiler* of(QWidget* form);

    struct Result {
        bool failed = false;
        QStringList lines;
    };
    // Runs every step; `stepDone` gets the number of steps done so far after each one.
    Result run(TRegisterImage& write, const TRegisterImage& read, const LookupTable& names,
               const std::function<void(int done)>& stepDone = {});
    // Adds hand-built steps (controls looked up here) after those already there.
    void addSteps(std::vector<compile::Step> steps);
    int stepCount() const { return int(steps_.size()); }
    const std::vector<compile::Step>& steps() const { return steps_; }
    // Rows whose control is not on the form (their bytes are left as they are).
    const QStringList& missingControls() const { return missing_; }

private:
    void resolve(compile::Step& step);
    std::vector<compile::Step> steps_;
    QStringList missing_;
};

// Writes the settings file after a clean pass in save mode (the settings file's part).
void saveCompiledSettings();

// True while the compile pass would refuse to run: a compile, a file command or a transfer has
// the progress dialog up, or a read or write of all settings is running.
bool settingsCompileBusy();
