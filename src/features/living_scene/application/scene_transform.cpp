/*
 * Fits the design frame into a view and tells, in design units, how much of the view lies beyond
 * it. The scale is set before the offsets, which are built from it; the margins and the viewport
 * divide by it to get back from pixels.
 */
#include "features/living_scene/application/scene_transform.h"

#include <QHash>

#include <algorithm>

namespace {

// 332 design units fill this share of the view's height.
constexpr double kSceneHeightShare = 0.36;
constexpr double kSceneHeightUnits = 332;

} // namespace

SceneTransform SceneTransform::fit(QSizeF size, double lift)
{
    SceneTransform transform;
    transform.size = size;
    transform.lift = lift;
    if (size.width() > 0 && size.height() > 0) {
        // The tighter limit wins: a view of 1000 by 830 gets min(2.33, 0.9) = 0.9, so with lift 0
        // dx is 306.5 and dy is -8.8.
        transform.scale = std::min(size.width() / kDesignWidth, kSceneHeightShare * size.height() / kSceneHeightUnits);
        transform.dx = (size.width() - kDesignWidth * transform.scale) / 2;
        transform.dy = size.height() - kDesignHeight * transform.scale + lift * transform.scale;
    }
    return transform;
}

double SceneTransform::extendRight() const
{
    return (size.width() - dx - kDesignWidth * scale) / scale;
}

double SceneTransform::extendBottom() const
{
    // After a fit to a view with area this quotient is -lift, so a positive lift gives 0.
    return std::max(0.0, (size.height() - dy - kDesignHeight * scale) / scale);
}

QRectF SceneTransform::designViewport() const
{
    return QRectF(QPointF(-dx / scale, -dy / scale), QPointF(kDesignWidth + extendRight(), kDesignHeight + extendBottom()));
}

std::size_t qHash(const SceneTransform &transform, std::size_t seed) noexcept
{
    return qHashMulti(seed, transform.size.width(), transform.size.height(), transform.scale, transform.dx, transform.dy, transform.lift);
}
