/*
 * Draws dash patterns along a straight line and compares the covered pixels with intervals worked
 * out by hand. One helper paints and reads back a row of pixels, others build the expected row,
 * and both rows are turned into text runs before they are compared. The cases cover the phase,
 * cuts at both ends, odd and empty patterns, and phases outside one repetition.
 */
#include "features/living_scene/presentation/scenes/stroke_dashes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kDashContourLength = 300;

// The dashes drawn along a straight 300-unit contour, read back pixel by pixel: true where
// a pixel's centre lies under a dash.
std::vector<bool> drawnSceneDashes(const DashPattern &pattern, double phase)
{
    // The line runs at y 4.5 with a 4-wide pen, covering y 2.5 to 6.5, so row 4 lies well inside
    // the stroke.
    QImage image(kDashContourLength, 9, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        QPen pen(Qt::black, 4);
        // Square or round caps would lengthen a dash by 2 units at both ends and shift the
        // expected intervals.
        pen.setCapStyle(Qt::FlatCap);
        const PolylineContour line({{0, 4.5}, {double(kDashContourLength), 4.5}});
        strokeDashes(painter, line, pattern, pen, phase);
    }
    std::vector<bool> covered;
    for (int x = 0; x < kDashContourLength; ++x) {
        covered.push_back(qAlpha(image.pixel(x, 4)) > 127);
    }
    return covered;
}

// The pixels of the given dash intervals, [from, to) each.
std::vector<bool> expectedSceneDashes(const std::vector<std::pair<int, int>> &dashes)
{
    std::vector<bool> covered(kDashContourLength, false);
    for (const auto &[from, to] : dashes) {
        // Clips to the contour: [−5, 5) marks pixels 0 to 4, and [295, 305) marks 295 to 299.
        for (int x = std::max(from, 0); x < std::min(to, kDashContourLength); ++x) {
            covered[std::size_t(x)] = true;
        }
    }
    return covered;
}

// Writes runs as "0-10 30-40 " with the end exclusive, so a failure shows readable intervals
// instead of 300 flags. Touching dashes merge: [10, 15) followed by [15, 18) reads "10-18", on the
// drawn and the expected side alike.
std::string sceneDashRuns(const std::vector<bool> &covered)
{
    std::string runs;
    for (std::size_t x = 0; x < covered.size(); ++x) {
        if (covered[x] && (x == 0 || !covered[x - 1])) {
            runs += std::to_string(x) + "-";
        }
        if (covered[x] && (x + 1 == covered.size() || !covered[x + 1])) {
            runs += std::to_string(x + 1) + " ";
        }
    }
    return runs;
}

// Every repetition of `period` units from `first`, each a list of [from, to) offsets.
std::vector<std::pair<int, int>> repeatedSceneDashes(int first, int period, const std::vector<std::pair<int, int>> &offsets)
{
    std::vector<std::pair<int, int>> dashes;
    // The first start may be negative, for a dash already under way at 0. The period must be
    // positive or the loop would not end.
    for (int start = first; start < kDashContourLength; start += period) {
        for (const auto &[from, to] : offsets) {
            dashes.emplace_back(start + from, start + to);
        }
    }
    return dashes;
}

} // namespace

TEST(StrokeDashes, WalksThePatternAlongTheContour)
{
    const DashPattern glints{{10, 20}, 23, 1.8, 0.5};
    EXPECT_EQ(glints.length(), 30);
    struct Case
    {
        const char *what;
        DashPattern pattern;
        double phase;
        std::vector<std::pair<int, int>> dashes;
    };
    // A phase of 25 in a pattern of 30 puts a dash at 25 and the one before it at −5, so the
    // contour opens with [0, 5). Nine repetitions on from 25 the last dash begins at 295 and has 5
    // units left.
    const std::vector<Case> cases{
        {"phase 0", glints, 0, repeatedSceneDashes(0, 30, {{0, 10}})},
        {"a phase moves the dashes on", glints, 12, repeatedSceneDashes(12, 30, {{0, 10}})},
        {"a dash straddling the start is cut there", glints, 25, repeatedSceneDashes(-5, 30, {{0, 10}})},
        // From 295 the last dash would run to 305.
        {"a dash straddling the end is cut there", glints, 25, repeatedSceneDashes(-5, 30, {{0, 10}})},
        {"a pattern of four entries", DashPattern{{3, 6, 9, 5}, 23, 2.2, 0.8}, 0, repeatedSceneDashes(0, 23, {{0, 3}, {9, 18}})},
        // The last dash's own-length gap ends past the next repetition, which begins at 15.
        {"an odd pattern repeats every sum of its entries", DashPattern{{3, 7, 5}, 0, 1, 1}, 0,
            repeatedSceneDashes(0, 15, {{0, 3}, {10, 15}})},
        {"a pattern summing to 0 draws nothing", DashPattern{{0, 0}, 10, 1, 1}, 5, {}},
        {"a pattern summing below 0 draws nothing", DashPattern{{4, -6}, 10, 1, 1}, 0, {}},
        {"an empty pattern draws nothing", DashPattern{}, 0, {}},
    };
    for (const Case &c : cases) {
        const std::vector<bool> drawn = drawnSceneDashes(c.pattern, c.phase);
        EXPECT_EQ(sceneDashRuns(drawn), sceneDashRuns(expectedSceneDashes(c.dashes))) << c.what;
    }
    // The end pixels are also checked directly, so this does not rest on the clipping in the
    // expected list.
    EXPECT_TRUE(drawnSceneDashes(glints, 25)[299]) << "the dash at 295 reaches the end";
    EXPECT_TRUE(drawnSceneDashes(glints, 25)[0]) << "the dash before 0 shows from the start";
}

TEST(StrokeDashes, TakesThePhaseModuloThePattern)
{
    const DashPattern streaks{{18, 24}, 42, 3, 1};
    const std::vector<bool> still = drawnSceneDashes(streaks, 0);
    // 42 and 210 are whole repetitions and change nothing.
    EXPECT_EQ(sceneDashRuns(drawnSceneDashes(streaks, 42)), sceneDashRuns(still));
    EXPECT_EQ(sceneDashRuns(drawnSceneDashes(streaks, 42 * 5)), sceneDashRuns(still));
    // Negative phases wrap upwards: −7 + 42 = 35, and −49 + 84 = 35 as well.
    EXPECT_EQ(sceneDashRuns(drawnSceneDashes(streaks, -7)), sceneDashRuns(drawnSceneDashes(streaks, 35)));
    EXPECT_EQ(sceneDashRuns(drawnSceneDashes(streaks, -42 - 7)), sceneDashRuns(drawnSceneDashes(streaks, 35)));
    // Shows that the phase has an effect at all; if it were ignored, the equalities above would
    // hold too.
    EXPECT_NE(sceneDashRuns(drawnSceneDashes(streaks, 7)), sceneDashRuns(still));
}
