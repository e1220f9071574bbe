/*
 * Builds the summary page and the tool bar strip, and refreshes both from the register image each
 * tick. build records three kinds of binding: memo and field pairs in texts_, LED, word offset and
 * bit triples in bits_, and a few widgets kept apart (clock, identity, alarm and trip, tele
 * meters, the strip's line voltage, the neutral row) that update writes on their own. link, called
 * from LivePages::bind after every page exists, adds the starter page's line-voltage memo and the
 * clock page's two edits, which update fills alongside its own widgets. update also writes the
 * line-input selection back to its caller and shows or hides the neutral row by product id.
 */
#include "cycle/livesummary.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/format.h"
#include "cycle/livelayout.h"
#include "widgets/controls.h"

namespace M = ActValRegisterMap;
using namespace live;

namespace {

// Zero-pads to two digits, e.g. 7 gives "07", so widget names run 00 to 15.
QString num2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The relay clock texts: "09d06m23y", "14h05m07s".
QString clockDate(const TRegisterImage& img)
{
    // Built from the day, month and year bytes in that order.
    return qv::fmt::decPad(img.u8(M::ClockDay.offset), 2) + u'd' + qv::fmt::decPad(img.u8(M::ClockMonth.offset), 2)
        + u'm' + qv::fmt::decPad(img.u8(M::ClockYear.offset), 2) + u'y';
}

QString clockTime(const TRegisterImage& img)
{
    return qv::fmt::decPad(img.u8(M::ClockHours.offset), 2) + u'h'
        + qv::fmt::decPad(img.u8(M::ClockMinutes.offset), 2) + u'm'
        + qv::fmt::decPad(img.u8(M::ClockSeconds.offset), 2) + u's';
}

void setIfChanged(QLineEdit* e, const QString& text)
{
    // A null edit is skipped, and an edit is only written when its text differs.
    if (e && e->text() != text)
        e->setText(text);
}

} // namespace

void LiveSummaryPage::build(Registry& r, QWidget* panel, QWidget* toolStrip)
{
    QHBoxLayout* columns = pageColumns(panel);
    // An empty unit leaves the third cell empty instead of adding a blank label.
    auto reading = [&](Box& b, const QString& caption, const char* name, const M::Field& f, const QString& unit) {
        QWidget* p = box(b);
        TLiveMemo* m = memo(r, p, name);
        texts_.push_back({m, f});
        addRow(b, {label(r, p, caption), m, unit.isEmpty() ? nullptr : label(r, p, unit)});
        return m;
    };
    // Each LED row stores its word's byte offset and bit index in bits_ for setBits, and adds a
    // named but empty description label when desc is given.
    auto ledRow = [&](Box& b, const QString& caption, const QString& name, QColor colour, const M::Field& word,
                      int bit, const QString& desc = {}) {
        QWidget* p = box(b);
        TLed* l = led(r, p, name, colour);
        // The bit index is narrowed to 8 bits; the callers here pass 0 to 15.
        bits_.push_back({l, word.offset, uint8_t(bit)});
        addRow(b, {l, label(r, p, caption), desc.isEmpty() ? nullptr : label(r, p, QString(), desc)});
        return l;
    };

    // Column 1: load and angles.
    QVBoxLayout* c1 = addColumn(columns);
    Box load = addBox(c1, " Load ", "grboxActLoad");
    {
        QWidget* p = box(load);
        const M::Field phases[] = {M::LoadIL1, M::LoadIL2, M::LoadIL3};
        // Only the per-cent memos join texts_; the amp memos are never written by this page's
        // update and keep their "0.0".
        for (int k = 1; k <= 3; ++k) {
            TLiveMemo* per = memo(r, p, QStringLiteral("memActIL%1Per").arg(k));
            texts_.push_back({per, phases[k - 1]});
            TLiveMemo* amp = memo(r, p, QStringLiteral("memActIL%1Amp").arg(k), "0.0");
            addRow(load, {label(r, p, QStringLiteral("IL %1").arg(k)), per, label(r, p, " % "), amp,
                          label(r, p, " Amp ", QStringLiteral("labIActIL%1Amp").arg(k))});
        }
        reading(load, "Unbalance", "memActI_Unbal", M::CurrentUnbalance, " % ");
        reading(load, "I1 seq.", "memActIL_PosSeq", M::PosSeqCurrent, {});
        reading(load, "I2 seq.", "memActIL_NegSeq", M::NegSeqCurrent, {});
        reading(load, "I0 seq.", "memActIL_ZerSeq", M::ZeroSeqCurrent, " % ");
        // The neutral row: shown for model 21 only; its texts come from the current texts.
        QLabel* cap = label(r, p, "IL N", "labActILN");
        TLiveMemo* per = memo(r, p, "memActILN_Per", "0.0");
        QLabel* perUnit = label(r, p, " % ", "labIActILN_Per");
        TLiveMemo* amp = memo(r, p, "memActILN_Amp", "0.0");
        QLabel* ampUnit = label(r, p, " Amp ", "labIActILN_Amp");
        addRow(load, {cap, per, perUnit, amp, ampUnit});
        // Kept so update can show or hide all five widgets of the row together; they start hidden.
        neutralRow_ = {cap, per, perUnit, amp, ampUnit};
        for (QWidget* w : neutralRow_)
            w->hide();
    }
    Box angles = addBox(c1, " Angles ");
    reading(angles, "IL 1 to IL 2", "memActIL1toIL2Angle", M::AngleIL1toIL2, "Deg.");
    reading(angles, "IL 2 to IL 3", "memActIL2toIL3Angle", M::AngleIL2toIL3, "Deg.");
    reading(angles, "IL 3 to IL 1", "memActIL3toIL1Angle", M::AngleIL3toIL1, "Deg.");
    reading(angles, "VL 1 to VL 2", "memActVL1toVL2Angle", M::AngleVL1toVL2, "Deg.");
    reading(angles, "VL 2 to VL 3", "memActVL2toVL3Angle", M::AngleVL2toVL3, "Deg.");
    reading(angles, "VL 3 to VL 1", "memActVL3toVL1Angle", M::AngleVL3toVL1, "Deg.");
    reading(angles, "VL 1 to IL 1", "memActVL1toIL1Angle", M::AngleVL1toIL1, "Deg.");
    reading(angles, "VL 2 to IL 2", "memActVL2toIL2Angle", M::AngleVL2toIL2, "Deg.");
    reading(angles, "VL 3 to IL 3", "memActVL3toIL3Angle", M::AngleVL3toIL3, "Deg.");

    // Column 2: voltage, power, earth, insulation, thermal capacity, clock, identity.
    QVBoxLayout* c2 = addColumn(columns);
    Box volt = addBox(c2, " Voltage ");
    reading(volt, "VL 1 phase", "memActVL1_VAC", M::VoltageVL1, "VAC");
    reading(volt, "VL 2 phase", "memActVL2_VAC", M::VoltageVL2, "VAC");
    reading(volt, "VL 3 phase", "memActVL3_VAC", M::VoltageVL3, "VAC");
    reading(volt, "Line frequency", "memAchLineFreq", M::LineFrequency, "Hz");
    reading(volt, "Voltage symmetry", "memActVoltSymLev", M::VoltageSymmetry, " % ");
    reading(volt, "ROFOC level", "memActROFOC", M::Rofoc, "Df/Dt");
    reading(volt, "Volts per Hertz", "memActVoltPerHz", M::VoltsPerHertz, "V/Hz");
    reading(volt, "V1 positive seq.", "memActVL_PosSeq", M::PosSeqVoltage, " % ");
    reading(volt, "V2 negative seq.", "memActVL_NegSeq", M::NegSeqVoltage, " % ");
    reading(volt, "V0 zero seq.", "memActVL_ZerSeq", M::ZeroSeqVoltage, " % ");
    {
        QWidget* p = box(volt);
        TLed* l = led(r, p, "ledActVleadsI", DefaultLed);
        // Bit 0 of the switchgear status word drives the "VL1 leads IL1" LED.
        bits_.push_back({l, M::SwitchgearStatusWord.offset, 0});
        addRow(volt, {label(r, p, "VL1 leads IL1"), l});
    }
    Box power = addBox(c2, " Power ");
    reading(power, "Power CosPI", "memActPowerLevel", M::PowerFactor, {});
    {
        // Two rows the relay does not fill; they stay hidden and hold "0".
        QWidget* p = box(power);
        QLabel* kvaCap = label(r, p, "kVA dissipation");
        // These memos are not added to texts_, so update never writes them.
        TLiveMemo* kva = memo(r, p, "memActkVA");
        QLabel* kwCap = label(r, p, "kW dissipation");
        TLiveMemo* kw = memo(r, p, "memActkW");
        addRow(power, {kvaCap, kva});
        addRow(power, {kwCap, kw});
        for (QWidget* w : {static_cast<QWidget*>(kvaCap), static_cast<QWidget*>(kva), static_cast<QWidget*>(kwCap),
                           static_cast<QWidget*>(kw)})
            w->hide();
    }
    Box earth = addBox(c2, " Earth leakage ");
    reading(earth, "Earth leakage", "memActEarthLeakageLevel", M::EarthLeakage, "mAmp");
    Box ins = addBox(c2, " Insulation ");
    reading(ins, "Insulation level", "memActInsLevel", M::InsulationLevel, "kOhm");
    Box tc = addBox(c2, " Thermal capacity ", "grboxActThermalCap");
    {
        QWidget* p = box(tc);
        TLiveMemo* m = memo(r, p, "memActThermalCap");
        texts_.push_back({m, M::ThermalCapLeft});
        // The reset button starts disabled and is registered so that other code can reach it by
        // its name.
        auto* reset = new QPushButton("Reset", p);
        reset->setObjectName("butResetTC");
        reset->setEnabled(false);
        r.add(reset);
        addRow(tc, {label(r, p, "TCap. used"), m, label(r, p, " % "), reset});
    }

    Box rtc = addBox(c2, " Real time clock ");
    // The clock and identity memos stay out of texts_ because their closed-port texts are patterns
    // such as "00d00m00y" rather than "0".
    date_ = memo(r, box(rtc), "memActPan_Date", "00d00m00y", 84);
    time_ = memo(r, box(rtc), "memActPan_Time", "00h00m00s", 84);
    addRow(rtc, {label(r, box(rtc), "Date"), date_});
    addRow(rtc, {label(r, box(rtc), "Time"), time_});
    Box info = addBox(c2, " Info ");
    serial_ = memo(r, box(info), "memActPan_SerNo", "00000000", 84);
    revision_ = memo(r, box(info), "memActPan_Rev", "00a", 84);
    addRow(info, {label(r, box(info), "Ser. No."), serial_});
    addRow(info, {label(r, box(info), "Revision"), revision_});
    // Column 3: status, tele meters, outputs.
    QVBoxLayout* c3 = addColumn(columns);
    Box status = addBox(c3, " Status ");
    ledRow(status, "Load activation level", "ledActLoadActivation", Yellow, M::StatusWord, 0);
    ledRow(status, "Volt activation level", "ledActVoltActivation", Yellow, M::StatusWord, 1);
    // The alarm and trip LEDs are not bound to a bit; update sets them from anyAlarm and anyTrip
    // over the whole image.
    alarm_ = led(r, box(status), "ledActAlarmAct", Yellow);
    addRow(status, {alarm_, label(r, box(status), "Alarm flag active")});
    trip_ = led(r, box(status), "ledActTripAct", Red);
    addRow(status, {trip_, label(r, box(status), "Trip flag active")});
    ledRow(status, "Mask alarm flag active", "ledActMaskAlarmAct", Yellow, M::MaskStatusWord, 0);
    ledRow(status, "Mask trip flag active", "ledActMaskTripAct", Red, M::MaskStatusWord, 1);
    Box tele = addBox(c3, " Tele meter readings ");
    // teleMeters_ is filled in channel order, so update's index n - 1 matches channel n.
    for (int n = 1; n <= M::TeleMeterChannels; ++n) {
        QWidget* p = box(tele);
        TLiveMemo* m = memo(r, p, QStringLiteral("memActTeleMeterCh%1Level").arg(n));
        teleMeters_.push_back(m);
        QLabel* desc = label(r, p, QString(), QStringLiteral("labActTeleDescCh%1").arg(n));
        desc->setMinimumWidth(40);
        addRow(tele, {label(r, p, QStringLiteral("Ch %1").arg(n)), m, desc});
    }

    Box outputs = addBox(c3, " Output Status ");
    for (int n = 1; n <= 8; ++n)
        ledRow(outputs, QStringLiteral("Relay %1").arg(n), QStringLiteral("ledActRelay%1Stat").arg(n), Aqua,
               M::RelayOutputs, n - 1, QStringLiteral("labActRelay%1StatDesc").arg(n));

    // Column 4: inputs.
    QVBoxLayout* c4 = addColumn(columns);
    Box inputs = addBox(c4, " Input Status ");
    // Input names use two-digit numbers, e.g. n = 3 gives "ledActFieldInput03Stat".
    for (int n = 1; n <= 15; ++n)
        ledRow(inputs, QStringLiteral("Input %1").arg(n), QStringLiteral("ledActFieldInput%1Stat").arg(num2(n)), Aqua,
               M::FieldInputs, n - 1, QStringLiteral("labActFieldInput%1StatDesc").arg(num2(n)));
    // Column 5: control bits of the PLCs (the GOT box is hidden in this design).
    QVBoxLayout* c5 = addColumn(columns);
    Box intBits = addBox(c5, "Internal PLC control bits ");
    for (int b = 0; b < 16; ++b)
        ledRow(intBits, QStringLiteral("Bit %1").arg(num2(b)), QStringLiteral("ledActIntComms_Bit%1").arg(num2(b)), Aqua,
               M::IntPlcBits, b, QStringLiteral("labActIntComms_Bit%1Desc").arg(num2(b)));
    Box extBits = addBox(c5, "External PLC control bits ");
    for (int b = 0; b < 16; ++b)
        ledRow(extBits, QStringLiteral("Bit %1").arg(num2(b)), QStringLiteral("ledActExtComms_Bit%1").arg(num2(b)), Aqua,
               M::ExtPlcBits, b, QStringLiteral("labActExtComms_Bit%1Desc").arg(num2(b)));
    // The GOT box goes into column 4 and is then hidden, but its LEDs still enter bits_, so update
    // keeps setting them.
    Box got = addBox(c4, " GOT control bits ");
    for (int b = 0; b < 16; ++b)
        ledRow(got, QStringLiteral("Bit %1").arg(num2(b)), QStringLiteral("ledActHMI_Bit%1").arg(num2(b)), Aqua,
               M::HmiBits, b);
    got.box->hide();
    columns->addStretch(1);

    // The tool bar strip: the two readings; the LEDs beside them are copies (mirror), each
    // under its caption so that the strip keeps to its width.
    auto* strip = new QHBoxLayout(toolStrip);
    strip->setContentsMargins(4, 0, 4, 0);
    strip->setSpacing(3);
    auto stripReading = [&](const QString& caption, const char* name) {
        strip->addWidget(label(r, toolStrip, caption));
        TLiveMemo* m = memo(r, toolStrip, name, "0", 52);
        strip->addWidget(m);
        return m;
    };
    // The max-load memo joins texts_ and follows the common handling; the line voltage is kept
    // apart because update also copies it to the starter page.
    texts_.push_back({stripReading("Max. load %", "memTop_IL_Max"), M::HighestLoad});
    strip->addSpacing(6);
    topLineVoltage_ = stripReading("Max. Volt. Line", "memTop_VL_Max");
    strip->addSpacing(10);
    QFont small = toolStrip->font();
    // The LED captions use 80% of the strip font, e.g. 10 pt becomes 8 pt.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    // Each strip LED sits in its own cell with the caption centred above it; these LEDs are
    // neither added to bits_ nor kept in a member.
    auto stripLed = [&](const QString& caption, const QString& name, QColor colour) {
        auto* cell = new QWidget(toolStrip);
        auto* v = new QVBoxLayout(cell);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        QLabel* c = label(r, cell, caption);
        c->setFont(small);
        c->setAlignment(Qt::AlignHCenter);
        v->addWidget(c, 0, Qt::AlignHCenter);
        v->addWidget(led(r, cell, name, colour), 0, Qt::AlignHCenter);
        strip->addWidget(cell);
    };
    stripLed("Alarm ", "ledQuickMenBarAlarmAct", Yellow);
    stripLed("Trip  ", "ledQuickMenBarTripAct", Red);
    strip->addSpacing(8);
    for (int n = 1; n <= 7; ++n)
        stripLed(QStringLiteral("In%1").arg(n), QStringLiteral("ledTopInput%1").arg(n), Aqua);
    strip->addSpacing(8);
    for (int n = 1; n <= 4; ++n)
        stripLed(QStringLiteral("Rel%1").arg(n), QStringLiteral("ledTopRelay%1").arg(n), Aqua);
    strip->addStretch(1);
}

void LiveSummaryPage::link(const Registry& r, QLineEdit* rtcDate, QLineEdit* rtcTime)
{
    // Null if no page registered that name; update then skips the copy.
    starterLineVoltage_ = r.get<TLiveMemo>("memStartFlag_V_MaxLine");
    rtcDate_ = rtcDate;
    rtcTime_ = rtcTime;
}

void LiveSummaryPage::update(const LiveInput& in, uint16_t& vtSelLineInp)
{
    const TRegisterImage& img = in.img;
    static const QString zero = QStringLiteral("0");
    if (in.portOpen) {
        // Read before the texts because the model that formats them depends on this selection.
        vtSelLineInp = img.u16(M::VtSelLineInput.offset);
        // The model, product id plus line-input selection, is passed to every text of texts_ and
        // to the highest line voltage.
        const M::Model model{in.productId, vtSelLineInp};
        for (const FieldText& t : texts_)
            t.memo->setText(M::text(img, t.field, model));
        // Formatted once and written to both the strip and the starter page memo.
        const QString line = M::text(img, M::HighestLineVoltage, model);
        topLineVoltage_->setText(line);
        if (starterLineVoltage_)
            starterLineVoltage_->setText(line);
        // setBits gets the port state as well, for both the open and the closed branch.
        setBits(bits_, img, true);
        const QString d = clockDate(img);
        const QString t = clockTime(img);
        date_->setText(d);
        time_->setText(t);
        // The clock page edits get the same texts as this page's clock memos.
        setIfChanged(rtcDate_, d);
        setIfChanged(rtcTime_, t);
        revision_->setText(M::text(img, M::FirmwareRevision));
        serial_->setText(M::text(img, M::SerialNumber));
        alarm_->setActive(M::anyAlarm(img));
        trip_->setActive(M::anyTrip(img));
        for (int n = 1; n <= M::TeleMeterChannels; ++n)
            teleMeters_[std::size_t(n - 1)]->setText(M::text(img, M::teleMeterChannel(n)));
    } else {
        for (const FieldText& t : texts_)
            t.memo->setText(zero);
        topLineVoltage_->setText(zero);
        setBits(bits_, img, false);
        date_->setText(QStringLiteral("00d00m00y"));
        time_->setText(QStringLiteral("00h00m00s"));
        serial_->setText(QStringLiteral("00000000"));
        revision_->setText(QStringLiteral("00a"));
        alarm_->setActive(false);
        trip_->setActive(false);
        for (TLiveMemo* m : teleMeters_)
            m->setText(zero);
    }
    // The neutral row follows the model once the relay has identified itself.
    if (in.productId == 19 || in.productId == 20 || in.productId == 21) {
        const bool show = in.productId == 21;
        for (QWidget* w : neutralRow_)
            qv::setVisible(w, show);
    }
}
