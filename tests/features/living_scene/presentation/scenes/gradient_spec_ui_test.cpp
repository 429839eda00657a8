#include "features/living_scene/application/gradient_spec.h"
#include "features/living_scene/application/scene_colors.h"

#include <gtest/gtest.h>

#include <QBrush>
#include <QGradient>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

QColor sceneGradientProbe(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

// How far a probed colour lies from red (0) to blue (1), by its blue channel.
double sceneGradientBlueShare(const QImage &image, int x, int y)
{
    return sceneGradientProbe(image, x, y).blueF();
}

} // namespace

TEST(GradientSpecBuild, KeepsTheBrushWhileTheKeyHolds)
{
    const LinearSpec spec = LinearSpec::vertical({Color::rgb(0xF3E9E3), Color::rgb(0xEEC7B2)}, {0, 1}, 0, 932);
    const QBrush *half = &spec.build(0.5);
    EXPECT_EQ(spec.builtKey(), 1000);
    EXPECT_EQ(&spec.build(0.5004), half) << "the same thousandth reuses the brush";
    EXPECT_EQ(spec.builtKey(), 1000);
    const QBrush *next = &spec.build(0.5006);
    EXPECT_NE(next, half);
    EXPECT_EQ(spec.builtKey(), 1002);

    const FadedColors faded(0.12);
    const QBrush *plain = &spec.build(1.0);
    const QBrush *washed = &spec.build(1.0, &faded);
    EXPECT_NE(washed, plain) << "faded colours build a brush of their own";
    EXPECT_EQ(spec.builtKey(), 2001);
    const QGradientStops stops = washed->gradient()->stops();
    ASSERT_EQ(stops.size(), 2);
    EXPECT_EQ(stops[0].second.rgba(), QColor::fromRgba(faded.of(Color::rgb(0xF3E9E3)).toArgb()).rgba());
    EXPECT_EQ(stops[1].second.rgba(), QColor::fromRgba(faded.of(Color::rgb(0xEEC7B2)).toArgb()).rgba());
}

TEST(GradientSpecBuild, ScalesAlphaAsAFraction)
{
    // 0x80 × 0.3 is 0.1506 of full alpha; rounded to a byte first it would be 0.1490.
    const LinearSpec spec = LinearSpec::vertical({Color::argb(0x80FFFFFF), Color::argb(0xFF000000)}, {0, 1}, 0, 10);
    const QGradientStops stops = spec.build(0.3).gradient()->stops();
    ASSERT_EQ(stops.size(), 2);
    EXPECT_NEAR(stops[0].second.alphaF(), 128.0 / 255 * 0.3, 1e-4);
    EXPECT_NEAR(stops[1].second.alphaF(), 0.3, 1e-4);
    EXPECT_EQ(spec.build(0.3).gradient()->spread(), QGradient::PadSpread);
}

TEST(GradientSpecBuild, PaintsLinearBandsWithHardStops)
{
    // Six stops, two of them at one position: the hard edge between red and blue holds.
    const Color red = Color::rgb(0xFF0000);
    const Color blue = Color::rgb(0x0000FF);
    const LinearSpec spec = LinearSpec::vertical({red, red, red, blue, blue, blue}, {0, 0.2, 0.5, 0.5, 0.8, 1}, 0, 100);
    QImage image(10, 100, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.fillRect(image.rect(), spec.build());
    }
    EXPECT_LT(sceneGradientBlueShare(image, 5, 2), 0.02);
    EXPECT_LT(sceneGradientBlueShare(image, 5, 48), 0.05);
    EXPECT_GT(sceneGradientBlueShare(image, 5, 52), 0.95);
    EXPECT_GT(sceneGradientBlueShare(image, 5, 97), 0.98);
}

TEST(GradientSpecBuild, AnEllipseGradientIsElliptical)
{
    // Red at the centre to blue at the edge of an ellipse 50 across and 10 down.
    const RadialSpec spec = RadialSpec::ellipse(100, 60, 50, 10, {Color::rgb(0xFF0000), Color::rgb(0x0000FF)}, {0, 1});
    QImage image(200, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(image.rect(), spec.build());
    }
    // The centre pixel's centre lies half a pixel off, a twentieth of the way in the
    // ellipse's short direction.
    EXPECT_NEAR(sceneGradientBlueShare(image, 100, 60), std::hypot(0.5 / 50, 0.5 / 10), 0.02) << "red at the centre";
    struct Probe
    {
        int x, y;
        double expected;
    };
    // Pixel centres are at +0.5; the gradient runs with the distance in the ellipse's units.
    const Probe probes[] = {
        {125, 60, 25.5 / 50},
        {74, 60, 25.5 / 50},
        {100, 65, 5.5 / 10},
        {100, 54, 5.5 / 10},
        // The outer stop is reached at x ± 50 and y ± 10 and holds beyond.
        {151, 60, 1},
        {48, 60, 1},
        {100, 71, 1},
        {100, 49, 1},
        {100, 90, 1},
        {180, 100, 1},
    };
    for (const Probe &p : probes) {
        EXPECT_NEAR(sceneGradientBlueShare(image, p.x, p.y), p.expected, 0.03) << p.x << ", " << p.y;
    }
    // A circle of radius 50 would be only a fifth of the way to blue here.
    EXPECT_GT(sceneGradientBlueShare(image, 100, 70), 0.97);
}
