/*
 * Builds and refreshes three live pages: the expansion-module readings, the relay's statistics and
 * the harmonic distortion page with its six spectra. Each build lays out its widgets through the
 * live layout helpers, registers them by name and keeps every memo paired with the register field
 * it shows. Each update fills those memos from the register image while the port is open and
 * writes a closed-port text otherwise. The expansion page additionally depends on link, which
 * hands it the RTD type combo boxes that choose each channel's unit and conversion on every
 * update.
 */
#include "cycle/livereadings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "cycle/livelayout.h"
#include "widgets/spectrum.h"

namespace M = ActValRegisterMap;
using namespace live;

// ---------------------------------------------------------------- expansion modules

void LiveExpansionPage::build(Registry& r, QWidget* panel)
{
    QHBoxLayout* columns = pageColumns(panel);
    QVBoxLayout* c1 = addColumn(columns);
    Box rtd4 = addBox(c1, " RTD 4 channel readings ");
    Box rtd8 = addBox(c1, " RTD 8 channel readings ");
    // Channels 1 to 4 go into the 4-channel box and the rest into the 8-channel box;
    // M::RtdChannels must not exceed 12, the size of rtd_ and rtdUnit_.
    for (int n = 1; n <= M::RtdChannels; ++n) {
        Box& b = n <= 4 ? rtd4 : rtd8;
        QWidget* p = box(b);
        rtd_[std::size_t(n - 1)] = memo(r, p, QStringLiteral("memExpAct_RTD%1Level").arg(n));
        QLabel* unit = label(r, p, "DegC / Ohm", QStringLiteral("labActExp_RTD%1_Type").arg(n));
        // The minimum width is the advance of "DegC / Ohm" plus 4 pixels.
        unit->setMinimumWidth(unit->fontMetrics().horizontalAdvance("DegC / Ohm") + 4);
        rtdUnit_[std::size_t(n - 1)] = unit;
        QLabel* desc = label(r, p, QString(), QStringLiteral("labelExpAct_RTD%1").arg(n));
        desc->setMinimumWidth(90);
        // Captions of channels 1 to 4 carry a trailing space; 5 and up do not.
        addRow(b, {label(r, p, n <= 4 ? QStringLiteral("RTD %1 ").arg(n) : QStringLiteral("RTD %1").arg(n)),
                   rtd_[std::size_t(n - 1)], unit, desc});
    }
    QVBoxLayout* c2 = addColumn(columns);
    Box ana = addBox(c2, " 4 to 20 mA channel readings ");
    // Each row ties a memo name and description label name to the analog field whose text update
    // writes into that memo.
    struct Row { const char* caption; const char* memo; const char* desc; M::Field field; };
    static const Row rows[] = {
        {"In 1", "memExpAct_AnaIn1", "labelExpAct_AnaIn1", M::AnaIn1},
        {"In 2", "memExpAct_AnaIn2", "labelExpAct_AnaIn2", M::AnaIn2},
        {"Out 1", "memExpAct_AnaOut1", "labelExpAct_AnaOut1", M::AnaOut1},
        {"Out 2", "memExpAct_AnaOut2", "labelExpAct_AnaOut2", M::AnaOut2},
    };
    for (const Row& row : rows) {
        QWidget* p = box(ana);
        TLiveMemo* m = memo(r, p, row.memo);
        // analog_ keeps the memo with its field, so update can refresh every analog row without
        // looking anything up.
        analog_.push_back({m, row.field});
        QLabel* desc = label(r, p, QString(), row.desc);
        desc->setMinimumWidth(90);
        addRow(ana, {label(r, p, row.caption), m, label(r, p, "mA"), desc});
    }
    // The stretch after the two columns keeps them at their natural width on the left.
    columns->addStretch(1);
}

// Called from LivePages::bind; until then every entry is null and update uses type -1 for all
// channels.
void LiveExpansionPage::link(const std::array<QComboBox*, 12>& rtdTypes) { rtdType_ = rtdTypes; }

void LiveExpansionPage::update(const LiveInput& in)
{
    // The conversion follows the sensor type the settings page shows now, written to the
    // relay or not.
    for (std::size_t i = 0; i < rtd_.size(); ++i) {
        // The combo index, not a value read from the relay, decides the type, so changing the box
        // on the settings page changes the display on the next tick.
        const int type = rtdType_[i] ? rtdType_[i]->currentIndex() : -1;
        const QLatin1String unit(M::rtdUnit(type));
        // Compared first, so an unchanged unit text is not set again on every tick.
        if (rtdUnit_[i]->text() != unit)
            rtdUnit_[i]->setText(unit);
        // Channel i + 1 is read as one byte at its field offset and converted by the current type,
        // e.g. i = 0 reads channel 1's byte.
        rtd_[i]->setText(in.portOpen ? M::rtdText(in.img.u8(M::rtdChannel(int(i) + 1).offset), type)
                                     : QStringLiteral("0"));
    }
    for (const FieldText& t : analog_)
        t.memo->setText(in.portOpen ? M::text(in.img, t.field) : QStringLiteral("0"));
}

// ---------------------------------------------------------------- statistics

void LiveStatisticsPage::build(Registry& r, QWidget* panel)
{
    QHBoxLayout* columns = pageColumns(panel);
    QVBoxLayout* c1 = addColumn(columns);
    QVBoxLayout* c2 = addColumn(columns);
    QVBoxLayout* c3 = addColumn(columns);
    // The stretch goes in after the three columns, so the boxes added below still land in them and
    // the row keeps to the left.
    columns->addStretch(1);
    Box general = addBox(c1, " General statistic values ");
    Box average = addBox(c1, " Average statistic values ");
    Box maximum = addBox(c2, " Maximum statistic values ");
    Box minimum = addBox(c3, " Minimum statistic values ");

    // Every statistics row starts with its field's zero text, stores that text for closed-port
    // updates, uses width 58 and takes its unit from the field unless one is passed.
    auto row = [&](Box& b, const char* name, const char* caption, const M::Field& f, const char* unit = nullptr) {
        QWidget* p = box(b);
        const QString zero = M::zeroText(f);
        TLiveMemo* m = memo(r, p, name, zero, 58);
        texts_.push_back({m, f});
        // zero_ grows together with texts_, so index i of each belongs to the same memo, and
        // update relies on that.
        zero_.push_back(zero);
        addRow(b, {label(r, p, caption), m, label(r, p, unit ? unit : f.unit)});
    };
    // The general box holds counts, hours and consumption totals; each row's format and unit come
    // from its field.
    row(general, "memActStat_NumOfStarts", "Number of starts", M::StatStarts);
    row(general, "memActStat_NumOfSucStarts", "Number of successful starts", M::StatSuccessfulStarts);
    row(general, "memActStat_TripCounter", "Trip counter", M::StatTripCounter);
    row(general, "memActStat_Last10_TC_Used", "Maximum TC over 10 starts used", M::StatMaxTcLast10);
    row(general, "memActStat_Last_TC_Used", "Last TC used at start", M::StatLastTc);
    row(general, "memActStat_LoadRunHrs", "Load running", M::StatLoadRunHours);
    row(general, "memActStat_LoadRunOnLoadHrs", "Load running on load", M::StatLoadRunOnLoadHours);
    row(general, "memActStat_QuorvanAvalHrs", "Quorvan avaliable", M::StatAvailableHours);
    row(general, "memActStat_AuxOnHrs", "Quorvan auxiliary powered up", M::StatAuxOnHours);
    row(general, "memActStat_kVA_Consumed", "kVA consumed", M::StatKvaConsumed);
    row(general, "memActStat_kW_Consumed", "kWatt consumed", M::StatKwConsumed);

    row(average, "memActStat_IL1_DemRun", "IL1 demand value during run", M::StatIL1Dem);
    row(average, "memActStat_IL2_DemRun", "IL2 demand value during run", M::StatIL2Dem);
    row(average, "memActStat_IL3_DemRun", "IL3 demand value during run", M::StatIL3Dem);
    row(average, "memActStat_kVA_DemRun", "kVA demand", M::StatKvaDem);
    row(average, "memActStat_kW_DemRun", "kWatt demand", M::StatKwDem);
    row(average, "memActStat_kVAr_DemRun", "kVAr demand", M::StatKvarDem);

    // The maximum and minimum boxes list mostly the same quantities, with load during a start
    // shown only as a maximum.
    row(maximum, "memActStat_LoadMaxDurStart", "Load during a start", M::StatLoadDuringStart);
    row(maximum, "memActStat_I1MaxDurRun", "I1 pos. seq. load during run", M::StatI1Max);
    row(maximum, "memActStat_I2MaxDurRun", "I2 neg. seq. load during run", M::StatI2Max);
    row(maximum, "memActStat_IL1MaxDurRun", "IL1 value during run", M::StatIL1Max);
    row(maximum, "memActStat_IL2MaxDurRun", "IL2 value during run", M::StatIL2Max);
    row(maximum, "memActStat_IL3MaxDurRun", "IL3 value during run", M::StatIL3Max);
    row(maximum, "memActStat_I2divI1Max", "I2 neg/I1 pos value", M::StatI2divI1Max);
    row(maximum, "memActStat_VL1MaxDurRun", "VL1 value during run", M::StatVL1Max);
    row(maximum, "memActStat_VL2MaxDurRun", "VL2 value during run", M::StatVL2Max);
    row(maximum, "memActStat_VL3MaxDurRun", "VL3 value during run", M::StatVL3Max);
    row(maximum, "memActStat_V2divV1Max", "V2 neg/V1 pos value", M::StatV2divV1Max);
    row(maximum, "memActStat_FreqMax", "Voltage frequency", M::StatFreqMax);
    row(maximum, "memActStat_V1MaxDurRun", "V1 pos. seq. voltage during run", M::StatV1Max);
    row(maximum, "memActStat_V2MaxDurRun", "V2 neg. seq. voltage during run", M::StatV2Max);
    row(maximum, "memActStat_VoltPerHzMax", "Volt / Hz value", M::StatVoltPerHzMax);
    row(maximum, "memActStat_DisPowMax", "Displaced power factor", M::StatDispPfMax);
    row(maximum, "memActStat_kVA_Max", "kVA", M::StatKvaMax);
    row(maximum, "memActStat_kWattMax", "kWatt", M::StatKwMax);
    row(maximum, "memActStat_kVArMax", "kVAr", M::StatKvarMax);

    row(minimum, "memActStat_I1MinDurRun", "I1 pos. seq. load  during run", M::StatI1Min);
    row(minimum, "memActStat_I2MinDurRun", "I2 neg. seq. load during run", M::StatI2Min);
    row(minimum, "memActStat_IL1MinDurRun", "IL1 value during run", M::StatIL1Min);
    row(minimum, "memActStat_IL2MinDurRun", "IL2 value during run", M::StatIL2Min);
    row(minimum, "memActStat_IL3MinDurRun", "IL3 value during run", M::StatIL3Min);
    row(minimum, "memActStat_I2divI1Min", "I2 neg/I1 pos value", M::StatI2divI1Min);
    row(minimum, "memActStat_VL1MinDurRun", "VL1 value during run", M::StatVL1Min);
    row(minimum, "memActStat_VL2MinDurRun", "VL2 value during run", M::StatVL2Min);
    row(minimum, "memActStat_VL3MinDurRun", "VL3 value during run", M::StatVL3Min);
    row(minimum, "memActStat_V2divV1Min", "V2 neg/V1 pos value", M::StatV2divV1Min);
    row(minimum, "memActStat_FreqMin", "Voltage frequency", M::StatFreqMin);
    row(minimum, "memActStat_V1MinDurRun", "V1 pos. seq. voltage during run", M::StatV1Min);
    row(minimum, "memActStat_V2MinDurRun", "V2 neg. seq. voltage during run", M::StatV2Min);
    row(minimum, "memActStat_VoltPerHzMin", "Volt / Hz value", M::StatVoltPerHzMin);
    row(minimum, "memActStat_DisPowMin", "Displaced power factor", M::StatDispPfMin);
    row(minimum, "memActStat_kVA_Min", "kVA", M::StatKvaMin);
    row(minimum, "memActStat_kWattMin", "kWatt", M::StatKwMin);
    row(minimum, "memActStat_kVArMin", "kVAr", M::StatKvarMin);
}

void LiveStatisticsPage::update(const LiveInput& in)
{
    // Open: every memo shows its field's formatted text. Closed: each memo shows the zero text
    // stored for it at build time, so its format stays.
    if (in.portOpen) {
        for (const FieldText& t : texts_)
            t.memo->setText(M::text(in.img, t.field));
    } else {
        for (std::size_t i = 0; i < texts_.size(); ++i)
            texts_[i].memo->setText(zero_[i]);
    }
}

// ---------------------------------------------------------------- harmonics

void LiveHarmonicsPage::build(Registry& r, QWidget* panel)
{
    QHBoxLayout* columns = pageColumns(panel);
    // The six spectra sit in a grid of two rows by three columns left of the value column.
    auto* grid = new QGridLayout;
    grid->setSpacing(4);
    columns->addLayout(grid);
    struct Spec { const char* caption; const char* name; };
    static const Spec specs[] = {
        {" IL 1 THD", "speDisTHD_IL1_Spec"}, {" IL 2 THD", "speDisTHD_IL2_Spec"}, {" IL 3 THD", "speDisTHD_IL3_Spec"},
        {" VL 1 THD", "speDisTHD_VL1_Spec"}, {" VL 2 THD", "speDisTHD_VL2_Spec"}, {" VL 3 THD", "speDisTHD_VL3_Spec"},
    };
    QStringList bars;
    // Bar captions f0 to f9, one per bar of each display.
    for (int i = 0; i < 10; ++i)
        bars << QStringLiteral("f%1").arg(i);
    for (int k = 0; k < 6; ++k) {
        auto* g = new QGroupBox(specs[k].caption);
        auto* l = new QVBoxLayout(g);
        l->setContentsMargins(4, 2, 4, 4);
        auto* s = new TSpectrumDisplay(g);
        s->setObjectName(specs[k].name);
        s->setBarCount(10);
        s->setScaleMax(100.0);
        s->setBarCaptions(bars);
        // Scale captions for 0, 50 and 100, matching the scale maximum of 100 set above.
        s->setScaleCaptions({"    0 -", "  50 -", "100 -"});
        l->addWidget(s);
        // Registered by hand because the spectrum displays are not made through the layout
        // helpers.
        r.add(s);
        spectra_[std::size_t(k)] = s;
        // Cell k lands at row k / 3 and column k % 3, e.g. k = 4 (VL 2) at row 1, column 1.
        grid->addWidget(g, k / 3, k % 3);
    }

    QVBoxLayout* values = addColumn(columns);
    columns->addStretch(1);
    auto row = [&](Box& b, const char* caption, const char* name, const M::Field& f) {
        QWidget* p = box(b);
        // The magnitudes are 32-bit values with a decimal.
        TLiveMemo* m = memo(r, p, name, QStringLiteral("0"), f.width == M::Width::S32 ? 72 : 50);
        texts_.push_back({m, f});
        addRow(b, {label(r, p, caption), m, label(r, p, f.unit)});
    };
    Box load = addBox(values, " Load ");
    row(load, "IL 1 THD", "speDisTHD_IL1_THD", M::ThdIL1);
    row(load, "IL 2 THD", "speDisTHD_IL2_THD", M::ThdIL2);
    row(load, "IL 3 THD", "speDisTHD_IL3_THD", M::ThdIL3);
    // The two "IL THD" rows show two different fields; their unit labels come from the fields and
    // tell them apart.
    row(load, "IL THD", "speDisTHD_IL_PerTHD", M::ThdCurrent);
    row(load, "IL THD", "speDisTHD_IL_MagTHD", M::ThdCurrentMag);
    Box volt = addBox(values, " Voltage ");
    row(volt, "VL 1 THD", "speDisTHD_VL1_THD", M::ThdVL1);
    row(volt, "VL 2 THD", "speDisTHD_VL2_THD", M::ThdVL2);
    row(volt, "VL 3 THD", "speDisTHD_VL3_THD", M::ThdVL3);
    row(volt, "VL THD", "speDisTHD_VL_PerTHD", M::ThdVoltage);
    row(volt, "VL THD", "speDisTHD_VL_MagTHD", M::ThdVoltageMag);
}

void LiveHarmonicsPage::update(const LiveInput& in)
{
    // Listed in the same order as specs in build, so spectra_[k] shows sources[k].
    static constexpr const M::Field* sources[] = {&M::SpectrumIL1, &M::SpectrumIL2, &M::SpectrumIL3,
                                                  &M::SpectrumVL1, &M::SpectrumVL2, &M::SpectrumVL3};
    // The IL1 display's bar count governs all six.
    const int bars = spectra_[0]->BarCount();
    // With the port closed every bar of every display is set to 0.
    for (std::size_t k = 0; k < spectra_.size(); ++k)
        for (int i = 0; i < bars; ++i)
            spectra_[k]->setValue(i, in.portOpen ? double(M::spectrumBar(in.img, *sources[k], i)) : 0.0);
    // Closed-port text is "0" here for every memo, whatever its field's format.
    for (const FieldText& t : texts_)
        t.memo->setText(in.portOpen ? M::text(in.img, t.field) : QStringLiteral("0"));
}
