/*
 * Checks the layers drawn over the map: palette, pins with their tag, taps, lettering, routes and
 * relief tiles. Most tests state positions in canvas pixels and convert them to coordinates
 * through one fixed view, so the expected boxes are plain pixel arithmetic. The layers build on
 * each other: pins are grouped first, the rectangles of the groups are reserved for them, and
 * lettering has to find its place around such rectangles. Limits are tested from both sides, so
 * whether an edge is inclusive is part of what is fixed here.
 */
#include "features/atlas/domain/atlas_lettering.h"
#include "features/atlas/domain/atlas_map_colors.h"
#include "features/atlas/domain/atlas_pins.h"
#include "features/atlas/domain/atlas_relief_tiles.h"
#include "features/atlas/domain/atlas_routes.h"

#include <gtest/gtest.h>

#include <QLineF>

namespace {

const QSizeF kLayersCanvas(600, 250);
// At the equator with a degree per pixel, so canvas points and coordinates convert exactly.
const AtlasView kLayersView{0.0, 0.0, 250.0};

// The point of the layers' view that is drawn at canvas pixel `at`.
AtlasLatLng atlasLayersPoint(QPointF at, const AtlasView &view = kLayersView)
{
    // Inverts the projection. In the layers' view the top-left corner is latitude 125, longitude
    // −300, so pixel (200, 120) becomes latitude 5, longitude −100. Values beyond the real globe
    // do no harm, as only the arithmetic counts.
    const AtlasViewScale s = view.scale(kLayersCanvas);
    return AtlasLatLng{view.north() - at.y() / s.sy, view.west(kLayersCanvas) + at.x() / s.sx};
}

AtlasPin atlasLayersPin(int id, QPointF at, bool selected = false, AtlasPinStyle style = AtlasPinStyle::site)
{
    const AtlasLatLng p = atlasLayersPoint(at);
    // The label is the id as text, so tests can recognise a pin by either.
    return AtlasPin{id, p.lat, p.lng, QString::number(id), QStringLiteral("Pin %1").arg(id), style, selected};
}

AtlasLabel atlasLayersLabel(const QString &text, QPointF at, double maxSpan = 400, std::optional<QString> testament = std::nullopt,
    const AtlasView &view = kLayersView)
{
    const AtlasLatLng p = atlasLayersPoint(at, view);
    // The default maxSpan of 400 exceeds the view's span of 250, so labels appear unless a test
    // lowers it. The kind is sea, which keeps the text as written.
    return AtlasLabel{text, p.lat, p.lng, maxSpan, AtlasLabelKind::sea, testament};
}

// Every text 8 pixels per character wide and 12 high.
QSizeF atlasLayersMeasure(const QString &text, AtlasTextRole)
{
    // The role is ignored, so expected boxes can be worked out from the text alone: "Sea" is 24 ×
    // 12 and "Carmel" 48 × 12.
    return QSizeF(8.0 * text.size(), 12.0);
}

AtlasLettering atlasLayersLetter(AtlasLetteringInput input)
{
    // Size and view are filled in together: a test that wants its own view must also set a size,
    // or both are replaced.
    if (input.size.isEmpty()) {
        input.size = kLayersCanvas;
        input.view = kLayersView;
    }
    if (input.testament.isEmpty()) {
        input.testament = QStringLiteral("ot");
    }
    return placeAtlasLettering(input, atlasLayersMeasure);
}

QStringList atlasLayersTexts(const AtlasLettering &lettering)
{
    QStringList texts;
    for (const AtlasPlacedLabel &label : lettering.labels) {
        texts.append(label.text);
    }
    // Mountains follow the labels and carry a "^", so a name drawn as a summit cannot pass for a
    // label.
    for (const AtlasPlacedMountain &mountain : lettering.mountains) {
        texts.append(QStringLiteral("^") + mountain.name);
    }
    return texts;
}

} // namespace

TEST(AtlasMapColorsTest, DerivesTheMapPaletteFromTheAppSlots)
{
    // Slots not set here, such as textMuted, keep their default values and are read from there
    // below.
    AppColorSlots light;
    light.background = Color::rgb(0xF6F1E7);
    light.surfaceLight = Color::rgb(0xEDE6D8);
    light.text = Color::rgb(0x1E1A14);
    light.primary = Color::rgb(0x2F6F8F);
    light.accent = Color::rgb(0xB5651D);
    const AtlasMapColors lightMap = AtlasMapColors::from(light);
    EXPECT_DOUBLE_EQ(lightMap.reliefOpacity, 0.9);
    // The share of primary in the sea differs by theme: 0.07 here, 0.16 for the dark slots further
    // down.
    EXPECT_EQ(lightMap.sea, lerpColor(light.background, light.primary, 0.07));
    EXPECT_EQ(lightMap.landFill, lerpColor(light.surfaceLight, light.text, 0.09));
    // Water is mixed from the derived sea colour, not from the background, so a change to the sea
    // carries over to it.
    EXPECT_EQ(lightMap.water, lerpColor(lightMap.sea, light.primary, 0.5));
    EXPECT_EQ(lightMap.routeFaded, light.textMuted.withOpacity(0.45));
    EXPECT_EQ(lightMap.homelandText, legibleOn(light.accent));

    // The slots as constructed count as a dark theme, so nothing needs to be set.
    const AppColorSlots dark;
    const AtlasMapColors darkMap = AtlasMapColors::from(dark);
    EXPECT_DOUBLE_EQ(darkMap.reliefOpacity, 1.0);
    EXPECT_EQ(darkMap.sea, lerpColor(dark.background, dark.primary, 0.16));

    EXPECT_EQ(AtlasMapColors::from(light), AtlasMapColors::from(light));
    EXPECT_EQ(qHash(AtlasMapColors::from(light)), qHash(AtlasMapColors::from(light)));
    EXPECT_FALSE(lightMap == darkMap);
    // Only the opacity differs, which shows that comparison covers it as well as the colours.
    AtlasMapColors opacityOnly = lightMap;
    opacityOnly.reliefOpacity = 1.0;
    EXPECT_FALSE(opacityOnly == lightMap);
}

TEST(AtlasPinsTest, GroupsPinsCloserThanThirteenPixelsInInputOrder)
{
    const QPointF a(200, 120);
    {
        const auto groups = placeAtlasPins({atlasLayersPin(1, a), atlasLayersPin(2, a + QPointF(12.9, 0))}, kLayersView, kLayersCanvas);
        ASSERT_EQ(groups.size(), 1);
        EXPECT_EQ(groups[0].shown().label, "1");
        EXPECT_EQ(groups[0].pins.size(), 2);
        // The group stays at its first pin's point; it does not move to the middle of its members.
        EXPECT_NEAR(groups[0].point.x(), a.x(), 1e-6);
    }
    // The limit is strict: at exactly 13 pixels the pins stay apart.
    EXPECT_EQ(placeAtlasPins({atlasLayersPin(1, a), atlasLayersPin(2, a + QPointF(13.0, 0))}, kLayersView, kLayersCanvas).size(), 2);
    {
        // Within reach of both groups: it joins the one made first, which does not move.
        const auto groups
            = placeAtlasPins({atlasLayersPin(1, a), atlasLayersPin(2, a + QPointF(20, 0)), atlasLayersPin(3, a + QPointF(10, 0))},
                kLayersView, kLayersCanvas);
        ASSERT_EQ(groups.size(), 2);
        EXPECT_EQ(groups[0].pins.size(), 2);
        // Pin 3 is 10 pixels from both groups, so order alone decides and it joins pin 1.
        EXPECT_EQ(groups[0].pins[1].id, 3);
        EXPECT_NEAR(groups[0].point.x(), a.x(), 1e-6);
    }
    {
        // The selected second pin stands for its group, which is painted after the rest.
        const auto groups = placeAtlasPins({atlasLayersPin(1, a), atlasLayersPin(2, a + QPointF(5, 0), true, AtlasPinStyle::homeland),
                                               atlasLayersPin(3, QPointF(400, 120))},
            kLayersView, kLayersCanvas);
        ASSERT_EQ(groups.size(), 2);
        EXPECT_TRUE(groups[0].selected());
        EXPECT_EQ(groups[0].shown().id, 2);
        EXPECT_EQ(groups[0].shown().style, AtlasPinStyle::homeland);
        // The list holds positions in `groups`, in the order of painting, so the selected group 0
        // comes last and lies on top.
        EXPECT_EQ(atlasPinPaintOrder(groups), (QList<qsizetype>{1, 0}));
        // The result is an optional position: 0 means the first group, whereas an empty optional
        // means that no group is selected.
        EXPECT_EQ(atlasTaggedGroup(groups), 0);
    }
}

TEST(AtlasPinsTest, PlacesTheTagWhereThereIsRoomAndReportsWhatPinsCover)
{
    struct Case
    {
        const char *name;
        QList<QPointF> others;
        QPointF selected;
        bool above;
    };
    const QPointF mid(300, 130);
    // The tag's room is 150 × 30, above or below the pin. Above is preferred, below is used if the
    // upper room is blocked or too close to the top, and if both are blocked it goes above after
    // all. A neighbour counts as blocking when its point lies in the room grown by 10, hence the
    // 85 = 75 + 10 in the last two cases.
    const QList<Case> cases = {
        {"open sky", {}, mid, true},
        // The upper room's top would be at 130 − 47 = 83 … at y 50 it is 3: below 4.
        {"near the top edge", {}, QPointF(300, 50), false},
        {"at the top limit", {}, QPointF(300, 51), true},
        {"a pin just above", {mid + QPointF(0, -40)}, mid, false},
        {"pins above and below", {mid + QPointF(0, -40), mid + QPointF(0, 40)}, mid, true},
        // The grown room's right edge is exclusive, its left inclusive.
        {"right edge exclusive", {mid + QPointF(85, -40)}, mid, true},
        {"left edge inclusive", {mid + QPointF(-85, -40)}, mid, false},
    };
    for (const Case &c : cases) {
        // The pins' own coordinates are left at 0 because the placed point decides here.
        QList<AtlasPlacedPin> groups = {AtlasPlacedPin{c.selected, {AtlasPin{0, 0, 0, "1", "One", AtlasPinStyle::site, true}}}};
        for (const QPointF &p : c.others) {
            groups.append(AtlasPlacedPin{p, {AtlasPin{1, 0, 0, "2", "Two"}}});
        }
        EXPECT_EQ(atlasTagAbove(0, groups), c.above) << c.name;
        const QList<QRectF> rects = atlasPinRects(groups);
        // One rectangle for each group, plus one for the selected group's tag, which comes right
        // after that group's own.
        ASSERT_EQ(rects.size(), groups.size() + 1) << c.name;
        EXPECT_EQ(rects[0], QRectF(c.selected - QPointF(17, 17), QSizeF(34, 34))) << c.name;
        // The tag's room adjoins the 34-pixel square: it starts 17 below the point, or 17 + 30 =
        // 47 above it.
        EXPECT_EQ(rects[1], QRectF(c.selected.x() - 75, c.selected.y() + (c.above ? -47 : 17), 150, 30)) << c.name;
    }
    const QList<AtlasPlacedPin> unselected = {AtlasPlacedPin{mid, {AtlasPin{}}}};
    // An unselected pin reserves a smaller square, 24 wide, and no tag.
    EXPECT_EQ(atlasPinRects(unselected), (QList<QRectF>{QRectF(288, 118, 24, 24)}));
    EXPECT_FALSE(atlasTaggedGroup(unselected));

    // The tag keeps 6 from either side and sits 18 off the point.
    EXPECT_EQ(atlasTagBox(QPointF(10, 100), QSizeF(80, 14), 600, true), QRectF(6, 100 - 18 - 22, 94, 22));
    // Text of 80 × 14 gives a box of 94 × 22. Centred on 598 it would end at 645, so it is pushed
    // back to start at 500.
    EXPECT_EQ(atlasTagBox(QPointF(598, 100), QSizeF(80, 14), 600, false), QRectF(600 - 94 - 6, 118, 94, 22));
    // With enough room the box is centred: 300 − 47 = 253.
    EXPECT_EQ(atlasTagBox(QPointF(300, 100), QSizeF(80, 14), 600, false).left(), 253);
    // Text cut to the canvas − 24 gives a tag of at most the canvas − 10.
    EXPECT_EQ(atlasTagBox(QPointF(300, 100), QSizeF(atlasTagTextMaxWidth(600), 14), 600, false).width(), 590);
}

TEST(AtlasPinsTest, ATapStepsThroughTheNearestGroupInReach)
{
    // The first three pins lie within 4 pixels of each other and form one group; pin 3 is out of
    // the tap's reach.
    QList<AtlasPin> pins = {atlasLayersPin(7, QPointF(100, 100)), atlasLayersPin(8, QPointF(104, 100)),
        atlasLayersPin(9, QPointF(100, 104)), atlasLayersPin(3, QPointF(300, 100))};
    QList<int> reported;
    for (int tap = 0; tap < 4; ++tap) {
        // Stepping relies on the selected flag alone, so each round groups the pins anew after the
        // last tap moved that flag. With nothing selected the group's first pin is reported, and
        // after its last the first comes again.
        const auto groups = placeAtlasPins(pins, kLayersView, kLayersCanvas);
        const std::optional<int> id = atlasTappedPin(groups, QPointF(101, 101));
        ASSERT_TRUE(id);
        reported.append(*id);
        for (AtlasPin &pin : pins) {
            pin.selected = pin.id == *id;
        }
    }
    EXPECT_EQ(reported, (QList<int>{7, 8, 9, 7}));

    const QList<AtlasPlacedPin> groups = {AtlasPlacedPin{QPointF(300, 100), {AtlasPin{3, 0, 0, "3", "Three"}}},
        AtlasPlacedPin{QPointF(300, 140), {AtlasPin{4, 0, 0, "4", "Four"}}}};
    // The reach is strictly less than 24 pixels: 76.1 is 23.9 away from the pin at 100, while 76.0
    // is exactly 24 and misses.
    EXPECT_EQ(atlasTappedPin(groups, QPointF(300, 76.1)), 3);
    EXPECT_FALSE(atlasTappedPin(groups, QPointF(300, 76.0)));
    // Of two in reach the strictly nearer; a tie stays with the first.
    EXPECT_EQ(atlasTappedPin(groups, QPointF(300, 121)), 4);
    // At 120 both groups are 20 away. One pixel lower the distances are 21 and 19, and the second
    // wins.
    EXPECT_EQ(atlasTappedPin(groups, QPointF(300, 120)), 3);
    EXPECT_FALSE(atlasTappedPin({}, QPointF(0, 0)));
}

TEST(AtlasLetteringTest, SkipsLabelsBySpanTextPinNameTestamentAndRoom)
{
    const QPointF mid(300, 125);
    {
        // The size is given along with the view, so the helper leaves both alone.
        AtlasLetteringInput at5{kLayersCanvas, AtlasView{32, 35, 5.0}};
        at5.labels = {atlasLayersLabel("Great Sea", mid, 5.0, std::nullopt, at5.view)};
        EXPECT_EQ(atlasLayersTexts(atlasLayersLetter(at5)), QStringList{"Great Sea"});
        AtlasLetteringInput at51 = at5;
        // A label is drawn up to and including its maxSpan: 5.0 still passes, 5.1 does not.
        at51.view.span = 5.1;
        EXPECT_TRUE(atlasLayersLetter(at51).labels.isEmpty());
    }
    {
        // The first "Jordan" finds no room beside the pin; the second is drawn; a third is
        // a repeat of a drawn text.
        AtlasLetteringInput input;
        input.pinRects = {QRectF(280, 40, 40, 40)};
        input.labels = {atlasLayersLabel("Jordan", QPointF(300, 60)), atlasLayersLabel("Jordan", QPointF(300, 150)),
            atlasLayersLabel("Jordan", QPointF(100, 150))};
        const AtlasLettering out = atlasLayersLetter(input);
        // A text counts as used only once it is drawn; otherwise the refused first "Jordan" would
        // suppress the second.
        ASSERT_EQ(out.labels.size(), 1);
        EXPECT_EQ(out.labels[0].box.center(), QPointF(300, 150));
    }
    {
        AtlasLetteringInput input;
        // Pin names are given in lower case and matched regardless of the label's case, so both
        // "JERICHO" and the mountain "Moriah" give way to the pins.
        input.pinNames = {"jericho", "moriah"};
        input.labels = {atlasLayersLabel("JERICHO", mid), atlasLayersLabel("Patmos", QPointF(100, 60), 400, "nt"),
            atlasLayersLabel("Goshen", QPointF(100, 120), 400, "ot"), atlasLayersLabel("Sea", QPointF(100, 200))};
        input.mountains = {AtlasMountain{"Moriah", atlasLayersPoint(QPointF(450, 60)).lat, atlasLayersPoint(QPointF(450, 60)).lng, 400}};
        // The testament is "ot" through the helper's default. "Sea" names none and is drawn under
        // either.
        EXPECT_EQ(atlasLayersTexts(atlasLayersLetter(input)), (QStringList{"Goshen", "Sea"}));
        input.testament = "nt";
        EXPECT_EQ(atlasLayersTexts(atlasLayersLetter(input)), (QStringList{"Patmos", "Sea"}));
    }
    {
        // "Sea" is 24 × 12: centred at x 14 its left is 2 (too near), at 15 it is 3.
        AtlasLetteringInput input;
        input.labels = {atlasLayersLabel("Sea", QPointF(14, 125))};
        EXPECT_TRUE(atlasLayersLetter(input).labels.isEmpty());
        input.labels = {atlasLayersLabel("Sea", QPointF(15, 125))};
        EXPECT_EQ(atlasLayersLetter(input).labels.size(), 1);
        // Boxes that only touch do not overlap (a drawn label's room is its box grown by 3).
        input.labels = {atlasLayersLabel("Sea", QPointF(100, 125)), atlasLayersLabel("Bay", QPointF(127, 125)),
            atlasLayersLabel("Gulf", QPointF(100, 139))};
        // Sea's room runs from 85 to 115 across and down to 134. Bay starts at exactly 115 and
        // fits; Gulf starts at 133, one pixel inside, and is dropped.
        EXPECT_EQ(atlasLayersTexts(atlasLayersLetter(input)), (QStringList{"Sea", "Bay"}));
    }
    {
        AtlasLabel land = atlasLayersLabel("Canaan", mid);
        land.kind = AtlasLabelKind::land;
        AtlasLetteringInput input;
        input.labels = {land};
        const AtlasLettering out = atlasLayersLetter(input);
        ASSERT_EQ(out.labels.size(), 1);
        // Land names are changed to capitals when placed, so the output differs from the label's
        // own text.
        EXPECT_EQ(out.labels[0].text, "CANAAN");
        EXPECT_EQ(out.labels[0].role, AtlasTextRole::land);
    }
}

TEST(AtlasLetteringTest, PlacesMountainsRightThenLeftOrNotAtAll)
{
    const auto mountain = [](const QString &name, QPointF at) {
        const AtlasLatLng p = atlasLayersPoint(at);
        return AtlasMountain{name, p.lat, p.lng, 400};
    };
    AtlasLetteringInput input;
    input.mountains = {mountain("Tabor", QPointF(300, 100)), mountain("Carmel", QPointF(590, 200)), mountain("Hermon", QPointF(100, 200))};
    // Hermon's marker meets a pin's square once that is grown by 2.
    input.pinRects = {QRectF(106, 180, 20, 20)};
    AtlasLettering out = atlasLayersLetter(input);
    ASSERT_EQ(out.mountains.size(), 2);
    // The name starts 7 pixels right of the peak and is centred on its height: 300 + 7 across, 100
    // − 6 down.
    EXPECT_EQ(out.mountains[0].nameBox, QRectF(307, 94, 40, 12));
    EXPECT_EQ(out.mountains[1].name, "Carmel");
    // On the right the name would run from 597 to 645, past the canvas edge at 600, so it goes to
    // the left.
    EXPECT_EQ(out.mountains[1].nameBox, QRectF(590 - 7 - 48, 194, 48, 12));

    // No room on either side: neither marker nor name.
    input.mountains = {mountain("Tabor", QPointF(300, 100))};
    // The first square blocks the name at 307 to 347, the second blocks it at 253 to 293. Both
    // keep clear of the peak at 300, so it is the name's lack of room that removes the marker too.
    input.pinRects = {QRectF(308, 90, 10, 20), QRectF(270, 90, 23, 20)};
    EXPECT_TRUE(atlasLayersLetter(input).mountains.isEmpty());
}

TEST(AtlasRoutesTest, BowsLegsToTheLeftAndMarksOnlyActiveRoutes)
{
    const auto route = [](QList<QPointF> points, bool active) {
        AtlasRoute r;
        for (const QPointF &p : points) {
            r.points.append(atlasLayersPoint(p));
        }
        r.active = active;
        return r;
    };
    // A single point makes no leg, even on an active route.
    EXPECT_TRUE(atlasRouteShape(route({QPointF(10, 10)}, true), kLayersView, kLayersCanvas).legs.isEmpty());

    const AtlasRouteShape longLeg = atlasRouteShape(route({QPointF(100, 100), QPointF(300, 100)}, true), kLayersView, kLayersCanvas);
    ASSERT_EQ(longLeg.legs.size(), 1);
    // Travelling east on screen, the left is up (negative y): bowed 16 (0.14 × 200 capped).
    EXPECT_NEAR(longLeg.legs[0].control.y(), 100 - 16, 1e-6);
    // The curve passes halfway between the straight line and its control point, so a bow of 16
    // lifts its middle by 8.
    EXPECT_NEAR(longLeg.legs[0].mid.y(), 100 - 8, 1e-6);
    ASSERT_EQ(longLeg.chevrons.size(), 1);
    // The chevron's open ends trail 5 pixels behind the leg's middle and lie 7.2 apart, so it
    // points in the direction of travel.
    EXPECT_NEAR(longLeg.chevrons[0].a.x(), longLeg.legs[0].mid.x() - 5, 1e-6);
    EXPECT_NEAR(std::abs(longLeg.chevrons[0].a.y() - longLeg.chevrons[0].b.y()), 7.2, 1e-6);

    const AtlasRouteShape shortLeg = atlasRouteShape(route({QPointF(100, 100), QPointF(100, 150)}, false), kLayersView, kLayersCanvas);
    ASSERT_EQ(shortLeg.legs.size(), 1);
    // Fifty pixels long, so the bow is 0.14 × 50 = 7, below the cap of 16. Only the distance from
    // the straight middle is checked here, not the side.
    EXPECT_NEAR(QLineF(shortLeg.legs[0].control, QPointF(100, 125)).length(), 7, 1e-6);
    EXPECT_TRUE(shortLeg.chevrons.isEmpty());

    const AtlasRouteShape tiny
        = atlasRouteShape(route({QPointF(100, 100), QPointF(100.5, 100), QPointF(200, 100)}, true), kLayersView, kLayersCanvas);
    // The leg of half a pixel is left out, with its chevron, while the rest of the route is still
    // drawn.
    EXPECT_EQ(tiny.legs.size(), 1);
    EXPECT_EQ(tiny.chevrons.size(), 1);
}

TEST(AtlasReliefTilesTest, CutsTheApronAndLeavesTooWideApronsOut)
{
    // The apron comes off every side: 264 − 2 × 4 = 256.
    EXPECT_EQ(atlasReliefSource(QSize(264, 264), 4), QRectF(4, 4, 256, 256));
    EXPECT_EQ(atlasReliefSource(QSize(264, 264), 0), QRectF(0, 0, 264, 264));
    // Two aprons of 4 use up all 8 pixels, so there is no source rectangle. In the next case the
    // width alone falls below zero, although 10 rows would remain, and that is enough to refuse
    // it.
    EXPECT_FALSE(atlasReliefSource(QSize(8, 8), 4));
    EXPECT_FALSE(atlasReliefSource(QSize(8, 20), 5));
    // A null relief is accepted and simply yields no tiles and no keys.
    EXPECT_TRUE(atlasReliefTiles(nullptr, kLayersView, kLayersCanvas).isEmpty());
    EXPECT_TRUE(atlasReliefKeysInView(nullptr, kLayersView, kLayersCanvas).isEmpty());

    const AtlasViewBounds b = atlasViewBounds(AtlasView{32.0, 35.0, 5.0}, kLayersCanvas);
    EXPECT_DOUBLE_EQ(b.north, 34.5);
    EXPECT_DOUBLE_EQ(b.south, 29.5);
    // The east and west bounds depend on the cosine of the latitude, so only their middle is
    // compared with the centre.
    EXPECT_NEAR((b.west + b.east) / 2, 35.0, 1e-9);
}
