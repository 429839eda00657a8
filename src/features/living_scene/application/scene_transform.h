#pragma once

#include <QHashFunctions>
#include <QRectF>
#include <QSizeF>

#include <cstddef>

// The placement of a living scene's design frame, 430 units wide and 932 tall, in a view
// of any size: the frame is scaled so that 332 design units fill 36 % of the view's height
// (never wider than the view), centred across and stood on the view's bottom edge, pushed
// down by `lift` design units.
struct SceneTransform
{
    static constexpr double kDesignWidth = 430;
    static constexpr double kDesignHeight = 932;

    // The view's size in pixels.
    QSizeF size;
    // Pixels per design unit.
    double scale = 1;
    // Pixel position of design (0, 0).
    double dx = 0;
    double dy = 0;
    // Design units of the frame's bottom that lie below the view's bottom edge.
    double lift = 0;

    // A view without area (zero or negative width or height) gets scale 1 and no offsets.
    static SceneTransform fit(QSizeF size, double lift);

    // Moves a canvas (anything with `translate` and `scale`, a QPainter) into design units.
    template<typename Canvas>
    void applyTo(Canvas &canvas) const
    {
        canvas.translate(dx, dy);
        canvas.scale(scale, scale);
    }

    // Design units visible right of x 430 (the margin left of x 0 is the same); negative
    // when the view is narrower than the frame.
    double extendRight() const;
    // Design units visible below y 932, never negative.
    double extendBottom() const;
    // The part of design space the view shows: what skies and washes fill so that wide or
    // tall views show no bare edge.
    QRectF designViewport() const;

    friend bool operator==(const SceneTransform &, const SceneTransform &) = default;
};

std::size_t qHash(const SceneTransform &transform, std::size_t seed = 0) noexcept;
