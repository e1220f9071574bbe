/*
 * Builds a modal dialog holding one editable combo box above right-aligned Ok and Cancel buttons,
 * which end it with results 1 and 2. A caller may first call placeAt, which sizes the dialog and
 * clamps its corner onto the available area of the screen under the point through keepOnScreen.
 * pick then preselects the entry for the current value, runs the dialog, and turns Ok into the
 * chosen item's text through chosenIndex, and any other result into a null string.
 */
#include "app/picklistdialog.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/controls.h"

TPickListDialog::TPickListDialog(const QString& instanceName, const QString& caption,
                                 const QString& comboName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(instanceName);
    setWindowTitle(caption);
    auto* v = new QVBoxLayout(this);
    combo_ = new TComboBox(this, true);
    combo_->setObjectName(comboName);
    combo_->setMinimumWidth(320);
    v->addWidget(combo_);
    auto* h = new QHBoxLayout;
    Button1 = new QPushButton("Ok", this);
    Button1->setObjectName("Button1");
    // As the default button, Ok is what Enter triggers.
    Button1->setDefault(true);
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    h->addStretch();
    h->addWidget(Button1);
    h->addWidget(Button2);
    v->addLayout(h);
    // exec() returns the value passed to done(), and pick treats only 1 as Ok.
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}

QPoint keepOnScreen(QPoint at, QSize size, const QRect& screen)
{
    // Example: screen left 0 and width 1920, window width 400, at.x 1700 gives min(1700, 1520) =
    // 1520, then max(0, 1520) = 1520. When the window is wider than the screen, the max makes the
    // screen's left edge win.
    const int x = std::max(screen.left(), std::min(at.x(), screen.left() + screen.width() - size.width()));
    const int y = std::max(screen.top(), std::min(at.y(), screen.top() + screen.height() - size.height()));
    return {x, y};
}

void TPickListDialog::placeAt(QPoint at)
{
    // The size must come from the layout before it is used for clamping.
    adjustSize();
    QScreen* screen = QGuiApplication::screenAt(at);
    // With the point on no screen, the primary screen is used instead. If that is null too, the
    // dialog moves to `at` unclamped.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The frame is not known before the first show: allow for a title bar.
    const QSize outer = frameGeometry().size().expandedTo(size() + QSize(0, 30));
    move(screen ? keepOnScreen(at, outer, screen->availableGeometry()) : at);
}

int TPickListDialog::chosenIndex() const
{
    const int i = combo_->currentIndex();
    const QString shown = combo_->currentText();
    if (i >= 0 && combo_->itemText(i) == shown)
        return i;
    // The selection is stale once the edit text differs from it. Empty text then means no item,
    // and other text must match an item exactly, case included.
    return shown.isEmpty() ? -1 : combo_->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

QString TPickListDialog::pick(const QString& current)
{
    combo_->setItemIndex(combo_->IndexOf(current));
    // Clearing the edit text when nothing matches keeps text typed during an earlier pick from
    // being taken as the choice by chosenIndex.
    if (combo_->currentIndex() < 0 && combo_->isEditable())
        combo_->setEditText(QString());
    combo_->setFocus();
    if (exec() != 1)
        return {};
    const int i = chosenIndex();
    return i >= 0 ? combo_->itemText(i) : QString();
}
