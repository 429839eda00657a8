#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/application/scene_colors.h"
#include "features/living_scene/presentation/scenes/scene_geometry.h"
#include "features/living_scene/presentation/scenes/sky_gradients.h"
#include "features/living_scene/presentation/scenes/sky_painters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Paints `draw` in design units, `scale` pixels per unit, onto a transparent image of the
// design frame.
QImage skyPaintersGrab(double scale, const std::function<void(QPainter &)> &draw)
{
    QImage image(int(430 * scale), int(932 * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    draw(painter);
    return image;
}

bool skyPaintersBlank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) {
                return false;
            }
        }
    }
    return true;
}

SceneFrame skyPaintersFrame(bool animate, double time)
{
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(430, 932), 0);
    frame.background = kDefaultScenePlain;
    frame.animate = animate;
    frame.time = animate ? time : 0;
    return frame;
}

} // namespace

TEST(SkyPainters, TheFirstBirdStartsItsCrossingAtItsPhase)
{
    // At t = 0 the bird of delay −4 and period 38 is 4/38 of the way along its 520 units.
    constexpr double scale = 4;
    const QImage image = skyPaintersGrab(scale, [](QPainter &painter) { paintBirds(painter, skyPaintersFrame(true, 0), nullptr, 1); });
    const double left = 520.0 * 4 / 38 - 40;
    // Only the first bird flies in rows 476..490.
    int firstInked = image.width();
    for (int y = int(476 * scale); y < int(490 * scale); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                firstInked = std::min(firstInked, x);
            }
        }
    }
    // The wing starts 1 unit into its box, with a round cap of half its 1.5 width.
    EXPECT_NEAR(firstInked / scale, left + 1 - 0.75, 0.35);
    EXPECT_GT(qAlpha(image.pixel(int((left + 1) * scale), int((478 + 2) * scale))), 0) << "the wing's tip";
}

TEST(SkyPainters, StillFramesRestAndLeaveOutWhatOnlyMoves)
{
    const LinearSpec rays = raysGradient();
    const RadialSpec halo = sunHaloGradient(215, 118);
    const RadialSpec disc = sunDiscGradient(215);
    const std::vector<RadialSpec> mist = mistGradients(0.9, 0.45);
    const auto everything = [&](const SceneFrame &frame) {
        return skyPaintersGrab(1, [&](QPainter &painter) {
            paintRays(painter, frame, rays, nullptr, 1);
            paintSun(painter, frame, disc, nullptr, halo, 1, -40);
            paintMistBands(painter, frame, mist, 1);
            paintBirds(painter, frame, nullptr, 1);
            paintMotes(painter, frame, 1);
        });
    };
    const QImage still = everything(skyPaintersFrame(false, 0));
    SceneFrame lateStill = skyPaintersFrame(false, 0);
    lateStill.time = 13.3;
    EXPECT_EQ(everything(lateStill), still) << "a still frame ignores the clock";

    const auto moving = [&](double time, const std::function<void(QPainter &, const SceneFrame &)> &draw) {
        const SceneFrame frame = skyPaintersFrame(true, time);
        return skyPaintersGrab(1, [&](QPainter &painter) { draw(painter, frame); });
    };
    const auto stillOf = [&](const std::function<void(QPainter &, const SceneFrame &)> &draw) {
        const SceneFrame frame = skyPaintersFrame(false, 0);
        return skyPaintersGrab(1, [&](QPainter &painter) { draw(painter, frame); });
    };
    // Each moving pose differs from the still one: the sun breathes, the rays sway, the
    // mist drifts; birds and motes exist only in motion.
    const auto sun = [&](QPainter &p, const SceneFrame &f) { paintSun(p, f, disc, nullptr, halo, 1, 0); };
    const auto fan = [&](QPainter &p, const SceneFrame &f) { paintRays(p, f, rays, nullptr, 1); };
    const auto bands = [&](QPainter &p, const SceneFrame &f) { paintMistBands(p, f, mist, 1); };
    const auto birds = [&](QPainter &p, const SceneFrame &f) { paintBirds(p, f, nullptr, 1); };
    const auto motes = [&](QPainter &p, const SceneFrame &f) { paintMotes(p, f, 0); };
    EXPECT_NE(moving(3.5, sun), stillOf(sun));
    EXPECT_EQ(moving(0, sun), stillOf(sun)) << "the pulse is 1 at t = 0";
    EXPECT_NE(moving(0, fan), stillOf(fan)) << "leaning 2.5° left";
    EXPECT_NE(moving(10, fan), stillOf(fan)) << "leaning 2.5° right";
    EXPECT_EQ(moving(5, fan), stillOf(fan)) << "upright half way";
    EXPECT_NE(moving(5, bands), stillOf(bands));
    EXPECT_TRUE(skyPaintersBlank(stillOf(birds)));
    EXPECT_TRUE(skyPaintersBlank(stillOf(motes)));
    EXPECT_FALSE(skyPaintersBlank(moving(2, birds)));
    EXPECT_FALSE(skyPaintersBlank(moving(2, motes)));
    EXPECT_TRUE(skyPaintersBlank(moving(2, [](QPainter &p, const SceneFrame &f) { paintBirds(p, f, nullptr, 0); })));
}

TEST(SkyPainters, TheRaysCopiedFromTheirPictureLandWhereTheirWedgesFilledDirectlyDo)
{
    // Over an opaque sky, at ratio 1 and 2, upright and swaying, the picture at a
    // fractional offset too: the same pixels, up to the rounding of blending the wedges
    // into the picture first (the apex, where several wedges share a pixel).
    const LinearSpec rays = raysGradient();
    for (const double scale : {1.0, 2.0}) {
        for (const double offset : {0.0, 0.37}) {
            for (const double time : {0.0, 3.3, 12.9}) {
                SCOPED_TRACE(testing::Message() << "scale " << scale << ", offset " << offset << ", time " << time);
                const SceneFrame frame = skyPaintersFrame(true, time);
                const auto over = [&](const std::function<void(QPainter &)> &draw) {
                    return skyPaintersGrab(scale, [&](QPainter &painter) {
                        painter.fillRect(QRectF(0, 0, 430, 932), QColor(70, 96, 150));
                        painter.translate(offset, offset);
                        draw(painter);
                    });
                };
                const QImage copied = over([&](QPainter &painter) { paintRays(painter, frame, rays, nullptr, 0.8, 230); });
                const QImage direct = over([&](QPainter &painter) {
                    painter.translate(230 - kRayApexX, 0);
                    painter.translate(kRayApexX, kRayApexY);
                    painter.rotate(5 * bounce(time, 20) - 2.5);
                    painter.translate(-kRayApexX, -kRayApexY);
                    for (const QString &wedge : rayWedges()) {
                        painter.fillPath(SceneGeometry::path(wedge), rays.build(0.8));
                    }
                });
                int worst = 0;
                int differing = 0;
                int inked = 0;
                for (int y = 0; y < direct.height(); ++y) {
                    for (int x = 0; x < direct.width(); ++x) {
                        const QRgb a = copied.pixel(x, y);
                        const QRgb b = direct.pixel(x, y);
                        inked += b != qRgb(70, 96, 150) ? 1 : 0;
                        if (a != b) {
                            ++differing;
                            worst = std::max(
                                {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                        }
                    }
                }
                EXPECT_GT(inked, 1000 * scale * scale);
                EXPECT_LE(worst, 2);
                EXPECT_LT(differing, inked / 100);
            }
        }
    }
}

TEST(SkyPainters, OpacityZeroSkipsGlowAndRaysButNotTheSun)
{
    const RadialSpec warm = warmGlowGradient(215, 330, Color::rgb(0xFCDDA2), 0.95, Color::rgb(0xFAE5BC), 0.5, kDefaultScenePlain);
    const LinearSpec rays = raysGradient();
    const RadialSpec halo = sunHaloGradient(215, 118);
    const RadialSpec disc = sunDiscGradient(215);
    const QImage image = skyPaintersGrab(1, [&](QPainter &painter) {
        const SceneFrame frame = skyPaintersFrame(true, 1);
        paintWarmGlow(painter, frame, warm, nullptr, 0);
        paintRays(painter, frame, rays, nullptr, 0);
        paintSun(painter, frame, disc, nullptr, halo, 0, 0);
    });
    EXPECT_TRUE(skyPaintersBlank(image));
    EXPECT_EQ(warm.builtKey(), -1) << "the glow is not even built";
    EXPECT_EQ(rays.builtKey(), -1);
    EXPECT_EQ(halo.builtKey(), GradientSpec::cacheKey(0, false)) << "the sun still draws, fully transparent";
    EXPECT_EQ(disc.builtKey(), GradientSpec::cacheKey(0, false));

    // Without a disc only the halo is drawn.
    const RadialSpec bareDisc = sunDiscGradient(215);
    skyPaintersGrab(1, [&](QPainter &painter) {
        paintSun(painter, skyPaintersFrame(false, 0), bareDisc, nullptr, halo, 1, 0, SunPlacement{.haloRadius = 150, .withDisc = false});
    });
    EXPECT_EQ(bareDisc.builtKey(), -1);
}

TEST(SkyPainters, SkyAndHazeFillTheWholeViewport)
{
    // A wide view shows design space left and right of the frame and above it.
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(1400, 900), 0);
    frame.animate = false;
    const Color plain = Color::rgb(0x204060);
    const LinearSpec sky = LinearSpec::vertical({plain, plain}, {0, 1}, 0, 932);
    const LinearSpec haze = LinearSpec::vertical({Color::rgb(0xFF0000), Color::rgb(0xFF0000)}, {0, 1}, 570, 720);
    QImage image(1400, 900, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        frame.transform.applyTo(painter);
        paintSky(painter, frame, sky);
        paintHaze(painter, frame, haze);
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(1399, 0), QPoint(0, 899), QPoint(1399, 899)}) {
        EXPECT_EQ(image.pixel(corner), qRgb(0x20, 0x40, 0x60)) << corner.x() << "," << corner.y();
    }
    const int hazeRow = int(frame.transform.dy + 640 * frame.transform.scale);
    EXPECT_EQ(image.pixel(0, hazeRow), qRgb(0xFF, 0, 0)) << "the haze runs to the view's left edge";
    EXPECT_EQ(image.pixel(1399, hazeRow), qRgb(0xFF, 0, 0));
}

namespace {

struct SkyPictureLook
{
    QSize view;
    double ratio;
    Color plain;
    double warmOpacity;
    // A lifted frame's viewport runs on below the view.
    double lift = 0;
};

// One frame of the sky and warm glow of `look` on a view's image already holding a loud
// colour, painted through `picture`, or directly when it is null.
QImage skyPictureFrame(const SkyPictureLook &look, SkyPicture *picture)
{
    const LinearSpec sky = skyGradient(look.plain, {Color::rgb(0x9DB8D8), Color::rgb(0xC8D6E2), Color::rgb(0xE9DCC3)}, Color::rgb(0xF4D9A8));
    const RadialSpec warm = warmGlowGradient(215, 330, Color::rgb(0xFCDDA2), 0.95, Color::rgb(0xFAE5BC), 0.5, look.plain);
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(look.view), look.lift);
    frame.background = look.plain;
    frame.time = 2;
    QImage image((QSizeF(look.view) * look.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(look.ratio);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    frame.transform.applyTo(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    if (picture) {
        picture->paint(painter, frame, sky, &warm, nullptr, look.warmOpacity);
    } else {
        paintSky(painter, frame, sky);
        paintWarmGlow(painter, frame, warm, nullptr, look.warmOpacity);
    }
    return image;
}

} // namespace

TEST(SkyPainters, TheKeptSkyPictureIsTheSkyPaintedDirectlyAndIsRebuiltWhenItsLookChanges)
{
    // Each look after the first changes one thing: the lift, the size, the pixel ratio,
    // the colour behind the scene (the palette's plain) and the glow's opacity.
    const std::vector<SkyPictureLook> looks{
        {QSize(1400, 900), 2, kDefaultScenePlain, 0.92, 60},
        {QSize(1400, 900), 2, kDefaultScenePlain, 0.92},
        {QSize(430, 932), 2, kDefaultScenePlain, 0.92},
        {QSize(430, 932), 1, kDefaultScenePlain, 0.92},
        {QSize(430, 932), 1, Color::rgb(0x1B2233), 0.92},
        {QSize(430, 932), 1, Color::rgb(0x1B2233), 0.4},
        {QSize(1400, 900), 1, Color::rgb(0x1B2233), 0},
    };
    SkyPicture picture;
    int builds = 0;
    for (const SkyPictureLook &look : looks) {
        SCOPED_TRACE(testing::Message() << look.view.width() << "x" << look.view.height() << " at " << look.ratio << ", glow "
                                        << look.warmOpacity);
        const QImage direct = skyPictureFrame(look, nullptr);
        // The first frame of a look is painted directly, the second builds its picture and
        // the third copies it: each the same pixels, covering the loud colour beneath.
        for (int frame = 0; frame < 3; ++frame) {
            SCOPED_TRACE(testing::Message() << "frame " << frame);
            const QImage kept = skyPictureFrame(look, &picture);
            EXPECT_EQ(kept, direct);
            EXPECT_EQ(picture.holdsPicture(), frame > 0);
            EXPECT_EQ(picture.builds(), builds + (frame > 0 ? 1 : 0));
        }
        EXPECT_NE(direct.pixel(0, 0), qRgb(255, 0, 255));
        ++builds;
    }
}

TEST(SkyPainters, ASkyThatLetsTheBackgroundThroughIsNotKept)
{
    // A translucent sky blends with what is beneath it, which a kept picture would not.
    const LinearSpec sky = LinearSpec::vertical({Color::argb(0x80204060), Color::argb(0x80204060)}, {0, 1}, 0, 932);
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(430, 932), 0);
    SkyPicture picture;
    for (int i = 0; i < 3; ++i) {
        const QImage image = skyPaintersGrab(1, [&](QPainter &painter) { picture.paint(painter, frame, sky); });
        EXPECT_EQ(qAlpha(image.pixel(10, 10)), 0x80);
    }
    EXPECT_FALSE(picture.holdsPicture());
    EXPECT_EQ(picture.builds(), 0);
}

TEST(SkyPainters, TheWarmGlowFilledAroundItsCircleIsTheGlowFilledOverTheWholeView)
{
    // Beyond its radius the glow is transparent: filling only the square around it leaves
    // the pixels of filling the view, at either ratio, wide or tall, faded or not, up to
    // one step of a channel where the gradient's rounding falls otherwise.
    const RadialSpec warm = warmGlowGradient(215, 330, Color::rgb(0xFCDDA2), 0.95, Color::rgb(0xFAE5BC), 0.5, kDefaultScenePlain);
    const FadedColors faded(0.12);
    for (const QSize view : {QSize(1400, 900), QSize(430, 932), QSize(700, 500)}) {
        for (const double ratio : {1.0, 2.0}) {
            for (const FadedColors *fade : {static_cast<const FadedColors *>(nullptr), &faded}) {
                SCOPED_TRACE(testing::Message() << view.width() << "x" << view.height() << " at " << ratio << (fade ? ", faded" : ""));
                SceneFrame frame;
                frame.transform = SceneTransform::fit(QSizeF(view), 0);
                const auto grab = [&](const std::function<void(QPainter &)> &glow) {
                    QImage image((QSizeF(view) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(ratio);
                    image.fill(QColor(70, 96, 150));
                    QPainter painter(&image);
                    frame.transform.applyTo(painter);
                    painter.setRenderHint(QPainter::Antialiasing);
                    glow(painter);
                    return image;
                };
                const QImage bounded = grab([&](QPainter &painter) { paintWarmGlow(painter, frame, warm, fade, 0.7); });
                const QImage whole
                    = grab([&](QPainter &painter) { painter.fillRect(frame.transform.designViewport(), warm.build(0.7, fade)); });
                int worst = 0;
                int differing = 0;
                for (int y = 0; y < whole.height(); ++y) {
                    for (int x = 0; x < whole.width(); ++x) {
                        const QRgb a = bounded.pixel(x, y);
                        const QRgb b = whole.pixel(x, y);
                        if (a != b) {
                            ++differing;
                            worst = std::max(
                                {worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                        }
                    }
                }
                // Up to the rounding of the gradient stepped along a row from another start.
                EXPECT_LE(worst, 1);
                EXPECT_LT(differing, whole.width() * whole.height() / 200);
                EXPECT_NE(bounded.pixel(bounded.width() / 2, int(bounded.height() * 0.66)), qRgb(70, 96, 150));
            }
        }
    }
}
