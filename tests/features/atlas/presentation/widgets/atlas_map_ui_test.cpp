#include "features/atlas/presentation/widgets/atlas_map.h"

#include "constants/bible_theme_palettes.h"
#include "features/atlas/application/atlas_assets.h"
#include "features/atlas/application/atlas_relief_fixture.h"
#include "features/atlas/domain/atlas_map_colors.h"
#include "features/atlas/presentation/widgets/atlas_tile_decoder.h"
#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

template<typename T>
Task<T> atlasMapAwait(SharedFuture<T> future)
{
    co_return co_await future;
}

AtlasPin atlasMapPin(int id, double lat, double lng, bool selected = false)
{
    return AtlasPin{id, lat, lng, QString::number(id), QStringLiteral("Place %1").arg(id), AtlasPinStyle::site, selected};
}

std::shared_ptr<const AtlasLand> atlasMapSquareLand()
{
    return std::make_shared<const AtlasLand>(
        AtlasLand::fromJson(Json{{"land", Json::array({Json::array({30, 30, 40, 30, 40, 40, 30, 40})})}}));
}

// The generated land and relief, read as the app reads them.
struct AtlasMapGenerated
{
    FileAssetSource files{{TestSupport::generatedAssetRoot()}};
    AtlasAssets assets{AtlasAssetsDeps{&files, decodeAtlasTile}};
    std::shared_ptr<const AtlasLand> land = TestSupport::runTask(atlasMapAwait(assets.land()));
    std::shared_ptr<AtlasRelief> relief = TestSupport::runTask(atlasMapAwait(assets.relief()));
};

QImage atlasMapPaint(const AtlasMapPainter &painter, QSizeF size)
{
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(p, size);
    return image;
}

} // namespace

TEST(AtlasMapTest, GlidesToANewFitUnlessMotionIsReduced)
{
    for (const bool motion : {true, false}) {
        ScopedMotionPolicy policy(motion);
        ManualTickerProvider frames;
        AtlasMap map(atlasMapSquareLand(), 250, &frames);
        map.resize(600, 250);
        map.setInputs(AtlasMapInputs{{atlasMapPin(1, 31.8, 35.2), atlasMapPin(2, 32.8, 35.6)}});
        const AtlasView first = map.view();
        EXPECT_EQ(first, map.target()) << "no glide on the first fit";
        EXPECT_FALSE(map.isGliding());
        map.setInputs(AtlasMapInputs{{atlasMapPin(1, 31.8, 35.2), atlasMapPin(2, 32.8, 35.6)}});
        EXPECT_FALSE(map.isGliding()) << "the same fit does not move";

        map.setInputs(AtlasMapInputs{{atlasMapPin(3, 36.2, 36.1), atlasMapPin(4, 34.7, 32.4), atlasMapPin(5, 37.0, 30.8)}});
        const AtlasView target = map.target();
        ASSERT_NE(target, first);
        if (!motion) {
            EXPECT_EQ(map.view(), target);
            EXPECT_FALSE(map.isGliding());
            continue;
        }
        EXPECT_TRUE(map.isGliding());
        frames.advance(260ms);
        const double t = Curves::easeInOutCubic().transform(0.5);
        const AtlasView half = map.view();
        EXPECT_NEAR(half.span, AtlasView::lerp(first, target, t).span, 1e-9);
        EXPECT_GT(std::abs(half.span - (first.span + target.span) / 2), 0.001) << "the span moves geometrically, not linearly";
        frames.advanceInFrames(300ms);
        EXPECT_EQ(map.view(), target);
        EXPECT_FALSE(map.isGliding());
    }
}

TEST(AtlasMapTest, TapsReachPinsInReachAfterTheFirstPaint)
{
    ScopedMotionPolicy policy(false);
    AtlasMap map(atlasMapSquareLand(), 250);
    map.resize(600, 250);
    QList<AtlasPin> pins
        = {atlasMapPin(7, 32.0, 35.0), atlasMapPin(8, 32.001, 35.0), atlasMapPin(9, 32.0, 35.001), atlasMapPin(3, 33.5, 36.8)};
    QList<int> reported;
    map.setOnPin([&](int id) { reported.append(id); });
    map.setInputs(AtlasMapInputs{pins});
    const QPointF group = map.view().project(AtlasLatLng{32.0, 35.0}, QSizeF(600, 250));
    map.tapAt(group);
    EXPECT_TRUE(reported.isEmpty()) << "nothing is drawn yet";

    TestSupport::renderWidget(&map);
    for (int tap = 0; tap < 4; ++tap) {
        map.tapAt(group + QPointF(1, 1));
        ASSERT_EQ(reported.size(), tap + 1);
        for (AtlasPin &pin : pins) {
            pin.selected = pin.id == reported.last();
        }
        map.setInputs(AtlasMapInputs{pins});
        TestSupport::renderWidget(&map);
    }
    EXPECT_EQ(reported, (QList<int>{7, 8, 9, 7}));

    reported.clear();
    const QPointF lone = map.view().project(AtlasLatLng{33.5, 36.8}, QSizeF(600, 250));
    map.tapAt(lone + QPointF(0, 23.9));
    map.tapAt(lone + QPointF(0, 24.1));
    EXPECT_EQ(reported, QList<int>{3});
}

TEST(AtlasMapTest, PathsLeaveOutShapesOutOfViewAndKeepCrossingOnesWhole)
{
    const AtlasView view{32, 35, 4};
    const QSizeF size(600, 250);
    const double east = view.west(size) + size.width() / view.scale(size).sx;
    const std::vector<double> away = {east + 1, 31, east + 2, 31, east + 2, 32};
    const std::vector<double> across = {east - 1, 31, east + 1, 31, east + 1, 32, east - 1, 32};
    EXPECT_TRUE(AtlasMapPainter::path({AtlasShape::of(away)}, view, size).isEmpty());
    const QPainterPath whole = AtlasMapPainter::path({AtlasShape::of(across)}, view, size);
    EXPECT_EQ(whole.elementCount(), 5) << "four points and the close";
    EXPECT_EQ(whole.fillRule(), Qt::OddEvenFill);
    EXPECT_EQ(AtlasMapPainter::path({AtlasShape::of(across)}, view, size, false).elementCount(), 4);
}

TEST(AtlasMapTest, AsksTheReliefOnlyForTilesItLacks)
{
    ScopedMotionPolicy policy(false);
    AtlasFixtureDecoder decoder;
    decoder.hold = true;
    QList<AtlasFixtureTile> tiles;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            tiles.append({col, row, row == 1 && col == 1 ? QByteArray("bad") : QByteArray("tile") + QByteArray::number(row * 4 + col)});
        }
    }
    const Json header{{"west", 34}, {"north", 33}, {"tile", 1.0}, {"ppd", 64}, {"apron", 2}, {"cols", 4}, {"rows", 3}};
    std::shared_ptr<AtlasRelief> relief = AtlasRelief::parse(atlasReliefFile(header, tiles), decoder.decoder());
    ASSERT_TRUE(relief);

    AtlasMap map(atlasMapSquareLand(), 250);
    map.resize(600, 250);
    map.show();
    map.setInputs(AtlasMapInputs{{atlasMapPin(1, 32.0, 35.5), atlasMapPin(2, 31.5, 36.0)}});
    map.setRelief(relief);
    const qsizetype asked = decoder.started.size();
    EXPECT_GT(asked, 0);
    EXPECT_EQ(map.pendingTiles().size(), asked);
    map.setInputs(AtlasMapInputs{{atlasMapPin(1, 32.0, 35.5), atlasMapPin(2, 31.5, 36.0)}});
    EXPECT_EQ(decoder.started.size(), asked) << "pending tiles are not asked again";
    decoder.release();
    ASSERT_TRUE(TestSupport::waitFor([&] { return map.pendingTiles().isEmpty(); }));
    EXPECT_GT(relief->imageCount(), 0);
    EXPECT_FALSE(relief->failed().isEmpty());
    map.setInputs(AtlasMapInputs{{atlasMapPin(1, 32.0, 35.5), atlasMapPin(2, 31.5, 36.0)}, {}, {}, {}, "nt"});
    TestSupport::pumpFrame();
    EXPECT_EQ(decoder.started.size(), asked) << "decoded and failed tiles are not asked again for the same view";
    EXPECT_FALSE(map.painterFor(QSizeF(600, 250)).tiles.isEmpty());
}

TEST(AtlasMapTest, PaintsSeaLakesRiversAndReliefInTheirPlaces)
{
    if (!TestSupport::generatedAssetExists("assets/insights/atlas_land.json")) {
        GTEST_SKIP() << "the atlas land was not generated";
    }
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
    AtlasMapGenerated generated;
    ASSERT_TRUE(generated.land);
    const QSizeF size(600, 250);
    AtlasMapPainter painter;
    painter.land = generated.land;
    painter.colors = AtlasMapColors::current();
    painter.base = atlasBaseFont();
    painter.pins = {atlasMapPin(1, 31.5, 34.46), atlasMapPin(2, 31.87, 35.44), atlasMapPin(3, 32.8, 35.5)};
    painter.view = fitAtlasView({{31.5, 34.46}, {31.87, 35.44}, {32.8, 35.5}}, 600.0 / 250);
    const auto at = [&](double lat, double lng) { return painter.view.project(AtlasLatLng{lat, lng}, size).toPoint(); };
    const QImage flat = atlasMapPaint(painter, size);
    const QColor sea = toQColor(painter.colors.sea);
    EXPECT_EQ(flat.pixelColor(at(31.6, 33.9)), sea) << "the Mediterranean off Gaza";
    EXPECT_EQ(flat.pixelColor(at(31.5, 35.5)), sea) << "the Dead Sea";
    EXPECT_NE(flat.pixelColor(at(31.2, 35.0)), sea) << "the Negev is land";
    // Across the Dead Sea's western shore the outline is drawn in the water colour.
    bool outlined = false;
    const QPoint lake = at(31.5, 35.5);
    const QColor water = toQColor(painter.colors.water);
    const QColor landFill = toQColor(painter.colors.landFill);
    const auto distance
        = [](QColor a, QColor b) { return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()); };
    for (int x = lake.x(); x > lake.x() - 40 && !outlined; --x) {
        const QColor c = flat.pixelColor(x, lake.y());
        outlined = c != sea && c != landFill && distance(c, water) < distance(landFill, water);
    }
    EXPECT_TRUE(outlined);

    ASSERT_TRUE(generated.relief);
    const QList<qint64> keys = atlasReliefKeysInView(generated.relief.get(), painter.view, size);
    TestSupport::runTask(generated.relief->load(keys));
    painter.tiles = atlasReliefTiles(generated.relief.get(), painter.view, size);
    ASSERT_FALSE(painter.tiles.isEmpty());
    const QImage shaded = atlasMapPaint(painter, size);
    int landChanged = 0;
    int seaChanged = 0;
    for (int y = 0; y < flat.height(); y += 3) {
        for (int x = 0; x < flat.width(); x += 3) {
            const bool differs = flat.pixel(x, y) != shaded.pixel(x, y);
            if (flat.pixelColor(x, y) == sea) {
                seaChanged += differs;
            } else if (flat.pixelColor(x, y) == toQColor(painter.colors.landFill)) {
                landChanged += differs;
            }
        }
    }
    EXPECT_GT(landChanged, 100);
    EXPECT_EQ(seaChanged, 0);
    AppColors::resetToInitial();
}
