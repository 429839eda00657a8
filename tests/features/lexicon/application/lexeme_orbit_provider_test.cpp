/*
 * Checks how long a word's orbit map is shared and what makes the provider build a new one. The
 * fixture's load function logs each build, so the log tells a cached answer from a fresh one, and
 * the fake scheduler moves time without waiting. A map is tied to the word, the translation and
 * the source order; the last two come from stores that share one preference store.
 */
#include "features/lexicon/application/lexeme_orbit_provider.h"

#include "features/lexicon/application/lexicon_preferences_store.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

struct OrbitProviderFixture
{
    // Must be declared before the two stores, since members are initialised in this order and both
    // are built on it.
    MemoryPreferenceStore prefs;
    TranslationStore translations{prefs};
    LexiconPreferencesStore sources{prefs};
    FakeScheduler scheduler;
    QStringList loads;

    std::unique_ptr<LexemeOrbitProvider> provider()
    {
        LexemeOrbitProviderDeps deps;
        deps.translations = &translations;
        deps.preferences = &sources;
        deps.scheduler = &scheduler;
        // The log entry is written as soon as a map is asked for; the tests read it without first
        // awaiting the graph.
        deps.load = [this](QStringList, QString strongId, QString translationId) -> Task<std::optional<OrbitGraph>> {
            loads.append(strongId + " " + translationId);
            co_return OrbitGraph("w", {OrbitNode("w", OrbitNodeKind::greek, strongId, "")}, {});
        };
        return std::make_unique<LexemeOrbitProvider>(std::move(deps));
    }
};

} // namespace

TEST(LexemeOrbitProvider, KeepsEachMapThreeMinutesThenWhileHeld)
{
    OrbitProviderFixture f;
    auto provider = f.provider();

    // Dropped by its view at once, the map still answers a second visit within 180 s.
    std::weak_ptr<const LexemeOrbitValue> first = provider->lexemeOrbitFor("G0026");
    EXPECT_EQ(provider->lexemeOrbitFor("G0026"), first.lock());
    f.scheduler.advance(179s);
    EXPECT_FALSE(first.expired());
    EXPECT_EQ(f.loads, QStringList({"G0026 kjv"}));
    // Brings the clock to 181 s, one second past the limit, so the unheld map is released and the
    // next request loads again.
    f.scheduler.advance(2s);
    EXPECT_TRUE(first.expired());
    std::shared_ptr<const LexemeOrbitValue> again = provider->lexemeOrbitFor("G0026");
    EXPECT_EQ(f.loads, QStringList({"G0026 kjv", "G0026 kjv"}));
    // The value is passed as a parameter, which the coroutine keeps in its own frame while it
    // waits for the graph.
    const std::optional<OrbitGraph> graph = TestSupport::runTask([](std::shared_ptr<const LexemeOrbitValue> v) -> Task<std::optional<OrbitGraph>> {
        co_return co_await v->graph;
    }(again));
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->root().label, "G0026");

    // A view that holds it keeps it past the keep-alive.
    f.scheduler.advance(10min);
    EXPECT_EQ(provider->lexemeOrbitFor("G0026"), again);

    // Another translation or source order is another map.
    int changes = 0;
    QObject::connect(provider.get(), &LexemeOrbitProvider::changed, [&changes] { ++changes; });
    f.translations.setTranslationId("web");
    EXPECT_GE(changes, 1);
    EXPECT_NE(provider->lexemeOrbitFor("G0026"), again);
    EXPECT_EQ(f.loads.last(), "G0026 web");
    // Holding this map also keeps its address in use, so the pointer comparison below cannot match
    // by reuse.
    const std::shared_ptr<const LexemeOrbitValue> web = provider->lexemeOrbitFor("G0026");
    QStringList reordered = LexiconPreferencesStore::defaultOrder();
    std::reverse(reordered.begin(), reordered.end());
    // The order is written straight to the preference store, so initialize() is needed for the
    // sources store to pick it up.
    f.prefs.setStringList(LexiconPreferencesStore::kOrderKey, reordered);
    f.sources.initialize();
    const std::shared_ptr<const LexemeOrbitValue> resorted = provider->lexemeOrbitFor("G0026");
    EXPECT_NE(resorted, web);
    EXPECT_EQ(resorted->preferredSourceIds, reordered);

    // The provider's end cancels its timers.
    provider.reset();
    f.scheduler.advance(10min);
}
