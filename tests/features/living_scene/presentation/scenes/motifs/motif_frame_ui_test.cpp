/*
 * Checks how a list of motifs is turned into painted layers: which motifs a layer picks, in what
 * order, and how arrival and missed beats reach them. The first test hands paintMotifs a recorder
 * in place of real painting and inspects the calls it collects. The others paint real pixels
 * through motifFrameLayer and compare full with half arrival, or plain with missed.
 */
#include "motif_grab_fixture.h"

#include "features/living_scene/application/motif_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// What one call was given. The faded table is kept as a pointer, so a test can tell by address
// which of the scene's two tables was chosen.
struct MotifFrameCall
{
    MotifKind kind;
    double x;
    double arrival;
    const FadedColors *faded;
    bool dark;
};

// Shared by the recorder and the test; it has to be cleared before each paintMotifs call whose
// calls are counted.
std::vector<MotifFrameCall> motifFrameCalls;

void motifFrameRecord(const MotifBrush &brush)
{
    motifFrameCalls.push_back({brush.motif.kind, brush.motif.x, brush.arrival, brush.faded, brush.dark});
}

// Unlike motifGrab, this goes through paintMotifs, so layer choice, arrival and the missed list
// all apply.
QImage motifFrameLayer(const MotifScene &scene, const MotifValues &values, MotifLayer layer)
{
    QImage image(430, 932, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintMotifs(painter, scene, values, motifTestFrame(false, 0), layer);
    // The painter must let go of the image before the pixels are read.
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(MotifFrame, PaintsTheLayersMotifsInListOrderOnceArrived)
{
    const FadedColors faded(0.12);
    const FadedColors glowFaded(0.5);
    // Each motif has its own x, which identifies it in the recorded calls even where a kind
    // appears twice.
    const std::vector<Motif> motifs{
        motifTestMotif(MotifKind::fire, 10, 800),
        motifTestMotif(MotifKind::star, 20, 100),
        motifTestMotif(MotifKind::serpent, 30, 820),
        motifTestMotif(MotifKind::fire, 40, 790),
        motifTestMotif(MotifKind::tents, 50, 800),
        motifTestMotif(MotifKind::wheat, 60, 700),
        motifTestMotif(MotifKind::rain, 70, 100),
    };
    MotifValues values;
    values.arrivals = {1, 0.4, 0.7, 1.03, 0, 1, 1};
    // One entry shorter than the motif list, which leaves the rain at index 6 without a value.
    values.missed = {true, true, true, false, false, false};
    const MotifScene scene{motifs, &faded, &glowFaded, true};

    // The recorder draws nothing, so a tiny image is enough to give the painter a device.
    QImage scratch(8, 8, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    motifFrameCalls.clear();
    paintMotifs(painter, scene, values, motifTestFrame(false, 0), MotifLayer::near, motifFrameRecord);
    ASSERT_EQ(motifFrameCalls.size(), 3u);
    EXPECT_EQ(motifFrameCalls[0].x, 10);
    // A missed fire takes the glow table, while the missed serpent below takes the ordinary one.
    EXPECT_EQ(motifFrameCalls[0].faded, &glowFaded);
    EXPECT_EQ(motifFrameCalls[1].x, 30);
    EXPECT_EQ(motifFrameCalls[1].faded, &faded);
    EXPECT_DOUBLE_EQ(motifFrameCalls[1].arrival, 0.7);
    // The later fire, not missed; the tents have not arrived.
    EXPECT_EQ(motifFrameCalls[2].x, 40);
    EXPECT_EQ(motifFrameCalls[2].faded, nullptr);
    // The overshoot is handed on as it is, not cut to 1.
    EXPECT_DOUBLE_EQ(motifFrameCalls[2].arrival, 1.03);
    EXPECT_TRUE(motifFrameCalls[2].dark);

    const std::array<std::pair<MotifLayer, double>, 3> others{{{MotifLayer::sky, 20}, {MotifLayer::ground, 60}, {MotifLayer::weather, 70}}};
    for (const auto &[layer, x] : others) {
        motifFrameCalls.clear();
        paintMotifs(painter, scene, values, motifTestFrame(false, 0), layer, motifFrameRecord);
        ASSERT_EQ(motifFrameCalls.size(), 1u) << sceneEnumName(layer);
        EXPECT_EQ(motifFrameCalls[0].x, x);
    }
    // The list still holds the call from the last layer of the loop, weather, which is the rain.
    EXPECT_EQ(motifFrameCalls[0].faded, nullptr) << "a motif past the missed list was not missed";
}

TEST(MotifFrame, ArrivalFadesInAndGrowsAboutTheMotif)
{
    const FadedColors faded(0.12);
    const FadedColors glowFaded(0.5);
    const std::vector<Motif> motifs{motifTestMotif(MotifKind::vine, 215, 700, {.s = 2})};
    const MotifScene scene{motifs, &faded, &glowFaded, false};

    // Neither zero nor a negative arrival may leave a single visible pixel.
    EXPECT_EQ(motifLit(motifFrameLayer(scene, {{0}, {}}, MotifLayer::ground)).maxAlpha, 0);
    EXPECT_EQ(motifLit(motifFrameLayer(scene, {{-0.1}, {}}, MotifLayer::ground)).maxAlpha, 0);

    const MotifLit full = motifLit(motifFrameLayer(scene, {{1}, {}}, MotifLayer::ground), 8);
    const MotifLit half = motifLit(motifFrameLayer(scene, {{0.5}, {}}, MotifLayer::ground), 8);
    // A trellis post, 4 × s wide, where nothing else is drawn over it.
    const QImage fullGrab = motifFrameLayer(scene, {{1}, {}}, MotifLayer::ground);
    const QImage halfGrab = motifFrameLayer(scene, {{0.5}, {}}, MotifLayer::ground);
    EXPECT_EQ(motifAlphaAt(fullGrab, 215 - 80, 700 - 20), 255);
    // The same spot on the post at half size: the offsets of 80 and 20 from the foot become 40 and
    // 10, and opacity drops from 255 to about 128.
    EXPECT_NEAR(motifAlphaAt(halfGrab, 215 - 40, 700 - 10), 128, 2);
    EXPECT_NEAR(half.box.width(), full.box.width() / 2.0, 2);
    EXPECT_NEAR(half.box.height(), full.box.height() / 2.0, 2);
    // Grown about its foot: the trellis stands on y 700 at either size.
    EXPECT_NEAR(half.box.bottom(), full.box.bottom(), 2.5);
    EXPECT_NEAR(half.box.center().x(), full.box.center().x(), 1);

    // Smoke fades in without growing.
    const Motif smoke = motifTestMotif(MotifKind::smoke, 215, 800);
    const QImage smokeFullGrab = motifGrab(smoke);
    const QImage smokeHalfGrab = motifGrab(smoke, {.arrival = 0.5});
    // The thresholds halve along with the alpha, so both boxes trace the same outline.
    const MotifLit smokeFull = motifLit(smokeFullGrab, 2);
    const MotifLit smokeHalf = motifLit(smokeHalfGrab, 1);
    // The middle puff's centre, (212.5, 705), where it overlaps no other.
    EXPECT_NEAR(motifAlphaAt(smokeHalfGrab, 212, 705), motifAlphaAt(smokeFullGrab, 212, 705) / 2.0, 1.5);
    EXPECT_NEAR(smokeHalf.box.left(), smokeFull.box.left(), 2);
    EXPECT_NEAR(smokeHalf.box.right(), smokeFull.box.right(), 2);
}

TEST(MotifFrame, MissedMotifsKeepTheirKindsShareOfSaturation)
{
    const FadedColors faded(0.12);
    const FadedColors glowFaded(0.5);
    struct Row
    {
        Motif motif;
        double kept;
    };
    // The kept share is that of the table each kind should get: 0.5 for the fire, 0.12 for the
    // serpent and the vine.
    const std::array<Row, 3> rows{{
        {motifTestMotif(MotifKind::fire, 215, 800, {.s = 2}), 0.5},
        {motifTestMotif(MotifKind::serpent, 215, 800, {.s = 3}), 0.12},
        {motifTestMotif(MotifKind::vine, 215, 800, {.s = 2}), 0.12},
    }};
    for (const Row &row : rows) {
        const std::vector<Motif> motifs{row.motif};
        const MotifScene scene{motifs, &faded, &glowFaded, false};
        // Asking for any other layer would paint nothing.
        const MotifLayer layer = layerOf(row.motif);
        const MotifLit plain = motifLit(motifFrameLayer(scene, {{1}, {false}}, layer));
        const MotifLit missed = motifLit(motifFrameLayer(scene, {{1}, {true}}, layer));
        // Enough lit pixels are needed before the saturation ratio below means anything.
        ASSERT_GT(plain.count, 100) << sceneEnumName(row.motif.kind);
        // A ratio cancels the motif's own colours: a mean spread of 0.6 should fall to about 0.3
        // for the fire.
        EXPECT_NEAR(missed.saturation / plain.saturation, row.kept, 0.05) << sceneEnumName(row.motif.kind);
        // Washed out, not faded away: the same shape at the same opacity.
        EXPECT_EQ(missed.maxAlpha, plain.maxAlpha) << sceneEnumName(row.motif.kind);
        EXPECT_EQ(missed.box, plain.box) << sceneEnumName(row.motif.kind);
    }
}
