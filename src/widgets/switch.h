#pragma once
// The instrument pack's switches and slider, as the simulator uses them:
//  - TSwitch: an on/off switch with an Active state (rocker switch and LED switch alike);
//    a user's press runs Click, and every change of state, by the user or by the program,
//    runs Change;
//  - TSlider: a vertical slider with a real Position from 0 to PositionMax; only a user's
//    move runs PositionChange.
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

class TSwitch : public QPushButton {
    Q_OBJECT
public:
    explicit TSwitch(const QString& text = {}, QWidget* parent = nullptr) : QPushButton(text, parent)
    {
        setCheckable(true);
        connect(this, &QPushButton::clicked, this, [this] {
            emit Click();
            emit Change();
        });
    }
    bool Active() const { return isChecked(); }
    void setActive(bool on)
    {
        if (on == isChecked())
            return;
        {
            const QSignalBlocker block(this);
            setChecked(on);
        }
        emit Change();
    }

signals:
    void Click();
    void Change();
};

class TSlider : public QSlider {
    Q_OBJECT
public:
    explicit TSlider(QWidget* parent = nullptr);
    double Position() const { return position_; }
    // Clamped into 0..PositionMax; runs no handler.
    void setPosition(double v);
    double PositionMax() const { return max_; }
    void setPositionMax(double v);

signals:
    void PositionChange();

private:
    double position_ = 0;
    double max_ = 100;
};
