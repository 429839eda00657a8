/*
 * Checks the shapes and colours of the larger motifs by reading single pixels, rows and bounding
 * boxes from grabs, with positions written as offsets from the motif's foot point. Expected
 * lengths are design sizes times the motif's scale, so many cases use a scale of 2 to make a small
 * error visible. Motion is tested by comparing whole images taken at different times, with and
 * without animation.
 */
#include "motif_grab_fixture.h"

#include <gtest/gtest.h>

#include <vector>

// The regalia and structures motifs, measured in grabs of one pixel per design unit.

namespace {

// The left ends of the runs of lit pixels along a row, relative to `origin`.
std::vector<int> motifRunStarts(const QImage &image, int y, int origin, int threshold = 128)
{
    std::vector<int> starts;
    bool in = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool lit = motifAlphaAt(image, x, y) > threshold;
        if (lit && !in) {
            starts.push_back(x - origin);
        }
        in = lit;
    }
    return starts;
}

// Matches all four channels exactly, so blended edge pixels do not count, and a colour made with
// qRgb is found only where it is fully opaque.
bool motifHasColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(MotifStructures, WallSegmentsCarryTheirMerlons)
{
    const QImage broken = motifGrab(motifTestMotif(MotifKind::wall, 215, 800, {.v = 1}));
    // Merlons stand 16 apart within a piece: four from −160, two from −40 and six from 60. The
    // jumps between those groups are the gaps in the wall.
    const std::vector<int> brokenMerlons{-160, -144, -128, -112, -40, -24, 60, 76, 92, 108, 124, 140};
    EXPECT_EQ(motifRunStarts(broken, 800 - 38, 215), brokenMerlons);
    EXPECT_EQ(broken.pixel(215 + 10, 800 - 6), qRgb(0xC4, 0xB2, 0x83)) << "rubble in the gap";
    EXPECT_FALSE(motifHasColour(broken, qRgb(0xFF, 0xFC, 0xF1))) << "no gate";
    const QImage whole = motifGrab(motifTestMotif(MotifKind::wall, 215, 800));
    EXPECT_EQ(motifRunStarts(whole, 800 - 38, 215).size(), 20u);
    EXPECT_EQ(whole.pixel(215, 800 - 12), qRgb(0xFF, 0xFC, 0xF1)) << "the gate";
    const QImage night = motifGrab(motifTestMotif(MotifKind::wall, 215, 800, {.v = 2}), {.dark = true});
    EXPECT_EQ(night.pixel(215, 800 - 12), qRgb(0x2A, 0x2E, 0x38)) << "a dark gate in the middle piece";
    // This row lies below the merlons, so each piece reads as one unbroken run.
    EXPECT_EQ(motifRunStarts(night, 800 - 20, 215), (std::vector<int>{-160, -40, 70})) << "three pieces";
}

TEST(MotifStructures, TentsCountAndTheirDoorsGlowOnlyByNightWhileMoving)
{
    // Seven tents span 432 pixels, which would not fit the usual 430.
    const QSize wide(600, 932);
    // A count of 0 still shows one tent, 60 wide, and a count of 12 stops at seven: six steps of
    // 62 plus one width.
    EXPECT_EQ(motifLit(motifGrab(motifTestMotif(MotifKind::tents, 300, 800, {.n = 0}), {.size = wide}), 128).box.width(), 60);
    EXPECT_EQ(motifLit(motifGrab(motifTestMotif(MotifKind::tents, 300, 800, {.n = 12}), {.size = wide}), 128).box.width(), 6 * 62 + 60);
    const Motif tent = motifTestMotif(MotifKind::tents, 215, 800);
    // Samples one pixel inside the door, 4 above the foot.
    const auto door = [&](bool animate, double time, bool dark) {
        return motifGrab(tent, {.animate = animate, .time = time, .dark = dark}).pixel(215, 800 - 4);
    };
    EXPECT_EQ(door(true, 1, false), door(true, 2.2, false));
    EXPECT_NE(door(true, 1, true), door(true, 2.2, true));
    EXPECT_EQ(door(false, 1, true), door(false, 2.2, true));
    // Still, the lamp-lit door shows at 0.9 over the dark body.
    const QRgb still = door(false, 0, true);
    // Red works out at 0.9 × 243 + 0.1 × 75, about 226.
    EXPECT_NEAR(qRed(still), 0.9 * 0xF3 + 0.1 * 0x4B, 2);
    // The tents keep 62 apart while they grow.
    const Motif three = motifTestMotif(MotifKind::tents, 215, 800, {.n = 3});
    const QImage half = motifGrab(three, {.arrival = 0.5});
    const std::vector<int> starts = motifRunStarts(half, 800 - 1, 0, 24);
    // Mirroring turns right ends into left ends, listed from the rightmost tent. A tent lit from
    // 200 to 230 starts at 199 in the mirror, and 429 − 199 gives back 230, so its middle is 215.
    const std::vector<int> ends = motifRunStarts(half.mirrored(true, false), 800 - 1, 0, 24);
    // Asserted, since the loop below indexes three entries in both lists.
    ASSERT_EQ(starts.size(), 3u);
    ASSERT_EQ(ends.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const double middle = (starts[i] + (half.width() - 1 - ends[2 - i])) / 2.0;
        // The cast to int comes before the subtraction because an unsigned 0 − 1 would wrap. The
        // expected middles are 153, 215 and 277.
        EXPECT_NEAR(middle, 215 + (int(i) - 1) * 62, 1) << "tent " << i;
    }
}

TEST(MotifStructures, TowerRisesSixTiersToItsBrokenCrown)
{
    const QImage tower = motifGrab(motifTestMotif(MotifKind::tower, 215, 800, {.s = 2}));
    const QRect box = motifLit(tower, 128).box;
    EXPECT_NEAR(800 - box.top(), 172 * 2, 1);
    EXPECT_EQ(box.width(), 240);
    int shoulder = 0;
    // Walks down a column 26 right of the centre to the first solid pixel. It misses the crown's
    // highest part: the tower's top is 344 above the foot, but here the stone begins at 312.
    while (motifAlphaAt(tower, 215 + 26, shoulder) <= 128) {
        ++shoulder;
    }
    EXPECT_NEAR(800 - shoulder, 156 * 2, 1);
}

TEST(MotifStructures, BoatsLanternAndHull)
{
    const Motif plain = motifTestMotif(MotifKind::boat, 215, 800, {.s = 2});
    const Motif ship = motifTestMotif(MotifKind::boat, 215, 800, {.s = 2, .v = 1});
    const QPoint lantern(215 - 52, 800 - 18);
    EXPECT_EQ(motifAlphaAt(motifGrab(plain, {.dark = true}), lantern.x(), lantern.y()), 0);
    const QImage night = motifGrab(ship, {.dark = true});
    const QRgb light = night.pixel(lantern);
    EXPECT_GT(qRed(light), qBlue(light) + 80);
    const QRgb hull = night.pixel(215, 800 + 12);
    // The channels must average below 0x30, and the opaque alpha shows that the hull itself is
    // dark and not merely see-through.
    EXPECT_LT(qRed(hull) + qGreen(hull) + qBlue(hull), 3 * 0x30);
    EXPECT_EQ(qAlpha(hull), 255);
}

TEST(MotifStructures, StillPosesMatchTheirRestingMotion)
{
    struct Case
    {
        Motif motif;
        // A moment at which every motion of the row sits at its still value.
        double rest;
    };
    const std::vector<Case> cases{
        {motifTestMotif(MotifKind::boat, 215, 800, {.s = 2}), 1.9},
        {motifTestMotif(MotifKind::ark, 215, 800), 2.2},
        {motifTestMotif(MotifKind::throne, 215, 800), 1.2},
    };
    for (const Case &c : cases) {
        const QImage still = motifGrab(c.motif, {.time = 5});
        EXPECT_EQ(still, motifGrab(c.motif, {.animate = true, .time = c.rest})) << motifKindLabel(c.motif.kind).toStdString();
        // Without this second check, a motif that ignored the clock entirely would pass the first.
        EXPECT_NE(still, motifGrab(c.motif, {.animate = true, .time = c.rest + 0.7})) << motifKindLabel(c.motif.kind).toStdString();
    }
    // The harp's middle string stands straight up from (0, −2) to (0, −70).
    const Motif harp = motifTestMotif(MotifKind::harp, 215, 800, {.s = 2});
    const QImage strings = motifGrab(harp, {.time = 5});
    EXPECT_EQ(strings, motifGrab(harp));
    // At scale 2 the string runs from y 796 up to y 660, so these samples stay inside its ends.
    for (int y = 800 - 130; y <= 800 - 20; y += 10) {
        EXPECT_GT(motifAlphaAt(strings, 215, y), 128) << y;
    }
    // The potter's vessel at full height, the turning mark across the whole head.
    const Motif potter = motifTestMotif(MotifKind::potter, 215, 800, {.s = 2});
    const QImage wheel = motifGrab(potter, {.time = 5});
    EXPECT_EQ(wheel, motifGrab(potter));
    // The vessel's top is 70 above the foot at scale 1.
    EXPECT_NEAR(800 - motifLit(wheel, 128).box.top(), 140, 1);
    EXPECT_EQ(wheel.pixel(215 - 38, 800 - 74), qRgb(0x5A, 0x4A, 0x38));
    // The same pixel must lose the mark's colour once the wheel turns.
    EXPECT_NE(motifGrab(potter, {.animate = true, .time = 0.5}).pixel(215 - 38, 800 - 74), qRgb(0x5A, 0x4A, 0x38));
}

TEST(MotifStructures, ScrollAndThroneShowTheirParts)
{
    const QImage scroll = motifGrab(motifTestMotif(MotifKind::scroll, 215, 800, {.s = 2}));
    EXPECT_EQ(scroll.pixel(215 - 84, 800 - 50), qRgb(0x8C, 0x6B, 0x4A)) << "a roller";
    EXPECT_EQ(scroll.pixel(215, 800 - 20), qRgb(0xF3, 0xE9, 0xD2)) << "the sheet between lines";
    const QImage throne = motifGrab(motifTestMotif(MotifKind::throne, 215, 800));
    // The bow's crown 74 over its centre, at 40 above the foot; the glory's rim clear.
    EXPECT_GT(motifAlphaAt(throne, 215, 800 - 40 - 74), motifAlphaAt(throne, 215, 800 - 40 - 90));
    // At y 619 nothing at all may be painted, not even a faint edge of the glory.
    EXPECT_EQ(motifAlphaAt(throne, 215, 800 - 50 - 131), 0);
}
