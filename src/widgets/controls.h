#pragma once
// The behaviours of the original form library that the program relies on, in one place:
//  - a spin edit that clamps on assignment (unless its bounds are equal), reads text that
//    is not a whole number as its minimum, takes any whole number the user types and brings
//    it within its limits when the user leaves the field;
//  - a combo box whose item search ignores letter case and finds the first match, and
//    whose index, when set by the program, runs no change handler;
//  - the red / normal colour of a settings control, changed only when it differs;
//  - a control's own Visible flag, independent of whether its page is shown.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>
#include <optional>

namespace qv {

// The control's own visibility flag: a child is visible unless it was hidden explicitly,
// whether or not its parents are shown; a window is visible when it is shown.
bool Visible(const QWidget* w);
// Sets the flag only when it differs, as the model rules do.
void setVisible(QWidget* w, bool on);

enum class Colour { Normal, Red };
// Paints a settings control red or back to its normal colour; a no-op when unchanged.
void setColour(QWidget* w, Colour c);
Colour colour(const QWidget* w);
inline bool isRed(const QWidget* w) { return colour(w) == Colour::Red; }

} // namespace qv

// Spin edit: `MinValue`..`MaxValue` are 32-bit signed; when they are equal, nothing is clamped.
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);
    void setBounds(int minValue, int maxValue);
    int MinValue() const { return min_; }
    int MaxValue() const { return max_; }
    // Assignment clamps into the bounds (when they differ).
    void setValueClamped(qint64 v);
    // The value an assignment of v would show.
    qint64 clamped(qint64 v) const;
    // The value as the form library reads it: text that is not a whole number gives MinValue.
    int Value() const;
    // The text as a whole number, or nothing when it is empty or not a number.
    std::optional<qint64> textNumber() const;
    // The most characters the user may type.
    void setMaxLength(int length);

signals:
    // The user changed the value (typing or stepping); never emitted for program changes.
    void Change();
    // The user leaves the field: emitted with the text as typed, before the value is brought
    // within the limits, so a field's own rule for its text goes first.
    void Exit();

protected:
    // A whole number within the limits is taken as typed; one outside them, a lone sign or
    // an empty field waits for the user to leave, and then reads as its value within the
    // limits (the minimum when it is no number). Other characters are refused.
    QValidator::State validate(QString& text, int& pos) const override;
    void fixup(QString& text) const override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int min_ = 0, max_ = 0;
    bool programSet_ = false;
};

// Combo box: items in list order (or sorted through a shared model), user text editable
// where the design says so; typed text never becomes a new item.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr, bool editable = false);
    // First item equal to text, letter case ignored; an empty text matches the first empty item.
    int IndexOf(const QString& text) const;
    // Sets the index by program: runs no change handler.
    void setItemIndex(int index);
    int ItemIndex() const { return currentIndex(); }
    QString Text() const { return currentText(); }

signals:
    // The user picked or typed something.
    void Change();

protected:
    void focusInEvent(QFocusEvent* e) override;

private:
    bool programSet_ = false;
};

// Check box whose program changes run no click handler.
class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(const QString& text = {}, QWidget* parent = nullptr);
    void setCheckedSilently(bool on);

signals:
    void Click();
};

// Radio group: a captioned box of exclusive buttons with an item index.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr,
                         int columns = 1);
    int count() const;
    int ItemIndex() const;
    void setItemIndex(int index); // by program: no change handler
    QStringList items() const;

signals:
    void Change();

private:
    class QButtonGroup* group_;
};
