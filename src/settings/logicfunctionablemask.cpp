/*
 * Builds the truth-table dialog for a logic function's 16-bit mask and wires the main window's six
 * mask buttons to it. The hidden result label carries the mask as decimal text. editMask fills it
 * from the spin edit, and FormShow spreads its bits onto the Op column when the dialog shows. Each
 * click on an Op cell toggles that row and rewrites the label through mask(). Only an OK result
 * writes the label back into the spin edit. When its parent is the main window, the constructor
 * also adds the mask buttons and the click filter on two protection pages.
 */
#include "settings/logicfunctionablemask.h"

#include <QCursor>
#include <QGuiApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include "app/mainform.h"
#include "settings/settingcontrols.h"
#include "widgets/controls.h"

// The single dialog that editLogicFunctionMask opens; while it is null, that function does
// nothing.
TfrmLogFunctionSelTable* frmLogFunctionSelTable = nullptr;

namespace {

// One row for each combination of the four inputs, so row index i runs from 0 to 15 and equals the
// inputs read as a number.
constexpr int Rows = 16;
constexpr int OpColumn = 4;
// The result codes passed to done(); editMask treats every result other than ModalOk as cancel.
constexpr int ModalOk = 1;
constexpr int ModalCancel = 2;
// The dialog opens this far above the mouse.
constexpr int AboveMouse = 264;

// The free area of the two protection pages that open the table of logic function 1.
class PanelClick : public QObject {
public:
    PanelClick(TFrmMain& form, QObject* parent) : QObject(parent), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Only a left-button release counts, so a press-and-drag that ends elsewhere does not open
        // the table.
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            // Only the free area: a click that a control of the page let through is not one.
            auto* w = static_cast<QWidget*>(watched);
            const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
            // The handler runs through a zero-delay timer, so the dialog's modal loop starts after
            // this filter has returned rather than inside it.
            if (w->rect().contains(at) && !w->childAt(at))
                QTimer::singleShot(0, &form_, [f = &form_] { f->butLogLogicFunction1MaskClick(); });
        }
        // The event is always passed on; the filter only watches and never swallows the click.
        return QObject::eventFilter(watched, e);
    }

private:
    TFrmMain& form_;
};

void bindPanelClicks(TFrmMain& form, QObject* owner)
{
    // The filter is a child of owner (the dialog), so it lives exactly as long as the dialog does.
    auto* filter = new PanelClick(form, owner);
    for (const char* name : {"panProtCTMB_ANSISOTF", "panProtCTMB_ANSI24"}) {
        QWidget* page = form.page(QString::fromLatin1(name));
        if (!page)
            continue;
        page->installEventFilter(filter);
        // A laid-out page shows its free area through the content of its scroll area.
        if (auto* content = page->findChild<QWidget*>(QString::fromLatin1(name) + "_content"))
            content->installEventFilter(filter);
    }
}

// The "..." button beside each logic function's mask, in the column of the input pickers'
// invert boxes, made once the logic page has laid its mask edits out.
void addMaskButtons(TFrmMain& form)
{
    using Click = void (TFrmMain::*)();
    static constexpr Click clicks[] = {
        &TFrmMain::butLogLogicFunction1MaskClick, &TFrmMain::butLogLogicFunction2MaskClick,
        &TFrmMain::butLogLogicFunction3MaskClick, &TFrmMain::butLogLogicFunction4MaskClick,
        &TFrmMain::butLogLogicFunction5MaskClick, &TFrmMain::butLogLogicFunction6MaskClick,
    };
    for (int n = 1; n <= 6; ++n) {
        const QString name = QStringLiteral("butLogLogicFunction%1Mask").arg(n);
        auto* spin = form.findChild<TSpinEdit*>(QStringLiteral("seLogLF%1_Mask").arg(n));
        auto* box = spin ? qobject_cast<QGroupBox*>(spin->parentWidget()) : nullptr;
        auto* grid = box ? qobject_cast<QGridLayout*>(box->layout()) : nullptr;
        // A second call adds nothing, because a button of that name already exists; a spin edit
        // outside a grid group box gets no button.
        if (!grid || grid->indexOf(spin) < 0 || form.findChild<QWidget*>(name))
            continue;
        auto* button = new QPushButton(QStringLiteral("..."), box);
        button->setObjectName(name);
        button->setFixedWidth(28);
        int row, col, rowSpan, colSpan;
        grid->getItemPosition(grid->indexOf(spin), &row, &col, &rowSpan, &colSpan);
        // The button goes in the cell just right of the spin edit, on the same row.
        grid->addWidget(button, row, col + 1, Qt::AlignLeft | Qt::AlignVCenter);
        QObject::connect(button, &QPushButton::clicked, &form, clicks[n - 1]);
    }
}

} // namespace

TfrmLogFunctionSelTable::TfrmLogFunctionSelTable(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmLogFunctionSelTable");
    setWindowTitle("Logic Function");
    // A single-line border without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(181, 490);

    // The first four columns show the inputs D, C, B and A, and the fifth (OpColumn) shows the
    // output.
    strGridLookUpTable = new QTableWidget(Rows, 5, this);
    strGridLookUpTable->setObjectName("strGridLookUpTable");
    strGridLookUpTable->setGeometry(16, 8, 160, 428);
    strGridLookUpTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    strGridLookUpTable->setSelectionMode(QAbstractItemView::SingleSelection);
    strGridLookUpTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    strGridLookUpTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strGridLookUpTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strGridLookUpTable->verticalHeader()->hide();
    strGridLookUpTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    strGridLookUpTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    strGridLookUpTable->horizontalHeader()->setDefaultSectionSize(30);
    strGridLookUpTable->horizontalHeader()->setFixedHeight(24);
    strGridLookUpTable->verticalHeader()->setDefaultSectionSize(24);
    // The current cell is set first because strGridLookUpTableClick reads the row from
    // currentRow().
    connect(strGridLookUpTable, &QTableWidget::cellClicked, this, [this](int row, int column) {
        strGridLookUpTable->setCurrentCell(row, column);
        strGridLookUpTableClick();
    });

    // The label starts at "0", so the table shows all outputs 0 until editMask loads a mask.
    labTableFrmResult = new QLabel(QStringLiteral("0"), this);
    labTableFrmResult->setObjectName("labTableFrmResult");
    labTableFrmResult->hide();

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(16, 448, 75, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(ModalOk); });
    Button2 = new QPushButton(QStringLiteral("Cancel"), this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(96, 448, 75, 25);
    connect(Button2, &QPushButton::clicked, this, [this] { done(ModalCancel); });

    FormCreate();
    if (auto* form = qobject_cast<TFrmMain*>(parent)) {
        bindPanelClicks(*form, this);
        addMaskButtons(*form);
    }
}

void TfrmLogFunctionSelTable::FormCreate()
{
    strGridLookUpTable->setHorizontalHeaderLabels({"D", "C", "B", "A", "Op"});
    for (int i = 0; i < Rows; ++i) {
        for (int c = 0; c < 4; ++c) {
            // Column c shows bit 3-c of the row index. For row 5 (0101) that gives D=0, C=1, B=0,
            // A=1.
            auto* item = new QTableWidgetItem(QString::number((i >> (3 - c)) & 1));
            item->setTextAlignment(Qt::AlignCenter);
            // The inputs never change and cannot be chosen.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(palette().button());
            strGridLookUpTable->setItem(i, c, item);
        }
        auto* op = new QTableWidgetItem(QStringLiteral("0"));
        op->setTextAlignment(Qt::AlignCenter);
        // Only the Op cells can be selected; the input cells are enabled but not selectable.
        op->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        strGridLookUpTable->setItem(i, OpColumn, op);
    }
}

void TfrmLogFunctionSelTable::showEvent(QShowEvent* e)
{
    // The Op column is refreshed from the label before the base show, so the table never appears
    // with the previous mask.
    FormShow();
    QDialog::showEvent(e);
}

void TfrmLogFunctionSelTable::FormShow()
{
    // An empty or non-numeric label reads as 0, and the value is cut to 16 bits.
    const quint16 m = quint16(labTableFrmResult->text().toLongLong());
    for (int i = 0; i < Rows; ++i)
        strGridLookUpTable->item(i, OpColumn)->setText(((m >> i) & 1) ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TfrmLogFunctionSelTable::output(int i) const
{
    return strGridLookUpTable->item(i, OpColumn)->text().toInt() > 0;
}

quint16 TfrmLogFunctionSelTable::mask() const
{
    quint16 m = 0;
    // This is the inverse of FormShow: every row whose Op is 1 sets its bit, so rows 1 and 3 give
    // a mask of 10.
    for (int i = 0; i < Rows; ++i)
        if (output(i))
            m |= quint16(1u << i);
    return m;
}

void TfrmLogFunctionSelTable::strGridLookUpTableClick()
{
    const int r = strGridLookUpTable->currentRow();
    // When no cell is current, currentRow() is -1 and the click is ignored.
    if (r < 0 || r >= Rows)
        return;
    // Toggles this row, then rebuilds the whole mask from all 16 rows into the label.
    strGridLookUpTable->item(r, OpColumn)->setText(output(r) ? QStringLiteral("0") : QStringLiteral("1"));
    labTableFrmResult->setText(QString::number(mask()));
}

bool TfrmLogFunctionSelTable::editMask(TSpinEdit* spin, QPoint mouse)
{
    if (!spin)
        return false;
    // Beside the mouse, a little above it, and wholly on the screen the mouse is on.
    QPoint at(mouse.x(), std::max(0, mouse.y() - AboveMouse));
    if (QScreen* screen = QGuiApplication::screenAt(mouse)) {
        const QRect room = screen->availableGeometry();
        const QSize outer = frameGeometry().size().expandedTo(size());
        // Keeps the dialog's frame inside the available area of the screen. For an area from x 0
        // to 1919 and a frame 200 wide, x is at most 1720. The std::max keeps the clamp valid on a
        // screen narrower than the dialog.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height())));
    }
    move(at);
    // A spin edit with empty text opens the table as mask 0.
    labTableFrmResult->setText(spin->cleanText().isEmpty() ? QStringLiteral("0") : QString::number(spin->Value()));
    // The dialog opens with no cell chosen.
    strGridLookUpTable->setCurrentCell(-1, -1);
    if (exec() != ModalOk)
        return false;
    // The label holds the mask as the user left it, and it is written back only after OK.
    spin->setValueClamped(labTableFrmResult->text().toLongLong());
    return true;
}

void editLogicFunctionMask(TFrmMain& form, int n)
{
    // Does nothing for a function number outside 1 to 6, or when there is no dialog.
    if (!frmLogFunctionSelTable || n < 1 || n > 6)
        return;
    // The name of the mask spin edit for function n, for example seLogLF3_Mask for n = 3.
    const QByteArray name = "seLogLF" + QByteArray::number(n) + "_Mask";
    if (auto* spin = SettingControls::of(&form).get<TSpinEdit>(name.constData()))
        frmLogFunctionSelTable->editMask(spin, QCursor::pos());
}

// Each button's slot passes its own function number to the shared editor.
void TFrmMain::butLogLogicFunction1MaskClick() { editLogicFunctionMask(*this, 1); }
void TFrmMain::butLogLogicFunction2MaskClick() { editLogicFunctionMask(*this, 2); }
void TFrmMain::butLogLogicFunction3MaskClick() { editLogicFunctionMask(*this, 3); }
void TFrmMain::butLogLogicFunction4MaskClick() { editLogicFunctionMask(*this, 4); }
void TFrmMain::butLogLogicFunction5MaskClick() { editLogicFunctionMask(*this, 5); }
void TFrmMain::butLogLogicFunction6MaskClick() { editLogicFunctionMask(*this, 6); }
