#include "features/atlas/presentation/widgets/atlas_panel.h"

#include "atlas_acts_fixture.h"
#include "backend_test_fixture.h"
#include "bootstrap/feature_views.h"
#include "features/atlas/domain/atlas_panel_texts.h"
#include "features/atlas/presentation/widgets/atlas_insights_card.h"
#include "features/atlas/presentation/widgets/atlas_isbe_section.h"
#include "features/atlas/presentation/widgets/atlas_map.h"
#include "features/atlas/presentation/widgets/atlas_panel_views.h"
#include "features/atlas/presentation/widgets/isbe_article_card.h"
#include "features/bible/domain/word_study/reference_panel_texts.h"
#include "services/assets/asset_source.h"
#include "services/bible_canon.h"
#include "services/network/app_network_access.h"
#include "services/word_study/isbe_service.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/ticker.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The Acts fixture and a square of land under it, as the atlas files.
struct AtlasPanelAssets
{
    explicit AtlasPanelAssets(bool withData = true)
    {
        if (withData) {
            files.add(AtlasAssets::kDataAsset, toJsonBytes(atlasActsFixtureJson()));
        }
        files.add(AtlasAssets::kLandAsset, toJsonBytes(Json{{"land", Json::array({Json::array({28, 30, 38, 30, 38, 40, 28, 40})})}}));
    }
    FakeAssetSource files;
    AtlasAssets assets{AtlasAssetsDeps{&files, {}}};
};

AtlasPanel *atlasPanelReady(AtlasPanel *panel)
{
    EXPECT_TRUE(TestSupport::waitFor([&] { return panel->dataPresent().has_value(); }));
    return panel;
}

AtlasEntityRow *atlasPanelRow(AtlasPanel &panel, int entity)
{
    for (QWidget *row : panel.rows()) {
        auto *entityRow = qobject_cast<AtlasEntityRow *>(row);
        if (entityRow && entityRow->mention().entity.index == entity) {
            return entityRow;
        }
    }
    return nullptr;
}

} // namespace

TEST(AtlasPanelTest, PinsAndRowsSelectEachOtherAndJourneysTraceTheirRoute)
{
    ScopedMotionPolicy motion(false);
    AtlasPanelAssets files;
    ManualTickerProvider frames;
    TestSupport::PalettePage host;
    auto *panel = atlasPanelReady(new AtlasPanel(AtlasScope{"acts", 13}, &files.assets, &frames, &host));
    host.resize(600, 1400);
    panel->resize(600, 1400);
    host.show();
    ASSERT_TRUE(panel->map());
    ASSERT_TRUE(panel->segments());
    EXPECT_EQ(panel->rows().size(), 7);
    EXPECT_EQ(panel->map()->accessibleName(), "Map of 6 places");
    EXPECT_FALSE(panel->showAllRow()) << "a chapter lists every place";

    // Derbe has no point: a clear badge, no pin, "not on the map".
    AtlasEntityRow *derbe = atlasPanelRow(*panel, 6);
    ASSERT_TRUE(derbe);
    EXPECT_FALSE(derbe->badge()->pinned());
    EXPECT_EQ(derbe->metaText(), "verse 51 · not on the map");

    // A pin's tap selects and unfolds its row; the row's tap folds it and keeps it selected.
    TestSupport::renderWidget(panel->map());
    const AtlasPin paphos = panel->map()->inputs().pins[3];
    ASSERT_EQ(paphos.name, "Paphos");
    panel->map()->tapAt(panel->map()->view().project(AtlasLatLng{paphos.lat, paphos.lng}, QSizeF(panel->map()->size())));
    EXPECT_EQ(panel->state().selected, 3);
    EXPECT_EQ(panel->state().expanded, 3);
    AtlasEntityRow *row = atlasPanelRow(*panel, 3);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->expanded());
    EXPECT_TRUE(panel->map()->inputs().pins[3].selected);
    TestSupport::click(row, QPointF(row->width() / 2.0, 12));
    EXPECT_EQ(panel->state().selected, 3);
    EXPECT_FALSE(panel->state().expanded);
    EXPECT_FALSE(row->expanded());
    EXPECT_TRUE(row->raised());
    EXPECT_EQ(atlasPanelRow(*panel, 3), row) << "the rows are kept while the list stays";

    // The journeys tab: the route is traced, its stops are the pins.
    AtlasSegments *segments = panel->segments();
    TestSupport::click(segments, segments->segmentRect(2).center());
    EXPECT_EQ(panel->state().tab, AtlasTab::journeys);
    EXPECT_FALSE(panel->state().selected);
    ASSERT_EQ(panel->rows().size(), 1);
    auto *journey = qobject_cast<AtlasJourneyRow *>(panel->rows().first());
    ASSERT_TRUE(journey);
    EXPECT_TRUE(journey->active());
    EXPECT_EQ(journey->routeText(), "Antioch (Syria) → Seleucia → Salamis → Paphos → Perga → Antioch (Syria)");
    ASSERT_EQ(panel->map()->inputs().routes.size(), 1);
    EXPECT_TRUE(panel->map()->inputs().routes.first().active);
    EXPECT_EQ(panel->map()->inputs().pins.first().style, AtlasPinStyle::stop);
    panel->tapPin(1);
    EXPECT_EQ(panel->state().selected, 1);
    EXPECT_FALSE(panel->state().expanded) << "a pin on the journeys tab unfolds nothing";
}

TEST(AtlasPanelTest, ABookListsTheTenMostNamedUntilAskedForAll)
{
    ScopedMotionPolicy motion(false);
    TestSupport::runTask(BibleCanon::instance().books());
    Json json = atlasActsFixtureJson();
    for (int i = 0; i < 14; ++i) {
        json["entities"].push_back(
            Json{{"i", "town" + std::to_string(i)}, {"n", "Town " + std::to_string(i)}, {"la", 35.0}, {"lo", 30.0 + i * 0.3}});
        json["chapters"]["acts " + std::to_string(2 + i)].push_back(Json::array({10 + i, 1}));
    }
    FakeAssetSource files;
    files.add(AtlasAssets::kDataAsset, toJsonBytes(json));
    files.add(AtlasAssets::kLandAsset, toJsonBytes(Json{{"land", Json::array()}}));
    AtlasAssets assets{AtlasAssetsDeps{&files, {}}};
    AtlasPanel *panel = atlasPanelReady(new AtlasPanel(AtlasScope{"acts", std::nullopt}, &assets));
    std::unique_ptr<AtlasPanel> owner(panel);
    EXPECT_EQ(panel->rows().size(), 10);
    auto *showAll = qobject_cast<AtlasShowAll *>(panel->showAllRow());
    ASSERT_TRUE(showAll);
    EXPECT_EQ(showAll->text(), "Show all 22 places");
    panel->tapShowAll();
    EXPECT_EQ(panel->rows().size(), 22);
    EXPECT_EQ(qobject_cast<AtlasShowAll *>(panel->showAllRow())->text(), "Show the ten most named");
    panel->tapTab(AtlasTab::peoples);
    panel->tapTab(AtlasTab::places);
    EXPECT_EQ(panel->rows().size(), 10);
}

TEST(AtlasPanelTest, SaysWhenTheMapIsMissingOrTheScopeNamesNothing)
{
    {
        AtlasPanelAssets missing(false);
        AtlasInsightsCard card(InsightsScope{"acts", 13}, "Chapter 13", &missing.assets);
        ASSERT_TRUE(TestSupport::waitFor([&] { return card.panel()->dataPresent().has_value(); }));
        EXPECT_EQ(card.panel()->quietText(), AtlasPanelTexts::kNotOnDevice);
        EXPECT_EQ(card.texts().footnote, "Natural Earth · SRTM30");
        EXPECT_EQ(card.objectName(), "atlas:acts 13");
    }
    {
        AtlasPanelAssets present;
        AtlasInsightsCard card(InsightsScope{"acts", 17}, "Chapter 17", &present.assets);
        ASSERT_TRUE(TestSupport::waitFor([&] { return card.panel()->dataPresent().has_value(); }));
        EXPECT_EQ(card.panel()->quietText(), "This chapter names no place or people.");
        EXPECT_EQ(card.texts().footnote, "Theographic · OpenBible.info · Natural Earth · SRTM30");
        EXPECT_EQ(card.texts().hint, "Tap a place");
        EXPECT_EQ(card.title(), "Places");
    }
}

namespace {

class AtlasIsbeSectionTest : public BackendTest
{
protected:
    AtlasIsbeSectionTest()
    {
        installFeatureViews();
        emulator.seed(QStringLiteral("isbe_entries"),
            Json::array({Json{{"id", "antioch"}, {"headword", "Antioch"}, {"body", "A city of Syria on the Orontes."}},
                Json{{"id", "zion"}, {"headword", "Zion"}, {"body", ""}, {"redirect_to", "jerusalem"}},
                Json{{"id", "jerusalem"}, {"headword", "Jerusalem"}, {"body", "The holy city."}},
                Json{{"id", "hollow"}, {"headword", "Hollow"}, {"body", ""}}}));
        client = makeClient(secrets);
        service = std::make_unique<IsbeService>(IsbeServiceDeps{&assets, client.get(), &scheduler});
    }

    ScopedMotionPolicy motion{false};
    FakeAssetSource assets;
    std::unique_ptr<IsbeService> service;
};

} // namespace

TEST_F(AtlasIsbeSectionTest, ShowsAFoldedCardOnlyForAnArticleWithABody)
{
    AtlasIsbeSection section(QStringLiteral("zion"), service.get());
    ASSERT_TRUE(TestSupport::waitFor([&] { return section.card() != nullptr; }, 10s));
    EXPECT_EQ(section.card()->headwordLine(), "Zion → Jerusalem");
    EXPECT_FALSE(section.card()->expanded());
    EXPECT_EQ(section.card()->sourceLine(), ReferencePanelTexts::articleSourceLine(IsbeArticle{}));

    // The head opens and folds it.
    TestSupport::click(section.card()->toggle(), QPointF(20, 10));
    ASSERT_TRUE(section.card());
    EXPECT_TRUE(section.card()->expanded());
    EXPECT_TRUE(section.card()->body());
    TestSupport::click(section.card()->toggle(), QPointF(20, 10));
    EXPECT_FALSE(section.card()->expanded());
    TestSupport::click(section.card()->toggle(), QPointF(20, 10));

    // Another article while open: the new one, folded.
    section.setArticleId(QStringLiteral("antioch"));
    ASSERT_TRUE(TestSupport::waitFor([&] { return section.card() && section.card()->headwordLine() == "Antioch"; }, 10s));
    EXPECT_FALSE(section.card()->expanded());

    section.setArticleId(QStringLiteral("hollow"));
    TestSupport::waitFor([&] { return false; }, 500ms);
    EXPECT_FALSE(section.card()) << "an empty body shows no card";
}

TEST(AtlasIsbeSectionNoBackendTest, ShowsNothingAndAsksNoOne)
{
    ScopedNetworkRequestLog requests;
    FakeAssetSource assets;
    FakeScheduler scheduler;
    IsbeService service(IsbeServiceDeps{&assets, nullptr, &scheduler});
    AtlasIsbeSection section(QStringLiteral("antioch"), &service);
    TestSupport::waitFor([&] { return false; }, 300ms);
    EXPECT_FALSE(section.card());
    EXPECT_TRUE(requests.sent().isEmpty());
}
