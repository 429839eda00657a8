/*
 * Turns lists of coordinate numbers into outlines with ready-made bounds. Both ways of building an
 * `AtlasShape` fill the point vector first and compute the bounds last, so a shape is never handed
 * out with points its bounds do not reflect. `AtlasLand::fromJson` builds its four lists from such
 * shapes.
 */
#include "features/atlas/application/atlas_land.h"

#include <cmath>
#include <limits>

AtlasShape AtlasShape::of(std::span<const double> numbers)
{
    AtlasShape shape;
    shape.m_points.reserve(numbers.size());
    for (const double number : numbers) {
        shape.m_points.push_back(float(number));
    }
    shape.computeBounds();
    return shape;
}

AtlasShape AtlasShape::fromJson(const Json &numbers)
{
    if (!numbers.is_array()) {
        throw JsonDecodeError(QStringLiteral("shape"), QStringLiteral("expected list"));
    }
    AtlasShape shape;
    shape.m_points.reserve(numbers.size());
    for (const Json &number : numbers) {
        shape.m_points.push_back(float(JsonRead::asNumber(number, "shape")));
    }
    shape.computeBounds();
    return shape;
}

void AtlasShape::computeBounds()
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // Starting inverted lets the first real coordinate replace both ends of its axis.
    m_west = kInfinity;
    m_south = kInfinity;
    m_east = -kInfinity;
    m_north = -kInfinity;
    const std::size_t pairs = m_points.size() / 2;
    for (std::size_t i = 0; i < pairs; ++i) {
        const double lng = m_points[2 * i];
        const double lat = m_points[2 * i + 1];
        // Each coordinate is tested on its own: a pair (NaN, 31) leaves west and east alone but
        // still widens south and north to take in 31.
        if (!std::isnan(lng)) {
            m_west = std::min(m_west, lng);
            m_east = std::max(m_east, lng);
        }
        if (!std::isnan(lat)) {
            m_south = std::min(m_south, lat);
            m_north = std::max(m_north, lat);
        }
    }
}

namespace {

QList<AtlasShape> atlasShapesOf(const Json &object, std::string_view key)
{
    QList<AtlasShape> shapes;
    // One list that is not a list of numbers throws here and fails the whole land file.
    if (const Json *list = JsonRead::optionalList(object, key)) {
        shapes.reserve(qsizetype(list->size()));
        for (const Json &numbers : *list) {
            shapes.append(AtlasShape::fromJson(numbers));
        }
    }
    return shapes;
}

} // namespace

AtlasLand AtlasLand::fromJson(const Json &value)
{
    const Json &object = JsonRead::requireObject(value, "atlas land");
    return AtlasLand{atlasShapesOf(object, "land"), atlasShapesOf(object, "lakes"), atlasShapesOf(object, "rivers"),
        atlasShapesOf(object, "majorRivers")};
}
