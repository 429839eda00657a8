#pragma once

// The patriarch and figure assets as the data files hold them, served through a
// FakeAssetSource and loaded into real indexes.

#include "features/chronology/application/figure_index.h"
#include "features/chronology/application/patriarch_index.h"
#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/json.h"

// Two lanes of lives, one with an uncertain birth (bornTo) and one with an uncertain
// death (diedTo), one of a lane the chart does not draw, and the flood at 1657.
inline Json patriarchFixtureJson()
{
    return Json{{"source", "Ages from the KJV text of Genesis 5 and 11"},
        {"figures",
            Json::array({Json{{"name", "Adam"}, {"born", 1}, {"died", 931}, {"lived", 930}, {"ref", "Genesis 5:5"}},
                Json{{"name", "Methuselah"}, {"born", 688}, {"died", 1657}, {"lane", "genesis5"}},
                Json{{"name", "Shem"}, {"born", 1559}, {"died", 2159}, {"diedTo", 2161}, {"lane", "genesis11"}},
                Json{{"name", "Abram"}, {"born", 1949}, {"bornTo", 2009}, {"died", 2184}, {"lived", 175}, {"lane", "genesis11"}},
                Json{{"name", "Job"}, {"born", 2000}, {"died", 2140}, {"lane", "uz"}}, "not a figure"})},
        {"marks", Json{{"flood", 1657.8}, {"babel", "late"}}}};
}

// Judah, Israel and prophets of 931–586 BC, a one-year reign and a figure without lane.
inline Json figureFixtureJson()
{
    return Json{{"source", "Reigns after a standard reconstruction"},
        {"figures",
            Json::array({Json{{"name", "Rehoboam"}, {"lane", "judah"}, {"from", 931}, {"to", 913}},
                Json{{"name", "Jeroboam"}, {"lane", "israel"}, {"from", 931}, {"to", 910}},
                Json{{"name", "Zimri"}, {"lane", "israel"}, {"from", 885}, {"to", 885}}, Json{{"name", "Asa"}, {"from", 911}, {"to", 870}},
                Json{{"name", "Elijah"}, {"lane", "prophets"}, {"from", 870}, {"to", 848}},
                Json{{"name", "Zedekiah"}, {"lane", "judah"}, {"from", 597}, {"to", 586}}})},
        {"turningPoints", Json::array({Json{{"event", "The kingdom divides"}, {"year", 931}}, 7})}};
}

struct ChartIndexes
{
    explicit ChartIndexes(const Json &patriarchs = patriarchFixtureJson(), const Json &figures = figureFixtureJson())
    {
        assets.add(PatriarchIndex::kAsset, QByteArray::fromStdString(patriarchs.dump()));
        assets.add(FigureIndex::kAsset, QByteArray::fromStdString(figures.dump()));
        TestSupport::runTask(patriarchIndex.ensureLoaded());
        TestSupport::runTask(figureIndex.ensureLoaded());
    }

    FakeAssetSource assets;
    PatriarchIndex patriarchIndex{&assets};
    FigureIndex figureIndex{&assets};
};
