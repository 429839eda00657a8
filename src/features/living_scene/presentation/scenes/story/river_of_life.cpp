/*
 * Strokes three dashed white lines down the river, placing the dashes from the frame's time alone.
 * `paintRiverGlints` takes each line's pattern from a static table and its measured contours from
 * a second static array, then hands both to `strokeDashes` with a phase and a pen. Both statics
 * are filled on first use and kept for the rest of the run.
 */
#include "features/living_scene/presentation/scenes/story/river_of_life.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/dash_pattern.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/stroke_dashes.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct Glint
{
    QString path;
    DashPattern pattern;
};

const std::array<Glint, 3> &glints()
{
    static const std::array<Glint, 3> table{{
        {QStringLiteral("M215.0,654.0 C214.8,661.7 213.5,682.3 214.0,700.0 C214.5,717.7 218.3,738.3 218.0,760.0 C217.7,781.7 "
                        "212.3,799.3 212.0,830.0 C211.7,860.7 215.3,925.0 216.0,944.0"),
            {{1.5, 17, 4, 26, 2, 31}, 81.5, 6.0, 0.85}},
        {QStringLiteral("M215.0,654.0 C214.5,661.7 212.1,682.3 211.8,700.0 C211.4,717.7 214.3,738.3 212.9,760.0 C211.5,781.7 "
                        "205.3,799.3 203.5,830.0 C201.7,860.7 202.3,925.0 202.0,944.0"),
            {{3, 23, 1.5, 19, 5, 34}, 81.5, 7.4, 0.85}},
        {QStringLiteral("M215.0,654.0 C215.2,661.7 214.7,682.3 215.9,700.0 C217.1,717.7 221.8,738.3 222.4,760.0 C222.9,781.7 "
                        "218.3,799.3 219.3,830.0 C220.2,860.7 226.5,925.0 228.0,944.0"),
            {{1.5, 17, 4, 26, 2, 31}, 81.5, 5.2, 0.85}},
    }};
    return table;
}

// Measured once: the glints are stroked every frame.
const std::vector<PolylineContour> &glintContours(std::size_t i)
{
    // One entry per table row, in the same order, because the painter uses one index for both; a
    // new glint has to be added here as well.
    static const std::array<std::vector<PolylineContour>, 3> contours{
        SceneGeometry::metrics(glints()[0].path), SceneGeometry::metrics(glints()[1].path), SceneGeometry::metrics(glints()[2].path)};
    return contours[i];
}

} // namespace

void paintRiverGlints(QPainter &painter, const SceneFrame &frame, double strength)
{
    // Written as a negation so that a NaN strength is turned away too, which `strength <= 0` would
    // let through.
    if (!(strength > 0)) {
        return;
    }
    for (std::size_t i = 0; i < glints().size(); ++i) {
        const DashPattern &pattern = glints()[i].pattern;
        // A cycle phase of 0.5 shifts the dashes by half of `travel`.
        const double phase = frame.animate ? pattern.travel * cyclePhase(pattern.period, frame.time) : 0;
        QColor white(Qt::white);
        // The clamp keeps alpha within the 0 to 1 that `setAlphaF` accepts, even for a strength
        // above 1.
        white.setAlphaF(float(std::clamp(pattern.opacity * strength, 0.0, 1.0)));
        const QPen pen(white, 1.2, Qt::SolidLine, Qt::RoundCap);
        for (const PolylineContour &contour : glintContours(i)) {
            strokeDashes(painter, contour, pattern, pen, phase);
        }
    }
}
