#include "features/atlas/domain/atlas_panel_state.h"
#include "features/atlas/domain/atlas_panel_texts.h"

#include "atlas_acts_fixture.h"
#include "services/bible_canon.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

QList<int> atlasPanelRowIndexes(const AtlasPanelModel &model)
{
    QList<int> indexes;
    for (const AtlasMention &row : model.rows) {
        indexes.append(row.entity.index);
    }
    return indexes;
}

QStringList atlasPanelPinLabels(const AtlasPanelModel &model)
{
    QStringList labels;
    for (const AtlasPin &pin : model.marks.pins) {
        labels.append(pin.label + ":" + pin.name);
    }
    return labels;
}

// A book of `count` places, the first named in the most chapters.
AtlasData atlasPanelManyPlaces(int count)
{
    Json entities = Json::array();
    Json chapters = Json::object();
    for (int i = 0; i < count; ++i) {
        entities.push_back(Json{{"i", "p" + std::to_string(i)}, {"n", "Place " + std::to_string(i)}, {"la", 31.0 + i * 0.1}, {"lo", 35.0}});
        for (int c = 1; c <= count - i; ++c) {
            chapters["gen " + std::to_string(c)].push_back(Json::array({i}));
        }
    }
    return AtlasData::fromJson(Json{{"entities", entities}, {"chapters", chapters}});
}

} // namespace

TEST(AtlasPanelStateTest, ChoosesTabsRowsAndMarksFromTheScope)
{
    const AtlasData data = atlasActsFixture();
    {
        // Acts 15 names one place and no journey covers it: no tab switch, every place.
        const AtlasScope scope{"acts", 15};
        const AtlasPanelModel model = buildAtlasPanel(selectAtlas(data, scope), scope, {});
        ASSERT_EQ(model.tabs.size(), 1);
        EXPECT_EQ(model.shownTab, AtlasTab::places);
        EXPECT_EQ(atlasPanelRowIndexes(model), QList<int>{0});
        EXPECT_EQ(atlasPanelPinLabels(model), QStringList{"1:Antioch (Syria)"});
    }
    {
        // Chapter 13: places (Derbe has no pin, so the pins skip its number), peoples,
        // and the first journey.
        const AtlasScope scope{"acts", 13};
        const AtlasPanelModel model = buildAtlasPanel(selectAtlas(data, scope), scope, {});
        EXPECT_EQ(model.tabs,
            (QList<AtlasTabEntry>{
                {AtlasTab::places, "Places", 7}, {AtlasTab::peoples, "Peoples", 2}, {AtlasTab::journeys, "Journeys", 1}}));
        EXPECT_EQ(atlasPanelRowIndexes(model), (QList<int>{0, 1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(model.marks.pins.size(), 6);
        EXPECT_EQ(model.marks.pins.last().label, "6");
        EXPECT_TRUE(model.marks.routes.isEmpty());
        EXPECT_FALSE(model.showAllLine);

        AtlasPanelState state;
        state.tapTab(AtlasTab::journeys);
        const AtlasPanelModel journeys = buildAtlasPanel(selectAtlas(data, scope), scope, state);
        EXPECT_TRUE(journeys.rows.isEmpty());
        EXPECT_EQ(journeys.activeJourney, 0);
        ASSERT_EQ(journeys.marks.routes.size(), 1);
        EXPECT_TRUE(journeys.marks.routes[0].active);
        EXPECT_EQ(journeys.marks.pins.size(), 7);
    }
    {
        // Chapter 16 names Philippi and is crossed by the second journey; chapter 17 is
        // crossed by nothing and names nothing.
        const AtlasScope sixteen{"acts", 16};
        EXPECT_EQ(buildAtlasPanel(selectAtlas(data, sixteen), sixteen, {}).tabs.size(), 2);
        const AtlasScope seventeen{"acts", 17};
        EXPECT_TRUE(buildAtlasPanel(selectAtlas(data, seventeen), seventeen, {}).tabs.isEmpty());
        EXPECT_EQ(AtlasPanelTexts::namesNothing(true), "This chapter names no place or people.");
        EXPECT_EQ(AtlasPanelTexts::namesNothing(false), "This book names no place or people.");
    }
}

TEST(AtlasPanelStateTest, OpensOnTheOnlyTabThereIsWithoutChangingTheChoice)
{
    // A chapter a journey crosses but that names nothing: the journeys tab, its stops as pins.
    Json json = atlasActsFixtureJson();
    json["chapters"]["acts 14"] = Json::array();
    const AtlasData data = AtlasData::fromJson(json);
    const AtlasScope scope{"acts", 14};
    AtlasPanelState state;
    const AtlasPanelModel model = buildAtlasPanel(selectAtlas(data, scope), scope, state);
    ASSERT_EQ(model.tabs.size(), 1);
    EXPECT_EQ(model.shownTab, AtlasTab::journeys);
    EXPECT_EQ(model.marks.pins.first().style, AtlasPinStyle::stop);
    EXPECT_EQ(state.tab, AtlasTab::places);

    // Peoples only: the peoples tab, its noun.
    json = atlasActsFixtureJson();
    json["chapters"]["acts 30"] = Json::array({Json::array({7, 2}), Json::array({8})});
    const AtlasData peoples = AtlasData::fromJson(json);
    const AtlasScope thirty{"acts", 30};
    const AtlasPanelModel people = buildAtlasPanel(selectAtlas(peoples, thirty), thirty, {});
    ASSERT_EQ(people.tabs.size(), 1);
    EXPECT_EQ(people.shownTab, AtlasTab::peoples);
    EXPECT_EQ(people.noun, "peoples");
    EXPECT_EQ(atlasPanelPinLabels(people), QStringList{"1:Lycaonians"});
    EXPECT_EQ(people.marks.pins.first().style, AtlasPinStyle::homeland);
}

TEST(AtlasPanelStateTest, ShowsTenOfABooksPlacesUntilAskedForAll)
{
    const AtlasData data = atlasPanelManyPlaces(23);
    const AtlasScope scope{"gen", std::nullopt};
    AtlasPanelState state;
    AtlasPanelModel model = buildAtlasPanel(selectAtlas(data, scope), scope, state);
    EXPECT_EQ(model.rows.size(), 10);
    EXPECT_TRUE(model.showAllLine);
    EXPECT_EQ(AtlasPanelTexts::showAll(model.listLength, model.noun), "Show all 23 places");
    state.tapShowAll();
    model = buildAtlasPanel(selectAtlas(data, scope), scope, state);
    EXPECT_EQ(model.rows.size(), 23);
    EXPECT_EQ(model.marks.pins.size(), 23);
    state.tapTab(AtlasTab::places);
    EXPECT_FALSE(state.showAll);
}

TEST(AtlasPanelStateTest, TapsChangeTheStateAsTheUserExpects)
{
    AtlasPanelState state;
    state.tapPin(3, AtlasTab::places);
    EXPECT_EQ(state.selected, 3);
    EXPECT_EQ(state.expanded, 3);
    state.tapRow(3);
    EXPECT_EQ(state.selected, 3);
    EXPECT_FALSE(state.expanded);
    state.tapRow(3);
    EXPECT_EQ(state.expanded, 3);
    state.tapRow(4);
    EXPECT_EQ(state.selected, 4);
    EXPECT_EQ(state.expanded, 4);
    state.tapPin(2, AtlasTab::journeys);
    EXPECT_EQ(state.selected, 2);
    EXPECT_FALSE(state.expanded);
    state.showAll = true;
    state.tapJourney("paul-2");
    EXPECT_EQ(state.activeJourneyId, "paul-2");
    EXPECT_FALSE(state.selected);
    EXPECT_TRUE(state.showAll);
    state.tapTab(AtlasTab::peoples);
    EXPECT_EQ(state, (AtlasPanelState{AtlasTab::peoples, std::nullopt, std::nullopt, "paul-2", false}));

    // The picked journey is traced; an unknown id falls back to the first.
    const AtlasData data = atlasActsFixture();
    const AtlasScope book{"acts", std::nullopt};
    AtlasPanelState journeys;
    journeys.tapTab(AtlasTab::journeys);
    journeys.tapJourney("paul-2");
    AtlasPanelModel model = buildAtlasPanel(selectAtlas(data, book), book, journeys);
    EXPECT_EQ(model.activeJourney, 1);
    EXPECT_EQ(atlasPanelPinLabels(model), (QStringList{"1:Antioch (Syria)", "2:Philippi"}));
    journeys.activeJourneyId = "gone";
    EXPECT_EQ(buildAtlasPanel(selectAtlas(data, book), book, journeys).activeJourney, 0);
}

TEST(AtlasPanelTextsTest, WritesMetaLinesRangesAndStops)
{
    const AtlasData data = atlasActsFixture();
    const auto mention = [&](int index, QList<int> refs, bool byChapter) { return AtlasMention{data.entities()[index], refs, byChapter}; };
    struct Case
    {
        AtlasMention mention;
        QString meta;
    };
    const QList<Case> cases = {
        {mention(0, {1, 2, 3, 4, 5, 6, 7, 8}, true), "chapters 1, 2, 3, 4, 5 +3"},
        {mention(0, {1, 2, 3, 4, 5}, true), "chapters 1, 2, 3, 4, 5"},
        {mention(1, {13}, true), "chapter 13"},
        {mention(1, {4}, false), "verse 4"},
        {mention(1, {1, 2, 3, 4, 5, 6, 7, 8}, false), "verses 1, 2, 3, 4, 5, 6"},
        {mention(5, {25}, false), "verse 25 · near a known site"},
        {mention(6, {51}, false), "verse 51 · not on the map"},
        {mention(7, {10, 11}, true), "people · chapters 10, 11 · at Lystra, Lycaonia"},
        {mention(8, {}, false), "people · verses  · no homeland pinned"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AtlasPanelTexts::metaLine(c.mention), c.meta);
    }

    TestSupport::runTask(BibleCanon::instance().books());
    EXPECT_EQ(atlasRangeLabel(AtlasRange{"acts", 13, 4, 14, 26}), "Acts 13:4–14:26");
    EXPECT_EQ(atlasRangeLabel(AtlasRange{"acts", 16, 11, 16, 40}), "Acts 16:11–40");
    EXPECT_EQ(atlasRangeLabel(AtlasRange{"3-maccabees-x", 2, 1, 2, 9}), "3 Maccabees X 2:1–9");
    EXPECT_EQ(atlasBookName("1-kings-extra"), "1 Kings Extra");

    const AtlasJourney first = data.journeys()[0];
    EXPECT_EQ(AtlasPanelTexts::routeLine(first), "Antioch (Syria) → Seleucia → Salamis → Paphos → Perga → Antioch (Syria)");
    EXPECT_EQ(AtlasPanelTexts::journeyMeta(first).section(" · ", 1), "with Barnabas");
    EXPECT_EQ(AtlasPanelTexts::mapLabel(6), "Map of 6 places");
}
