#pragma once

// A chronology of four eras for the era views: the second with five events of the wider
// world and three passages, the third with none and no passages, the fourth with a single
// passage.

#include "features/chronology/application/chronology_fixture.h"

inline void useEraViewsChronology(ChronologyFixture &chronology)
{
    Json second = fixtureEra(2, "The Patriarchs", 2100, 1800);
    second["short"] = "Patriarchs";
    second["reading"] = "Genesis 12–50";
    for (int i = 0; i < 5; ++i) {
        second["world"].push_back(Json{{"event", "World event " + std::to_string(i + 1)}, {"year", 2090 - 50 * i}});
    }
    Json third = fixtureEra(3, "Egypt", 1800, 1500);
    Json fourth = fixtureEra(4, "The Exodus", 1446, 1406);
    fourth["short"] = "Exodus";
    chronology.eras = Json::array({fixtureEra(1, "Beginnings", 4000, 2100), second, third, fourth});
    // Genesis 22 (2060) is earlier in the asset than Genesis 12 (2091) would be in time.
    chronology.pericopes = Json::array({fixturePericope("genesis", 1, 1, 2, 3, 4000, 1), fixturePericope("genesis", 22, 1, 22, 19, 2060, 2),
        fixturePericope("genesis", 12, 1, 12, 9, 2091, 2), fixturePericope("genesis", 37, 1, 37, 36, 1898, 2),
        fixturePericope("exodus", 12, 1, 12, 51, 1446, 4)});
    chronology.pericopes[1]["title"] = "The binding of Isaac";
}
