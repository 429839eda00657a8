#pragma once

#include "features/study/application/analysis/interpretive_weight.h"

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>

// The senses radar of a W × H box: a grid of four rings and four axes (up, right, down,
// left, y pointing down) around the centre, the polygon of the first four rows' shares and
// where each axis label is anchored. Nothing at all when the radius is not positive.
struct SensesRadarGeometry
{
    static constexpr int kAxes = 4;
    static constexpr double kLabelWidth = 110;

    QPointF centre;
    double radius = 0; // min(W, H) / 2 − 44
    QList<double> rings; // 0.25, 0.5, 0.75 and 1 R
    QList<QLineF> axes;
    QList<QPointF> points; // the polygon, with data only
    struct Label
    {
        int axis = 0;
        QString text; // one or two lines
        QPointF anchor; // C + (cos θ, sin θ) × (R + 8)
    };
    QList<Label> labels;

    bool isEmpty() const { return radius <= 0; }
};

// The angle of axis `index`: −π/2, 0, π/2, π.
double sensesRadarAngle(int index);

SensesRadarGeometry sensesRadarGeometry(QSizeF box, const QList<InterpretiveRow> &rows, bool hasData);

// Where a label of `size` goes for its axis in a radar of `box`: right of the right anchor,
// left of the left, above the top one and below the bottom one, centred across the axis;
// a label that would run past the box's left or right edge is moved in by as much, so a
// box about as wide as it is high never cuts its side labels.
QPointF sensesRadarLabelTopLeft(int axis, QPointF anchor, QSizeF size, QSizeF box);

// Whether the radar must repaint: the has-data flag, the row count or a share changed.
bool sensesRadarChanged(const QList<InterpretiveRow> &before, bool hadData, const QList<InterpretiveRow> &after, bool hasData);
