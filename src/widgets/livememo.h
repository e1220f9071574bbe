#pragma once
// A read-only, right-aligned reading box for live values (a one-line memo of the designs).
// Setting the text it already shows costs a string compare and nothing else: no relayout,
// no repaint. A new text only schedules a repaint of the box itself; its size never
// depends on the text, so no layout work follows either.
#include <QString>
#include <QWidget>

class TLiveMemo : public QWidget {
    Q_OBJECT
public:
    explicit TLiveMemo(QWidget* parent = nullptr, int width = 56);
    const QString& text() const { return text_; }
    void setText(const QString& text);
    // Which side of the box the text keeps to; readings keep right.
    void setAlignment(Qt::Alignment a);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_;
    Qt::Alignment align_ = Qt::AlignRight | Qt::AlignVCenter;
};
