/*
 * Builds the JSON that the chronology tests load, from small builders for passages and harmony
 * entries up to one ready data set and one asset-serving fixture. useDatedChronology fills the
 * eras and passages of the ChronologyFixture it is given but does not load it, so a test calls
 * loaded() afterwards. Years count down towards the era and go negative after it, so -28 lies
 * later than 4. Tests pick passages by their position in the list, which makes its order part of
 * the contract.
 */
#pragma once

// A dated chronology for the Meanwhile views, the date rail and the headings: six eras,
// passages before the record with and without a count from creation, a disputed one, a
// book dated as one block, and gospel scenes told three times, with a harmony naming them.

#include "features/chronology/application/chronology_fixture.h"
#include "features/chronology/application/harmony_index.h"

// A null am leaves the key out, which gives a prehistory passage without a count; otherwise it is
// a single year or a [from, to] pair.
inline Json countedPericope(const std::string &book, int startChapter, int startVerse, int endChapter, int endVerse, Json am)
{
    Json pericope = fixturePericope(book, startChapter, startVerse, endChapter, endVerse);
    pericope["confidence"] = "prehistory";
    if (!am.is_null()) {
        pericope["am"] = std::move(am);
    }
    return pericope;
}

// The low value is the earlier year and so the larger number BC, as in 1446 to 1406.
inline Json spannedPericope(
    const std::string &book, int startChapter, int startVerse, int endChapter, int endVerse, int low, int high, int era)
{
    Json pericope = fixturePericope(book, startChapter, startVerse, endChapter, endVerse, low, era);
    pericope["high"] = high;
    return pericope;
}

inline void useDatedChronology(ChronologyFixture &chronology)
{
    // The optional last argument is the era's share of the rail, 1 when left out: the six shares
    // are 1, 1, 2, 2, 1 and 2.
    chronology.eras = Json::array({fixtureEra(1, "Before the Flood", 4000, 2350), fixtureEra(2, "The Patriarchs", 2349, 1501),
        fixtureEra(3, "The Exodus", 1500, 1051, 2), fixtureEra(4, "The Kingdom", 1050, 587, 2), fixtureEra(5, "Exile and Return", 586, 5),
        fixtureEra(6, "The Gospels", 4, -100, 2)});
    Json genesisCreation = countedPericope("genesis", 1, 1, 2, 3, nullptr);
    genesisCreation["title"] = "Creation";
    Json seth = countedPericope("genesis", 4, 25, 4, 26, 130);
    seth["title"] = "Seth is born";
    Json flood = countedPericope("genesis", 6, 9, 9, 29, Json::array({1656, 1657}));
    flood["title"] = "The flood";
    Json abram = fixturePericope("genesis", 12, 1, 12, 9, 2091, 2);
    abram["title"] = "The call of Abram";
    Json jobLand = countedPericope("job", 1, 1, 2, 13, nullptr);
    jobLand["title"] = "Job's trial";
    Json wandering = spannedPericope("numbers", 14, 1, 14, 45, 1446, 1406, 3);
    wandering["title"] = "Forty years in the wilderness";
    Json passover = fixturePericope("exodus", 12, 1, 12, 51, 1446, 3);
    passover["title"] = "The first Passover";
    Json saul = fixturePericope("1-samuel", 13, 1, 13, 23, 1050, 4);
    saul["title"] = "Saul's reign begins";
    saul["confidence"] = "disputed";
    Json temple = fixturePericope("1-kings", 6, 1, 6, 38, 966, 4);
    temple["title"] = "Solomon builds the temple";
    // Positions matter here: 5 is the Passover, 6 the wandering, 9 Saul and 13 to 16 the gospel
    // scenes. Insert a passage in the middle and the tests, like the title lines below, address
    // the wrong one.
    chronology.pericopes = Json::array({genesisCreation, seth, flood, abram, jobLand, passover, wandering,
        fixturePericope("deuteronomy", 1, 1, 4, 49, 1406, 3), fixturePericope("deuteronomy", 5, 1, 34, 12, 1406, 3), saul, temple,
        fixturePericope("obadiah", 1, 1, 1, 9, 586, 5), fixturePericope("obadiah", 1, 10, 1, 21, 586, 5),
        fixturePericope("matthew", 8, 1, 8, 4, -28, 6), fixturePericope("mark", 1, 40, 1, 45, -28, 6),
        fixturePericope("luke", 5, 12, 5, 16, -28, 6), fixturePericope("john", 3, 1, 3, 21, -27, 6)});
    chronology.pericopes[13]["title"] = "A leper cleansed";
    chronology.pericopes[14]["title"] = "A leper cleansed";
    chronology.pericopes[15]["title"] = "A leper cleansed";
    chronology.pericopes[16]["title"] = "Nicodemus at night";
}

inline Json harmonyTarget(const std::string &book, int startChapter, int startVerse, int endChapter, int endVerse)
{
    return Json{{"book", book}, {"start", {startChapter, startVerse}}, {"end", {endChapter, endVerse}}};
}

inline Json harmonyEntry(const std::string &book, Json start, Json end, Json also)
{
    return Json{{"book", book}, {"start", std::move(start)}, {"end", std::move(end)}, {"also", std::move(also)}};
}

inline Json harmonyOf(Json entries)
{
    return Json{{"entries", std::move(entries)}};
}

// The cleansing of the leper as the three gospels tell it.
inline Json leperHarmony()
{
    // Luke appears just as a target of the other two and has no entry of its own.
    return Json{{"source", "fixture"},
        {"entries",
            Json::array({harmonyEntry("matthew", {8, 1}, {8, 4},
                             Json::array({harmonyTarget("mark", 1, 40, 1, 45), harmonyTarget("luke", 5, 12, 5, 16)})),
                harmonyEntry(
                    "mark", {1, 40}, {1, 45}, Json::array({harmonyTarget("matthew", 8, 1, 8, 4), harmonyTarget("luke", 5, 12, 5, 16)}))})}};
}

class HarmonyFixture
{
public:
    void serve(const Json &asset) { assets.add(HarmonyIndex::kAsset, QByteArray::fromStdString(asset.dump())); }
    // Serves the asset before running the load to its end. The reference points into this fixture,
    // so the fixture must outlive its use.
    HarmonyIndex &loaded(const Json &asset)
    {
        serve(asset);
        TestSupport::runTask(index.ensureLoaded());
        return index;
    }

    FakeAssetSource assets;
    // Declared after assets because it keeps to that source: it is built later and destroyed
    // first.
    HarmonyIndex index{&assets};
};
