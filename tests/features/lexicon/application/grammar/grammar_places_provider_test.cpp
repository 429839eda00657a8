#include "features/lexicon/application/grammar/grammar_places_provider.h"

#include "features/lexicon/application/grammar/grammar_places.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "shared/state/asset_pack_generation.h"
#include "test_support.h"

#include <gtest/gtest.h>

TEST(GrammarPlacesProvider, FindsTheIndexAPackBringsWhateverOrderTheListenersHeardIn)
{
    const QString path = GrammarPlacesStore::kAssetPath;
    FakeAssetSource assets;
    AssetPackChanges changes;
    // The counter hears of a change before the store does, as when the app made it first.
    AssetPackGeneration generation(&changes);
    GrammarPlacesStore store(GrammarAssetDeps{&assets,
        [&changes](std::function<void()> callback) { return QObject::connect(&changes, &AssetPackChanges::changed, &changes, callback); }});
    GrammarPlacesProvider provider(GrammarPlacesProviderDeps{&generation, [&store] { return store.load(); }});
    int notified = 0;
    QObject::connect(&provider, &GrammarPlacesProvider::changed, [&notified] { ++notified; });

    // The first read starts the load; the missing asset gives the empty index.
    provider.value();
    ASSERT_TRUE(TestSupport::waitFor([&] { return provider.value() != nullptr; }));
    EXPECT_TRUE(provider.value()->isEmpty());

    assets.add(path, R"({"lenses": {"1": {"greek.hina": {"john": [3016]}}}})");
    changes.notify();
    ASSERT_TRUE(TestSupport::waitFor([&] { return provider.value() && !provider.value()->isEmpty(); }));
    EXPECT_EQ(provider.value()->placesOf("greek.hina", 1).size(), 1);
    EXPECT_EQ(assets.readCount(path), 2);

    // Later changes hand back the index held, with no gap and no read.
    const std::shared_ptr<const GrammarPlaces> held = provider.value();
    const int before = notified;
    changes.notify();
    ASSERT_TRUE(TestSupport::waitFor([&] { return notified > before; }));
    EXPECT_EQ(provider.value(), held);
    EXPECT_EQ(assets.readCount(path), 2);
}
