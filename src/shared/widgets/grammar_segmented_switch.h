#pragma once

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class AnimationController;
class TickerProvider;

// One segment of a GrammarSegmentedSwitch: an equal share of the row, 44 high (all of it
// takes taps), with a 34-high pill of radius 9 filled with the primary colour while
// selected (fading over 160 ms), the label in the colour legible on it, else secondary. A screen reader reads it as a
// button with its label and selected state.
class GrammarSegment : public QAbstractButton
{
    Q_OBJECT

public:
    GrammarSegment(const QString &label, bool selected, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    bool m_selected;
    AnimationController *m_fill;
};

// Equal segments on a rounded, bordered panel of the surface colour, one per label in the
// order given. A tap anywhere in a segment calls the action with its index; the switch
// shows the selection it is given (setSelectedIndex) and keeps none of its own.
class GrammarSegmentedSwitch : public QWidget
{
    Q_OBJECT

public:
    GrammarSegmentedSwitch(QStringList labels, int selected, std::function<void(int index)> onChanged, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    QList<GrammarSegment *> segments() const { return m_segments; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<GrammarSegment *> m_segments;
    int m_selected;
};
