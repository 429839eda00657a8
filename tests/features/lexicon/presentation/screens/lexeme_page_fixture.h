#pragma once

// The lexeme page over the generated lexicons and lemma index, with its own stores: the
// providers and computations the page watches, the insights' values over the generated
// tagged text, the word maps of the Connections tab, an asset-pack store that counts every pack
// as built in (or lacks "lexicon-indexes"), and a router that records what was pushed.

#include "features/insights/application/insights_providers.h"
#include "features/lexicon/application/concordance_trail_store.h"
#include "features/lexicon/application/lexeme_orbit_provider.h"
#include "features/lexicon/application/lexicon_computations.h"
#include "features/lexicon/application/lexicon_preferences_store.h"
#include "features/lexicon/application/lexicon_providers.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/screens/lexeme_screen_state.h"
#include "services/asset_packs/asset_pack.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "shared/navigation/app_router.h"
#include "shared/state/asset_pack_generation.h"
#include "shared/state/asset_pack_store.h"
#include "test_support.h"
#include "utils/errors.h"
#include "worker_pool_drained.h"

#include <QFile>

#include <functional>
#include <memory>

struct LexemePageWorldOptions
{
    // The lemma index the providers load: the generated one when unset.
    std::function<Task<std::shared_ptr<const LexemeIndex>>()> loadIndex;
    // The "lexicon-indexes" pack is not built in.
    bool withoutIndexPack = false;
    // The theme catalogue the providers load: the built-in sets and the asset's when unset.
    std::function<Task<LexiconThemeCatalog>()> loadCatalog = {};
};

class LexemePageWorld
{
public:
    explicit LexemePageWorld(LexemePageWorldOptions options = {})
        : generation(&packChanges)
        , recent(RecentLexemesStoreDeps{&prefs, {}})
        , translations(prefs)
        , lexiconPreferences(prefs)
        , router(QStringLiteral("/lexicon/G0026"))
    {
        for (const AssetPack &pack : assetPacks()) {
            if (!(options.withoutIndexPack && pack.id == QLatin1String("lexicon-indexes"))) {
                builtIn.add(pack.probeAsset, "{}");
            }
        }
        packs = std::make_unique<AssetPackStore>(AssetPackStoreDeps{nullptr, &builtIn});
        TestSupport::runTask(packs->refresh());
        LexiconProvidersDeps deps;
        deps.prefs = &prefs;
        deps.generation = &generation;
        deps.recent = &recent;
        if (options.loadIndex) {
            deps.loadIndex = options.loadIndex;
        }
        if (options.loadCatalog) {
            deps.loadCatalog = options.loadCatalog;
        }
        providers = std::make_unique<LexiconProviders>(std::move(deps));
        translations.setTranslationId("kjv");
        LexiconComputationsDeps values;
        values.lexicon = providers.get();
        values.translations = &translations;
        values.lexiconPreferences = &lexiconPreferences;
        values.generation = &generation;
        computations = std::make_unique<LexiconComputations>(values);
        InsightsProvidersDeps insightsDeps;
        // The chapter line reads only the tagged text; no book's insights index is needed.
        insightsDeps.loadIndex = [](QString) -> Task<BookInsightsIndex::Ptr> {
            return []() -> Task<BookInsightsIndex::Ptr> { co_return std::make_shared<const BookInsightsIndex>(); }();
        };
        insights = std::make_unique<InsightsProviders>(std::move(insightsDeps));
        LexemeOrbitProviderDeps orbitDeps;
        orbitDeps.translations = &translations;
        orbitDeps.preferences = &lexiconPreferences;
        orbits = std::make_unique<LexemeOrbitProvider>(std::move(orbitDeps));
    }

    static bool generated() { return QFile::exists(TestSupport::generatedAssetRoot() + QLatin1Char('/') + LexemeIndex::kAssetPath); }

    LexemeScreenDeps deps()
    {
        LexemeScreenDeps d;
        d.lexicon = providers.get();
        d.computations = computations.get();
        d.packs = packs.get();
        d.translations = &translations;
        d.trail = &trail;
        d.insights = insights.get();
        d.router = &router;
        d.orbits = orbits.get();
        return d;
    }

    LexiconViewState &view() { return providers->viewState(); }

    // Waits until the page shows a body of content (or `kind`).
    static bool waitForBody(LexemeScreen &screen, std::optional<LexemeBodyKind> kind = std::nullopt)
    {
        return TestSupport::waitFor(
            [&] {
                const LexemeBodyKind shown = screen.state().bodyKind();
                return kind ? shown == *kind : (shown == LexemeBodyKind::tabbed || shown == LexemeBodyKind::wide);
            },
            std::chrono::seconds(30));
    }

    // Waits until every computation the pages read has answered its current run, so that
    // no late answer (a run over every occurrence of the word takes a while in a Debug
    // build under load) repaints a page while a test watches what one step paints.
    bool waitForAnswers()
    {
        LexiconComputations &c = *computations;
        return TestSupport::waitFor(
            [&c] {
                return c.vocabularyShape().future().isReady() && c.corpusOverview().future().isReady() && c.recentChips().future().isReady()
                    && c.lexemeCopy().future().isReady() && c.copyEntry().future().isReady() && c.dossier().future().isReady()
                    && c.parsingMatrix().future().isReady() && c.occurrences().future().isReady() && c.occurrenceTotal().future().isReady()
                    && c.sources().future().isReady() && c.renderings().future().isReady() && c.autoComparison().future().isReady()
                    && c.authorShare().future().isReady() && c.comparison().future().isReady() && c.collocation().future().isReady()
                    && c.peerGroup().future().isReady() && c.comparisonSuggestions().future().isReady();
            },
            std::chrono::seconds(60));
    }

    MemoryPreferenceStore prefs;
    AssetPackChanges packChanges;
    AssetPackGeneration generation;
    RecentLexemesStore recent;
    TranslationStore translations;
    LexiconPreferencesStore lexiconPreferences;
    FakeAssetSource builtIn;
    std::unique_ptr<AssetPackStore> packs;
    std::unique_ptr<LexiconProviders> providers;
    std::unique_ptr<LexiconComputations> computations;
    std::unique_ptr<InsightsProviders> insights;
    std::unique_ptr<LexemeOrbitProvider> orbits;
    ConcordanceTrailStore trail;
    StackRouter router;
    // Goes first: the providers' and computations' runs still reading the process's
    // indexes on workers end before the stores they report to.
    WorkerPoolDrained workEnded;
};

inline Task<std::shared_ptr<const LexemeIndex>> lexemePageEmptyIndex()
{
    co_return std::make_shared<const LexemeIndex>(LexemeIndex::parse("{}"));
}

// The lemma index as the test's promise hands it over: the page loads until then.
inline Task<std::shared_ptr<const LexemeIndex>> lexemePageHeldIndex(SharedFuture<std::shared_ptr<const LexemeIndex>> held)
{
    co_return co_await held;
}

inline Task<std::shared_ptr<const LexemeIndex>> lexemePageBrokenIndex()
{
    throw StateError(QStringLiteral("lemma index unreadable"));
    co_return std::shared_ptr<const LexemeIndex>();
}
