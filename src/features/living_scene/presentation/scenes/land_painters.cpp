/*
 * Paints the land of a scene in design units: ridges filled from a cached gradient, a structure
 * chosen by terrain, and plants scaled by their growth. Day or night colours are picked per shape,
 * and shapes that must reach the view's sides take their limits from the frame's transform. Plants
 * go straight to the painter at full opacity; below that they pass through a transient image that
 * is laid down once. An atomic counter shared by the process records those images.
 */
#include "features/living_scene/presentation/scenes/land_painters.h"

#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/recipe_shaders.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "theme/color_conversion.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include <array>
#include <atomic>
#include <cmath>

namespace {

// Lower edge of the side bands beside a ridge, in design units, before the view's extra depth is
// added.
constexpr double kLandBottom = 932;
// A group layer reaches this far past its plants, so that strokes and antialiased edges
// are not cut.
constexpr double kSproutLayerMargin = 8;

std::atomic<std::size_t> landSproutLayerCount{0};

// The view's left and right edges in design units, one unit beyond.
double landLeftEdge(const SceneTransform &transform)
{
    // Inverts the horizontal mapping at device x 0: with dx 100 and scale 2 the visible edge is
    // -50, and the extra unit gives -51.
    return -transform.dx / transform.scale - 1;
}

double landRightEdge(const SceneTransform &transform)
{
    return SceneTransform::kDesignWidth + transform.extendRight() + 1;
}

QColor landColour(bool night, std::uint32_t day, std::uint32_t nightColour)
{
    return QColor::fromRgba(night ? nightColour : day);
}

void landPaintWall(QPainter &painter, bool night, double left, double right)
{
    // The gradient is vertical and in design units, so the wall and its towers share one shading.
    // It pads above 598, which gives the tower tips at 596 the first colour.
    QLinearGradient body(0, 598, 0, 650);
    body.setColorAt(0, landColour(night, 0xFFF6E7BD, 0xFF6B6047));
    body.setColorAt(1, landColour(night, 0xFFEAD196, 0xFF4E4533));
    const QBrush brush(body);
    painter.fillRect(QRectF(QPointF(left, 616), QPointF(right, 650)), brush);
    // Static, so the outline is looked up on the first call and reused by later paints.
    static const QPainterPath &towers = SceneGeometry::path(QStringLiteral("M41,650 L41,604 L52,596 L63,604 L63,650 Z "
                                                                           "M137,650 L137,604 L148,596 L159,604 L159,650 Z "
                                                                           "M271,650 L271,604 L282,596 L293,604 L293,650 Z "
                                                                           "M367,650 L367,604 L378,596 L389,604 L389,650 Z"));
    painter.fillPath(towers, brush);
    static const QPainterPath &gates = SceneGeometry::path(QStringLiteral("M89,650 L89,634 A11,11 0 0 1 111,634 L111,650 Z "
                                                                          "M198,650 L198,628 A17,17 0 0 1 232,628 L232,650 Z "
                                                                          "M319,650 L319,634 A11,11 0 0 1 341,634 L341,650 Z"));
    // Painted after the wall, in an opaque colour, so the arches read as openings.
    painter.fillPath(gates, landColour(night, 0xFFFFFCF1, 0xFF2A2E38));
    static constexpr std::array<std::uint32_t, 12> blocks{0xFFCFE3D4, 0xFFA9BEDF, 0xFFD9D6E8, 0xFFA8D5B5, 0xFFE6C1B1, 0xFFE3A99B,
        0xFFE6DE9D, 0xFFB9DED9, 0xFFEDD48E, 0xFFB8D8B0, 0xFFE7B98F, 0xFFCDB6DD};
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        QColor colour = QColor::fromRgba(blocks[i]);
        if (night) {
            colour.setAlphaF(0.45f);
        }
        // Twelve blocks share 430 units, a pitch of about 35.83; at 34.8 wide they leave roughly
        // one unit between neighbours. Block 1 starts at 36.33, and the last ends at 429.47,
        // inside the frame.
        const double x = 430.0 * double(i) / 12 + 0.5;
        painter.fillRect(QRectF(x, 650, 34.8, 8), colour);
    }
}

void landPaintRuins(QPainter &painter, bool night)
{
    const QColor stone = landColour(night, 0xFFCDC1AE, 0xFF55504A);
    const QColor shadow = landColour(night, 0xFFB0A38E, 0xFF3B3733);
    struct RuinWall
    {
        double x, w, h;
    };
    // Left edge, width and height of a wall standing on y 656.
    static constexpr std::array<RuinWall, 5> walls{{{20, 54, 46}, {98, 30, 28}, {176, 70, 58}, {272, 40, 34}, {340, 62, 50}}};
    painter.setPen(Qt::NoPen);
    for (const RuinWall &wall : walls) {
        const double x = wall.x;
        const double w = wall.w;
        // The jagged top is measured down from here. For the first wall this is 610, and its top
        // runs through (20, 618), (36.2, 610), (49.7, 620), (63.2, 614) and (74, 624).
        const double t = 656 - wall.h;
        QPainterPath broken;
        broken.moveTo(x, 656);
        broken.lineTo(x, t + 8);
        broken.lineTo(x + 0.3 * w, t);
        broken.lineTo(x + 0.55 * w, t + 10);
        broken.lineTo(x + 0.8 * w, t + 4);
        broken.lineTo(x + w, t + 14);
        broken.lineTo(x + w, 656);
        broken.closeSubpath();
        painter.fillPath(broken, stone);
        // Starts at the height of the right corner, so the shaded strip stays inside the broken
        // outline, which only rises to the left of that corner here.
        painter.fillRect(QRectF(QPointF(x + w - 6, t + 14), QPointF(x + w, 656)), shadow);
        // The ellipse uses the painter's brush and pen, unlike the fills above, hence the pen
        // switched off before the loop. The caller's save and restore undo both.
        painter.setBrush(shadow);
        painter.drawEllipse(QRectF(QPointF(x + w + 6, 648), QPointF(x + w + 20, 656)));
    }
}

void landPaintTemple(QPainter &painter, bool night)
{
    const QColor stone = landColour(night, 0xFFF1E8CF, 0xFF6A6553);
    const QColor shade = landColour(night, 0xFFD8CCA8, 0xFF4A4636);
    painter.fillRect(QRectF(QPointF(110, 646), QPointF(320, 656)), stone);
    for (int i = 0; i < 6; ++i) {
        // Columns stand 37 apart, from 122 to 307, so the last ends at 317 within the base's 110
        // to 320.
        const double c = 122 + 37 * i;
        painter.fillRect(QRectF(QPointF(c, 604), QPointF(c + 10, 646)), stone);
        painter.fillRect(QRectF(QPointF(c + 7, 604), QPointF(c + 10, 646)), shade);
        // The capital reaches one unit below the column's top, so no seam shows between them.
        painter.fillRect(QRectF(QPointF(c - 2, 600), QPointF(c + 12, 605)), stone);
    }
    painter.fillRect(QRectF(QPointF(114, 592), QPointF(316, 600)), stone);
    QPainterPath pediment;
    pediment.moveTo(110, 592);
    pediment.lineTo(215, 566);
    pediment.lineTo(320, 592);
    pediment.closeSubpath();
    painter.fillPath(pediment, stone);
    // The inner triangle is inset from the pediment, 3 units at the foot and 6 at the apex, which
    // leaves a stone rim.
    QPainterPath tympanum;
    tympanum.moveTo(126, 589);
    tympanum.lineTo(215, 572);
    tympanum.lineTo(304, 589);
    tympanum.closeSubpath();
    painter.fillPath(tympanum, shade);
}

void landPaintWater(QPainter &painter, bool night, double top, double left, double right)
{
    QLinearGradient water(0, top, 0, 720);
    water.setColorAt(0, landColour(night, 0xFFDDE9EC, 0xFF2B3E4C));
    water.setColorAt(1, landColour(night, 0xFFB3CFD7, 0xFF16232D));
    painter.fillRect(QRectF(QPointF(left, top), QPointF(right, 720)), water);
    QColor line(Qt::white);
    line.setAlphaF(night ? 0.12f : 0.55f);
    painter.setPen(QPen(line, 1));
    // A line one unit wide centred half a unit down covers exactly the first unit of water.
    painter.drawLine(QPointF(left, top + 0.5), QPointF(right, top + 0.5));
}

void landPaintSproutGroup(
    QPainter &painter, std::span<const Sprout> sprouts, std::span<const double> growths, const FadedColors *faded, std::size_t skipShapes)
{
    QBrush paint(Qt::SolidPattern);
    for (std::size_t i = 0; i < sprouts.size(); ++i) {
        const Sprout &sprout = sprouts[i];
        // A sprout without a growth value counts as not grown and is skipped, so a short list is
        // allowed.
        const double growth = i < growths.size() ? growths[i] : 0;
        if (growth <= 0 || sprout.shapes.empty()) {
            continue;
        }
        const QPointF origin = sprout.origin();
        painter.save();
        painter.translate(origin);
        painter.scale(growth, growth);
        // Together with the two calls before it, this scales about the origin: the origin itself
        // stays put, and at growth 0.5 a point 10 units from it lands 5 away.
        painter.translate(-origin);
        for (std::size_t s = skipShapes; s < sprout.shapes.size(); ++s) {
            const Shape &shape = *sprout.shapes[s];
            paint.setColor(toQColor(faded ? faded->of(shape.color()) : shape.color()));
            shape.paint(painter, paint);
        }
        painter.restore();
    }
}

// The union of every sprout's shapes, grown by the layer's margin.
QRectF landSproutGroupBounds(std::span<const Sprout> sprouts)
{
    // Measured from the shapes at full size, whatever the growth, with shapes that the painting
    // skips still counted.
    QRectF all;
    for (const Sprout &sprout : sprouts) {
        if (!sprout.shapes.empty()) {
            all = all.isNull() ? SceneGeometry::unionOf(sprout.shapes) : all.united(SceneGeometry::unionOf(sprout.shapes));
        }
    }
    return all.adjusted(-kSproutLayerMargin, -kSproutLayerMargin, kSproutLayerMargin, kSproutLayerMargin);
}

} // namespace

void paintRidge(
    QPainter &painter, const SceneFrame &frame, const Ridge &ridge, const LinearSpec &gradient, double opacity, const FadedColors *faded)
{
    if (opacity <= 0) {
        return;
    }
    // The reference points into the gradient's own cache, and building the same gradient with
    // another key replaces it. It must be used up before any such build.
    const QBrush &brush = gradient.build(opacity, faded);
    painter.fillPath(SceneGeometry::path(ridge.path), brush);
    const SceneTransform &transform = frame.transform;
    const double bottom = kLandBottom + transform.extendBottom();
    if (transform.dx / transform.scale > 0) {
        // The same brush continues here because its gradient lies in design coordinates, so the
        // shading runs on from the ridge.
        painter.fillRect(QRectF(QPointF(landLeftEdge(transform), ridge.leftY), QPointF(0, bottom)), brush);
    }
    if (transform.extendRight() > 0) {
        painter.fillRect(QRectF(QPointF(SceneTransform::kDesignWidth, ridge.rightY), QPointF(landRightEdge(transform), bottom)), brush);
    }
}

void paintTerrainStructure(QPainter &painter, const RecipeShaders &shaders, const SceneFrame &frame)
{
    const bool night = shaders.isNight();
    const double left = landLeftEdge(frame.transform);
    const double right = landRightEdge(frame.transform);
    // The structure painters change pen and brush freely; this pair keeps those changes from the
    // caller.
    painter.save();
    switch (shaders.terrain().structure) {
    case TerrainStructure::wall:
        landPaintWall(painter, night, left, right);
        break;
    case TerrainStructure::ruins:
        landPaintRuins(painter, night);
        break;
    case TerrainStructure::temple:
        landPaintTemple(painter, night);
        break;
    case TerrainStructure::sea:
        landPaintWater(painter, night, 646, left, right);
        break;
    case TerrainStructure::lake:
        landPaintWater(painter, night, 664, 40, 390);
        break;
    // Nothing is drawn for these. With no default case, compilers that check enum switches can
    // report a newly added structure.
    case TerrainStructure::mountains:
    case TerrainStructure::none:
        break;
    }
    painter.restore();
}

void paintSprouts(QPainter &painter, std::span<const Sprout> sprouts, std::span<const double> growths, const FadedColors *faded,
    double opacity, std::size_t skipShapes)
{
    if (opacity <= 0) {
        return;
    }
    // Full opacity needs no grouping, so the cost of an image is avoided.
    if (opacity >= 1) {
        landPaintSproutGroup(painter, sprouts, growths, faded, skipShapes);
        return;
    }
    paintGroupLayer(painter, landSproutGroupBounds(sprouts), opacity,
        [&](QPainter &group) { landPaintSproutGroup(group, sprouts, growths, faded, skipShapes); });
}

void paintGroupLayer(QPainter &painter, const QRectF &bounds, double opacity, const std::function<void(QPainter &)> &paint)
{
    // The painter cannot keep a layer of its own, so the group is drawn into a transient
    // image over its bounds in device pixels and laid down once at the opacity.
    const QTransform toDevice = painter.deviceTransform();
    // Rounded outwards to whole pixels, so partly covered edge pixels stay in the layer.
    const QRect area = toDevice.mapRect(bounds).toAlignedRect();
    if (area.isEmpty()) {
        return;
    }
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // This painter must end before the image is altered and drawn, hence the inner block. It
        // takes over render hints and transform, but not the outer pen, brush or opacity.
        QPainter group(&layer);
        group.setRenderHints(painter.renderHints());
        // The device mapping applies first, then the shift that puts the area's corner at the
        // image's (0, 0).
        group.setTransform(toDevice * QTransform::fromTranslate(-area.x(), -area.y()));
        paint(group);
    }
    ++landSproutLayerCount;
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    layer.setDevicePixelRatio(ratio);
    painter.save();
    painter.resetTransform();
    painter.setOpacity(painter.opacity() * opacity);
    // With the transform reset, positions are in logical pixels. At ratio 2 an area at (100, 40),
    // 300 pixels wide, is drawn at (50, 20), 150 wide, so layer pixels meet device pixels one to
    // one.
    painter.drawImage(QPointF(area.topLeft()) / ratio, layer);
    painter.restore();
}

// A running total that nothing here resets, so a caller measures one paint by the difference.
// Empty areas add nothing.
std::size_t sproutLayersOpened()
{
    return landSproutLayerCount.load();
}
