#pragma once

#include "utils/color.h"

#include <QList>
#include <QWidget>

class QPainter;

// The ring of a lexicon donut: a track, one arc per count in its colour clockwise from the
// top, and the rest of the total as a muted arc.
struct _DonutPainter
{
    QList<Color> colours;
    QList<int> counts;
    int total = 0;

    void paint(QPainter &painter, const QSizeF &size) const;
    bool operator==(const _DonutPainter &) const = default;
};

// A 150 × 150 ring chart of counts by colour out of a total, with a view in its centre.
class LexiconDonut : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSide = 150;

    LexiconDonut(QList<Color> colours, QList<int> counts, int total, QWidget *centre = nullptr, QWidget *parent = nullptr);

    const _DonutPainter &painter() const { return m_painter; }
    // Replacing any list or the total repaints the ring.
    void setData(QList<Color> colours, QList<int> counts, int total);
    QWidget *centre() const { return m_centre; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    _DonutPainter m_painter;
    QWidget *m_centre;
};
