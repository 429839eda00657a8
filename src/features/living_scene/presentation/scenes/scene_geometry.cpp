#include "features/living_scene/presentation/scenes/scene_geometry.h"

#include "features/living_scene/presentation/scenes/scene_shapes.h"
#include "features/living_scene/presentation/scenes/svg_path_data.h"
#include "utils/log.h"

#include <QPolygonF>
#include <QTransform>

#include <optional>
#include <unordered_map>

namespace {

// Flattening happens in magnified coordinates, where Qt's tolerance is a fraction of a
// device pixel, so the contours hold at up to four pixels per design unit.
constexpr double kSceneContourMagnification = 4;

struct SceneGeometryEntry
{
    QPainterPath path;
    std::optional<QRectF> bounds;
};

// A node-based map: an entry never moves, so the references handed out stay valid.
using SceneGeometryEntries = std::unordered_map<QString, SceneGeometryEntry>;

SceneGeometryEntries &sceneGeometryEntries()
{
    static SceneGeometryEntries entries;
    return entries;
}

// The entries by the text buffer last looked up with them. Painters pass the same literal
// every frame, so this finds it without hashing a kilobyte of text; the text is still
// compared, so a buffer freed and reused for other text only costs the full lookup. Only an
// accelerator: forgetting it loses nothing.
using SceneGeometryByBuffer = std::unordered_map<const QChar *, SceneGeometryEntries::value_type *>;
constexpr std::size_t kSceneGeometryBuffersKept = 4096;

SceneGeometryByBuffer &sceneGeometryByBuffer()
{
    static SceneGeometryByBuffer buffers;
    return buffers;
}

std::unordered_map<const ShapeList *, QRectF> &sceneGeometryUnions()
{
    static std::unordered_map<const ShapeList *, QRectF> unions;
    return unions;
}

SceneGeometryEntry &sceneGeometryEntry(const QString &data)
{
    auto &buffers = sceneGeometryByBuffer();
    const auto known = buffers.find(data.constData());
    if (known != buffers.end() && known->second->first == data) {
        return known->second->second;
    }
    auto &entries = sceneGeometryEntries();
    auto found = entries.find(data);
    if (found == entries.end()) {
        QPainterPath path;
        // Scene artwork is drawn nonzero, as SVG fills; a QPainterPath starts odd-even.
        path.setFillRule(Qt::WindingFill);
        const SvgPathDataParse parse = appendSvgPathData(data, path);
        if (!parse.ok) {
            debugPrint(
                QStringLiteral("[LivingScene] bad path data at %1 of %2: %3").arg(parse.errorOffset).arg(data.size()).arg(data.left(60)));
        }
        // The key is a copy of its own: a string over someone else's buffer (fromRawData)
        // must not change under the map.
        found = entries.emplace(QString(data.constData(), data.size()), SceneGeometryEntry{std::move(path), std::nullopt}).first;
    }
    if (buffers.size() >= kSceneGeometryBuffersKept) {
        buffers.clear();
    }
    buffers[data.constData()] = &*found;
    return found->second;
}

} // namespace

const QPainterPath &SceneGeometry::path(const QString &data)
{
    return sceneGeometryEntry(data).path;
}

QRectF SceneGeometry::bounds(const QString &data)
{
    SceneGeometryEntry &entry = sceneGeometryEntry(data);
    if (!entry.bounds) {
        entry.bounds = entry.path.boundingRect();
    }
    return *entry.bounds;
}

std::vector<PolylineContour> SceneGeometry::metrics(const QString &data)
{
    return contoursOf(path(data));
}

QRectF SceneGeometry::unionOf(const ShapeList &shapes)
{
    auto &unions = sceneGeometryUnions();
    const auto found = unions.find(&shapes);
    if (found != unions.end()) {
        return found->second;
    }
    Q_ASSERT(!shapes.empty());
    if (shapes.empty()) {
        return {};
    }
    QRectF all = shapes.front()->bounds();
    for (std::size_t i = 1; i < shapes.size(); ++i) {
        const QRectF more = shapes[i]->bounds();
        all.setLeft(std::min(all.left(), more.left()));
        all.setTop(std::min(all.top(), more.top()));
        all.setRight(std::max(all.right(), more.right()));
        all.setBottom(std::max(all.bottom(), more.bottom()));
    }
    unions.emplace(&shapes, all);
    return all;
}

std::vector<PolylineContour> contoursOf(const QPainterPath &path)
{
    std::vector<PolylineContour> contours;
    const QList<QPolygonF> polygons = path.toSubpathPolygons(QTransform::fromScale(kSceneContourMagnification, kSceneContourMagnification));
    contours.reserve(std::size_t(polygons.size()));
    for (const QPolygonF &polygon : polygons) {
        std::vector<QPointF> points;
        points.reserve(std::size_t(polygon.size()));
        for (const QPointF &point : polygon) {
            points.push_back(point / kSceneContourMagnification);
        }
        PolylineContour contour(std::move(points), polygon.isClosed());
        if (contour.length() > 0) {
            contours.push_back(std::move(contour));
        }
    }
    return contours;
}
