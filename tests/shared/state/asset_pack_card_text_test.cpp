/*
 * Sets the fields of a fake pack store directly and checks what the download card shows for them:
 * whether it is visible, its title, body, button and progress. A call with a pack asks about that
 * pack, and a call with nullopt asks about the required packs together. The state is worked out
 * afresh at each call, so a test changes one field and asks again.
 */
#include "shared/state/asset_pack_card_text.h"

#include "fake_asset_pack_store.h"

#include <gtest/gtest.h>

namespace {

const AssetPack kLexicon{.id = QStringLiteral("lexicon-data"), .title = QStringLiteral("Lexicon data")};
const AssetPack kMaps{.id = QStringLiteral("maps"), .title = QStringLiteral("Bible maps")};
// The one optional pack in the catalogue; it lets the tests show that the combined card does not
// wait for it.
const AssetPack kArt{.id = QStringLiteral("art"), .title = QStringLiteral("Illustrations"), .optional = true};

// A store that has loaded and knows three packs; what is ready, downloading or failed is set by
// the test.
struct Scene
{
    Scene()
    {
        store.isLoaded = true;
        store.catalogue = {kLexicon, kMaps, kArt};
    }
    FakeAssetPackStore store;
};

} // namespace

TEST(AssetPackCardText, PercentIsWholeAndClamped)
{
    struct Case
    {
        double progress;
        const char *text;
    };
    // 0.4567 is 45.67 percent and rounds to 46, and 0.005 is half a percent and rounds up to 1.
    // Values outside 0 to 1 are held at the ends, so 1.7 gives 100 and -0.2 gives 0.
    for (const Case &c : std::vector<Case>{{0.4567, "46"}, {0, "0"}, {1, "100"}, {1.7, "100"}, {-0.2, "0"}, {0.005, "1"}}) {
        EXPECT_EQ(assetPackPercentText(c.progress),
            QString::fromLatin1(c.text) + QStringLiteral("% \u2014 you can keep reading while this finishes."))
            << c.progress;
    }
}

TEST(AssetPackCardText, NothingShowsBeforeLoadingOrOnceOfflineReady)
{
    Scene scene;
    // Until the store has loaded it cannot tell what is missing, so the card stays hidden even
    // though the pack is not ready.
    scene.store.isLoaded = false;
    EXPECT_FALSE(assetPackCardState(scene.store, kLexicon, "Needed for word study.").visible);
    scene.store.isLoaded = true;
    EXPECT_TRUE(assetPackCardState(scene.store, kLexicon, "Needed for word study.").visible);
    EXPECT_TRUE(assetPackCardState(scene.store, std::nullopt, "").visible);
    // With only the lexicon ready its own card goes away, but the combined card stays because the
    // maps are still missing.
    scene.store.ready = {kLexicon.id};
    EXPECT_FALSE(assetPackCardState(scene.store, kLexicon, "").visible);
    EXPECT_TRUE(assetPackCardState(scene.store, std::nullopt, "").visible);
    // The optional pack is never missing, so installing the required ones completes it.
    scene.store.ready = {kLexicon.id, kMaps.id};
    EXPECT_FALSE(assetPackCardState(scene.store, std::nullopt, "").visible);
}

TEST(AssetPackCardText, TitlesFollowDownloadsAndFailures)
{
    Scene scene;
    AssetPackCardState idle = assetPackCardState(scene.store, kLexicon, "Needed for word study.");
    EXPECT_EQ(idle.title, "Lexicon data not downloaded yet");
    EXPECT_EQ(idle.body, "Needed for word study.");
    EXPECT_EQ(idle.buttonLabel, "Download");
    EXPECT_EQ(assetPackCardState(scene.store, std::nullopt, "").title, "Reference data not downloaded yet");

    scene.store.isDownloading = true;
    // The lexicon's card names the maps here: the title follows the pack being downloaded, not the
    // pack the card was asked about.
    scene.store.currentPack = kMaps;
    scene.store.currentProgress = 0.4567;
    AssetPackCardState busy = assetPackCardState(scene.store, kLexicon, "");
    EXPECT_EQ(busy.title, QStringLiteral("Downloading Bible maps\u2026"));
    EXPECT_EQ(busy.progress, 0.4567);
    EXPECT_TRUE(busy.progressText.startsWith("46% "));
    // With no current pack the title falls back to the card's own pack, and a progress of 0 is
    // given as no value at all.
    scene.store.currentPack.reset();
    scene.store.currentProgress = 0;
    busy = assetPackCardState(scene.store, kLexicon, "");
    EXPECT_EQ(busy.title, QStringLiteral("Downloading Lexicon data\u2026"));
    EXPECT_EQ(busy.progress, std::nullopt);

    scene.store.isDownloading = false;
    // A failure of the maps leaves the lexicon's card alone but shows on the combined card, which
    // covers both.
    scene.store.failed = {kMaps.id};
    EXPECT_FALSE(assetPackCardState(scene.store, kLexicon, "").failed);
    const AssetPackCardState failed = assetPackCardState(scene.store, std::nullopt, "");
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.title, "Couldn't finish the download");
    EXPECT_EQ(failed.buttonLabel, "Try again");
    EXPECT_EQ(
        failed.body, QStringLiteral("Check your connection and try again \u2014 everything else in the app keeps working without it."));
}
