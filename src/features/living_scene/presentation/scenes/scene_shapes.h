#pragma once

#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "utils/color.h"

#include <QBrush>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// A piece of a scene painter's artwork with its colour.
class Shape
{
public:
    virtual ~Shape() = default;

    Color color() const { return m_color; }
    virtual QRectF bounds() const = 0;
    // Draws the shape with `brush`: its own colour, a gradient, a faded colour.
    virtual void paint(QPainter &painter, const QBrush &brush) const = 0;

protected:
    explicit Shape(Color color)
        : m_color(color)
    { }

private:
    Color m_color;
};

// A filled path of SVG path data.
class FillPath final : public Shape
{
public:
    FillPath(QString data, Color color);

    const QString &d() const { return m_data; }
    QRectF bounds() const override;
    void paint(QPainter &painter, const QBrush &brush) const override;

private:
    const QPainterPath &path() const;

    QString m_data;
    // Looked up once: the geometry cache keeps the path for the run.
    mutable const QPainterPath *m_path = nullptr;
};
