/*
 * Feeds JSON built in memory to the AtlasData, AtlasEntity and AtlasLand parsers and checks what
 * they keep, what they tolerate and what they reject. The helpers start from one valid file and
 * swap a single part, so a test can aim at one rule. Optional parts may be absent or null, and
 * some unknown values are dropped quietly, but a wrong type or an index outside the entities
 * throws FormatError for the whole file. The land tests cover packed float shapes and their
 * bounds.
 */
#include "features/atlas/application/atlas_data.h"
#include "features/atlas/application/atlas_land.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Ten entities: places p0..p7, then two peoples.
Json atlasDataEntities()
{
    // Position in this list is the entity's index, which rows and stops refer to. Place i lies at
    // latitude 31 + i, so p3 is at 34, 35; the peoples take indexes 8 and 9, and only 8 has a
    // homeland.
    Json entities = Json::array();
    for (int i = 0; i < 8; ++i) {
        entities.push_back(Json{{"i", "p" + std::to_string(i)}, {"n", "Place " + std::to_string(i)}, {"la", 31.0 + i}, {"lo", 35}});
    }
    entities.push_back(Json{
        {"i", "hittites"}, {"n", "Hittites"}, {"k", "people"}, {"h", Json{{"la", 39.5}, {"lo", 34}, {"p", "Hattusa"}, {"r", "Anatolia"}}}});
    entities.push_back(Json{{"i", "amorites"}, {"n", "Amorites"}, {"k", "people"}});
    return entities;
}

Json atlasDataFile()
{
    // A row starts with an entity index and goes on with verses: [0, 4, 5] is p0 in verses 4 and
    // 5, while [8] names the Hittites with no verse.
    return Json{
        {"entities", atlasDataEntities()}, {"chapters", Json{{"acts 13", Json::array({Json::array({0, 4, 5}), Json::array({8})})}}}};
}

// Replaces or adds one top-level key. The default chapter rows still point at entities 0 and 8, so
// a file given a shorter entity list needs new chapters too.
Json atlasDataWith(const char *key, const Json &value)
{
    Json file = atlasDataFile();
    file[key] = value;
    return file;
}

// Changes entity 0 alone, leaving the list's length and so every index in the file valid.
Json atlasEntityWith(const char *key, const Json &value)
{
    Json file = atlasDataFile();
    file["entities"][0][key] = value;
    return file;
}

// The range reads book, first chapter and verse, last chapter and verse: acts 13:1 to 14:28. Each
// stop is an entity index, a name, a chapter and a verse.
Json atlasJourney(const Json &stops)
{
    return Json{{"id", "j1"}, {"t", "First journey"}, {"r", Json::array({Json::array({"acts", 13, 1, 14, 28})})}, {"s", stops}};
}

} // namespace

TEST(AtlasDataTest, ReadsTheFileAndLeavesOptionalListsEmpty)
{
    const AtlasData data = AtlasData::fromJson(atlasDataFile());
    ASSERT_EQ(data.entities().size(), 10);
    EXPECT_TRUE(data.journeys().isEmpty());
    EXPECT_TRUE(data.labels().isEmpty());
    EXPECT_TRUE(data.mountains().isEmpty());
    EXPECT_EQ(data.entities()[3].index, 3);
    EXPECT_EQ(data.entities()[3].name, "Place 3");
    EXPECT_EQ(data.entities()[8].kind, AtlasKind::people);
    EXPECT_EQ(data.entities()[8].homeland, (AtlasHomeland{39.5, 34, "Hattusa", "Anatolia"}));
    EXPECT_EQ(data.chapterRows("acts", 13), (QList<AtlasRow>{{0, 4, 5}, {8}}));
    EXPECT_EQ(data.chaptersOf("acts"), QList<int>{13});
    EXPECT_TRUE(data.chapterRows("acts", 14).isEmpty());
    EXPECT_TRUE(data.chaptersOf("genesis").isEmpty());

    // Null optional lists read as absent ones; a credit is checked and dropped.
    Json nulls = atlasDataFile();
    nulls["journeys"] = nullptr;
    nulls["labels"] = nullptr;
    nulls["mountains"] = nullptr;
    nulls["credit"] = "Theographic";
    const AtlasData withNulls = AtlasData::fromJson(nulls);
    EXPECT_TRUE(withNulls.journeys().isEmpty());
    EXPECT_TRUE(withNulls.labels().isEmpty());
}

TEST(AtlasDataTest, ReadsEntityKeysAsTheFormatSays)
{
    struct Case
    {
        const char *name;
        Json entity;
        AtlasKind kind;
        bool approximate;
        std::optional<AtlasLatLng> position;
    };
    const Json homeland{{"la", 30}, {"lo", 36}, {"p", "Edom"}, {"r", "Seir"}};
    // Only the exact text "people" gives that kind; other values fall back to place without an
    // error. A position needs both coordinates: with `la` 32.5 alone the homeland's 30, 36 is used
    // whole, never mixed with the 32.5. The approximate flag needs a number equal to 1, so true
    // and "1" leave it off.
    const Case cases[] = {
        {"people exactly", Json{{"i", "x"}, {"n", "X"}, {"k", "people"}}, AtlasKind::people, false, std::nullopt},
        {"capitalised kind is a place", Json{{"i", "x"}, {"n", "X"}, {"k", "People"}}, AtlasKind::place, false, std::nullopt},
        {"kind of another type is a place", Json{{"i", "x"}, {"n", "X"}, {"k", 1}}, AtlasKind::place, false, std::nullopt},
        {"integer coordinates", Json{{"i", "x"}, {"n", "X"}, {"la", 32}, {"lo", 35}}, AtlasKind::place, false, AtlasLatLng{32, 35}},
        {"la without lo", Json{{"i", "x"}, {"n", "X"}, {"la", 32.5}}, AtlasKind::place, false, std::nullopt},
        {"la without lo takes the homeland", Json{{"i", "x"}, {"n", "X"}, {"la", 32.5}, {"h", homeland}}, AtlasKind::place, false,
            AtlasLatLng{30, 36}},
        {"own point before the homeland", Json{{"i", "x"}, {"n", "X"}, {"la", 1}, {"lo", 2}, {"h", homeland}}, AtlasKind::place, false,
            AtlasLatLng{1, 2}},
        {"a of 1", Json{{"i", "x"}, {"n", "X"}, {"a", 1}}, AtlasKind::place, true, std::nullopt},
        {"a of 1.0", Json{{"i", "x"}, {"n", "X"}, {"a", 1.0}}, AtlasKind::place, true, std::nullopt},
        {"a of true", Json{{"i", "x"}, {"n", "X"}, {"a", true}}, AtlasKind::place, false, std::nullopt},
        {"a of \"1\"", Json{{"i", "x"}, {"n", "X"}, {"a", "1"}}, AtlasKind::place, false, std::nullopt},
        {"v read and dropped", Json{{"i", "x"}, {"n", "X"}, {"v", 2.7}}, AtlasKind::place, false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AtlasEntity entity = AtlasEntity::fromJson(4, c.entity);
        // The index comes from the caller, not from the JSON.
        EXPECT_EQ(entity.index, 4);
        EXPECT_EQ(entity.kind, c.kind);
        EXPECT_EQ(entity.approximate, c.approximate);
        EXPECT_EQ(entity.position(), c.position);
        EXPECT_EQ(entity.summary, "");
    }
    const AtlasEntity full = AtlasEntity::fromJson(
        0, Json{{"i", "bethel"}, {"n", "Bethel"}, {"s", "A town of Benjamin."}, {"b", "bethel-article"}, {"la", 31.93}, {"lo", 35.22}});
    EXPECT_EQ(full.id, "bethel");
    EXPECT_EQ(full.summary, "A town of Benjamin.");
    EXPECT_EQ(full.articleId, "bethel-article");
}

TEST(AtlasDataTest, ReadsLabelsInBothFormsAndMountains)
{
    // The second element tells the forms apart. A number there means the short form of name,
    // latitude, longitude and size, which is read as a sea; a text is the kind, and the numbers
    // move one place along. A sixth element is the testament.
    const Json labels = Json::array({Json::array({"Great Sea", 33, 33.5, 12}), Json::array({"Jordan", "river", 32.2, 35.6, 4}),
        Json::array({"Sinai", "desert", 29.5, 33.8, 9}), Json::array({"Galatia", "region", 39.5, 32.8, 20, "nt"}),
        Json::array({"Edom", "land", 30.5, 35.6, 8, ""})});
    const Json mountains = Json::array({Json::array({"Mount Hermon", 33.4, 35.86, 6})});
    Json file = atlasDataFile();
    file["labels"] = labels;
    file["mountains"] = mountains;
    const AtlasData data = AtlasData::fromJson(file);
    ASSERT_EQ(data.labels().size(), 5);
    EXPECT_EQ(data.labels()[0], (AtlasLabel{"Great Sea", 33, 33.5, 12, AtlasLabelKind::sea, std::nullopt}));
    EXPECT_EQ(data.labels()[1], (AtlasLabel{"Jordan", 32.2, 35.6, 4, AtlasLabelKind::river, std::nullopt}));
    // "desert" is not a known kind, yet the label is kept with its kind unset.
    EXPECT_EQ(data.labels()[2].kind, std::nullopt);
    EXPECT_EQ(data.labels()[3].testament, "nt");
    EXPECT_EQ(data.labels()[3].kind, AtlasLabelKind::region);
    EXPECT_EQ(data.labels()[4].testament, std::nullopt);
    EXPECT_EQ(data.mountains(), (QList<AtlasMountain>{{"Mount Hermon", 33.4, 35.86, 6}}));
}

TEST(AtlasDataTest, IndexesBooksFromTheLastBlankOfEachKey)
{
    // Keys that don't split into a book and a chapter number are left out of the index without
    // failing the file: one has no blank, one has nothing before it, and one ends in "x". A
    // chapter with no rows is still listed.
    const Json chapters{{"song-of-songs 2", Json::array()}, {"acts 13", Json::array()}, {"acts 02", Json::array({Json::array({1})})},
        {"acts 9", Json::array()}, {"noblank", Json::array()}, {" 5", Json::array()}, {"1 john x", Json::array()},
        {"1 john 3", Json::array()}};
    const AtlasData data = AtlasData::fromJson(atlasDataWith("chapters", chapters));
    EXPECT_EQ(data.chaptersOf("song-of-songs"), QList<int>{2});
    // Sorted as numbers; as text, "13" would come before "9".
    EXPECT_EQ(data.chaptersOf("acts"), (QList<int>{2, 9, 13}));
    // The book id holds blanks of its own; only the last one splits.
    EXPECT_EQ(data.chaptersOf("1 john"), QList<int>{3});
    EXPECT_EQ(data.books().size(), 3);
    // "acts 02" is listed as chapter 2, but the rows are looked up under "acts 2".
    EXPECT_TRUE(data.chapterRows("acts", 2).isEmpty());
}

TEST(AtlasDataTest, ReadsJourneysWithTheirStopsEntities)
{
    const Json stops = Json::array({Json::array({0, "Antioch", 13, 1}), Json::array({3, "Salamis", 13, 5})});
    Json journey = atlasJourney(stops);
    journey["n"] = "With Barnabas.";
    const AtlasData data = AtlasData::fromJson(atlasDataWith("journeys", Json::array({journey})));
    ASSERT_EQ(data.journeys().size(), 1);
    const AtlasJourney &read = data.journeys()[0];
    EXPECT_EQ(read.id, "j1");
    EXPECT_EQ(read.title, "First journey");
    EXPECT_EQ(read.note, "With Barnabas.");
    EXPECT_EQ(read.ranges, (QList<AtlasRange>{{"acts", 13, 1, 14, 28}}));
    ASSERT_EQ(read.stops.size(), 2);
    // The index is resolved to the entity itself while reading, so stop 1, with index 3, carries
    // p3 whatever name the stop gives.
    EXPECT_EQ(read.stops[1].entity, data.entities()[3]);

    // Both end chapters count as covered, and verses play no part, since the question is asked for
    // a whole chapter.
    const AtlasRange range{"acts", 13, 1, 14, 28};
    EXPECT_FALSE(range.coversChapter("acts", 12));
    EXPECT_TRUE(range.coversChapter("acts", 13));
    EXPECT_TRUE(range.coversChapter("acts", 14));
    EXPECT_FALSE(range.coversChapter("acts", 15));
    EXPECT_FALSE(range.coversChapter("romans", 13));
}

TEST(AtlasDataTest, FailsTheWholeFileOnABadKey)
{
    Json noEntities = atlasDataFile();
    noEntities.erase("entities");
    Json noChapters = atlasDataFile();
    noChapters.erase("chapters");
    // Entity 8 is the one with a homeland, so it is the one that can lose its region.
    Json noHomelandRegion = atlasDataFile();
    noHomelandRegion["entities"][8]["h"].erase("r");
    struct Case
    {
        const char *name;
        Json file;
    };
    // Each file breaks one of the format's rules on shape, type or range. Values that are checked
    // and then dropped, such as `v` and `credit`, must still have the right type. With ten
    // entities the last valid index is 9, so a stop at 10 is just past the end.
    const Case cases[] = {
        {"not an object", Json::array()},
        {"no entities", noEntities},
        {"no chapters", noChapters},
        {"entities not a list", atlasDataWith("entities", Json{{"a", 1}})},
        {"entity without a name", atlasDataWith("entities", Json::array({Json{{"i", "x"}}}))},
        {"summary a number", atlasEntityWith("s", 3)},
        {"latitude a text", atlasEntityWith("la", "31")},
        {"v a text", atlasEntityWith("v", "2")},
        {"article id a number", atlasEntityWith("b", 7)},
        {"homeland without region", noHomelandRegion},
        {"credit a number", atlasDataWith("credit", 1)},
        {"labels an object", atlasDataWith("labels", Json::object())},
        {"label of three", atlasDataWith("labels", Json::array({Json::array({"Sea", 1, 2})}))},
        {"testament a number", atlasDataWith("labels", Json::array({Json::array({"Sea", "sea", 1, 2, 3, 4})}))},
        {"mountain height a text", atlasDataWith("mountains", Json::array({Json::array({"Tabor", 32, 35, "5"})}))},
        {"verse a decimal", atlasDataWith("chapters", Json{{"acts 1", Json::array({Json::array({0, 1.5})})}})},
        {"row index a text", atlasDataWith("chapters", Json{{"acts 1", Json::array({Json::array({"0"})})}})},
        {"row index past the entities", atlasDataWith("chapters", Json{{"acts 1", Json::array({Json::array({999})})}})},
        {"row index negative", atlasDataWith("chapters", Json{{"acts 1", Json::array({Json::array({-1})})}})},
        {"empty row", atlasDataWith("chapters", Json{{"acts 1", Json::array({Json::array()})}})},
        {"stop of an index alone", atlasDataWith("journeys", Json::array({atlasJourney(Json::array({Json::array({3})}))}))},
        {"stop past the entities", atlasDataWith("journeys", Json::array({atlasJourney(Json::array({Json::array({10, "X", 1, 1})}))}))},
        {"range chapter a decimal",
            atlasDataWith("journeys",
                Json::array(
                    {Json{{"id", "j"}, {"t", "T"}, {"r", Json::array({Json::array({"acts", 13.5, 1, 14, 28})})}, {"s", Json::array()}}}))},
        {"journey without stops", atlasDataWith("journeys", Json::array({Json{{"id", "j"}, {"t", "T"}, {"r", Json::array()}}}))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(AtlasData::fromJson(c.file), FormatError);
    }
}

TEST(AtlasLandTest, PacksShapesAndBoundsTheirCompletePairs)
{
    // Values pair up as longitude, latitude. The fifth has no partner: it stays in the points but
    // not in the bounds, or east would be 99 instead of 36.
    const double five[] = {35.5, 31.25, 36, 30.5, 99};
    const AtlasShape shape = AtlasShape::of(five);
    EXPECT_EQ(shape.points(), (std::vector<float>{35.5f, 31.25f, 36.f, 30.5f, 99.f}));
    EXPECT_EQ(shape.west(), 35.5);
    EXPECT_EQ(shape.east(), 36);
    EXPECT_EQ(shape.south(), 30.5);
    EXPECT_EQ(shape.north(), 31.25);

    // Bounds are those of the stored floats, not of the doubles given.
    const double fine[] = {35.1, 31.1};
    // The float nearest 35.1 is about 35.0999985, so comparing with the double 35.1 would fail.
    EXPECT_EQ(AtlasShape::of(fine).west(), double(float(35.1)));

    // With no complete pair the bounds stay inverted, west above east and south above north, so no
    // point falls inside them.
    const double lone[] = {35};
    const AtlasShape single = AtlasShape::of(lone);
    EXPECT_EQ(single.points().size(), 1u);
    EXPECT_EQ(single.west(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(single.south(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(single.east(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(single.north(), -std::numeric_limits<double>::infinity());
}

TEST(AtlasLandTest, ReadsTheFourListsAndFailsOnAnythingButNumbers)
{
    // A null list and an absent one both read as empty. An empty shape inside a list is kept, so
    // the majorRivers count stays 2.
    const AtlasLand land = AtlasLand::fromJson(Json{{"land", Json::array({Json::array({34, 31, 35, 33, 36, 31})})}, {"lakes", nullptr},
        {"majorRivers", Json::array({Json::array({35.5, 33}), Json::array()})}});
    ASSERT_EQ(land.land.size(), 1);
    EXPECT_EQ(land.land[0].points().size(), 6u);
    EXPECT_EQ(land.land[0].north(), 33);
    EXPECT_TRUE(land.lakes.isEmpty());
    EXPECT_TRUE(land.rivers.isEmpty());
    ASSERT_EQ(land.majorRivers.size(), 2);
    EXPECT_TRUE(land.majorRivers[1].points().empty());

    // Numeric text is not converted, a list may not be an object, and a shape must itself be a
    // list, so a bare 35 fails.
    EXPECT_THROW(AtlasLand::fromJson(Json{{"land", Json::array({Json::array({34, "31"})})}}), FormatError);
    EXPECT_THROW(AtlasLand::fromJson(Json{{"rivers", Json::object()}}), FormatError);
    EXPECT_THROW(AtlasLand::fromJson(Json{{"lakes", Json::array({35})}}), FormatError);
    EXPECT_THROW(AtlasLand::fromJson(Json::array()), FormatError);
}
