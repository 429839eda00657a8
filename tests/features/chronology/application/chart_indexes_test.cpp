/*
 * Loads the patriarch and figure indexes from JSON held in memory and checks what they read, what
 * they fall back to and how they fail. Both follow one rule: a list element of the wrong kind is
 * skipped, but a wrongly typed field inside an object empties the whole index. A failed load is
 * not final, so the failure tests serve good data to the same index afterwards and load again.
 */
#include "features/chronology/application/chronology_charts_fixture.h"

#include <gtest/gtest.h>

namespace {

QByteArray chartJsonBytes(const Json &json)
{
    return QByteArray::fromStdString(json.dump());
}

TEST(PatriarchIndexTest, ReadsTheLivesTheirDefaultsAndTheNumericMarks)
{
    ChartIndexes indexes;
    const PatriarchIndex &index = indexes.patriarchIndex;
    ASSERT_TRUE(index.loaded());
    EXPECT_EQ(index.source(), "Ages from the KJV text of Genesis 5 and 11");
    const QList<Patriarch> figures = index.figures();
    // The string element is skipped; the other lane is kept (the caption counts it).
    ASSERT_EQ(figures.size(), 5);
    // Adam's entry names no lane, so this is the default.
    EXPECT_EQ(figures[0].lane, "genesis5");
    EXPECT_EQ(figures[0].age(), 930);
    // Methuselah has no "lived" value, so his age is died minus born, 969.
    EXPECT_EQ(figures[1].age(), 1657 - 688);
    EXPECT_EQ(figures[3].bornTo, 2009);
    // With an uncertain birth the inner span starts at the later year, 2009 and not 1949; with an
    // uncertain death the outer span runs to the later one, 2161 and not 2159.
    EXPECT_EQ(figures[3].innerFrom(), 2009);
    EXPECT_EQ(figures[2].outerTo(), 2161);
    EXPECT_EQ(figures[4].lane, "uz");
    // The fraction is cut off; the text mark is skipped.
    EXPECT_EQ(index.marks(), (QMap<QString, int>{{"flood", 1657}}));
    EXPECT_EQ(index.mark(), 1657);
    // The latest year of all the lives, here Abram's death.
    EXPECT_EQ(index.last(), 2184);

    const Patriarch bare = Patriarch::fromJson(Json::object());
    // Every field has a default: born and died are both 1, which makes the age 0, and the lane is
    // "genesis5".
    EXPECT_EQ(bare, (Patriarch{"", 1, 1, std::nullopt, std::nullopt, std::nullopt, "genesis5"}));
    EXPECT_EQ(bare.age(), 0);
}

struct PatriarchFailure
{
    const char *name;
    // A null text means that the asset is not served at all, which differs from one served with
    // broken content.
    QByteArray text;
};

class PatriarchIndexFailureTest : public ::testing::TestWithParam<PatriarchFailure>
{ };

TEST_P(PatriarchIndexFailureTest, LeavesTheIndexEmptyAndTriesAgainOnTheNextLoad)
{
    FakeAssetSource assets;
    if (!GetParam().text.isNull()) {
        assets.add(PatriarchIndex::kAsset, GetParam().text);
    }
    PatriarchIndex index(&assets);
    TestSupport::runTask(index.ensureLoaded());
    EXPECT_FALSE(index.loaded());
    EXPECT_TRUE(index.figures().isEmpty());
    EXPECT_TRUE(index.marks().isEmpty());
    // With no lives the last year falls back to 1.
    EXPECT_EQ(index.last(), 1);

    assets.add(PatriarchIndex::kAsset, chartJsonBytes(patriarchFixtureJson()));
    TestSupport::runTask(index.ensureLoaded());
    EXPECT_TRUE(index.loaded());
    EXPECT_EQ(index.figures().size(), 5);
    // Once loaded it is not read again.
    const int reads = assets.readCount(PatriarchIndex::kAsset);
    TestSupport::runTask(index.ensureLoaded());
    EXPECT_EQ(assets.readCount(PatriarchIndex::kAsset), reads);
}

// Changes or adds one field of an otherwise valid figure, so that a failed load can only come from
// that field.
Json patriarchWith(const char *key, const Json &value)
{
    Json figure{{"name", "Seth"}, {"born", 130}, {"died", 1042}};
    figure[key] = value;
    return Json{{"figures", Json::array({figure})}};
}

// "[1]" parses but is no object. In sourceNotText the empty figure is valid through its defaults,
// so the numeric source alone makes the load fail. The case names become test names, which
// googletest limits to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PatriarchIndexFailureTest,
    ::testing::Values(PatriarchFailure{"missing", QByteArray()}, PatriarchFailure{"notJson", "{"}, PatriarchFailure{"notAnObject", "[1]"},
        PatriarchFailure{"noFigures", chartJsonBytes(Json{{"source", "x"}})},
        PatriarchFailure{"emptyFigures", chartJsonBytes(Json{{"figures", Json::array()}})},
        PatriarchFailure{"figuresNotAList", chartJsonBytes(Json{{"figures", Json::object()}})},
        PatriarchFailure{"sourceNotText", chartJsonBytes(Json{{"source", 3}, {"figures", Json::array({Json::object()})}})},
        PatriarchFailure{"nameANumber", chartJsonBytes(patriarchWith("name", 3))},
        PatriarchFailure{"bornText", chartJsonBytes(patriarchWith("born", "130"))},
        PatriarchFailure{"refNotText", chartJsonBytes(patriarchWith("ref", 5))},
        PatriarchFailure{"laneNotText", chartJsonBytes(patriarchWith("lane", true))}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PatriarchIndexTest, AMarksValueThatIsNoObjectIsIgnored)
{
    Json json = patriarchFixtureJson();
    json["marks"] = Json::array({1657});
    ChartIndexes indexes(json);
    EXPECT_TRUE(indexes.patriarchIndex.loaded());
    // The lives load as usual; only the mark is absent.
    EXPECT_FALSE(indexes.patriarchIndex.mark());
}

TEST(FigureIndexTest, ReadsTheFiguresDefaultsTurningPointsAndBounds)
{
    ChartIndexes indexes;
    const FigureIndex &index = indexes.figureIndex;
    ASSERT_TRUE(index.loaded());
    const QList<BibleFigure> figures = index.figures();
    // All six figures count, Zimri's reign from 885 to 885 included.
    ASSERT_EQ(figures.size(), 6);
    // Without a lane, Judah's.
    EXPECT_EQ(figures[3], (BibleFigure{"Asa", "judah", 911, 870}));
    EXPECT_EQ(BibleFigure::fromJson(Json::object()), (BibleFigure{"", "judah", 0, 0}));
    // The fixture's list also holds a bare 7, which is skipped.
    EXPECT_EQ(index.turningPoints(), (QList<FigureTurningPoint>{{"The kingdom divides", 931}}));
    // Years BC count down, so the bounds run from the largest start, 931, to the smallest end,
    // 586. An empty index gives 930 and 586, so the 931 shows that the data was used.
    EXPECT_EQ(index.bounds(), std::make_pair(931, 586));
    EXPECT_EQ(FigureIndex().bounds(), std::make_pair(930, 586));
}

struct FigureFailure
{
    const char *name;
    Json json;
};

class FigureIndexFailureTest : public ::testing::TestWithParam<FigureFailure>
{ };

// A bad turning point also costs the figures that were read correctly, so no half-filled index is
// left behind.
TEST_P(FigureIndexFailureTest, EmptiesTheWholeIndexAndTriesAgain)
{
    FakeAssetSource assets;
    assets.add(FigureIndex::kAsset, chartJsonBytes(GetParam().json));
    FigureIndex index(&assets);
    TestSupport::runTask(index.ensureLoaded());
    EXPECT_FALSE(index.loaded());
    EXPECT_TRUE(index.figures().isEmpty());
    EXPECT_TRUE(index.turningPoints().isEmpty());
    EXPECT_EQ(index.bounds(), std::make_pair(930, 586));

    assets.add(FigureIndex::kAsset, chartJsonBytes(figureFixtureJson()));
    TestSupport::runTask(index.ensureLoaded());
    EXPECT_TRUE(index.loaded());
}

// Keeps the six valid figures and replaces the turning points with the one given, so only that
// point can make the load fail.
Json figuresWithPoint(const Json &point)
{
    Json json = figureFixtureJson();
    json["turningPoints"] = Json::array({point});
    return json;
}

// A turning point must have a numeric year, whereas a figure without years is accepted and gets 0.
// The empty object in turningPointsNotAList is therefore a valid figure, and the 3 is what fails.
INSTANTIATE_TEST_SUITE_P(Cases, FigureIndexFailureTest,
    ::testing::Values(FigureFailure{"textYear", figuresWithPoint(Json{{"event", "Samaria falls"}, {"year", "722"}})},
        FigureFailure{"noYear", figuresWithPoint(Json{{"event", "Samaria falls"}})},
        FigureFailure{"fromText", Json{{"figures", Json::array({Json{{"name", "Asa"}, {"from", "911"}}})}}},
        FigureFailure{"laneNumber", Json{{"figures", Json::array({Json{{"name", "Asa"}, {"lane", 1}}})}}},
        FigureFailure{"turningPointsNotAList", Json{{"figures", Json::array({Json::object()})}, {"turningPoints", 3}}},
        FigureFailure{"noFigures", Json{{"figures", nullptr}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
