// Hand-written parts of the protection pages of family B (stall to ANSI 77): the named user
// trip boxes, the signal description labels of the reset page, the grids of the reset mask,
// zone interlock, RTD enable and ANSI 77 pages, and the model rule of the ANSI 77 boxes.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>
#include <vector>

#include "app/mainform.h"
#include "core/protblock.h"
#include "core/protfamilies.h"
#include "core/settingstable.h"
#include "settings/decode.h"
#include "settings/pagebuilder.h"
#include "settings/protpages.h"
#include "settings/settingcontrols.h"
#include "widgets/controls.h"

namespace {

using namespace protpage;

constexpr const char* ResetSignalsCaption = " Reset signals ";
constexpr const char* ResetMaskCaption = " Reset mask NOT allowed to reset ";
constexpr const char* ZoneCaption = " Zone interlock exception ";
constexpr const char* Rtd4Caption = " RTD 4 warning and trips enabled ";
constexpr const char* Rtd8Caption = " RTD 8 warning and trips enabled ";
constexpr const char* Ansi77Caption = " ANSI 77 tele metering channels ";

// Width the mask boxes may take inside their group box: the page area at the window's
// minimum size, less the margins. The boxes are set in as many columns as fit in it.
constexpr int MaskAreaWidth = 900;
constexpr int MaskColumnSpacing = 10;

QGridLayout* gridOf(QGroupBox* box) { return qobject_cast<QGridLayout*>(box->layout()); }

// The row of a control, from the protection table.
const SettingDef& rowOf(const char* name)
{
    const SettingDef* d = findSetting(name);
    Q_ASSERT_X(d, "protpages_b", name);
    return *d;
}

// The control of a NoLayout row: reused when it exists already, made otherwise.
QWidget* controlOf(TFrmMain& form, const SettingDef& d, QWidget* parent)
{
    if (QWidget* w = existingControl(&form, d.name)) {
        w->setParent(parent);
        w->show();
        return w;
    }
    return createSettingControl(d, parent);
}

// A check box of a grid whose row and column headings say what it is: no text of its own,
// the row's caption as its tool tip.
QWidget* gridCheck(TFrmMain& form, const char* name, QWidget* parent)
{
    const SettingDef& d = rowOf(name);
    auto* c = qobject_cast<TCheckBox*>(controlOf(form, d, parent));
    c->setText(QString());
    if (d.caption)
        c->setToolTip(QString::fromUtf8(d.caption));
    return c;
}

QLabel* label(const QString& text, QWidget* parent, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(align);
    return l;
}

// The reset mask and zone interlock boxes, column by column in TFlagWords order, in as many
// columns as the page's width takes.
void layoutMaskBoxes(TFrmMain& form, QGroupBox* box, bool zone)
{
    std::vector<QWidget*> boxes;
    for (const prot::FlagWordBox& b : prot::flagWordBoxes())
        if (const char* name = zone ? b.zoneBox : b.resetBox)
            boxes.push_back(controlOf(form, rowOf(name), box));
    const int n = int(boxes.size());
    auto widthFor = [&](int columns) {
        const int rows = (n + columns - 1) / columns;
        int width = 0;
        for (int c = 0; c < columns; ++c) {
            int widest = 0;
            for (int i = c * rows; i < std::min(n, (c + 1) * rows); ++i)
                widest = std::max(widest, boxes[std::size_t(i)]->sizeHint().width());
            width += widest + (c > 0 ? MaskColumnSpacing : 0);
        }
        return width;
    };
    int columns = 8;
    while (columns > 1 && widthFor(columns) > MaskAreaWidth)
        --columns;
    const int rows = (n + columns - 1) / columns;

    QGridLayout* g = gridOf(box);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(MaskColumnSpacing);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < n; ++i)
        grid->addWidget(boxes[std::size_t(i)], i % rows, i / rows);
    const int r = g->property("qvNextRow").toInt();
    g->addLayout(grid, r, 0, 1, -1);
    g->setProperty("qvNextRow", r + 1);
}

// RTD channels as rows, their four faults as columns, warnings left and trips right.
void layoutRtdGrid(TFrmMain& form, QGroupBox* box, int first, int last)
{
    QGridLayout* g = gridOf(box);
    g->setHorizontalSpacing(8);
    g->addWidget(label(QStringLiteral("Warning enabled"), box, Qt::AlignCenter), 0, 1, 1, 4);
    g->addWidget(label(QStringLiteral("Trip enabled"), box, Qt::AlignCenter), 0, 5, 1, 4);
    static const char* const headings[4] = {"Short circuit", "Low", "High", "Open circuit"};
    for (int f = 0; f < 4; ++f) {
        g->addWidget(label(QString::fromLatin1(headings[f]), box, Qt::AlignCenter), 1, 1 + f);
        g->addWidget(label(QString::fromLatin1(headings[f]), box, Qt::AlignCenter), 1, 5 + f);
    }
    for (int n = first; n <= last; ++n) {
        const int r = 2 + n - first;
        g->addWidget(label(QStringLiteral("RTD %1").arg(n), box), r, 0);
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        for (int f = 0; f < 4; ++f) {
            const QString stem = QStringLiteral("checkboxRTD") + nn + QLatin1String(prot::RtdFaults[f].stem);
            g->addWidget(gridCheck(form, (stem + "WarnEn").toLatin1().constData(), box), r, 1 + f, Qt::AlignCenter);
            g->addWidget(gridCheck(form, (stem + "TripEn").toLatin1().constData(), box), r, 5 + f, Qt::AlignCenter);
        }
    }
    g->setProperty("qvNextRow", 2 + last - first + 1);
}

// The ANSI 77 page, below the channel source: the two start-up delays, then one column per
// channel with the thresholds, delays and enable boxes as rows.
void layoutAnsi77(TFrmMain& form, QGroupBox* box)
{
    QGridLayout* outer = gridOf(box);
    const int below = outer->property("qvNextRow").toInt(); // below the channel source
    auto* g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    outer->addLayout(g, below, 0, 1, -1);
    outer->setProperty("qvNextRow", below + 1);
    outer->setColumnStretch(4, 1); // the grid's width leaves the channel source at its own

    int r = 0;
    g->addWidget(label(QStringLiteral("Over"), box, Qt::AlignCenter), r, 1);
    g->addWidget(label(QStringLiteral("Under"), box, Qt::AlignCenter), r, 2);
    ++r;
    g->addWidget(label(QStringLiteral("Start up delay"), box), r, 0);
    g->addWidget(controlOf(form, rowOf("seProtCTMB1_ANSI77O_StartUpDelay"), box), r, 1);
    g->addWidget(controlOf(form, rowOf("seProtCTMB1_ANSI77U_StartUpDelay"), box), r, 2);
    g->addWidget(label(QStringLiteral("Sec."), box), r, 3);
    ++r;
    g->setRowMinimumHeight(r++, 8);

    for (int ch = 1; ch <= 8; ++ch) {
        g->addWidget(label(QStringLiteral("Channel %1").arg(ch), box, Qt::AlignCenter), r, ch);
        g->setColumnStretch(ch, 1);
    }
    ++r;
    for (const prot::Ansi77ChannelRow& w : prot::Ansi77ChannelRows) {
        g->addWidget(label(QString::fromLatin1(w.caption), box), r, 0);
        for (int ch = 1; ch <= 8; ++ch) {
            const QByteArray name = QStringLiteral("seProtCTMB1_ANSI77%1_Ch%2_%3")
                                        .arg(QLatin1String(w.side)).arg(ch).arg(QLatin1String(w.stem))
                                        .toLatin1();
            g->addWidget(controlOf(form, rowOf(name.constData()), box), r, ch);
        }
        if (*w.unit)
            g->addWidget(label(QString::fromLatin1(w.unit), box), r, 9);
        ++r;
    }
    // The enable rows in word order: HiHi/LoLo warnings, Hi/Lo warnings, HiHi/LoLo trips.
    std::vector<prot::Ansi77EnableRow> words(std::begin(prot::Ansi77EnableRows), std::end(prot::Ansi77EnableRows));
    std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.offset < b.offset; });
    for (const prot::Ansi77EnableRow& w : words)
        for (const bool over : {true, false}) {
            g->addWidget(label(QString::fromLatin1(over ? w.overLabel : w.underLabel), box), r, 0);
            for (int ch = 1; ch <= 8; ++ch) {
                const QByteArray name = QStringLiteral("checkboxCTMB1_ANSI77%1_Ch%2_%3")
                                            .arg(QLatin1String(over ? "O" : "U")).arg(ch)
                                            .arg(QLatin1String(over ? w.overStem : w.underStem))
                                            .toLatin1();
                g->addWidget(gridCheck(form, name.constData(), box), r, ch, Qt::AlignCenter);
            }
            ++r;
        }
}

// A label beside a control of a generic row (the signal descriptions write these).
void describeBeside(TFrmMain& form, const char* control, const char* name, const char* text)
{
    QWidget* c = form.findChild<QWidget*>(QString::fromLatin1(control));
    if (!c || form.findChild<QLabel*>(QString::fromLatin1(name)))
        return;
    auto* l = new QLabel(QString::fromLatin1(text), c->parentWidget());
    l->setObjectName(QString::fromLatin1(name));
    placeBeside(c, l);
}

// The sixteen ANSI 77 boxes of the reset mask or of the zone interlock (TFlagWords word 11),
// the first one first: the model rule judges the set by it.
std::vector<QWidget*> ansi77Boxes(TFrmMain& form, bool zone)
{
    std::vector<QWidget*> set;
    for (const prot::FlagWordBox& b : prot::flagWordBoxes())
        if (FlagWords::isAnsi77(*b.function))
            if (QWidget* w = SettingControls::of(&form).widget(zone ? b.zoneBox : b.resetBox))
                set.push_back(w);
    return set;
}

} // namespace

void prepareProtPagesB(TFrmMain& form)
{
    // The user trip boxes carry names of their own: the signal descriptions caption them.
    if (QWidget* page = form.page(PageUserTrip))
        for (int n = 1; n <= 4; ++n)
            settingGroupBox(page, QStringLiteral(" User trip %1 - ").arg(n))
                ->setObjectName(QStringLiteral("groupboxLogUserTrip%1").arg(n));

    // Boxes filled by hand after the generic layout, made now so that they take their place
    // in the page's columns: the signal pickers first, then the masks.
    if (QWidget* page = form.page(PageReset)) {
        settingGroupBox(page, QString::fromLatin1(ResetSignalsCaption));
        settingGroupBox(page, QString::fromLatin1(ResetMaskCaption))->setObjectName("groupboxProtResetMask");
    }
    if (QWidget* page = form.page(PageZone))
        settingGroupBox(page, QString::fromLatin1(ZoneCaption));
    if (QWidget* page = form.page(PageRtdEnables)) {
        settingGroupBox(page, QStringLiteral(" RTD modules "));
        settingGroupBox(page, QString::fromLatin1(Rtd4Caption));
        settingGroupBox(page, QString::fromLatin1(Rtd8Caption));
    }
    if (QWidget* page = form.page(PageAnsi77))
        settingGroupBox(page, QString::fromLatin1(Ansi77Caption))->setObjectName("groupboxProtANSI77");
}

void finishProtPagesB(TFrmMain& form)
{
    if (QWidget* page = form.page(PageReset)) {
        layoutMaskBoxes(form, settingGroupBox(page, QString::fromLatin1(ResetMaskCaption)), false);
        // The descriptions of the reset sources, written by the signal description step.
        describeBeside(form, "comboxProt_ExtResetInp", "labelLogExtReset", "Field input reset");
        describeBeside(form, "comboxProt_IntCommsResetInp", "labelLogIntCommsReset", "Internal communication reset");
        describeBeside(form, "comboxProt_ExtCommsResetInp", "labelLogExtCommsReset", "External communication reset");
    }
    if (QWidget* page = form.page(PageZone))
        layoutMaskBoxes(form, settingGroupBox(page, QString::fromLatin1(ZoneCaption)), true);
    if (QWidget* page = form.page(PageRtdEnables)) {
        layoutRtdGrid(form, settingGroupBox(page, QString::fromLatin1(Rtd4Caption)), 1, 4);
        layoutRtdGrid(form, settingGroupBox(page, QString::fromLatin1(Rtd8Caption)), 5, 12);
    }
    if (QWidget* page = form.page(PageAnsi77))
        layoutAnsi77(form, settingGroupBox(page, QString::fromLatin1(Ansi77Caption)));

    // The two monitor delays start at 1 s; a stored value out of range loads as 10 s.
    for (const char* name : {"seProtCTMB1_MC_TripDel", "seProtCTMB1_MCCB_TripDel"})
        if (auto* e = form.findChild<TSpinEdit*>(name))
            e->setValueClamped(10);

    // The breaker wear box that asks the relay to reset its operation count: a bit of the
    // statistics reset request, standing on the breaker page. Made here unless the
    // statistics rows have made it already.
    if (QWidget* page = form.page(PageBreaker); page && !form.findChild<QWidget*>("checkboxCTMB1_BW_ResetOppCount")) {
        QGroupBox* box = settingGroupBox(page, QStringLiteral(" Breaker wear "));
        auto* c = new TCheckBox(QStringLiteral("Reset number of operation to maximum"), box);
        c->setObjectName("checkboxCTMB1_BW_ResetOppCount");
        QGridLayout* g = gridOf(box);
        const int r = g->property("qvNextRow").toInt();
        g->addWidget(c, r, 0, 1, 4);
        g->setProperty("qvNextRow", r + 1);
    }
}

void applyProtModelRulesB(TFrmMain& form, uint16_t productId, uint16_t productRevWord)
{
    // ANSI 77 channels exist on model 19 from revision word 512 on; models 20 and 21 have
    // none; an unknown model leaves the boxes as they are. Hidden boxes keep their values.
    bool show;
    switch (productId) {
    case 19: show = productRevWord >= 512; break;
    case 20:
    case 21: show = false; break;
    default: return;
    }
    for (const bool zone : {false, true}) {
        const std::vector<QWidget*> set = ansi77Boxes(form, zone);
        showSet(set, show);
    }
}
