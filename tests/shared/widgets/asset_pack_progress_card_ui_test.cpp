#include "shared/widgets/asset_pack_progress_card.h"

#include "fake_asset_pack_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/press_bounce.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::tapAt;

namespace {

const AssetPack kLexicon{.id = QStringLiteral("lexicon-data"), .title = QStringLiteral("Lexicon data")};
const AssetPack kMaps{.id = QStringLiteral("maps"), .title = QStringLiteral("Bible maps")};

QString labelText(QWidget *card, const QString &name)
{
    auto *label = card->findChild<QLabel *>(name);
    return label && label->isVisibleTo(card) ? label->text() : QString();
}

} // namespace

TEST(AssetPackProgressCard, LoadsAfterItsFirstFrameAndShowsOnlyOnceLoaded)
{
    ScopedMotionPolicy still(false);
    FakeAssetPackStore store;
    store.catalogue = {kLexicon, kMaps};
    AssetPackProgressCard card(store, kLexicon, QStringLiteral("Word study needs the lexicons."));
    card.resize(360, 200);
    card.show();
    EXPECT_EQ(store.ensureLoadedCalls, 0);
    EXPECT_FALSE(card.state().visible);
    EXPECT_EQ(card.button(), nullptr);
    pumpFrame();
    EXPECT_EQ(store.ensureLoadedCalls, 1);
    store.isLoaded = true;
    store.notify();
    pumpFrame();
    ASSERT_TRUE(card.state().visible);
    EXPECT_EQ(labelText(&card, "title"), "Lexicon data not downloaded yet");
    EXPECT_EQ(labelText(&card, "body"), "Word study needs the lexicons.");
    ASSERT_TRUE(card.button());
    tapAt(card.button(), QPointF(6, 6));
    pumpFrame();
    EXPECT_EQ(store.downloadsAsked, QStringList({"lexicon-data"}));

    // Another pack downloads: this card names it, with the progress.
    store.isDownloading = true;
    store.currentPack = kMaps;
    store.currentProgress = 0.4567;
    store.notify();
    pumpFrame();
    EXPECT_EQ(labelText(&card, "title"), QStringLiteral("Downloading Bible maps\u2026"));
    EXPECT_EQ(labelText(&card, "percent"), QStringLiteral("46% \u2014 you can keep reading while this finishes."));
    ASSERT_TRUE(card.progressBar());
    EXPECT_EQ(card.progressBar()->progress(), 0.4567);
    store.currentProgress = 0;
    store.notify();
    EXPECT_EQ(card.progressBar()->progress(), std::nullopt);

    store.isDownloading = false;
    store.currentPack.reset();
    store.failed = {kLexicon.id};
    store.notify();
    pumpFrame();
    EXPECT_EQ(labelText(&card, "title"), "Couldn't finish the download");
    ASSERT_TRUE(card.button());
    EXPECT_EQ(card.button()->accessibleName(), "Try again");

    store.ready = {kLexicon.id};
    store.notify();
    pumpFrame();
    EXPECT_FALSE(card.state().visible);
    EXPECT_EQ(card.height(), 0);
}

TEST(AssetPackProgressCard, WithoutAPackItDownloadsEverythingMissingAndGoesOnceComplete)
{
    ScopedMotionPolicy still(false);
    FakeAssetPackStore store;
    store.isLoaded = true;
    store.catalogue = {kLexicon, kMaps};
    store.ready = {kLexicon.id};
    AssetPackProgressCard card(store, std::nullopt, QStringLiteral("Some screens need reference data."));
    card.resize(360, 200);
    card.show();
    pumpFrame();
    EXPECT_EQ(labelText(&card, "title"), "Reference data not downloaded yet");
    tapAt(card.button(), QPointF(6, 6));
    pumpFrame();
    EXPECT_EQ(store.downloadsAsked, QStringList({"*missing*"}));
    store.ready = {kLexicon.id, kMaps.id};
    store.notify();
    pumpFrame();
    EXPECT_FALSE(card.state().visible);
}
