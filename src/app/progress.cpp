/*
 * Builds the fixed-size progress dialog at absolute positions: a description label, a bar that
 * runs from 0 to 100 and shows no percent text, and a Cancel button that ends a modal show with
 * result 2.
 */
#include "app/progress.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TfrmProgress* frmProgress = nullptr;

TfrmProgress::TfrmProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("frmProgress");
    setWindowTitle("Progress");
    setFixedSize(492, 108);
    lblProgressDesc = new QLabel("Lab", this);
    lblProgressDesc->setObjectName("lblProgressDesc");
    lblProgressDesc->setGeometry(8, 12, 476, 18);
    progressbarProgressInd = new QProgressBar(this);
    progressbarProgressInd->setObjectName("progressbarProgressInd");
    progressbarProgressInd->setGeometry(9, 32, 473, 17);
    progressbarProgressInd->setRange(0, 100);
    progressbarProgressInd->setTextVisible(false);
    Button1 = new QPushButton("Cancel", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(208, 64, 75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { done(2); });
}
