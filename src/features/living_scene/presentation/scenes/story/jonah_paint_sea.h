#pragma once

// The glow layer of Jonah's storm: three bands of waves, far to near, with the ship riding
// between the middle and the near band. The wave heights follow the storm, quantised to
// 25 levels so that each band keeps at most 25 shapes for the run.

#include "features/living_scene/application/scene_frame.h"
#include "features/living_scene/application/story/jonah_timeline.h"
#include "utils/polyline_contour.h"

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <vector>

class JonahShaders;
class QPainter;

// A band's shape at one wave height: its crest flattened towards the crest's midline by the
// height's factor, the water below it down to y 1500 (so an extended bottom is always
// covered), and the crest line that carries the foam, measured once.
struct BandGeometry
{
    BandGeometry(const std::vector<QPointF> &points, double midline, double factor);

    QPainterPath fill;
    // The same water in two pieces that overlap by a unit, as it is painted: the strip
    // between the crest and a little below its lowest point, and the rectangle under it.
    QPainterPath crest;
    QRectF below;
    QPainterPath foam;
    std::vector<PolylineContour> foamMetrics;
};

// The points of a crest's path data: tokens split on single spaces, each a command letter
// followed by "x,y".
std::vector<QPointF> parseCrest(const QString &data);

// The kept shape of band `band` (0 far .. 2 near) at wave height `amplitude`
// (`crestAmplitude`), made on first use of its level.
const BandGeometry &bandGeometry(std::size_t band, double amplitude);
// How many band shapes have been made in this run: never more than 75.
int bandGeometriesBuilt();

void paintJonahSea(QPainter &painter, const JonahShaders &shaders, const JonahValues &values, const SceneFrame &frame);

// The ship at (292, 694), heaving and rolling with the storm (at rest mid-heave when the
// frame stands still), its lantern glowing.
void paintShip(QPainter &painter, const JonahShaders &shaders, const SceneFrame &frame, double storm);
