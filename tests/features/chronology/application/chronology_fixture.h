#pragma once

// Chronology assets written as the data files hold them, served through a
// FakeAssetSource and loaded into a real index.

#include "features/chronology/application/chronology_index.h"
#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/json.h"

#include <optional>

inline Json fixtureEra(int id, const std::string &name, int from, int to, int textShare = 1)
{
    return Json{{"id", id}, {"name", name}, {"short", name.substr(0, 3)}, {"from", from}, {"to", to}, {"textShare", textShare}};
}

// A passage titled by its start ("john 3:22"), dated by `low` when given.
inline Json fixturePericope(const std::string &book, int startChapter, int startVerse, int endChapter, int endVerse,
    std::optional<int> low = std::nullopt, int era = 1)
{
    Json pericope{{"book", book}, {"start", {startChapter, startVerse}}, {"end", {endChapter, endVerse}},
        {"title", book + " " + std::to_string(startChapter) + ":" + std::to_string(startVerse)}, {"era", era}};
    if (low) {
        pericope["low"] = *low;
    }
    return pericope;
}

class ChronologyFixture
{
public:
    // The reader's chronology: Exodus 1:1–2:10 (1446 BC) and 2:11–4:31 (1420 BC) in an era
    // of 1500–1400 BC; John 3:1–21 (AD 27), 3:22–36 (AD 28) and 4:1–42 (AD 29) in one of
    // AD 26–30; Leviticus and the rest undated. On the rail (no counted part) their stops
    // lie near 0.17, 0.42, 0.6, 0.75 and 0.91.
    ChronologyFixture()
        : eras(Json::array({fixtureEra(1, "The Exodus", 1500, 1400), fixtureEra(2, "The Gospels", -26, -30)}))
        , pericopes(Json::array({fixturePericope("exodus", 1, 1, 2, 10, 1446), fixturePericope("exodus", 2, 11, 4, 31, 1420),
              fixturePericope("john", 3, 1, 3, 21, -27, 2), fixturePericope("john", 3, 22, 3, 36, -28, 2),
              fixturePericope("john", 4, 1, 4, 42, -29, 2)}))
    { }

    // Serves `eras` and `pericopes` as they stand and loads them, once.
    ChronologyIndex &loaded()
    {
        if (!index.isLoaded()) {
            serve();
            TestSupport::runTask(index.ensureLoaded());
        }
        return index;
    }

    void serve()
    {
        assets.add(ChronologyIndex::kErasAsset, QByteArray::fromStdString(Json{{"eras", eras}}.dump()));
        assets.add(ChronologyIndex::kPericopesAsset, QByteArray::fromStdString(Json{{"pericopes", pericopes}}.dump()));
    }

    // The passage at `i` of `pericopes` as the index reads it.
    Pericope pericope(qsizetype i) const { return *Pericope::fromJson(pericopes[size_t(i)]); }

    Json eras;
    Json pericopes;
    FakeAssetSource assets;
    ChronologyIndex index{&assets};
};
