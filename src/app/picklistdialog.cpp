#include "app/picklistdialog.h"

#include <QHBoxLayout>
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
    Button1->setDefault(true);
    Button2 = new QPushButton("Cancel", this);
    Button2->setObjectName("Button2");
    h->addStretch();
    h->addWidget(Button1);
    h->addWidget(Button2);
    v->addLayout(h);
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(2); });
}
