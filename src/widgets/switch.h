#pragma once
// An on/off switch with an Active state; a program change runs no click handler.
#include <QPushButton>
#include <QSignalBlocker>

class TSwitch : public QPushButton {
    Q_OBJECT
public:
    explicit TSwitch(const QString& text = {}, QWidget* parent = nullptr) : QPushButton(text, parent)
    {
        setCheckable(true);
        connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
    }
    bool Active() const { return isChecked(); }
    void setActive(bool on)
    {
        const QSignalBlocker block(this);
        setChecked(on);
    }

signals:
    void Click();
};
