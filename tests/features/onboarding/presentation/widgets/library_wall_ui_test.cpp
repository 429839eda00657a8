/*
 * Pins the wall's row table, its drift over time, its fade and its colouring with fixed numbers.
 * Time comes from a ticker moved by hand, so a row's position follows exactly from the
 * milliseconds a test has advanced, and a scoped motion policy turns animation on or off for the
 * block it lives in. The rendering tests read pixels from the image renderWall() returns and never
 * show the widget. The last test writes pictures for a person to look at and asserts nothing about
 * them.
 */
#include "features/onboarding/presentation/widgets/library_wall.h"
#include "shared/platform/motion_policy.h"
#include "utils/ticker.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The strip's left edge a row shows now, relative to where it started.
QList<double> origins(const LibraryWall &wall, double width)
{
    QList<double> out;
    for (const auto &row : wall.rows()) {
        out.append(row.offset());
        Q_UNUSED(width)
    }
    return out;
}

// Counts each pixel with any alpha at all, so even the faintest trace shows up; the comparison
// adds 1 or 0 to the count. That strictness is what lets a result of 0 prove an empty picture.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += qAlpha(image.pixel(x, y)) > 0;
        }
    }
    return count;
}

} // namespace

TEST(LibraryWall, RowsTable)
{
    const double heights[] = {32, 106, 32, 106, 36, 106};
    const double speeds[] = {9, 6.5, 11, 7.5, 10, 5.5};
    const int counts[] = {9, 10, 10, 5, 10, 10};
    ASSERT_EQ(wallRows().size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(wallRows()[i].height, heights[i]);
        EXPECT_EQ(wallRows()[i].speed, speeds[i]);
        EXPECT_EQ(wallRows()[i].itemCount, counts[i]);
        EXPECT_EQ(wallRows()[i].reverse, i % 2 == 1);
    }
    // The six row heights add up to 418, so 60 px of the wall's height lie outside the rows. A
    // changed row height has to be matched here and in the wallTop() figures further down.
    EXPECT_EQ(wallHeight(), 478);
    EXPECT_EQ(wallVoicesFirst().size(), 10);
    EXPECT_EQ(wallVoicesSecond().size(), 10);
    EXPECT_TRUE(wallWords()[1].isHebrew());
    EXPECT_FALSE(wallWords()[0].isHebrew());
}

TEST(LibraryWall, RowsDriftByElapsedTimesSpeedAndStandStillWithoutAnimations)
{
    ScopedMotionPolicy on(true);
    ManualTickerProvider ticker;
    LibraryWall wall(0.14, nullptr, &ticker);
    wall.resize(1400, 900);
    // A zero-length advance gives the wall its first frame before any time is measured, so the
    // rows are still at their starting offsets of 0, 140, 280 and so on.
    ticker.advance(0ms);
    ASSERT_EQ(wall.rows().size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(wall.rows()[i].offset(), i * 140.0) << i;
    }
    QList<double> before;
    for (const auto &row : wall.rows()) {
        before.append(row.stripOrigin(1400));
    }
    ticker.advance(1000ms);
    for (int i = 0; i < 6; ++i) {
        const auto &row = wall.rows()[i];
        // The offset grows for both directions alike; the direction shows up in stripOrigin()
        // alone. Row 1 goes from 140 to 146.5 after one second at 6.5.
        EXPECT_DOUBLE_EQ(row.offset(), i * 140.0 + row.spec().speed) << i;
        // Ordinary rows move left, reversed ones right (modulo one period).
        const double moved = row.stripOrigin(1400) - before[i];
        // The strip may have wrapped by a whole period between the two readings, so the difference
        // is compared modulo the period. Ten periods are added because std::fmod keeps the sign of
        // its first argument.
        const double expected = row.spec().reverse ? row.spec().speed : -row.spec().speed;
        EXPECT_NEAR(std::fmod(moved - expected + 10 * row.period(), row.period()), 0.0, 1e-6) << i;
    }

    const QList<double> standing = origins(wall, 1400);
    {
        ScopedMotionPolicy off(false);
        EXPECT_FALSE(wall.drifting());
        ticker.advance(5000ms);
        EXPECT_EQ(origins(wall, 1400), standing);
    }
    // Animations back: the drift goes on from where the rows stood.
    EXPECT_TRUE(wall.drifting());
    ticker.advance(0ms);
    // The 5000 ms spent with animations off must not be caught up. Row 0 stood at 9 and moves at 9
    // per second, so half a second later it is at 13.5.
    ticker.advance(500ms);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(wall.rows()[i].offset(), standing[i] + 0.5 * wall.rows()[i].spec().speed) << i;
    }
}

TEST(LibraryWall, AShortAreaShowsTheMiddleAndOpacityZeroNothing)
{
    ScopedMotionPolicy off(false);
    LibraryWall wall(1.0);
    // The wall is centred on the area: (300 - 478) / 2 = -89 cuts it off at both ends, (900 - 478)
    // / 2 = 211 leaves room above it.
    EXPECT_EQ(LibraryWall::wallTop(300), -89);
    EXPECT_EQ(LibraryWall::wallTop(900), 211);
    const QImage shortArea = wall.renderWall(QSize(600, 300));
    // The mask fades out at the very top and bottom; the band in between shows cards.
    const auto rowAlpha = [&](int y) {
        int most = 0;
        for (int x = 0; x < shortArea.width(); ++x) {
            most = std::max(most, qAlpha(shortArea.pixel(x, y)));
        }
        return most;
    };
    EXPECT_LT(rowAlpha(0), 16);
    EXPECT_LT(rowAlpha(299), 16);
    EXPECT_GT(rowAlpha(150), 128);
    EXPECT_GT(opaquePixels(shortArea), 1000);

    wall.setOpacity(0);
    EXPECT_EQ(opaquePixels(wall.renderWall(QSize(600, 300))), 0);
}

TEST(LibraryWall, ACreedWithoutAYearHasNoYearNorGap)
{
    ScopedMotionPolicy off(false);
    LibraryWall wall(0.2);
    wall.renderWall(QSize(10, 10));
    const auto &creeds = wall.rows()[2];
    ASSERT_EQ(wallCreeds()[5].year, QString());
    // Without a year the width is the fixed parts, 43 in all, plus the name's advance, rounded up:
    // a name 100.2 wide would give 144. Item 0 must exceed the same sum, which shows that its year
    // adds width.
    const double nameOnly = std::ceil(10 + 14 + 7 + QFontMetricsF(_creedStyle()).horizontalAdvance(wallCreeds()[5].name) + 12);
    EXPECT_EQ(creeds.itemWidths()[5], nameOnly);
    EXPECT_GT(creeds.itemWidths()[0], std::ceil(10 + 14 + 7 + QFontMetricsF(_creedStyle()).horizontalAdvance(wallCreeds()[0].name) + 12));
}

TEST(LibraryWall, WarmMonochrome)
{
    QImage image(3, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 255));
    image.setPixel(2, 0, qRgba(0, 0, 0, 0));
    applyWarmMonochrome(image);
    const QRgb red = image.pixel(0, 0);
    EXPECT_EQ(qRed(red), 54); // 0.2126 × 255
    // Green and blue fit 0.85 and 0.68 of the luminance. For the green pixel that is 0.7152 × 255
    // = 182.4, then 155 and 124.
    EXPECT_EQ(qGreen(red), 46);
    EXPECT_EQ(qBlue(red), 37);
    EXPECT_EQ(qAlpha(red), 255);
    const QRgb green = image.pixel(1, 0);
    EXPECT_EQ(qRed(green), 182);
    EXPECT_EQ(qGreen(green), 155);
    EXPECT_EQ(qBlue(green), 124);
    EXPECT_EQ(qAlpha(image.pixel(2, 0)), 0);
}

// VELLUMAR_WALL_SHOTS names a folder for pictures of the wall over the dark stage colour.
TEST(LibraryWall, ShotsOverTheStage)
{
    const QString shots = qEnvironmentVariable("VELLUMAR_WALL_SHOTS");
    if (shots.isEmpty()) {
        GTEST_SKIP() << "no folder for the pictures";
    }
    ScopedMotionPolicy off(false);
    for (const QSize size : {QSize(1400, 900), QSize(390, 844)}) {
        for (const double opacity : {0.14, 0.28}) {
            LibraryWall wall(opacity);
            QImage picture(size, QImage::Format_ARGB32_Premultiplied);
            picture.fill(QColor::fromRgba(0xFF160D06));
            QPainter painter(&picture);
            painter.drawImage(0, 0, wall.renderWall(size));
            // Painting has to finish before the picture is saved. The folder must already exist,
            // since QImage::save() creates none.
            painter.end();
            picture.save(QDir(shots).filePath(QStringLiteral("wall-%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(opacity)));
        }
    }
}
