/*
 * Renders each listed motif over the same settled region scene, renders that scene again without
 * it, and compares the two images, so a failure means that a motif stayed hidden or showed when it
 * should not. The table of families supplies the rows, motifSheetTile builds one picture per mood
 * and time, and the first test scales those pictures into one sheet per family for motifKeep. The
 * second test leaves out the land and the table and walks the kind numbers themselves, so a kind
 * that has no row is still drawn once.
 */
#include "motif_grab_fixture.h"

#include "features/living_scene/application/scene_clock.h"
#include "features/living_scene/application/scene_resolver.h"
#include "features/living_scene/presentation/scenes/region_scene.h"

#include <gtest/gtest.h>

#include <vector>

// Contact sheets of every motif kind, family by family, on the land of a plain region
// scene: one row per motif, in light and dark mood, still and at two moving times. Set VELLUMAR_SCENE_GRABS to a folder to keep them.

namespace {

// One line of a sheet. The name is used only in failure messages, while the motif is painted as it
// stands, with its position, scale and variant already set.
struct MotifSheetRow
{
    const char *name;
    Motif motif;
    // True for a motif that draws nothing without animation. The flag is checked both ways: the
    // still tile must equal the bare land when it is true and differ from it when it is false, so
    // a wrong flag fails the test.
    bool motionOnly = false;
};

struct MotifSheetFamily
{
    // Becomes the end of the sheet's name, as "fire" gives motif_sheet_fire, so it should be
    // unique among the families and plain Latin text.
    const char *name;
    std::vector<MotifSheetRow> rows;
};

// The order matters: the test expects lightning at the second time and none at the first.
constexpr std::array<double, 2> kMotifSheetTimes{2.1, 7.83};
// The alpha 0xB4 is 180 of 255, about 71 percent, so the land stays faintly visible under the
// wash.
constexpr Color kMotifSheetNight = Color::argb(0xB40E1826);

// Variants of one kind need rows of their own to be seen: fire, bush and furnace share a kind and
// differ in v and scale. A new row or family needs no change in the test, since the sheet's height
// and the loops follow the table.
std::vector<MotifSheetFamily> motifSheetFamilies()
{
    const auto row = [](const char *name, MotifKind kind, double x, double y, MotifArgs args = {}, bool motionOnly = false) {
        return MotifSheetRow{name, motifTestMotif(kind, x, y, args), motionOnly};
    };
    return {
        {"fire",
            {row("fire", MotifKind::fire, 215, 800, {.s = 1.2}), row("bush", MotifKind::fire, 215, 800, {.s = 1.6, .v = 1}),
                row("furnace", MotifKind::fire, 215, 800, {.s = 1.4, .v = 2}), row("smoke", MotifKind::smoke, 215, 760, {.s = 1.2})}},
        {"weather",
            {row("rain", MotifKind::rain, 215, 100, {}, true), row("hail", MotifKind::hail, 215, 100, {}, true),
                row("manna", MotifKind::manna, 215, 100, {}, true), row("locusts", MotifKind::locusts, 215, 100, {}, true),
                row("wind", MotifKind::wind, 215, 100, {}, true), row("embers", MotifKind::embers, 215, 100, {}, true)}},
        {"garden",
            {row("serpent", MotifKind::serpent, 215, 810, {.s = 2}), row("hiding", MotifKind::hiding, 215, 830, {.s = 1.6}),
                row("sword", MotifKind::flamingSword, 215, 800, {.s = 1.4})}},
        {"growth",
            {row("wheat", MotifKind::wheat, 215, 850, {.n = 20}), row("vine", MotifKind::vine, 215, 840, {.s = 1.4}),
                row("grapes", MotifKind::grapes, 215, 830, {.s = 1.2}), row("seedlings", MotifKind::seedlings, 215, 800),
                row("flowers", MotifKind::flowers, 215, 800)}},
        {"sky",
            {row("rainbow", MotifKind::rainbow, 215, 700), row("star", MotifKind::star, 300, 240), row("stars", MotifKind::stars, 215, 200),
                row("moon", MotifKind::moon, 320, 220, {.s = 1.4}), row("crescent", MotifKind::moon, 320, 220, {.s = 1.4, .v = 1})}},
        {"light",
            {row("lightning", MotifKind::lightning, 250, 612, {.s = 1.3}, true), row("glory", MotifKind::glory, 215, 600),
                row("mountain", MotifKind::mountain, 215, 660), row("storm mountain", MotifKind::mountain, 215, 660, {.v = 1})}},
        {"buildings",
            {row("city", MotifKind::city, 215, 720, {.n = 12, .s = 1.3}), row("tomb", MotifKind::tomb, 215, 800),
                row("open tomb", MotifKind::tomb, 215, 800, {.v = 1}), row("cross", MotifKind::cross, 215, 800),
                row("three crosses", MotifKind::cross, 215, 800, {.v = 1}), row("columns", MotifKind::columns, 215, 800, {.n = 5}),
                row("ladder", MotifKind::ladder, 140, 880), row("river", MotifKind::river, 215, 654),
                row("river of blood", MotifKind::river, 215, 654, {.tint = Color::argb(0xFF9B3A32)})}},
        {"lamps",
            {row("altar", MotifKind::altar, 215, 800, {.s = 1.5}), row("lampstand", MotifKind::lampstand, 215, 800, {.s = 1.6}),
                row("lamp", MotifKind::lamp, 215, 800, {.s = 2}), row("cloud pillar", MotifKind::cloudPillar, 215, 800),
                row("pillar of fire", MotifKind::cloudPillar, 215, 800, {.v = 1})}},
        {"nature",
            {row("trees", MotifKind::tree, 215, 800, {.n = 3}), row("willows", MotifKind::tree, 215, 800, {.n = 3, .v = 3}),
                row("fruit trees", MotifKind::tree, 215, 800, {.n = 2, .s = 1.3, .v = 5}),
                row("palms", MotifKind::palm, 215, 800, {.n = 2}), row("flock", MotifKind::flock, 215, 800, {.n = 7, .s = 1.4}),
                row("birds", MotifKind::birds, 215, 400, {.n = 6}, true), row("dove", MotifKind::dove, 215, 400, {.s = 1.5}, true),
                row("ravens", MotifKind::ravens, 215, 400, {}, true)}},
        {"objects",
            {row("great fish", MotifKind::fish, 215, 800), row("lions", MotifKind::lions, 215, 800, {.s = 1.4}),
                row("lions' den", MotifKind::lions, 215, 800, {.s = 1.4, .v = 1}), row("well", MotifKind::well, 215, 800, {.s = 1.6})}},
        {"regalia",
            {row("harp", MotifKind::harp, 215, 800, {.s = 1.6}), row("potter", MotifKind::potter, 215, 800, {.s = 1.6}),
                row("throne", MotifKind::throne, 215, 760), row("scroll", MotifKind::scroll, 215, 800, {.s = 1.6})}},
        {"structures",
            {row("wall", MotifKind::wall, 215, 800), row("broken wall", MotifKind::wall, 215, 800, {.v = 1}),
                row("wall in pieces", MotifKind::wall, 215, 800, {.v = 2}), row("tents", MotifKind::tents, 215, 800, {.n = 7, .s = 0.9}),
                row("tower", MotifKind::tower, 215, 800), row("boat", MotifKind::boat, 215, 800, {.s = 1.6}),
                row("ship with lantern", MotifKind::boat, 215, 800, {.s = 1.6, .v = 1}), row("ark", MotifKind::ark, 215, 790, {.s = 0.7})}},
    };
}

// Paints one fully arrived motif without faded colours. The save and restore keep the scene
// transform and the antialiasing hint from leaking into the land layers that the same painter
// draws next, which would make the tile differ from the bare one for the wrong reason.
void motifSheetPaint(QPainter &painter, const SceneFrame &frame, const Motif &motif, bool dark)
{
    painter.save();
    applySceneTransform(painter, frame.transform);
    painter.setRenderHint(QPainter::Antialiasing);
    paintMotif(MotifBrush{painter, frame, motif, 1, nullptr, dark});
    painter.restore();
}

// The region scene's five layers with the motif painted where the recipe scene puts its
// layer; at night the land lies under a dark wash with the motif over it.
QImage motifSheetTile(const RegionScene &scene, const SceneValues &values, const Motif *motif, bool dark, bool animate, double time)
{
    const QSize view(430, 932);
    SceneFrame frame;
    frame.transform = SceneTransform::fit(QSizeF(view), 0);
    frame.background = kDefaultScenePlain;
    frame.animate = animate;
    // A still frame is pinned to time 0, whatever time the caller passes.
    frame.time = animate ? time : 0;
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgba(kDefaultScenePlain.toArgb()));
    QPainter painter(&image);
    // Called after each stage of the land, it paints the motif only at the stage matching its own
    // layer, so later stages can cover it. In the dark mood it does nothing, because the motif
    // would otherwise be drawn twice, once beneath the wash.
    const auto at = [&](MotifLayer layer) {
        if (motif && !dark && layerOf(*motif) == layer) {
            motifSheetPaint(painter, frame, *motif, dark);
        }
    };
    scene.paintBack(painter, values, frame);
    at(MotifLayer::sky);
    scene.paintLandA(painter, values, frame);
    scene.paintGlow(painter, values, frame);
    at(MotifLayer::ground);
    scene.paintLandB(painter, values, frame);
    at(MotifLayer::near);
    scene.paintFront(painter, values, frame);
    at(MotifLayer::weather);
    if (dark) {
        painter.fillRect(image.rect(), QColor::fromRgba(kMotifSheetNight.toArgb()));
        if (motif) {
            motifSheetPaint(painter, frame, *motif, dark);
        }
    }
    return image;
}

} // namespace

TEST(MotifSheets, EveryKindShowsOnThePlainLandInBothMoods)
{
    // One scene and one set of settled values serve all tiles. The values are taken after the
    // inputs are applied at the settled time, so they do not change between a bare tile and its
    // partner.
    RegionScene scene(SceneResolver::regionSpec(Region::law));
    SceneInputs inputs;
    inputs.state.beat = 7;
    inputs.state.answered = 7;
    scene.apply(inputs, kSceneSettledTime);
    const std::shared_ptr<const SceneValues> values = scene.settled(inputs);
    constexpr int kTileWidth = 215;
    constexpr int kTileHeight = 466;
    for (const MotifSheetFamily &family : motifSheetFamilies()) {
        // Tiles are drawn at half the 430 by 932 view. A family of four rows gives a sheet of 1290
        // by 1864.
        QImage sheet(kTileWidth * 6, kTileHeight * int(family.rows.size()), QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Qt::white);
        QPainter sheetPainter(&sheet);
        sheetPainter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (std::size_t r = 0; r < family.rows.size(); ++r) {
            const MotifSheetRow &row = family.rows[r];
            for (int column = 0; column < 6; ++column) {
                // Columns 0 to 2 are light and 3 to 5 dark. Within each three, the first is still
                // and the other two take the two moving times: column 5 is dark at 7.83.
                const bool dark = column >= 3;
                const bool animate = column % 3 != 0;
                const double time = animate ? kMotifSheetTimes[std::size_t(column % 3 - 1)] : 0;
                // Painted anew for each column with the same mood and clock, because the frame's
                // time reaches the land painters too and a bare tile from another moment might not
                // match.
                const QImage bare = motifSheetTile(scene, *values, nullptr, dark, animate, time);
                const QImage tile = motifSheetTile(scene, *values, &row.motif, dark, animate, time);
                if (!animate && row.motionOnly) {
                    EXPECT_EQ(tile, bare) << row.name << " still in column " << column;
                } else if (animate || !row.motionOnly) {
                    // Lightning strikes only at the second time.
                    const bool strikes = row.motif.kind != MotifKind::lightning || time == kMotifSheetTimes[1];
                    // For lightning at 2.1 this demands equality with the bare land; for the other
                    // motifs it demands a difference. Comparing the times with == is exact here,
                    // as both come from the same array element.
                    EXPECT_EQ(tile != bare, strikes) << row.name << " in column " << column;
                }
                sheetPainter.drawImage(QRect(column * kTileWidth, int(r) * kTileHeight, kTileWidth, kTileHeight), tile);
            }
        }
        // Painting has to finish before the image is handed on.
        sheetPainter.end();
        motifKeep(sheet, QStringLiteral("motif_sheet_%1").arg(QLatin1String(family.name)));
    }
}

TEST(MotifSheets, EveryKindDrawsSomethingOnceArrivedWhileMoving)
{
    // Relies on the kinds being numbered from 0 without gaps up to kMotifKindCount, since each
    // number is cast straight to a kind.
    for (int k = 0; k < kMotifKindCount; ++k) {
        const auto kind = MotifKind(k);
        // Inside the strike of the lightning's nine-second cycle.
        const QImage image = motifGrab(motifTestMotif(kind, 215, 700), {.animate = true, .time = 7.8});
        EXPECT_GT(motifLit(image).count, 0) << sceneEnumName(kind);
    }
}
