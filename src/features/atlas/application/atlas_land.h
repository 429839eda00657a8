#pragma once

#include "utils/json.h"

#include <QList>

#include <limits>
#include <span>
#include <vector>

// One coastline, lake outline or river line: longitude, latitude, longitude, latitude, ...
// packed as 32-bit floats, with bounds computed once so that the map skips outlines out of
// view without reading their points.
class AtlasShape
{
public:
    // The bounds come from the stored 32-bit values over complete pairs only: a trailing odd
    // value stays in `points` but is not a point. Without a complete pair west and south are
    // +infinity and east and north −infinity, so every bounds test rejects the shape.
    static AtlasShape of(std::span<const double> numbers);
    // Each element must be a JSON number (integers too); anything else throws JsonDecodeError.
    static AtlasShape fromJson(const Json &numbers);

    const std::vector<float> &points() const { return m_points; }
    double west() const { return m_west; }
    double south() const { return m_south; }
    double east() const { return m_east; }
    double north() const { return m_north; }

    // No points, bounds that reject it.
    AtlasShape() = default;

private:
    void computeBounds();

    std::vector<float> m_points;
    double m_west = std::numeric_limits<double>::infinity();
    double m_south = std::numeric_limits<double>::infinity();
    double m_east = -std::numeric_limits<double>::infinity();
    double m_north = -std::numeric_limits<double>::infinity();
};

// The land, lakes and rivers of "assets/insights/atlas_land.json".
struct AtlasLand
{
    QList<AtlasShape> land;
    QList<AtlasShape> lakes;
    QList<AtlasShape> rivers;
    QList<AtlasShape> majorRivers;

    // Each of "land", "lakes", "rivers" and "majorRivers" is a list of number lists, empty
    // when missing or null; any other shape throws JsonDecodeError.
    static AtlasLand fromJson(const Json &object);
};
