/*
 * Drives one LexiconProviders object over in-memory preferences, fake assets and loader functions
 * that count their calls. A test awaits a value, changes an input (the asset-pack notifier, the
 * recent words, the selected id or a stored preference) and then checks the signals sent, the
 * value read afterwards or how often a loader ran. The load counters are namespace globals, so the
 * fixture's constructor sets them back to zero before each test.
 */
#include "features/lexicon/application/lexicon_providers.h"

#include "async_test_support.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/application/lexicon_view_state.h"
#include "features/lexicon/application/recent_lexemes_store.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible_canon.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/word_study/lexicon_service.h"
#include "shared/state/asset_pack_generation.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using TestSupport::awaitResult;
using TestSupport::runTask;

namespace {

// Counts runs of the loader, not reads of the providers, so a value the providers have kept leaves
// it unchanged.
int providerCatalogLoads = 0;
int providerIndexLoads = 0;

Task<LexiconThemeCatalog> providerCatalog()
{
    ++providerCatalogLoads;
    co_return LexiconThemeCatalog::withAssetSets({});
}

Task<std::shared_ptr<const LexemeIndex>> providerIndex()
{
    ++providerIndexLoads;
    // Holds two words only, with the counts 116 and 330 that the tests later find on the chips.
    co_return std::make_shared<const LexemeIndex>(LexemeIndex::parse(toJsonBytes(Json{{"corpora",
        {{"TAGNT", {{"books", Json::object()}, {"lemmas", {{"G0026", {{"n", 116}}}, {"G3056", {{"n", 330}}}}}}}}}})));
}

Task<std::shared_ptr<const LexemeCopy>> providerCopy()
{
    co_return std::make_shared<const LexemeCopy>();
}

int providerRootFamilyLoads = 0;

// ἀγαπάω's family (G0025 with G0026); G0027 is filed past the end of the list.
Task<RootFamilyIndex::Shared> providerRootFamilies()
{
    ++providerRootFamilyLoads;
    co_return std::make_shared<const RootFamilyIndex>(parseRootFamilies(R"({"families": [{"r": "G0025", "m": [
        ["G0025", "ἀγαπάω", "agapaō", "to love", 143, 0], ["G0026", "ἀγάπη", "agapē", "love", 116, 0, "G0025"]]}],
        "index": {"G0025": 0, "G0026": 0, "G0027": 1}})"));
}

class LexiconProvidersTest : public ::testing::Test
{
protected:
    LexiconProvidersTest()
        : generation(&packChanges)
        , lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &packChanges})
        , canon(BibleCanon::Deps{&assets})
        , recent(RecentLexemesStoreDeps{&prefs, {}})
    {
        providerCatalogLoads = 0;
        providerIndexLoads = 0;
        providerRootFamilyLoads = 0;
        // The canon was built over this source before the books were in it, so it can only meet
        // them later, when a test asks for the book names.
        assets.add(BibleCanon::kAssetPath,
            R"({"books": [{"id": "genesis", "name": "Genesis", "chapterCount": 50}, {"id": "john", "name": "John", "chapterCount": 21}]})");
        LexiconProvidersDeps deps;
        deps.prefs = &prefs;
        deps.generation = &generation;
        deps.recent = &recent;
        deps.lexicons = &lexicons;
        deps.canon = &canon;
        deps.clock = &clock;
        deps.loadCatalog = &providerCatalog;
        deps.loadIndex = &providerIndex;
        deps.loadCopy = &providerCopy;
        deps.loadRootFamilies = &providerRootFamilies;
        providers = std::make_unique<LexiconProviders>(std::move(deps));
    }

    MemoryPreferenceStore prefs;
    FakeAssetSource assets;
    // Stands before generation and lexicons because members are built in declaration order and
    // both take its address. The providers are not handed this object but generation, which is
    // built on it.
    AssetPackChanges packChanges;
    AssetPackGeneration generation;
    LexiconService lexicons;
    BibleCanon canon;
    RecentLexemesStore recent;
    FakeClock clock;
    // Declared last so that it is destroyed first, while the stores and services it was given by
    // raw pointer still exist.
    std::unique_ptr<LexiconProviders> providers;
};

} // namespace

TEST_F(LexiconProvidersTest, ValuesStayUntilAssetPacksChange)
{
    const QList<ResolvedThemeSet> daily = awaitResult(providers->dailyThemeSets());
    // Only "G0026" and "G3056" are known here: the love and word sets keep one chip each.
    ASSERT_EQ(daily.size(), 2);
    EXPECT_EQ(daily.at(0).set().id, "bespoke:love");
    EXPECT_EQ(daily.at(1).chips().first().count, 330);
    EXPECT_FALSE(awaitResult(providers->indexMissing()));
    EXPECT_EQ(awaitResult(providers->themeCatalog()).sets.size(), 5);
    EXPECT_EQ(providerCatalogLoads, 1);
    // The three reads above cost one catalogue load but two index loads: the index loader is asked
    // again on a later read, the catalogue's is not.
    EXPECT_EQ(providerIndexLoads, 2);

    QSignalSpy catalogChanges(providers.get(), &LexiconProviders::themeCatalogChanged);
    QSignalSpy indexChanges(providers.get(), &LexiconProviders::lemmaIndexChanged);
    // The signal counts are read straight after this call, with no event loop in between, so both
    // signals must be sent from within notify().
    packChanges.notify();
    EXPECT_EQ(catalogChanges.count(), 1);
    EXPECT_EQ(indexChanges.count(), 1);
    awaitResult(providers->dailyThemeSets());
    // The signals alone would not prove a fresh load; reading the sets again does, by taking the
    // count from 1 to 2.
    EXPECT_EQ(providerCatalogLoads, 2);

    const QList<QPair<QString, QString>> books = awaitResult(providers->bookNames());
    EXPECT_EQ(books, (QList<QPair<QString, QString>>{{"genesis", "Genesis"}, {"john", "John"}}));
}

TEST_F(LexiconProvidersTest, TheResumeChipFollowsTheRecentWords)
{
    EXPECT_EQ(awaitResult(providers->resume()), std::nullopt);
    QSignalSpy resumes(providers.get(), &LexiconProviders::resumeChanged);
    runTask(providers->recentLexemes().record("G0026"));
    // At least one, because the number of signals a single record sends is left open.
    EXPECT_GE(resumes.count(), 1);
    const std::optional<LexemeChip> chip = awaitResult(providers->resume());
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->strong, "G0026");
    // Only the id was recorded, so the count of 116 has to come from the lemma index.
    EXPECT_EQ(chip->count, 116);

    QSignalSpy selected(providers.get(), &LexiconProviders::selectedStrongChanged);
    EXPECT_EQ(providers->selectedStrong(), std::nullopt);
    providers->setSelectedStrong(QString("G0026"));
    // The same id again is no change, hence one signal for two calls.
    providers->setSelectedStrong(QString("G0026"));
    EXPECT_EQ(selected.count(), 1);

    prefs.setString(UserSession::key("lexicon_depth"), "reader");
    EXPECT_EQ(providers->viewState().depth(), LexiconDepth::reader);
    // Written straight to the store, behind the view state's back; reloadViewState() then has to
    // pick it up.
    prefs.setString(UserSession::key("lexicon_depth"), "scholar");
    providers->reloadViewState();
    EXPECT_EQ(providers->viewState().depth(), LexiconDepth::scholar);
}

TEST_F(LexiconProvidersTest, TheSelectedWordsRootFamilyIsLookedUpByItsNormalisedId)
{
    // No word, an id that does not normalise, a word filed out of range: no family.
    EXPECT_EQ(awaitResult(providers->rootFamily()), nullptr);
    // With nothing selected the answer is null without the family index being loaded.
    EXPECT_EQ(providerRootFamilyLoads, 0);
    providers->setSelectedStrong(QString("not an id"));
    EXPECT_EQ(awaitResult(providers->rootFamily()), nullptr);
    // Becomes G0027, which the index files at position 1. The list holds one family, at position
    // 0, so the lookup must end in null and not read past the list.
    providers->setSelectedStrong(QString("G27"));
    EXPECT_EQ(awaitResult(providers->rootFamily()), nullptr);

    QSignalSpy families(providers.get(), &LexiconProviders::rootFamilyChanged);
    // Case, blanks and missing zeros are evened out: " g 26" becomes G0026, filed at position 0 in
    // the family of G0025. The spy was made after the earlier selections, so it counts this one
    // alone.
    providers->setSelectedStrong(QString(" g 26"));
    EXPECT_EQ(families.count(), 1);
    const std::shared_ptr<const RootFamily> family = awaitResult(providers->rootFamily());
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->rootId, "G0025");
    EXPECT_TRUE(family->contains("G0026"));
    // Every selection reads the one index.
    EXPECT_EQ(providerRootFamilyLoads, 1);

    // An asset-pack change asks the load again.
    QSignalSpy indexes(providers.get(), &LexiconProviders::rootFamilyIndexChanged);
    packChanges.notify();
    EXPECT_EQ(indexes.count(), 1);
    // The selection is unchanged, but its family may differ under a new index, so the family
    // signal is sent too: one from the selection, one from the pack change.
    EXPECT_EQ(families.count(), 2);
    EXPECT_NE(awaitResult(providers->rootFamily()), nullptr);
    EXPECT_EQ(providerRootFamilyLoads, 2);
}
