#pragma once

#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_frame.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTransform>

#include <array>
#include <optional>
#include <span>

class FadedColors;
class QPainter;

// The shared painters of a living scene's sky and air. Each draws in design units of the
// 430 × 932 frame on a painter the caller has moved there (`applySceneTransform`), with
// the caller's gradients and strengths; when the frame does not animate each shows its
// still pose. They hold no state: a gradient keeps its last brush itself.

// One ambient bird, flying left to right across the frame once per period.
struct Bird
{
    double y;
    double width;
    double height;
    double period;
    double delay;
};

// One drifting mist band: an ellipse centred at (x, y) that slides ±26 units, eased.
struct MistBand
{
    double x;
    double y;
    double halfWidth;
    double halfHeight;
    double period;
    bool reverse;
};

// One light mote, rising 150 units per cycle from its place.
struct Mote
{
    double x;
    double y;
    double size;
    double period;
    double delay;
};

inline constexpr std::array<Bird, 4> kAmbientBirds{{
    {478, 16, 9, 38, -4},
    {506, 13, 7, 46, -21},
    {534, 14, 8, 34, -13},
    {560, 11, 6, 52, -33},
}};

inline constexpr std::array<MistBand, 4> kMistBands{{
    {140, 650, 210, 15, 22, false},
    {300, 708, 230, 18, 30, true},
    {110, 796, 250, 22, 26, false},
    {330, 874, 220, 20, 34, true},
}};

// In painting order.
inline constexpr std::array<Mote, 16> kLightMotes{{
    {28, 700, 3, 10, -1},
    {64, 760, 4, 13, -7},
    {98, 640, 3, 9, -3},
    {126, 820, 5, 14, -11},
    {158, 700, 3, 11, -5},
    {190, 860, 4, 12, -2},
    {224, 660, 3, 10, -8},
    {252, 780, 4, 15, -4},
    {284, 720, 5, 12, -10},
    {318, 880, 3, 9, -6},
    {346, 650, 4, 13, -12},
    {378, 800, 3, 11, -9},
    {404, 740, 4, 14, -3},
    {44, 900, 3, 10, -7},
    {210, 900, 4, 12, -1},
    {360, 690, 3, 11, -5},
}};

// The apex every ray wedge starts from; `paintRays` moves it to its pivot.
inline constexpr double kRayApexX = 215;
inline constexpr double kRayApexY = 592;

// The six ray wedges, path data with their apex at (215, 592).
const std::array<QString, 6> &rayWedges();
// A bird's wing stroke in its 16 × 9 box.
const QString &birdWingPath();

// Where the sun stands and what of it is drawn.
struct SunPlacement
{
    double centerX = 215;
    double haloRadius = 118;
    bool withDisc = true;
};

// Fills the design viewport (wide or tall views show no bare edge) with the sky at full
// opacity, never faded.
void paintSky(QPainter &painter, const SceneFrame &frame, const LinearSpec &sky);

// The warm glow over the design viewport (filled only where it inks); nothing at opacity
// 0 or less.
void paintWarmGlow(QPainter &painter, const SceneFrame &frame, const RadialSpec &warm, const FadedColors *faded, double opacity);

// The sky and, optionally, the warm glow over it, as paintSky and paintWarmGlow paint them,
// kept as one opaque picture of the device pixels they fill and copied in one go. Both fill
// the whole view with gradients on every frame yet stand still once the scene has settled
// (a HiDPI frame's two full-view gradient fills were a large part of its time). The
// picture is keyed by the brushes (the palette, the colour behind the scene, the glow's
// opacity and faded colours), the painter's device transform (size and pixel ratio) and
// render hints: a frame whose key differs from the last frame's is painted directly (while
// the light changes, every frame would build a picture it copies once), and a key held for
// a second frame builds the picture, which covers the view (not what a lifted frame's
// viewport holds below it). Painted directly, with nothing kept, where the
// painter is no raster one, blends otherwise, turns the scene, the sky is not opaque or
// the viewport does not land on whole device pixels. The owning scene keeps one per view
// that paints it; UI thread only.
class SkyPicture
{
public:
    // `warm` null, or an opacity of 0 or less, paints the sky alone.
    void paint(QPainter &painter, const SceneFrame &frame, const LinearSpec &sky, const RadialSpec *warm = nullptr,
        const FadedColors *faded = nullptr, double warmOpacity = 0);
    // How many pictures were painted, and whether one is kept.
    int builds() const { return m_builds; }
    bool holdsPicture() const { return !m_picture.isNull(); }

private:
    struct Key
    {
        QBrush sky;
        QBrush warm;
        QTransform device;
        QRect pixels;
        QPainter::RenderHints hints;
        friend bool operator==(const Key &, const Key &) = default;
    };

    std::optional<Key> m_key;
    QImage m_picture;
    int m_builds = 0;
};

// The sun at (centerX, 650) moved down by `lift`: its halo breathes by up to 7 % every 7 s
// while the frame animates, its disc of radius 33 does not. Drawn at any opacity, 0 too.
void paintSun(QPainter &painter, const SceneFrame &frame, const RadialSpec &disc, const FadedColors *faded, const RadialSpec &halo,
    double opacity, double lift, const SunPlacement &placement = {});

// The fan of six wedges from (pivotX, 592), rocking between −2.5° and +2.5° over 20 s
// while the frame animates; nothing at opacity 0 or less.
void paintRays(QPainter &painter, const SceneFrame &frame, const LinearSpec &rays, const FadedColors *faded, double opacity,
    double pivotX = kRayApexX);

// The horizon haze: the band y 570..720 across the design viewport, at full opacity.
void paintHaze(QPainter &painter, const SceneFrame &frame, const LinearSpec &haze);

// The four mist bands of `kMistBands`, the i-th painted with the i-th spec at the opacity
// (never faded), each drifting while the frame animates.
void paintMistBands(QPainter &painter, const SceneFrame &frame, std::span<const RadialSpec> mist, double opacity);

// The four birds, flapping in unison; only while the frame animates and the strength is
// above 0.
void paintBirds(QPainter &painter, const SceneFrame &frame, const FadedColors *faded, double strength);

// The sixteen rising motes, white at warmth 0 and gold at 1; only while the frame animates.
void paintMotes(QPainter &painter, const SceneFrame &frame, double warmth);
