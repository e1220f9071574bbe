#pragma once
// Where the signal descriptions go: for each of the 160 symbol keys the labels and group
// boxes of the main window that name its signal, lead control first, each with the way it
// shows the description; plus the two counter limit labels and the place of the window
// caption in the pass. The list is in pass order.
#include <QString>
#include <vector>

namespace signaltargets {

enum class Rule : quint8 {
    Plain, // the description
    Group, // prefix, description, one blank
    High,  // description, " high"
    Low,   // description, " low"
};

struct Target {
    QString name;
    Rule rule = Rule::Plain;
    QString prefix; // Group only
};

struct Entry {
    enum class Kind : quint8 { Key, CounterLimit, Caption };
    Kind kind = Kind::Key;
    int row = -1;        // Key: the symbol row
    int family = -1;     // Key: the switched family (0-4), or -1 when always from the symbol table
    QString relayEdit;   // switched keys: the relay's description edit
    QString sourceSpin;  // CounterLimit: the spin edit whose text it shows
    std::vector<Target> targets;
};

// 160 keys with 362 targets, two counter limit labels and the caption, in pass order.
const std::vector<Entry>& entries();

// What a target shows for description s.
QString apply(const Target& t, const QString& s);
// The description a control's caption shows under its rule, as the pass compares it: a
// high limit label less its last five characters, a low one less four, a group box less
// its prefix and closing blank (a caption not of that shape gives itself).
QString shown(const Target& t, const QString& caption);

} // namespace signaltargets
