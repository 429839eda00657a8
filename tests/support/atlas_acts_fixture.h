/*
 * Builds an atlas as JSON with short keys and parses it with AtlasData::fromJson, so a test can
 * take either the raw document or the parsed data. Journeys and chapters refer to entities by
 * position in the entities array, so inserting or reordering an entity shifts what they point to.
 */
#pragma once

#include "features/atlas/application/atlas_data.h"
#include "utils/json.h"

// A small Acts atlas: Paul's first journey over chapters 13 and 14 (a repeated first
// stop), a second journey, an approximate site, a place without a point, a people with a
// homeland and one without. Entities:
// 0 Antioch (Syria), 1 Seleucia, 2 Salamis, 3 Paphos, 4 Perga, 5 Attalia (approximate),
// 6 Derbe (no point), 7 Lycaonians (homeland), 8 Greeks (no homeland), 9 Philippi.
inline Json atlasActsFixtureJson()
{
    // The std::string starts the concatenation, since two character pointers can't be added;
    // "Perga" gives "Where Perga stood."
    const auto place = [](const char *id, const char *name, double lat, double lng) {
        return Json{{"i", id}, {"n", name}, {"la", lat}, {"lo", lng}, {"s", std::string("Where ") + name + " stood."}};
    };
    Json entities = Json::array({place("antioch", "Antioch (Syria)", 36.2, 36.16), place("seleucia", "Seleucia", 36.12, 35.93),
        place("salamis", "Salamis", 35.18, 33.9), place("paphos", "Paphos", 34.76, 32.42), place("perga", "Perga", 36.96, 30.85),
        place("attalia", "Attalia", 36.89, 30.7), Json{{"i", "derbe"}, {"n", "Derbe"}, {"s", "A town of Lycaonia."}},
        Json{{"i", "lycaonians"}, {"n", "Lycaonians"}, {"k", "people"},
            {"h", Json{{"la", 37.6}, {"lo", 32.5}, {"p", "Lystra"}, {"r", "Lycaonia"}}}},
        Json{{"i", "greeks"}, {"n", "Greeks"}, {"k", "people"}}, place("philippi", "Philippi", 41.01, 24.29)});
    // These extra keys are set by position too: 5 must stay Attalia, the approximate site.
    entities[0]["b"] = "antioch";
    entities[1]["b"] = "seleucia-redirect";
    entities[2]["b"] = "salamis-empty";
    entities[5]["a"] = 1;
    // Stops differ only in their entity index.
    const auto stop = [](int index) { return Json::array({index, "", 13, 4}); };
    // The first journey's seven stops cover five entities: 0 comes twice in a row at the start and
    // once more at the end.
    Json journeys = Json::array({Json{{"id", "paul-1"}, {"t", "Paul's first journey"}, {"n", "with Barnabas"},
                                     {"r", Json::array({Json::array({"acts", 13, 4, 14, 26})})},
                                     {"s", Json::array({stop(0), stop(0), stop(1), stop(2), stop(3), stop(4), stop(0)})}},
        Json{{"id", "paul-2"}, {"t", "Paul's second journey"}, {"r", Json::array({Json::array({"acts", 16, 11, 16, 40})})},
            {"s", Json::array({stop(0), stop(9)})}}});
    // A row is an entity index followed by its verses: {3, 6, 13} puts Paphos at Acts 13:6 and
    // 13:13, while {5} lists Attalia with no verse.
    Json chapters = Json::object();
    chapters["acts 13"] = Json::array({Json::array({0, 1}), Json::array({1, 4}), Json::array({2, 5}), Json::array({3, 6, 13}),
        Json::array({4, 13, 14}), Json::array({5}), Json::array({6, 51}), Json::array({7, 50}), Json::array({8, 48})});
    chapters["acts 14"] = Json::array({Json::array({6, 6, 20}), Json::array({7, 6, 11}), Json::array({5, 25})});
    chapters["acts 15"] = Json::array({Json::array({0, 22})});
    chapters["acts 16"] = Json::array({Json::array({9, 12})});
    // Fills "acts 21" to "acts 28", each with entity 0 at verse 1.
    for (int c = 1; c <= 8; ++c) {
        chapters["acts " + std::to_string(20 + c)] = Json::array({Json::array({0, 1})});
    }
    // Chapter 17 has a key with an empty list, whereas 18 to 20 have no key at all.
    chapters["acts 17"] = Json::array();
    Json labels = Json::array({Json::array({"Great Sea", "sea", 34.2, 31.0, 40}), Json::array({"CILICIA", "region", 37.0, 34.8, 20}),
        Json::array({"Cyprus", "land", 35.05, 33.2, 20}), Json::array({"Orontes", "river", 35.9, 36.3, 8})});
    // Mountain rows carry no kind, so their numbers start one place earlier than in the labels.
    Json mountains = Json::array({Json::array({"Taurus", 37.2, 33.5, 20}), Json::array({"Casius", 35.93, 35.97, 12})});
    return Json{{"entities", entities}, {"chapters", chapters}, {"journeys", journeys}, {"labels", labels}, {"mountains", mountains}};
}

inline AtlasData atlasActsFixture()
{
    return AtlasData::fromJson(atlasActsFixtureJson());
}
