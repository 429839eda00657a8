#include "motif_grab_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

// The nature and objects motifs, measured in grabs of one pixel per design unit.

namespace {

// The lowest row with a lit pixel among the columns, or −1.
int motifBottomIn(const QImage &image, int left, int right, int threshold = 24)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = left; x <= right; ++x) {
            if (motifAlphaAt(image, x, y) > threshold) {
                return y;
            }
        }
    }
    return -1;
}

// How many separate runs of lit columns the picture has: birds far enough apart.
int motifColumnRuns(const QImage &image)
{
    int runs = 0;
    bool in = false;
    for (int x = 0; x < image.width(); ++x) {
        bool lit = false;
        for (int y = 0; y < image.height() && !lit; ++y) {
            lit = motifAlphaAt(image, x, y) > 0;
        }
        runs += lit && !in ? 1 : 0;
        in = lit;
    }
    return runs;
}

} // namespace

TEST(MotifNature, TreesStandApartOnTheirOwnFeetWhileTheyGrow)
{
    const Motif trees = motifTestMotif(MotifKind::tree, 215, 850, {.n = 3, .s = 1.5});
    for (double arrival : {1.0, 0.5}) {
        const QImage image = motifGrab(trees, {.arrival = arrival});
        for (int i = 0; i < 3; ++i) {
            const int foot = int(std::lround(215 + (i - 1) * 46 * 1.5));
            const int expected = 850 + (i == 1 ? 9 : 0);
            EXPECT_NEAR(motifBottomIn(image, foot - 1, foot + 1), expected - 1, 1) << "tree " << i << " at " << arrival;
        }
    }
    const int full = motifLit(motifGrab(motifTestMotif(MotifKind::tree, 215, 850, {.s = 1.5}))).box.height();
    const int half = motifLit(motifGrab(motifTestMotif(MotifKind::tree, 215, 850, {.s = 1.5}), {.arrival = 0.5})).box.height();
    EXPECT_NEAR(half, full / 2.0, 2);
    EXPECT_EQ(motifLit(motifGrab(motifTestMotif(MotifKind::tree, 215, 850, {.n = 0}))).count, 0);
    EXPECT_EQ(motifLit(motifGrab(motifTestMotif(MotifKind::palm, 215, 850, {.n = -2}))).count, 0);
}

TEST(MotifNature, TreeVariantsSetTheirHeight)
{
    const auto height
        = [](int v) { return double(motifLit(motifGrab(motifTestMotif(MotifKind::tree, 215, 850, {.s = 2, .v = v}))).box.height()); };
    const double plain = height(0);
    EXPECT_NEAR(height(4) / plain, 0.6, 0.02);
    EXPECT_NEAR(height(1) / plain, 1.35, 0.02);
    const Motif seven = motifTestMotif(MotifKind::tree, 215, 850, {.v = 7});
    EXPECT_EQ(motifGrab(seven), motifGrab(motifTestMotif(MotifKind::tree, 215, 850)));
}

TEST(MotifNature, FlockStandsOnThreeStepsWithTheSecondLyingDown)
{
    const double s = 2;
    const QImage flock = motifGrab(motifTestMotif(MotifKind::flock, 215, 800, {.n = 5, .s = s}), {.size = QSize(600, 932)});
    for (int i = 0; i < 5; ++i) {
        const int x = int(std::lround(215 + (i - 2) * 34 * s + (i % 2 == 1 ? 8 : 0)));
        const double centre = 800 + (7 * (i % 3) - 10.5) * s;
        // The standing sheep's shadow reaches 12.3 below the centre, the lying one's 8.2.
        const double bottom = centre + (i == 1 ? 8.2 : 12.3) * s;
        EXPECT_NEAR(motifBottomIn(flock, x - 6, x + 6), bottom, 1.5) << "sheep " << i;
    }
    // A missed beat washes the colours out but keeps the sheep whole and opaque.
    const FadedColors faded(0.12);
    const MotifLit plain = motifLit(flock);
    const MotifLit washed
        = motifLit(motifGrab(motifTestMotif(MotifKind::flock, 215, 800, {.n = 5, .s = s}), {.faded = &faded, .size = QSize(600, 932)}));
    EXPECT_EQ(washed.box, plain.box);
    EXPECT_EQ(washed.count, plain.count);
    EXPECT_EQ(washed.maxAlpha, plain.maxAlpha);
    EXPECT_LT(washed.saturation, plain.saturation);
    // It grows in instead of fading.
    const MotifLit arriving = motifLit(motifGrab(motifTestMotif(MotifKind::flock, 215, 800, {.s = s}), {.arrival = 0.5}));
    EXPECT_EQ(arriving.maxAlpha, 255);
}

TEST(MotifNature, StillFramesHoldTheirPoses)
{
    const std::vector<Motif> motifs{motifTestMotif(MotifKind::flock, 215, 800, {.n = 4}), motifTestMotif(MotifKind::fish, 215, 800),
        motifTestMotif(MotifKind::lions, 215, 800, {.v = 1}), motifTestMotif(MotifKind::tree, 215, 800, {.n = 3, .v = 3}),
        motifTestMotif(MotifKind::palm, 215, 800, {.n = 2}), motifTestMotif(MotifKind::well, 215, 800)};
    for (const Motif &motif : motifs) {
        const QImage still = motifGrab(motif);
        EXPECT_EQ(motifGrab(motif, {.time = 3.3}), still) << motifKindLabel(motif.kind).toStdString();
        EXPECT_NE(motifGrab(motif, {.animate = true, .time = 3.3}), still) << motifKindLabel(motif.kind).toStdString();
    }
    for (MotifKind kind : {MotifKind::birds, MotifKind::dove, MotifKind::ravens}) {
        EXPECT_EQ(motifLit(motifGrab(motifTestMotif(kind, 215, 400), {.time = 12})).count, 0) << motifKindLabel(kind).toStdString();
    }
    // The fish floats 3 low with its bubbles half risen at 0.35.
    const QImage fish = motifGrab(motifTestMotif(MotifKind::fish, 215, 800));
    EXPECT_NEAR(motifLit(fish).box.bottom(), 800 + 14 + 3 - 1, 1);
    EXPECT_NEAR(motifAlphaAt(fish, 215 - 70, 800 - 40 - 15 + 3), 0.35 * 255, 8);
}

TEST(MotifNature, BirdsCrossTheFrameOnTheirOwnPeriods)
{
    const QSize wide(600, 932);
    const auto grab = [&](MotifKind kind, int n, double time) {
        return motifGrab(motifTestMotif(kind, 215, 400, {.n = n}), {.animate = true, .time = time, .size = wide});
    };
    // Where a bird is across the frame: the wing beat only changes its height.
    const auto across
        = [&](MotifKind kind, int n, double time, QRect band = {}) { return motifLit(grab(kind, n, time), 0, band).box.center().x(); };
    EXPECT_NEAR(across(MotifKind::dove, 1, 7), across(MotifKind::dove, 1, 47), 1);
    EXPECT_GT(std::abs(across(MotifKind::dove, 1, 7) - across(MotifKind::dove, 1, 27)), 100);
    // The first of six in its row 220 over the motif, the sixth in its row 130 lower.
    const QRect first(0, 400 - 236, 600, 27);
    const QRect sixth(0, 400 - 105, 600, 27);
    EXPECT_NEAR(across(MotifKind::birds, 6, 7.45, first), across(MotifKind::birds, 6, 37.45, first), 1);
    EXPECT_GT(std::abs(across(MotifKind::birds, 6, 7.45, first) - across(MotifKind::birds, 6, 22.45, first)), 100);
    EXPECT_NEAR(across(MotifKind::birds, 6, 7.45, sixth), across(MotifKind::birds, 6, 72.45, sixth), 1);
    EXPECT_GT(std::abs(across(MotifKind::birds, 6, 7.45, sixth) - across(MotifKind::birds, 6, 37.45, sixth)), 60);
    const QRect one = motifLit(grab(MotifKind::birds, 1, 7.45), 0).box;
    EXPECT_NEAR(one.center().y(), 180, 12);
    // At 10 s all six are inside the frame and apart.
    EXPECT_EQ(motifColumnRuns(grab(MotifKind::birds, 0, 10)), 1);
    EXPECT_EQ(motifColumnRuns(grab(MotifKind::birds, 9, 10)), 6);
    EXPECT_EQ(motifColumnRuns(grab(MotifKind::ravens, 1, 10)), 3);
}

TEST(MotifNature, GreatFishKeepsItsMotionInItsOwnUnits)
{
    for (double s : {2.0, 0.35}) {
        const Motif fish = motifTestMotif(MotifKind::fish, 215, 800, {.s = s});
        const QRect body(0, 0, 430, int(800 + 40 * s));
        // Bob at its top at 0 s, 6 units lower half a period on.
        const QRect up = motifLit(motifGrab(fish, {.animate = true, .time = 0}), 128, body).box;
        const QRect down = motifLit(motifGrab(fish, {.animate = true, .time = 2.5}), 128, body).box;
        EXPECT_NEAR(down.bottom() - up.bottom(), 6 * s, 1) << s;
        const QRect still = motifLit(motifGrab(fish), 128).box;
        EXPECT_NEAR(still.width(), 186 * s, 2) << s;
    }
}
