#pragma once

#include "features/lexicon/application/lexicon_view_state.h"
#include "shared/widgets/painted_pressable.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

// One segment of a LexiconSegmentedSwitch: its text centred, bold in the text colour on
// the surface colour while selected, secondary on nothing otherwise; tinted while pressed.
class LexiconSegment : public PaintedPressable
{
    Q_OBJECT

public:
    LexiconSegment(const QString &label, bool selected, bool compact, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    bool selected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    QString m_label;
    bool m_selected;
    bool m_compact;
};

// The lexicon's two-way switch, as wide as its labels, in an outlined box. A tap on a
// segment calls back with its index, whether or not it is the selected one; the switch
// shows the selection it is given and keeps none of its own.
class LexiconSegmentedSwitch : public QWidget
{
    Q_OBJECT

public:
    LexiconSegmentedSwitch(QStringList labels, int selected, std::function<void(int index)> onChanged, bool compact = false,
        QWidget *parent = nullptr);

    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selected; }
    QList<LexiconSegment *> segments() const { return m_segments; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<LexiconSegment *> m_segments;
    int m_selected;
};

// "Measure", then "Per 1,000" | "Raw".
class LexiconMeasureToggle : public QWidget
{
    Q_OBJECT

public:
    LexiconMeasureToggle(LexemeMeasure measure, std::function<void(LexemeMeasure)> onChanged, QWidget *parent = nullptr);

    LexiconSegmentedSwitch *segmentedSwitch() const { return m_switch; }

private:
    LexiconSegmentedSwitch *m_switch;
};

// "Chart" | "Table": true for the table.
class LexiconViewToggle : public LexiconSegmentedSwitch
{
    Q_OBJECT

public:
    LexiconViewToggle(bool table, std::function<void(bool table)> onChanged, QWidget *parent = nullptr);
};

// "Reader" | "Scholar"; compact only makes it smaller.
class LexiconDepthToggle : public LexiconSegmentedSwitch
{
    Q_OBJECT

public:
    LexiconDepthToggle(LexiconDepth depth, std::function<void(LexiconDepth)> onChanged, bool compact = false, QWidget *parent = nullptr);

    void setDepth(LexiconDepth depth);

    static QString labelOf(LexiconDepth depth);
};
