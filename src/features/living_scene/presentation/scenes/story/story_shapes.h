#pragma once

// The story scenes' drawable pieces and their growing plants. They belong to the story
// scenes; the recipe and region scenes' sprout painter draws them too.

#include "features/living_scene/presentation/scenes/scene_shapes.h"

#include <QPointF>

// A filled circle.
class Circ final : public Shape
{
public:
    Circ(Color color, double x, double y, double radius);

    QRectF bounds() const override;
    // Fills with `brush` and leaves the painter's pen off and its brush set.
    void paint(QPainter &painter, const QBrush &brush) const override;

private:
    QPointF m_center;
    double m_radius;
};

// A filled oval.
class Ellip final : public Shape
{
public:
    Ellip(Color color, double x, double y, double radiusX, double radiusY);

    QRectF bounds() const override;
    // Fills with `brush` and leaves the painter's pen off and its brush set.
    void paint(QPainter &painter, const QBrush &brush) const override;

private:
    QPointF m_center;
    double m_radiusX;
    double m_radiusY;
};

// A path of SVG path data stroked with round caps and joins; the brush given to `paint`
// strokes it instead of filling.
class StrokePath final : public Shape
{
public:
    StrokePath(Color color, QString data, double width);

    const QString &d() const { return m_data; }
    double width() const { return m_width; }
    QRectF bounds() const override;
    void paint(QPainter &painter, const QBrush &brush) const override;

private:
    QString m_data;
    double m_width;
    mutable const QPainterPath *m_path = nullptr;
};

// A plant: its shapes in paint order, growing `start` seconds after the beat that brings
// it. Sprouts are constants of their tables: the union of their shapes is kept by the
// list's address for the run.
struct Sprout
{
    double start = 0;
    ShapeList shapes;

    // The bottom centre of the union of its shapes: the point it grows up from.
    QPointF origin() const;
};
