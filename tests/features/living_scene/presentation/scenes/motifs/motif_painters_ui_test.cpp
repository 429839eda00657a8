#include "motif_grab_fixture.h"

#include "features/living_scene/application/ambient_timing.h"
#include "features/living_scene/presentation/scenes/story/storm_weather.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

namespace {

// Straight ARGB of the storm's rain painted directly at a strength.
QImage motifPaintersRain(double strength, double time)
{
    QImage image(430, 932, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRainAndSpray(painter, motifTestFrame(true, time), strength);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// How many separate blobs of pixels pass the test (4-connected).
int motifPaintersBlobs(const QImage &image, const std::function<bool(QRgb)> &in)
{
    std::vector<char> seen(std::size_t(image.width() * image.height()), 0);
    int blobs = 0;
    std::vector<QPoint> stack;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const std::size_t at = std::size_t(y * image.width() + x);
            if (seen[at] || !in(image.pixel(x, y))) {
                continue;
            }
            ++blobs;
            stack.push_back({x, y});
            seen[at] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (!image.rect().contains(n)) {
                        continue;
                    }
                    const std::size_t k = std::size_t(n.y() * image.width() + n.x());
                    if (!seen[k] && in(image.pixel(n))) {
                        seen[k] = 1;
                        stack.push_back(n);
                    }
                }
            }
        }
    }
    return blobs;
}

} // namespace

TEST(MotifPainters, MotionOnlyKindsDrawNothingWhenStill)
{
    constexpr std::array<MotifKind, 7> kinds{
        MotifKind::wind, MotifKind::locusts, MotifKind::manna, MotifKind::rain, MotifKind::hail, MotifKind::embers, MotifKind::lightning};
    for (MotifKind kind : kinds) {
        const Motif motif = motifTestMotif(kind, 215, 612);
        EXPECT_EQ(motifLit(motifGrab(motif, {.time = 7.83})).maxAlpha, 0) << sceneEnumName(kind);
        // The same kinds show while moving (lightning at its strike, the rest at any time).
        EXPECT_GT(motifLit(motifGrab(motif, {.animate = true, .time = 7.83})).count, 0) << sceneEnumName(kind);
    }
}

TEST(MotifPainters, StillPosesStandStillWhateverTheClock)
{
    constexpr std::array<MotifKind, 14> kinds{MotifKind::fire, MotifKind::smoke, MotifKind::serpent, MotifKind::hiding,
        MotifKind::flamingSword, MotifKind::wheat, MotifKind::vine, MotifKind::grapes, MotifKind::flowers, MotifKind::rainbow,
        MotifKind::star, MotifKind::stars, MotifKind::moon, MotifKind::glory};
    for (MotifKind kind : kinds) {
        const Motif motif = motifTestMotif(kind, 215, 760);
        const QImage early = motifGrab(motif, {.time = 0});
        EXPECT_GT(motifLit(early).count, 0) << sceneEnumName(kind);
        EXPECT_EQ(early, motifGrab(motif, {.time = 5.37})) << sceneEnumName(kind);
    }
    const Motif mountain = motifTestMotif(MotifKind::mountain, 215, 660, {.v = 1});
    EXPECT_EQ(motifGrab(mountain), motifGrab(mountain, {.time = 7.83}));
}

TEST(MotifPainters, FireStandsUprightAtFullHeightWhenStill)
{
    // The open fire's tallest flame is 86 high at x + 6; its glow fades out long before.
    const Motif fire = motifTestMotif(MotifKind::fire, 215, 800);
    const QImage still = motifGrab(fire);
    const MotifLit lit = motifLit(still);
    EXPECT_NEAR(lit.box.top(), 800 - 86, 1);
    const MotifLit tip = motifLit(still, 24, QRect(0, lit.box.top(), 430, 3));
    EXPECT_NEAR(tip.box.center().x(), 221, 1);
    // Moving, the flames flicker lower and lean.
    const MotifLit moving = motifLit(motifGrab(fire, {.animate = true, .time = 0.8}));
    EXPECT_GT(moving.box.top(), lit.box.top() + 2);

    // The glow at pulse 1: 0.55 at its centre, under the flames' foot only the glow.
    const MotifLit glow = motifLit(motifGrab(motifTestMotif(MotifKind::fire, 215, 800, {.s = 2})), 0, QRect(215 - 70, 800 + 20, 1, 1));
    EXPECT_GT(glow.maxAlpha, 0);

    // Any variant but the bush and the furnace is the open fire.
    EXPECT_EQ(motifGrab(motifTestMotif(MotifKind::fire, 215, 800, {.v = 3})), still);
    EXPECT_EQ(motifGrab(motifTestMotif(MotifKind::fire, 215, 800, {.v = -1})), still);
    EXPECT_NE(motifGrab(motifTestMotif(MotifKind::fire, 215, 800, {.v = 1})), still);
    EXPECT_NE(motifGrab(motifTestMotif(MotifKind::fire, 215, 800, {.v = 2})), still);
}

TEST(MotifPainters, FurnaceArchBulgesUpOverItsShoulders)
{
    // The stone arch rises 40 over its shoulder at y − 50: its crown at y − 90, and the
    // pixel probe there is stone, not the empty mirror arc below the shoulder.
    const QImage furnace = motifGrab(motifTestMotif(MotifKind::fire, 215, 800, {.v = 2}));
    EXPECT_EQ(motifAlphaAt(furnace, 215, 800 - 88), 255);
    EXPECT_EQ(motifAlphaAt(furnace, 215 - 38, 800 - 52), 255);
    EXPECT_EQ(motifAlphaAt(furnace, 215, 800 - 93), 0);
    // The mouth is the dark inner arch.
    EXPECT_LT(qGray(furnace.pixel(215 - 20, 800 - 45)), 40);
}

TEST(MotifPainters, SmokePuffsSpreadEvenlyUpTheColumnWhenStill)
{
    // Puffs 0 and 3 at phases 1/14 and 7/14 overlap no other puff at their centres; the
    // first is still fading in (over the first tenth of its rise).
    const QImage smoke = motifGrab(motifTestMotif(MotifKind::smoke, 215, 800));
    for (int i : {0, 3}) {
        const double p = (i + 0.5) / 7;
        const double cx = 215 + 12 * std::sin(5 * p + i) + 4 * i * p;
        const double cy = 800 - 20 - 150 * p;
        const double fadeIn = std::min(p / 0.1, 1.0);
        EXPECT_NEAR(motifAlphaAt(smoke, int(cx), int(cy)), (1 - p) * 0.45 * fadeIn * 255, 3) << i;
    }
}

TEST(MotifPainters, GardenStillPoses)
{
    // No tongue when still; flicking at the start of its cycle.
    const Motif serpent = motifTestMotif(MotifKind::serpent, 215, 800);
    const QRect tongue(215 + 14, 800 - 21, 5, 4);
    EXPECT_EQ(motifLit(motifGrab(serpent), 24, tongue).count, 0);
    EXPECT_GT(motifLit(motifGrab(serpent, {.animate = true, .time = 0.1}), 24, tongue).count, 0);

    // The sword stands upright: its flame's tip right over the hilt.
    const Motif sword = motifTestMotif(MotifKind::flamingSword, 215, 800);
    const MotifLit upright = motifLit(motifGrab(sword));
    EXPECT_NEAR(upright.box.top(), 800 - 84, 1);
    const MotifLit tip = motifLit(motifGrab(sword), 24, QRect(0, upright.box.top(), 430, 3));
    EXPECT_NEAR(tip.box.center().x(), 215, 1);
    // At the end of its swing (alternate at 1: +12°) the tip leans right.
    const MotifLit swung = motifLit(motifGrab(sword, {.animate = true, .time = 3.2}), 24, QRect(0, 690, 430, 40));
    EXPECT_GT(swung.box.center().x(), 225);

    // The heads rest at bob 0, which the moving pose reaches at the start of its cycle.
    const Motif hiding = motifTestMotif(MotifKind::hiding, 215, 800);
    EXPECT_EQ(motifGrab(hiding), motifGrab(hiding, {.animate = true, .time = 0}));
    EXPECT_NE(motifGrab(hiding), motifGrab(hiding, {.animate = true, .time = 2.5}));
}

TEST(MotifPainters, RainFallsAtItsHeavinessTimesArrival)
{
    const double time = 3.3;
    struct Row
    {
        double s;
        double arrival;
        double strength;
    };
    const std::array<Row, 4> rows{{{0.1, 1, 0.2}, {0.1, 0.5, 0.1}, {2, 1, 1}, {2, 0.5, 0.5}}};
    const MotifLit heaviest = motifLit(motifPaintersRain(1, time), 0);
    for (const Row &row : rows) {
        const QImage rain
            = motifGrab(motifTestMotif(MotifKind::rain, 215, 100, {.s = row.s}), {.arrival = row.arrival, .animate = true, .time = time});
        EXPECT_EQ(rain, motifPaintersRain(row.strength, time)) << row.s << " at " << row.arrival;
        EXPECT_NEAR(motifLit(rain, 0).maxAlpha, heaviest.maxAlpha * row.strength, 3) << row.s << " at " << row.arrival;
    }
    // Never washed out.
    const FadedColors faded(0.12);
    EXPECT_EQ(
        motifGrab(motifTestMotif(MotifKind::rain, 215, 100), {.animate = true, .time = time, .faded = &faded}), motifPaintersRain(1, time));
}

TEST(MotifPainters, HailShowsOnlyBelowThreeThirtyAndStrengthensDownward)
{
    // Stone 1 (period 0.67, x 109 − 60 p): at y 440 its streak is at half strength, 0.4.
    const Motif hail = motifTestMotif(MotifKind::hail, 215, 100);
    const double pAt440 = 460.0 / 980;
    const QImage low = motifGrab(hail, {.animate = true, .time = pAt440 * 0.67 - 0.23 + 0.67});
    const double x = 109 - 60 * pAt440;
    const MotifLit streak = motifLit(low, 0, QRect(int(x) - 2, 440 - 7, 3, 3));
    EXPECT_NEAR(streak.maxAlpha, 0.4 * 255, 12);
    // At y 300 it is not drawn at all.
    const double pAt300 = 320.0 / 980;
    const QImage high = motifGrab(hail, {.animate = true, .time = pAt300 * 0.67 - 0.23 + 0.67});
    EXPECT_EQ(motifLit(high, 0, QRect(int(109 - 60 * pAt300) - 6, 300 - 12, 12, 18)).maxAlpha, 0);
    // Nothing anywhere above y 321 (a streak reaches 9 up from its stone).
    EXPECT_EQ(motifLit(high, 0, QRect(0, 0, 430, 320)).maxAlpha, 0);
}

TEST(MotifPainters, LightningFlashesTwicePerNineSecondCycle)
{
    // The bolt from (x, y − 112) to its point at (x − 18, y); the flash over everything.
    struct Row
    {
        int v;
        double time;
        double bolt;
        double flash;
    };
    const std::array<Row, 7> rows{{
        {0, 7.83, 0.95, 0.16},
        {0, 7.92, 0, 0},
        {0, 8.10, 0.70, 0.10},
        {0, 8.30, 0, 0},
        {0, 8.95, 0, 0},
        {1, 10.83, 0.95, 0.16},
        {1, 7.83, 0, 0},
    }};
    for (const Row &row : rows) {
        const QImage grab = motifGrab(motifTestMotif(MotifKind::lightning, 215, 612, {.v = row.v}), {.animate = true, .time = row.time});
        EXPECT_NEAR(motifAlphaAt(grab, 20, 800), row.flash * 255, 1.5) << row.v << " at " << row.time;
        // On the bolt's first stroke, from (215, 500) to (205, 532): the bolt over the flash.
        const double over = row.bolt + row.flash * (1 - row.bolt);
        EXPECT_NEAR(motifLit(grab, 0, QRect(208, 514, 4, 4)).maxAlpha, over * 255, 8) << row.v << " at " << row.time;
    }
}

TEST(MotifPainters, RainbowSweepsClockwiseFromItsLeftEnd)
{
    const Motif bow = motifTestMotif(MotifKind::rainbow, 215, 700, {.s = 0.6});
    const double r = 148;
    // A quarter: from the left end up to the crown.
    const QImage quarter = motifGrab(bow, {.arrival = 0.5});
    const MotifLit q = motifLit(quarter, 8);
    EXPECT_NEAR(q.box.left(), 215 - 152, 2);
    EXPECT_NEAR(q.box.top(), 700 - 152, 2);
    EXPECT_LE(q.box.right(), 217);
    EXPECT_GT(motifAlphaAt(quarter, 215 - 4, int(700 - r)), 0);
    // An eighth goes up and to the right from the left end, not down.
    const QImage eighth = motifGrab(bow, {.arrival = 0.25});
    EXPECT_GT(motifAlphaAt(eighth, int(215 - r * M_SQRT1_2), int(700 - r * M_SQRT1_2)), 0);
    EXPECT_EQ(motifLit(eighth, 0, QRect(0, 702, 430, 230)).maxAlpha, 0);
    // The overshoot keeps the half circle.
    const QImage over = motifGrab(bow, {.arrival = 1.03});
    EXPECT_EQ(over, motifGrab(bow, {.arrival = 1}));
    const MotifLit half = motifLit(over, 8);
    EXPECT_NEAR(half.box.right(), 215 + 152, 2);
    EXPECT_NEAR(half.box.bottom(), 700, 2);
}

TEST(MotifPainters, MoonIsACrescentOnlyForVariantOne)
{
    // Under the shadow's centre the crescent is dark and the full moon light.
    const int x = int(320 + 0.45 * 24);
    const int y = int(180 - 0.2 * 24);
    struct Row
    {
        int v;
        bool dark;
    };
    for (const Row row : {Row{0, false}, Row{1, true}, Row{2, false}}) {
        const QImage moon = motifGrab(motifTestMotif(MotifKind::moon, 320, 180, {.s = 2, .v = row.v}));
        EXPECT_EQ(qGray(moon.pixel(x, y)) < 80, row.dark) << row.v;
    }
}

TEST(MotifPainters, StarsShowSteadyWhenStill)
{
    const QImage stars = motifGrab(motifTestMotif(MotifKind::stars, 0, 0), {.arrival = 1});
    const MotifLit lit = motifLit(stars, 0);
    EXPECT_GT(lit.count, 26);
    EXPECT_LE(lit.maxAlpha, int(0.45 * 0.9 * 255) + 1);
    // Never washed out: they take no faded colours.
    const FadedColors faded(0.12);
    EXPECT_EQ(motifGrab(motifTestMotif(MotifKind::stars, 0, 0), {.faded = &faded}), stars);
}

TEST(MotifPainters, GloryShaftsStandAtTheirMiddleStrengthWhenStill)
{
    // The shaft at offset −120 (12 wide) over the radiance beside it.
    const auto shaftAlpha = [](const QImage &glory) {
        const double inside = qAlpha(glory.pixel(215 - 120, 600 - 3)) / 255.0;
        const double outside = (qAlpha(glory.pixel(215 - 110, 600 - 3)) + qAlpha(glory.pixel(215 - 130, 600 - 3))) / 510.0;
        return (inside - outside) / (1 - outside);
    };
    const Motif glory = motifTestMotif(MotifKind::glory, 215, 600);
    EXPECT_NEAR(shaftAlpha(motifGrab(glory)), 0.9 * 0.425 * (1 - 2.5 / 300), 0.03);
    // Moving, it swings between 0.25 and 0.6.
    const double atRest = 0.25 + 0.35 * alternate(6.5, 2, -2);
    EXPECT_NEAR(shaftAlpha(motifGrab(glory, {.animate = true, .time = 2})), 0.9 * atRest * (1 - 2.5 / 300), 0.03);
}

TEST(MotifPainters, WheatCountsItsStalksAndRisesWithItsArrival)
{
    const auto heads
        = [](const QImage &wheat) { return motifPaintersBlobs(wheat, [](QRgb c) { return qAlpha(c) > 128 && qGreen(c) > 178; }); };
    const QSize wide(600, 932);
    for (const auto &[n, stalks] : {std::pair{3, 6}, std::pair{1, 6}, std::pair{14, 14}, std::pair{100, 40}}) {
        const QImage wheat = motifGrab(motifTestMotif(MotifKind::wheat, 300, 800, {.n = n}), {.size = wide});
        EXPECT_EQ(heads(wheat), stalks) << n;
    }
    // The tallest stalk (i mod 4 = 3) is 41 × s high at rest, the head 4 over its tip and
    // 5.5 × s tall.
    const Motif six = motifTestMotif(MotifKind::wheat, 215, 800, {.s = 2});
    const MotifLit rest = motifLit(motifGrab(six), 8);
    const MotifLit halfway = motifLit(motifGrab(six, {.arrival = 0.5}), 8);
    const MotifLit over = motifLit(motifGrab(six, {.arrival = 1.03}), 8);
    EXPECT_NEAR(halfway.box.top() - rest.box.top(), 41, 1.5);
    EXPECT_NEAR(rest.box.top() - over.box.top(), 82 * 0.03, 1);
    // The top of the tallest head, above its stalk's tip.
    EXPECT_NEAR(motifLit(motifGrab(six, {.arrival = 0.5}), 8, QRect(0, halfway.box.top(), 430, 6)).maxAlpha, 128, 2);
    EXPECT_EQ(motifLit(motifGrab(six, {.arrival = 1.03}), 8, QRect(0, over.box.top(), 430, 6)).maxAlpha, 255);
}

TEST(MotifPainters, GrowthDrawsTheEdenPlantsWhereverItStands)
{
    const QImage here = motifGrab(motifTestMotif(MotifKind::flowers, 100, 300));
    EXPECT_EQ(here, motifGrab(motifTestMotif(MotifKind::flowers, 300, 880, {.n = 7, .s = 3, .v = 2})));
    EXPECT_EQ(motifPaintersBlobs(here, [](QRgb c) { return qAlpha(c) > 128; }), 24);
    // Full opacity while it grows: a half-grown flower is smaller, not fainter.
    const QImage halfway = motifGrab(motifTestMotif(MotifKind::flowers, 100, 300), {.arrival = 0.5});
    EXPECT_EQ(motifLit(halfway).maxAlpha, 255);
    EXPECT_LT(motifLit(halfway).count, motifLit(here).count / 2);
    // Seedlings are the near plants instead.
    EXPECT_NE(motifGrab(motifTestMotif(MotifKind::seedlings, 100, 300)), here);
}
