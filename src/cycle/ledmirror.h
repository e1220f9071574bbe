#pragma once
// The status LED mirror: each live status LED decoded by the page updaters (the source)
// is copied onto the LEDs that show the same flag elsewhere: the tool bar strip, the
// logic and starter flag pages, the logic, mask, comparator and I/O module settings pages
// and the simulator. No copy feeds another copy, so one pass per tick is enough.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class QWidget;
class TLed;

struct MirrorPair {
    QString source;
    QString copy;
    const char* panel;   // settings page that holds the copy, nullptr: a live page or the simulator
    QString caption;     // caption beside a copy this module has to create
};

// The 346 pairs, in the order the copies are made.
const std::vector<MirrorPair>& statusLedMirrorPairs();

class StatusLedMirror {
public:
    // Resolves every pair once. Copies that no settings page has laid out yet are created
    // on their page; both ends are looked up by objectName under root.
    void bind(QWidget* root, const std::function<QWidget*(const char* name)>& page);
    void update() const;
    std::size_t size() const { return pairs_.size(); }
    std::size_t unresolved() const { return unresolved_; }

private:
    std::vector<std::pair<TLed*, TLed*>> pairs_; // (source, copy)
    std::size_t unresolved_ = 0;
};
