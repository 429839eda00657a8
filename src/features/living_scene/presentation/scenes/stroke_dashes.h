#pragma once

#include "features/living_scene/application/dash_pattern.h"
#include "utils/polyline_contour.h"

class QPainter;
class QPen;

// Strokes one contour with the dashes of `pattern` shifted `phase` design units along it
// (see forEachDash), one path per drawn dash, each beginning with a move to its start.
// Callers take the phase as travel × the cycle phase of (period, frame time), 0 when the
// frame does not animate, give the pen's colour the alpha opacity × their own strength,
// and call it once per contour of a path.
void strokeDashes(QPainter &painter, const PolylineContour &contour, const DashPattern &pattern, const QPen &pen, double phase);
