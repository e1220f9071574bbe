#pragma once
// The remaining live readings: the expansion modules (panExpActValues), the relay's
// statistics (panStatAct) and the harmonic distortion with its six spectra (panCTMB01_THD).
#include <array>
#include <vector>

#include "cycle/livebits.h"

class QComboBox;
class QLabel;
class QWidget;
class TSpectrumDisplay;
namespace live { class Registry; }

class LiveExpansionPage {
public:
    void build(live::Registry& r, QWidget* panel);
    // The twelve RTD type combo boxes of the RTD settings pages (null where a page has none).
    void link(const std::array<QComboBox*, 12>& rtdTypes);
    void update(const LiveInput& in);

private:
    std::array<TLiveMemo*, 12> rtd_{};
    std::array<QLabel*, 12> rtdUnit_{};
    std::array<QComboBox*, 12> rtdType_{};
    std::vector<live::FieldText> analog_;
};

class LiveStatisticsPage {
public:
    void build(live::Registry& r, QWidget* panel);
    void update(const LiveInput& in);

private:
    std::vector<live::FieldText> texts_;
    std::vector<QString> zero_; // the closed-port text of each, by its format
};

class LiveHarmonicsPage {
public:
    void build(live::Registry& r, QWidget* panel);
    void update(const LiveInput& in);

private:
    std::array<TSpectrumDisplay*, 6> spectra_{};
    std::vector<live::FieldText> texts_;
};
