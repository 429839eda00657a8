/*
 * Checks that loading the trivia plates loads the asset packs first and the plate index second,
 * and answers whether the plates can be used. The two fakes share one link: the index takes over
 * the packs' loaded flag when it loads, so the wrong order would leave it unloaded and the answer
 * false. While the index is unloaded, the lookup gives null.
 */
#include "features/paths/application/trivia_plates_loader.h"

#include "features/plates/application/plate_index.h"
#include "shared/state/asset_pack_store.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

class TriviaLoaderPacks final : public AssetPackStore
{
public:
    bool isLoadedNow = false;
    int loads = 0;

    bool loaded() const override { return isLoadedNow; }
    Task<> ensureLoaded() override
    {
        ++loads;
        isLoadedNow = true;
        co_return;
    }
};

// An index that loads only after the packs did, as the plates pack would.
class TriviaLoaderPlates final : public PlateIndex
{
public:
    explicit TriviaLoaderPlates(const TriviaLoaderPacks &packs)
        : m_packs(packs)
    { }
    bool loadedNow = false;

    bool isLoaded() const override { return loadedNow; }
    bool isLoading() const override { return false; }
    Task<> ensureLoaded() override
    {
        // Takes the flag as it is now; packs loaded later do not change it.
        loadedNow = m_packs.loaded();
        co_return;
    }
    QList<PlateEntry> markersForVerse(const QString &, int, int) const override { return {}; }

private:
    const TriviaLoaderPacks &m_packs;
};

} // namespace

TEST(TriviaPlatesLoaderTest, LoadsThePacksThenThePlatesAndAnswersWhetherTheyAreThere)
{
    TriviaLoaderPacks packs;
    TriviaLoaderPlates plates(packs);
    EXPECT_EQ(triviaPlates(&plates), nullptr);
    EXPECT_TRUE(TestSupport::runTask(loadTriviaPlates(packs, &plates)));
    EXPECT_EQ(packs.loads, 1);
    EXPECT_EQ(triviaPlates(&plates), &plates);
    // Still answers true, though there is nothing left to load in the packs.
    EXPECT_TRUE(TestSupport::runTask(loadTriviaPlates(packs, &plates)));
    EXPECT_EQ(packs.loads, 1) << "loaded packs are not loaded again";

    // No plates pack ships: the app's index stays unloaded and every plate slot empty.
    TriviaLoaderPacks appPacks;
    EXPECT_FALSE(TestSupport::runTask(loadTriviaPlates(appPacks)));
    EXPECT_EQ(triviaPlates(), nullptr);
    EXPECT_TRUE(PlateIndex::instance().forChapter(QStringLiteral("genesis"), 1).isEmpty());
}
