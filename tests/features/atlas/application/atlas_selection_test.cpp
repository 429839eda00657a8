/*
 * Checks how map data is narrowed to a book or a single chapter and turned into lists, pins and
 * routes. Small JSON documents are parsed into atlas data, a scope selects places, peoples and
 * journeys from it, and further functions turn mentions or journeys into marks to draw. Entities
 * are identified throughout by their position in one shared array, which chapter rows, journey
 * stops, pin ids and the selected id all refer to. Expected results depend on order, so the order
 * of rows in the literals matters.
 */
#include "features/atlas/application/atlas_selection.h"

#include <gtest/gtest.h>

namespace {

Json atlasSelectionPlace(const std::string &id, double lat, double lng)
{
    // The name is built from the id, so expected pins can spell it out, as in "Name of shiloh".
    return Json{{"i", id}, {"n", "Name of " + id}, {"la", lat}, {"lo", lng}};
}

// Entities: 0 jerusalem, 1 bethel, 2 hebron, 3 shiloh (approximate), 4 a people with a
// homeland, 5 a people with no place at all, 6 gibeah.
Json atlasSelectionEntities()
{
    // Chapters, stops and pins refer to these by position, so a new entity belongs at the end;
    // inserting one earlier would shift the meaning of the numbers in the tests.
    Json entities = Json::array({atlasSelectionPlace("jerusalem", 31.78, 35.23), atlasSelectionPlace("bethel", 31.93, 35.22),
        atlasSelectionPlace("hebron", 31.53, 35.1), atlasSelectionPlace("shiloh", 32.05, 35.29),
        Json{{"i", "philistines"}, {"n", "Philistines"}, {"k", "people"},
            {"h", Json{{"la", 31.6}, {"lo", 34.6}, {"p", "Gath"}, {"r", "Philistia"}}}},
        Json{{"i", "nomads"}, {"n", "Nomads"}, {"k", "people"}}, atlasSelectionPlace("gibeah", 31.82, 35.23)});
    // Index 3 is shiloh; this flag is what gives its pin the approximate style.
    entities[3]["a"] = 1;
    return entities;
}

AtlasData atlasSelectionData(const Json &chapters, const Json &journeys = Json::array())
{
    return AtlasData::fromJson(Json{{"entities", atlasSelectionEntities()}, {"chapters", chapters}, {"journeys", journeys}});
}

QList<int> atlasMentionIndexes(const QList<AtlasMention> &mentions)
{
    // Order and repeats are kept, so a comparison also catches wrong sorting or merged rows.
    QList<int> indexes;
    for (const AtlasMention &mention : mentions) {
        indexes.append(mention.entity.index);
    }
    return indexes;
}

Json atlasSelectionJourney(const std::string &id, const Json &ranges, const Json &stopIndexes)
{
    Json stops = Json::array();
    for (const Json &index : stopIndexes) {
        // Only the entity index matters to the expectations here; the text and the two numbers
        // just fill the places a stop has.
        stops.push_back(Json::array({index, "stop", 1, 1}));
    }
    return Json{{"id", id}, {"t", "Journey " + id}, {"r", ranges}, {"s", stops}};
}

QList<QString> atlasJourneyIds(const QList<AtlasJourney> &journeys)
{
    QList<QString> ids;
    for (const AtlasJourney &journey : journeys) {
        ids.append(journey.id);
    }
    return ids;
}

} // namespace

TEST(AtlasSelectionTest, ListsABooksEntitiesByChapterCountThenFirstChapter)
{
    // bethel (1) in 3, 5, 9; jerusalem (0) in 1, 2; hebron (2) in 2, 4; shiloh (3) in 4, 7
    // and gibeah (6) in 4, 7, tied on both keys, shiloh met first; the philistines (4) twice
    // in one chapter.
    const Json chapters{{"judges 9", Json::array({Json::array({1})})}, {"judges 1", Json::array({Json::array({0, 5})})},
        {"judges 2", Json::array({Json::array({2, 1}), Json::array({0})})}, {"judges 3", Json::array({Json::array({1, 4})})},
        {"judges 4", Json::array({Json::array({3}), Json::array({6}), Json::array({2})})}, {"judges 5", Json::array({Json::array({1})})},
        {"judges 7", Json::array({Json::array({6}), Json::array({3})})},
        {"judges 10", Json::array({Json::array({4, 1}), Json::array({4, 6})})}, {"ruth 1", Json::array({Json::array({5})})}};
    const AtlasData data = atlasSelectionData(chapters);
    const AtlasSelection selection = selectAtlas(data, AtlasScope{"judges"});
    // bethel leads with three chapters. The others have two each and follow by first chapter:
    // jerusalem 1, hebron 2, then shiloh and gibeah, both 4. Chapter 4 lists shiloh before gibeah
    // and settles that tie, although chapter 7 lists them the other way round.
    EXPECT_EQ(atlasMentionIndexes(selection.places), (QList<int>{1, 0, 2, 3, 6}));
    // For a whole book the refs are chapter numbers, in ascending order, and byChapter tells the
    // reader so; for a single chapter they are verses.
    EXPECT_EQ(selection.places[0].refs, (QList<int>{3, 5, 9}));
    EXPECT_TRUE(selection.places[0].byChapter);
    EXPECT_EQ(selection.places[2].refs, (QList<int>{2, 4}));
    // The nomads occur only in ruth 1, so they must not show up for judges.
    ASSERT_EQ(selection.peoples.size(), 1);
    // Two rows in chapter 10 leave two refs: repeats within a chapter are not merged.
    EXPECT_EQ(selection.peoples[0].refs, (QList<int>{10, 10}));
    EXPECT_EQ(selection.peoples[0].entity.name, "Philistines");

    // A book the data does not mention gives an empty selection, not an error.
    EXPECT_TRUE(selectAtlas(data, AtlasScope{"genesis"}).places.isEmpty());
}

TEST(AtlasSelectionTest, ListsAChaptersRowsAsTheFileHoldsThem)
{
    // Each row is an entity index followed by its verses. Hebron has two rows, and the first has
    // its verses out of order, to show that nothing is sorted or merged at chapter level.
    const Json chapters{{"judges 4", Json::array({Json::array({2, 9, 3}), Json::array({4}), Json::array({2, 1}), Json::array({0, 12})})}};
    const AtlasData data = atlasSelectionData(chapters);
    const AtlasSelection selection = selectAtlas(data, AtlasScope{"judges", 4});
    EXPECT_EQ(atlasMentionIndexes(selection.places), (QList<int>{2, 2, 0}));
    EXPECT_EQ(selection.places[0].refs, (QList<int>{9, 3}));
    EXPECT_FALSE(selection.places[0].byChapter);
    EXPECT_EQ(selection.places[1].refs, QList<int>{1});
    ASSERT_EQ(selection.peoples.size(), 1);
    // A row without verses is still listed, with empty refs.
    EXPECT_TRUE(selection.peoples[0].refs.isEmpty());

    EXPECT_TRUE(selectAtlas(data, AtlasScope{"judges", 5}).places.isEmpty());
}

TEST(AtlasSelectionTest, SelectsJourneysByBookOrByCoveredChapter)
{
    // A range reads book, first chapter, verse, last chapter, verse. "return" has ranges in two
    // books, so it has to be found through either of them.
    const Json journeys
        = Json::array({atlasSelectionJourney("first", Json::array({Json::array({"acts", 13, 1, 14, 28})}), Json::array({0})),
            atlasSelectionJourney(
                "return", Json::array({Json::array({"ezra", 1, 1, 2, 70}), Json::array({"acts", 20, 1, 20, 38})}), Json::array({1})),
            atlasSelectionJourney("exile", Json::array({Json::array({"2-kings", 24, 1, 25, 30})}), Json::array({2}))});
    const AtlasData data = atlasSelectionData(Json::object(), journeys);
    struct Case
    {
        AtlasScope scope;
        QList<QString> ids;
    };
    // A scope without a chapter takes a journey with any range in that book. With a chapter, both
    // ends count: 13 and 14 lie in acts 13 to 14, while 12 and 15 fall outside.
    const Case cases[] = {
        {{"acts"}, {"first", "return"}},
        {{"acts", 12}, {}},
        {{"acts", 13}, {"first"}},
        {{"acts", 14}, {"first"}},
        {{"acts", 15}, {}},
        {{"acts", 20}, {"return"}},
        {{"ezra"}, {"return"}},
        {{"romans"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scope.text().toStdString());
        EXPECT_EQ(atlasJourneyIds(selectAtlas(data, c.scope).journeys), c.ids);
    }
}

TEST(AtlasSelectionTest, ScopesCompareHashAndPrintByBothFields)
{
    EXPECT_EQ(AtlasScope{"acts"}.text(), "acts");
    EXPECT_EQ((AtlasScope{"acts", 13}).text(), "acts 13");
    EXPECT_EQ((AtlasScope{"acts", 13}), (AtlasScope{"acts", 13}));
    EXPECT_NE((AtlasScope{"acts", 13}), AtlasScope{"acts"});
    EXPECT_NE((AtlasScope{"acts", 13}), (AtlasScope{"mark", 13}));
    EXPECT_EQ(qHash(AtlasScope{"acts", 13}), qHash(AtlasScope{"acts", 13}));
    // A hash table needs only equal hashes for equal scopes. This asks for more: a missing chapter
    // must not hash like chapter 0.
    EXPECT_NE(qHash(AtlasScope{"acts", 0}), qHash(AtlasScope{"acts"}));
}

TEST(AtlasSelectionTest, NamesTheTestamentOfABook)
{
    // The match is exact and case-sensitive, and whatever is not recognised falls to "ot", as
    // "Acts" and "unknown-book" show below.
    EXPECT_EQ(atlasTestament("acts"), "nt");
    EXPECT_EQ(atlasTestament("1-corinthians"), "nt");
    EXPECT_EQ(atlasTestament("revelation"), "nt");
    EXPECT_EQ(atlasTestament("matthew"), "nt");
    EXPECT_EQ(atlasTestament("malachi"), "ot");
    EXPECT_EQ(atlasTestament("genesis"), "ot");
    EXPECT_EQ(atlasTestament("Acts"), "ot");
    EXPECT_EQ(atlasTestament("unknown-book"), "ot");
}

TEST(AtlasSelectionTest, NumbersEntityPinsByTheirRows)
{
    const AtlasData data
        = atlasSelectionData(Json{{"judges 4", Json::array({Json::array({5}), Json::array({3}), Json::array({4}), Json::array({0})})}});
    // The rows are nomads, shiloh, philistines, jerusalem. A pin's label is its row counted from
    // 1, while its id is the entity index.
    const QList<AtlasMention> mentions = {AtlasMention{data.entities()[5]}, AtlasMention{data.entities()[3]},
        AtlasMention{data.entities()[4]}, AtlasMention{data.entities()[0]}};
    // The 4 selects by entity index, so the philistines in row 3 are marked, not the fourth row.
    const QList<AtlasPin> pins = atlasEntityPins(mentions, 4);
    // The nomads have no point and no homeland: no pin, and the rows after keep their numbers.
    ASSERT_EQ(pins.size(), 3);
    EXPECT_EQ(pins[0], (AtlasPin{3, 32.05, 35.29, "2", "Name of shiloh", AtlasPinStyle::approximate, false}));
    // This people has no point of its own; its position comes from the homeland entry.
    EXPECT_EQ(pins[1], (AtlasPin{4, 31.6, 34.6, "3", "Philistines", AtlasPinStyle::homeland, true}));
    EXPECT_EQ(pins[2], (AtlasPin{0, 31.78, 35.23, "4", "Name of jerusalem", AtlasPinStyle::site, false}));
    // With no selected id, the same pin is drawn unselected.
    EXPECT_FALSE(atlasEntityPins(mentions, std::nullopt)[1].selected);
}

TEST(AtlasSelectionTest, DrawsEveryRouteAndTheActiveJourneysStops)
{
    // Five stops, the third a people without a place; one place visited twice.
    const Json journeys = Json::array({atlasSelectionJourney("a", Json::array(), Json::array({0, 1, 5, 2, 0})),
        atlasSelectionJourney("a", Json::array(), Json::array({6, 2})), atlasSelectionJourney("none", Json::array(), Json::array({5}))});
    const AtlasData data = atlasSelectionData(Json::object(), journeys);
    // The first number is the position of the active journey, the second the selected entity.
    // Position is needed because two journeys here share the id "a".
    const AtlasMarks marks = atlasJourneyMarks(data.journeys(), 0, 0);
    ASSERT_EQ(marks.routes.size(), 3);
    // The nomads' stop adds no point, so the line runs straight from bethel to hebron; the return
    // to jerusalem is kept as a fourth point.
    EXPECT_EQ(marks.routes[0].points, (QList<AtlasLatLng>{{31.78, 35.23}, {31.93, 35.22}, {31.53, 35.1}, {31.78, 35.23}}));
    EXPECT_TRUE(marks.routes[0].active);
    // The second journey shares the first's id but is another journey.
    EXPECT_FALSE(marks.routes[1].active);
    // A journey with no placed stop still gets a route, empty, so routes and journeys keep the
    // same positions.
    EXPECT_TRUE(marks.routes[2].points.isEmpty());
    QList<QString> labels;
    for (const AtlasPin &pin : marks.pins) {
        labels.append(pin.label);
        EXPECT_EQ(pin.style, AtlasPinStyle::stop);
    }
    // Labels number the stops, not the pins: stop 3 has no place, and the next pin still reads 4.
    EXPECT_EQ(labels, (QList<QString>{"1", "2", "4", "5"}));
    EXPECT_EQ(marks.pins[0].id, 0);
    EXPECT_EQ(marks.pins[3].id, 0);
    EXPECT_TRUE(marks.pins[0].selected);
    // Both visits to jerusalem carry entity id 0, so selecting it marks both pins.
    EXPECT_TRUE(marks.pins[3].selected);
    EXPECT_FALSE(marks.pins[1].selected);

    const AtlasMarks second = atlasJourneyMarks(data.journeys(), 1, std::nullopt);
    EXPECT_FALSE(second.routes[0].active);
    EXPECT_TRUE(second.routes[1].active);
    // Only the active journey gets pins: its two stops, gibeah and hebron.
    EXPECT_EQ(second.pins.size(), 2);

    // No active journey and a position one past the last of three must behave alike: every route
    // drawn, none active, no pins.
    for (const std::optional<qsizetype> active : {std::optional<qsizetype>(), std::optional<qsizetype>(3)}) {
        const AtlasMarks idle = atlasJourneyMarks(data.journeys(), active, std::nullopt);
        EXPECT_EQ(idle.routes.size(), 3);
        EXPECT_TRUE(idle.pins.isEmpty());
        EXPECT_FALSE(idle.routes[0].active || idle.routes[1].active || idle.routes[2].active);
    }
}
