/*
 * Paints a whole map frame in layers: the ground, then lettering, routes and pins. The ground is
 * sea, land, relief, lakes and rivers; `AtlasMapPainter::paint` takes it from a small store shared
 * by all painters when the same view was painted before, and draws it directly otherwise. The
 * layers above are placed and drawn anew on each paint, with pin positions worked out first
 * because the lettering has to know which areas they occupy. Texts are measured and drawn through
 * the same `AtlasText`, so a box found during placement fits the glyphs drawn into it.
 */
#include "features/atlas/presentation/widgets/atlas_map_painter.h"

#include "features/atlas/domain/atlas_routes.h"
#include "features/atlas/presentation/widgets/atlas_tile_decoder.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/text_run_cache.h"
#include "theme/color_conversion.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr double kAtlasHomelandHalo = 22.0;
constexpr double kAtlasHomelandHaloOpacity = 0.16;
constexpr double kAtlasApproximateRing = 1.6;
constexpr double kAtlasSelectedRing = 2.0;
constexpr double kAtlasSelectedRingGap = 4.5;
constexpr double kAtlasHaloGap = 1.5;
constexpr double kAtlasTagRadius = 7.0;

// Cut texts per font and width: elision measures, so it is done once.
QString atlasElided(const QString &text, const QFont &font, double maxWidth)
{
    static QHash<QString, QString> cut;
    // The separator keeps the parts apart: without it, width 12 with text "3a" and width 123 with
    // text "a" would share a key.
    const QString key = font.key() + QChar(0x1F) + QString::number(maxWidth) + QChar(0x1F) + text;
    auto it = cut.find(key);
    if (it == cut.end()) {
        // The size is tested before the insertion, so the store can reach 513 entries; the next
        // new text then empties it and starts over.
        if (cut.size() > 512) {
            cut.clear();
        }
        it = cut.insert(key, QFontMetricsF(font).elidedText(text, Qt::ElideRight, maxWidth));
    }
    return *it;
}

void atlasStroke(QPainter &painter, const QPainterPath &path, Color color, double width, Qt::PenCapStyle cap = Qt::FlatCap)
{
    QPen pen(toQColor(color), width, Qt::SolidLine, cap, Qt::RoundJoin);
    painter.strokePath(path, pen);
}

void atlasDisc(QPainter &painter, QPointF centre, double radius, Color color)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(color));
    painter.drawEllipse(centre, radius, radius);
}

void atlasRing(QPainter &painter, QPointF centre, double radius, double width, Color color)
{
    painter.setPen(QPen(toQColor(color), width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
}

void atlasTag(QPainter &painter, QSizeF size, const AtlasPlacedPin &group, const AtlasMapColors &colors, const QFont &base, bool above)
{
    // Cut to the allowed width first, since the tag's box is built from the size of the text as it
    // will be drawn.
    const AtlasText text = atlasText(group.shown().name, atlasFont(base, 11.5, 700), atlasTagTextMaxWidth(size.width()));
    const QRectF box = atlasTagBox(group.point, text.size, size.width(), above);
    // A pen of width 0 is cosmetic: one device pixel wide under any transform.
    painter.setPen(QPen(toQColor(colors.pinFill), 0));
    painter.setBrush(toQColor(colors.tagFill));
    painter.drawRoundedRect(box, kAtlasTagRadius, kAtlasTagRadius);
    text.draw(painter, box.topLeft() + QPointF(7, 4), colors.tagText);
}

} // namespace

void AtlasText::draw(QPainter &painter, QPointF topLeft, Color color) const
{
    // A default-made `AtlasText` has no runs and draws nothing.
    if (!runs || text.isEmpty()) {
        return;
    }
    const TextRun &run = runs->shaped(text);
    painter.setPen(toQColor(color));
    for (const QGlyphRun &glyphs : *run.glyphs) {
        painter.drawGlyphRun(topLeft, glyphs);
    }
}

AtlasText atlasText(const QString &text, const QFont &font, std::optional<double> maxWidth)
{
    AtlasText out;
    out.runs = TextRunCache::instance().forFont(font);
    out.text = text;
    double advance = out.runs->advance(text);
    // Texts that fit skip the elision and its store. A cut text is measured again, so `size`
    // describes what is drawn and not what was asked for; a negative limit counts as 0.
    if (maxWidth && advance > *maxWidth) {
        out.text = atlasElided(text, font, std::max(0.0, *maxWidth));
        advance = out.runs->advance(out.text);
    }
    out.size = QSizeF(advance, out.runs->ascent() + out.runs->descent());
    return out;
}

QFont atlasBaseFont()
{
    QFont base;
    base.setFamilies(QApplication::font().families());
    return base;
}

QFont atlasFont(const QFont &base, double px, int weight, bool italic, double letterSpacing)
{
    QFont font = fontPx(px, QFont::Weight(weight), base);
    font.setItalic(italic);
    if (letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return font;
}

QFont atlasRoleFont(const QFont &base, AtlasTextRole role)
{
    // There is no default label, so a compiler that checks switches can point out a role added
    // later. Mountains leave the switch for the shared font at the end.
    switch (role) {
    case AtlasTextRole::sea:
        return atlasFont(base, 10.0, 400, true, 0.6);
    case AtlasTextRole::river:
        return atlasFont(base, 9.0, 400, true);
    case AtlasTextRole::land:
        return atlasFont(base, 8.0, 600, false, 1.6);
    case AtlasTextRole::region:
        return atlasFont(base, 8.5, 700, false, 1.3);
    case AtlasTextRole::mountain:
        break;
    }
    return atlasFont(base, 9.0, 600);
}

AtlasTextMeasure atlasLetteringMeasure(const QFont &base)
{
    // Holds its own copy of the base font, so the returned function can outlive the caller's. It
    // uses the same role fonts as `paintAtlasLabels`; a different font here would make the placed
    // boxes miss the drawn text.
    return [base](const QString &text, AtlasTextRole role) { return atlasText(text, atlasRoleFont(base, role)).size; };
}

void paintAtlasPins(QPainter &painter, QSizeF size, const QList<AtlasPlacedPin> &groups, const AtlasMapColors &colors, const QFont &base)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The order of painting decides which of two overlapping groups lies on top, so it comes from
    // `atlasPinPaintOrder` and not from the list.
    for (qsizetype index : atlasPinPaintOrder(groups)) {
        const AtlasPlacedPin &group = groups[index];
        const AtlasPin &shown = group.shown();
        const bool selected = group.selected();
        const double r = selected ? kAtlasSelectedPinRadius : kAtlasPinRadius;
        Color fill = colors.pinFill;
        Color number = colors.pinText;
        if (shown.style == AtlasPinStyle::homeland) {
            fill = colors.homelandFill;
            number = colors.homelandText;
        } else if (shown.style == AtlasPinStyle::approximate) {
            fill = colors.landFill;
            number = colors.pinFill;
        }
        // Drawn before the pin's other parts, so the wide, faint disc stays beneath them.
        if (shown.style == AtlasPinStyle::homeland) {
            atlasDisc(painter, group.point, kAtlasHomelandHalo, colors.homelandFill.withOpacity(kAtlasHomelandHaloOpacity));
        }
        if (selected) {
            // An approximate pin is filled with the land's colour, which would hardly show as a
            // ring on land, so its ring takes the pin colour. The 2 pixel stroke covers r + 3.5 to
            // r + 5.5, leaving a 2 pixel gap outside the halo, which ends at r + 1.5.
            atlasRing(painter, group.point, r + kAtlasSelectedRingGap, kAtlasSelectedRing,
                shown.style == AtlasPinStyle::approximate ? colors.pinFill : fill);
        }
        atlasDisc(painter, group.point, r + kAtlasHaloGap, colors.halo);
        atlasDisc(painter, group.point, r, fill);
        if (shown.style == AtlasPinStyle::approximate) {
            // The stroke is centred on its radius, so moving it in by half its width makes it
            // cover r - 1.6 to r and keeps the pin's outer size unchanged.
            atlasRing(painter, group.point, r - kAtlasApproximateRing / 2, kAtlasApproximateRing, colors.pinFill);
        }
        // The plus sign tells that more pins share this spot than the one whose label is shown.
        const QString label = group.pins.size() >= 2 ? shown.label + QStringLiteral("+") : shown.label;
        const AtlasText text = atlasText(label, atlasFont(base, selected ? 10.5 : 9.0, 800));
        text.draw(painter, group.point - QPointF(text.size.width() / 2, text.size.height() / 2), number);
    }
    // The tag comes after all the pins so that none of them covers its text.
    if (const std::optional<qsizetype> tagged = atlasTaggedGroup(groups)) {
        atlasTag(painter, size, groups[*tagged], colors, base, atlasTagAbove(*tagged, groups));
    }
    painter.restore();
}

void paintAtlasLabels(QPainter &painter, QSizeF size, const AtlasView &view, const QList<QRectF> &occupied, const AtlasMapColors &colors,
    const QFont &base, const QList<AtlasLabel> &labels, const QList<AtlasMountain> &mountains, const QSet<QString> &pinNames,
    const QString &testament)
{
    // Placement receives the pins' rectangles and a measure for its texts, and returns finished
    // boxes; the loops below only draw at those positions.
    const AtlasLettering lettering = placeAtlasLettering(
        AtlasLetteringInput{size, view, occupied, labels, mountains, pinNames, testament}, atlasLetteringMeasure(base));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const AtlasPlacedLabel &label : lettering.labels) {
        // Sea and river lettering both fall through to the water colour.
        const Color color = label.role == AtlasTextRole::land ? colors.landLabel
            : label.role == AtlasTextRole::region             ? colors.regionLabel
                                                              : colors.waterLabel;
        atlasText(label.text, atlasRoleFont(base, label.role)).draw(painter, label.box.topLeft(), color);
    }
    const QFont mountainFont = atlasRoleFont(base, AtlasTextRole::mountain);
    for (const AtlasPlacedMountain &mountain : lettering.mountains) {
        const QPointF p = mountain.point;
        QPainterPath marker;
        // A triangle 10 pixels wide and 8 high around the point: at (100, 50) its corners are
        // (100, 45.5), (105, 53.5) and (95, 53.5).
        marker.moveTo(p.x(), p.y() - 4.5);
        marker.lineTo(p.x() + 5, p.y() + 3.5);
        marker.lineTo(p.x() - 5, p.y() + 3.5);
        marker.closeSubpath();
        painter.fillPath(marker, toQColor(colors.mountain));
        painter.strokePath(marker, QPen(toQColor(colors.landFill), 0.8));
        atlasText(mountain.name, mountainFont).draw(painter, mountain.nameBox.topLeft(), colors.mountain);
    }
    painter.restore();
}

void paintAtlasRoute(QPainter &painter, QSizeF size, const AtlasView &view, const AtlasRoute &route, const AtlasMapColors &colors)
{
    const AtlasRouteShape shape = atlasRouteShape(route, view, size);
    if (route.points.size() < 2) {
        return;
    }
    QPainterPath path(shape.start);
    for (const AtlasRouteLeg &leg : shape.legs) {
        // `atlasRouteShape` leaves out legs under 1 pixel, so a leg can begin slightly beyond the
        // end of the one before. The short line closes that gap and keeps the route one connected
        // path.
        if (path.currentPosition() != leg.from) {
            path.lineTo(leg.from);
        }
        path.quadTo(leg.control, leg.to);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const Color color = route.active ? colors.routeActive : colors.routeFaded;
    atlasStroke(painter, path, color, route.active ? 2.4 : 1.5, Qt::RoundCap);
    for (const AtlasChevron &chevron : shape.chevrons) {
        QPainterPath mark(chevron.a);
        mark.lineTo(chevron.tip);
        mark.lineTo(chevron.b);
        atlasStroke(painter, mark, colors.routeActive, 2.0, Qt::RoundCap);
    }
    painter.restore();
}

void paintAtlasRelief(
    QPainter &painter, QSizeF size, const AtlasView &view, const QList<AtlasReliefTile> &tiles, const QPainterPath &land, double opacity)
{
    // Written as a negated comparison so that an opacity that is not a number also ends here.
    if (tiles.isEmpty() || !(opacity > 0)) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipPath(land);
    // Soft light blends with the colours already there, so the land must be filled before the
    // relief is drawn.
    painter.setCompositionMode(QPainter::CompositionMode_SoftLight);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setOpacity(std::clamp(opacity, 0.0, 1.0));
    for (const AtlasReliefTile &tile : tiles) {
        const QImage *picture = atlasTilePicture(tile.image);
        // A tile without a usable picture is left out on its own; the others still draw.
        if (!picture) {
            continue;
        }
        const std::optional<QRectF> source = atlasReliefSource(picture->size(), tile.apron);
        if (!source) {
            continue;
        }
        const QPointF topLeft = view.project(AtlasLatLng{tile.north, tile.west}, size);
        // Latitude falls towards the south, so the side is subtracted from north and added to
        // west: north 35, west 30 and size 5 end at latitude 30, longitude 35.
        const QPointF bottomRight = view.project(AtlasLatLng{tile.north - tile.size, tile.west + tile.size}, size);
        painter.drawImage(QRectF(topLeft, bottomRight), *picture, *source);
    }
    painter.restore();
}

QPainterPath AtlasMapPainter::path(const QList<AtlasShape> &shapes, const AtlasView &view, QSizeF size, bool close)
{
    QPainterPath out;
    // With the odd-even rule a ring inside another ring becomes a hole when filled.
    out.setFillRule(Qt::OddEvenFill);
    const double west = view.west(size);
    const double north = view.north();
    const AtlasViewScale s = view.scale(size);
    const double east = west + size.width() / s.sx;
    const double south = north - size.height() / s.sy;
    for (const AtlasShape &shape : shapes) {
        // Shapes wholly outside the view are skipped before their points are read; one that just
        // touches an edge stays.
        if (shape.east() < west || shape.west() > east || shape.north() < south || shape.south() > north) {
            continue;
        }
        const std::vector<float> &points = shape.points();
        const size_t pairs = points.size() / 2;
        if (pairs == 0) {
            continue;
        }
        // Points are stored flat as longitude, latitude pairs. With west at 30 and 100 pixels per
        // degree, longitude 32.5 lands at x = 250; y is counted down from north.
        out.moveTo((points[0] - west) * s.sx, (north - points[1]) * s.sy);
        for (size_t i = 1; i < pairs; ++i) {
            out.lineTo((points[2 * i] - west) * s.sx, (north - points[2 * i + 1]) * s.sy);
        }
        // Rivers are passed with `close` false, since closing would draw a line from the mouth
        // back to the source.
        if (close) {
            out.closeSubpath();
        }
    }
    return out;
}

namespace {

// What the map's ground was painted from: the view, the land and tiles, the colours and
// where it lands on the device.
struct AtlasGroundKey
{
    double lat = 0;
    double lng = 0;
    double span = 0;
    const AtlasLand *land = nullptr;
    // Each tile's picture address, west, north, size and apron. A tile whose picture arrives later
    // therefore changes the key, and the ground is painted again with it.
    std::vector<std::tuple<const void *, double, double, double, int>> tiles;
    AtlasMapColors colors;
    QSizeF size;
    qreal ratio = 1;

    // Whatever `paintGround` reads must be compared here and filled in by `paint`; an input left
    // out would let an outdated picture be shown.
    bool operator==(const AtlasGroundKey &other) const
    {
        return lat == other.lat && lng == other.lng && span == other.span && land == other.land && tiles == other.tiles
            && colors == other.colors && size == other.size && ratio == other.ratio;
    }
};

struct AtlasGround
{
    AtlasGroundKey key;
    QPixmap picture;
};

// The grounds of the last few maps shown, the latest first, and the last one painted
// without a picture: a view painted twice is kept, one that pans past is not.
struct AtlasGrounds
{
    std::vector<AtlasGround> kept;
    std::optional<AtlasGroundKey> lastPainted;
};

AtlasGrounds &atlasGrounds()
{
    // One store serves all maps and has no lock, so painting has to stay on one thread.
    static AtlasGrounds grounds;
    return grounds;
}

constexpr std::size_t kKeptGrounds = 2;

} // namespace

void AtlasMapPainter::paintGround(QPainter &painter, QSizeF size) const
{
    // Comes first because a new pixmap starts with undefined content, and all later layers are
    // drawn over the sea.
    painter.fillRect(QRectF(QPointF(0, 0), size), toQColor(colors.sea));
    if (land) {
        const QPainterPath landPath = path(land->land, view, size);
        painter.fillPath(landPath, toQColor(colors.landFill));
        paintAtlasRelief(painter, size, view, tiles, landPath, colors.reliefOpacity);
        // The coast is stroked after the relief so that the shading does not tint the line.
        atlasStroke(painter, landPath, colors.coast, 0.8);
        const QPainterPath lakes = path(land->lakes, view, size);
        painter.fillPath(lakes, toQColor(colors.sea));
        atlasStroke(painter, lakes, colors.water, 0.8);
        // Scales the water colour's own alpha instead of replacing it: 255 gives an opacity of
        // 0.75, and 51 gives 0.15.
        atlasStroke(painter, path(land->rivers, view, size, false), colors.water.withOpacity(0.75 * colors.water.a / 255.0), 0.7);
        atlasStroke(painter, path(land->majorRivers, view, size, false), colors.water, 1.3);
    }
}

void AtlasMapPainter::paint(QPainter &painter, QSizeF size) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The ground (the land clipped under its relief, coasts and rivers) is most of a
    // frame, and a map repaints the same view for its pins, routes and lettering: the
    // second time a view is painted its ground is kept as a picture per view, land, tiles,
    // colours, size and pixel ratio. Only where the picture lands pixel for pixel.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QTransform world = painter.transform();
    // A shift must be a whole number of device pixels or the picture would be resampled: at ratio
    // 1.5 a shift of 2 gives 3 and passes, a shift of 1 gives 1.5 and fails. Opacity and blend
    // mode are checked because they act on one picture differently than on each layer in turn.
    const bool onPixels = world.type() <= QTransform::TxTranslate && world.dx() * ratio == std::round(world.dx() * ratio)
        && world.dy() * ratio == std::round(world.dy() * ratio) && painter.opacity() >= 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    bool drawn = false;
    if (onPixels) {
        AtlasGroundKey key{view.lat, view.lng, view.span, land.get(), {}, colors, size, ratio};
        for (const AtlasReliefTile &tile : tiles) {
            key.tiles.emplace_back(tile.image.get(), tile.west, tile.north, tile.size, tile.apron);
        }
        AtlasGrounds &grounds = atlasGrounds();
        auto found = std::find_if(grounds.kept.begin(), grounds.kept.end(), [&](const AtlasGround &ground) { return ground.key == key; });
        // The first paint of a view only records its key, the second builds the picture, and later
        // ones reuse it. During a glide the view changes from frame to frame, so no pictures are
        // built for views that are gone at once.
        if (found == grounds.kept.end() && grounds.lastPainted == key) {
            // Sized in device pixels, so 300 by 100 at ratio 2 becomes 600 by 200. Setting the
            // ratio on the picture lets `paintGround` keep working in the map's own units.
            QPixmap picture((size * ratio).toSize());
            picture.setDevicePixelRatio(ratio);
            QPainter drawing(&picture);
            drawing.setRenderHint(QPainter::Antialiasing, true);
            paintGround(drawing, size);
            // Painting ends before the picture is copied into the store, as a pixmap should not be
            // shared while a painter is active on it.
            drawing.end();
            grounds.kept.insert(grounds.kept.begin(), AtlasGround{key, picture});
            if (grounds.kept.size() > kKeptGrounds) {
                grounds.kept.pop_back();
            }
            // The insertion invalidated `found`, so it is set again to the new entry at the front.
            found = grounds.kept.begin();
        }
        if (found != grounds.kept.end()) {
            // Moves the used ground to the front and keeps the order of the rest, so [A, B]
            // becomes [B, A] when B is used and the one dropped next is the least recently used.
            std::rotate(grounds.kept.begin(), found, found + 1);
            painter.drawPixmap(QPointF(0, 0), grounds.kept.front().picture);
            drawn = true;
        } else {
            // The last use of `key`, which is why it can be moved.
            grounds.lastPainted = std::move(key);
        }
    }
    if (!drawn) {
        paintGround(painter, size);
    }
    const QList<AtlasPlacedPin> groups = placeAtlasPins(pins, view, size);
    QSet<QString> pinNames;
    for (const AtlasPin &pin : pins) {
        pinNames.insert(pin.name.toLower());
    }
    paintAtlasLabels(painter, size, view, atlasPinRects(groups), colors, base, labels, mountains, pinNames, testament);
    // Faded routes go in the first pass and active ones in the second, so an active route is never
    // crossed by a faded one.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AtlasRoute &route : routes) {
            if (route.active == (pass == 1)) {
                paintAtlasRoute(painter, size, view, route, colors);
            }
        }
    }
    paintAtlasPins(painter, size, groups, colors, base);
    painter.restore();
}

// Compares what the painter was given, not the canvas size. Land and tile pictures are compared by
// pointer, which avoids looking into their data.
bool AtlasMapPainter::shouldRepaint(const AtlasMapPainter &old) const
{
    const auto sameTiles = [&] {
        // Equal counts are needed before the loop can use one index for both lists.
        if (tiles.size() != old.tiles.size()) {
            return false;
        }
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            if (tiles[i].image != old.tiles[i].image) {
                return false;
            }
        }
        return true;
    };
    return old.view.lat != view.lat || old.view.lng != view.lng || old.view.span != view.span || old.land != land || old.pins != pins
        || old.routes != routes || !sameTiles() || old.labels != labels || old.mountains != mountains || !(old.colors == colors)
        || old.base != base || old.testament != testament;
}
