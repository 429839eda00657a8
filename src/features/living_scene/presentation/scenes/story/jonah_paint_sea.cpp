/*
 * Paints the moving sea and the ship on it. Each band's crest text is parsed once into points and
 * their midline; bandGeometry flattens those to the current wave height and keeps the result, so a
 * frame usually just looks shapes up. paintJonahSea then shifts the shapes by the frame's time and
 * calls paintShip between two bands. The kept shapes and their counter are plain statics without a
 * lock, so painting has to stay on one thread.
 */
#include "features/living_scene/presentation/scenes/story/jonah_paint_sea.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/dash_pattern.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/story/jonah_data.h"
#include "features/living_scene/presentation/scenes/story/jonah_shaders.h"
#include "features/living_scene/presentation/scenes/stroke_dashes.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <memory>
#include <span>

namespace {

constexpr Color kJonahFoamInk = Color::argb(0xFFB4C9D4);
constexpr Color kJonahShipInk = Color::argb(0xFF0B1116);
constexpr Color kJonahSailInk = Color::argb(0xFF3E4C56);
constexpr Color kJonahLanternLight = Color::argb(0xFFF6CF86);
// The water's fill reaches this far down whatever the view's height.
constexpr double kJonahBandFloor = 1500;
// The ship's place, and the point of the ship it rolls about.
constexpr double kJonahShipX = 292;
constexpr double kJonahShipY = 694;
constexpr double kJonahShipPivotY = 3.8;
constexpr double kJonahLanternX = -26;
constexpr double kJonahLanternY = -9;

int jonahBuilt = 0;

// Parsed on the first call and kept for the run, in the order of kJonahWaveBands, so a band's
// index fits here, in the baselines and in the kept shapes alike.
const std::array<std::vector<QPointF>, 3> &jonahCrests()
{
    static const std::array<std::vector<QPointF>, 3> crests{parseCrest(QString::fromLatin1(kJonahWaveBands[0].crest)),
        parseCrest(QString::fromLatin1(kJonahWaveBands[1].crest)), parseCrest(QString::fromLatin1(kJonahWaveBands[2].crest))};
    return crests;
}

// Halfway between the highest and the lowest point, not the average: heights 600, 610 and 640 give
// 620. Without points it returns 0, as there would be no element to dereference.
double jonahMidline(const std::vector<QPointF> &points)
{
    if (points.empty()) {
        return 0;
    }
    const auto [low, high] = std::minmax_element(points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    return (low->y() + high->y()) / 2;
}

const std::array<double, 3> &jonahBaselines()
{
    static const std::array<double, 3> baselines{
        jonahMidline(jonahCrests()[0]), jonahMidline(jonahCrests()[1]), jonahMidline(jonahCrests()[2])};
    return baselines;
}

const DashPattern &jonahFoamDashes()
{
    static const DashPattern pattern{{22, 6, 5, 12}, 0, 1, 1};
    return pattern;
}

// The ship's paths use its own coordinates, with y negative above the origin that paintShip moves
// into place; here two lines run from the masthead at (0, -52) down to either side.
const QString &jonahRigging()
{
    static const QString data = QStringLiteral("M0,-52 L-34,-4 M0,-52 L34,-4");
    return data;
}

const QString &jonahYard()
{
    static const QString data = QStringLiteral("M-17,-45 L19,-47");
    return data;
}

const QString &jonahSail()
{
    static const QString data = QStringLiteral("M-15,-43 C-4,-36 7,-31 17,-45 L15,-15 C5,-19 -5,-17 -15,-13 Z");
    return data;
}

const QString &jonahHull()
{
    static const QString data = QStringLiteral("M-36,-2 L36,-2 C32,8 24,13 0,14 C-24,13 -32,8 -36,-2 Z");
    return data;
}

} // namespace

// A factor of 1 keeps the crest as it is and 0 lays it flat on the midline. Without points all
// members stay empty.
BandGeometry::BandGeometry(const std::vector<QPointF> &points, double midline, double factor)
{
    if (points.empty()) {
        return;
    }
    fill.moveTo(points.front().x(), kJonahBandFloor);
    for (const QPointF &p : points) {
        // Only the height is scaled: with midline 620 and factor 0.5, a point at y 600 moves to
        // 610. Leaving x alone keeps the crest's repeat intact, which the drift relies on.
        const QPointF scaled(p.x(), midline + (p.y() - midline) * factor);
        fill.lineTo(scaled);
        // The foam is an open line through the crest points alone, so no foam is drawn down the
        // sides of the water.
        if (foam.elementCount() == 0) {
            foam.moveTo(scaled);
        } else {
            foam.lineTo(scaled);
        }
    }
    fill.lineTo(points.back().x(), kJonahBandFloor);
    fill.closeSubpath();
    // The water below the crest's lowest point is painted as a plain rectangle: the raster
    // engine fills a path down to y 1500 several times slower, the flatter the crest.
    double lowest = -1e9;
    for (const QPointF &p : points) {
        // y grows downwards, so the largest value is the lowest point.
        lowest = std::max(lowest, midline + (p.y() - midline) * factor);
    }
    crest.moveTo(points.front().x(), lowest + 2);
    for (int i = 0; i < foam.elementCount(); ++i) {
        crest.lineTo(foam.elementAt(i));
    }
    crest.lineTo(points.back().x(), lowest + 2);
    crest.closeSubpath();
    // With the lowest point at 610 the strip ends at 612 and the rectangle starts at 611; the
    // overlap keeps a seam from showing when the band sits at a fractional height.
    below = QRectF(QPointF(points.front().x(), lowest + 1), QPointF(points.back().x(), kJonahBandFloor));
    foamMetrics = contoursOf(foam);
}

std::vector<QPointF> parseCrest(const QString &data)
{
    // Read once per band for the run, but without a string per token: the Latin-1 bytes are
    // walked token by token and the numbers read in place.
    const QByteArray bytes = data.toLatin1();
    const char *at = bytes.constData();
    const char *const end = at + bytes.size();
    std::vector<QPointF> points;
    // One more than the number of spaces is the most tokens there can be, so the vector never has
    // to grow.
    points.reserve(std::size_t(bytes.count(' ')) + 1);
    while (at < end) {
        const char *tokenEnd = std::find(at, end, ' ');
        const char *comma = std::find(at, tokenEnd, ',');
        double x = 0;
        double y = 0;
        // The first character is skipped as the command letter, so "L5,610" gives (5, 610). A
        // token that is too short, has no comma or does not start with a number on either side is
        // left out without an error.
        if (tokenEnd - at >= 2 && comma != tokenEnd && std::from_chars(at + 1, comma, x).ec == std::errc()
            && std::from_chars(comma + 1, tokenEnd, y).ec == std::errc()) {
            points.emplace_back(x, y);
        }
        // Steps over the space, but not past the end after the last token. Two spaces in a row
        // give an empty token, which the length check drops.
        at = tokenEnd + (tokenEnd < end ? 1 : 0);
    }
    return points;
}

const BandGeometry &bandGeometry(std::size_t band, double amplitude)
{
    static std::array<std::map<int, std::unique_ptr<const BandGeometry>>, 3> geometry;
    Q_ASSERT(band < geometry.size());
    const int level = amplitudeLevel(amplitude);
    // Looking up a new level inserts an empty pointer, which the next step fills. Nothing is ever
    // erased, so the returned reference stays valid for the run.
    std::unique_ptr<const BandGeometry> &kept = geometry[band][level];
    if (!kept) {
        // The factor comes from the level, not from the amplitude passed in, so the kept shape
        // does not depend on which amplitude reached the level first.
        kept = std::make_unique<const BandGeometry>(jonahCrests()[band], jonahBaselines()[band], double(level) / kJonahAmplitudeLevels);
        ++jonahBuilt;
    }
    return *kept;
}

int bandGeometriesBuilt()
{
    return jonahBuilt;
}

void paintJonahSea(QPainter &painter, const JonahShaders &shaders, const JonahValues &values, const SceneFrame &frame)
{
    const double storm = values.storm;
    const double amplitude = crestAmplitude(storm);
    const SceneTransform &transform = frame.transform;
    // A band is 860 wide and drifts left by at most 430, so one copy covers the 430-wide frame.
    // Space to the left or right of the frame needs the copies on both sides.
    const bool tiled = transform.dx / transform.scale > 0 || transform.extendRight() > 0;
    static constexpr std::array<double, 3> kTiles{-kJonahBandTile, 0, kJonahBandTile};
    static constexpr std::array<double, 1> kSingle{0};
    const std::span<const double> tiles = tiled ? std::span<const double>(kTiles) : std::span<const double>(kSingle);

    painter.save();
    painter.setClipRect(transform.designViewport());
    for (std::size_t i = 0; i < kJonahWaveBands.size(); ++i) {
        if (i == kJonahShipBeforeBand) {
            paintShip(painter, shaders, frame, storm);
        }
        const WaveBand &band = kJonahWaveBands[i];
        const BandGeometry &g = bandGeometry(i, amplitude);
        // The jump from -430 back to 0 at the end of a cycle cannot be seen, because the crest
        // repeats after exactly that width.
        const double drift = frame.animate ? -kJonahCrestRepeat * cyclePhase(band.driftPeriod, frame.time) : 0;
        // As alternate goes from 0 to 1 the band moves from 5 units up to 6 down, scaled by the
        // wave height.
        const double bob = frame.animate ? (11 * alternate(band.bobPeriod, frame.time, band.bobDelay) - 5) * amplitude : 0;
        const QBrush &water = shaders.bands()[i].build(1.0);
        // The foam never vanishes with the storm: the factor is 0.15 at storm 0, 0.575 at 0.5 and
        // 1 at full storm.
        const QPen foam(toQColor(dim(kJonahFoamInk, band.foam * (0.85 * storm + 0.15))), 1.6, Qt::SolidLine, Qt::RoundCap);
        for (const double x0 : tiles) {
            painter.save();
            // The painter is moved rather than the shape, so the kept geometry is reused unchanged
            // and the gradient bobs with its water.
            painter.translate(x0 + drift, bob);
            painter.fillPath(g.crest, water);
            painter.fillRect(g.below, water);
            for (const PolylineContour &contour : g.foamMetrics) {
                strokeDashes(painter, contour, jonahFoamDashes(), foam, 0);
            }
            painter.restore();
        }
    }
    painter.restore();
}

void paintShip(QPainter &painter, const JonahShaders &shaders, const SceneFrame &frame, double storm)
{
    const double heave = frame.animate ? alternate(3.4, frame.time) : 0.5;
    const double glow = frame.animate ? 0.55 + 0.45 * alternate(2.2, frame.time) : 0.775;
    // In a calm the ship keeps 15 % of its motion.
    const double k = 0.15 + 0.85 * storm;
    static const QPainterPath &rigging = SceneGeometry::path(jonahRigging());
    static const QPainterPath &yard = SceneGeometry::path(jonahYard());
    static const QPainterPath &sail = SceneGeometry::path(jonahSail());
    static const QPainterPath &hull = SceneGeometry::path(jonahHull());
    const QColor ink = toQColor(kJonahShipInk);

    painter.save();
    // At full storm the ship moves from 4 units up to 5 down while it turns from -9 to 8 degrees.
    // Both use the same heave, so they stay in step; at rest, with heave 0.5, they come to 0.5 and
    // -0.5.
    painter.translate(kJonahShipX, kJonahShipY + (9 * heave - 4) * k);
    // Moving to the pivot, rotating and moving back makes the ship turn about the pivot instead of
    // its origin.
    painter.translate(0, kJonahShipPivotY);
    painter.rotate((17 * heave - 9) * k);
    painter.translate(0, -kJonahShipPivotY);

    painter.setPen(Qt::NoPen);
    // The lantern's halo goes down first, so that mast, sail and hull cover it; its small bright
    // core is drawn last, on top of everything.
    painter.setBrush(shaders.lantern().build(glow));
    painter.drawEllipse(QPointF(kJonahLanternX, kJonahLanternY), 12, 12);
    painter.strokePath(rigging, QPen(toQColor(dim(kJonahShipInk, 0.85)), 0.9));
    painter.fillRect(QRectF(QPointF(-1.6, -54), QPointF(1.6, -2)), ink);
    painter.strokePath(yard, QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.fillPath(sail, toQColor(kJonahSailInk));
    painter.fillPath(hull, ink);
    painter.setBrush(toQColor(kJonahLanternLight));
    painter.drawEllipse(QPointF(kJonahLanternX, kJonahLanternY), 2, 2);
    painter.restore();
}
